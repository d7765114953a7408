#pragma once

#include "db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

// The text functions every field of the SAGRES files is made of. They are pure,
// never fail, and run once per field of every line, so they work in single
// passes over the input with one allocation for the result.
namespace enc {

// Primitives.

// The characters '0' to '9' of the text, in order.
QString OnlyDigits(QStringView text);

// Accented Latin letters become their plain letter; anything else stays.
QString RemoveAccents(QStringView text);

// Zeros on the left up to width; a text as long as width or longer is returned
// unchanged, never cut.
QString PadZeros(QStringView text, int width);

// Without CR and LF.
QString RemoveLineBreaks(QStringView text);

// Without '.'.
QString RemoveDots(QStringView text);

// ' " \ / and CR become one blank each, '-' is deleted, accents are removed,
// letters are upper-cased and blanks are trimmed from both ends (only U+0020;
// a line feed is kept, even at the ends).
QString CleanText(QStringView text);

// Dots deleted, CleanText, all blanks deleted, PadZeros to width; never cut.
QString NumberField(QStringView text, int width);

// Exactly width characters: the text's first width characters, blank-padded.
QString TextField(int width, QStringView text);

// "ddmmyyyy"; a null or invalid date is the empty date 30/12/1899.
QString DateField(QDate date);

// False for the empty date (30/12/1899) and for dates that are not real.
bool IsValidDate(QDate date);

// Field recipes.

// Code or number field: TextField(width, NumberField(text, width)), so a value
// too long is cut on the right.
QString CodeField(QStringView text, int width);

// The integer in decimal through the code recipe (a minus sign is deleted).
QString IntegerField(qint64 value, int width);

// Text field: TextField(width, CleanText(text)).
QString Text(QStringView text, int width);

// Text field of columns that may hold line breaks: they are removed first.
QString FreeText(QStringView text, int width);

// Date field of 8 characters; a null date gives "30121899".
QString Date(QDate date);

// Money field of width 16: two decimals, comma, zeros on the left, no sign.
// The Decimal form rounds exactly, the double form as the stored binary value
// rounds (see routines::Arredonda2).
QString Money(const Decimal& value);
QString Money(double value);

// CPF/CNPJ and other document numbers: only the digits, then the code recipe.
QString Document(QStringView text, int width);

// First and last field of most records: the unit placeholder "000000".
QString Placeholder();

} // namespace enc
