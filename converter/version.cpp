// Tool names, versions and the notice.
#include "converter/version.h"

static constexpr const char s_notice[] = "Copyright (c) 2026 KR toolchain developers.";

// The notice must fit the 63-character field of the COD directory.
static_assert(sizeof(s_notice) - 1 <= 63);

// Short name and version of the converter.
const char *Version::coff2cod_short() { return "KRCOD 4.35"; }
// Banner line of the converter.
const char *Version::coff2cod() { return "KRCOD 4.35, COFF to COD File Converter"; }
// The one-line notice.
const char *Version::notice() { return s_notice; }
// Banner line of the linker.
const char *Version::linker() { return "KRLINK 4.35, COFF Linker"; }
// The linker's version as an integer stamp.
unsigned Version::linkerStamp() { return 435; }
// Banner line of the librarian.
const char *Version::librarian() { return "KRLIB 4.35, COFF Librarian"; }
// Banner line of the COFF-to-HEX converter.
const char *Version::coff2hex() { return "KRHEX 4.35, COFF to HEX File Converter"; }
// Banner line of the COFF dump utility.
const char *Version::coffDump() { return "KRCOFFDUMP 4.35, COFF File Dump Utility"; }
// Banner line of the COD dump utility.
const char *Version::codDump() { return "KRCODDUMP 4.35, COD File Dump Utility"; }
// Banner line of the disassembler.
const char *Version::disassembler() { return "KRDISASM 4.35, Disassembler"; }
