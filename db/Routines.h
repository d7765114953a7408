#pragma once

#include "db/Decimal.h"

#include <QString>
#include <QStringView>

// Small routines of the data module; it forwards to these so that they can be
// used and tested without a database.
namespace routines {

// Number of lines of a text file: every line end (LF, so also CR LF) closes a
// line, and a last line without line end counts too. An empty file, or one
// that cannot be opened, gives 0.
int QuantasLin(const QString& nomeDoArquivo);

// NUMERO left-padded with '1' characters up to TAMANHO; never cut.
QString STRUM(QStringView numero, int tamanho);

// Version of the build as "major.minor.release.build".
QString GetBuildInfo();

// Day number of the last day of month wmes of year wano (0 for a month that
// does not exist).
int Retorna_ultimo_dia_mes(int wmes, int wano);

// Fixed-point text of valor with `decimal` decimals (0 to 18). The stored
// binary value is first written with 18 significant digits and that digit
// string is then rounded half up at the last decimal, so 2.345, stored as
// 2.34500000000000019..., gives "2,35" while 1.005, stored as 1.00499999...,
// gives "1,00". Comma as decimal separator, no thousands separators, '-' for
// negatives (none when the result is zero).
QString Arredonda2(double valor, int decimal);

// The same text for an exact value, rounded half away from zero.
QString Arredonda2(const Decimal& valor, int decimal);

// valor rounded to `decimal` decimals: Arredonda2's text read back.
double Arredonda(double valor, int decimal);

// Class digit ("1" to "7") of an accounting account code, by its prefix.
QString TipoContabil(QStringView campo);

} // namespace routines
