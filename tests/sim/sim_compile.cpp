// Compiling C sources for simulator tests.
#include "sim_compile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace sim {

namespace {

// Guards s_records. A record's number is taken from the map's size, so reading the size, writing
// the files and inserting the entry happen under one hold of it.
std::mutex s_records_lock;
std::map<std::string, std::string> s_records; // object path -> record

// Keeps the program compiled into `object_path` as a sweep record.
void s_keep_record(const std::string &object_path, const std::string &name, const std::string &text,
                   const std::vector<std::string> &options, Mode mode) {
  const char *folder = std::getenv("KR_SWEEP_RECORD");
  // Unset and empty both turn recording off, so an ordinary run writes no files here and
  // sweep_record_of gives "".
  if (folder == nullptr || *folder == '\0')
    return;
  std::lock_guard<std::mutex> hold(s_records_lock);
  // the tests of one binary run in processes of their own: the pid keeps the names apart
  std::string record = std::string(folder) + "/" + std::to_string(getpid()) + "-" +
                       std::to_string(s_records.size());
  std::string args = std::string(compiler_of(mode)) + "\n" + name + "\n";
  for (const std::string &option : options)
    args += option + "\n";
  write_file(record + ".c", text);
  write_file(record + ".args", args);
  s_records[object_path] = record;
}

} // namespace

std::string sweep_record_of(const std::string &object_path) {
  std::lock_guard<std::mutex> hold(s_records_lock);
  auto found = s_records.find(object_path);
  return found == s_records.end() ? std::string() : found->second;
}

const char *compiler_of(Mode mode) { return mode == Mode::traditional ? "krcc-traditional" : "krcc-extended"; }

Compilation compile_c(const TempDir &dir, const std::string &name, const std::string &text,
                      const std::vector<std::string> &options, Mode mode) {
  Compilation result;
  dir.write(name, text);
  // Only the last extension goes: "address.c" gives "address" and so "address.o". A name with no
  // dot is kept whole, since substr then takes everything.
  std::string stem = name.substr(0, name.rfind('.'));
  result.object_path = dir.file(stem + ".o");
  std::vector<std::string> args = {name, "-fo=" + stem + ".o"};
  args.insert(args.end(), options.begin(), options.end());
  RunOptions run;
  // The source and the -fo file are passed as bare names, so the compiler has to run inside `dir`
  // to find the one and put the other where object_path expects it.
  run.cwd = dir.path();
  ::RunResult ran = run_program(bin_path(compiler_of(mode)), args, run);
  result.status = ran.status;
  result.output = ran.out;
  struct stat info;
  // An empty object file counts as not written. The size is looked at only when stat succeeds, as
  // `info` is unset otherwise.
  result.wrote_object = stat(result.object_path.c_str(), &info) == 0 && info.st_size > 0;
  if (result.status == 0 && result.wrote_object)
    s_keep_record(result.object_path, name, text, options, mode);
  return result;
}

} // namespace sim
