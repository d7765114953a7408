/*
 * Implements exact fixed-point arithmetic on an integer count of units with a decimal scale.
 * Parsing, rescaling and printing work only on the integer and powers of ten. Addition and
 * comparison first bring both operands to the larger scale, which only multiplies and so never
 * rounds.
 */
#include "db/Decimal.h"

#include <cmath>

namespace {
// Returns 1 for n of zero or below.
qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

// Accepts an optional sign, digits and at most one "." or ",". For example, "12,50" gives units
// 1250 at scale 2, and "5." gives 5 at scale 0. An empty text, a lone sign, a second separator or
// any other character gives zero with ok false.
Decimal Decimal::fromString(QStringView text, bool* ok) {
    Decimal d;
    bool good = false, negative = false, seenSep = false;
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            // Stops before units would overflow; the unread digits then make the result invalid.
            if (d.units > (std::numeric_limits<qint64>::max() - 9) / 10)
                break;
            d.units = d.units * 10 + c.digitValue();
            if (seenSep)
                ++d.scale;
            good = true;
        } else if ((c == u'.' || c == u',') && !seenSep) {
            seenSep = true;
        } else {
            good = false;
            break;
        }
    }
    if (i < text.size())
        good = false;
    if (negative)
        d.units = -d.units;
    if (ok)
        *ok = good;
    return good ? d : Decimal{};
}

Decimal Decimal::fromDouble(double value, int scale) {
    return {static_cast<qint64>(std::llround(value * static_cast<double>(pow10(scale)))), scale};
}

Decimal Decimal::rescaled(int newScale) const {
    if (newScale >= scale)
        return {units * pow10(newScale - scale), newScale};
    const qint64 div = pow10(scale - newScale);
    qint64 q = units / div;
    const qint64 r = units % div;
    // Rounds half away from zero: 1.25 (125, scale 2) to scale 1 gives q 12, r 5, and 2*5 >= 10
    // gives 13, i.e. 1.3. -1.25 gives -13.
    if (2 * (r < 0 ? -r : r) >= div)
        q += units < 0 ? -1 : 1;
    return {q, newScale};
}

QString Decimal::toString(QChar separator) const {
    const qint64 a = units < 0 ? -units : units;
    QString digits = QString::number(a);
    if (scale > 0) {
        // Pads with zeros so at least one digit precedes the separator: units 5 at scale 2 becomes
        // "005", then "0.05".
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - scale, separator);
    }
    return units < 0 ? QLatin1Char('-') + digits : digits;
}

double Decimal::toDouble() const { return static_cast<double>(units) / static_cast<double>(pow10(scale)); }

Decimal operator+(Decimal a, Decimal b) {
    const int s = std::max(a.scale, b.scale);
    return {a.rescaled(s).units + b.rescaled(s).units, s};
}

// Negation keeps b's scale, so the scale handling of operator+ applies unchanged.
Decimal operator-(Decimal a, Decimal b) { return a + (-b); }

int compare(Decimal a, Decimal b) {
    const int s = std::max(a.scale, b.scale);
    const qint64 x = a.rescaled(s).units, y = b.rescaled(s).units;
    return x < y ? -1 : (x > y ? 1 : 0);
}
