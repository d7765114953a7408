/*
 * Copies one cursor row into a hash keyed by upper-cased column names, and converts stored values
 * to text or integers for readers.
 */
#include "db/Record.h"

Record Record::fromRow(const fb::Statement& row) {
    Record r;
    for (int i = 0; i < row.columnCount(); ++i) {
        const QString key = row.columnName(i).toUpper();
        // When two columns differ only in case or repeat a name, the first one is kept.
        if (!r.m_values.contains(key))
            r.m_values.insert(key, row.value(i));
    }
    return r;
}

QString Record::text(const QString& name) const {
    const QVariant v = value(name);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.canConvert<Decimal>() && v.typeId() == QMetaType::fromType<Decimal>().id())
        return v.value<Decimal>().toString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

qint64 Record::toInt64(const QString& name) const {
    const QVariant v = value(name);
    // Decimals are rescaled to zero decimals; any other value goes through its trimmed text, so
    // non-numeric text gives 0.
    if (v.typeId() == QMetaType::fromType<Decimal>().id())
        return v.value<Decimal>().rescaled(0).units;
    return v.toString().trimmed().toLongLong();
}
