// Runs a fuzz target without libFuzzer: replays every seed file given, then,
// with --mutate N, runs N inputs made by small random edits of the seeds
// (bit flips, bytes, 16- and 32-bit values that make counts and offsets
// extreme, cuts, deletions and insertions). The edits come from a fixed
// seed, so a failing run repeats exactly.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// A small deterministic generator (xorshift64*).
struct Random {
  uint64_t state;
  uint64_t next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ull;
  }
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
};

// Reads a whole file; false when it cannot be read.
bool read_whole(const std::string &path, std::vector<uint8_t> &bytes) {
  std::FILE *fp = std::fopen(path.c_str(), "rb");
  if (fp == nullptr)
    return false;
  bytes.clear();
  uint8_t chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(fp);
  return true;
}

// Adds the regular files of a directory, or the file itself, to `paths`.
void collect(const std::string &path, std::vector<std::string> &paths) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    return;
  if (!S_ISDIR(st.st_mode)) {
    paths.push_back(path);
    return;
  }
  DIR *dir = opendir(path.c_str());
  if (dir == nullptr)
    return;
  std::vector<std::string> names;
  while (dirent *entry = readdir(dir))
    if (entry->d_name[0] != '.')
      names.push_back(path + "/" + entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string &name : names)
    collect(name, paths);
}

// An offset where the edit lands: half the time among the headers, where
// the counts and file pointers are.
size_t pick_offset(Random &rng, size_t size) {
  if (size == 0)
    return 0;
  if (rng.next() & 1)
    return rng.below(size < 200 ? size : 200);
  return rng.below(size);
}

// Applies one random edit to an input.
void mutate(Random &rng, std::vector<uint8_t> &in) {
  static const uint32_t extremes[] = {0,      1,       2,          4,          18,         20,
                                      0x7f,   0x80,    0xff,       0x100,      0x7fff,     0x8000,
                                      0xffff, 0x10000, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff};
  size_t size = in.size();
  switch (rng.below(7)) {
  case 0:
    if (size)
      in[pick_offset(rng, size)] ^= static_cast<uint8_t>(1u << rng.below(8));
    break;
  case 1:
    if (size)
      in[pick_offset(rng, size)] = static_cast<uint8_t>(rng.next());
    break;
  case 2:
  case 3: {
    size_t width = rng.below(2) ? 4 : 2;
    if (size < width)
      break;
    size_t at = pick_offset(rng, size - width + 1);
    uint32_t value = rng.below(4) == 0 ? static_cast<uint32_t>(rng.below(size + 64))
                                       : extremes[rng.below(sizeof extremes / sizeof *extremes)];
    for (size_t i = 0; i < width; ++i)
      in[at + i] = static_cast<uint8_t>(value >> (8 * i));
    break;
  }
  case 4:
    in.resize(rng.below(size + 1));
    break;
  case 5:
    if (size) {
      size_t at = rng.below(size);
      size_t n = 1 + rng.below(size - at < 64 ? size - at : 64);
      in.erase(in.begin() + at, in.begin() + at + n);
    }
    break;
  default: {
    size_t at = rng.below(size + 1);
    size_t n = 1 + rng.below(40);
    std::vector<uint8_t> bytes(n);
    for (uint8_t &b : bytes)
      b = static_cast<uint8_t>(rng.next());
    in.insert(in.begin() + at, bytes.begin(), bytes.end());
    break;
  }
  }
}

} // namespace

int main(int argc, char **argv) {
  long mutations = 0;
  uint64_t seed = 1;
  bool verbose = false;
  std::string keep;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--mutate" && i + 1 < argc)
      mutations = std::strtol(argv[++i], nullptr, 10);
    else if (arg == "--seed" && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--keep" && i + 1 < argc)
      keep = argv[++i]; // each input is saved here before it runs
    else if (arg == "--verbose")
      verbose = true;
    else
      collect(arg, paths);
  }
  std::vector<std::vector<uint8_t>> seeds;
  for (const std::string &path : paths) {
    std::vector<uint8_t> bytes;
    if (!read_whole(path, bytes)) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
    seeds.push_back(bytes);
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "usage: %s [--mutate N] [--seed S] [--keep FILE] [--verbose] seed-files-or-dirs...\n",
                 argv[0]);
    return 2;
  }
  // The targets' own messages would drown the report.
  std::fflush(stdout);
  if (!verbose) {
    int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0)
      dup2(null_fd, 1);
  }
  auto run = [&](const std::vector<uint8_t> &input) {
    if (!keep.empty()) {
      std::FILE *fp = std::fopen(keep.c_str(), "wb");
      if (fp) {
        std::fwrite(input.data(), 1, input.size(), fp);
        std::fclose(fp);
      }
    }
    LLVMFuzzerTestOneInput(input.data(), input.size());
  };
  for (const std::vector<uint8_t> &input : seeds)
    run(input);
  Random rng{seed * 0x9E3779B97F4A7C15ull + 1};
  for (long n = 0; n < mutations; ++n) {
    std::vector<uint8_t> input = seeds[rng.below(seeds.size())];
    for (size_t edits = 1 + rng.below(4); edits > 0; --edits)
      mutate(rng, input);
    run(input);
  }
  std::fprintf(stderr, "%zu seeds replayed, %ld mutated inputs run\n", seeds.size(), mutations);
  return 0;
}
