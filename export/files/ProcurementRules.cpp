/*
 * Turns a procurement number typed as "number/year" into the 9-character procurement field, and a
 * modality described in words into its 2-character code. procurementNumber stores every full year
 * it derives in the run state under one fixed key, so a later number typed without a year takes
 * the most recent one; until a year has been stored, the exerciseYear passed in is used.
 */
#include "export/files/ProcurementRules.h"

#include "export/Encoding.h"
#include "export/ExportRun.h"

namespace files {
namespace {
const QString kYearKey = QStringLiteral("procurement.year");
}

QString procurementNumber(const QString& numlic, RunState& state, const QString& exerciseYear) {
    const QString text = numlic.trimmed();
    if (text.isEmpty())
        return QStringLiteral("000000000");
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString number = text.left(slash).trimmed();
        const QString year = text.mid(slash + 1).trimmed().left(10);
        QString fullYear;
        // Two-digit years starting with 0 or 1 get "20" and those starting with 9 get "19". For
        // example, "12/10" gives year "10", then "2010", and "12" + "2010" is zero-padded to 9
        // characters.
        if (year.startsWith(u'0') || year.startsWith(u'1'))
            fullYear = QStringLiteral("20") + year;
        else if (year.startsWith(u'9'))
            fullYear = QStringLiteral("19") + year;
        else if (year.size() == 4 && year.startsWith(u'2'))
            fullYear = year; // already written in full, e.g. 12/2010
        // A year that fits no rule, such as "20" (starts with 2 but is not 4 long), gives the bare
        // number, and nothing is stored for later numbers.
        if (fullYear.isEmpty())
            return enc::TextField(9, number);
        state.values.insert(kYearKey, fullYear);
        return enc::TextField(9, enc::PadZeros(number + fullYear, 9));
    }
    // A number without its year takes the latest year of the run.
    const QString year = state.values.value(kYearKey, exerciseYear).toString();
    return enc::TextField(9, enc::PadZeros(text, 5) + year);
}

QString modalityCode(const QString& licit) {
    // Rules are tried in the listed order and the first substring found wins, case-sensitively.
    // For example, "CONCORRENCIA" contains "CONCORR" and gives "01". A text that matches nothing
    // falls to "09", the same code as DISPENSA and INEXI.
    static const std::pair<const char16_t*, const char*> rules[] = {
        {u"PREG", "00"},  {u"CONCORR", "01"}, {u"TOMADA", "02"},   {u"CONVITE", "03"},
        {u"CONCURSO", "04"}, {u"LEIL", "05"}, {u"DISPENSA", "09"}, {u"INEXI", "09"},
    };
    for (const auto& [text, code] : rules)
        if (licit.contains(QStringView(text)))
            return QString::fromLatin1(code);
    return QStringLiteral("09");
}

} // namespace files
