// Tool names, versions and the notice of the banner, the listing and the
// COD directory.
#pragma once

class Version {
public:
  // "KRCOD 4.35": the short name stored in the COD directory.
  static const char *coff2cod_short();
  // The converter's banner line.
  static const char *coff2cod();
  // The one-line notice printed after the banner and stored in the COD directory.
  static const char *notice();
  // Name-and-version texts of the suite's other tools.
  static const char *linker();
  static unsigned linkerStamp();
  static const char *librarian();
  static const char *coff2hex();
  static const char *coffDump();
  static const char *codDump();
  static const char *disassembler();
};
