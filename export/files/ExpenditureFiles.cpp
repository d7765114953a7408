#include "export/files/Groups.h"

namespace files {

// Files 15-20, 26-29: not written yet.
FileWriter expenditureWriter(int) { return nullptr; }

} // namespace files
