/*
 * Tests LineWriter, which writes text lines to a file, encoding each in a single-byte code page
 * and ending it with CRLF. Each test gets a fresh temporary folder from init(), and the target
 * file name stays the same so error messages can be checked for it. The tests cover three things:
 * the exact bytes produced, the lineCount() and bytesWritten() counters, and the rule that the
 * file on disk only ever grows by whole lines. That rule must hold for self-triggered flushes,
 * explicit flush() calls, flushing after each line, destruction without close(), and writes cut
 * short by a file size limit.
 */
#include "export/LineWriter.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The "<missing>" marker can never equal expected content, so an absent file fails even a
// comparison with an empty QByteArray.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Reads the size the file system reports, so bytes still held in the writer's buffer are not
// counted.
qint64 sizeOnDisk(const QString& path) {
    return QFile(path).size();
}

// ASCII lines of varied lengths, so flushes fall at many different places.
QStringList variedLines(int count) {
    QStringList lines;
    // Lengths run from 1 to 3000: i=0 gives 1, i=1 gives 38, and i=100 gives 1+3700%3000=701.
    // Letters cycle A to Z, so every line is ASCII and is written as one byte per character.
    for (int i = 0; i < count; ++i)
        lines << QString(1 + (i * 37) % 3000, QChar(u'A' + i % 26));
    return lines;
}

// Builds the exact file image expected for ASCII lines: each line's bytes followed by CRLF.
QByteArray joined(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

} // namespace

class TestLineWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void exactBytes_data();
    void exactBytes();
    void openReplacesExistingFile();
    void openFailureNamesThePath();
    void closedWriterRefusesLines();
    void fileOnlyEverHoldsWholeLines();
    void flushWritesEverything_data();
    void flushWritesEverything();
    void destroyedWithoutCloseKeepsAllLines();
    void failedWriteKeepsWholeLines_data();
    void failedWriteKeepsWholeLines();

private:
    // Target file inside m_dir; its name must contain "Empenhos.txt" for
    // failedWriteKeepsWholeLines.
    QString m_path;
    // Replaced in every init(), so each test starts in a new empty folder and the previous folder
    // is removed with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLineWriter::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"1234032010Empenhos.txt"_s);
}

void TestLineWriter::exactBytes_data() {
    QTest::addColumn<bool>("eachLine");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("expected");
    // Every row is added twice, once buffered and once flushing per line, so both paths must give
    // identical bytes and counters.
    for (const bool eachLine : {false, true}) {
        const char* mode = eachLine ? "each line" : "buffered";
        QTest::addRow("accented, %s", mode)
            << eachLine << QStringList{u"AÇÃO"_s} << QByteArray("A\xC7\xC3O\r\n");
        QTest::addRow("several lines, %s", mode) << eachLine << QStringList{u"000000ABC"_s, QString(), u"X"_s}
                                                 << QByteArray("000000ABC\r\n\r\nX\r\n");
        // The expected bytes follow Windows-1252, where the euro sign and Š have single-byte
        // codes, while a character with no code in that page becomes "?".
        QTest::addRow("outside Latin-1, %s", mode)
            << eachLine << QStringList{u"€ Šé"_s, u"中"_s} << QByteArray("\x80 \x8A\xE9\r\n?\r\n");
        // A character beyond 16 bits is one "?", a lone surrogate too.
        QTest::addRow("surrogates, %s", mode)
            << eachLine << QStringList{u"A\U0001F600B"_s, QString(QChar(0xD800)) + u"C"_s}
            << QByteArray("A?B\r\n?C\r\n");
        // An empty expected result still needs open() to have created the file, because readAll
        // returns "<missing>" otherwise.
        QTest::addRow("no lines, %s", mode) << eachLine << QStringList{} << QByteArray();
    }
}

void TestLineWriter::exactBytes() {
    QFETCH(bool, eachLine);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, expected);
    LineWriter writer;
    writer.flushEachLine(eachLine);
    writer.open(m_path);
    for (const QString& line : lines)
        writer.writeLine(line);
    // The counters are checked before close(), so in buffered mode bytesWritten() already includes
    // bytes not yet on disk, CRLF included.
    QCOMPARE(writer.lineCount(), lines.size());
    QCOMPARE(writer.bytesWritten(), expected.size());
    writer.close();
    QVERIFY(!writer.isOpen());
    QCOMPARE(readAll(m_path), expected);
}

void TestLineWriter::openReplacesExistingFile() {
    {
        // The old content is longer than the new one, so any leftover bytes would show in the
        // final comparison.
        QFile old(m_path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("conteudo antigo, mais longo que o novo\r\n");
        old.close();
        // A read-only file cannot be truncated, only replaced.
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner));
    }
    LineWriter writer;
    writer.open(m_path);
    // open() alone already leaves an empty file where the longer, read-only one stood.
    QCOMPARE(sizeOnDisk(m_path), 0);
    writer.writeLine(u"NOVO");
    writer.close();
    QCOMPARE(readAll(m_path), QByteArray("NOVO\r\n"));

    // Opening again starts over, counters included.
    writer.open(m_path);
    // A second open() resets both counters to zero.
    QCOMPARE(writer.lineCount(), 0);
    QCOMPARE(writer.bytesWritten(), 0);
    writer.close();
    // Reopening without writing leaves the file empty, not holding the previous "NOVO" line.
    QCOMPARE(readAll(m_path), QByteArray());
}

void TestLineWriter::openFailureNamesThePath() {
    // The parent folder does not exist, so open() has to fail rather than create it.
    const QString path = m_dir->filePath(u"pasta-inexistente/Receitas.txt"_s);
    LineWriter writer;
    try {
        writer.open(path);
        QFAIL("open should have thrown");
    } catch (const LineWriterError& e) {
        QVERIFY2(e.message().contains(u"Receitas.txt"), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith(u"Não foi possível criar o arquivo"), qPrintable(e.message()));
        // what() carries the same text as message(), so std::exception handlers see the full
        // message.
        QCOMPARE(QString::fromStdString(e.what()), e.message());
    }
    // A failed open leaves the writer closed.
    QVERIFY(!writer.isOpen());
}

void TestLineWriter::closedWriterRefusesLines() {
    LineWriter writer;
    // Writing before open() and after close() both throw, and neither refused line reaches the
    // file.
    QVERIFY_THROWS_EXCEPTION(LineWriterError, writer.writeLine(u"X"));
    writer.open(m_path);
    writer.writeLine(u"X");
    writer.close();
    QVERIFY_THROWS_EXCEPTION(LineWriterError, writer.writeLine(u"Y"));
    QCOMPARE(readAll(m_path), QByteArray("X\r\n"));
}

void TestLineWriter::fileOnlyEverHoldsWholeLines() {
    const QStringList lines = variedLines(400);
    // File sizes that fall exactly after a whole line, with each line taking size+2 bytes. For
    // example, lines of 1 and 38 characters give the sizes 0, 3 and 43.
    QSet<qint64> boundaries{0};
    qint64 total = 0;
    for (const QString& line : lines)
        boundaries.insert(total += line.size() + 2);

    LineWriter writer;
    writer.open(m_path);
    qint64 maxLag = 0;
    for (const QString& line : lines) {
        writer.writeLine(line);
        const qint64 onDisk = sizeOnDisk(m_path);
        // After every writeLine the size on disk must be one of these sizes, never a size in the
        // middle of a line.
        QVERIFY2(boundaries.contains(onDisk), qPrintable(u"partial line on disk at %1"_s.arg(onDisk)));
        // The lag is the number of bytes counted by the writer but not yet on disk.
        maxLag = std::max(maxLag, writer.bytesWritten() - onDisk);
    }
    // The buffer flushed itself once it passed its threshold.
    QVERIFY(sizeOnDisk(m_path) > 0);
    // The buffer never holds more than kFlushThreshold unflushed bytes.
    QVERIFY(maxLag <= LineWriter::kFlushThreshold);
    writer.close();
    QCOMPARE(readAll(m_path), joined(lines));
}

void TestLineWriter::flushWritesEverything_data() {
    QTest::addColumn<bool>("eachLine");
    QTest::newRow("explicit flush") << false;
    QTest::newRow("each line") << true;
}

void TestLineWriter::flushWritesEverything() {
    QFETCH(bool, eachLine);
    LineWriter writer;
    writer.open(m_path);
    // flushEachLine is set after open(), unlike in exactBytes, so the setting takes effect in
    // either order.
    writer.flushEachLine(eachLine);
    for (const QString& line : variedLines(20)) {
        writer.writeLine(line);
        if (!eachLine)
            writer.flush();
        // After each line the file must already hold everything that has been counted.
        QCOMPARE(sizeOnDisk(m_path), writer.bytesWritten());
    }
}

void TestLineWriter::destroyedWithoutCloseKeepsAllLines() {
    const QStringList lines = variedLines(150);
    // The writer is destroyed during stack unwinding without close(), and its destruction must
    // still write every buffered line.
    try {
        LineWriter writer;
        writer.open(m_path);
        for (const QString& line : lines)
            writer.writeLine(line);
        throw std::runtime_error("execução cancelada");
    } catch (const std::runtime_error&) {
    }
    QCOMPARE(readAll(m_path), joined(lines));
}

void TestLineWriter::failedWriteKeepsWholeLines_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("keptLines");
    // Lines of 30 bytes against a file size limit of 100 bytes.
    QTest::newRow("writing each line") << 0 << 3;
    QTest::newRow("explicit flush") << 1 << 2;
    QTest::newRow("destroyed") << 2 << 2;
}

void TestLineWriter::failedWriteKeepsWholeLines() {
#ifndef Q_OS_UNIX
    QSKIP("needs a file size limit");
#else
    QFETCH(int, mode);
    QFETCH(int, keptLines);
    const QString line(28, u'L');

    // A file size limit makes the system write only part of a flush.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, writing past the limit makes the write fail instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 100;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Restores the limit and the signal handler if a QVERIFY or QCOMPARE returns early.
    auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    });

    bool threw = false;
    {
        LineWriter writer;
        writer.open(m_path);
        if (mode == 0) {
            writer.flushEachLine(true);
            try {
                // Six lines are offered; the fourth is the first that cannot fit under the limit.
                for (int i = 0; i < 6; ++i)
                    writer.writeLine(line);
            } catch (const LineWriterError&) {
                threw = true;
            }
        } else {
            writer.writeLine(line);
            writer.writeLine(line);
            // This flush fits: 60 bytes out of the 100 allowed.
            writer.flush();
            for (int i = 0; i < 3; ++i)
                writer.writeLine(line);
            // In mode 2 no flush is called here; the final flush happens when the writer is
            // destroyed at the closing brace, and no exception is caught there.
            if (mode == 1) {
                try {
                    writer.flush();
                } catch (const LineWriterError& e) {
                    // The exception only counts if its message names the file.
                    threw = e.message().contains(u"Empenhos.txt");
                }
            }
        }
        // Mode 2 has no writer left to inspect, so only the file content is checked.
        if (mode != 2) {
            QVERIFY(threw);
            QVERIFY(!writer.isOpen());
            QCOMPARE(writer.lineCount(), keptLines);
            // The counters fall back to the lines that are fully on disk, for example 2 × 30 = 60
            // bytes.
            QCOMPARE(writer.bytesWritten(), keptLines * 30);
        }
    }
    // The guard is dismissed and the limit restored by hand, so the final read and comparison run
    // under the normal limit.
    restore.dismiss();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The file must hold exactly the kept lines, with no trailing bytes from the failed write.
    QCOMPARE(readAll(m_path), joined(QStringList(keptLines, line)));
#endif
}

// No QCoreApplication is created; the writer only needs file I/O.
QTEST_APPLESS_MAIN(TestLineWriter)
#include "tst_linewriter.moc"
