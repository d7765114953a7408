#pragma once

#include "db/Firebird.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// A query's rows held in memory for an editing window: the rows are read
// once, edited, appended and deleted in memory, and the changes written back
// to one table in the caller's transaction when the user saves. Changes that
// fail stay pending, so the next save tries them again.
class CachedTable {
public:
    enum class Type { Text, Integer, Numeric, Date };
    struct Field {
        QString name;
        Type type = Type::Text;
        int width = 0;         // characters of a text field; 0 when not limited
        bool key = false;      // identifies the row in updates and deletions
        bool required = false; // must have a value before a row is posted
        bool readOnly = false; // not edited by the user
        bool writable = true;  // written back to the table (false: a column of a join)

        Field(QString n, Type t = Type::Text, int w = 0) : name(std::move(n)), type(t), width(w) {}
        Field& asKey() {
            key = required = true;
            return *this;
        }
        Field& asRequired() {
            required = true;
            return *this;
        }
        Field& asReadOnly() {
            readOnly = true;
            return *this;
        }
        Field& notWritten() {
            writable = false;
            readOnly = true;
            return *this;
        }
    };

    // How an update or deletion finds its row.
    enum class WhereMode {
        KeyOnly, // the key fields
        Changed, // the key fields and the values read of the changed columns
        All,     // every writable column with the value it had when read
    };

    struct ApplyError {
        int row = -1; // the row's position, -1 for a deleted row
        QString message;
    };

    CachedTable(QString table, QList<Field> fields, WhereMode mode = WhereMode::All);

    const QList<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // case-insensitive; -1 when absent

    // Reads the rows of a SELECT whose columns carry the fields' names (extra
    // columns are ignored, missing ones stay null). Drops every pending change.
    // Parameters ("?") are bound in order.
    void open(fb::Transaction& tra, const QString& sql, const QList<QVariant>& params = {});
    // In its own read-committed transaction.
    void open(fb::Connection& connection, const QString& sql, const QList<QVariant>& params = {});
    void close();
    bool isOpen() const { return m_open; }

    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString& field) const { return value(row, fieldIndex(field)); }
    QString text(int row, const QString& field) const; // null gives ""
    void setValue(int row, int field, const QVariant& value);
    void setValue(int row, const QString& field, const QVariant& value) {
        setValue(row, fieldIndex(field), value);
    }
    // A value worked out from the row's others when it is read: no change to save.
    void setComputed(int row, const QString& field, const QVariant& value);
    // A new row at the end, every field null; returns its position.
    int appendRow();
    void deleteRow(int row);

    // The required fields without a value in a row, by name.
    QStringList missingRequired(int row) const;

    // The first row whose field equals the value (texts compared trimmed,
    // case-sensitive), from a starting row.
    std::optional<int> locate(const QString& field, const QVariant& value, int from = 0) const;

    bool hasChanges() const;
    int changeCount() const;
    bool isModified(int row) const;
    bool isInserted(int row) const;

    // Writes every pending change (insertions, updates, deletions in the
    // order they were made) in the transaction and returns the errors; an
    // update or deletion that finds no row is an error. Nothing leaves the
    // change log here: after a commit call commitChanges(); after a rollback
    // everything stays pending.
    QList<ApplyError> applyUpdates(fb::Transaction& tra);
    // The changes were committed: the values now read are those written.
    void commitChanges();
    // Undoes every pending change in memory.
    void cancelUpdates();

private:
    enum class State { Unchanged, Modified, Inserted };
    struct Row {
        QList<QVariant> current;
        QList<QVariant> original;
        State state = State::Unchanged;
        quint64 changeSeq = 0;
    };
    struct Deleted {
        QList<QVariant> original;
        quint64 changeSeq = 0;
    };

    QList<int> changedColumns(const Row& r) const;
    void whereClause(const QList<QVariant>& original, const QList<int>& changed, QString& sql,
                     QList<QVariant>& params) const;
    QString applyRow(fb::Transaction& tra, const Row& r);
    QString applyDelete(fb::Transaction& tra, const Deleted& d);
    void touch(Row& r);

    QString m_table;
    QList<Field> m_fields;
    WhereMode m_mode;
    std::vector<Row> m_rows;
    std::vector<Deleted> m_deleted;
    quint64 m_seq = 0;
    bool m_open = false;
};

// The save of an editing window: every pending change in one read-committed
// transaction, committed when all went through; otherwise rolled back with
// everything left pending. Database errors that prevent the save from
// starting are thrown.
bool saveChanges(fb::Connection& connection, CachedTable& table,
                 QList<CachedTable::ApplyError>* errors = nullptr);

// Same value for the cache: nulls equal, texts compared as read.
bool sameValue(const QVariant& a, const QVariant& b);
