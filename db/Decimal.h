#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// Exact fixed-point number: units * 10^-scale. NUMERIC columns arrive this way,
// so money never passes through binary floating point.
struct Decimal {
    qint64 units = 0;
    int scale = 0;

    static Decimal fromString(QStringView text, bool* ok = nullptr); // "." or "," as separator
    static Decimal fromDouble(double value, int scale);

    // Rounded half away from zero when the scale shrinks.
    Decimal rescaled(int newScale) const;
    QString toString(QChar separator = QLatin1Char('.')) const;
    double toDouble() const;
    bool isZero() const { return units == 0; }
    bool isNegative() const { return units < 0; }
    Decimal abs() const { return {units < 0 ? -units : units, scale}; }

    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a) { return {-a.units, a.scale}; }
    friend int compare(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return compare(a, b) == 0; }
    friend bool operator<(Decimal a, Decimal b) { return compare(a, b) < 0; }
    Decimal& operator+=(Decimal b) { return *this = *this + b; }
    Decimal& operator-=(Decimal b) { return *this = *this - b; }
};
Q_DECLARE_METATYPE(Decimal)
