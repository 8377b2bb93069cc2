// Mnemonic recognition of the scanner inside in-line assembly.
#pragma once

// True when `text` names an instruction of the selected part's family
// (ignoring case); each build admits the mnemonics of its own mode.
bool scan_is_mnemonic(const char *text);
