// The initialisation of stack-frame blocks through INDF2, PLUSW2 or FSR0,
// or with the stack-indexed forms of the extended instruction set (which the
// extended grammar's actions name in both builds), and the action of the
// pragma statement; the frames themselves are each build's own.
#include "codegen/genkr.h"
#include "codegen/genkr_internal.h"

#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "common/cerror.h"
#include "symbols/initializer.h"

// MOVLW of the byte (0 low, 1 high, 2 upper) of the address that an
// address initializer names.
inst *okr_address_byte(const initializer_t *element) {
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

// Code of one element of a short block stored into frame byte j through
// INDF2, or through PLUSW2 with INDF1 (the first free stack byte) as
// scratch while W carries the index.
static ocode *s_store_frame_byte(const initializer_t *element, int32_t j, int32_t line, const char *file) {
  int32_t c = element->type == VALUE_INITIALIZER ? element->data.value & 0xFF : -1;
  if (c == 0 || c == 0xFF) {
    symbol_t *target = j == 0 ? INDF2sym : PLUSW2sym;
    ocode *code = j == 0 ? nullptr : objInst(ikr_MOVLW(j), line, file);
    inst *store = c == 0 ? ikr_CLRF(target, 0) : ikr_SETF(target, 0);
    return objAppend(code, objInst(store, line, file));
  }
  inst *load = element->type == VALUE_INITIALIZER ? ikr_MOVLW(c) : okr_address_byte(element);
  ocode *code = objInst(load, line, file);
  if (j == 0)
    return objAppend(code, objInst(ikr_MOVWF(INDF2sym, 0), line, file));
  code = objAppend(code, objInst(ikr_MOVWF(INDF1sym, 0), line, file));
  code = objAppend(code, objInst(ikr_MOVLW(j), line, file));
  return objAppend(code, okrMovFFX(1, okr_sfr(INDF1sym), okr_sfr(PLUSW2sym), line, file));
}

ocode *okr_initialize_stack_block_idx(int32_t index, initializer_t *list, int32_t line, const char *file) {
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
      code = objAppend(code, objInst(okr_address_byte(element), line, file));
      code = objAppend(code, objInst(ikr_MOVWF_idx(k), line, file));
    }
  }
  return code;
}

ocode *okr_initialize_stack_block(int32_t index, initializer_t *list, int32_t line, const char *file) {
  if (list == nullptr)
    return nullptr;
  if (list->next == nullptr) {
    if (list->type != VALUE_INITIALIZER && list->type != ADDRESS_INITIALIZER)
      return nullptr;
    return s_store_frame_byte(list, index, line, file);
  }
  // Two or more bytes: walk them with FSR0 from FSR2 + index.
  ocode *code = okrLoadStackSymAddress(index, okr_sfr(FSR0Lsym), line, file);
  for (const initializer_t *element = list; element; element = element->next) {
    KR_ASSERT(element->type == VALUE_INITIALIZER || element->type == ADDRESS_INITIALIZER);
    int32_t c = element->type == VALUE_INITIALIZER ? element->data.value & 0xFF : -1;
    if (c == 0) {
      code = objAppend(code, objInst(ikr_CLRF(POSTINC0sym, 0), line, file));
    } else if (c == 0xFF) {
      code = objAppend(code, objInst(ikr_SETF(POSTINC0sym, 0), line, file));
    } else {
      inst *load = element->type == VALUE_INITIALIZER ? ikr_MOVLW(c) : okr_address_byte(element);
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
