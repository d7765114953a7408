/*
 * Builds the parameter file's location from path code "D" and opens a fresh IniFile for each read
 * or write.
 */
#include "db/ParamFile.h"

#include "db/IniFile.h"
#include "db/Settings.h"

using namespace Qt::StringLiterals;

QString ParamFile::path() {
    return settings::ResolvePath(u"D"_s) + FileName.toString();
}

QString ParamFile::read(QStringView section, QStringView key) {
    return IniFile(path()).readString(section, key);
}

void ParamFile::write(QStringView section, QStringView key, const QString& value) {
    IniFile(path()).writeString(section, key, value);
}
