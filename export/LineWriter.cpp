#include "export/LineWriter.h"

#include "db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

LineWriterError::LineWriterError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

LineWriter::LineWriter() = default;

LineWriter::~LineWriter() {
    try {
        close();
    } catch (...) {
        // close() already cut the file back to its last whole line.
    }
}

bool LineWriter::isOpen() const {
    return m_file != nullptr;
}

void LineWriter::open(const QString& path) {
    close();
    m_path = path;
    m_onDisk = m_lines = m_bytes = 0;
    m_pendingLines = 0;
    m_buffer.resize(0);

    // A fresh file rather than a truncated one: an old file that cannot be
    // written over (read-only, say) is still replaced.
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        QFile old(path);
        if (!old.remove())
            throw LineWriterError(QStringLiteral("Não foi possível excluir o arquivo %1: %2")
                                      .arg(shownPath(path), old.errorString()));
    }
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: each flush is one write straight to the file, so nothing
    // half-written waits in a second buffer.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw LineWriterError(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                  .arg(shownPath(path), file->errorString()));
    m_file = std::move(file);
    if (m_buffer.capacity() < kFlushThreshold + 1024)
        m_buffer.reserve(kFlushThreshold + 1024);
}

void LineWriter::writeLine(QStringView text) {
    if (!m_file)
        throw LineWriterError(
            QStringLiteral("O arquivo %1 não está aberto para gravação.").arg(shownPath(m_path)));

    const qsizetype before = m_buffer.size();
    const qsizetype needed = before + text.size() + 2;
    try {
        // Grow geometrically; the encoder itself only reserves what it needs.
        if (m_buffer.capacity() < needed)
            m_buffer.reserve(std::max(needed, 2 * m_buffer.capacity()));
        win1252::appendEncoded(m_buffer, text);
        m_buffer.append("\r\n", 2);
    } catch (...) {
        m_buffer.truncate(before); // the buffer holds whole lines only
        throw;
    }
    ++m_lines;
    ++m_pendingLines;
    m_bytes += m_buffer.size() - before;
    if (m_eachLine || m_buffer.size() > kFlushThreshold)
        flush();
}

void LineWriter::flush() {
    if (!m_file || m_buffer.isEmpty())
        return;
    const qint64 written = m_file->write(m_buffer);
    if (written != m_buffer.size()) {
        const QString reason = m_file->errorString();
        // A short write leaves part of a line behind; cut back to the last
        // whole line before giving up.
        m_file->resize(m_onDisk);
        fail(QStringLiteral("Não foi possível gravar no arquivo %1: %2").arg(shownPath(m_path), reason));
    }
    m_onDisk += written;
    m_pendingLines = 0;
    m_buffer.resize(0); // keeps the capacity for the next lines
}

void LineWriter::flushEachLine(bool on) {
    m_eachLine = on;
    if (on)
        flush();
}

void LineWriter::close() {
    if (!m_file)
        return;
    flush();
    m_file->close();
    m_file.reset();
}

void LineWriter::fail(const QString& reason) {
    m_lines -= m_pendingLines;
    m_bytes = m_onDisk;
    m_pendingLines = 0;
    m_buffer.resize(0);
    m_file->close();
    m_file.reset();
    throw LineWriterError(reason);
}
