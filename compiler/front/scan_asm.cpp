// Mnemonic recognition inside in-line assembly: the extended-set mnemonics
// (ADDFSR, MOVSS and the others) are instructions only in the extended build;
// the traditional build scans them as identifiers.
#include "driver/cmdline.h"
#include "driver/driver.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "device/mgproc_res.h"
#include "front/scan_asm.h"

// Instruction-set family of the selected part: from the device database's
// record under -r, else from the built-in part table.
static InstSet s_family() { return optionR ? r_getInstSet() : getInstSet(GetProcessor()); }

bool scan_is_mnemonic(const char *text) {
  InstType type = 0;
  return mnemonic2type(text, &type, s_family(), KRCC_EXTENDED_INSTRUCTIONS) != 0;
}
