// Frames of the traditional build: auto parameters lie below the frame
// pointer as they are declared, the first one nearest; auto locals lie
// upward from offset 0, added block after block; each frame holds at most
// 120 bytes. A return value wider than 4 bytes comes back in the parameter
// frame, which then is at least as large as the value.
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// Largest parameter frame and largest frame of auto locals.
static constexpr int32_t MAX_FRAME_SIZE = 120;

// Opens a function definition: parameter numbers and both frames start
// from 0.
symbol_t *trnBeginFunction(const char *name) {
  KR_ASSERT(s_current_function == nullptr);
  sCurParamNumber = 0;
  sStackFrameSize = 0;
  sParamFrameSize = 0;
  return trn_open_function(name);
}

// The parser's call at the opening of a definition.
symbol_t *trn_begin_function(const char *name, int32_t, const char *) { return trnBeginFunction(name); }

// Opens the body: a return value wider than 4 bytes and than the auto
// parameters widens the parameter frame (beyond the parameters' limit).
void trnBeginFunctionBody() {
  if (sReturnType != nullptr && !(sReturnType->type == BASIC_TYPE && sReturnType->data.bt == BT_VOID)) {
    auto size = static_cast<int32_t>(ll_sizeof_type(sReturnType));
    if (size > 4 && size > sParamFrameSize)
      sParamFrameSize = size;
  }
  sInFunctionBodyFlag = 1;
  sStackFrameSize = 0;
}

// The parser's call at the opening of the body.
void trn_begin_function_body() { trnBeginFunctionBody(); }

// Gives an automatic local the next offset of the locals' frame; past 120
// bytes every further local reports 1300.
void trn_allocate_local(symbol_t *sym) {
  sym->data.var.offset = sStackFrameSize;
  sStackFrameSize += static_cast<int32_t>(ll_sizeof_type(sym->data.var.type));
  if (sStackFrameSize > MAX_FRAME_SIZE)
    post_error(MSG_STACK_FRAME_TOO_LARGE);
}

// The return node; it carries no parameter frame size in this build.
pcodell_t *trn_return_node(pcodell_t *value, symbol_t *label, int32_t line, const char *file) {
  return ll_return_statement(value, label, line, file);
}

// Gives an auto parameter of a definition its place below the frame
// pointer: 1301 (and true) once the parameters pass 120 bytes.
bool trn_allocate_parameter(symbol_t *sym) {
  sParamFrameSize += static_cast<int32_t>(ll_sizeof_type(sym->data.var.type));
  sym->data.var.offset = -sParamFrameSize - static_cast<int32_t>(ll_get_frame_pointer_size());
  if (sParamFrameSize > MAX_FRAME_SIZE) {
    post_error(MSG_PARAMETER_FRAME_TOO_LARGE);
    return true;
  }
  return false;
}
