#pragma once

// A small layer over Firebird's own client interface: one connection, explicit
// transactions, statements prepared once with bound parameters, forward-only
// cursors with typed columns. Text travels as Windows-1252.

#include "db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace fb {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int sqlCode = 0);
    const QString& message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }

private:
    QString m_message;
    int m_sqlCode;
};

struct ConnectionParams {
    QString database; // file path (embedded engine) or host[/port]:path (server)
    QString user;
    QString password;
    QString charset = QStringLiteral("WIN1252");
};

enum class Isolation { ReadCommitted, Snapshot };

struct TransactionOptions {
    Isolation isolation = Isolation::ReadCommitted;
    bool wait = true;
    bool readOnly = false;

    // Editing windows: see colleagues' commits, wait on their locks.
    static TransactionOptions readCommitted() { return {}; }
    // An export: one consistent state of the whole database.
    static TransactionOptions readOnlySnapshot() { return {Isolation::Snapshot, true, true}; }
};

class Transaction;

class Connection final {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const ConnectionParams& params);
    // Creates a new database (dialect 3, WIN1252) and leaves this connection on it.
    void create(const ConnectionParams& params, int pageSize = 8192);
    void close();
    bool isOpen() const { return m_attachment != nullptr; }
    const ConnectionParams& params() const { return m_params; }

    // Runs an isql-style script: statements end with the terminator, SET TERM changes
    // it, DDL is committed statement by statement, everything else at the end.
    void executeScript(const QString& script);
    // One statement in its own read-committed transaction, committed.
    void executeImmediate(const QString& sql);

    Firebird::IAttachment* handle() const { return m_attachment; }

private:
    Firebird::IAttachment* m_attachment = nullptr;
    ConnectionParams m_params;
};

class Transaction final {
public:
    Transaction(Connection& connection, TransactionOptions options = {});
    ~Transaction(); // rolls back unless committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_tra != nullptr; }
    Connection& connection() const { return m_connection; }
    Firebird::ITransaction* handle() const { return m_tra; }

private:
    Connection& m_connection;
    Firebird::ITransaction* m_tra = nullptr;
};

// Splits a script into statements the way isql does (SET TERM, quotes, comments).
QStringList splitScript(const QString& script);

class Statement final {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    bool isDdl() const;
    // The optimizer's access plan, as isql shows it with SET PLAN.
    QString plan() const;
    void bindNull(int index);
    void bind(int index, const QString& value);
    void bind(int index, const char* value) { bind(index, QString::fromUtf8(value)); }
    void bind(int index, qint64 value);
    void bind(int index, int value) { bind(index, qint64(value)); }
    void bind(int index, double value);
    void bind(int index, Decimal value);
    void bind(int index, QDate value);
    void bindVariant(int index, const QVariant& value);

    // Runs a statement without a cursor; returns the rows it touched.
    qint64 execute();
    // Opens the cursor with the parameters bound so far.
    void open();
    bool next();
    // Reads up to max rows ahead (next() serves them first); returns how many
    // are waiting. atEnd() then tells whether the cursor is exhausted.
    int fetchAhead(int max);
    // Reads the whole rest of the result now, so that its size is known before
    // its rows are used: up to inMemory rows wait in memory as with
    // fetchAhead(), the others in a temporary file. Returns how many rows are
    // waiting; next() serves them in order. At most memoryBytes of rows
    // are kept in memory, whatever inMemory says.
    qint64 fetchAll(int inMemory, qsizetype memoryBytes = qsizetype(4) << 20);
    bool atEnd() const { return m_eof; }
    void close();
    bool isOpen() const { return m_cursor != nullptr; }

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString& name) const; // -1 when absent; case-insensitive
    int column(const QString& name) const;      // throws when absent

    bool isNull(int column) const;
    QString text(int column) const; // null gives ""; numbers in plain notation
    qint64 toInt64(int column) const;
    int toInt(int column) const { return int(toInt64(column)); }
    double toDouble(int column) const;
    Decimal toDecimal(int column) const;
    QDate toDate(int column) const; // null gives an invalid date
    QVariant value(int column) const;

    bool isNull(const QString& name) const { return isNull(column(name)); }
    QString text(const QString& name) const { return text(column(name)); }
    qint64 toInt64(const QString& name) const { return toInt64(column(name)); }
    int toInt(const QString& name) const { return toInt(column(name)); }
    double toDouble(const QString& name) const { return toDouble(column(name)); }
    Decimal toDecimal(const QString& name) const { return toDecimal(column(name)); }
    QDate toDate(const QString& name) const { return toDate(column(name)); }
    QVariant value(const QString& name) const { return value(column(name)); }

private:
    struct Column;
    struct Param;
    struct Spill;
    void buildInput();
    const Column& col(int column) const;
    const unsigned char* data(const Column& c) const;

    Transaction& m_tra;
    Firebird::IStatement* m_stmt = nullptr;
    Firebird::IResultSet* m_cursor = nullptr;
    Firebird::IMessageMetadata* m_outMeta = nullptr;
    Firebird::IMessageMetadata* m_inMeta = nullptr;
    std::vector<unsigned char> m_outBuffer;
    std::vector<unsigned char> m_inBuffer;
    std::vector<Column> m_columns;
    std::vector<Param> m_params;
    QHash<QString, int> m_byName;
    QByteArray m_inSignature;
    std::deque<std::vector<unsigned char>> m_ahead;
    std::unique_ptr<Spill> m_spill; // rows read by fetchAll() beyond those in m_ahead
    bool m_eof = false;
};

// Quote-doubled SQL text literal, for the few places where a value must be
// pasted into SQL text rather than bound.
QString quoted(const QString& value);

} // namespace fb
