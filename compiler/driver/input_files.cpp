// The files a compilation reads, as the preprocessor's line markers name
// them (and the device database with -r), and the refusal of an output that
// would replace one of them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>

#include "device/reader.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "platform/outfile.h"
#include "platform/platform.h"

// The file named by a line marker `#line <n> "<name>"` of `length` bytes at
// `line`; empty for any other line.
static std::string_view s_marker_file(const char *line, size_t length) {
  static const std::string_view marker = "#line ";
  std::string_view text(line, length);
  if (text.substr(0, marker.size()) != marker)
    return {};
  size_t open = text.find('"', marker.size());
  size_t close = text.rfind('"');
  if (open == std::string_view::npos || close <= open)
    return {};
  return text.substr(open + 1, close - open - 1);
}

// Hashes names and the views looked up among them alike, so that a marker's
// name is looked up without a copy.
struct s_name_hash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The files a compilation reads, each once in the order of first mention.
struct s_input_names {
  std::vector<std::string> names;
  std::unordered_set<std::string, s_name_hash, std::equal_to<>> seen;
  // The last two names met, newest first: the markers of a header included
  // thousands of times alternate between its name and its includer's.
  const std::string *recent[2] = {nullptr, nullptr};

  void add(std::string_view name) {
    for (const std::string *known : recent)
      if (known != nullptr && *known == name)
        return;
    auto found = seen.find(name);
    if (found == seen.end()) {
      found = seen.emplace(name).first;
      names.emplace_back(name);
    }
    recent[1] = recent[0];
    recent[0] = &*found;
  }
};

// Adds the files that the line markers of the preprocessed text name, read
// a block at a time. Only a regular file is read back: a device that -E
// wrote in place (such as /dev/full, whose input never ends) holds no text.
static void s_add_marker_files(s_input_names &inputs) {
  std::FILE *text = plat_open_regular_file(pfile, "r");
  if (text == nullptr)
    return;
  std::vector<char> block(16 * 1024);
  std::string line; // a line that runs over the end of a block
  bool in_line = false;
  for (;;) {
    size_t got = std::fread(block.data(), 1, block.size(), text);
    const char *p = block.data();
    const char *end = p + got;
    while (p < end) {
      const char *newline = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char *stop = newline ? newline : end;
      if (!newline || in_line) {
        line.append(p, static_cast<size_t>(stop - p));
        in_line = newline == nullptr;
        if (newline) {
          std::string_view name = s_marker_file(line.data(), line.size());
          if (!name.empty())
            inputs.add(name);
          line.clear();
        }
      } else if (stop - p >= 6 && p[0] == '#') {
        std::string_view name = s_marker_file(p, static_cast<size_t>(stop - p));
        if (!name.empty())
          inputs.add(name);
      }
      p = newline ? newline + 1 : end;
    }
    if (got < block.size())
      break;
  }
  if (in_line) {
    std::string_view name = s_marker_file(line.data(), line.size());
    if (!name.empty())
      inputs.add(name);
  }
  std::fclose(text);
}

// The source, the forced include file, the device database when the part
// came from it, and every file the preprocessed text names in its line
// markers, each once.
static std::vector<std::string> s_input_files() {
  s_input_names inputs;
  inputs.add(source_name);
  if (optionR)
    inputs.add(reader_database_path());
  if (_cmdline_include_file_name)
    inputs.add(_cmdline_include_file_name);
  s_add_marker_files(inputs);
  return inputs.names;
}

// The identity of a file: device and inode; false when it cannot be had.
static bool s_identity(const std::string &name, dev_t &device, ino_t &inode) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0)
    return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

bool workfiles_refuse_outputs_on_inputs() {
  std::vector<std::string> inputs = s_input_files();
  struct output {
    const char *what;
    const std::string *name;
  };
  std::string kept = basefilename + ".i";
  std::vector<output> outputs = {{"error file", &efile}};
  if (preprocess_only)
    outputs.push_back({"preprocessed file", &kept});
  else
    outputs.push_back({"object file", &ofile});
  // Each identity is taken once: an input named by thousands of markers
  // is one name here.
  struct identity {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
  };
  std::vector<identity> input_ids(inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i)
    input_ids[i].known = s_identity(inputs[i], input_ids[i].device, input_ids[i].inode);
  for (const output &out : outputs) {
    identity id;
    if (!s_identity(*out.name, id.device, id.inode))
      continue;
    for (size_t i = 0; i < inputs.size(); ++i)
      if (input_ids[i].known && input_ids[i].device == id.device && input_ids[i].inode == id.inode) {
        const std::string &in = inputs[i];
        std::printf("Error: %s '%s' would overwrite '%s', which the compilation reads\n", out.what,
                    out.name->c_str(), in.c_str());
        std::fflush(stdout);
        // The error file is checked first: when the object is at fault, the
        // error file names no input and its old copy goes.
        if (out.name != &efile)
          workfiles_drop_stale_error_file();
        return false;
      }
  }
  return true;
}
