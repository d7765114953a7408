#include "export/files/Groups.h"

namespace files {

// Files 35-44: not written yet.
FileWriter worksProcurementWriter(int) { return nullptr; }

} // namespace files
