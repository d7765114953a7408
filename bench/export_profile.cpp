// Profiles one export run: per file, its lines and the time it took; then, in
// the same process and a fresh snapshot, the time of only executing and
// fetching the statements each file ran (no encoding, no writing), so the
// export's own overhead shows as the ratio of the two.
//
//   export_profile --ini DIR/Qora.ini --month 3 --entity 1 [--chart]
//                  [--with-initial] [--by-entity] [--csv FILE] [--label TEXT]
//   export_profile --ini DIR/Qora.ini --table-counts [--csv FILE]

#include "db/DataModule.h"
#include "db/Firebird.h"
#include "db/Messages.h"
#include "db/ParamFile.h"
#include "db/Settings.h"
#include "export/ExportRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <cstdio>
#include <ctime>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// A single stdout stream shared by the table, the summary and the counts, so their text comes out
// in order; it is flushed before the CSV is written or the function returns.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// CPU time of the whole process (the embedded engine works in it too).
double cpuSeconds() {
#ifdef Q_OS_UNIX
    // User plus system time, with seconds and microseconds summed separately: 1 s 500000 µs user
    // and 0 s 700000 µs system give 1 + 1200000/1e6 = 2.2 s.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
#else
    // Elsewhere std::clock's processor time stands in, in the same unit of seconds.
    return double(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// Peak resident memory of the process in KB, where the system tells it.
qint64 peakKb() {
    // /proc/self/status only exists on Linux; where it cannot be opened, or has no VmHWM line, the
    // result is -1.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Pairs a wall timer with a CPU baseline; start() must come before any reading, and cpu() counts
// every thread of the process, the engine's included.
struct Clock {
    QElapsedTimer wall;
    double cpu0 = 0;
    void start() {
        wall.start();
        cpu0 = cpuSeconds();
    }
    double wallSeconds() const { return double(wall.nsecsElapsed()) / 1e9; }
    double cpu() const { return cpuSeconds() - cpu0; }
};

// One per SAGRES file, keyed by its number: Profiler fills the export times and lines, the trace
// fills statements and look-ups, and the fetch pass fills the fetch fields.
struct FileStats {
    int number = 0;
    QString name;
    bool written = false;
    qint64 lines = 0;
    double wall = 0, cpu = 0;           // the export of the file
    double fetchWall = 0, fetchCpu = 0; // its statements, executed and fetched only
    qint64 fetchedRows = 0;
    QStringList statements; // main query and plain queries, in the order run
    int lookUps = 0;
    qint64 peakKb = 0; // of the process when the file was done
    Clock clock;
};

// Per-file timestamps from the status list: a row is added when a file
// starts and changed when it ends.
class Profiler final : public ExportObserver {
public:
    // Holds a reference to the caller's map, which must outlive the profiler; in main this is the
    // pass's own copy.
    explicit Profiler(QMap<int, FileStats>& files) : m_files(files) {}

    // A caption that matches no file leaves m_current at 0, so the change that ends that row is
    // ignored instead of being charged to the previous file.
    void statusRowAdded(int, const StatusRow& row) override {
        m_current = numberOf(row.caption);
        if (m_current > 0)
            m_files[m_current].clock.start();
    }
    // The row's lines text becomes the count; toLongLong gives 0 when it is not a number.
    void statusRowChanged(int, const StatusRow& row) override {
        if (m_current <= 0)
            return;
        FileStats& f = m_files[m_current];
        f.wall = f.clock.wallSeconds();
        f.cpu = f.clock.cpu();
        f.written = true;
        f.lines = row.lines.toLongLong();
        f.peakKb = peakKb();
    }

private:
    // Picks the first file, in ascending number order, whose name ends the caption; if one file
    // name is a suffix of another, the lower number wins.
    int numberOf(const QString& caption) const {
        for (const FileStats& f : m_files)
            if (caption.endsWith(f.name))
                return f.number;
        return 0;
    }

    QMap<int, FileStats>& m_files;
    int m_current = 0;
};

// Sends each message to stderr as one line, carriage returns turned into spaces, and returns true
// for every message, so a run without a window still reports them.
class QuietSink final : public MessageSink {
public:
    bool show(const UserMessage& m) override {
        QTextStream(stderr) << m.title << ": " << QString(m.text).replace(QLatin1Char('\r'), QLatin1Char(' '))
                            << Qt::endl;
        return true;
    }
};

// Fixed-point text, e.g. num(1.23456) is "1.235" and num(1.23456, 1) is "1.2".
QString num(double v, int decimals = 3) { return QString::number(v, 'f', decimals); }

// Counts rows of each listed table, and for the tables with a date column also the rows dated in
// March 2010; tables without one get a blank second count. Returns 1 only when the CSV cannot be
// opened.
int tableCounts(Tdm& dm, const QString& csvPath) {
    static const char* const tables[] = {
        "DESPES", "DESSUB", "RATEIO_PAGAMENTO", "ORDPAG", "RECEIT", "ORDCAI", "CONDIA", "DESFOR", "DESCON",
        "DESDIS", "DESORC", "RECDIS", "RECTAB", "CONPLA", "CONPLA_QORA", "TABUNIDADE", "TABPROGRAMA",
        "TABPROJATIV", "CADOBRA", "CADLIC", "PROLIC", "CADPRO", "TCEPI_LICIT", "TCEPI_PARTICIPANTES",
        "CONTRATOS", "CONTRATOSADITAMENTO", "CADDECRETO", "DESALD"};
    // The month the benchmark exports, for the tables that have one date.
    static const char* const march[][2] = {{"DESPES", "DATAE"},     {"RATEIO_PAGAMENTO", "DTLAN"},
                                           {"ORDPAG", "DTPAG"},     {"RECEIT", "DTLAN"},
                                           {"ORDCAI", "DTLAN"},     {"CONDIA", "DATAE"}};
    // One read-only snapshot, so every count sees the same state of the database.
    fb::Transaction tra(dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
    QString csv = QStringLiteral("table,rows,rows_march_2010\n");
    // A negative width left-aligns in 22 columns; the positive ones right-align, matching the rows
    // below.
    out() << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("table"), -22).arg(QStringLiteral("rows"), 10).arg(
        QStringLiteral("in March"), 10);
    for (const char* t : tables) {
        const QString table = QString::fromLatin1(t);
        fb::Statement all(tra, QStringLiteral("SELECT COUNT(*) FROM ") + table);
        all.open();
        // COUNT(*) always yields exactly one row, so next() is not checked.
        all.next();
        QString inMonth;
        for (const auto& m : march)
            if (table == QLatin1String(m[0])) {
                fb::Statement q(tra, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                                         QLatin1String(m[1]) + QStringLiteral(" BETWEEN '01.03.2010' AND '31.03.2010'"));
                q.open();
                q.next();
                inMonth = q.text(0);
            }
        out() << QStringLiteral("%1 %2 %3\n").arg(table, -22).arg(all.text(0), 10).arg(inMonth, 10);
        csv += table + QLatin1Char(',') + all.text(0) + QLatin1Char(',') + inMonth + QLatin1Char('\n');
    }
    out().flush();
    // An empty path means console output only.
    if (!csvPath.isEmpty()) {
        QFile f(csvPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        f.write(csv.toUtf8());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Per-file profile of one export run, with fetch-only times."));
    p.addHelpOption();
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("Qora.ini of the installation"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("month 1..12"), QStringLiteral("MM"),
                                   QStringLiteral("3"));
    const QCommandLineOption entity(QStringLiteral("entity"), QStringLiteral("entity code"), QStringLiteral("N"),
                                    QStringLiteral("1"));
    const QCommandLineOption chart(QStringLiteral("chart"), QStringLiteral("export the chart of accounts"));
    const QCommandLineOption withInitial(QStringLiteral("with-initial"), QStringLiteral("export the initial files"));
    const QCommandLineOption byEntity(QStringLiteral("by-entity"), QStringLiteral("only the entity given"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("write the table as CSV"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption label(QStringLiteral("label"), QStringLiteral("first CSV column (e.g. the scale)"),
                                   QStringLiteral("TEXT"), QString());
    const QCommandLineOption outDir(QStringLiteral("out"), QStringLiteral("output folder (default: a temporary one)"),
                                    QStringLiteral("DIR"));
    const QCommandLineOption counts(QStringLiteral("table-counts"), QStringLiteral("only count the rows per table"));
    const QCommandLineOption sqlDump(QStringLiteral("sql"), QStringLiteral("write the statements each file ran"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption repeatOpt(QStringLiteral("repeat"), QStringLiteral("passes, fastest kept (default 1)"),
                                       QStringLiteral("N"), QStringLiteral("1"));
    p.addOptions({ini, month, entity, chart, withInitial, byEntity, csv, label, outDir, counts, sqlDump, repeatOpt});
    p.process(app);
    // Exit code 2 marks a usage error, apart from the 1 of a failed run.
    if (!p.isSet(ini)) {
        QTextStream(stderr) << "--ini is required\n";
        return 2;
    }
    // The ini path is set before the data module is created inside the try below.
    settings::setQoraIniPath(QDir(p.value(ini)).absolutePath());
    // The sink stays installed for the whole of main, counts mode included.
    QuietSink sink;
    ScopedMessageSink scoped(&sink);

    try {
        Tdm dm;
        // Counts mode returns before any export input is built.
        if (p.isSet(counts))
            return tableCounts(dm, p.value(csv));

        ExportInput in;
        // The client record gives the secretary here and the mexer handed to each run.
        const Record cliente = dm.qrCliente();
        in.secretary = cliente.text(QStringLiteral("secn"));
        in.cpf = ParamFile::read(ParamFile::PCEPB, ParamFile::CPF);
        in.act = ParamFile::read(ParamFile::PCEPB, ParamFile::TIPO);
        in.unit = ParamFile::read(ParamFile::PCEPB, ParamFile::UNIDADE);
        in.outputDir = ParamFile::read(ParamFile::PCEPB, ParamFile::CAMINHO);
        // --out replaces the stored folder with its absolute path plus a trailing '/'.
        if (p.isSet(outDir))
            in.outputDir = QDir(p.value(outDir)).absolutePath() + QLatin1Char('/');
        in.month = p.value(month).toInt();
        // The month defaults come first, so --chart and --with-initial are applied over whatever
        // they left.
        in.applyMonthDefaults();
        in.entity = p.value(entity);
        in.consolidated = !p.isSet(byEntity);
        if (p.isSet(chart))
            in.chart = true;
        if (p.isSet(withInitial))
            in.skipInitial = false;

        // Every known file gets an entry up front, so a file the run never writes still shows up
        // as not written at the end.
        QMap<int, FileStats> files;
        QString dump;
        for (const SagresFile& f : sagresFiles()) {
            FileStats& s = files[f.number];
            s.number = f.number;
            s.name = f.fileName;
        }
        // A missing, zero or non-numeric --repeat gives toInt 0 and so one pass.
        const int repeat = qMax(1, p.value(repeatOpt).toInt());
        // Seeds far above any real time, so the first pass's qMin takes its own value.
        double exportWall = 1e99, exportCpu = 1e99, fetchWall = 1e99, fetchCpu = 1e99;
        // On a shared machine single timings wander: each pass is repeated and
        // the fastest of each time is kept.
        for (int pass = 0; pass < repeat; ++pass) {
            // The pass works on a copy of the merged stats; lists and counters are cleared because
            // the copy carries the previous pass's, and appending to them would double them.
            QMap<int, FileStats> now = files;
            for (FileStats& f : now) {
                f.statements.clear();
                f.lookUps = 0;
                f.fetchedRows = 0;
            }
            Profiler profiler(now);
            ExportRun run(dm, &profiler);
            run.setMexer(cliente.text(QStringLiteral("mexer")));
            run.setLogPath(QDir(in.outputDir).absoluteFilePath(QStringLiteral("LOG_ERROS.XML")));
            // The SQL dump is taken from the first pass only, so the file holds one copy; look-ups
            // are only counted, since the fetch pass cannot replay them, and every other statement
            // is kept for it.
            run.setStatementTrace([&now, &dump, pass](int n, StatementUse use, const QString& sql) {
                if (pass == 0)
                    dump += QStringLiteral("-- file %1, %2\n%3;\n")
                                .arg(n)
                                .arg(use == StatementUse::Main     ? QStringLiteral("main query")
                                     : use == StatementUse::LookUp ? QStringLiteral("look-up")
                                                                   : QStringLiteral("query"))
                                .arg(sql);
                if (use == StatementUse::LookUp)
                    ++now[n].lookUps;
                else
                    now[n].statements.append(sql);
            });

            Clock total;
            total.start();
            // The total export time is the fastest pass on its own, so it may come from a
            // different pass than the per-file times.
            const RunOutcome outcome = run.run(in);
            exportWall = qMin(exportWall, total.wallSeconds());
            exportCpu = qMin(exportCpu, total.cpu());
            // Any other outcome counts as a run that finished and goes on to the fetch pass.
            if (outcome == RunOutcome::Refused || outcome == RunOutcome::Failed ||
                outcome == RunOutcome::StoppedByPrecheck) {
                QTextStream(stderr) << "The export did not run to the end.\n";
                return 1;
            }

            // The same statements in a fresh snapshot: executed and read to
            // the end, nothing decoded, encoded or written.
            Clock fetchTotal;
            fetchTotal.start();
            {
                // A new read-only snapshot, opened after the export, in which each file's
                // statements run again in their recorded order.
                fb::Transaction tra(dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
                for (FileStats& f : now) {
                    Clock c;
                    c.start();
                    for (const QString& sql : f.statements) {
                        fb::Statement st(tra, sql);
                        st.open();
                        // Rows are only stepped through and counted; nothing is read out of them.
                        while (st.next())
                            ++f.fetchedRows;
                    }
                    f.fetchWall = c.wallSeconds();
                    f.fetchCpu = c.cpu();
                }
            }
            fetchWall = qMin(fetchWall, fetchTotal.wallSeconds());
            fetchCpu = qMin(fetchCpu, fetchTotal.cpu());

            // Lines, statements, look-ups and fetched rows come from the latest pass; times and
            // peak memory keep the smallest value over all passes, the first pass taking its
            // values directly.
            for (FileStats& f : files) {
                const FileStats& n = now[f.number];
                const bool first = pass == 0;
                f.written = n.written;
                f.lines = n.lines;
                f.statements = n.statements;
                f.lookUps = n.lookUps;
                f.fetchedRows = n.fetchedRows;
                f.peakKb = first ? n.peakKb : qMin(f.peakKb, n.peakKb);
                f.wall = first ? n.wall : qMin(f.wall, n.wall);
                f.cpu = first ? n.cpu : qMin(f.cpu, n.cpu);
                f.fetchWall = first ? n.fetchWall : qMin(f.fetchWall, n.fetchWall);
                f.fetchCpu = first ? n.fetchCpu : qMin(f.fetchCpu, n.fetchCpu);
            }
        }
        // Unlike the CSV, a dump file that cannot be opened is skipped without an error.
        if (p.isSet(sqlDump)) {
            QFile f(p.value(sqlDump));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(dump.toUtf8());
        }

        // The label fills the first CSV column of every row, empty when not given.
        const QString lbl = p.value(label);
        QString csvText = QStringLiteral("label,file,name,lines,export_s,export_cpu_s,fetch_s,fetch_cpu_s,"
                                         "fetched_rows,statements,lookups,ratio,peak_kb\n");
        // The header's widths match the row format below, so columns line up.
        out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
                     .arg(QStringLiteral("N"), 2)
                     .arg(QStringLiteral("file"), -40)
                     .arg(QStringLiteral("lines"), 8)
                     .arg(QStringLiteral("export s"), 9)
                     .arg(QStringLiteral("cpu s"), 8)
                     .arg(QStringLiteral("fetch s"), 8)
                     .arg(QStringLiteral("rows"), 8)
                     .arg(QStringLiteral("look-ups"), 8)
                     .arg(QStringLiteral("ratio"), 6)
                     .arg(QStringLiteral("peak MB"), 8);
        QStringList missing;
        // Files not written are left out of the table and the CSV and only listed by number at the
        // end.
        for (const FileStats& f : files) {
            if (!f.written) {
                missing.append(QString::number(f.number));
                continue;
            }
            // The ratio is left blank when the fetch took 0.5 ms or less; 0.8 s of export over 0.2
            // s of fetch gives "4.00".
            const QString ratio = f.fetchWall > 0.0005 ? num(f.wall / f.fetchWall, 2) : QString();
            // Peak memory is shown in MB with one decimal: 204800 KB gives 200.0.
            out() << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
                         .arg(f.number, 2)
                         .arg(f.name.left(40), -40)
                         .arg(f.lines, 8)
                         .arg(num(f.wall), 9)
                         .arg(num(f.cpu), 8)
                         .arg(num(f.fetchWall), 8)
                         .arg(f.fetchedRows, 8)
                         .arg(f.lookUps, 8)
                         .arg(ratio, 6)
                         .arg(num(double(f.peakKb) / 1024.0, 1), 8);
            csvText += QStringList{lbl, QString::number(f.number), f.name, QString::number(f.lines), num(f.wall, 4),
                                   num(f.cpu, 4), num(f.fetchWall, 4), num(f.fetchCpu, 4),
                                   QString::number(f.fetchedRows), QString::number(f.statements.size()),
                                   QString::number(f.lookUps), ratio, QString::number(f.peakKb)}
                           .join(QLatin1Char(',')) +
                       QLatin1Char('\n');
        }
        // A zero fetch time gives a ratio of 0 instead of a division by zero.
        const double ratio = fetchWall > 0 ? exportWall / fetchWall : 0;
        const double ratioCpu = fetchCpu > 0 ? exportCpu / fetchCpu : 0;
        // Look-ups run per row with values the writer binds, which the fetch
        // pass cannot replay: the files that use them are left out of this one.
        double plainExport = 0, plainFetch = 0;
        // Only written files without look-ups count here, as theirs are the only statements the
        // fetch pass fully repeats.
        for (const FileStats& f : files)
            if (f.written && f.lookUps == 0) {
                plainExport += f.wall;
                plainFetch += f.fetchWall;
            }
        const double plainRatio = plainFetch > 0 ? plainExport / plainFetch : 0;
        // The peak printed here is read again at the end of the run, not taken from the per-file
        // values.
        out() << QStringLiteral("export %1 s (cpu %2 s), fetch only %3 s (cpu %4 s), export/fetch %5 (cpu %6), "
                                "peak %7 KB\n")
                     .arg(num(exportWall, 2), num(exportCpu, 2), num(fetchWall, 2), num(fetchCpu, 2), num(ratio, 2),
                          num(ratioCpu, 2))
                     .arg(peakKb());
        out() << QStringLiteral("files without look-ups: export %1 s, fetch only %2 s, export/fetch %3\n")
                     .arg(num(plainExport, 2), num(plainFetch, 2), num(plainRatio, 2));
        if (!missing.isEmpty())
            out() << "files not written: " << missing.join(QStringLiteral(", ")) << "\n";
        out().flush();
        // The total row has blank file, line and count columns so it keeps the same thirteen
        // columns as the file rows.
        csvText += QStringList{lbl, QStringLiteral("total"), QString(), QString(), num(exportWall, 4),
                               num(exportCpu, 4), num(fetchWall, 4), num(fetchCpu, 4), QString(), QString(),
                               QString(), num(ratio, 2), QString::number(peakKb())}
                       .join(QLatin1Char(',')) +
                   QLatin1Char('\n');
        // The row for files without look-ups carries only the two sums and their ratio.
        csvText += QStringList{lbl, QStringLiteral("without_lookups"), QString(), QString(), num(plainExport, 4),
                               QString(), num(plainFetch, 4), QString(), QString(), QString(), QString(),
                               num(plainRatio, 2), QString()}
                       .join(QLatin1Char(',')) +
                   QLatin1Char('\n');
        if (p.isSet(csv)) {
            QFile f(p.value(csv));
            // The console output has already been printed when the CSV fails, so only the exit
            // code marks it.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream(stderr) << "cannot write " << p.value(csv) << "\n";
                return 1;
            }
            f.write(csvText.toUtf8());
        }
        return 0;
    } catch (const fb::DatabaseError& e) {
        QTextStream(stderr) << "database error: " << e.message() << Qt::endl;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "error: " << QString::fromUtf8(e.what()) << Qt::endl;
    }
    return 1;
}
