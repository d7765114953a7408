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

} // namespace schema
