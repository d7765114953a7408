/*
 * Holds the data module's small helpers: line counting, padding, build version, month length,
 * rounding to comma-decimal text and account class lookup. Rounding a double takes two steps.
 * roundedDigits writes the magnitude with 18 significant digits and rounds that digit string half
 * up to a count of decimal units. withComma then places the comma and the sign, and Arredonda
 * reads that text back as a double. None of the functions share state.
 */
#include "db/Routines.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#ifndef TCEPB_VERSION
#define TCEPB_VERSION "0.0.0.0"
#endif

namespace routines {

int QuantasLin(const QString& nomeDoArquivo) {
    QFile file(nomeDoArquivo);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    constexpr qint64 kChunk = 64 * 1024;
    std::array<char, kChunk> buffer;
    int lines = 0;
    // Starting at '\n' makes an empty file give 0, and only a final byte other than LF adds a line
    // for an unterminated last line.
    char last = '\n';
    qint64 got = 0;
    while ((got = file.read(buffer.data(), kChunk)) > 0) {
        lines += int(std::count(buffer.data(), buffer.data() + got, '\n'));
        // Only the last byte of the last chunk read decides whether a trailing line without an end
        // is counted.
        last = buffer[std::size_t(got - 1)];
    }
    return last == '\n' ? lines : lines + 1;
}

QString STRUM(QStringView numero, int tamanho) {
    if (numero.size() >= tamanho)
        return numero.toString();
    // Example: numero "42" with tamanho 5 gives "11142".
    QString out(tamanho - numero.size(), u'1');
    out.append(numero);
    return out;
}

QString GetBuildInfo() {
    // Always four numbers, whatever the project version spells out.
    const QStringList given = QString::fromLatin1(TCEPB_VERSION).split(u'.');
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint n = i < given.size() ? given[i].toUInt(&ok) : 0;
        parts << QString::number(ok ? n : 0);
    }
    return parts.join(u'.');
}

int Retorna_ultimo_dia_mes(int wmes, int wano) {
    return QDate(wano, wmes, 1).daysInMonth();
}

namespace {

constexpr int kSignificant = 18;
constexpr int kMaxDecimals = 18;

// The digits of value rounded to `decimals` decimals, as an unsigned integer
// text counting units of 10^-decimals ("0" when it rounds to zero).
std::string roundedDigits(double magnitude, int decimals) {
    if (magnitude == 0)
        return "0";
    // d.ddddddddddddddddde±x: the stored value to 18 significant digits.
    char sci[40];
    const auto res =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, kSignificant - 1);
    const std::string_view text(sci, std::size_t(res.ptr - sci));
    const std::size_t e = text.find('e');
    char digits[kSignificant];
    digits[0] = text[0];
    // digits holds the 18 significant digits without the point: the one before it and the 17 after
    // it.
    std::memcpy(digits + 1, text.data() + 2, kSignificant - 1);
    int exponent = 0;
    const char* expBegin = text.data() + e + 1;
    if (*expBegin == '+')
        ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);

    // Significant digits that stay: those before the point plus the decimals.
    const int keep = exponent + 1 + decimals;
    // Below zero, the leading digit lies more than one place under the last decimal, so the value
    // rounds to nothing. At zero, the leading digit alone decides, e.g. 0.006 with 2 decimals
    // gives "1", one unit of 0.01.
    if (keep < 0)
        return "0";
    if (keep == 0)
        return digits[0] >= '5' ? "1" : "0";
    // Past 18 significant digits the remaining places are written as zeros, and no rounding is
    // needed.
    if (keep >= kSignificant) {
        std::string out(digits, kSignificant);
        out.append(std::size_t(keep - kSignificant), '0');
        return out;
    }
    std::string out(digits, std::size_t(keep));
    if (digits[keep] >= '5') {
        int i = keep - 1;
        // Half-up carry: trailing 9s turn to 0 and the first lower digit is raised, or a leading 1
        // is added when all were 9, e.g. "999" becomes "1000".
        for (; i >= 0 && out[std::size_t(i)] == '9'; --i)
            out[std::size_t(i)] = '0';
        if (i >= 0)
            ++out[std::size_t(i)];
        else
            out.insert(out.begin(), '1');
    }
    return out;
}

// Units of 10^-decimals as fixed-point text with a comma.
QString withComma(std::string_view units, bool negative, int decimals) {
    // An all-zero result gets no minus sign, so -0.001 with 2 decimals gives "0,00".
    const bool zero = units.find_first_not_of('0') == std::string_view::npos;
    QString out;
    out.reserve(qsizetype(units.size()) + decimals + 3);
    if (negative && !zero)
        out += u'-';
    const qsizetype integerDigits = qsizetype(units.size()) - decimals;
    // With no more digits than decimals, zeros are padded after "0,", e.g. units "5" with 2
    // decimals gives "0,05".
    if (integerDigits <= 0) {
        out += u'0';
        if (decimals > 0) {
            out += u',';
            out += QString(-integerDigits, u'0');
        }
        out += QLatin1StringView(units.data(), qsizetype(units.size()));
        return out;
    }
    out += QLatin1StringView(units.data(), integerDigits);
    if (decimals > 0) {
        out += u',';
        out += QLatin1StringView(units.data() + integerDigits, decimals);
    }
    return out;
}

} // namespace

QString Arredonda2(double valor, int decimal) {
    if (std::isnan(valor))
        return QStringLiteral("NAN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Decimals outside 0 to 18 are clamped, so -1 behaves as 0.
    const int decimals = std::clamp(decimal, 0, kMaxDecimals);
    // signbit is also set for -0.0; withComma drops that sign because the digits are all zero.
    return withComma(roundedDigits(std::fabs(valor), decimals), std::signbit(valor), decimals);
}

QString Arredonda2(const Decimal& valor, int decimal) {
    const int decimals = std::clamp(decimal, 0, kMaxDecimals);
    if (decimals < valor.scale)
        return valor.rescaled(decimals).toString(u',');
    // More decimals than the value has: append zeros instead of scaling the
    // units, which could overflow.
    QString out = valor.toString(u',');
    // Example: a value of scale 2 asked for 4 decimals only gets two zeros appended; a comma is
    // added first when the value has no decimal places.
    if (valor.scale <= 0 && decimals > 0)
        out += u',';
    out += QString(decimals - std::max(valor.scale, 0), u'0');
    return out;
}

double Arredonda(double valor, int decimal) {
    // The comma goes back to a point so from_chars can parse it; the result is the double nearest
    // the rounded text.
    const QByteArray text = Arredonda2(valor, decimal).toLatin1().replace(',', '.');
    double result = 0;
    const auto [ptr, ec] = std::from_chars(text.constData(), text.constData() + text.size(), result);
    if (ec != std::errc())
        return valor; // NAN and INF
    return result;
}

QString TipoContabil(QStringView campo) {
    // The first rule whose prefix starts the code wins; the order matters.
    struct Rule {
        std::u16string_view prefix;
        char16_t type;
    };
    static constexpr Rule rules[] = {
        {u"311", u'1'},  {u"25", u'1'},   {u"26", u'1'},   {u"312", u'1'},  {u"1111", u'2'}, {u"1112", u'2'},
        {u"153", u'2'},  {u"1411", u'2'}, {u"1412", u'2'}, {u"2211", u'2'}, {u"2212", u'2'}, {u"4111", u'2'},
        {u"4112", u'2'}, {u"162", u'3'},  {u"121", u'3'},  {u"163", u'3'},  {u"151", u'3'},  {u"152", u'3'},
        {u"1119", u'4'}, {u"1419", u'4'}, {u"2219", u'4'}, {u"4119", u'4'}, {u"24", u'5'},   {u"32", u'6'},
    };
    // QChar and char16_t are both 16-bit UTF-16 units, so the view can use
    // std::u16string_view::starts_with.
    const std::u16string_view code(reinterpret_cast<const char16_t*>(campo.data()),
                                   std::size_t(campo.size()));
    for (const Rule& rule : rules)
        if (code.starts_with(rule.prefix))
            return QString(QChar(rule.type));
    // A code matching no prefix, including an empty one, gets class 7. Example: "15301" matches
    // "153" and gives "2", while "15101" gives "3".
    return QStringLiteral("7");
}

} // namespace routines
