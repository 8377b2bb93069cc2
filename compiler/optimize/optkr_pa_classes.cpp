// The pass-over of the views of later functions: views alike but for the
// keys local to their function form classes, and counts per class of the
// earliest items at each position show when comparing a view with all the
// views after its function would change nothing.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "codegen/ocode.h"
#include "common/cerror.h"
#include "optimize/optkr_blocks.h"
#include "optimize/optkr_pa_internal.h"

namespace {

// An entry of the table of class counts: how many views of one class have,
// at the position `pos` of the class (its first position's number among
// all classes' plus the offset) and a length, their earliest item with the
// serial `serial`.
struct pa_count_entry {
  int32_t pos; // -1 for an empty slot
  int32_t length;
  int32_t serial;
  int32_t count;
};

} // namespace

// By the number of an element of a view whose class has two or more views,
// its class position (-1 for the others); empty unless the search by runs
// of three groups the views into classes. With it, the table of class
// counts, kept equal to the table of earliest items by every change of it.
std::vector<int32_t> opt_pa_class_pos;
static std::vector<pa_count_entry> s_count_table;
static size_t s_count_used = 0;
static int s_count_shift = 64;

// The slot of the class count of `pos`, `length` and `serial`: its own or
// the empty one where it would go.
static size_t s_pa_count_slot(int32_t pos, int32_t length, int32_t serial) {
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(pos)) << 32 | static_cast<uint32_t>(length)) ^
                 static_cast<uint64_t>(static_cast<uint32_t>(serial)) * 0xff51afd7ed558ccdULL;
  size_t mask = s_count_table.size() - 1;
  size_t s = opt_pa_home_slot(key, s_count_shift);
  for (;;) {
    const pa_count_entry &e = s_count_table[s];
    if (e.pos < 0 || (e.pos == pos && e.length == length && e.serial == serial))
      return s;
    s = (s + 1) & mask;
  }
}

// Empties the table of class counts, with room for `capacity` entries (a
// power of two) at most half full.
static void s_pa_count_reset(size_t capacity) {
  s_count_table.assign(capacity, pa_count_entry{-1, 0, 0, 0});
  s_count_used = 0;
  s_count_shift = opt_pa_table_shift(capacity);
}

// The number of views of the class of `pos` whose earliest item of
// `length` at that position is `serial`.
static int32_t s_pa_class_count(int32_t pos, int32_t length, int32_t serial) {
  const pa_count_entry &e = s_count_table[s_pa_count_slot(pos, length, serial)];
  return e.pos < 0 ? 0 : e.count;
}

// Adds `delta` to the class count of `pos`, `length` and `serial`.
static void s_pa_class_count_add(int32_t pos, int32_t length, int32_t serial, int32_t delta) {
  size_t s = s_pa_count_slot(pos, length, serial);
  if (s_count_table[s].pos < 0) {
    if (2 * (s_count_used + 1) > s_count_table.size()) {
      std::vector<pa_count_entry> old;
      old.swap(s_count_table);
      s_pa_count_reset(2 * old.size());
      for (const pa_count_entry &e : old) {
        if (e.pos < 0)
          continue;
        s_count_table[s_pa_count_slot(e.pos, e.length, e.serial)] = e;
        s_count_used++;
      }
      s = s_pa_count_slot(pos, length, serial);
    }
    s_count_table[s] = {pos, length, serial, 0};
    s_count_used++;
  }
  s_count_table[s].count += delta;
}

void opt_pa_class_count_move_at(int32_t pos, int32_t length, int32_t from, int32_t to) {
  if (from >= 0)
    s_pa_class_count_add(pos, length, from, -1);
  s_pa_class_count_add(pos, length, to, 1);
}

// The number of views of another class that are compared one by one when
// their class counts do not settle a check.
constexpr int32_t PA_CLASS_VIEWS_COMPARED = 8;

// Numbers the views' functions (the blocks between two function begins),
// finds the local keys, groups the views of 4 or more elements into
// classes, indexes the classes' triples and gives the elements of classes
// of two or more views their class positions, for the class counts.
void opt_pa_make_classes(pa_matcher &m, pa_classes &cl) {
  size_t views = m.views.size();
  std::vector<int32_t> function(views, 0);
  int32_t f = 0;
  size_t v = 0;
  for (basic_block *b = views > 0 ? m.views[0].block : nullptr; b && v < views; b = b->next) {
    if (b->bblock->type == OC_BFUNCT)
      f++;
    if (b == m.views[v].block)
      function[v++] = f;
  }
  KR_ASSERT(v == views);
  cl.last_of_function.assign(views, 0);
  for (size_t k = views; k-- > 0;)
    cl.last_of_function[k] = k + 1 < views && function[k + 1] == function[k] ? cl.last_of_function[k + 1]
                                                                             : static_cast<int32_t>(k);
  if (views == 0 || function.front() == function.back())
    return; // one function: each view is compared with all after it
  // Per key the function it occurs in, or -2 once it occurs in a second.
  size_t key_count = m.first_place.size() - 1;
  std::vector<int32_t> key_function(key_count, -1);
  for (size_t w = 0; w < views; w++)
    if (m.views[w].key.size() >= 4)
      for (int32_t k : m.views[w].key) {
        int32_t &at = key_function[static_cast<size_t>(k)];
        at = at == -1 || at == function[w] ? function[w] : -2;
      }
  auto class_key = [&](int32_t k) { return key_function[static_cast<size_t>(k)] == -2 ? k : -1; };
  std::unordered_map<uint64_t, std::vector<int32_t>> by_hash; // the classes of a hash
  std::vector<std::vector<int32_t>> classes;
  size_t numbers = 0;
  for (size_t w = 0; w < views; w++) {
    const pa_block_view &view = m.views[w];
    numbers = std::max(numbers, static_cast<size_t>(view.number) + view.at.size());
    if (view.key.size() < 4)
      continue;
    uint64_t h = view.key.size();
    for (int32_t k : view.key)
      h = (h ^ static_cast<uint32_t>(class_key(k))) * 0x100000001b3ULL;
    std::vector<int32_t> &same = by_hash[h];
    auto found = std::find_if(same.begin(), same.end(), [&](int32_t c) {
      const pa_block_view &x = m.views[static_cast<size_t>(classes[static_cast<size_t>(c)].front())];
      if (x.key.size() != view.key.size())
        return false;
      for (size_t p = 0; p < x.key.size(); p++)
        if (class_key(x.key[p]) != class_key(view.key[p]))
          return false;
      return true;
    });
    if (found == same.end()) {
      same.push_back(static_cast<int32_t>(classes.size()));
      classes.emplace_back();
      found = same.end() - 1;
    }
    classes[static_cast<size_t>(*found)].push_back(static_cast<int32_t>(w));
  }
  std::stable_sort(classes.begin(), classes.end(),
                   [](const std::vector<int32_t> &x, const std::vector<int32_t> &y) {
                     return x.back() < y.back();
                   });
  size_t count = classes.size();
  cl.first.assign(1, 0);
  cl.base.assign(1, 0);
  cl.members.clear();
  cl.keys.clear();
  opt_pa_class_pos.assign(numbers, -1);
  for (const std::vector<int32_t> &c : classes) {
    const pa_block_view &rep = m.views[static_cast<size_t>(c.front())];
    int32_t size = static_cast<int32_t>(rep.key.size());
    if (c.size() > 1)
      for (int32_t w : c)
        for (int32_t j = 0; j < size; j++)
          opt_pa_class_pos[static_cast<size_t>(m.views[static_cast<size_t>(w)].number + j)] = cl.base.back() + j;
    for (int32_t k : rep.key)
      cl.keys.push_back(class_key(k));
    cl.members.insert(cl.members.end(), c.begin(), c.end());
    cl.first.push_back(static_cast<int32_t>(cl.members.size()));
    cl.base.push_back(cl.base.back() + size);
  }
  cl.passed.assign(count, 0);
  cl.runs.assign(2 * static_cast<size_t>(cl.base.back()), pa_class_run{-1, 0});
  cl.row = 0;
  // The triples without a local key of each class's first view, counted by
  // triple and placed in class order.
  pa_gram_index &ix = cl.triples;
  int32_t grams = 0;
  for (const pa_block_view &w : m.views)
    for (int32_t t : w.gram3)
      grams = std::max(grams, t + 1);
  auto shared = [&](size_t c, size_t p) {
    const int32_t *k = cl.keys.data() + cl.base[c] + p;
    return k[0] >= 0 && k[1] >= 0 && k[2] >= 0;
  };
  ix.first.assign(static_cast<size_t>(grams) + 1, 0);
  for (size_t c = 0; c < count; c++) {
    const pa_block_view &w = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(cl.first[c])])];
    for (size_t p = 0; p + 3 <= w.key.size(); p++)
      if (shared(c, p))
        ix.first[w.gram3[p] + 1]++;
  }
  for (int32_t t = 0; t < grams; t++)
    ix.first[t + 1] += ix.first[t];
  ix.places.resize(static_cast<size_t>(ix.first[grams]));
  ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
  for (size_t c = 0; c < count; c++) {
    const pa_block_view &w = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(cl.first[c])])];
    for (size_t p = 0; p + 3 <= w.key.size(); p++)
      if (shared(c, p))
        ix.places[ix.cursor[w.gram3[p]]++] = {static_cast<int32_t>(c), static_cast<int32_t>(p),
                                              p > 0 ? cl.keys[cl.base[c] + p - 1] : -1, -1};
  }
  ix.cursor.assign(ix.first.begin(), ix.first.end() - 1);
  s_pa_count_reset(1024);
}

// The number of the class `c`'s views after the view `limit` (which never
// falls from call to call).
static int32_t s_pa_views_after(pa_classes &cl, size_t c, size_t limit) {
  int32_t first = cl.first[c], end = cl.first[c + 1];
  int32_t &passed = cl.passed[c];
  while (first + passed < end && static_cast<size_t>(cl.members[static_cast<size_t>(first + passed)]) <= limit)
    passed++;
  return end - first - passed;
}

// True when no comparison of the unbounded A with the views after `limit`,
// the last view of its function, would change the dictionary as it
// stands: for every pair that would be entered, both starts already have
// the same earliest item of the match's length. Each call of such a
// stretch leaves the state as it found it, so the next one meets the same
// state: all of them can be passed over. The pairs are taken class by
// class; `*steps` is then what their walks would add to the steps (2 per
// place, or the walk of a place not taken from its diagonal, as
// s_pa_visit_triples counts).
bool opt_pa_rest_changes_nothing(const pa_matcher &m, pa_classes &cl, const pa_block_view &A, size_t limit,
                                 long long *steps) {
  pa_gram_index &ix = cl.triples;
  size_t na = A.at.size(), starts = na - 3;
  long long total = 0;
  for (size_t i = 0; i < starts; i++) {
    long long row = ++cl.row;
    int32_t gram = A.gram3[i];
    int32_t before = i > 0 ? A.key[i - 1] : -2;
    // The classes whose views all lie at or before the limit come first:
    // they go for good.
    int32_t &c = ix.cursor[gram];
    int32_t end = ix.first[gram + 1];
    while (c < end && s_pa_views_after(cl, static_cast<size_t>(ix.places[c].view), limit) == 0)
      c++;
    for (int32_t p = c; p < end; p++) {
      const pa_place &at = ix.places[p];
      size_t k = static_cast<size_t>(at.view);
      long long after = s_pa_views_after(cl, k, limit);
      if (after == 0)
        continue;
      int32_t members = cl.first[k + 1] - cl.first[k];
      const int32_t *keys = cl.keys.data() + cl.base[k];
      size_t j = static_cast<size_t>(at.pos), nb = static_cast<size_t>(cl.base[k + 1] - cl.base[k]);
      size_t pos = static_cast<size_t>(cl.base[k]) + j;
      int32_t run = -1;
      bool diagonal = at.prev == before;
      if (diagonal) {
        const pa_class_run &prev = cl.runs[2 * (pos - 1) + ((i - 1) & 1)];
        if (prev.row == row - 1)
          run = prev.run - 1;
      }
      if (run < 0) {
        size_t most = std::min(na - i, nb - j), r = 3;
        while (r < most && A.key[i + r] == keys[j + r])
          r++;
        run = static_cast<int32_t>(r);
      }
      cl.runs[2 * pos + (i & 1)] = {row, run};
      total += after * (diagonal ? 2 : run);
      const pa_block_view &B = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(cl.first[k])])];
      if (j + 3 >= nb || A.word2[i] || B.word2[j])
        continue;
      long n = static_cast<long>(A.end_at[i + static_cast<size_t>(run) - 1]) - static_cast<long>(i) + 1;
      if (n < 3)
        continue;
      int32_t x = opt_pa_serial_at(n, A.number + static_cast<int32_t>(i));
      if (x < 0)
        return false;
      if (members > 1 && s_pa_class_count(static_cast<int32_t>(pos), static_cast<int32_t>(n), x) == members)
        continue;
      if (after > PA_CLASS_VIEWS_COMPARED)
        return false;
      for (int32_t q = cl.first[k + 1] - static_cast<int32_t>(after); q < cl.first[k + 1]; q++) {
        const pa_block_view &V = m.views[static_cast<size_t>(cl.members[static_cast<size_t>(q)])];
        if (opt_pa_serial_at(n, V.number + static_cast<int32_t>(j)) != x)
          return false;
      }
    }
  }
  *steps = total;
  return true;
}

// Frees the class positions and counts once matching is done.
void opt_pa_classes_end() {
  std::vector<int32_t>().swap(opt_pa_class_pos);
  std::vector<pa_count_entry>().swap(s_count_table);
  s_count_used = 0;
}
