// Code generation reads the part it is handed, not the record the driver
// selected last: the in-line assembly takes its instruction set and the part
// name of its messages from the handed record.
#include <string>

#include "asm_items.h"
#include "fixture.h"

#include "codegen/genkr_symbols.h"
#include "common/cerror.h"
#include "device/mginst.h"
#include "device/mgproc.h"
#include "driver/driver.h"
#include "target/target.h"

namespace {

class HandedTargetTest : public CodegenTest {
protected:
  void TearDown() override {
    // Later tests find the driver's record again, not this test's copy.
    genkr_keep_target(tgt_current());
    CodegenTest::TearDown();
  }

  // The record of the part `name` as the driver fills it; the driver's own
  // record is left on QX5170, as the fixture selected it.
  tgt_part record_of(const char *name) {
    int part = 0;
    EXPECT_TRUE(convertDvsProcName(name, &part)) << name;
    SetProcessor(part);
    tgt_part record = tgt_current();
    EXPECT_TRUE(convertDvsProcName("QX5170", &part));
    SetProcessor(part);
    return record;
  }

  tgt_part handed_;
};

TEST_F(HandedTargetTest, AnUnknownInlineMnemonicNamesTheHandedPart) {
  handed_ = record_of("QX1220");
  ASSERT_EQ(handed_.inst_set, static_cast<InstSet>(_KRENH));
  genkr_keep_target(handed_);
  std::string out;
  EXPECT_EQ(convert(instruction("frob", {literal(1)}, 5), &out), nullptr);
  EXPECT_TRUE(out.ends_with("asm.c:5:Error [1252] invalid opcode 'frob' detected for processor 'QX1220'\n"))
      << out;
  EXPECT_EQ(get_error_count(), 1u);
}

TEST_F(HandedTargetTest, InlineMnemonicsAreLookedUpInTheHandedPartsFamily) {
  handed_ = record_of("VQ1006");
  InstType type = 0;
  ASSERT_TRUE(mnemonic2type("lfsr", &type, _KRENH, 0));
  ASSERT_FALSE(mnemonic2type("lfsr", &type, handed_.inst_set, 0));
  genkr_keep_target(handed_);
  std::string out;
  EXPECT_EQ(convert(instruction("lfsr", {literal(0), literal(0x100)}, 7), &out), nullptr);
  EXPECT_TRUE(out.ends_with("asm.c:7:Error [1252] invalid opcode 'lfsr' detected for processor 'VQ1006'\n"))
      << out;
  EXPECT_EQ(get_error_count(), 1u);
}

} // namespace
