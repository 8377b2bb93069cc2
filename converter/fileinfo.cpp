// File names and directory names.
#include "converter/fileinfo.h"

#include <vector>

#include "platform/platform.h"

// Splits the name into path, base name and extension.
FileInfo::FileInfo(const std::string &fullName) {
  // Both separators are accepted so that names written on either kind of
  // host split the same way.
  std::string::size_type slash = fullName.find_last_of("/\\");
  std::string file;
  if (slash == std::string::npos) {
    file = fullName;
  } else {
    cPath = fullName.substr(0, slash);
    file = fullName.substr(slash + 1);
  }
  std::string::size_type dot = file.rfind('.');
  if (dot == std::string::npos) {
    cBasename = file;
  } else {
    cBasename = file.substr(0, dot);
    cExt = file.substr(dot);
  }
}

// The path, a '/' and the name ("/" and the name when there is no path).
std::string FileInfo::fullName() const { return cPath + "/" + name(); }

// Tests the file under its full name, or under its name when it has no path.
bool FileInfo::fileExists() const {
  if (cBasename.empty())
    return false;
  return plat_file_exists(hasPath() ? fullName() : name());
}

// Tests whether the directory part is an existing directory.
bool FileInfo::pathExists() const { return hasPath() && DirInfo(cPath).dirExists(); }

// Writes the parts and the answers.
void FileInfo::print(std::ostream &out) const {
  out << "path()='" << cPath << "' \n";
  out << "name()='" << name() << "' \n";
  out << "ext()='" << cExt << "' \n";
  out << "fullName()='" << fullName() << "' \n";
  out << "hasName()=" << hasName() << '\n';
  out << "hasPath()=" << hasPath() << '\n';
  out << "pathExists()=" << pathExists() << '\n';
  out << "fileExists()=" << fileExists() << '\n';
}

// Opens the directory for listing to see whether it exists.
bool DirInfo::dirExists() const {
  std::vector<std::string> names;
  return plat_list_directory(cName, names);
}

// Writes the name and the answer.
void DirInfo::print(std::ostream &out) const {
  out << "name()='" << cName << "' \n";
  out << "dirExists()=" << dirExists() << '\n';
}
