// The COFF object format of the KR 8-bit cores: its records, their exact
// little-endian file form, and a COFF file held in memory (create, lay out,
// write, read, classify and print). The object writer builds files with it;
// the converter shares its records, packers, predicates and printers.
#pragma once

#include "coff/coff_format.h"

// Section flags (s_flags): one kind bit plus attribute bits.
enum : uint32_t {
  SCN_CODE = 0x20,
  SCN_IDATA = 0x40,
  SCN_UDATA = 0x80,
  SCN_ROMDATA = 0x100,
  SCN_ABSOLUTE = 0x1000,
  SCN_SHARED = 0x2000,
  SCN_OVERLAY = 0x4000,
  SCN_ACCESS = 0x8000,
  SCN_ACTREC = 0x10000,
};
