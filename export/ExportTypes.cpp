/*
 * Builds the Period for a month and an exercise year given as text: quoted dd.mm.yyyy bounds for
 * query text, the two-digit month, mmyyyy, and the matching QDate bounds.
 */
#include "export/ExportTypes.h"

#include "db/Routines.h"

Period Period::of(int month, const QString& mexer) {
    Period p;
    p.mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    const int year = mexer.toInt();
    const int last = routines::Retorna_ultimo_dia_mes(month, year);
    const QString apos = QStringLiteral("'");
    p.sDtIni = apos + QStringLiteral("01.") + p.mm + QLatin1Char('.') + mexer + apos;
    // The day count is not zero-filled, so a last day of 9 would give '9.mm.yyyy'.
    p.sDtFim = apos + QString::number(last) + QLatin1Char('.') + p.mm + QLatin1Char('.') + mexer + apos;
    p.mmyyyy = p.mm + mexer;
    p.first = QDate(year, month, 1);
    p.last = QDate(year, month, last);
    return p;
}
