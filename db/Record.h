#pragma once

#include "db/Decimal.h"
#include "db/Firebird.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

// One row copied out of a cursor, with case-insensitive column names: what the
// small shared data sets (client record, entities) hand to their readers.
class Record {
public:
    static Record fromRow(const fb::Statement& row);

    bool isEmpty() const { return m_values.isEmpty(); }
    bool contains(const QString& name) const { return m_values.contains(name.toUpper()); }
    QVariant value(const QString& name) const { return m_values.value(name.toUpper()); }
    QString text(const QString& name) const; // null or missing gives ""
    qint64 toInt64(const QString& name) const;
    QDate toDate(const QString& name) const { return value(name).toDate(); }
    void set(const QString& name, const QVariant& v) { m_values.insert(name.toUpper(), v); }

private:
    QHash<QString, QVariant> m_values;
};

