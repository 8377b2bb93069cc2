// Function frames, the initialisation of stack-frame blocks and the action
// of the pragma statement.
//
// Frame of a function, relative to the frame pointer FSR2 (which points at
// the first argument byte): the P argument bytes, the saved FSR2L (and FSR2H
// with the multi-bank stack), then the L bytes of locals and temporaries.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "symbols/initializer.h"

// Whether a function needs no frame at all: no locals, no arguments and a
// result that fits the return registers.
static bool s_frameless(int32_t locals, int32_t params, int32_t return_size) {
  return locals + params == 0 && return_size <= 4;
}

ocode *s_allocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank,
                        int32_t line, const char *file) {
  if (s_frameless(locals, params, return_size))
    return nullptr;
  // Push the caller's frame pointer.
  ocode *list = okrMovFFX(1, FSR2Lsym, 0, POSTINC1sym, 0, line, file);
  insert_in_stk_analysis_lst(list, 1, 0, nullptr);
  if (multi_bank) {
    list = objAppend(list, okrMovFFX(1, FSR2Lsym, 1, POSTINC1sym, 0, line, file));
    insert_in_stk_analysis_lst(list, 1, 0, nullptr);
  }
  // Frame pointer := stack pointer, then back over the saved bytes and the
  // arguments to the first argument byte.
  list = objAppend(list, okrMovFFX(1, FSR1Lsym, 0, FSR2Lsym, 0, line, file));
  if (multi_bank)
    list = objAppend(list, okrMovFFX(1, FSR1Lsym, 1, FSR2Lsym, 1, line, file));
  list = okr_adjust_fsr(list, SUBFSR, 2, params + (multi_bank ? 2 : 1), 0, line, file);
  return okr_adjust_fsr(list, ADDFSR, 1, locals, +1, line, file);
}

ocode *s_deallocate_frame(int32_t locals, int32_t params, int32_t return_size, int32_t multi_bank,
                          int32_t line, const char *file) {
  if (s_frameless(locals, params, return_size))
    return nullptr;
  ocode *list = okr_adjust_fsr(nullptr, SUBFSR, 1, locals + 1, -1, line, file);
  if (multi_bank) {
    list = objAppend(list, okrMovFFX(1, POSTDEC1sym, 0, FSR2Lsym, 1, line, file));
    insert_in_stk_analysis_lst(list, -1, 0, nullptr);
  }
  // FSR1 stays on the saved low byte, the first free byte after the
  // arguments, which the caller removes.
  return objAppend(list, okrMovFFX(1, INDF1sym, 0, FSR2Lsym, 0, line, file));
}

// MOVLW of the byte (0 low, 1 high, 2 upper) of the address that an
// address initializer names.
static inst *s_address_byte(const initializer_t *element) {
  symbol_t *sym = element->data.address.sym;
  int32_t offset = element->data.address.offset;
  switch (element->data.address.byte) {
  case 0:
    return ikr_LADDRL(sym, offset);
  case 1:
    return ikr_LADDRH(sym, offset);
  case 2:
    return ikr_LADDRU(sym, offset);
  default:
    KR_ASSERT(0);
    return nullptr;
  }
}

ocode *okr_initialize_stack_block_idx(int32_t index, initializer_t *list, int32_t line,
                                      const char *file) {
  ocode *code = nullptr;
  int32_t n = 0;
  for (const initializer_t *element = list; element; element = element->next, n++) {
    int32_t k = (index + n) & 0xFF;
    if (element->type == VALUE_INITIALIZER) {
      int32_t c = element->data.value & 0xFF;
      if (c == 0) {
        code = objAppend(code, objInst(ikr_CLRF_idx(k), line, file));
      } else if (c == 0xFF) {
        code = objAppend(code, objInst(ikr_SETF_idx(k), line, file));
      } else {
        code = objAppend(code, objInst(ikr_MOVLW(c), line, file));
        code = objAppend(code, objInst(ikr_MOVWF_idx(k), line, file));
      }
    } else if (element->type == ADDRESS_INITIALIZER) {
      code = objAppend(code, objInst(s_address_byte(element), line, file));
      code = objAppend(code, objInst(ikr_MOVWF_idx(k), line, file));
    }
  }
  return code;
}

// Code of one element of a short block stored into frame byte j through
// INDF2, or through PLUSW2 with INDF1 (the first free stack byte) as
// scratch while W carries the index.
static ocode *s_store_frame_byte(const initializer_t *element, int32_t j, int32_t line,
                                 const char *file) {
  int32_t c = element->type == VALUE_INITIALIZER ? element->data.value & 0xFF : -1;
  if (c == 0 || c == 0xFF) {
    symbol_t *target = j == 0 ? INDF2sym : PLUSW2sym;
    ocode *code = j == 0 ? nullptr : objInst(ikr_MOVLW(j), line, file);
    inst *store = c == 0 ? ikr_CLRF(target, 0) : ikr_SETF(target, 0);
    return objAppend(code, objInst(store, line, file));
  }
  inst *load = element->type == VALUE_INITIALIZER ? ikr_MOVLW(c) : s_address_byte(element);
  ocode *code = objInst(load, line, file);
  if (j == 0)
    return objAppend(code, objInst(ikr_MOVWF(INDF2sym, 0), line, file));
  code = objAppend(code, objInst(ikr_MOVWF(INDF1sym, 0), line, file));
  code = objAppend(code, objInst(ikr_MOVLW(j), line, file));
  return objAppend(code, okrMovFFX(1, INDF1sym, 0, PLUSW2sym, 0, line, file));
}

ocode *okr_initialize_stack_block(int32_t index, initializer_t *list, int32_t line,
                                  const char *file) {
  if (list == nullptr)
    return nullptr;
  if (list->next == nullptr) {
    if (list->type != VALUE_INITIALIZER && list->type != ADDRESS_INITIALIZER)
      return nullptr;
    return s_store_frame_byte(list, index, line, file);
  }
  // Two or more bytes: walk them with FSR0 from FSR2 + index.
  ocode *code = okrLoadStackSymAddress(index, FSR0Lsym, 0, 0, line, file);
  for (const initializer_t *element = list; element; element = element->next) {
    KR_ASSERT(element->type == VALUE_INITIALIZER || element->type == ADDRESS_INITIALIZER);
    int32_t c = element->type == VALUE_INITIALIZER ? element->data.value & 0xFF : -1;
    if (c == 0) {
      code = objAppend(code, objInst(ikr_CLRF(POSTINC0sym, 0), line, file));
    } else if (c == 0xFF) {
      code = objAppend(code, objInst(ikr_SETF(POSTINC0sym, 0), line, file));
    } else {
      inst *load = element->type == VALUE_INITIALIZER ? ikr_MOVLW(c) : s_address_byte(element);
      code = objAppend(code, objInst(load, line, file));
      code = objAppend(code, objInst(ikr_MOVWF(POSTINC0sym, 0), line, file));
    }
  }
  return code;
}

int obj_pragma() {
  // Translation turns every pragma into other statements.
  KR_ASSERT(0);
  return 0;
}
