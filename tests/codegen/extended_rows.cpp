/*
 * Reads the rows written on the rule lines back into typed records, which tests look up by rule
 * number. The actions of four rule files are gathered in one map; for each family the rows whose
 * first word is its name are kept, a parser of its own turns the other words into a row, and the
 * rule's number and text are added. The parsers go from left to right, so a word's position
 * decides its meaning. The maps are static, built at the first lookup and kept, so the returned
 * pointers stay valid.
 */
#include "extended_rows.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "action_harness.h"

#include "codegen/match.h"

namespace {

using words = std::vector<std::string>;

// The pass-2 actions of every rule file that names the families.
const std::map<int, words> &s_actions() {
  static const std::map<int, words> all = [] {
    std::map<int, words> out;
    // merge keeps an entry already present, so if two files gave the same rule number the first
    // file's action would stay.
    for (const char *name : {"genkr-cast", "genkr-compound", "genkr-sub", "genkr-wide"})
      out.merge(rule_actions(name));
    return out;
  }();
  return all;
}

okr_place s_place(const std::string &word) {
  using enum okr_place;
  return row_word<okr_place>(word, {{"access", access},
                                    {"banked", banked},
                                    {"frame", frame},
                                    {"fsr0", fsr0},
                                    {"tblptr", tblptr},
                                    {"w", w},
                                    {"constant", constant},
                                    {"pushed", pushed}});
}

// The rows of one family, by rule number, each made from its words.
template <typename Row> std::map<int, rule_row<Row>> s_rows(const char *family, Row (*make)(const words &)) {
  // The first word selects the family and is cut off, so the positions a parser sees start after
  // the name.
  std::map<int, rule_row<Row>> rows;
  for (const auto &[rule, w] : s_actions()) {
    if (w[0] != family)
      continue;
    rule_row<Row> &r = rows[rule];
    // Only the Row part is assigned through the cast; rule and text belong to the derived record
    // and are filled in next.
    static_cast<Row &>(r) = make(words(w.begin() + 1, w.end()));
    r.rule = rule;
    r.text = _string[rule];
  }
  return rows;
}

// The result points into the map, so the map must outlive it; the callers pass static ones.
template <typename Row> const rule_row<Row> *s_find(const std::map<int, rule_row<Row>> &rows, int rule) {
  auto found = rows.find(rule);
  return found == rows.end() ? nullptr : &found->second;
}

} // namespace

// The word order is recipe, first side, second side, join and an optional target. For example,
// "three_address banked zext8 frame k0_k1 w" gives a first side banked with form zext8, a second
// side frame with its default form, the join k0_k1 and the target w.
const wide_rule *wide_row_of(int rule) {
  static const auto rows = s_rows<wide_row>("ga_wide", [](const words &w) {
    using enum w_recipe;
    wide_row row{};
    row.recipe = row_word<w_recipe>(w.at(0), {{"three_address", three_address},
                                              {"in_place", in_place},
                                              {"rom_constant", rom_constant},
                                              {"accumulate", accumulate},
                                              {"masked_low", masked_low},
                                              {"compound", compound},
                                              {"compound_copy", compound_copy}});
    // The operands' braces are opened: a place, then its form if the next
    // word is one.
    size_t i = 1;
    for (w_side *side : {&row.first, &row.second}) {
      side->place = s_place(w.at(i++));
      using enum w_form;
      static const std::map<std::string, w_form> forms = {
          {"plain", plain}, {"target", target}, {"temporary", temporary}, {"zext16", zext16}, {"zext8", zext8}};
      // The form may be absent, so the word is looked up without being required. When it is not a
      // form, i stays put and the same word is read as the next side's place or as the join.
      if (auto form = forms.find(w.at(i)); form != forms.end()) {
        side->form = form->second;
        i++;
      }
    }
    row.join = row_word<w_join>(w.at(i++), {{"k0_k1", w_join::k0_k1}, {"k1_k0", w_join::k1_k0}});
    if (i < w.size())
      row.target = s_place(w[i++]);
    // A word left over means the row was not understood as written, so it throws rather than
    // return a partly read row.
    if (i != w.size())
      throw std::invalid_argument("extra words in a row of ga_wide");
    return row;
  });
  return s_find(rows, rule);
}

const compound16_rule *compound16_row_of(int rule) {
  // Two places are required, then come the form and what the row serves. Both are optional but
  // positional: to give "add" as the fourth word, a row must also write its form, as in "banked
  // constant literal add".
  static const auto rows = s_rows<compound16_row>("ga_compound16", [](const words &w) {
    compound16_row row{s_place(w.at(0)), s_place(w.at(1))};
    if (w.size() > 2) {
      using enum a16_form;
      row.form = row_word<a16_form>(w[2], {{"plain", plain},
                                           {"literal", literal},
                                           {"zero_ext", zero_ext},
                                           {"carry", carry},
                                           {"sign_ext", sign_ext}});
    }
    if (w.size() > 3)
      row.serves = row_word<a16_serves>(w[3], {{"all", a16_serves::all},
                                               {"add", a16_serves::add},
                                               {"logic", a16_serves::logic}});
    return row;
  });
  return s_find(rows, rule);
}

// Three sides and a shape are required; join, bank, in_place and guard may follow in that order,
// so a later one can be given only with all before it. In "w banked frame zero_ext w_sub k0_k1
// left true" the right side is frame with zero_ext, the bank is left, in_place is true and guard
// keeps its default.
const sub16_rule *sub16_row_of(int rule) {
  static const auto rows = s_rows<sub16_row>("ga_sub16", [](const words &w) {
    // The sides' braces are opened: a place, then its form if the next word
    // is one.
    size_t i = 0;
    // i is captured by reference, so each call moves on by one or two words and the next call
    // starts where it stopped.
    auto side = [&]() {
      c16_side x{s_place(w.at(i++))};
      using enum c16_form;
      static const std::map<std::string, c16_form> forms = {{"plain", plain},     {"special", special},
                                                            {"literal", literal}, {"one", one},
                                                            {"ones", ones},       {"zero_ext", zero_ext},
                                                            {"carry", carry}};
      if (auto form = forms.find(w.at(i)); form != forms.end()) {
        x.form = form->second;
        i++;
      }
      return x;
    };
    sub16_row row{};
    // The order of these three calls is the order of the sides in the row and must not change.
    row.result = side();
    row.left = side();
    row.right = side();
    using enum s16_shape;
    row.shape = row_word<s16_shape>(w.at(i++), {{"w_sub", w_sub},
                                                {"swapped_high", swapped_high},
                                                {"wze_minuend", wze_minuend},
                                                {"const_minuend", const_minuend},
                                                {"minus_one", minus_one},
                                                {"in_target", in_target},
                                                {"carry_sub", carry_sub},
                                                {"carry_minuend", carry_minuend}});
    if (i < w.size())
      row.join = row_word<c16_join>(w[i++], {{"k0_k1", c16_join::k0_k1}, {"k1_k0", c16_join::k1_k0}});
    if (i < w.size()) {
      using enum s16_bank;
      row.bank = row_word<s16_bank>(w[i++], {{"none", none},
                                             {"left", left},
                                             {"right", right},
                                             {"target", target},
                                             {"each", each},
                                             {"each_high", each_high},
                                             {"left_load", left_load}});
    }
    if (i < w.size())
      row.in_place = w[i++] == "true";
    if (i < w.size())
      row.guard = w[i++] == "true";
    if (i != w.size())
      throw std::invalid_argument("extra words in a row of ga_sub16");
    return row;
  });
  return s_find(rows, rule);
}
