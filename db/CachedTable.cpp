/*
 * Keeps an in-memory copy of a query's rows and writes edits back as SQL. open reads the rows and
 * matches each configured field to a result column by name. Each row holds current and original
 * values, a state and a sequence stamp set by setValue, appendRow and deleteRow. applyUpdates
 * turns pending changes into INSERT, UPDATE and DELETE statements in stamp order. commitChanges
 * then takes the current values as the new originals, while cancelUpdates reverts them;
 * saveChanges joins these steps in one transaction.
 */
#include "db/CachedTable.h"

#include "db/Decimal.h"

#include <algorithm>

// Null and invalid count as equal to each other. Decimals compare by value when both sides
// convert. If either side is a string, the texts are compared, so the string "10" equals the
// integer 10; anything else uses QVariant's own equality.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn;
    if (a.metaType() == QMetaType::fromType<Decimal>() || b.metaType() == QMetaType::fromType<Decimal>()) {
        if (a.canConvert<Decimal>() && b.canConvert<Decimal>())
            return a.value<Decimal>() == b.value<Decimal>();
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

CachedTable::CachedTable(QString table, QList<Field> fields, WhereMode mode)
    : m_table(std::move(table)), m_fields(std::move(fields)), m_mode(mode) {}

// Linear, case-insensitive search; returns -1 when the name is not a field.
int CachedTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Calls close first, so earlier rows and unsaved edits are dropped. Parameters bind by position
// from 0, and a field with no matching column, whose index is negative, stays null.
void CachedTable::open(fb::Transaction& tra, const QString& sql, const QList<QVariant>& params) {
    close();
    fb::Statement st(tra, sql);
    for (int i = 0; i < params.size(); ++i)
        st.bindVariant(i, params[i]);
    QList<int> source(m_fields.size(), -1);
    st.open();
    for (int i = 0; i < m_fields.size(); ++i)
        source[i] = st.columnIndex(m_fields[i].name);
    while (st.next()) {
        Row r;
        r.current.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            if (source[i] >= 0)
                r.current[i] = st.value(source[i]);
        // The original copy is what later diffs and WHERE clauses are built from.
        r.original = r.current;
        m_rows.push_back(std::move(r));
    }
    m_open = true;
}

// Uses its own transaction, committed right after the rows are read.
void CachedTable::open(fb::Connection& connection, const QString& sql, const QList<QVariant>& params) {
    fb::Transaction tra(connection);
    open(tra, sql, params);
    tra.commit();
}

void CachedTable::close() {
    m_rows.clear();
    m_deleted.clear();
    m_open = false;
}

// Returns an invalid QVariant when the row or field is out of range.
QVariant CachedTable::value(int row, int field) const {
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_fields.size())
        return {};
    return m_rows[row].current[field];
}

// A null value gives an empty string, and dates use day/month/year; for example 5 March 2010 gives
// "05/03/2010".
QString CachedTable::text(int row, const QString& field) const {
    const QVariant v = value(row, field);
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Each stamp is higher than every earlier one, across rows and deletions alike, which gives
// applyUpdates its order.
void CachedTable::touch(Row& r) {
    r.changeSeq = ++m_seq;
}

void CachedTable::setValue(int row, int field, const QVariant& value) {
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_fields.size())
        return;
    Row& r = m_rows[row];
    // A value equal but of another type is still stored; for example the string "10" over the
    // integer 10 replaces it.
    if (sameValue(r.current[field], value) && r.current[field].typeId() == value.typeId())
        return;
    r.current[field] = value;
    // Inserted rows stay inserted whatever their values.
    if (r.state == State::Inserted)
        return;
    // Back to the values read: nothing left to write.
    bool changed = false;
    for (int i = 0; i < m_fields.size() && !changed; ++i)
        changed = !sameValue(r.current[i], r.original[i]);
    if (!changed) {
        r.state = State::Unchanged;
        return;
    }
    // Only the step from unchanged to modified takes a new stamp, so a row edited twice keeps its
    // first stamp.
    if (r.state == State::Unchanged)
        touch(r);
    r.state = State::Modified;
}

// Writing both copies keeps the value out of every diff, so it is never written back and the row's
// state is left alone.
void CachedTable::setComputed(int row, const QString& field, const QVariant& value) {
    const int f = fieldIndex(field);
    if (row < 0 || row >= rowCount() || f < 0)
        return;
    m_rows[row].current[f] = value;
    m_rows[row].original[f] = value;
}

// The new row is all nulls, marked inserted and stamped; the table counts as open even without a
// query.
int CachedTable::appendRow() {
    Row r;
    r.current.resize(m_fields.size());
    r.original = r.current;
    r.state = State::Inserted;
    touch(r);
    m_rows.push_back(std::move(r));
    m_open = true;
    return rowCount() - 1;
}

// Erasing shifts every later row index down by one.
void CachedTable::deleteRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    Row& r = m_rows[row];
    // A row never written needs no deletion.
    if (r.state != State::Inserted)
        m_deleted.push_back({r.original, ++m_seq});
    m_rows.erase(m_rows.begin() + row);
}

QStringList CachedTable::missingRequired(int row) const {
    QStringList missing;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i].required)
            continue;
        const QVariant v = value(row, i);
        // Only null or an empty string counts as missing; a string of spaces passes.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            missing.append(m_fields[i].name);
    }
    return missing;
}

std::optional<int> CachedTable::locate(const QString& field, const QVariant& value, int from) const {
    const int f = fieldIndex(field);
    if (f < 0)
        return std::nullopt;
    // A negative start counts as 0. When either side is a string, trimmed texts are compared and a
    // null cell never matches; otherwise sameValue applies, so null matches null.
    for (int row = qMax(0, from); row < rowCount(); ++row) {
        const QVariant& v = m_rows[row].current[f];
        if (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString) {
            if (!v.isNull() && v.toString().trimmed() == value.toString().trimmed())
                return row;
        } else if (sameValue(v, value)) {
            return row;
        }
    }
    return std::nullopt;
}

bool CachedTable::hasChanges() const {
    return changeCount() > 0;
}

int CachedTable::changeCount() const {
    // Counts rows not unchanged plus pending deletions.
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Row& r) { return r.state != State::Unchanged; }) +
               m_deleted.size());
}

bool CachedTable::isModified(int row) const {
    return row >= 0 && row < rowCount() && m_rows[row].state == State::Modified;
}

bool CachedTable::isInserted(int row) const {
    return row >= 0 && row < rowCount() && m_rows[row].state == State::Inserted;
}

// Only writable fields that differ from the original count as changed.
QList<int> CachedTable::changedColumns(const Row& r) const {
    QList<int> changed;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].writable && !sameValue(r.current[i], r.original[i]))
            changed.append(i);
    return changed;
}

// Key fields are always used; All mode adds every writable field, Changed mode adds the changed
// ones. A null original becomes IS NULL with no parameter, since "= NULL" never matches. For
// example key ID 7 and a changed NOME that was null give " WHERE ID = ? AND NOME IS NULL" with 7
// appended after the SET parameters.
void CachedTable::whereClause(const QList<QVariant>& original, const QList<int>& changed, QString& sql,
                              QList<QVariant>& params) const {
    QStringList terms;
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        const bool use = f.key || (m_mode == WhereMode::All && f.writable) ||
                         (m_mode == WhereMode::Changed && changed.contains(i));
        if (!use)
            continue;
        if (original[i].isNull()) {
            terms.append(f.name + QStringLiteral(" IS NULL"));
        } else {
            terms.append(f.name + QStringLiteral(" = ?"));
            params.append(original[i]);
        }
    }
    sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

namespace {

// An empty result means success. When mustTouchRow is set and no row was affected, a not-found
// message is returned; database errors come back as their message.
QString run(fb::Transaction& tra, const QString& sql, const QList<QVariant>& params, bool mustTouchRow) {
    try {
        fb::Statement st(tra, sql);
        for (int i = 0; i < params.size(); ++i)
            st.bindVariant(i, params[i]);
        if (st.execute() == 0 && mustTouchRow)
            return QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
    } catch (const fb::DatabaseError& e) {
        return e.message();
    }
    return {};
}

} // namespace

QString CachedTable::applyRow(fb::Transaction& tra, const Row& r) {
    QList<QVariant> params;
    if (r.state == State::Inserted) {
        QStringList names, marks;
        for (int i = 0; i < m_fields.size(); ++i) {
            // Null and non-writable fields are left out of the column list entirely.
            if (!m_fields[i].writable || r.current[i].isNull())
                continue;
            names.append(m_fields[i].name);
            marks.append(QStringLiteral("?"));
            params.append(r.current[i]);
        }
        return run(tra,
                   QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                       names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                       marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                   params, false);
    }
    const QList<int> changed = changedColumns(r);
    // A modified row with no writable change sends no statement.
    if (changed.isEmpty())
        return {};
    QStringList sets;
    for (int i : changed) {
        sets.append(m_fields[i].name + QStringLiteral(" = ?"));
        params.append(r.current[i]);
    }
    QString sql =
        QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    whereClause(r.original, changed, sql, params);
    return run(tra, sql, params, true);
}

QString CachedTable::applyDelete(fb::Transaction& tra, const Deleted& d) {
    QList<QVariant> params;
    QString sql = QStringLiteral("DELETE FROM ") + m_table;
    // With no changed columns, Changed mode matches on the key fields only.
    whereClause(d.original, {}, sql, params);
    return run(tra, sql, params, true);
}

// Every change is attempted even after an error, and each error records the row index, or -1 for a
// deletion. States are not reset here; commitChanges does that.
QList<CachedTable::ApplyError> CachedTable::applyUpdates(fb::Transaction& tra) {
    // In the order the changes were made: a row deleted and inserted again
    // under the same key must be deleted first.
    struct Change {
        quint64 seq;
        int row;     // position in m_rows, or -1
        int deleted; // position in m_deleted, or -1
    };
    std::vector<Change> changes;
    for (int i = 0; i < rowCount(); ++i)
        if (m_rows[i].state != State::Unchanged)
            changes.push_back({m_rows[i].changeSeq, i, -1});
    for (int i = 0; i < int(m_deleted.size()); ++i)
        changes.push_back({m_deleted[i].changeSeq, -1, i});
    // For example, deleting the row with key 5 (stamp 3) and appending a row with key 5 (stamp 4)
    // sends the DELETE first.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.seq < b.seq; });

    QList<ApplyError> errors;
    for (const Change& c : changes) {
        const QString message =
            c.row >= 0 ? applyRow(tra, m_rows[c.row]) : applyDelete(tra, m_deleted[c.deleted]);
        if (!message.isEmpty())
            errors.append({c.row, message});
    }
    return errors;
}

// Meant to follow a database commit; until then, applyUpdates would send the same statements
// again.
void CachedTable::commitChanges() {
    for (Row& r : m_rows) {
        r.original = r.current;
        r.state = State::Unchanged;
    }
    m_deleted.clear();
}

// Inserted rows are dropped, edited rows get their read values back, and deleted rows reappear
// with stamp 0.
void CachedTable::cancelUpdates() {
    std::vector<Row> kept;
    for (Row& r : m_rows) {
        if (r.state == State::Inserted)
            continue;
        r.current = r.original;
        r.state = State::Unchanged;
        kept.push_back(std::move(r));
    }
    // Deleted rows come back at the end.
    for (Deleted& d : m_deleted)
        kept.push_back({d.original, d.original, State::Unchanged, 0});
    m_rows = std::move(kept);
    m_deleted.clear();
}

// All or nothing: any failed statement rolls back the whole transaction and leaves the table's
// pending changes in place for a retry. Errors are copied out only when a pointer is given, and an
// empty failure list still commits and accepts the rows.
bool saveChanges(fb::Connection& connection, CachedTable& table, QList<CachedTable::ApplyError>* errors) {
    fb::Transaction tra(connection, fb::TransactionOptions::readCommitted());
    const QList<CachedTable::ApplyError> failed =
        table.hasChanges() ? table.applyUpdates(tra) : QList<CachedTable::ApplyError>{};
    if (errors)
        *errors = failed;
    if (!failed.isEmpty()) {
        tra.rollback();
        return false;
    }
    tra.commit();
    table.commitChanges();
    return true;
}
