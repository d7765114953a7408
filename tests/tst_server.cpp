// Server mode: the installation names a database server, and the data module
// reaches the exercise's database through it with the user and password of the
// settings. Needs the loopback server the test command starts (TCEPB_TEST_SERVER).

#include "db/DataModule.h"
#include "db/IniFile.h"
#include "db/Messages.h"
#include "db/Schema.h"
#include "db/Settings.h"
#include "export/ExportRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// initTestCase runs once and builds the database through the server. Qt then runs the test slots
// in declaration order, calling cleanup after each one.
class TestServer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void connectsThroughTheServer();
    void wrongPasswordIsRefused();
    void exportRunsOverTheServer();
    void cleanup();

private:
    void writeIni(const QString& password);

    QString m_host;
    QTemporaryDir m_dir;
    // Collects the messages shown during a test. It is cleared in cleanup, so each test checks
    // only its own messages.
    RecordingSink m_sink;
};

void TestServer::initTestCase() {
    m_host = qEnvironmentVariable("TCEPB_TEST_SERVER");
    // QSKIP in initTestCase skips every test of this class, not just this slot.
    if (m_host.isEmpty())
        QSKIP("TCEPB_TEST_SERVER não definido: rode os testes com scripts/test.sh");
    QVERIFY(m_dir.isValid());
    // The folder name ARQ2010 matches the year 2010 written to Qora.ini and the database path
    // below.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("ARQ2010")));
    // The server creates the database in a folder it can write to.
    QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777));
    fb::ConnectionParams p;
    // The database is named as "host:path", the same string connectsThroughTheServer expects
    // Tdm::connectionParams to build from the settings.
    p.database = m_host + QLatin1Char(':') + m_dir.path() + QStringLiteral("/ARQ2010/QORA2010.FDB");
    p.user = QStringLiteral("ZLTQORA8");
    // The same environment variable and default are used in writeIni, so the database and the
    // settings agree on the password.
    p.password = qEnvironmentVariable("TCEPB_DB_PASSWORD", QStringLiteral("mulq"));
    fb::Connection con;
    con.create(p);
    // After the schema, one CADCLI row for MEXER '2010' is inserted. The data module reads it back
    // through qrCliente.
    con.executeScript(schema::schemaScript());
    con.executeImmediate(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, SECN) VALUES ('2010', "
                                        "'MUNICÍPIO SERVIDOR', 'ANA')"));
    con.close();
}

void TestServer::writeIni(const QString& password) {
    const QString ini = m_dir.filePath(QStringLiteral("Qora.ini"));
    // Each test starts from a new file rather than updating the last one, so the wrong password
    // from one test cannot remain for the next.
    QFile::remove(ini);
    IniFile f(ini);
    f.writeString(u"QORA", u"Ano", QStringLiteral("2010"));
    f.writeString(u"QORA", u"Servidor", m_host);
    f.writeString(u"QORA", u"SO_Servidor", QStringLiteral("LINUX"));
    f.writeString(u"QORA", u"Caminho_Base_Dados", m_dir.path() + QLatin1Char('/'));
    f.writeString(u"QORA", u"Diretorio_Servidor", m_dir.path() + QLatin1Char('/'));
    f.writeString(u"QORA", u"SenhaBanco", password);
    // From here on the settings read this file. cleanup sets the path back to empty after each
    // test.
    settings::setQoraIniPath(ini);
}

void TestServer::cleanup() {
    settings::setQoraIniPath(QString());
    m_sink.shown.clear();
}

void TestServer::connectsThroughTheServer() {
    writeIni(qEnvironmentVariable("TCEPB_DB_PASSWORD", QStringLiteral("mulq")));
    ScopedMessageSink scoped(&m_sink);
    QCOMPARE(Tdm::connectionParams().database,
             m_host + QLatin1Char(':') + m_dir.path() + QStringLiteral("/ARQ2010/QORA2010.FDB"));
    // Tdm is built after the ini file is in place, so it reaches the server with these settings.
    Tdm dm;
    QCOMPARE(dm.qrCliente().text(QStringLiteral("CLNT1")), QStringLiteral("MUNICÍPIO SERVIDOR"));
    // Over the network, in a read-committed transaction that waits on locks.
    fb::Transaction tra(dm.Conexao());
    // Joins the current attachment to the current transaction in the server's monitoring tables,
    // to read how this very connection was opened.
    fb::Statement q(tra, QStringLiteral("SELECT A.MON$REMOTE_PROTOCOL, T.MON$ISOLATION_MODE, T.MON$LOCK_TIMEOUT "
                                        "FROM MON$ATTACHMENTS A JOIN MON$TRANSACTIONS T ON T.MON$ATTACHMENT_ID = "
                                        "A.MON$ATTACHMENT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND "
                                        "T.MON$TRANSACTION_ID = CURRENT_TRANSACTION"));
    q.open();
    QVERIFY(q.next());
    QVERIFY2(q.text(0).trimmed().startsWith(QStringLiteral("TCP")), qPrintable(q.text(0)));
    QCOMPARE(q.toInt(1), 2); // read committed, record versions
    QCOMPARE(q.toInt(2), -1); // waits
    // With code "D", the folder comes from Diretorio_Servidor, which is m_dir, so the file checked
    // is m_dir/ARQ2010/QORA2010.FDB.
    QVERIFY(DatabaseExists(QStringLiteral("QORA2010.FDB"), QStringLiteral("D")));
    QVERIFY(m_sink.shown.isEmpty());
}

void TestServer::wrongPasswordIsRefused() {
    writeIni(QStringLiteral("errada"));
    ScopedMessageSink scoped(&m_sink);
    Tdm dm;
    // Building Tdm does not throw. The refusal comes from the first call to Conexao(), and it
    // shows exactly one message.
    QVERIFY_THROWS_EXCEPTION(fb::DatabaseError, dm.Conexao());
    QCOMPARE(m_sink.shown.size(), 1);
    QCOMPARE(m_sink.shown[0].text,
             QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    // The password is never part of what the user sees.
    QVERIFY(!m_sink.shown[0].text.contains(QStringLiteral("errada")));
}

void TestServer::exportRunsOverTheServer() {
    writeIni(qEnvironmentVariable("TCEPB_DB_PASSWORD", QStringLiteral("mulq")));
    ScopedMessageSink scoped(&m_sink);
    const QString out = m_dir.filePath(QStringLiteral("saida")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(out));
    IniFile param(m_dir.filePath(QStringLiteral("ARQ2010/TCEPBPARAM.INI")));
    // The parameter file sits in ARQ2010 and is written before Tdm and ExportRun are built.
    param.writeString(u"PCEPB", u"CAM_REC_EXTRA", QStringLiteral("2111"));
    param.writeString(u"PCEPB", u"CAM_DEP_EXTRA", QStringLiteral("4111"));
    Tdm dm;
    ExportRun run(dm);
    run.setMexer(QStringLiteral("2010"));
    run.setLogPath(m_dir.filePath(QStringLiteral("LOG_ERROS.XML")));
    ExportInput in;
    in.month = 3;
    in.applyMonthDefaults();
    in.secretary = QStringLiteral("ANA");
    in.cpf = QStringLiteral("12345678909");
    in.act = QStringLiteral("1 - Lei");
    in.outputDir = out;
    in.unit = QStringLiteral("201001");
    in.entity = QStringLiteral("1");
    // With only the client row in the database, the run ends as NothingToExport, yet still writes
    // the programs file. Its name is unit 201001, month 03 and year 2010, then "Programas.txt".
    QCOMPARE(run.run(in), RunOutcome::NothingToExport);
    QVERIFY(QFileInfo::exists(out + QStringLiteral("201001032010Programas.txt")));
    QCOMPARE(m_sink.shown.last().text, QStringLiteral("Nenhum Arquivo para Ser Exportado....!"));
}

// Creates a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
