#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <stdexcept>

class QFile;

// Raised when an output file cannot be created or written; what() and message()
// carry a Portuguese text for the user that names the file.
class LineWriterError : public std::runtime_error {
public:
    explicit LineWriterError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Writes one SAGRES output file: Windows-1252 text, each line ended by CR LF.
//
// The file never holds a partial line. Lines wait in a buffer that only ever
// holds whole lines and goes to the file in a single write per flush; a write
// that fails half-way is cut back to the last whole line. Whatever way writing
// stops (close, destruction, an exception, a cancelled run) the file ends up
// holding every complete line given so far.
class LineWriter final {
public:
    // Above this the buffer flushes itself.
    static constexpr qsizetype kFlushThreshold = 64 * 1024;

    LineWriter();
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Deletes any file of that path and creates it empty; closes a file open
    // before. Throws LineWriterError.
    void open(const QString& path);

    // Appends text + CR LF. Characters outside Windows-1252 become '?'.
    // Throws LineWriterError when a flush fails; the writer is closed then.
    void writeLine(QStringView text);

    // Sends the buffered lines to the file. Throws LineWriterError.
    void flush();

    // Write each line as it comes instead of buffering; turning it on flushes.
    void flushEachLine(bool on);

    // Flushes and closes; does nothing when not open. Throws LineWriterError.
    void close();

    bool isOpen() const;
    const QString& path() const { return m_path; }
    // Lines and bytes (line ends included) given since open, buffered or not.
    qint64 lineCount() const { return m_lines; }
    qint64 bytesWritten() const { return m_bytes; }

private:
    [[noreturn]] void fail(const QString& reason);

    std::unique_ptr<QFile> m_file;
    QString m_path;
    QByteArray m_buffer;
    qint64 m_onDisk = 0; // bytes known to be complete in the file
    qint64 m_lines = 0;
    qint64 m_pendingLines = 0; // lines in m_buffer
    qint64 m_bytes = 0;
    bool m_eachLine = false;
};
