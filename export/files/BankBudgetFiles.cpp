#include "export/files/Groups.h"

namespace files {

// Files 7-14: not written yet.
FileWriter bankBudgetWriter(int) { return nullptr; }

} // namespace files
