#pragma once

#include <QString>

namespace demo {

struct Installation {
    QString iniPath;      // Qora.ini
    QString dataDir;      // the exercise folder (parameter file, database)
    QString databasePath; // QORA2010.FDB
    QString codeListDir;  // SAGRES code lists
    QString outputDir;    // where the demo's export writes
};

// Creates a demo installation in dir (which must not hold one already): settings
// in local mode for exercise 2010, the accounting database of a small municipality,
// the module's parameter file and the code-list folder.
// scale > 1 grows the municipality that many times (for benchmarks).
Installation createInstallation(const QString& dir, int scale = 1);

} // namespace demo
