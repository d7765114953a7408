#include "export/files/Groups.h"

namespace files {

// Files 21-25, 30-34: not written yet.
FileWriter revenueWriter(int) { return nullptr; }

} // namespace files
