// Pass-2 actions of the traditional grammar's 16-bit commutative operators
// (add, and, or, exclusive or) and subtractions whose code is this
// grammar's own: an operand in a frame slot, in program memory at TBLPTR,
// behind FSR0, in PROD, a byte in W zero-extended or with its ninth bit in
// the carry, and the identity x & 0xFFFF and the decrement x - 1 in the
// target.
//
// Each rule is one row: its operator check, the order in which the kids'
// code is joined, which kid is the RAM operand V and which the frame
// operand, and its instructions written out as a recipe that one emitter
// reads. The low byte is made first; between it and the high byte only
// instructions that keep the carry stand.
#include <cstdint>
#include <cstring>
#include <string>

#include "codegen/genkr.h"
#include "codegen/genkr8.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "codegen/reduce.h"
#include "common/cerror.h"
#include "grammar-traditional/genkr_frame.h"
#include "translate/pcodell.h"

namespace {

// A location of a record: symbol and offset.
using location = decltype(attrib_record::loc);

// The operators a rule serves.
enum class serves : uint8_t { any, add, logical };

// The order of the kids' code: kid 0 first, or kid 1 first.
enum class join : uint8_t { left_first, right_first };

// What the target may be besides a plain location: TBLPTRL while a kid
// still reads through TBLPTR (the result is built in PRODL, PRODH and moved
// after the second table read), or FSR0L while a kid still reads through
// FSR0 (the low byte waits in TABLAT, the recipe's "T.lo*" and "late").
enum class redirect : uint8_t { none, tblptr, fsr0 };

// One rule. The recipe's steps are separated by "; ". A step is a
// mnemonic with its operands: L, R, T and V with ".lo" or ".hi" (kid 0, kid
// 1, the target, the RAM operand), or a register (INDF1, PLUSW2, POSTINC2,
// POSTDEC2, POSTINC0, TABLAT, WREG); destinations W, F, or FW (F when the
// target is the operand itself, else W). "BS X" is a BANKSEL of X (of its
// high byte for "X.hi"); "op" and "opc" the sub-operator's low- and
// high-byte instruction; "MOVLW k" and "MOVLW k1" the frame operand's
// offset and the next; "ADDLW Klo" and "MOVLW Khi" the bytes of kid 0's
// general constant. Prefixes: "!" only when the target is not the operand,
// "a:" only for add, "n:" only for and, "x:" only for or and exclusive or.
struct recipe_row {
  int rule;
  serves op;
  join order;
  int8_t v_kid;     // -1: none
  int8_t frame_kid; // -1: none
  redirect target;
  const char *recipe;
};

// The recipes shared by several rules.
constexpr const char *kTableOp =
    "TBLRD*+; MOVF TABLAT,W; op V.lo,W; MOVWF T.lo; TBLRD*+; MOVF TABLAT,W; opc V.hi,W; MOVWF T.hi";
constexpr const char *kTableOpBanked =
    "TBLRD*+; MOVF TABLAT,W; BS V; op V.lo,W; BS T; MOVWF T.lo; TBLRD*+; MOVF TABLAT,W; BS V; "
    "opc V.hi,W; BS T; MOVWF T.hi";
constexpr const char *kBaseOp =
    "MOVF POSTINC2,W; op V.lo,FW; !MOVWF T.lo; MOVF POSTDEC2,W; opc V.hi,FW; !MOVWF T.hi";
constexpr const char *kBaseOpBanked =
    "MOVF POSTINC2,W; BS V; op V.lo,FW; !BS T; !MOVWF T.lo; MOVF POSTDEC2,W; BS V; opc V.hi,FW; "
    "!BS T; !MOVWF T.hi";
constexpr const char *kSlotOp = "MOVLW k; MOVF PLUSW2,W; op V.lo,FW; !MOVWF T.lo; MOVLW k1; MOVF PLUSW2,W; "
                                "opc V.hi,FW; !MOVWF T.hi";
constexpr const char *kSlotOpBanked =
    "MOVLW k; MOVF PLUSW2,W; BS V; op V.lo,FW; !BS T; !MOVWF T.lo; MOVLW k1; MOVF PLUSW2,W; BS V; "
    "opc V.hi,FW; !BS T; !MOVWF T.hi";
constexpr const char *kCarryAdd =
    "BS T; CLRF T.hi; RLCF T.hi,F; ADDWF V.lo,W; MOVWF T.lo; MOVF V.hi,W; ADDWFC T.hi,F";
constexpr const char *kZeroExtendedAdd =
    "BS T; ADDWF V.lo,W; MOVWF T.lo; MOVLW 0; ADDWFC V.hi,W; MOVWF T.hi";
constexpr const char *kZeroExtendedAddBankedV =
    "BS V; CLRF T.hi; ADDWF V.lo,W; MOVWF T.lo; MOVF V.hi,W; ADDWFC T.hi,F";
constexpr const char *kCarryLogic =
    "BS T; op V.lo,W; MOVWF T.lo; CLRF WREG; RLCF WREG,W; op V.hi,W; MOVWF T.hi";
constexpr const char *kCarryLogicBoth =
    "BS V; op V.lo,W; BS T; MOVWF T.lo; CLRF WREG; RLCF WREG,W; BS V; op V.hi,W; BS T; MOVWF T.hi";
constexpr const char *kCarryLogicBankedV =
    "BS V; op V.lo,W; MOVWF T.lo; CLRF WREG; RLCF WREG,W; op V.hi,W; MOVWF T.hi";
constexpr const char *kZeroExtendedLogic = "BS T; op V.lo,W; MOVWF T.lo; n:CLRF T.hi; x:MOVFF V.hi,T.hi";
constexpr const char *kZeroExtendedLogicBoth =
    "BS V; op V.lo,W; BS T; MOVWF T.lo; n:CLRF T.hi; x:MOVFF V.hi,T.hi";
constexpr const char *kZeroExtendedLogicBankedV =
    "BS V; op V.lo,W; MOVWF T.lo; n:CLRF T.hi; x:MOVFF V.hi,T.hi";
constexpr const char *kSubAccess =
    "MOVF R.lo,W; SUBWF L.lo,W; MOVWF T.lo; MOVF R.hi,W; SUBWFB L.hi,W; MOVWF T.hi";
constexpr const char *kSubBankedTarget =
    "BS T; MOVF R.lo,W; SUBWF L.lo,W; MOVWF T.lo; MOVF R.hi,W; SUBWFB L.hi,W; MOVWF T.hi";
constexpr const char *kSubBankedSubtrahendAndTarget =
    "BS R; MOVF R.lo,W; SUBWF L.lo,W; BS T; MOVWF T.lo; BS R; MOVF R.hi,W; SUBWFB L.hi,W; BS T; MOVWF T.hi";

const recipe_row kRecipes[] = {
    // One operand in program memory.
    {973, serves::any, join::right_first, 1, -1, redirect::tblptr, kTableOp},
    {974, serves::any, join::right_first, 1, -1, redirect::tblptr, kTableOpBanked},
    {975, serves::any, join::left_first, 0, -1, redirect::tblptr, kTableOp},
    {976, serves::any, join::left_first, 0, -1, redirect::tblptr, kTableOpBanked},
    // One operand in a frame slot; the RAM operand's code first.
    {977, serves::any, join::right_first, 1, 0, redirect::none, kBaseOp},
    {978, serves::any, join::right_first, 1, 0, redirect::none, kBaseOpBanked},
    {979, serves::any, join::left_first, 0, 1, redirect::none, kBaseOp},
    {980, serves::any, join::left_first, 0, 1, redirect::none, kBaseOpBanked},
    {981, serves::any, join::right_first, 1, 0, redirect::none, kSlotOp},
    {982, serves::any, join::right_first, 1, 0, redirect::none, kSlotOpBanked},
    {983, serves::any, join::left_first, 0, 1, redirect::none, kSlotOp},
    {984, serves::any, join::left_first, 0, 1, redirect::none, kSlotOpBanked},
    // A frame slot with a zero-extended W: W parked in INDF1 while it
    // addresses the slot.
    {993, serves::any, join::left_first, -1, 0, redirect::none,
     "MOVWF INDF1; MOVLW k; MOVFF PLUSW2,T.lo; MOVLW k1; MOVFF PLUSW2,T.hi; MOVF INDF1,W; op T.lo,F; "
     "a:MOVLW 0; a:ADDWFC T.hi,F; n:CLRF T.hi"},
    // W with its carry or zero-extended, added to a RAM operand.
    {1001, serves::add, join::left_first, 0, -1, redirect::none, kCarryAdd},
    {1005, serves::add, join::right_first, 1, -1, redirect::none, kCarryAdd},
    {1006, serves::add, join::left_first, 0, -1, redirect::none, kZeroExtendedAdd},
    {1009, serves::add, join::right_first, 1, -1, redirect::none, kZeroExtendedAdd},
    {1008, serves::add, join::left_first, 0, -1, redirect::none, kZeroExtendedAddBankedV},
    {1011, serves::add, join::right_first, 1, -1, redirect::none, kZeroExtendedAddBankedV},
    {1010, serves::add, join::right_first, 1, -1, redirect::none,
     "BS V; ADDWF V.lo,W; BS T; MOVWF T.lo; MOVLW 0; BS V.hi; ADDWFC V.hi,W; BS T.hi; MOVWF T.hi"},
    // The same combined by a logical operator.
    {1012, serves::logical, join::left_first, 0, -1, redirect::none, kCarryLogic},
    {1015, serves::logical, join::right_first, 1, -1, redirect::none, kCarryLogic},
    {1013, serves::logical, join::left_first, 0, -1, redirect::none, kCarryLogicBoth},
    {1016, serves::logical, join::right_first, 1, -1, redirect::none, kCarryLogicBoth},
    {1014, serves::logical, join::left_first, 0, -1, redirect::none, kCarryLogicBankedV},
    {1017, serves::logical, join::right_first, 1, -1, redirect::none, kCarryLogicBankedV},
    {1018, serves::logical, join::left_first, 0, -1, redirect::none, kZeroExtendedLogic},
    {1021, serves::logical, join::right_first, 1, -1, redirect::none, kZeroExtendedLogic},
    {1019, serves::logical, join::left_first, 0, -1, redirect::none, kZeroExtendedLogicBoth},
    {1022, serves::logical, join::right_first, 1, -1, redirect::none, kZeroExtendedLogicBoth},
    {1020, serves::logical, join::left_first, 0, -1, redirect::none, kZeroExtendedLogicBankedV},
    {1023, serves::logical, join::right_first, 1, -1, redirect::none, kZeroExtendedLogicBankedV},
    // A zero-extended byte with a zero-extended W, the result in W.
    {1024, serves::add, join::left_first, 0, -1, redirect::none, "op V.lo,W"},
    {1025, serves::add, join::left_first, 0, -1, redirect::none, "BS V; op V.lo,W"},
    {1026, serves::logical, join::left_first, 0, -1, redirect::none, "op V.lo,W"},
    {1027, serves::logical, join::left_first, 0, -1, redirect::none, "BS V; op V.lo,W"},
    {1028, serves::add, join::right_first, 1, -1, redirect::none, "op V.lo,W"},
    {1029, serves::add, join::right_first, 1, -1, redirect::none, "BS V; op V.lo,W"},
    {1030, serves::logical, join::right_first, 1, -1, redirect::none, "op V.lo,W"},
    {1031, serves::logical, join::right_first, 1, -1, redirect::none, "BS V; op V.lo,W"},
    // A constant added to a zero-extended W.
    {1037, serves::add, join::left_first, -1, -1, redirect::none,
     "CLRF T.hi; ADDLW Klo; MOVWF T.lo; MOVLW Khi; ADDWFC T.hi,F"},
    // Subtractions: the minuend in the file register, the subtrahend in W.
    {1046, serves::any, join::left_first, -1, -1, redirect::none,
     "BS R; MOVF R.lo,W; BS L; SUBWF L.lo,W; BS T; MOVWF T.lo; BS R; MOVF R.hi,W; BS L; SUBWFB L.hi,W; "
     "BS T; MOVWF T.hi"},
    {1047, serves::any, join::left_first, -1, -1, redirect::none, kSubBankedSubtrahendAndTarget},
    {1048, serves::any, join::left_first, -1, -1, redirect::none,
     "MOVF R.lo,W; BS L; SUBWF L.lo,W; BS T; MOVWF T.lo; MOVF R.hi,W; BS L; SUBWFB L.hi,W; BS T; MOVWF T.hi"},
    {1049, serves::any, join::left_first, -1, -1, redirect::none, kSubBankedTarget},
    // The minuend's high byte in W less the subtrahend's (SUBFWB), which
    // saves a bank select.
    {1050, serves::any, join::left_first, -1, -1, redirect::none,
     "BS R; MOVF R.lo,W; BS L; SUBWF L.lo,W; MOVWF T.lo; MOVF L.hi,W; BS R; SUBFWB R.hi,W; MOVWF T.hi"},
    {1052, serves::any, join::left_first, -1, -1, redirect::none,
     "BS L; MOVF R.lo,W; SUBWF L.lo,W; MOVWF T.lo; MOVF R.hi,W; SUBWFB L.hi,W; MOVWF T.hi"},
    {1053, serves::any, join::left_first, -1, -1, redirect::none, kSubAccess},
    // A subtrahend in PROD or a frame slot: in place when the target is
    // the minuend.
    {1054, serves::any, join::left_first, -1, -1, redirect::none,
     "BS L; MOVF R.lo,W; SUBWF L.lo,FW; !MOVWF T.lo; MOVF R.hi,W; SUBWFB L.hi,FW; !MOVWF T.hi"},
    {1055, serves::any, join::left_first, -1, -1, redirect::none,
     "MOVF R.lo,W; SUBWF L.lo,FW; !MOVWF T.lo; MOVF R.hi,W; SUBWFB L.hi,FW; !MOVWF T.hi"},
    {1056, serves::any, join::left_first, -1, -1, redirect::none,
     "MOVF R.lo,W; BS L; SUBWF L.lo,FW; !BS T; !MOVWF T.lo; MOVF R.hi,W; BS L; SUBWFB L.hi,FW; !BS T; "
     "!MOVWF T.hi"},
    {1057, serves::any, join::left_first, -1, -1, redirect::none,
     "BS T; MOVF R.lo,W; SUBWF L.lo,FW; !MOVWF T.lo; MOVF R.hi,W; SUBWFB L.hi,FW; !MOVWF T.hi"},
    {1058, serves::any, join::left_first, -1, 1, redirect::none,
     "MOVLW k; MOVF PLUSW2,W; SUBWF L.lo,FW; !MOVWF T.lo; MOVLW k1; MOVF PLUSW2,W; SUBWFB L.hi,FW; "
     "!MOVWF T.hi"},
    {1059, serves::any, join::left_first, -1, 1, redirect::none,
     "MOVLW k; MOVF PLUSW2,W; BS L; SUBWF L.lo,FW; !BS T; !MOVWF T.lo; MOVLW k1; MOVF PLUSW2,W; BS L.hi; "
     "SUBWFB L.hi,FW; !BS T; !MOVWF T.hi"},
    // A minuend in PROD.
    {1060, serves::any, join::right_first, -1, -1, redirect::none, kSubBankedSubtrahendAndTarget},
    {1061, serves::any, join::right_first, -1, -1, redirect::none, kSubBankedTarget},
    {1063, serves::any, join::right_first, -1, -1, redirect::none, kSubAccess},
    // A subtrahend behind FSR0.
    {1064, serves::any, join::left_first, -1, -1, redirect::fsr0,
     "BS L; MOVF POSTINC0,W; SUBWF L.lo,W; MOVWF T.lo*; MOVF POSTINC0,W; late; SUBWFB L.hi,W; MOVWF T.hi"},
    {1065, serves::any, join::left_first, -1, -1, redirect::fsr0,
     "MOVF POSTINC0,W; SUBWF L.lo,W; MOVWF T.lo*; MOVF POSTINC0,W; late; SUBWFB L.hi,W; MOVWF T.hi"},
    {1066, serves::any, join::left_first, -1, -1, redirect::fsr0,
     "MOVF POSTINC0,W; BS L; SUBWF L.lo,W; BS T*; MOVWF T.lo*; MOVF POSTINC0,W; late; BS L; "
     "SUBWFB L.hi,W; BS T; MOVWF T.hi"},
    {1067, serves::any, join::left_first, -1, -1, redirect::fsr0,
     "BS T; MOVF POSTINC0,W; SUBWF L.lo,W; MOVWF T.lo*; MOVF POSTINC0,W; late; SUBWFB L.hi,W; MOVWF T.hi"},
    // A minuend behind FSR0.
    {1068, serves::any, join::right_first, -1, -1, redirect::fsr0,
     "BS R; MOVF R.lo,W; SUBWF POSTINC0,W; BS T*; MOVWF T.lo*; BS R; MOVF R.hi,W; SUBWFB POSTINC0,W; "
     "late; BS T; MOVWF T.hi"},
    {1069, serves::any, join::right_first, -1, -1, redirect::fsr0,
     "BS T; MOVF R.lo,W; SUBWF POSTINC0,W; MOVWF T.lo*; MOVF R.hi,W; SUBWFB POSTINC0,W; late; MOVWF T.hi"},
    {1071, serves::any, join::right_first, -1, -1, redirect::fsr0,
     "MOVF R.lo,W; SUBWF POSTINC0,W; MOVWF T.lo*; MOVF R.hi,W; SUBWFB POSTINC0,W; late; MOVWF T.hi"},
    // A subtrahend in the frame slot at offset 0.
    {1072, serves::any, join::left_first, -1, 1, redirect::none,
     "BS L; MOVF POSTINC2,W; SUBWF L.lo,W; MOVWF T.lo; MOVF POSTDEC2,W; SUBWFB L.hi,W; MOVWF T.hi"},
    {1073, serves::any, join::left_first, -1, 1, redirect::none,
     "MOVF POSTINC2,W; SUBWF L.lo,FW; !MOVWF T.lo; MOVF POSTDEC2,W; SUBWFB L.hi,FW; !MOVWF T.hi"},
    {1074, serves::any, join::left_first, -1, 1, redirect::none,
     "MOVF POSTINC2,W; BS L; SUBWF L.lo,FW; !BS T; !MOVWF T.lo; MOVF POSTDEC2,W; BS L; SUBWFB L.hi,FW; "
     "!BS T; !MOVWF T.hi"},
    {1075, serves::any, join::left_first, -1, 1, redirect::none,
     "BS T; MOVF POSTINC2,W; SUBWF L.lo,FW; !MOVWF T.lo; MOVF POSTDEC2,W; SUBWFB L.hi,FW; !MOVWF T.hi"},
    // A minuend in the frame slot at offset 0.
    {1076, serves::any, join::right_first, -1, 0, redirect::none,
     "BS R; MOVF R.lo,W; SUBWF POSTINC2,W; BS T; MOVWF T.lo; BS R; MOVF R.hi,W; SUBWFB POSTDEC2,W; BS T; "
     "MOVWF T.hi"},
    {1077, serves::any, join::right_first, -1, 0, redirect::none,
     "BS T; MOVF R.lo,W; SUBWF POSTINC2,W; MOVWF T.lo; MOVF R.hi,W; SUBWFB POSTDEC2,W; MOVWF T.hi"},
    {1078, serves::any, join::right_first, -1, 0, redirect::none,
     "BS R; MOVF R.lo,W; SUBWF POSTINC2,W; MOVWF T.lo; MOVF R.hi,W; SUBWFB POSTDEC2,W; MOVWF T.hi"},
    {1079, serves::any, join::right_first, -1, 0, redirect::none,
     "MOVF R.lo,W; SUBWF POSTINC2,W; MOVWF T.lo; MOVF R.hi,W; SUBWFB POSTDEC2,W; MOVWF T.hi"},
    // A subtrahend in program memory.
    {1080, serves::any, join::left_first, -1, -1, redirect::tblptr,
     "BS L; TBLRD*+; MOVF TABLAT,W; SUBWF L.lo,W; MOVWF T.lo; TBLRD*+; MOVF TABLAT,W; SUBWFB L.hi,W; "
     "MOVWF T.hi"},
    {1081, serves::any, join::left_first, -1, -1, redirect::tblptr,
     "TBLRD*+; MOVF TABLAT,W; SUBWF L.lo,W; MOVWF T.lo; TBLRD*+; MOVF TABLAT,W; SUBWFB L.hi,W; MOVWF T.hi"},
    {1082, serves::any, join::left_first, -1, -1, redirect::tblptr,
     "TBLRD*+; MOVF TABLAT,W; BS L; SUBWF L.lo,W; BS T; MOVWF T.lo; TBLRD*+; MOVF TABLAT,W; BS L; "
     "SUBWFB L.hi,W; BS T; MOVWF T.hi"},
    {1083, serves::any, join::left_first, -1, -1, redirect::tblptr,
     "BS T; TBLRD*+; MOVF TABLAT,W; SUBWF L.lo,W; MOVWF T.lo; TBLRD*+; MOVF TABLAT,W; SUBWFB L.hi,W; "
     "MOVWF T.hi"},
    // A minuend in program memory.
    {1084, serves::any, join::right_first, -1, -1, redirect::tblptr,
     "BS R; MOVF R.lo,W; TBLRD*+; SUBWF TABLAT,W; BS T; MOVWF T.lo; BS R; MOVF R.hi,W; TBLRD*+; "
     "SUBWFB TABLAT,W; BS T; MOVWF T.hi"},
    {1085, serves::any, join::right_first, -1, -1, redirect::tblptr,
     "BS T; MOVF R.lo,W; TBLRD*+; SUBWF TABLAT,W; MOVWF T.lo; MOVF R.hi,W; TBLRD*+; SUBWFB TABLAT,W; "
     "MOVWF T.hi"},
    {1086, serves::any, join::right_first, -1, -1, redirect::tblptr,
     "BS R; MOVF R.lo,W; TBLRD*+; SUBWF TABLAT,W; MOVWF T.lo; MOVF R.hi,W; TBLRD*+; SUBWFB TABLAT,W; "
     "MOVWF T.hi"},
    {1087, serves::any, join::right_first, -1, -1, redirect::tblptr,
     "MOVF R.lo,W; TBLRD*+; SUBWF TABLAT,W; MOVWF T.lo; MOVF R.hi,W; TBLRD*+; SUBWFB TABLAT,W; MOVWF T.hi"},
};

// The file registers named by a recipe.
struct named_register {
  const char *name;
  symbol_t **sym;
};

const named_register kRegisters[] = {
    {"INDF1", &INDF1sym},   {"PLUSW2", &PLUSW2sym},   {"POSTINC2", &POSTINC2sym},
    {"POSTDEC2", &POSTDEC2sym}, {"POSTINC0", &POSTINC0sym}, {"TABLAT", &TABLATsym},
    {"WREG", &WREGsym},
};

// A byte-oriented file instruction of a recipe by its mnemonic.
struct named_instruction {
  const char *name;
  InstType ins;
};

const named_instruction kInstructions[] = {
    {"MOVF", MOVF},     {"ADDWF", ADDWF},   {"ADDWFC", ADDWFC}, {"SUBWF", SUBWF},
    {"SUBWFB", SUBWFB}, {"SUBFWB", SUBFWB}, {"RLCF", RLCF},
};

// What one action's recipe works on.
struct recipe_context {
  pcodell_t *p;
  const recipe_row *row;
  location target;   // where the result goes (PRODL in place of TBLPTRL)
  bool table_target; // the result waits in PRODL, PRODH
  bool fsr0_target;  // the low byte waits in TABLAT
  bool in_place;     // the target is the operand the recipe writes with FW
};

// A file byte: symbol and offset.
struct file_byte {
  symbol_t *sym;
  int32_t off;
};

} // namespace

// The location an operand letter stands for.
static location s_location(const recipe_context &c, char letter) {
  switch (letter) {
  case 'L':
    return attrib_kid(0).loc;
  case 'R':
    return attrib_kid(1).loc;
  case 'V':
    KR_ASSERT(c.row->v_kid >= 0);
    return attrib_kid(c.row->v_kid).loc;
  default:
    KR_ASSERT(letter == 'T');
    return c.target;
  }
}

// The byte an operand of a recipe names ("V.hi", "T.lo*", "TABLAT").
static file_byte s_operand(const recipe_context &c, const std::string &name) {
  for (const named_register &r : kRegisters)
    if (name == r.name)
      return {*r.sym, 0};
  KR_ASSERT(name.size() >= 4 && name[1] == '.');
  if (name == "T.lo*" && c.fsr0_target)
    return {TABLATsym, 0};
  location loc = s_location(c, name[0]);
  return {loc.sym, loc.offset + (name.compare(2, 2, "hi") == 0 ? 1 : 0)};
}

// The destination a recipe names: W, F, or FW (F in place).
static int32_t s_destination(const recipe_context &c, const std::string &d) {
  if (d == "FW")
    return c.in_place ? 1 : 0;
  KR_ASSERT(d == "W" || d == "F");
  return d == "F" ? 1 : 0;
}

// Whether a step's prefix lets it run; strips the prefix.
static bool s_step_applies(const recipe_context &c, std::string &step) {
  uint32_t cop = c.p->data.expr.cop;
  if (step[0] == '!') {
    step.erase(0, 1);
    return !c.in_place;
  }
  if (step.size() > 2 && step[1] == ':') {
    char which = step[0];
    step.erase(0, 2);
    if (which == 'a')
      return cop == B_ADD;
    if (which == 'n')
      return cop == B_AND;
    KR_ASSERT(which == 'x');
    // An addition has no high byte of its own here: the rule asserts the
    // logical operators before it comes to the step.
    KR_ASSERT(cop != B_ADD);
    return cop == B_OR || cop == B_XOR;
  }
  return true;
}

// The literal of "MOVLW" or "ADDLW": the frame operand's offset, the next
// offset, or 0.
static int32_t s_literal(const recipe_context &c, const std::string &arg) {
  if (arg == "0")
    return 0;
  KR_ASSERT(c.row->frame_kid >= 0 && (arg == "k" || arg == "k1"));
  int32_t k = gt_frame_offset(attrib_kid(c.row->frame_kid));
  return (arg == "k" ? k : k + 1) & 0xFF;
}

// Appends one step of a recipe.
static void s_step(code_list &code, const recipe_context &c, std::string step) {
  if (!s_step_applies(c, step))
    return;
  size_t space = step.find(' ');
  std::string mnemonic = step.substr(0, space);
  std::string args = space == std::string::npos ? "" : step.substr(space + 1);
  size_t comma = args.find(',');
  std::string first = args.substr(0, comma), second = comma == std::string::npos ? "" : args.substr(comma + 1);
  pcodell_t *p = c.p;
  if (mnemonic == "BS") {
    // No bank select for a target that is a register of the access bank
    // standing in for TBLPTRL or FSR0L.
    if (first[0] == 'T' && (c.table_target || (first == "T*" && c.fsr0_target)))
      return;
    location loc = s_location(c, first[0]);
    code.add(okrBanksel(loc.sym, loc.offset + (first == "L.hi" || first == "V.hi" || first == "T.hi" ? 1 : 0),
                        p->line, p->file));
  } else if (mnemonic == "TBLRD*+") {
    code.add(ikr_TBLRDPOSTINC());
  } else if (mnemonic == "late") {
    if (c.fsr0_target)
      code.add(okrMovFFX(1, TABLATsym, 0, c.target.sym, c.target.offset, p->line, p->file));
  } else if (mnemonic == "MOVLW" && first == "Khi") {
    const attrib_record &k = attrib_kid(0);
    code.add(okrLoadLiteralHighW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, p->line, p->file));
  } else if (mnemonic == "ADDLW") {
    KR_ASSERT(first == "Klo");
    const attrib_record &k = attrib_kid(0);
    code.add(okrAddLiteralW(k.gcnst.type, k.gcnst.value, k.gcnst.offset, p->line, p->file));
  } else if (mnemonic == "MOVLW") {
    code.add(ikr_MOVLW(s_literal(c, first)));
  } else if (mnemonic == "MOVWF") {
    file_byte b = s_operand(c, first);
    code.add(ikr_MOVWF(b.sym, b.off));
  } else if (mnemonic == "CLRF") {
    file_byte b = s_operand(c, first);
    code.add(ikr_CLRF(b.sym, b.off));
  } else if (mnemonic == "MOVFF") {
    file_byte from = s_operand(c, first), to = s_operand(c, second);
    code.add(okrMovFFX(1, from.sym, from.off, to.sym, to.off, p->line, p->file));
  } else if (mnemonic == "op" || mnemonic == "opc") {
    file_byte b = s_operand(c, first);
    int32_t d = s_destination(c, second);
    code.add(mnemonic == "op" ? okrcopWF(p->data.expr.cop, b.sym, b.off, d, 0, p->line, p->file)
                              : okrcopWFNext(p->data.expr.cop, b.sym, b.off, d, 0, p->line, p->file));
  } else {
    for (const named_instruction &n : kInstructions)
      if (mnemonic == n.name) {
        file_byte b = s_operand(c, first);
        code.add(ikr_opWF(n.ins, b.sym, b.off, s_destination(c, second)));
        return;
      }
    KR_ASSERT(!"a known step of a recipe");
  }
}

// Whether two locations are the same bytes.
static bool s_same(const location &a, const location &b) { return a.sym == b.sym && a.offset == b.offset; }

// Runs a rule's recipe: the operator check, the kids' code in the row's
// order, the steps, and for a result waiting in PRODL its move into TBLPTR
// after the last table read.
static int s_recipe(pcodell_t *p, int rule) {
  const recipe_row &row = gt_row(kRecipes, rule);
  if (row.op == serves::add)
    KR_ASSERT(p->data.expr.cop == B_ADD);
  if (row.op == serves::logical)
    KR_ASSERT(p->data.expr.cop != B_ADD);
  attrib_record &own = attrib_own();
  recipe_context c{p, &row, own.loc, false, false, false};
  c.table_target = row.target == redirect::tblptr && own.loc.sym == TBLPTRLsym;
  c.fsr0_target = row.target == redirect::fsr0 && own.loc.sym == FSR0Lsym;
  if (c.table_target)
    c.target = {PRODLsym, 0};
  else
    c.in_place = s_same(own.loc, attrib_kid(row.v_kid >= 0 ? row.v_kid : 0).loc);
  code_list code{p->line, p->file};
  const int first = row.order == join::left_first ? 0 : 1;
  code.add(attrib_kid(first).ilist);
  code.add(attrib_kid(1 - first).ilist);
  const char *steps = row.recipe;
  while (*steps) {
    const char *end = std::strstr(steps, "; ");
    size_t n = end ? static_cast<size_t>(end - steps) : std::strlen(steps);
    s_step(code, c, std::string(steps, n));
    steps += n + (end ? 2 : 0);
  }
  if (c.table_target) {
    code.add(okrMovFFX(1, PRODLsym, 0, own.loc.sym, own.loc.offset, p->line, p->file));
    code.add(okrMovFFX(1, PRODLsym, 1, own.loc.sym, own.loc.offset + 1, p->line, p->file));
  }
  own.ilist = code.list;
  return 0;
}

// The own target handed to kid 1, which may compute its value there.
static int s_target_to_kid1(pcodell_t *) {
  attrib_kid(1).loc = attrib_own().loc;
  return 0;
}

// rv16ram8: I_cop16(rv16ram8,I_CNST16): x & 0xFFFF is kid 0, which its pass
// 0 made compute into the target.
int _action_2_rule_1043(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == static_cast<int16_t>(0xFFFF));
  attrib_own().ilist = attrib_kid(0).ilist;
  return 0;
}

// rv16ram8: I_SUB16(rv16ram8,I_CNST16): x - 1 in the target kid 0 filled;
// the low byte's borrow carried into the high byte.
int _action_2_rule_1089(pcodell_t *p) {
  KR_ASSERT(RIGHT_CHILD(p)->data.expr.cnst.value.value.int16 == 1);
  attrib_record &own = attrib_own();
  code_list code{p->line, p->file};
  code.add(attrib_kid(0).ilist);
  code.add(ikr_opWF(DECF, own.loc.sym, own.loc.offset, 1));
  code.add(ikr_MOVLW(0));
  code.add(ikr_opWF(SUBWFB, own.loc.sym, own.loc.offset + 1, 1));
  own.ilist = code.list;
  return 0;
}

// rv16ram16: I_cop16(v16stk0,v16ram16) (pass 1)
int _action_1_rule_978(pcodell_t *p) { return s_target_to_kid1(p); }
// rv16ram16: I_cop16(v16ram16,v16stk0) (pass 1)
int _action_1_rule_980(pcodell_t *p) { return s_target_to_kid1(p); }

// rv16ram8: I_cop16(rv16tblptr,v16ram8)
int _action_2_rule_973(pcodell_t *p) { return s_recipe(p, 973); }
// rv16ram16: I_cop16(rv16tblptr,v16ram16)
int _action_2_rule_974(pcodell_t *p) { return s_recipe(p, 974); }
// rv16ram8: I_cop16(v16ram8,rv16tblptr)
int _action_2_rule_975(pcodell_t *p) { return s_recipe(p, 975); }
// rv16ram16: I_cop16(v16ram16,rv16tblptr)
int _action_2_rule_976(pcodell_t *p) { return s_recipe(p, 976); }
// rv16ram8: I_cop16(v16stk0,v16ram8)
int _action_2_rule_977(pcodell_t *p) { return s_recipe(p, 977); }
// rv16ram16: I_cop16(v16stk0,v16ram16)
int _action_2_rule_978(pcodell_t *p) { return s_recipe(p, 978); }
// rv16ram8: I_cop16(v16ram8,v16stk0)
int _action_2_rule_979(pcodell_t *p) { return s_recipe(p, 979); }
// rv16ram16: I_cop16(v16ram16,v16stk0)
int _action_2_rule_980(pcodell_t *p) { return s_recipe(p, 980); }
// rv16ram8: I_cop16(v16stk,v16ram8)
int _action_2_rule_981(pcodell_t *p) { return s_recipe(p, 981); }
// rv16ram16: I_cop16(v16stk,v16ram16)
int _action_2_rule_982(pcodell_t *p) { return s_recipe(p, 982); }
// rv16ram8: I_cop16(v16ram8,v16stk)
int _action_2_rule_983(pcodell_t *p) { return s_recipe(p, 983); }
// rv16ram16: I_cop16(v16ram16,v16stk)
int _action_2_rule_984(pcodell_t *p) { return s_recipe(p, 984); }
// rv16ram8: I_cop16(v16stk,wregZE)
int _action_2_rule_993(pcodell_t *p) { return s_recipe(p, 993); }
// rv16ram16: I_cop16(v16ram8,wregC)
int _action_2_rule_1001(pcodell_t *p) { return s_recipe(p, 1001); }
// rv16ram16: I_cop16(wregC,v16ram8)
int _action_2_rule_1005(pcodell_t *p) { return s_recipe(p, 1005); }
// rv16ram16: I_cop16(v16ram8,wregZE)
int _action_2_rule_1006(pcodell_t *p) { return s_recipe(p, 1006); }
// rv16ram8: I_cop16(v16ram16,wregZE)
int _action_2_rule_1008(pcodell_t *p) { return s_recipe(p, 1008); }
// rv16ram16: I_cop16(wregZE,v16ram8)
int _action_2_rule_1009(pcodell_t *p) { return s_recipe(p, 1009); }
// rv16ram16: I_cop16(wregZE,v16ram16)
int _action_2_rule_1010(pcodell_t *p) { return s_recipe(p, 1010); }
// rv16ram8: I_cop16(wregZE,v16ram16)
int _action_2_rule_1011(pcodell_t *p) { return s_recipe(p, 1011); }
// rv16ram16: I_cop16(v16ram8,wregC)
int _action_2_rule_1012(pcodell_t *p) { return s_recipe(p, 1012); }
// rv16ram16: I_cop16(v16ram16,wregC)
int _action_2_rule_1013(pcodell_t *p) { return s_recipe(p, 1013); }
// rv16ram8: I_cop16(v16ram16,wregC)
int _action_2_rule_1014(pcodell_t *p) { return s_recipe(p, 1014); }
// rv16ram16: I_cop16(wregC,v16ram8)
int _action_2_rule_1015(pcodell_t *p) { return s_recipe(p, 1015); }
// rv16ram16: I_cop16(wregC,v16ram16)
int _action_2_rule_1016(pcodell_t *p) { return s_recipe(p, 1016); }
// rv16ram8: I_cop16(wregC,v16ram16)
int _action_2_rule_1017(pcodell_t *p) { return s_recipe(p, 1017); }
// rv16ram16: I_cop16(v16ram8,wregZE)
int _action_2_rule_1018(pcodell_t *p) { return s_recipe(p, 1018); }
// rv16ram16: I_cop16(v16ram16,wregZE)
int _action_2_rule_1019(pcodell_t *p) { return s_recipe(p, 1019); }
// rv16ram8: I_cop16(v16ram16,wregZE)
int _action_2_rule_1020(pcodell_t *p) { return s_recipe(p, 1020); }
// rv16ram16: I_cop16(wregZE,v16ram8)
int _action_2_rule_1021(pcodell_t *p) { return s_recipe(p, 1021); }
// rv16ram16: I_cop16(wregZE,v16ram16)
int _action_2_rule_1022(pcodell_t *p) { return s_recipe(p, 1022); }
// rv16ram8: I_cop16(wregZE,v16ram16)
int _action_2_rule_1023(pcodell_t *p) { return s_recipe(p, 1023); }
// wregC: I_cop16(I_C8TO16U(v8ram8),wregZE)
int _action_2_rule_1024(pcodell_t *p) { return s_recipe(p, 1024); }
// wregC: I_cop16(I_C8TO16U(v8ram16),wregZE)
int _action_2_rule_1025(pcodell_t *p) { return s_recipe(p, 1025); }
// wregZE: I_cop16(I_C8TO16U(v8ram8),wregZE)
int _action_2_rule_1026(pcodell_t *p) { return s_recipe(p, 1026); }
// wregZE: I_cop16(I_C8TO16U(v8ram16),wregZE)
int _action_2_rule_1027(pcodell_t *p) { return s_recipe(p, 1027); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8ram8))
int _action_2_rule_1028(pcodell_t *p) { return s_recipe(p, 1028); }
// wregC: I_cop16(wregZE,I_C8TO16U(v8ram16))
int _action_2_rule_1029(pcodell_t *p) { return s_recipe(p, 1029); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8ram8))
int _action_2_rule_1030(pcodell_t *p) { return s_recipe(p, 1030); }
// wregZE: I_cop16(wregZE,I_C8TO16U(v8ram16))
int _action_2_rule_1031(pcodell_t *p) { return s_recipe(p, 1031); }
// rv16ram8: I_cop16(gcnst,wregZE)
int _action_2_rule_1037(pcodell_t *p) { return s_recipe(p, 1037); }
// rv16ram16: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1046(pcodell_t *p) { return s_recipe(p, 1046); }
// rv16ram16: I_SUB16(v16ram8,v16ram16)
int _action_2_rule_1047(pcodell_t *p) { return s_recipe(p, 1047); }
// rv16ram16: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1048(pcodell_t *p) { return s_recipe(p, 1048); }
// rv16ram16: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1049(pcodell_t *p) { return s_recipe(p, 1049); }
// rv16ram8: I_SUB16(v16ram16,v16ram16)
int _action_2_rule_1050(pcodell_t *p) { return s_recipe(p, 1050); }
// rv16ram8: I_SUB16(v16ram16,v16ram8)
int _action_2_rule_1052(pcodell_t *p) { return s_recipe(p, 1052); }
// rv16ram8: I_SUB16(v16ram8,v16ram8)
int _action_2_rule_1053(pcodell_t *p) { return s_recipe(p, 1053); }
// rv16ram8: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1054(pcodell_t *p) { return s_recipe(p, 1054); }
// rv16ram8: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1055(pcodell_t *p) { return s_recipe(p, 1055); }
// rv16ram16: I_SUB16(v16ram16,s16ram8)
int _action_2_rule_1056(pcodell_t *p) { return s_recipe(p, 1056); }
// rv16ram16: I_SUB16(v16ram8,s16ram8)
int _action_2_rule_1057(pcodell_t *p) { return s_recipe(p, 1057); }
// rv16ram8: I_SUB16(v16ram8,v16stk)
int _action_2_rule_1058(pcodell_t *p) { return s_recipe(p, 1058); }
// rv16ram16: I_SUB16(v16ram16,v16stk)
int _action_2_rule_1059(pcodell_t *p) { return s_recipe(p, 1059); }
// rv16ram16: I_SUB16(s16ram8,v16ram16)
int _action_2_rule_1060(pcodell_t *p) { return s_recipe(p, 1060); }
// rv16ram16: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1061(pcodell_t *p) { return s_recipe(p, 1061); }
// rv16ram8: I_SUB16(s16ram8,v16ram8)
int _action_2_rule_1063(pcodell_t *p) { return s_recipe(p, 1063); }
// rv16ram8: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1064(pcodell_t *p) { return s_recipe(p, 1064); }
// rv16ram8: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1065(pcodell_t *p) { return s_recipe(p, 1065); }
// rv16ram16: I_SUB16(v16ram16,rv16fsr0)
int _action_2_rule_1066(pcodell_t *p) { return s_recipe(p, 1066); }
// rv16ram16: I_SUB16(v16ram8,rv16fsr0)
int _action_2_rule_1067(pcodell_t *p) { return s_recipe(p, 1067); }
// rv16ram16: I_SUB16(rv16fsr0,v16ram16)
int _action_2_rule_1068(pcodell_t *p) { return s_recipe(p, 1068); }
// rv16ram16: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1069(pcodell_t *p) { return s_recipe(p, 1069); }
// rv16ram8: I_SUB16(rv16fsr0,v16ram8)
int _action_2_rule_1071(pcodell_t *p) { return s_recipe(p, 1071); }
// rv16ram8: I_SUB16(v16ram16,v16stk0)
int _action_2_rule_1072(pcodell_t *p) { return s_recipe(p, 1072); }
// rv16ram8: I_SUB16(v16ram8,v16stk0)
int _action_2_rule_1073(pcodell_t *p) { return s_recipe(p, 1073); }
// rv16ram16: I_SUB16(v16ram16,v16stk0)
int _action_2_rule_1074(pcodell_t *p) { return s_recipe(p, 1074); }
// rv16ram16: I_SUB16(v16ram8,v16stk0)
int _action_2_rule_1075(pcodell_t *p) { return s_recipe(p, 1075); }
// rv16ram16: I_SUB16(v16stk0,v16ram16)
int _action_2_rule_1076(pcodell_t *p) { return s_recipe(p, 1076); }
// rv16ram16: I_SUB16(v16stk0,v16ram8)
int _action_2_rule_1077(pcodell_t *p) { return s_recipe(p, 1077); }
// rv16ram8: I_SUB16(v16stk0,v16ram16)
int _action_2_rule_1078(pcodell_t *p) { return s_recipe(p, 1078); }
// rv16ram8: I_SUB16(v16stk0,v16ram8)
int _action_2_rule_1079(pcodell_t *p) { return s_recipe(p, 1079); }
// rv16ram8: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1080(pcodell_t *p) { return s_recipe(p, 1080); }
// rv16ram8: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1081(pcodell_t *p) { return s_recipe(p, 1081); }
// rv16ram16: I_SUB16(v16ram16,rv16tblptr)
int _action_2_rule_1082(pcodell_t *p) { return s_recipe(p, 1082); }
// rv16ram16: I_SUB16(v16ram8,rv16tblptr)
int _action_2_rule_1083(pcodell_t *p) { return s_recipe(p, 1083); }
// rv16ram16: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1084(pcodell_t *p) { return s_recipe(p, 1084); }
// rv16ram16: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1085(pcodell_t *p) { return s_recipe(p, 1085); }
// rv16ram8: I_SUB16(rv16tblptr,v16ram16)
int _action_2_rule_1086(pcodell_t *p) { return s_recipe(p, 1086); }
// rv16ram8: I_SUB16(rv16tblptr,v16ram8)
int _action_2_rule_1087(pcodell_t *p) { return s_recipe(p, 1087); }
