// Device database reader: the line splitter, ReadResource, GetPartsList and
// the error messages.
#include "device/reader.h"

#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

PartInfo *PartInfoPtr = nullptr;

// Every record read, kept to the end of the process: a new read makes a new
// record current without invalidating texts of an earlier one.
static std::vector<std::unique_ptr<PartInfo>> s_records;

namespace {

// Lines are read at most 999 characters at a time; a longer line goes on as
// the next line.
constexpr int s_line_chunk = 1000;

// Closes the database on every way out of a read.
struct s_file {
  FILE *stream;
  explicit s_file(FILE *f) : stream(f) {}
  ~s_file() {
    if (stream != nullptr)
      std::fclose(stream);
  }
  s_file(const s_file &) = delete;
  s_file &operator=(const s_file &) = delete;
};

// Fields of one database line.
struct s_line {
  std::vector<std::string> fields;
  // Field i, or the empty text when the line has fewer fields.
  const std::string &field(size_t i) const {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
  }
};

} // namespace

// True for the characters that separate fields.
static bool s_is_separator(char c) { return c == '<' || c == '>'; }

// Splits a line at runs of '<' and '>'; a field that is only a line end is
// dropped.
static void s_split(const char *text, std::vector<std::string> &fields) {
  fields.clear();
  const char *p = text;
  while (*p != '\0') {
    while (s_is_separator(*p))
      ++p;
    if (*p == '\0')
      break;
    const char *start = p;
    while (*p != '\0' && !s_is_separator(*p))
      ++p;
    std::string field(start, static_cast<size_t>(p - start));
    if (field != "\n" && field != "\r\n")
      fields.push_back(std::move(field));
  }
}

// Reads the next line (at most 999 characters) and splits it; false at the
// end of the file.
static bool s_read_line(FILE *stream, s_line &line) {
  char buffer[s_line_chunk];
  if (std::fgets(buffer, sizeof buffer, stream) == nullptr)
    return false;
  s_split(buffer, line.fields);
  return true;
}

// Value of a hexadecimal field as an unsigned 32-bit number: leading blanks,
// a sign and a 0x prefix are accepted, conversion stops at the first other
// character, no digits give 0, a value beyond 32 bits gives 0xffffffff.
static uint32_t s_hex(const std::string &text) {
  const char *p = text.c_str();
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  };
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digit(p[2]) >= 0)
    p += 2;
  uint64_t value = 0;
  bool overflow = false;
  for (; digit(*p) >= 0; ++p) {
    value = value * 16 + static_cast<uint64_t>(digit(*p));
    if (value > 0xffffffffu) {
      overflow = true;
      value = 0xffffffffu;
    }
  }
  if (overflow)
    return 0xffffffffu;
  uint32_t result = static_cast<uint32_t>(value);
  return negative ? static_cast<uint32_t>(0u - result) : result;
}

// Opens the database for reading; when it cannot be opened, says so and ends
// the process with status 1. Only a regular file is a database: a pipe of
// that name would hold the run for a writer that never comes.
static FILE *s_open_database(const std::string &path) {
  errno = path.empty() ? ENOENT : 0;
  FILE *stream = path.empty() ? nullptr : plat_open_regular_file(path, "rb");
  if (stream == nullptr) {
    // Without the program's directory there is no database to look for.
    if (path.empty())
      plat_print_no_executable_directory();
    // The reason: a name that opens but is no regular file has none in errno.
    std::printf("\nError: %s not found: %s.\n", READER_DATABASE_NAME,
                errno != 0 ? std::strerror(errno) : "Not a regular file");
    std::fflush(stdout);
    std::exit(1);
  }
  return stream;
}

// Path of the database beside the running program.
std::string reader_database_path() {
  std::string dir = plat_executable_directory();
  return dir.empty() ? std::string() : dir + READER_DATABASE_NAME;
}

// Reads a part from the database beside the running program.
int ReadResource(const char *part_name, const char *program_path) {
  (void)program_path; // the directory comes from the running executable
  if (part_name == nullptr || *part_name == '\0')
    return 10;
  return ReadResourceFile(part_name, reader_database_path());
}

// Name with its ASCII letters in upper case.
static std::string s_upper(const char *text) {
  std::string out(text);
  for (char &c : out)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Reads the configuration registers of the current record, with their
// switches and values, as the record's count asks.
static int s_read_configs(FILE *stream, PartInfo &record) {
  s_line line;
  for (uint32_t r = 0; r < record.noOfConfigs; ++r) {
    if (!s_read_line(stream, line))
      return 17;
    if (line.field(0) != "CONFIGREG_INFO_TYPE")
      return 18;
    ConfigRegInfo reg;
    reg.address = s_hex(line.field(1));
    reg.setBits = s_hex(line.field(2));
    reg.defaultValue = s_hex(line.field(3));
    reg.noOfSwitches = s_hex(line.field(4));
    if (line.fields.size() > 5)
      return 19;
    record.configs.push_back(std::move(reg));
    ConfigRegInfo &stored = record.configs.back();
    for (uint32_t s = 0; s < stored.noOfSwitches; ++s) {
      if (!s_read_line(stream, line))
        return 20;
      if (line.field(0) != "SWITCH_INFO_TYPE")
        return 21;
      SwitchInfo sw;
      sw.name = line.field(1);
      sw.description = line.field(2);
      sw.mask = s_hex(line.field(3));
      sw.noOfValues = s_hex(line.field(4));
      if (line.fields.size() > 5)
        return 22;
      stored.switches.push_back(std::move(sw));
      SwitchInfo &stored_switch = stored.switches.back();
      for (uint32_t v = 0; v < stored_switch.noOfValues; ++v) {
        if (!s_read_line(stream, line))
          return 23;
        if (line.field(0) != "SETTING_VALUE_TYPE")
          return 24;
        SettingValue value;
        value.name = line.field(1);
        value.description = line.field(2);
        value.value = s_hex(line.field(3));
        if (line.fields.size() > 4)
          return 25;
        stored_switch.values.push_back(std::move(value));
      }
    }
  }
  return 0;
}

// Reads a part from the database at `database_path`.
int ReadResourceFile(const char *part_name, const std::string &database_path) {
  if (part_name == nullptr || *part_name == '\0')
    return 10;
  s_file file(s_open_database(database_path));
  FILE *stream = file.stream;
  s_line line;
  if (!s_read_line(stream, line) || line.field(0) != "RES_FILE_VERSION_INFO_TYPE")
    return 11;
  if (!s_read_line(stream, line) || line.field(0) != "PARTS_INDEX_TYPE")
    return 12;

  std::string name = s_upper(part_name);
  while (line.field(1) != name) {
    if (!s_read_line(stream, line) || line.field(0) != "PARTS_INDEX_TYPE")
      return 13;
  }
  // An index line without its offset points nowhere: the part's information
  // is incomplete.
  if (line.fields.size() < 3)
    return 14;
  uint32_t offset = s_hex(line.field(2));
  if (std::fseek(stream, static_cast<long>(offset), SEEK_SET) != 0 || !s_read_line(stream, line))
    return 14;

  s_records.push_back(std::make_unique<PartInfo>());
  PartInfo &record = *s_records.back();
  PartInfoPtr = &record;
  if (line.field(0) != "PART_INFO_TYPE")
    return 15;
  record.processorId = s_hex(line.field(1));
  record.name = name;
  record.familyName = line.field(3);
  record.flags = s_hex(line.field(4));
  record.noOfPages = s_hex(line.field(5));
  record.maxRom = s_hex(line.field(6));
  record.noOfBanks = s_hex(line.field(7));
  record.maxRam = s_hex(line.field(8));
  record.eeMax = s_hex(line.field(9));
  record.acs = s_hex(line.field(10));
  record.reserved = s_hex(line.field(11));
  record.noOfConfigs = s_hex(line.field(12));
  if (line.fields.size() > 13)
    return 16;
  return s_read_configs(stream, record);
}

// Index names of the database beside the running program.
std::optional<std::vector<std::string>> GetPartsList(const char *program_path) {
  (void)program_path; // the directory comes from the running executable
  return GetPartsListFile(reader_database_path());
}

// Index names of the database at `database_path`, in file order.
std::optional<std::vector<std::string>> GetPartsListFile(const std::string &database_path) {
  s_file file(s_open_database(database_path));
  s_line line;
  if (!s_read_line(file.stream, line) || line.field(0) != "RES_FILE_VERSION_INFO_TYPE")
    return std::nullopt;
  if (!s_read_line(file.stream, line) || line.field(0) != "PARTS_INDEX_TYPE")
    return std::nullopt;
  std::vector<std::string> names;
  do {
    // An index line without a name has nothing to list.
    if (line.fields.size() >= 2)
      names.push_back(line.field(1));
  } while (s_read_line(file.stream, line) && line.field(0) == "PARTS_INDEX_TYPE");
  return names;
}

// Writes the message of an error code.
void DisplayError(int code) {
  static const char *const messages[] = {
      "Error: Part Name is not specified on command line.",
      "Error: First Record in Resource File is not RES_FILE_VERSION_INFO_TYPE.",
      "Error: Records of type PARTS_INDEX_TYPE are missing in Resource File.",
      "Error: Information for the desired part is not found in Resource file.",
      "Error: Information for the desired part is not complete in Resource file.",
      "Error: First Record is not PART_INFO_TYPE.",
      "Error: Information in PART_INFO_TYPE record for desired part is incorrrect.",
      "Error: Configuration Information missing for the desired part.",
      "Error: First Record in Config Info is not CONFIGREG_INFO_TYPE.",
      "Error: Information in CONFIGREG_INFO_TYPE record for desired part is incorrrect.",
      "Error: Config Switch Information missing for the desired part.",
      "Error: First Record in Config Switch Info is not SWITCH_INFO_TYPE.",
      "Error: Information in SWITCH_INFO_TYPE record for desired part is incorrrect.",
      "Error: Config Switch Value Information missing for the desired part.",
      "Error: First Record in Config Switch Value Info is not SETTING_VALUE_TYPE.",
      "Error: Information in SETTING_VALUE_TYPE record for desired part is incorrrect.",
  };
  if (code == 0)
    return;
  if (code >= 10 && code <= 25)
    std::printf("%s\n", messages[code - 10]);
  else
    std::printf("Error: Unknown Error Code.\n");
  std::fflush(stdout);
}

// Drops and frees the current record.
void delete_obj() {
  for (auto it = s_records.begin(); it != s_records.end(); ++it) {
    if (it->get() == PartInfoPtr) {
      s_records.erase(it);
      break;
    }
  }
  PartInfoPtr = nullptr;
}
