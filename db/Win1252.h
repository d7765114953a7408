#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1252 is the code page of the accounting database and of the SAGRES
// files. A 32-entry table covers its difference from Latin-1, which is smaller
// and more predictable than depending on an ICU-enabled codec being present.
namespace win1252 {

QString decode(const char* data, qsizetype size);
inline QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

// Characters without a Windows-1252 form become '?'.
QByteArray encode(QStringView text);
void appendEncoded(QByteArray& out, QStringView text);

} // namespace win1252
