// The pass-0 and pass-1 actions: what a node hands down to its kids before
// they are reduced (the target a kid computes into, a temporary, the pointer
// register of an indirection, the labels and sense of a condition) and, for
// calls, `&&` and `||`, the first part of the node's own code. Each rule's
// action is one of a few shapes; no shape emits an instruction.
//
// Own record: attrib_own(); kid k: attrib_kid(k) (see codegen/reduce.h).
#include "codegen/genkr.h"
#include "codegen/genkrtmp.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "symbols/symtbl.h"
#include "translate/pcodell.h"

// Sets the sense (bit 0 of the flags) of a condition's record and keeps the
// other bits.
static void s_set_sense(attrib_record &r, int32_t sense) {
  r.LOGIC.flags = (r.LOGIC.flags & ~1) | (sense & 1);
}

// n bytes of temporaries as the record's location, and n as its size.
static void s_sized_temporary(attrib_record &r, int32_t n) {
  sAllocTempStorage(&r, n);
  r.size = n;
}

// ------------------------------------------------------------ pass-0 shapes

// Kid 0 computes into the node's own target.
static int s_own_target(pcodell_t *) {
  attrib_kid(0).loc = attrib_own().loc;
  return 0;
}

static int s_own_target_and_size(pcodell_t *) {
  attrib_kid(0).loc = attrib_own().loc;
  attrib_kid(0).size = attrib_own().size;
  return 0;
}

static int s_own_frame_index(pcodell_t *) {
  attrib_kid(0).loc.offset = attrib_own().loc.offset;
  return 0;
}

// Kid 0 computes into n fresh bytes of temporaries.
static int s_temporary(int32_t n) {
  sAllocTempStorage(&attrib_kid(0), n);
  return 0;
}

// A returned struct goes through a temporary of the return's size.
static int s_struct_return_temporary(pcodell_t *node) {
  s_sized_temporary(attrib_kid(0), node->data.jmp.size);
  return 0;
}

// Kid 0 computes the pointer straight into FSR0 or TBLPTR.
static int s_fsr0_pointer(pcodell_t *) {
  attrib_kid(0).loc.sym = FSR0Lsym;
  attrib_kid(0).loc.offset = 0;
  return 0;
}

static int s_tblptr_pointer(pcodell_t *) {
  attrib_kid(0).loc.sym = TBLPTRLsym;
  attrib_kid(0).loc.offset = 0;
  return 0;
}

// A condition turned into a value: two fresh labels, the true one first.
static int s_fresh_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.true_lbl = sym_temp_label(node->line, node->file);
  kid.LOGIC.false_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 0);
  return 0;
}

// I_IF: branch to the jump's target when the condition holds.
static int s_jump_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.true_lbl = node->data.jmp.label;
  kid.LOGIC.false_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 0);
  return 0;
}

// A test of a condition passes the parent's labels and sense through.
static int s_same_labels(pcodell_t *) {
  attrib_kid(0).LOGIC = attrib_own().LOGIC;
  return 0;
}

// I_LNOT: the labels swapped and the opposite sense.
static int s_negated_labels(pcodell_t *) {
  attrib_record &own = attrib_own();
  attrib_record &kid = attrib_kid(0);
  if (!own.LOGIC.true_lbl)
    _assert("LOGIC.true_lbl", __FILE__, __LINE__);
  if (!own.LOGIC.false_lbl)
    _assert("LOGIC.false_lbl", __FILE__, __LINE__);
  symbol_t *true_lbl = own.LOGIC.true_lbl;
  kid.LOGIC.true_lbl = own.LOGIC.false_lbl;
  kid.LOGIC.false_lbl = true_lbl;
  s_set_sense(kid, (own.LOGIC.flags & 1) == 0 ? 1 : 0);
  return 0;
}

// The left operand of `&&` fails to the parent's false label and falls
// through to a fresh true label.
static int s_and_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.false_lbl = attrib_own().LOGIC.false_lbl;
  kid.LOGIC.true_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 1);
  return 0;
}

// The left operand of `||` succeeds to the parent's true label and falls
// through to a fresh false label.
static int s_or_labels(pcodell_t *node) {
  attrib_record &kid = attrib_kid(0);
  kid.LOGIC.true_lbl = attrib_own().LOGIC.true_lbl;
  kid.LOGIC.false_lbl = sym_temp_label(node->line, node->file);
  s_set_sense(kid, 0);
  return 0;
}

// A call's code begins with the marker where live temporaries are saved;
// the contexts whose temporaries are not shared need none.
static int s_call_marker(pcodell_t *node) {
  attrib_own().ilist = tmp_non_default() ? nullptr : objPushTemps(node->line, node->file);
  return 0;
}

// ------------------------------------------------------------ pass-1 shapes

// Kid 1 computes into the location that kid 0 names.
static int s_pointer_target(pcodell_t *) {
  attrib_kid(1).loc = attrib_kid(0).loc;
  return 0;
}

static int s_pointer_target_and_size(pcodell_t *node) {
  attrib_kid(1).loc = attrib_kid(0).loc;
  attrib_kid(1).size = node->left->size;
  return 0;
}

static int s_pointer_frame_index(pcodell_t *) {
  attrib_kid(1).loc.offset = attrib_kid(0).loc.offset;
  return 0;
}

// Kid 1 computes into a temporary of the struct indirection's size (the
// root's left kid), of the destination's size, or of the argument's size.
static int s_temporary_of_indirection(pcodell_t *node) {
  s_sized_temporary(attrib_kid(1), node->left->size);
  return 0;
}

static int s_temporary_of_destination(pcodell_t *) {
  s_sized_temporary(attrib_kid(1), attrib_kid(0).size);
  return 0;
}

static int s_temporary_of_argument(pcodell_t *node) {
  s_sized_temporary(attrib_kid(1), node->size);
  return 0;
}

// A later kid computes into the node's own target.
static int s_own_target_to_kid1(pcodell_t *) {
  attrib_kid(1).loc = attrib_own().loc;
  return 0;
}

static int s_own_target_and_size_to_kid1(pcodell_t *) {
  attrib_kid(1).loc = attrib_own().loc;
  attrib_kid(1).size = attrib_own().size;
  return 0;
}

static int s_own_frame_index_to_kid1(pcodell_t *) {
  attrib_kid(1).loc.offset = attrib_own().loc.offset;
  return 0;
}

static int s_own_target_to_kid2(pcodell_t *) {
  attrib_kid(2).loc = attrib_own().loc;
  return 0;
}

static int s_own_target_and_size_to_kid2(pcodell_t *) {
  attrib_kid(2).loc = attrib_own().loc;
  attrib_kid(2).size = attrib_own().size;
  return 0;
}

// `&&` and `||`: the left operand's code and its fall-through label start the
// node's code; the right operand decides the whole condition.
static int s_join(pcodell_t *node, symbol_t *label) {
  attrib_record &own = attrib_own();
  own.ilist = objAppend(attrib_kid(0).ilist, objLabel(label, node->line, node->file));
  attrib_kid(1).LOGIC = own.LOGIC;
  return 0;
}

static int s_and_join(pcodell_t *node) { return s_join(node, attrib_kid(0).LOGIC.true_lbl); }

static int s_or_join(pcodell_t *node) { return s_join(node, attrib_kid(0).LOGIC.false_lbl); }

// ------------------------------------------------------ the actions by shape

// Pass 0, own target.
int _action_0_rule_116(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_117(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_118(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_119(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_430(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_431(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_433(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_434(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_436(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_437(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_438(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_439(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_440(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_441(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_442(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_443(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_447(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_448(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_451(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_452(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_455(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_456(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_457(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_458(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_459(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_460(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_461(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_462(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_905(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_906(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_907(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_908(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_909(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_910(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1048(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1049(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1050(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1051(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1173(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1174(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1175(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1176(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1177(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1178(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1179(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1180(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1186(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1187(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1285(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1286(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1313(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1314(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1380(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1381(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1417(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1418(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1420(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1459(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1464(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1653(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1973(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_1978(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2159(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2164(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2981(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2982(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2989(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2990(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2991(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2992(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2993(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2994(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2995(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2996(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2997(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2998(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_2999(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3000(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3001(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3002(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3005(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3006(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3009(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3010(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3013(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3014(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3019(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3020(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3025(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3026(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3031(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3032(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3037(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3038(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3043(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3044(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3233(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3234(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3235(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3236(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3237(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3238(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3239(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3240(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3241(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3242(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3243(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3246(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3247(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3250(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3251(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3254(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3255(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3260(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3261(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3266(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3267(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3272(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3273(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3278(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3279(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3521(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3522(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3595(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3596(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3658(pcodell_t *node) { return s_own_target(node); }
int _action_0_rule_3659(pcodell_t *node) { return s_own_target(node); }

// Pass 0, own target and size.
int _action_0_rule_120(pcodell_t *node) { return s_own_target_and_size(node); }
int _action_0_rule_1469(pcodell_t *node) { return s_own_target_and_size(node); }
int _action_0_rule_1474(pcodell_t *node) { return s_own_target_and_size(node); }

// Pass 0, own frame index.
int _action_0_rule_1010(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_1012(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_1013(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3067(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3068(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3069(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3070(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3071(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3072(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3073(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3074(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3075(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3076(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3077(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3078(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3079(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3080(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3081(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3082(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3298(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3299(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3300(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3301(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3302(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3303(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3304(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3305(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3306(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3307(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3308(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3309(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3310(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3311(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3312(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3313(pcodell_t *node) { return s_own_frame_index(node); }
int _action_0_rule_3525(pcodell_t *node) { return s_own_frame_index(node); }

// Pass 0, temporary.
int _action_0_rule_132(pcodell_t *) { return s_temporary(1); }
int _action_0_rule_133(pcodell_t *) { return s_temporary(2); }
int _action_0_rule_134(pcodell_t *) { return s_temporary(3); }
int _action_0_rule_135(pcodell_t *) { return s_temporary(4); }

// Pass 0, struct return temporary.
int _action_0_rule_3907(pcodell_t *node) { return s_struct_return_temporary(node); }

// Pass 0, FSR0 pointer.
int _action_0_rule_2411(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2413(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2416(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2418(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2421(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2423(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2426(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2428(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2431(pcodell_t *node) { return s_fsr0_pointer(node); }
int _action_0_rule_2433(pcodell_t *node) { return s_fsr0_pointer(node); }

// Pass 0, TBLPTR pointer.
int _action_0_rule_2436(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2438(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2440(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2442(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2444(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2446(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2448(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2450(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2452(pcodell_t *node) { return s_tblptr_pointer(node); }
int _action_0_rule_2454(pcodell_t *node) { return s_tblptr_pointer(node); }

// Pass 0, fresh labels.
int _action_0_rule_1493(pcodell_t *node) { return s_fresh_labels(node); }
int _action_0_rule_1498(pcodell_t *node) { return s_fresh_labels(node); }
int _action_0_rule_1503(pcodell_t *node) { return s_fresh_labels(node); }
int _action_0_rule_1508(pcodell_t *node) { return s_fresh_labels(node); }
int _action_0_rule_1513(pcodell_t *node) { return s_fresh_labels(node); }
int _action_0_rule_1518(pcodell_t *node) { return s_fresh_labels(node); }
int _action_0_rule_1523(pcodell_t *node) { return s_fresh_labels(node); }

// Pass 0, jump labels.
int _action_0_rule_1528(pcodell_t *node) { return s_jump_labels(node); }

// Pass 0, same labels.
int _action_0_rule_1529(pcodell_t *node) { return s_same_labels(node); }

// Pass 0, negated labels.
int _action_0_rule_1492(pcodell_t *node) { return s_negated_labels(node); }

// Pass 0, and labels.
int _action_0_rule_1534(pcodell_t *node) { return s_and_labels(node); }

// Pass 0, or labels.
int _action_0_rule_1535(pcodell_t *node) { return s_or_labels(node); }

// Pass 0, call marker.
int _action_0_rule_3806(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3807(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3808(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3809(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3810(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3858(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3859(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3860(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3861(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3862(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3864(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3865(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3866(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3867(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3868(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3870(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3871(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3872(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3873(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3874(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3875(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3876(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3877(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3878(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3879(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3880(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3881(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3882(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3883(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3884(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3885(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3886(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3887(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3888(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3889(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3890(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3891(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3892(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3893(pcodell_t *node) { return s_call_marker(node); }
int _action_0_rule_3894(pcodell_t *node) { return s_call_marker(node); }

// Pass 1, pointer target.
int _action_1_rule_185(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_197(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_238(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_252(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_304(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_309(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_330(pcodell_t *node) { return s_pointer_target(node); }
int _action_1_rule_339(pcodell_t *node) { return s_pointer_target(node); }

// Pass 1, pointer target and size.
int _action_1_rule_361(pcodell_t *node) { return s_pointer_target_and_size(node); }
int _action_1_rule_365(pcodell_t *node) { return s_pointer_target_and_size(node); }

// Pass 1, pointer frame index.
int _action_1_rule_276(pcodell_t *node) { return s_pointer_frame_index(node); }

// Pass 1, temporary of indirection.
int _action_1_rule_368(pcodell_t *node) { return s_temporary_of_indirection(node); }

// Pass 1, temporary of destination.
int _action_1_rule_374(pcodell_t *node) { return s_temporary_of_destination(node); }
int _action_1_rule_378(pcodell_t *node) { return s_temporary_of_destination(node); }

// Pass 1, temporary of argument.
int _action_1_rule_3856(pcodell_t *node) { return s_temporary_of_argument(node); }

// Pass 1, own target to kid 1.
int _action_1_rule_911(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_912(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1052(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1053(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1287(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1288(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1382(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1383(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1455(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1456(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1457(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1458(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1460(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1461(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1462(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1463(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1652(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1969(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1970(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1971(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1972(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1974(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1975(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1976(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_1977(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2155(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2156(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2157(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2158(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2160(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2161(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2162(pcodell_t *node) { return s_own_target_to_kid1(node); }
int _action_1_rule_2163(pcodell_t *node) { return s_own_target_to_kid1(node); }

// Pass 1, own target and size to kid 1.
int _action_1_rule_1465(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1466(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1467(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1468(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1470(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1471(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1472(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }
int _action_1_rule_1473(pcodell_t *node) { return s_own_target_and_size_to_kid1(node); }

// Pass 1, own frame index to kid 1.
int _action_1_rule_1011(pcodell_t *node) { return s_own_frame_index_to_kid1(node); }

// Pass 1, own target to kid 2.
int _action_1_rule_1459(pcodell_t *node) { return s_own_target_to_kid2(node); }
int _action_1_rule_1464(pcodell_t *node) { return s_own_target_to_kid2(node); }
int _action_1_rule_1653(pcodell_t *node) { return s_own_target_to_kid2(node); }
int _action_1_rule_1973(pcodell_t *node) { return s_own_target_to_kid2(node); }
int _action_1_rule_1978(pcodell_t *node) { return s_own_target_to_kid2(node); }
int _action_1_rule_2159(pcodell_t *node) { return s_own_target_to_kid2(node); }
int _action_1_rule_2164(pcodell_t *node) { return s_own_target_to_kid2(node); }

// Pass 1, own target and size to kid 2.
int _action_1_rule_1469(pcodell_t *node) { return s_own_target_and_size_to_kid2(node); }
int _action_1_rule_1474(pcodell_t *node) { return s_own_target_and_size_to_kid2(node); }

// Pass 1, and join.
int _action_1_rule_1534(pcodell_t *node) { return s_and_join(node); }

// Pass 1, or join.
int _action_1_rule_1535(pcodell_t *node) { return s_or_join(node); }
