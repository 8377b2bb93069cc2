// The 8- to 32-bit assignment actions run on the simulator: each rule's
// code stores random values from its source class into its destination
// class (access and banked variables, stack-frame slots, the bytes at FSR0
// and at TBLPTR, pointer targets and members), and the stored value, the
// value left in W where the rule's class says so, and the pointer registers
// are checked afterwards.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "action_sim.h"

#include "codegen/genkr.h"
#include "codegen/inst.h"
#include "codegen/olayer.h"
#include "front/const.h"
#include "grammar-extended/genkr_bytes.h"

namespace {


// One assignment rule: its width, the class of its destination and source,
// for a constant operand the constant it was chosen for, and whether its
// result class holds the value in W.
struct assign_case {
  int rule;
  int width;
  move_side dst;
  move_side src;
  // For a literal with -1, as in rule 261, the test draws a random value. Otherwise the rule fits
  // just this constant and would end in the internal error with another.
  int32_t want = -1; // literal: the constant (-1: any)
  // Tells where the pointer used by the rule must stand afterwards. The default expects it back at
  // its start, which also holds for rules that use no pointer.
  pointer_walk walk = pointer_walk::back;
};

const std::vector<assign_case> &cases() {
  namespace a = sides;
  using pw = pointer_walk;
  // Rules 198, 215, 225, 226, 253, 271 to 275 and 283 are left out because they need a pointer
  // variable, a member tree or kid code that spoils W; the tests further down run them. A new rule
  // of the plain kind needs only a row here.
  static const std::vector<assign_case> all = {
      {178, 1, a::access, a::frame},
      {179, 1, a::access, a::w},
      {180, 1, a::access, a::access},
      {181, 1, a::access, a::access},
      {182, 1, a::access, a::banked},
      {183, 1, a::access, a::fsr0},
      {184, 1, a::access, a::tblptr},
      {186, 1, a::access, a::constant_w},
      {187, 1, a::access, a::constant},
      {188, 1, a::access, a::literal, 0},
      {189, 1, a::access, a::literal, 0xFF},
      {190, 1, a::banked, a::w},
      {191, 1, a::banked, a::access},
      {192, 1, a::banked, a::access},
      {193, 1, a::banked, a::banked},
      {194, 1, a::banked, a::frame},
      {195, 1, a::banked, a::fsr0},
      {196, 1, a::banked, a::tblptr},
      {199, 1, a::banked, a::constant_w},
      {200, 1, a::banked, a::constant},
      {201, 1, a::banked, a::literal, 0},
      {202, 1, a::banked, a::literal, 0xFF},
      {203, 1, a::frame, a::frame},
      {204, 1, a::frame, a::w},
      {205, 1, a::frame, a::fsr0},
      {206, 1, a::frame, a::tblptr},
      {207, 1, a::frame, a::constant},
      {208, 1, a::frame, a::literal, 0},
      {209, 1, a::frame, a::literal, 0xFF},
      {210, 1, a::fsr0, a::banked},
      {211, 1, a::fsr0, a::access},
      {212, 1, a::fsr0, a::banked},
      {213, 1, a::fsr0, a::frame},
      {214, 1, a::fsr0, a::frame},
      {216, 1, a::fsr0, a::constant_w},
      {217, 1, a::fsr0, a::constant},
      {218, 1, a::fsr0, a::literal, 0},
      {219, 1, a::fsr0, a::literal, 0xFF},
      {220, 1, a::tblptr, a::banked},
      {221, 1, a::tblptr, a::access},
      {222, 1, a::tblptr, a::banked},
      {223, 1, a::tblptr, a::frame},
      {224, 1, a::tblptr, a::frame},
      {227, 1, a::tblptr, a::constant_w},
      {228, 1, a::tblptr, a::constant},
      {229, 1, a::tblptr, a::literal, 0},
      {230, 1, a::tblptr, a::literal, 0xFF},
      {231, 2, a::access, a::w},
      {232, 2, a::access, a::access},
      {233, 2, a::access, a::access},
      {234, 2, a::access, a::banked},
      {235, 2, a::access, a::frame},
      {236, 2, a::access, a::fsr0},
      {237, 2, a::access, a::tblptr},
      {239, 2, a::access, a::constant},
      {240, 2, a::access, a::literal_w},
      {241, 2, a::access, a::literal, 0},
      {242, 2, a::access, a::literal, 0x00FF},
      {243, 2, a::access, a::literal, 0xFF00},
      {244, 2, a::access, a::literal, 0xFFFF},
      {245, 2, a::banked, a::w},
      {246, 2, a::banked, a::access},
      {247, 2, a::banked, a::access},
      {248, 2, a::banked, a::banked},
      {249, 2, a::banked, a::frame},
      {250, 2, a::banked, a::fsr0},
      {251, 2, a::banked, a::tblptr},
      {254, 2, a::banked, a::constant},
      {255, 2, a::banked, a::literal_w},
      {256, 2, a::banked, a::literal, 0},
      {257, 2, a::banked, a::literal, 0x00FF},
      {258, 2, a::banked, a::literal, 0xFF00},
      {259, 2, a::banked, a::literal, 0xFFFF},
      {260, 2, a::frame, a::access},
      {261, 2, a::frame, a::literal},
      {262, 2, a::frame, a::access},
      {263, 2, a::frame, a::banked},
      {264, 2, a::frame, a::access},
      {265, 2, a::frame, a::banked},
      {266, 2, a::frame, a::frame},
      {267, 2, a::frame, a::fsr0},
      {268, 2, a::frame, a::fsr0},
      {269, 2, a::frame, a::tblptr},
      {270, 2, a::frame, a::tblptr},
      {277, 2, a::frame, a::constant_w},
      {278, 2, a::fsr0, a::banked},
      {279, 2, a::fsr0, a::access},
      {280, 2, a::fsr0, a::banked},
      {281, 2, a::fsr0, a::frame},
      {282, 2, a::fsr0, a::frame},
      {284, 2, a::fsr0, a::constant},
      {285, 2, a::fsr0, a::literal_w},
      {286, 2, a::fsr0, a::literal, 0},
      {287, 2, a::fsr0, a::literal, 0x00FF},
      {288, 2, a::fsr0, a::literal, 0xFF00},
      {289, 2, a::fsr0, a::literal, 0xFFFF},
      {290, 2, a::tblptr, a::banked},
      {291, 2, a::tblptr, a::access},
      {292, 2, a::tblptr, a::banked},
      {293, 2, a::tblptr, a::frame},
      {294, 2, a::tblptr, a::frame},
      {295, 2, a::tblptr, a::constant},
      {296, 2, a::tblptr, a::literal_w},
      {297, 2, a::tblptr, a::literal, 0},
      {298, 2, a::tblptr, a::literal, 0x00FF},
      {299, 2, a::tblptr, a::literal, 0xFF00},
      {300, 2, a::tblptr, a::literal, 0xFFFF},
      {301, 3, a::access, a::access},
      {302, 3, a::access, a::banked},
      {303, 3, a::access, a::frame},
      {305, 3, a::access, a::constant},
      {306, 3, a::banked, a::access},
      {307, 3, a::banked, a::banked},
      {308, 3, a::banked, a::frame},
      {310, 3, a::banked, a::constant},
      {311, 3, a::frame, a::banked},
      {312, 3, a::frame, a::access},
      {313, 3, a::frame, a::banked},
      {314, 3, a::frame, a::frame},
      {315, 3, a::frame, a::fsr0, -1, pw::onto_last},
      {316, 3, a::frame, a::tblptr, -1, pw::onto_last},
      {317, 3, a::frame, a::constant},
      {318, 3, a::fsr0, a::access, -1, pw::past},
      {319, 3, a::fsr0, a::banked, -1, pw::past},
      {320, 3, a::fsr0, a::frame, -1, pw::onto_last},
      {321, 3, a::fsr0, a::constant, -1, pw::past},
      {322, 3, a::tblptr, a::access, -1, pw::past},
      {323, 3, a::tblptr, a::banked, -1, pw::past},
      {324, 3, a::tblptr, a::frame, -1, pw::onto_last},
      {325, 3, a::tblptr, a::constant, -1, pw::past},
      {326, 4, a::access, a::access},
      {327, 4, a::access, a::access},
      {328, 4, a::access, a::banked},
      {329, 4, a::access, a::frame},
      {331, 4, a::access, a::constant},
      {332, 4, a::banked, a::access},
      {333, 4, a::banked, a::access},
      {334, 4, a::banked, a::banked},
      {335, 4, a::banked, a::frame},
      {340, 4, a::banked, a::constant},
      {341, 4, a::frame, a::access},
      {342, 4, a::frame, a::access},
      {343, 4, a::frame, a::banked},
      {344, 4, a::frame, a::access},
      {345, 4, a::frame, a::banked},
      {346, 4, a::frame, a::frame},
      {347, 4, a::frame, a::fsr0, -1, pw::onto_last},
      {348, 4, a::frame, a::tblptr, -1, pw::onto_last},
      {349, 4, a::frame, a::constant},
      {350, 4, a::fsr0, a::access, -1, pw::past},
      {351, 4, a::fsr0, a::banked, -1, pw::past},
      {352, 4, a::fsr0, a::frame, -1, pw::onto_last},
      {353, 4, a::fsr0, a::constant, -1, pw::past},
      {354, 4, a::tblptr, a::access, -1, pw::past},
      {355, 4, a::tblptr, a::banked, -1, pw::past},
      {356, 4, a::tblptr, a::frame, -1, pw::onto_last},
      {357, 4, a::tblptr, a::constant, -1, pw::past},
  };
  return all;
}

// Adds nothing to the base, which supplies the simulator bench and the helpers: start opens a
// round, destination and source place the operands and fill their records, and run executes the
// list.
class AssignSimTest : public ActionSimTest {};

TEST_F(AssignSimTest, EveryAssignmentFormStoresTheValueIntoEveryLocationClass) {
  for (const assign_case &c : cases()) {
    for (int round = 0; round < kRounds; round++) {
      // Every round begins afresh, so the pointer checks at its end can compare with the fixed
      // start addresses.
      start();
      uint32_t mask = mask_of(c.width);
      // A rule made for one constant gets that constant in all rounds; every other rule gets a new
      // random value of its width.
      uint32_t v = c.src.at(okr_place::constant, move_form::literal) && c.want >= 0
                       ? static_cast<uint32_t>(c.want)
                       : value(c.width);
      if (c.src.at(okr_place::w) || c.src.at(okr_place::constant, move_form::literal_w))
        v &= 0xFF; // W holds the low byte; the higher byte of a 16-bit value is zero
      // Frame indexes below 12; a frame-to-frame copy sometimes onto itself.
      int32_t kd = static_cast<int32_t>(rng() % 12), ks = static_cast<int32_t>(rng() % 12);
      // Round 0 tests a slot copied onto itself. In later rounds slots closer than the width are
      // moved apart, because a byte-by-byte copy could overwrite source bytes before reading them.
      // With kd = 10 and ks = 11 at width 4, ks becomes 14 % 12 = 2, which is 8 away.
      if (c.dst.at(okr_place::frame) && c.src.at(okr_place::frame) && round == 0)
        ks = kd;
      else if (c.dst.at(okr_place::frame) && c.src.at(okr_place::frame) && std::abs(ks - kd) < c.width)
        ks = (kd + 4) % 12;

      action_records in;
      // Fills the destination record and returns the address where the value is expected, in data
      // or program memory depending on the class.
      uint32_t dst_address = destination(c.dst, kd, in.kid[0]);
      // The 24- and 32-bit rules get an I_MOV16 node too. They take their operands from the kid
      // records, and run_action is told the rule directly, so the opcode does not select it.
      pcodell_t *node = tree_node(c.width == 1 ? I_MOV8 : I_MOV16);
      // Literal rules read their constant from the right child of the tree, so kid record 1 stays
      // empty for them. All other sources are described by that record and need no right child.
      if (c.src.at(okr_place::constant, move_form::literal) ||
          c.src.at(okr_place::constant, move_form::literal_w)) {
        pcodell_t *k = tree_node(c.width == 1 ? I_CNST8 : I_CNST16);
        k->data.expr.cnst.value.type = c.width == 1 ? CONST_UCHAR : CONST_UINT;
        k->data.expr.cnst.value.value.word = v;
        node->right = k;
      } else {
        // Puts the value where the source class keeps it and describes that place in kid record 1.
        // The index ks matters for frame sources.
        source(c.src, c.width, v, ks, in.kid[1]);
      }
      // Rule, classes, value and slots are all named, since the inputs are random and a failure
      // must be traced from the message alone.
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " " + side_name(c.dst) + " := " + side_name(c.src) +
                   " v=" + std::to_string(v) + " kd=" + std::to_string(kd) + " ks=" + std::to_string(ks));
      action_records out = run_action(2, c.rule, node, in);
      // If the code did not run, the checks below would only report follow-up errors, so the whole
      // test ends here.
      if (!run(out.own.ilist))
        return;
      // Program memory and data memory have separate addresses, so the same number must be read
      // through the matching function.
      uint32_t stored = c.dst.at(okr_place::tblptr) ? get_rom(dst_address, c.width)
                                                    : get_data(dst_address, c.width);
      EXPECT_EQ(stored, v & mask);
      // A constant sent through W stays there only at width 1. The 16-bit rule 277 loads W a
      // second time for the high byte, so its low byte is gone at the end.
      if (c.src.at(okr_place::constant, move_form::literal_w) ||
          (c.src.at(okr_place::constant, move_form::through_w) && c.width == 1)) {
        EXPECT_EQ(bench->core().w(), v & 0xFF); // the low byte stays in W
      }
      // A walk ends where it started, past the value, or on its last byte.
      uint32_t advance = c.walk == pointer_walk::past        ? c.width
                         : c.walk == pointer_walk::onto_last ? c.width - 1
                                                             : 0;
      // Only the pointer the rule uses may move. The other one is expected at its start, which
      // catches code that touches it by mistake.
      bool fsr0 = c.dst.at(okr_place::fsr0) || c.src.at(okr_place::fsr0),
           tblptr = c.dst.at(okr_place::tblptr) || c.src.at(okr_place::tblptr);
      // For a 4-byte value the expected step is 4 when the walk ends past it, 3 when it ends on
      // the last byte and 0 when it comes back.
      EXPECT_EQ(bench->core().fsr(0), kFsr0Data + (fsr0 ? advance : 0));
      EXPECT_EQ(bench->core().tblptr(), kRom + (tblptr ? advance : 0));
      // FSR1 is the stack pointer, so each push in the code must have been undone by the end.
      EXPECT_EQ(bench->core().fsr(1), kScratch);
      // Stops at the first failing round, before the same fault is reported for many more random
      // values.
      if (HasFailure())
        return;
    }
  }
}

TEST_F(AssignSimTest, WSurvivesAPointerLoadThatClobbersIt) {
  for (int width : {1, 2}) {
    for (int round = 0; round < kRounds; round++) {
      start();
      // One byte is drawn even for width 2, because W holds no more; the 16-bit rule has to supply
      // a zero high byte.
      uint32_t v = value(1);
      // Kid 1 puts the value in W; kid 0 loads FSR0 through W.
      ocode *value_code = objInst(ikr_MOVLW(static_cast<int32_t>(v)), 1, "t.c");
      // Loads 4 into FSR0H and then 0x10 into FSR0L, which makes 0x410. Both bytes go through W,
      // so the value put there by kid 1 is lost unless the rule saves it first.
      ocode *pointer_code = objInst(ikr_MOVLW(0x04), 1, "t.c");
      pointer_code = objAppend(pointer_code, objInst(ikr_MOVWF(FSR0Hsym, 0), 1, "t.c"));
      pointer_code = objAppend(pointer_code, objInst(ikr_MOVLW(0x10), 1, "t.c"));
      pointer_code = objAppend(pointer_code, objInst(ikr_MOVWF(FSR0Lsym, 0), 1, "t.c"));
      action_records in;
      in.kid[0].ilist = pointer_code;
      in.kid[1].ilist = value_code;
      // Rule 215 stores one byte and rule 283 two; both must run kid 1's code, save W, run kid 0's
      // code and only then store.
      action_records out = run_action(2, width == 1 ? 215 : 283, tree_node(width == 1 ? I_MOV8 : I_MOV16), in);
      SCOPED_TRACE("width " + std::to_string(width) + " v=" + std::to_string(v));
      if (!run(out.own.ilist))
        return;
      // At width 2 this also proves the high byte is zero, since v is below 256.
      EXPECT_EQ(get_data(0x410, width), v);
      // The value must be back in W, not just in memory, because the result of the assignment may
      // be used from there.
      EXPECT_EQ(bench->core().w(), v);
      if (width == 1) { // the 16-bit store ends with CLRF
        // The flag comes from the MOVF that reads the saved byte back; the MOVWF after it changes
        // no flags.
        EXPECT_EQ(bench->core().flag(sim::kZ), v == 0);
      }
      EXPECT_EQ(bench->core().fsr(0), 0x410);
      EXPECT_EQ(bench->core().fsr(1), kScratch);
    }
  }
}

TEST_F(AssignSimTest, PointerVariablesMembersAndProgramMemoryReceiveTheValue) {
  for (int round = 0; round < kRounds; round++) {
    start();
    uint32_t v = value(2);
    // The pointer variable points at 0x3A0 in bank 3.
    put_data(0x2A0, 2, 0x3A0);
    for (int width : {1, 2}) {
      // W is set anew for both widths, since the code run before may have changed it.
      bench->core().set_w(static_cast<uint8_t>(v));
      action_records in;
      in.kid[0].loc = {pointer, 0};
      ocode *code = run_action(2, width == 1 ? 198 : 253, tree_node(width == 1 ? I_MOV8 : I_MOV16), in).own.ilist;
      SCOPED_TRACE("pointer variable, width " + std::to_string(width));
      if (!run(code))
        return;
      // The 16-bit form stores W and clears the high byte, so both widths expect only the low byte
      // of v.
      EXPECT_EQ(get_data(0x3A0, width), v & 0xFF);
    }
    // Members at offsets 0, 1 and 100 of the structure the pointer points at.
    for (int32_t m : {0, 1, 100}) {
      // Offset 0 takes the path through INDF0, while 1 and 100 go through PLUSW0. The one member
      // node is shared by all the trees built in this loop.
      pcodell_t *member = tree_node(I_MEMBERRAM16, tree_node(I_INDXRAM16, tree_node(I_NOP)));
      member->data.expr.member.offset = m;
      put_data(kFarSrc, 2, v);
      action_records in;
      in.kid[0].loc = {pointer, 0};
      in.kid[1].loc = {far_src, 0};
      // All three lists are made first and run one after another, each checked before the next one
      // starts.
      ocode *code8 = run_action(2, 274, tree_node(I_MOV8, tree_node(I_IND8RAM16, member)), in).own.ilist;
      ocode *code16 = run_action(2, 273, tree_node(I_MOV16, tree_node(I_IND16RAM16, member)), in).own.ilist;
      ocode *load = run_action(2, 275, tree_node(I_IND8RAM16, member), in).own.ilist;
      SCOPED_TRACE("member at " + std::to_string(m));
      if (!run(code8))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 1), v & 0xFF);
      // The complement is written first, so the 16-bit store cannot pass on the low byte that the
      // 8-bit store left behind.
      put_data(0x3A0 + m, 2, ~v);
      if (!run(code16))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 2), v);
      // W gets the complement of the expected byte, so a load that did nothing would be noticed.
      bench->core().set_w(static_cast<uint8_t>(~v));
      if (!run(load))
        return;
      EXPECT_EQ(bench->core().w(), v & 0xFF);
      // Zeroing the 16-bit member through the pointer in the variable and in a frame slot.
      pcodell_t *zero = tree_node(I_CNST16);
      zero->data.expr.cnst.value.type = CONST_UINT;
      // Clearing needs a tree with a zero constant on the right, because rule 272 checks it before
      // making code.
      ocode *clear = run_action(2, 272, tree_node(I_MOV16, tree_node(I_IND16RAM16, member), zero), in).own.ilist;
      if (!run(clear))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 2), 0u);
      // Refills the member that the first clear emptied, so the second clear is judged by its own
      // stores.
      put_data(0x3A0 + m, 2, v);
      // The pointer itself is put into frame slots 3 and 4, where rule 271 looks for it instead of
      // in the variable.
      put_data(kFrame + 3, 2, 0x3A0);
      action_records framed;
      framed.kid[0].loc = {nullptr, 3};
      clear = run_action(2, 271, tree_node(I_MOV16, tree_node(I_IND16RAM16, member), zero), framed).own.ilist;
      if (!run(clear))
        return;
      EXPECT_EQ(get_data(0x3A0 + m, 2), 0u);
    }
    // A byte read into TABLAT written to program memory at a fixed address.
    for (int rule : {225, 226}) {
      // The rules expect the byte in TABLAT already; their own code uses W for the address.
      bench->core().set_tablat(static_cast<uint8_t>(v));
      action_records in;
      in.kid[0].loc = {rom_object, 1};
      ocode *code = run_action(2, rule, tree_node(I_MOV8), in).own.ilist;
      SCOPED_TRACE(rule);
      if (!run(code))
        return;
      // The object is taken at offset 1 and the byte is expected at kRom + 0x41, so the object
      // starts at kRom + 0x40. A rule that dropped the offset would write one byte too low.
      EXPECT_EQ(get_rom(kRom + 0x41, 1), v & 0xFF);
      // The table write does not step, so the pointer stays on the byte. Rule 225 clears the upper
      // pointer byte and still has to arrive here.
      EXPECT_EQ(bench->core().tblptr(), kRom + 0x41);
      // Clears the byte again, so that the second rule cannot pass on what the first one wrote.
      bench->core().write_program_byte(kRom + 0x41, 0);
    }
  }
}

// A structure copy: its destination and source classes.
struct copy_case {
  int rule;
  move_side dst;
  move_side src;
};

TEST_F(AssignSimTest, StructureCopiesMoveEveryByteAndLeaveThePointerPastTheObject) {
  namespace a = sides;
  const std::vector<copy_case> copies = {
      {358, a::access, a::access}, {359, a::access, a::banked}, {360, a::access, a::frame},
      {362, a::banked, a::access}, {363, a::banked, a::banked}, {364, a::banked, a::frame},
      {366, a::frame, a::banked},  {367, a::frame, a::access},  {368, a::frame, a::banked},
      {369, a::frame, a::banked},  {370, a::frame, a::frame},   {371, a::frame, a::fsr0},
      {372, a::frame, a::tblptr},  {373, a::fsr0, a::access},   {374, a::fsr0, a::banked},
      {375, a::fsr0, a::banked},   {376, a::fsr0, a::frame},    {377, a::tblptr, a::access},
      {378, a::tblptr, a::banked}, {379, a::tblptr, a::banked}, {380, a::tblptr, a::frame},
  };
  for (const copy_case &c : copies) {
    for (int round = 0; round < kRounds; round++) {
      start();
      // Sizes 0 to 12, the frame slots apart unless a slot is copied onto itself.
      int size = round == 0 ? 0 : round == 1 ? 1 : static_cast<int>(rng() % 13);
      // Up to 15, so that copies start at many different slots.
      int32_t kd = static_cast<int32_t>(rng() % 16);
      // A distance of 16 is more than the largest size of 12, so the two ranges never overlap:
      // from kd = 5 the copy fills slots 5 to 16 at most and reads from 21 on. Round 2 makes them
      // equal, where a frame-to-frame copy must produce no moves.
      int32_t ks = c.dst.at(okr_place::frame) && c.src.at(okr_place::frame) && round == 2 ? kd : kd + 16;
      std::vector<uint8_t> bytes(size);
      for (uint8_t &b : bytes)
        b = static_cast<uint8_t>(rng());
      action_records in;
      uint32_t dst_address = destination(c.dst, kd, in.kid[0]);
      uint32_t src_address = 0;
      // The source is laid out by hand here, since a structure of up to 12 bytes does not fit the
      // single integer that the scalar tests pass to source.
      switch (c.src.place) {
      case okr_place::access:
        in.kid[1].loc = {near_src, 0};
        src_address = kNearSrc;
        break;
      case okr_place::banked:
        in.kid[1].loc = {far_src, 0};
        src_address = kFarSrc;
        break;
      case okr_place::frame:
        in.kid[1].loc = {nullptr, ks};
        src_address = kFrame + ks;
        break;
      default:
        // Serves both pointer sources. For TBLPTR the address is not used, because the loop below
        // writes those bytes to program memory from kRom on.
        src_address = kFsr0Data;
        break;
      }
      for (int i = 0; i < size; i++) {
        if (c.src.at(okr_place::tblptr))
          bench->core().write_program_byte(kRom + i, bytes[i]);
        else
          bench->core().poke(src_address + i, bytes[i]);
      }
      // The rule unrolls as many moves as this size says; neither the node nor the destination
      // record holds a count.
      in.kid[1].size = size;
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " size " + std::to_string(size) +
                   " kd=" + std::to_string(kd) + " ks=" + std::to_string(ks));
      action_records out = run_action(2, c.rule, tree_node(I_MOVX), in);
      EXPECT_EQ(out.own.size, size);
      // An empty structure must give a null list, not a list without effect. It is still passed to
      // run, so the pointer checks cover this case too.
      if (size == 0) {
        EXPECT_EQ(out.own.ilist, nullptr);
      }
      if (!run(out.own.ilist))
        return;
      for (int i = 0; i < size; i++) {
        uint8_t got = c.dst.at(okr_place::tblptr) ? bench->core().program_byte(dst_address + i)
                                                  : bench->core().peek(dst_address + i);
        EXPECT_EQ(got, bytes[i]) << "byte " << i;
      }
      bool fsr0 = c.dst.at(okr_place::fsr0) || c.src.at(okr_place::fsr0),
           tblptr = c.dst.at(okr_place::tblptr) || c.src.at(okr_place::tblptr);
      // Structure walks step after every byte, so the pointer ends at its start plus the size, and
      // at its start for size 0.
      EXPECT_EQ(bench->core().fsr(0), kFsr0Data + (fsr0 ? size : 0));
      EXPECT_EQ(bench->core().tblptr(), kRom + (tblptr ? size : 0));
      if (HasFailure())
        return;
    }
  }
}

TEST_F(AssignSimTest, ZeroExtensionsIntoA32BitStackSlotClearTheUpperBytes) {
  struct widen_case {
    int rule;
    // The width of the source in bytes; the destination is 4 bytes wide in all three cases.
    int from;
    move_side src;
  };
  for (const widen_case &c :
       {widen_case{336, 1, move_side{okr_place::banked}}, widen_case{337, 1, move_side{okr_place::tblptr}},
        widen_case{338, 2, move_side{okr_place::banked}}}) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t v = value(c.from);
      int32_t kd = static_cast<int32_t>(rng() % 12);
      action_records in;
      in.kid[0].loc = {nullptr, kd};
      // None of the three sources is a frame slot, so the index 0 is just a filler.
      source(c.src, c.from, v, 0, in.kid[1]);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, c.rule, tree_node(I_MOV32), in).own.ilist))
        return;
      // All four bytes are compared with a value that fits the source width. A byte 0xA5 must read
      // back as 0x000000A5, which fails if any upper slot keeps old contents.
      EXPECT_EQ(get_data(kFrame + kd, 4), v);
      // Rule 337 reads its byte without stepping, and the other two have no business with TBLPTR.
      EXPECT_EQ(bench->core().tblptr(), kRom);
    }
  }
}

// A chain rule that moves kid 0's value (from) into the own target (to, W
// for the loads of W).
struct chain_case {
  int rule;
  int width;
  move_side to;
  move_side from;
};

TEST_F(AssignSimTest, ChainRulesMoveTheValueIntoTheTargetOrW) {
  namespace a = sides;
  // One row for each rule. Where a 16-bit target takes its value from W, as in rules 149 to 151,
  // the high byte has to come out as zero.
  const std::vector<chain_case> chains = {
      {121, 1, a::w, a::access},        {122, 1, a::w, a::access},        {123, 1, a::w, a::banked},
      {124, 1, a::w, a::frame},         {125, 1, a::w, a::fsr0},          {126, 1, a::w, a::tblptr},
      {127, 1, a::w, a::constant},      {144, 1, a::access, a::w},        {145, 1, a::banked, a::w},
      {149, 2, a::access, a::w},        {150, 2, a::banked, a::w},        {151, 2, a::frame, a::w},
      {152, 1, a::banked, a::access},   {153, 2, a::banked, a::access},   {154, 2, a::frame, a::access},
      {155, 4, a::banked, a::access},   {156, 1, a::banked, a::banked},   {157, 2, a::banked, a::banked},
      {158, 2, a::frame, a::access},    {159, 2, a::frame, a::banked},    {160, 3, a::banked, a::banked},
      {161, 4, a::banked, a::banked},   {163, 1, a::banked, a::frame},    {164, 2, a::banked, a::frame},
      {165, 2, a::frame, a::frame},     {166, 3, a::banked, a::frame},    {167, 4, a::banked, a::frame},
      {169, 1, a::access, a::constant}, {170, 1, a::banked, a::constant}, {171, 2, a::access, a::constant},
      {172, 2, a::banked, a::constant}, {173, 2, a::frame, a::constant},  {174, 3, a::access, a::constant},
      {175, 3, a::banked, a::constant}, {176, 4, a::access, a::constant}, {177, 4, a::banked, a::constant},
  };
  for (const chain_case &c : chains) {
    for (int round = 0; round < kRounds; round++) {
      start();
      uint32_t v = value(c.width);
      // W supplies eight bits at any width, so the expected value is cut to match.
      if (c.from.at(okr_place::w))
        v &= 0xFF;
      // The slots are always 6 apart, more than the widest value of 4 bytes, so no copy can
      // overlap: kd = 9 gives ks = 3.
      int32_t kd = static_cast<int32_t>(rng() % 12), ks = (kd + 6) % 12;
      action_records in;
      // A chain rule finds its target in the own record, filled before the call, and its operand
      // in kid record 0. For W there is no address to read back, and the 0 is never used.
      uint32_t address = c.to.at(okr_place::w) ? 0 : destination(c.to, kd, in.own);
      source(c.from, c.width, v, ks, in.kid[0]);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, c.rule, tree_node(I_NOP), in).own.ilist))
        return;
      if (c.to.at(okr_place::w)) {
        // The loads of W in this table are one byte wide, so the register holds the whole value.
        EXPECT_EQ(bench->core().w(), v & 0xFF);
        if (!c.from.at(okr_place::constant)) { // MOVF sets Z, MOVLW does not
          EXPECT_EQ(bench->core().flag(sim::kZ), (v & 0xFF) == 0);
        }
      } else {
        EXPECT_EQ(get_data(address, c.width), v & mask_of(c.width));
      }
      if (HasFailure())
        return;
    }
  }
}

TEST_F(AssignSimTest, NineBitValuesAndRegisterChainsKeepEveryBit) {
  // Both parts run in every round, first the three 9-bit targets and then the register loads.
  for (int round = 0; round < kRounds; round++) {
    // W with the carry as bit 8 into an access, banked or frame target.
    for (move_side to : {sides::access, sides::banked, sides::frame}) {
      start();
      // Nine bits are kept: eight go into W and the ninth into the carry. For v = 0x1A5, W is
      // 0xA5, the carry is set, and the target must read 0x01A5.
      uint32_t v = value(2) & 0x1FF;
      bench->core().set_w(static_cast<uint8_t>(v));
      // The whole status register is written, so the other flags start out clear and only the
      // carry varies.
      bench->core().set_status(v & 0x100 ? sim::kC : 0);
      action_records in;
      uint32_t address = destination(to, 5, in.own);
      // There is one rule for each class of target, so the rule follows from the place and needs
      // no table.
      int rule = to.at(okr_place::access) ? 146 : to.at(okr_place::banked) ? 147 : 148;
      SCOPED_TRACE("rule " + std::to_string(rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, rule, tree_node(I_NOP), in).own.ilist))
        return;
      // Two bytes are compared, so this also fails if the high byte takes anything but the carry.
      EXPECT_EQ(get_data(address, 2), v);
    }
    // Into PRODL, TABLAT and PROD.
    struct register_case {
      int rule;
      int width;
      move_side from;
    };
    for (const register_case &c :
         {register_case{136, 1, move_side{okr_place::banked}},
          register_case{137, 1, move_side{okr_place::banked}},
          register_case{138, 2, move_side{okr_place::banked}}, register_case{139, 2, move_side{okr_place::frame}},
          register_case{140, 2, move_side{okr_place::w}}}) {
      start();
      uint32_t v = value(c.width);
      // Rule 140 widens W into the 16-bit product register, and the high byte must become zero.
      if (c.from.at(okr_place::w))
        v &= 0xFF;
      action_records in;
      source(c.from, c.width, v, 2, in.kid[0]);
      SCOPED_TRACE("rule " + std::to_string(c.rule) + " v=" + std::to_string(v));
      if (!run(run_action(2, c.rule, tree_node(I_NOP), in).own.ilist))
        return;
      // Rule 137 is the one that ends in TABLAT. The product register is cut to the rule's width,
      // so that rule 136 is judged by its low byte alone.
      uint32_t got = c.rule == 137 ? bench->core().tablat() : bench->core().prod() & mask_of(c.width);
      EXPECT_EQ(got, v);
    }
  }
}

} // namespace
