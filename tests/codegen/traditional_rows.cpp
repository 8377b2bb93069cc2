/*
 * Turns the words of the gt_arith_assign actions in four rule files into cells and looks them up
 * by rule number. The first call of arith_assign_cell_of reads the files and has s_cell parse each
 * matching action; later calls search the same table.
 */
#include "traditional_rows.h"

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "action_harness.h"

namespace {

// The layout varies: five fixed words, an optional aarg or barg, the result, and a place only when
// the result is target. A missing word makes at() throw.
aa_cell s_cell(const std::vector<std::string> &w) {
  aa_cell c{};
  c.op = row_word<aa_op>(
      w.at(0),
      {{"cop", aa_op::cop}, {"sub", aa_op::sub}, {"mul", aa_op::mul}, {"div", aa_op::div}, {"mod", aa_op::mod}});
  c.n = static_cast<int8_t>(std::stoi(w.at(1)));
  c.is_signed = row_word<bool>(w.at(2), {{"signed", true}, {"unsigned", false}});
  c.dest = row_word<okr_place>(w.at(3), {{"access", okr_place::access},
                                         {"banked", okr_place::banked},
                                         {"fsr0", okr_place::fsr0},
                                         {"tblptr", okr_place::tblptr}});
  // The source's row: its place, then the library group that holds it.
  c.src.place = row_word<okr_place>(w.at(4), {{"access", okr_place::access},
                                              {"banked", okr_place::banked},
                                              {"frame", okr_place::frame},
                                              {"constant", okr_place::constant}});
  // r follows the variable tail. Without a library group the result is word 5; with one, r moves
  // on and it is word 6.
  size_t r = 5;
  if (w.at(r) == "aarg" || w.at(r) == "barg")
    c.src.library = row_word<lib_group>(w.at(r++), {{"aarg", lib_group::aarg}, {"barg", lib_group::barg}});
  c.result = row_word<aa_result>(w.at(r), {{"variable", aa_result::variable},
                                           {"registers", aa_result::registers},
                                           {"pointer", aa_result::pointer},
                                           {"target", aa_result::target},
                                           {"none", aa_result::none}});
  // A result copied into the own target: the target's place.
  if (c.result == aa_result::target)
    c.target = row_word<okr_place>(w.at(++r), {{"access", okr_place::access}, {"banked", okr_place::banked}});
  // Here r is the last word used, so surplus words are refused. With both a group and a target, r
  // ends at 7 and exactly 8 words are accepted.
  if (w.size() != r + 1)
    throw std::invalid_argument("a cell of " + std::to_string(w.size()) + " words");
  return c;
}

} // namespace

const aa_rule *arith_assign_cell_of(int rule) {
  // Built once and never changed afterwards, so the pointers handed out stay valid until static
  // destruction.
  static const std::map<int, aa_rule> cells = [] {
    std::map<int, aa_rule> out;
    for (const char *name : {"genkr-cop16", "genkr-divassign", "genkr-mul", "genkr-sub"})
      for (const auto &[n, words] : rule_actions(name))
        if (words[0] == "gt_arith_assign") {
          aa_rule &r = out[n];
          // The cast assigns only the aa_cell part, which is why the rule number is set
          // separately. Word 0, the action's name, is skipped.
          static_cast<aa_cell &>(r) = s_cell(std::vector<std::string>(words.begin() + 1, words.end()));
          r.rule = n;
        }
    return out;
  }();
  auto found = cells.find(rule);
  return found == cells.end() ? nullptr : &found->second;
}
