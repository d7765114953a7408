/*
 * Keeps the run's error log: add() keeps each subject and key once, ignoring letter case, and
 * entries stay in insertion order. save() writes them as a six-field data packet, and load() reads
 * one back through add(), so any repeated rows in the file are dropped again.
 */
#include "export/ErrorLog.h"

#include "export/DataPacket.h"

namespace {
// The NUL separator keeps pairs apart that would join to the same text, such as "A"+"BC" and
// "AB"+"C".
QString keyOf(const QString& tipo, const QString& id) { return tipo.toUpper() + QChar(0) + id.toUpper(); }
} // namespace

bool ErrorLog::add(const ErrorEntry& entry) {
    const QString key = keyOf(entry.tipo, entry.id);
    if (m_keys.contains(key))
        return false;
    m_keys.insert(key, int(m_entries.size()));
    m_entries.append(entry);
    return true;
}

void ErrorLog::clear() {
    m_entries.clear();
    m_keys.clear();
}

namespace {
DataPacket::Schema logSchema() {
    using F = DataPacket::Field;
    return {F::integer(QStringLiteral("SEQ")),      F::fixedText(QStringLiteral("STATUS"), 1),
            F::fixedText(QStringLiteral("TIPO"), 60), F::fixedText(QStringLiteral("ID"), 60),
            F::fixedText(QStringLiteral("ERRO"), 256), F::memo(QStringLiteral("SOLUCAO"))};
}
} // namespace

void ErrorLog::save(const QString& path) const {
    DataPacket packet(logSchema());
    for (const ErrorEntry& e : m_entries)
        packet.appendRow({QString::number(e.seq), e.status, e.tipo, e.id, e.erro, e.solucao});
    packet.save(path);
}

ErrorLog ErrorLog::load(const QString& path) {
    const DataPacket packet = DataPacket::load(path);
    ErrorLog log;
    for (int r = 0; r < packet.rowCount(); ++r) {
        ErrorEntry e;
        e.seq = packet.value(r, QStringLiteral("SEQ")).toInt();
        e.status = packet.value(r, QStringLiteral("STATUS"));
        e.tipo = packet.value(r, QStringLiteral("TIPO"));
        e.id = packet.value(r, QStringLiteral("ID"));
        e.erro = packet.value(r, QStringLiteral("ERRO"));
        e.solucao = packet.value(r, QStringLiteral("SOLUCAO"));
        // Loading goes through add(), so a later row with an already seen TIPO and ID is dropped.
        log.add(e);
    }
    return log;
}
