// Translation in the traditional build: its variants (storage classes,
// parameter aliases, frames, call lists) are not written yet, so the entry
// point stops the run with an internal fatal error instead of translating
// with the extended build's rules; no run ends as a success without its
// object file.
#include "common/cerror.h"
#include "front/pcodehl.h"
#include "translate/pcodell.h"
#include "translate/ptrans.h"

// Stops the compilation: the traditional build cannot translate yet.
stmt *trnTranslateAST(pcodehl *ast) {
  post_error(100, "the traditional build's translation variants are missing");
  return nullptr;
}

// Translation makes no statement list in this build, so there is none to
// free.
void stmtFreeList(stmt *list) { KR_ASSERT(list == nullptr); }

// No low-level node or statement cell is made in this build, so none is
// left to release.
void pcodell_release_all() {}
