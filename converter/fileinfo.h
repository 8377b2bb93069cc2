// File names split into directory, base name and extension, and directory
// names that can tell whether the directory exists.
#pragma once

#include <ostream>
#include <string>

class FileInfo {
public:
  // Splits a name at its last '/' or '\' and the last '.' of the file part.
  explicit FileInfo(const std::string &fullName);

  // The directory part without its last separator; empty when there is none.
  std::string path() const { return cPath; }
  // The file part without its extension.
  std::string basename() const { return cBasename; }
  // The extension with its '.'; empty when the file part has no '.'.
  std::string ext() const { return cExt; }
  // Base name and extension.
  std::string name() const { return cBasename + cExt; }
  // Whether there is a directory part.
  bool hasPath() const { return !cPath.empty(); }
  // Whether there is a base name.
  bool hasName() const { return !cBasename.empty(); }
  // The path, a '/' and the name.
  std::string fullName() const;
  // Whether the named file exists (never when the base name is empty).
  bool fileExists() const;
  // Whether the directory part names an existing directory.
  bool pathExists() const;
  // Writes the parts and the answers, one a line.
  void print(std::ostream &out) const;

private:
  std::string cPath;
  std::string cBasename;
  std::string cExt;
};

class DirInfo {
public:
  explicit DirInfo(const std::string &name) : cName(name) {}
  // The directory name.
  std::string name() const { return cName; }
  // Whether the directory can be opened for listing.
  bool dirExists() const;
  // Writes the name and the answer, one a line.
  void print(std::ostream &out) const;

private:
  std::string cName;
};
