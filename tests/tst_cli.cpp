// The command-line front-end as a user runs it: demo installation, export with
// its exit codes and defaults, and the printed error report.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// code stays -1 when the process does not finish normally.
struct Result {
    int code = -1;
    QString out;
    QString err;
};

// Runs the sagres program found next to the test executable and waits up to 300000 ms, that is
// five minutes. Both output streams are decoded as UTF-8.
Result sagres(const QStringList& args) {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sagres"), args);
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exitCodes_data();
    void exitCodes();
    void defaultsFromTheParameterFileAndEntity();
    void reportToPdf();

private:
    QTemporaryDir m_dir;
    QString m_ini;
};

// The demo installation is created once for all the tests. Every later run uses its Qora.ini.
void TestCli::initTestCase() {
    const Result r = sagres({QStringLiteral("demo"), m_dir.filePath(QStringLiteral("demo"))});
    QCOMPARE(r.code, 0);
    m_ini = m_dir.filePath(QStringLiteral("demo/Qora.ini"));
    QVERIFY(QFile::exists(m_ini));
}

void TestCli::exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    // Code 3 means the files were written with defects logged, and code 2 means the input was
    // refused.
    QTest::newRow("defects logged") << QStringList{QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--entity"), QStringLiteral("1")}
                                    << 3 << QStringLiteral("Arquivos Gerados Com Erro");
    QTest::newRow("no month") << QStringList{QStringLiteral("--entity"), QStringLiteral("1")} << 2
                              << QStringLiteral("Escolha o Mês de Referência !");
    // An entity that is not a plain number is refused before anything runs.
    QTest::newRow("entity not a number") << QStringList{QStringLiteral("--month"), QStringLiteral("3"), QStringLiteral("--entity"), QStringLiteral("1;DROP")}
                                         << 2 << QStringLiteral("Entidade Contábil Inválida!");
    QTest::newRow("bad month") << QStringList{QStringLiteral("--month"), QStringLiteral("13")} << 2 << QStringLiteral("Mês inválido");
}

void TestCli::exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
    const Result r = sagres(QStringList{QStringLiteral("export"), QStringLiteral("--ini"), m_ini} + args);
    // The message may go to either output stream, so both are searched, and both are printed when
    // it is missing.
    QVERIFY2(r.out.contains(says) || r.err.contains(says), qPrintable(r.out + r.err));
    QCOMPARE(r.code, code);
}

void TestCli::defaultsFromTheParameterFileAndEntity() {
    // The folder does not exist beforehand, so the export must create it.
    const QString out = m_dir.filePath(QStringLiteral("nova/saida")); // made by the command
    const Result r = sagres({QStringLiteral("export"), QStringLiteral("--ini"), m_ini, QStringLiteral("--month"), QStringLiteral("3"),
                             QStringLiteral("--entity"), QStringLiteral("2"), QStringLiteral("--out"), out, QStringLiteral("--by-entity")});
    // The export may log defects, so both 0 and 3 count as a run that wrote its files.
    QCOMPARE(r.code == 0 || r.code == 3, true);
    // The câmara's own unit code prefixes the files.
    QVERIFY2(QFile::exists(out + QStringLiteral("/101001032010Empenhos.txt")), qPrintable(r.out + r.err));
    // Non-terminal output: a plain table, one row per file.
    QCOMPARE(r.out.count(QStringLiteral("101001032010")), 44);
}

// The report needs an error log, so an export known to log defects, with exit code 3, runs first.
void TestCli::reportToPdf() {
    QVERIFY(sagres({QStringLiteral("export"), QStringLiteral("--ini"), m_ini, QStringLiteral("--month"), QStringLiteral("3"),
                    QStringLiteral("--entity"), QStringLiteral("1")})
                .code == 3);
    const QString pdf = m_dir.filePath(QStringLiteral("erros.pdf"));
    const Result r = sagres({QStringLiteral("report"), QStringLiteral("--ini"), m_ini, QStringLiteral("--out"), pdf});
    QCOMPARE(r.code, 0);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A PDF starts with the five bytes "%PDF-". The size check rules out a file that only has a
    // header.
    QVERIFY(f.read(5) == "%PDF-");
    QVERIFY(f.size() > 1000);
    // A log that is not there is an error, not an empty report.
    QCOMPARE(sagres({QStringLiteral("report"), QStringLiteral("--log"), m_dir.filePath(QStringLiteral("nada.xml")),
                     QStringLiteral("--out"), pdf})
                 .code,
             1);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
