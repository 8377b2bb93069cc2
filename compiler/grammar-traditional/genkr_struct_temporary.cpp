// Temporaries of a whole structure (returned, passed, assigned or taken a
// member of), refused beyond what the access bank holds.
#include "grammar-traditional/genkr_struct_temporary.h"

#include <string>

#include "codegen/genkrtmp.h"
#include "common/cerror.h"

// The largest structure a temporary can hold: the whole room of the
// temporaries in the access bank.
constexpr int32_t kMaxStructureTemporary = static_cast<int32_t>(TMP_ACCESS_ROOM);

void gt_check_structure_temporary(int32_t size, const char *use) {
  if (size > kMaxStructureTemporary)
    post_error(MSG_ERROR_TEXT,
               (std::string(use) + " of " + std::to_string(size) + " bytes exceeds the " +
                std::to_string(kMaxStructureTemporary) + "-byte limit of a temporary in the access bank")
                   .c_str());
}

void gt_structure_temporary(attrib_record &record, int32_t size, const char *use) {
  gt_check_structure_temporary(size, use);
  sAllocTempStorage(&record, size);
  record.size = size;
}
