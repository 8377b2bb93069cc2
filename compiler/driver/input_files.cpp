// The files a compilation reads, as the preprocessor's line markers name
// them (and the device database with -r), and the refusal of an output that
// would replace one of them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/reader.h"
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "platform/outfile.h"
#include "platform/platform.h"

// The file named by a line marker `#line <n> "<name>"`; empty for any other line.
static std::string s_marker_file(const std::string &line) {
  static const std::string marker = "#line ";
  if (line.compare(0, marker.size(), marker) != 0)
    return "";
  size_t open = line.find('"', marker.size());
  size_t close = line.rfind('"');
  if (open == std::string::npos || close <= open)
    return "";
  return line.substr(open + 1, close - open - 1);
}

// The source, the forced include file, the device database when the part
// came from it, and every file the preprocessed text names in its line
// markers, each once. Only a regular file is read back: a device that -E
// wrote in place (such as /dev/full, whose input never ends) holds no text.
static std::vector<std::string> s_input_files() {
  std::vector<std::string> inputs = {source_name};
  if (optionR)
    inputs.push_back(reader_database_path());
  if (_cmdline_include_file_name)
    inputs.push_back(_cmdline_include_file_name);
  std::FILE *text = plat_open_regular_file(pfile, "r");
  if (text == nullptr)
    return inputs;
  std::string line;
  for (int c = std::fgetc(text);; c = std::fgetc(text)) {
    if (c != '\n' && c != EOF) {
      line += static_cast<char>(c);
      continue;
    }
    std::string name = s_marker_file(line);
    if (!name.empty() && name != inputs.back())
      inputs.push_back(name);
    line.clear();
    if (c == EOF)
      break;
  }
  std::fclose(text);
  return inputs;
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
  for (const output &out : outputs)
    for (const std::string &in : inputs)
      if (plat_same_file(*out.name, in)) {
        std::printf("Error: %s '%s' would overwrite '%s', which the compilation reads\n", out.what,
                    out.name->c_str(), in.c_str());
        std::fflush(stdout);
        // The error file is checked first: when the object is at fault, the
        // error file names no input and its old copy goes.
        if (out.name != &efile)
          workfiles_drop_stale_error_file();
        return false;
      }
  return true;
}
