#pragma once

#include "db/Firebird.h"

namespace demo {

// Grows the demo municipality (already loaded on the connection) scale times:
// consistent synthetic rows for every table the export reads, bulk-inserted
// with prepared statements in large transactions.
void addScaledData(fb::Connection& connection, int scale);

} // namespace demo
