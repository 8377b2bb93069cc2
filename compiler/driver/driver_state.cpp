// State of the compiler driver: the work-file names and the dependent files.
#include "driver/driver.h"

#include "options/options.h"

std::string toolpath;
std::string &sfile = cfg_record.source_path;
std::string source_name;
std::string basefilename;
std::string pfile;
std::string cpp_efile;
std::string efile;
std::string &ofile = cfg_record.object_file;
list_t *dependent_file_list = nullptr;
std::optional<std::string> DefaultIncludePath;
