// The dictionary of procedural abstraction as matches enter it: the table
// of earliest items, entered with the slots the lookups of the starts
// reached or without them, through forced collisions and growths of the
// table, against a plain model of the earliest item of each length and
// start.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "optimize/optkr_pa_internal.h"

namespace {

// A match of `length` elements from the elements numbered a and b.
struct pa_test_match {
  long length;
  int32_t a, b;
};

// What a dictionary ends as: per item in list order its length, count and
// counted starts (newest first), and per length and start of a match the
// earliest item's serial as the table gives it. Each item's starts are
// checked against those added one by one.
struct pa_test_outcome {
  std::vector<std::vector<int32_t>> items;
  std::vector<int32_t> earliest;
  bool operator==(const pa_test_outcome &o) const { return items == o.items && earliest == o.earliest; }
};

constexpr size_t PA_TEST_NUMBERS = 1 << 14;

// The serial of the earliest item of `length` at `index` read from the
// table itself, with no start's last lookup in between.
int32_t s_test_table_serial(long length, int32_t index) {
  return opt_pa_at_table[opt_pa_at_slot(static_cast<int32_t>(length), index)].serial;
}

// Enters the matches as the search does, with or without the lookups'
// slots, checking after each the earliest items of both starts against a
// model kept alongside.
pa_test_outcome s_test_enter(const std::vector<pa_test_match> &matches, bool hinted) {
  pa_block_view whole; // one view numbered from 0: the elements' numbers are the positions
  whole.number = 0;
  opt_pa_dictionary_start(PA_TEST_NUMBERS);
  std::map<std::pair<long, int32_t>, int32_t> model;
  std::map<int32_t, pa_starts> pushed; // by serial
  int32_t items = 0;
  for (const pa_test_match &m : matches) {
    size_t a_slot = PA_NO_SLOT, b_slot = PA_NO_SLOT;
    int32_t x = hinted ? opt_pa_serial_slot_at(m.length, m.a, &a_slot) : opt_pa_serial_at(m.length, m.a);
    int32_t y = hinted ? opt_pa_serial_slot_at(m.length, m.b, &b_slot) : opt_pa_serial_at(m.length, m.b);
    auto known = [&](int32_t at) {
      auto e = model.find({m.length, at});
      return e == model.end() ? -1 : e->second;
    };
    EXPECT_EQ(x, known(m.a));
    EXPECT_EQ(y, known(m.b));
    if (x == y && x >= 0)
      continue; // both starts are in the item already
    if (hinted)
      opt_pa_add_match_at_slots(m.length, whole, static_cast<size_t>(m.a), whole, static_cast<size_t>(m.b), x, y,
                                a_slot, b_slot);
    else
      opt_pa_add_match_to_dictionary(m.length, whole, static_cast<size_t>(m.a), whole, static_cast<size_t>(m.b),
                                     x, y);
    int32_t item = x >= 0 && (y < 0 || x < y) ? x : y;
    if (item < 0)
      item = items++;
    for (int32_t at : {m.a, m.b}) {
      if ((at == m.a ? x : y) != item)
        opt_pa_starts_add(pushed[item], at); // the starts as added one by one
      int32_t &e = model.emplace(std::make_pair(m.length, at), item).first->second;
      e = std::min(e, item);
      EXPECT_EQ(s_test_table_serial(m.length, at), e) << "length " << m.length << " at " << at;
      EXPECT_EQ(opt_pa_serial_at(m.length, at), e) << "length " << m.length << " at " << at;
    }
  }
  pa_test_outcome out;
  for (const auto &[key, serial] : model)
    out.earliest.push_back(s_test_table_serial(key.first, key.second) == serial ? serial : -2);
  for (pa_item *p = opt_pa_dictionary; p; p = p->next) {
    std::vector<int32_t> row = {static_cast<int32_t>(p->length), p->count};
    const pa_starts &made = pushed[static_cast<int32_t>(p->serial)];
    EXPECT_EQ(p->starts.count, made.count) << "item " << p->serial;
    for (int32_t k = 0; k < made.count && k < p->starts.count; k++)
      EXPECT_EQ(opt_pa_start(p->starts, k), opt_pa_start(made, k)) << "item " << p->serial << ", start " << k;
    opt_pa_counted_starts(p, &row);
    out.items.push_back(row);
  }
  opt_pa_dictionary_end();
  opt_pa_free_dictionary();
  return out;
}

// Two starts of `length` whose entries have one home slot in a table of
// `slots`, from `from` on.
std::pair<int32_t, int32_t> s_test_colliding(long length, size_t slots, int32_t from) {
  int shift = opt_pa_table_shift(slots);
  auto home = [&](int32_t index) {
    return opt_pa_home_slot(static_cast<uint64_t>(static_cast<uint32_t>(index)) << 32 |
                                static_cast<uint32_t>(length),
                            shift);
  };
  std::map<size_t, int32_t> seen;
  for (int32_t index = from;; index++) {
    auto [at, fresh] = seen.emplace(home(index), index);
    if (!fresh && index - at->second >= length)
      return {at->second, index};
  }
}

// The starts of a match probe the table before either enters it, so the
// second start's slot may be taken by the first when they meet the same
// empty slot, or moved when the first grows the table: entered with the
// slots or without, every earliest item is the model's and the dictionaries
// are the same.
TEST(PaDictionaryTest, EnteringWithTheLookupsSlotsKeepsEveryEarliestItem) {
  std::vector<std::vector<pa_test_match>> cases;
  // Two new starts with one home slot in the first table, then a third
  // start joining their item.
  auto [c1, c2] = s_test_colliding(5, 1024, 100);
  cases.push_back({{5, c1, c2}, {5, c2, c2 + 40}, {5, c1 + 2000, c1}});
  // A start whose earliest item gives way to an earlier one.
  auto [d1, d2] = s_test_colliding(4, 1024, 3000);
  cases.push_back({{4, 10, 20}, {4, 30, 40}, {4, 40, 10}, {4, d1, d2}, {4, d2, 30}});
  // The first table holds 512 entries: the first start of the next match
  // grows it, and the second start's slot is of the old table.
  std::vector<pa_test_match> full;
  for (int32_t k = 0; k < 256; k++)
    full.push_back({3, 2 * k, 2 * k + 1});
  full.push_back({3, 600, 601});
  full.push_back({3, 601, 0});
  cases.push_back(full);
  // Enough new entries that the table grows again and again, with every
  // start met more than once.
  std::mt19937 random(7);
  for (int round = 0; round < 3; round++) {
    std::vector<pa_test_match> many;
    for (int k = 0; k < 3000; k++) {
      long length = 3 + static_cast<long>(random() % 4);
      int32_t a = static_cast<int32_t>(random() % 4000);
      int32_t b = static_cast<int32_t>(random() % 4000);
      if (a != b)
        many.push_back({length, a, b});
    }
    cases.push_back(many);
  }
  for (const std::vector<pa_test_match> &matches : cases) {
    pa_test_outcome plain = s_test_enter(matches, false);
    pa_test_outcome hinted = s_test_enter(matches, true);
    EXPECT_FALSE(plain.items.empty());
    EXPECT_TRUE(plain == hinted) << matches.size() << " matches";
    for (int32_t serial : hinted.earliest)
      EXPECT_GE(serial, 0);
  }
}

} // namespace
