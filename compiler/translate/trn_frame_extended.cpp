// Frames of the extended build: the parameters are laid out upward from
// offset 0 when the body starts, the locals after them and the frame
// pointer, all within 96 bytes; return nodes carry the parameter frame size.
#include <cstdlib>

#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/llbuild.h"
#include "translate/trnlayer.h"

// Largest frame of parameters, frame pointer and automatic locals.
static constexpr int32_t MAX_FRAME_SIZE = 96;

// Starts a function definition; its parameters are numbered from 0.
symbol_t *trn_begin_function(const char *name, int32_t, const char *) {
  sCurParamNumber = 0;
  return trn_open_function(name);
}

// Starts the body: the parameters get their frame offsets, the last
// declared one at offset 0.
void trn_begin_function_body() {
  sInFunctionBodyFlag = 1;
  sParamFrameSize = 0;
  while (s_param_list != nullptr) {
    trn_param_cell *cell = s_param_list;
    s_param_list = cell->next;
    cell->sym->data.var.offset = sParamFrameSize;
    sParamFrameSize += static_cast<int32_t>(ll_sizeof_type(cell->sym->data.var.type));
    if (sParamFrameSize > MAX_FRAME_SIZE)
      post_error(MSG_STACK_FRAME_TOO_LARGE);
    std::free(cell);
  }
  sStackFrameSize = 0;
}

// Gives an automatic local its frame offset after the parameters and the
// frame pointer; a frame above 96 bytes is message 1300.
void trn_allocate_local(symbol_t *sym) {
  auto pointer_size = static_cast<int32_t>(ll_get_frame_pointer_size());
  sym->data.var.offset = sParamFrameSize + sStackFrameSize + pointer_size;
  sStackFrameSize += static_cast<int32_t>(ll_sizeof_type(sym->data.var.type));
  if (sParamFrameSize + pointer_size + sStackFrameSize > MAX_FRAME_SIZE)
    post_error(MSG_STACK_FRAME_TOO_LARGE);
}

// The return node with the parameter frame size, which the epilogue pops.
pcodell_t *trn_return_node(pcodell_t *value, symbol_t *label, int32_t line, const char *file) {
  return ll_return_statement(value, sParamFrameSize, label, line, file);
}
