// The flow predicates of output-code elements over every instruction type of
// the target, in both builds: which instructions skip, branch, return or end
// a block.
#include <set>
#include <string>

#include "fixture.h"

#include "codegen/inst.h"
#include "codegen/ocode.h"

namespace {

class OcodeFlowTest : public CodegenTest {};

// Names of the instructions that each predicate answers 1 for.
const std::set<std::string> s_skips = {"BTFSC",  "BTFSS",  "CPFSEQ", "CPFSGT", "CPFSLT",
                                       "DCFSNZ", "DECFSZ", "INCFSZ", "INFSNZ", "TSTFSZ"};
const std::set<std::string> s_conditional = {"BC", "BN", "BNC", "BNN", "BNOV", "BNZ", "BOV", "BZ"};
const std::set<std::string> s_unconditional = {"BRA", "GOTO"};
// RESET ends the code; TRET, the return from a debugger, does not count.
const std::set<std::string> s_returns = {"RETFIE",  "RETLW",  "RETURN", "RESET",
#if KR_EXTENDED_MODE
                                         "ADDULNK", "SUBULNK"
#endif
};

TEST_F(OcodeFlowTest, EveryInstructionOfTheTargetFlowsAsItsGroup) {
  for (InstType type = 1; type <= MG_LAST_INST_TYPE; type++) {
    if (ikr_desc(type) == nullptr)
      continue;
    std::string name = getInstName(type);
    inst *ins = inst_create();
    ins->opcode = static_cast<int32_t>(type);
    ocode *oc = ocodeInst(ins, 0, "");
    SCOPED_TRACE(name);
    bool skip = s_skips.count(name) != 0;
    bool conditional = s_conditional.count(name) != 0;
    bool unconditional = s_unconditional.count(name) != 0;
    EXPECT_EQ(is_skip_conditional(oc), skip ? 1 : 0);
    EXPECT_EQ(is_conditional_branch(oc), conditional ? 1 : 0);
    EXPECT_EQ(is_unconditional_branch(oc), unconditional ? 1 : 0);
    EXPECT_EQ(is_return(oc), s_returns.count(name) != 0 ? 1 : 0);
    EXPECT_EQ(is_branch(oc), skip || conditional || unconditional || name == "RESET" ? 1 : 0);
  }
}

TEST_F(OcodeFlowTest, PseudoInstructionsNeitherBranchNorReturn) {
  for (InstType type : {InstType{BANKSEL}, InstType{PAGESEL}}) {
    inst *ins = inst_create();
    ins->opcode = static_cast<int32_t>(type);
    ocode *oc = ocodeInst(ins, 0, "");
    EXPECT_EQ(is_branch(oc), 0) << getInstName(type);
    EXPECT_EQ(is_return(oc), 0) << getInstName(type);
  }
}

} // namespace
