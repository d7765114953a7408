#pragma once

#include <QString>

struct RunState;

// Rules shared by the commitment file and the procurement and contract files.
namespace files {

// The procurement number field (9 characters) from the suite's number such as
// "12/10". The year it derives is remembered in the run state for later numbers
// without one; exerciseYear is used while nothing is remembered.
QString procurementNumber(const QString& numlic, RunState& state, const QString& exerciseYear);

// The modality code (2 characters) from the modality described in words.
QString modalityCode(const QString& licit);

} // namespace files
