/*
 * Wraps the Firebird object API in Connection, Transaction and Statement classes, and turns every
 * engine error into a DatabaseError that carries the formatted status text and the SQL code. A
 * Connection attaches to or creates a database, and runs single statements or whole scripts that
 * are split on a terminator the script itself can change. A Statement is prepared inside a
 * Transaction and uses that transaction's handle on every execute, open and blob read. Values
 * given to the bind calls are only stored; execute or open packs them into an input message whose
 * layout follows the bound values. Fetched rows land in one output buffer that the typed accessors
 * read, and fetchAll can queue some rows in memory and spill the rest to a temporary file, which
 * next drains before it reads from the cursor again.
 */
#include "db/Firebird.h"

#include "db/Win1252.h"

#include <firebird/Interface.h>

#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstring>

using namespace Firebird;

namespace fb {
namespace {

// SQL dialect passed to every prepare; it matches the dialect written into databases that create
// makes.
constexpr unsigned kDialect = 3;
// Character set id put on every text parameter in the input message, so the server reads bound
// bytes as WIN1252, the encoding local8 produces.
constexpr unsigned kCharsetWin1252 = 53;

// The function-local static fetches the master interface once, and every helper here shares it.
IMaster* master() {
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util() { return master()->getUtilInterface(); }

// formatStatus writes a NUL-terminated message into the fixed buffer, so a longer message is cut
// to fit it; the bytes are decoded as WIN1252.
QString statusText(IStatus* status) {
    char buf[4096];
    util()->formatStatus(buf, sizeof buf, status);
    return win1252::decode(buf, qsizetype(std::strlen(buf)));
}

// The SQL code comes from the legacy status vector. Being noreturn lets the catch branch in
// guarded end without returning a value.
[[noreturn]] void rethrow(const FbException& e) {
    const ISC_STATUS* vector = e.getStatus()->getErrors();
    throw DatabaseError(statusText(e.getStatus()), int(isc_sqlcode(vector)));
}

// Every call goes through a status wrapper that turns errors into exceptions.
struct Status {
    // Each holder takes its own status object and disposes of it in the destructor, so a status
    // never outlives the call that uses it.
    IStatus* raw = master()->getStatus();
    ThrowStatusWrapper wrapper{raw};
    ~Status() { raw->dispose(); }
    ThrowStatusWrapper* operator->() { return &wrapper; }
    operator ThrowStatusWrapper*() { return &wrapper; }
};

// Runs f and maps FbException to DatabaseError; any other exception passes through unchanged. The
// return type is whatever f returns.
template <typename F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const FbException& e) {
        rethrow(e);
    }
}

// SQL text and bound text parameters are always sent as WIN1252 bytes.
QByteArray local8(const QString& s) { return win1252::encode(s); }

} // namespace

// what() carries the UTF-8 form of the message, while the QString copy keeps the text for Qt
// callers.
DatabaseError::DatabaseError(const QString& message, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode) {}

// Doubles each embedded single quote and wraps the result in quotes, e.g. it's becomes 'it''s'.
QString quoted(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;

// Errors from detach are swallowed, because a destructor that throws during unwinding would
// terminate the program.
Connection::~Connection() {
    try {
        close();
    } catch (...) {
    }
}

namespace {
// A positive pageSize means creation, which adds page size, dialect 3, the WIN1252 default charset
// and unforced writes. User and password are left out when empty, but the connection charset is
// always sent. The caller disposes of the returned builder.
IXpbBuilder* makeDpb(ThrowStatusWrapper* st, const ConnectionParams& params, int pageSize) {
    IXpbBuilder* dpb = util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    if (!params.user.isEmpty())
        dpb->insertString(st, isc_dpb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        dpb->insertString(st, isc_dpb_password, params.password.toUtf8().constData());
    dpb->insertString(st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
    if (pageSize > 0) {
        dpb->insertInt(st, isc_dpb_page_size, pageSize);
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
        dpb->insertString(st, isc_dpb_set_db_charset, "WIN1252");
        // Creation runs a long DDL script; waiting for the disk on every commit
        // would make it crawl. Databases this module creates are demos and tests.
        dpb->insertInt(st, isc_dpb_force_write, 0);
    }
    return dpb;
}
} // namespace

// Attaches to (or creates, with a page size) the database of params.
static IAttachment* attach(const ConnectionParams& params, int pageSize) {
    // The local Release struct disposes of the builder and releases the dispatcher on both success
    // and exception. The database path is encoded in the local 8-bit code page, not WIN1252.
    return guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        IXpbBuilder* dpb = makeDpb(st, params, pageSize);
        IProvider* prov = master()->getDispatcher();
        struct Release {
            IXpbBuilder* dpb;
            IProvider* prov;
            ~Release() {
                dpb->dispose();
                prov->release();
            }
        } release{dpb, prov};
        const QByteArray path = params.database.toLocal8Bit();
        return pageSize > 0 ? prov->createDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st))
                            : prov->attachDatabase(st, path.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
    });
}

// Any previous attachment is closed first. m_params changes only after attach succeeds, so a
// failed open leaves the connection closed with the old params.
void Connection::open(const ConnectionParams& params) {
    close();
    m_attachment = attach(params, 0);
    m_params = params;
}

// A pageSize of zero or less becomes 8192, so create always takes the creation path in attach.
void Connection::create(const ConnectionParams& params, int pageSize) {
    close();
    m_attachment = attach(params, pageSize > 0 ? pageSize : 8192);
    m_params = params;
}

// The member is cleared before detach, so a second close is a no-op even after a failure. On
// success detach releases the interface; on failure it is released here and the error is rethrown
// as a DatabaseError.
void Connection::close() {
    if (!m_attachment)
        return;
    IAttachment* att = m_attachment;
    m_attachment = nullptr;
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        try {
            att->detach(st);
        } catch (...) {
            att->release();
            throw;
        }
    });
}

// Runs the statement in its own transaction; if execute throws, the Transaction destructor rolls
// it back.
void Connection::executeImmediate(const QString& sql) {
    Transaction tra(*this);
    Statement stmt(tra, sql);
    stmt.execute();
    tra.commit();
}

// Scans character by character and copies quoted literals whole, so a terminator inside a string
// does not split a statement. SET TERM statements change the terminator and are not emitted. For
// example, "SET TERM ^ ;" then "CREATE PROCEDURE P AS BEGIN x; END^" then "SET TERM ; ^" yields
// one statement that keeps its inner semicolon.
QStringList splitScript(const QString& script) {
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    // Matched against a whole trimmed statement; any run of non-space characters becomes the new
    // terminator.
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Empty pieces, from consecutive terminators or comment-only text, are dropped.
    auto flush = [&] {
        const QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty())
            return;
        const auto m = setTerm.match(stmt);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out.append(stmt);
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        // The copy runs through the closing quote; an unclosed quote takes the rest of the script.
        if (c == u'\'' || c == u'"') {
            const qsizetype end = script.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
            // A doubled quote continues the literal; the next pass handles it.
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            current += u'\n';
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            // An unterminated block comment runs to the end of the script.
            const qsizetype stop = end < 0 ? n : end + 2;
            // Comments inside PSQL bodies are harmless; outside they are dropped.
            current += u' ';
            i = stop;
        } else if (script.mid(i, term.size()) == term) {
            flush();
            i += term.size();
        } else {
            current += c;
            ++i;
        }
    }
    // Picks up a last statement that has no terminator.
    flush();
    return out;
}

// A DDL statement is committed at once and a fresh transaction is started, so later statements run
// against committed metadata. If a statement fails, the unique_ptr's destruction rolls back the
// current transaction only; earlier commits stay.
void Connection::executeScript(const QString& script) {
    const QStringList statements = splitScript(script);
    auto tra = std::make_unique<Transaction>(*this);
    for (const QString& sql : statements) {
        Statement stmt(*tra, sql);
        stmt.execute();
        if (stmt.isDdl()) {
            tra->commit();
            tra = std::make_unique<Transaction>(*this);
        }
    }
    tra->commit();
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Connection& connection, TransactionOptions options) : m_connection(connection) {
    // Checked up front so a closed connection gives a readable error rather than a null handle
    // call.
    if (!connection.isOpen())
        throw DatabaseError(QStringLiteral("Conexão com o banco de dados não está aberta"));
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        IXpbBuilder* tpb = util()->getXpbBuilder(st, IXpbBuilder::TPB, nullptr, 0);
        // Read committed with record versions reads the latest committed version without waiting
        // on uncommitted changes; otherwise the transaction runs in snapshot (concurrency) mode.
        if (options.isolation == Isolation::ReadCommitted) {
            tpb->insertTag(st, isc_tpb_read_committed);
            tpb->insertTag(st, isc_tpb_rec_version);
        } else {
            tpb->insertTag(st, isc_tpb_concurrency);
        }
        tpb->insertTag(st, options.wait ? isc_tpb_wait : isc_tpb_nowait);
        tpb->insertTag(st, options.readOnly ? isc_tpb_read : isc_tpb_write);
        // The parameter block is disposed of on both the success and the failure path.
        try {
            m_tra = connection.handle()->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
}

// A transaction that was neither committed nor rolled back is undone here, so work left behind by
// an exception is discarded. Errors are swallowed.
Transaction::~Transaction() {
    try {
        rollback();
    } catch (...) {
    }
}

// A no-op after a commit or rollback. m_tra is cleared only after a successful commit, so after a
// failed commit the destructor still rolls back.
void Transaction::commit() {
    if (!m_tra)
        return;
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        m_tra->commit(st); // releases the interface on success
        m_tra = nullptr;
    });
}

// The handle is cleared first; if rollback fails, the interface is released and the error is
// rethrown.
void Transaction::rollback() {
    if (!m_tra)
        return;
    ITransaction* t = m_tra;
    m_tra = nullptr;
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        try {
            t->rollback(st);
        } catch (...) {
            t->release();
            throw;
        }
    });
}

// ---------------------------------------------------------------- Statement

struct Statement::Column {
    QString name;
    // Used for name lookups, so column names match regardless of case.
    QString key; // the name in upper case
    // With the nullable bit masked off, the switches can compare it directly with the SQL_*
    // constants.
    unsigned type = 0; // without the nullable bit
    unsigned subType = 0;
    // Engine scale, zero or negative, e.g. -2 for two decimal places.
    int scale = 0;
    // Declared byte length; text uses it for CHAR columns.
    unsigned length = 0;
    // Byte offsets of the value and of its 2-byte null indicator in m_outBuffer.
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

struct Statement::Param {
    // One Param per input parameter; the default kind is Null until something is bound.
    enum Kind { Null, Text, Int, Double, Date } kind = Null;
    QByteArray text;
    qint64 integer = 0;
    // Decimal places for Int parameters, as a positive count; buildInput negates it for the
    // engine.
    int scale = 0;
    double real = 0;
    QDate date;
};

// Prepares with metadata prefetched, sizes m_params from the input metadata and records each
// output column's layout. The output buffer is zero-filled to the message length.
Statement::Statement(Transaction& transaction, const QString& sql) : m_tra(transaction) {
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        const QByteArray text = local8(sql);
        m_stmt = transaction.connection().handle()->prepare(st, transaction.handle(), unsigned(text.size()),
                                                            text.constData(), kDialect,
                                                            IStatement::PREPARE_PREFETCH_METADATA);
        m_inMeta = m_stmt->getInputMetadata(st);
        m_params.resize(m_inMeta->getCount(st));
        m_outMeta = m_stmt->getOutputMetadata(st);
        const unsigned count = m_outMeta->getCount(st);
        m_columns.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Column& c = m_columns[i];
            const char* alias = m_outMeta->getAlias(st, i);
            // Falls back to the field name when the alias is null or empty.
            c.name = QString::fromUtf8(alias && *alias ? alias : m_outMeta->getField(st, i));
            c.type = m_outMeta->getType(st, i) & ~1u;
            c.subType = unsigned(m_outMeta->getSubType(st, i));
            c.scale = m_outMeta->getScale(st, i);
            c.length = m_outMeta->getLength(st, i);
            c.offset = m_outMeta->getOffset(st, i);
            c.nullOffset = m_outMeta->getNullOffset(st, i);
            c.key = c.name.toUpper();
            // With duplicate names, only the first column is kept in the map.
            if (!m_byName.contains(c.key))
                m_byName.insert(c.key, int(i));
        }
        m_outBuffer.assign(m_outMeta->getMessageLength(st), 0);
    });
}

// Closes any cursor, releases both metadata objects and frees the statement; if free fails, the
// interface is released instead.
Statement::~Statement() {
    try {
        close();
    } catch (...) {
    }
    if (m_outMeta)
        m_outMeta->release();
    if (m_inMeta)
        m_inMeta->release();
    if (m_stmt) {
        try {
            Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
            m_stmt->free(st);
        } catch (...) {
            m_stmt->release();
        }
    }
}

int Statement::parameterCount() const { return int(m_params.size()); }
int Statement::columnCount() const { return int(m_columns.size()); }

bool Statement::isDdl() const {
    return guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        return m_stmt->getType(st) == isc_info_sql_stmt_ddl;
    });
}

QString Statement::plan() const {
    return guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        // false asks for the plain plan rather than the detailed one; a null plan gives an empty
        // string.
        const char* text = m_stmt->getPlan(st, false);
        return text ? QString::fromUtf8(text).trimmed() : QString();
    });
}

// The whole Param is reset, so stale text or scale from an earlier bind cannot shape the input
// signature.
void Statement::bindNull(int index) { m_params.at(index) = Param{}; }

void Statement::bind(int index, const QString& value) {
    Param& p = m_params.at(index);
    p = Param{};
    p.kind = Param::Text;
    p.text = local8(value);
}

void Statement::bind(int index, qint64 value) {
    Param& p = m_params.at(index);
    p = Param{};
    p.kind = Param::Int;
    p.integer = value;
}

void Statement::bind(int index, double value) {
    Param& p = m_params.at(index);
    p = Param{};
    p.kind = Param::Double;
    p.real = value;
}

// Sent as a scaled integer: units 12345 with scale 2 becomes INT64 12345 with engine scale -2,
// meaning 123.45.
void Statement::bind(int index, Decimal value) {
    Param& p = m_params.at(index);
    p = Param{};
    p.kind = Param::Int;
    p.integer = value.units;
    p.scale = value.scale;
}

void Statement::bind(int index, QDate value) {
    // An invalid QDate binds NULL.
    if (!value.isValid())
        return bindNull(index);
    Param& p = m_params.at(index);
    p = Param{};
    p.kind = Param::Date;
    p.date = value;
}

// Bool binds as 0 or 1, and QDateTime keeps only its date. Other types bind as Decimal when
// QVariant can convert them, otherwise as text.
void Statement::bindVariant(int index, const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return bindNull(index);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return bind(index, value.toLongLong());
    case QMetaType::Double:
        return bind(index, value.toDouble());
    case QMetaType::QDate:
        return bind(index, value.toDate());
    case QMetaType::QDateTime:
        return bind(index, value.toDateTime().date());
    default:
        if (value.canConvert<Decimal>())
            return bind(index, value.value<Decimal>());
        return bind(index, value.toString());
    }
}

// The input message is described by the values bound, and the server converts
// them to the parameters' own types; the description is rebuilt only when the
// shape of the bound values changes.
void Statement::buildInput() {
    // The signature holds each kind digit, plus the text length or the scale. For example, Text
    // "abc", Int with scale 2 and Null give "13,22,0", so binding a longer string or a different
    // scale forces a rebuild.
    if (m_params.empty())
        return;
    QByteArray signature;
    for (const Param& p : m_params) {
        signature.append(char('0' + p.kind));
        if (p.kind == Param::Text)
            signature.append(QByteArray::number(qMax<qsizetype>(p.text.size(), 1))).append(',');
        if (p.kind == Param::Int)
            signature.append(QByteArray::number(p.scale)).append(',');
    }
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        // The builder starts from the current metadata. Adding 1 to each type sets the nullable
        // bit, so every parameter gets a null indicator. NULL is declared as one-byte text.
        if (signature != m_inSignature) {
            IMetadataBuilder* b = m_inMeta->getBuilder(st);
            for (unsigned i = 0; i < m_params.size(); ++i) {
                const Param& p = m_params[i];
                switch (p.kind) {
                case Param::Null:
                case Param::Text:
                    b->setType(st, i, SQL_VARYING + 1);
                    b->setLength(st, i, unsigned(qMax<qsizetype>(p.text.size(), 1)));
                    b->setCharSet(st, i, kCharsetWin1252);
                    break;
                case Param::Int:
                    b->setType(st, i, SQL_INT64 + 1);
                    b->setLength(st, i, sizeof(ISC_INT64));
                    b->setScale(st, i, -p.scale);
                    break;
                case Param::Double:
                    b->setType(st, i, SQL_DOUBLE + 1);
                    b->setLength(st, i, sizeof(double));
                    break;
                case Param::Date:
                    b->setType(st, i, SQL_TYPE_DATE + 1);
                    b->setLength(st, i, sizeof(ISC_DATE));
                    break;
                }
            }
            // The new metadata replaces the old one, and the buffer is resized and zeroed to the
            // new message length.
            IMessageMetadata* meta = b->getMetadata(st);
            b->release();
            m_inMeta->release();
            m_inMeta = meta;
            m_inSignature = signature;
            m_inBuffer.assign(m_inMeta->getMessageLength(st), 0);
        }
        // Values are copied on every call, even when the layout is reused.
        for (unsigned i = 0; i < m_params.size(); ++i) {
            const Param& p = m_params[i];
            unsigned char* dst = m_inBuffer.data() + m_inMeta->getOffset(st, i);
            // The indicator is -1 for NULL and 0 otherwise.
            auto* nul = reinterpret_cast<short*>(m_inBuffer.data() + m_inMeta->getNullOffset(st, i));
            *nul = p.kind == Param::Null ? -1 : 0;
            switch (p.kind) {
            case Param::Null:
                break;
            case Param::Text: {
                // The VARYING layout is a 2-byte length followed by the bytes; the declared length
                // equals this size, so the copy fits.
                const auto len = static_cast<unsigned short>(p.text.size());
                std::memcpy(dst, &len, sizeof len);
                std::memcpy(dst + sizeof len, p.text.constData(), len);
                break;
            }
            case Param::Int:
                std::memcpy(dst, &p.integer, sizeof(qint64));
                break;
            case Param::Double:
                std::memcpy(dst, &p.real, sizeof(double));
                break;
            case Param::Date: {
                const ISC_DATE d = util()->encodeDate(unsigned(p.date.year()), unsigned(p.date.month()),
                                                      unsigned(p.date.day()));
                std::memcpy(dst, &d, sizeof d);
                break;
            }
            }
        }
    });
}

// Drops any open cursor and queued rows first. Statements with output columns get their single
// result row written into m_outBuffer. Returns the engine's affected-record count.
qint64 Statement::execute() {
    close();
    buildInput();
    return guarded([&]() -> qint64 {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        ITransaction* t = m_tra.handle();
        const bool hasOutput = !m_columns.empty();
        m_stmt->execute(st, t, m_params.empty() ? nullptr : m_inMeta,
                        m_params.empty() ? nullptr : m_inBuffer.data(), hasOutput ? m_outMeta : nullptr,
                        hasOutput ? m_outBuffer.data() : nullptr);
        return qint64(m_stmt->getAffectedRecords(st));
    });
}

// Rows are then read through next, fetchAhead or fetchAll.
void Statement::open() {
    close();
    buildInput();
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        m_cursor = m_stmt->openCursor(st, m_tra.handle(), m_params.empty() ? nullptr : m_inMeta,
                                      m_params.empty() ? nullptr : m_inBuffer.data(), m_outMeta, 0);
    });
}

// Rows go to the file and come back a chunk of about a megabyte at a time.
struct Statement::Spill {
    QTemporaryFile file;
    QByteArray chunk;
    // Rows per chunk, used both when writing and when reading back.
    qsizetype chunkRows = 1;
    qsizetype pos = 0; // of the next row in chunk, when reading back
    // Rows written to the file, and how many of them next has handed out.
    qint64 rows = 0;
    qint64 served = 0;

    [[noreturn]] void fail() const {
        throw DatabaseError(QStringLiteral("Não foi possível usar o arquivo temporário %1: %2")
                                .arg(file.fileName(), file.errorString()));
    }
    // Writes the chunk and empties it; a short write throws with the file's name and error.
    void flush() {
        if (file.write(chunk) != chunk.size())
            fail();
        chunk.resize(0);
    }
};

// Queues up to min(inMemory, memoryBytes / rowBytes) rows, at least one, and streams the rest to a
// temporary file. With 4000-byte rows and 64 MiB, 67108864 / 4000 = 16777, so inMemory 10000 keeps
// 10000. Returns the rows still unread.
qint64 Statement::fetchAll(int inMemory, qsizetype memoryBytes) {
    // A row takes the whole width of its message (a wide text column is
    // kilobytes), so the rows kept in memory are bounded in bytes too.
    const qsizetype rowBytes = qMax<qsizetype>(1, qsizetype(m_outBuffer.size()));
    fetchAhead(int(qMin<qsizetype>(inMemory, qMax<qsizetype>(1, memoryBytes / rowBytes))));
    if (m_cursor && !m_eof && !m_spill) {
        auto spill = std::make_unique<Spill>();
        if (!spill->file.open())
            spill->fail();
        const qsizetype rowSize = qsizetype(m_outBuffer.size());
        // About 1 MiB per chunk: with 4000-byte rows, 1048576 / 4000 = 262 rows.
        spill->chunkRows = qMax<qsizetype>(1, (1 << 20) / qMax<qsizetype>(rowSize, 1));
        spill->chunk.reserve(spill->chunkRows * rowSize);
        std::vector<unsigned char> row(m_outBuffer.size()); // aligned as the engine expects
        guarded([&] {
            Status holder;
            ThrowStatusWrapper* st = &holder.wrapper;
            while (m_cursor->fetchNext(st, row.data()) == IStatus::RESULT_OK) {
                spill->chunk.append(reinterpret_cast<const char*>(row.data()), rowSize);
                ++spill->rows;
                if (spill->chunk.size() >= spill->chunkRows * rowSize)
                    spill->flush();
            }
        });
        // The last partial chunk is flushed, then the file is rewound for reading.
        m_eof = true;
        spill->flush();
        if (!spill->file.seek(0))
            spill->fail();
        m_spill = std::move(spill);
    }
    // Counts queued rows plus spilled rows not yet served.
    return qint64(m_ahead.size()) + (m_spill ? m_spill->rows - m_spill->served : 0);
}

// Serves rows from the queue first, then from the spill file, then from the cursor, each into
// m_outBuffer. The swap hands the queued buffer over, and the old one is dropped by pop_front.
bool Statement::next() {
    if (!m_ahead.empty()) {
        m_outBuffer.swap(m_ahead.front());
        m_ahead.pop_front();
        return true;
    }
    if (m_spill) {
        Spill& s = *m_spill;
        if (s.served == s.rows)
            return false;
        const qsizetype rowSize = qsizetype(m_outBuffer.size());
        // Refills when the chunk cannot hold another whole row, reading min(remaining, chunkRows)
        // rows; with 300 spilled rows and 262 per chunk, it reads 262 and then 38.
        if (s.pos + rowSize > s.chunk.size()) {
            const qint64 left = (s.rows - s.served) * rowSize;
            s.chunk.resize(qsizetype(qMin<qint64>(left, s.chunkRows * rowSize)));
            if (s.file.read(s.chunk.data(), s.chunk.size()) != s.chunk.size())
                s.fail();
            s.pos = 0;
        }
        std::memcpy(m_outBuffer.data(), s.chunk.constData() + s.pos, std::size_t(rowSize));
        s.pos += rowSize;
        ++s.served;
        return true;
    }
    // A spill file means the cursor was already drained, so this path runs only without one.
    if (!m_cursor || m_eof)
        return false;
    return guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        const bool ok = m_cursor->fetchNext(st, m_outBuffer.data()) == IStatus::RESULT_OK;
        m_eof = !ok;
        return ok;
    });
}

// Each row gets its own buffer of the message size. Stops at max rows or at the end of data;
// without a cursor it only reports the queue length.
int Statement::fetchAhead(int max) {
    if (!m_cursor)
        return int(m_ahead.size());
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        while (!m_eof && int(m_ahead.size()) < max) {
            std::vector<unsigned char> buf(m_outBuffer.size());
            if (m_cursor->fetchNext(st, buf.data()) == IStatus::RESULT_OK)
                m_ahead.push_back(std::move(buf));
            else
                m_eof = true;
        }
    });
    return int(m_ahead.size());
}

// Clears the queue, the spill file and the end flag, so a later open or execute starts fresh; the
// cursor is cleared before it is closed.
void Statement::close() {
    m_ahead.clear();
    m_spill.reset();
    m_eof = false;
    if (!m_cursor)
        return;
    IResultSet* c = m_cursor;
    m_cursor = nullptr;
    guarded([&] {
        Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
        try {
            c->close(st);
        } catch (...) {
            c->release();
            throw;
        }
    });
}

QString Statement::columnName(int column) const { return col(column).name; }

int Statement::columnIndex(const QString& name) const {
    // Writers ask for columns by name on every row, nearly always in upper
    // case: comparing with the few names in order costs far less than
    // upper-casing and hashing the name each time, and finds the same first
    // column of that name.
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].key == name)
            return int(i);
    // The fallback is case-insensitive through the upper-cased map, which holds the first column
    // for each name.
    return m_byName.value(name.toUpper(), -1);
}

int Statement::column(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Column unknown: ") + name);
    return i;
}

const Statement::Column& Statement::col(int column) const {
    if (column < 0 || column >= int(m_columns.size()))
        throw DatabaseError(QStringLiteral("Column index out of range: %1").arg(column));
    return m_columns[column];
}

const unsigned char* Statement::data(const Column& c) const { return m_outBuffer.data() + c.offset; }

// A nonzero null indicator means NULL.
bool Statement::isNull(int column) const {
    const Column& c = col(column);
    return *reinterpret_cast<const short*>(m_outBuffer.data() + c.nullOffset) != 0;
}

namespace {
// memcpy reads values at any offset without alignment or aliasing problems.
template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
} // namespace

// Integer types are exact, with the engine scale negated: 12345 at scale -2 becomes Decimal{12345,
// 2}. Floats go through fromDouble with 4 and doubles with 6. Other types are parsed from text,
// and unparseable text gives a default Decimal.
Decimal Statement::toDecimal(int column) const {
    const Column& c = col(column);
    if (isNull(column))
        return {};
    const unsigned char* p = data(c);
    switch (c.type) {
    case SQL_SHORT:
        return {load<short>(p), -c.scale};
    case SQL_LONG:
        return {load<ISC_LONG>(p), -c.scale};
    case SQL_INT64:
        return {load<ISC_INT64>(p), -c.scale};
    case SQL_FLOAT:
        return Decimal::fromDouble(load<float>(p), 4);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Decimal::fromDouble(load<double>(p), 6);
    default: {
        bool ok = false;
        const Decimal d = Decimal::fromString(text(column).trimmed(), &ok);
        return ok ? d : Decimal{};
    }
    }
}

// Integers are rescaled to zero places, floating values are rounded half away from zero by
// llround, booleans use their first byte and text is parsed, giving 0 on failure.
qint64 Statement::toInt64(int column) const {
    const Column& c = col(column);
    if (isNull(column))
        return 0;
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return toDecimal(column).rescaled(0).units;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return qint64(std::llround(toDouble(column)));
    case SQL_BOOLEAN:
        return *data(c) ? 1 : 0;
    default:
        return text(column).trimmed().toLongLong();
    }
}

double Statement::toDouble(int column) const {
    const Column& c = col(column);
    if (isNull(column))
        return 0;
    switch (c.type) {
    case SQL_FLOAT:
        return load<float>(data(c));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(data(c));
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return toDecimal(column).toDouble();
    default:
        // Accepts a comma decimal separator, so "1,5" gives 1.5; unparseable text gives 0.
        return text(column).trimmed().replace(u',', u'.').toDouble();
    }
}

QDate Statement::toDate(int column) const {
    const Column& c = col(column);
    if (isNull(column))
        return {};
    unsigned y = 0, m = 0, d = 0;
    switch (c.type) {
    case SQL_TYPE_DATE:
        util()->decodeDate(load<ISC_DATE>(data(c)), &y, &m, &d);
        return QDate(int(y), int(m), int(d));
    // Timestamps keep only the date part.
    case SQL_TIMESTAMP:
        util()->decodeDate(load<ISC_TIMESTAMP>(data(c)).timestamp_date, &y, &m, &d);
        return QDate(int(y), int(m), int(d));
    default: {
        const QString t = text(column).trimmed();
        // Text formats are tried in order, and the first valid date wins; none matching gives a
        // null QDate.
        for (const char* fmt : {"dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yyyy"}) {
            const QDate date = QDate::fromString(t, QLatin1String(fmt));
            if (date.isValid())
                return date;
        }
        return {};
    }
    }
}

QString Statement::text(int column) const {
    const Column& c = col(column);
    if (isNull(column))
        return {};
    const unsigned char* p = data(c);
    switch (c.type) {
    case SQL_TEXT:
        // CHAR values come back at their full declared length, padding included.
        return win1252::decode(reinterpret_cast<const char*>(p), c.length);
    case SQL_VARYING: {
        const auto len = load<unsigned short>(p);
        return win1252::decode(reinterpret_cast<const char*>(p + 2), len);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return toDecimal(column).toString();
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QString::number(toDouble(column), 'g', 15);
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        // Dates use dd.MM.yyyy, the first format toDate tries when parsing.
        return toDate(column).toString(QStringLiteral("dd.MM.yyyy"));
    case SQL_TYPE_TIME: {
        unsigned h = 0, mi = 0, s = 0, f = 0;
        util()->decodeTime(load<ISC_TIME>(p), &h, &mi, &s, &f);
        // Fractions of a second are dropped.
        return QTime(int(h), int(mi), int(s)).toString(QStringLiteral("HH:mm:ss"));
    }
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SQL_BLOB:
        return guarded([&] {
            Status holder;
        ThrowStatusWrapper* st = &holder.wrapper;
            ISC_QUAD id = load<ISC_QUAD>(p);
            IBlob* blob = m_tra.connection().handle()->openBlob(st, m_tra.handle(), &id, 0, nullptr);
            QByteArray bytes;
            char buf[8192];
            // Segments are appended while the result is OK or SEGMENT, the second meaning a
            // segment larger than the buffer; any other result ends the read.
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(st, sizeof buf, buf, &got);
                if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                    bytes.append(buf, got);
                else
                    break;
            }
            blob->close(st);
            return win1252::decode(bytes);
        });
    // Unhandled types give an empty string.
    default:
        return {};
    }
}

QVariant Statement::value(int column) const {
    const Column& c = col(column);
    if (isNull(column))
        return {};
    // Integers without scale come back as qint64 and scaled ones as Decimal; dates and timestamps
    // as QDate; everything else as text.
    switch (c.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale == 0)
            return toInt64(column);
        return QVariant::fromValue(toDecimal(column));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return toDouble(column);
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
        return toDate(column);
    default:
        return text(column);
    }
}

} // namespace fb
