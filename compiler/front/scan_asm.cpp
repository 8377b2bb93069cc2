// Mnemonic recognition inside in-line assembly: the extended-set mnemonics
// (ADDFSR, MOVSS and the others) are instructions only in the extended build;
// the traditional build scans them as identifiers.
#include "options/options.h"
#include "front/scan.h"
#include "device/mginst.h"
#include "front/scan_asm.h"
#include "target/target.h"

bool scan_is_mnemonic(const char *text) {
  InstType type = 0;
  return mnemonic2type(text, &type, scan_target->inst_set, scan_options->extended_instructions) != 0;
}
