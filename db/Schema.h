#pragma once

#include "db/Firebird.h"

#include <QString>

namespace schema {

// The accounting database objects this module relies on, as an isql-style script.
QString schemaScript();
// The demo municipality's rows.
QString demoScript();

// Creates an empty database with the schema (embedded engine for plain paths).
void createDatabase(const fb::ConnectionParams& params);

// Recomputes the selectivity of every index. Indexes created on empty tables
// keep a selectivity of zero, and with it the optimizer takes a date index
// over a (key, date) one and look-ups by key scan the whole period; a restore
// does this too, so a loaded database should get it once its rows are in.
void refreshIndexStatistics(fb::Connection& connection);

} // namespace schema
