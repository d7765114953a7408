// The grown demo municipality used by the benchmark, and the reading of large
// results through a temporary file that the export relies on.

#include "db/DataModule.h"
#include "db/Demo.h"
#include "db/Firebird.h"
#include "db/Messages.h"
#include "db/ParamFile.h"
#include "export/ExportRun.h"
#include "tests/support/Fixture.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

class TestDemoScale : public QObject {
    Q_OBJECT

private slots:
    void fetchAllKeepsOrderAcrossMemoryAndFile();
    void scaledDemoIsConsistent();
    void scaledDemoExportsWithoutStopping();
};

void TestDemoScale::fetchAllKeepsOrderAcrossMemoryAndFile() {
    TestInstallation inst;
    inst.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
                             "INSERT INTO CONDIA (PKDIA, IE, IMP, HISTOR, DEBIT) VALUES (:I, 1, :I, 'LINHA ' || :I, "
                             ":I * 0.01); I = I + 1; END END"));
    fb::Transaction tra(inst.db(), fb::TransactionOptions::readOnlySnapshot());
    fb::Statement st(tra, QStringLiteral("SELECT PKDIA, HISTOR, DEBIT FROM CONDIA ORDER BY PKDIA DESC"));
    // Rows kept in memory bounded by count, then by bytes (a few rows of this
    // statement's width).
    const struct {
        int rows;
        qsizetype bytes;
    } limits[] = {{100, qsizetype(4) << 20}, {5000, qsizetype(4) << 20}, {10000, qsizetype(64) << 20}, {5000, 1000}};
    for (const auto& limit : limits) {
        st.open();
        QCOMPARE(st.fetchAll(limit.rows, limit.bytes), qint64(5000));
        QVERIFY(st.atEnd());
        for (int expected = 5000; expected >= 1; --expected) {
            QVERIFY(st.next());
            QCOMPARE(st.toInt(QStringLiteral("PKDIA")), expected);
            QCOMPARE(st.text(QStringLiteral("HISTOR")), QStringLiteral("LINHA ") + QString::number(expected));
            QCOMPARE(st.toDecimal(QStringLiteral("DEBIT")), (Decimal{expected, 2}));
        }
        QVERIFY(!st.next());
        st.close();
    }

    // Nothing to read, and a result already partly read ahead.
    fb::Statement none(tra, QStringLiteral("SELECT PKDIA FROM CONDIA WHERE PKDIA < 0"));
    none.open();
    QCOMPARE(none.fetchAll(10), qint64(0));
    QVERIFY(!none.next());
    st.open();
    QCOMPARE(st.fetchAhead(3), 3);
    QCOMPARE(st.fetchAll(3), qint64(5000));
    int rows = 0;
    while (st.next())
        ++rows;
    QCOMPARE(rows, 5000);
}

namespace {

qint64 count(Tdm& dm, const char* sql) {
    fb::Transaction tra(dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
    fb::Statement st(tra, QString::fromUtf8(sql));
    st.open();
    return st.next() ? st.toInt64(0) : -1;
}

// A few totals that tell two databases apart.
QMap<QString, QString> fingerprint(Tdm& dm) {
    QMap<QString, QString> f;
    fb::Transaction tra(dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
    for (const char* sql :
         {"SELECT COUNT(*), SUM(VADEM), MAX(NEMPG) FROM DESPES", "SELECT COUNT(*), SUM(VALOR) FROM RATEIO_PAGAMENTO",
          "SELECT COUNT(*), SUM(CREDI) FROM CONDIA", "SELECT COUNT(*), MAX(INSMF) FROM DESFOR",
          "SELECT COUNT(*), SUM(CREDI - DEBIT) FROM ORDCAI", "SELECT COUNT(*), SUM(VAREC) FROM RECEIT"}) {
        fb::Statement st(tra, QString::fromUtf8(sql));
        st.open();
        QStringList values;
        if (st.next())
            for (int i = 0; i < st.columnCount(); ++i)
                values.append(st.text(i));
        f.insert(QString::fromUtf8(sql), values.join(QLatin1Char('|')));
    }
    return f;
}

} // namespace

void TestDemoScale::scaledDemoIsConsistent() {
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    QTemporaryDir dir;
    demo::createInstallation(dir.filePath(QStringLiteral("a")), 3);
    QMap<QString, QString> first;
    {
        Tdm dm;
        // Every payment share has its commitment, every commitment its budget
        // line, every order of commitments its shares.
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R LEFT JOIN DESPES D ON D.PKEMP = R.PKEMP "
                           "WHERE D.PKEMP IS NULL"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM DESPES D LEFT JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.FICHA IS NULL"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM ORDPAG O LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = O.ORDPG "
                           "WHERE R.ID IS NULL AND O.COMP = 'S'"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM ORDPAG O LEFT JOIN DESDIS F ON F.FICHA = O.FICHA "
                           "WHERE O.COMP = 'N' AND F.FICHA IS NULL"),
                 qint64(0));
        // Money moves between accounts that exist.
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM RATEIO_PAGAMENTO R LEFT JOIN DESCON C ON C.CONTA = R.CONTA "
                           "WHERE C.CONTA IS NULL"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM ORDCAI M LEFT JOIN DESCON C ON C.CONTA = M.CONTA WHERE C.CONTA IS NULL"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM RECEIT E LEFT JOIN RECDIS R ON R.FICHA = E.FICHA WHERE R.FICHA IS NULL"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM RECDIS R LEFT JOIN RECTAB T ON T.CODRE = R.CODRE WHERE T.CODRE IS NULL"),
                 qint64(0));
        // Journal entries balance, on accounts of their entity's chart.
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM (SELECT IE, IMP FROM CONDIA GROUP BY IE, IMP "
                           "HAVING SUM(CREDI) <> SUM(DEBIT))"),
                 qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM CONDIA A LEFT JOIN CONPLA_QORA B ON B.BALCO = A.BALCO AND "
                           "B.EMPRESA = A.EMPRESA WHERE B.BALCO IS NULL"),
                 qint64(0));
        // The relationships the pre-checks of the relationship files ask for.
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM RECDIS WHERE BALCO_TCE IS NULL AND BALCO NOT LIKE '2111%'"), qint64(0));
        QCOMPARE(count(dm, "SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND BALCO_TCE IS NULL AND "
                           "BALCO NOT LIKE '4111%'"),
                 qint64(0));
        // Most suppliers have a well-formed document, a few none.
        const qint64 suppliers = count(dm, "SELECT COUNT(*) FROM DESFOR");
        const qint64 formed = count(dm, "SELECT COUNT(*) FROM DESFOR WHERE CHAR_LENGTH(INSMF) IN (14, 18)");
        QVERIFY(formed > suppliers * 9 / 10);
        QVERIFY(count(dm, "SELECT COUNT(*) FROM DESFOR WHERE INSMF IS NULL") > 0);
        // About a hundred commitments per unit of scale in March.
        const qint64 march = count(dm, "SELECT COUNT(*) FROM DESPES WHERE DATAE BETWEEN '01.03.2010' AND '31.03.2010'");
        QVERIFY2(march >= 250 && march <= 400, qPrintable(QString::number(march)));
        first = fingerprint(dm);

        // Look-ups by key up to a date take the (key, date) index, not the
        // date one that would read the whole year so far per key: the demo
        // has its index statistics computed after loading.
        const struct {
            const char* sql;
            const char* index;
        } lookUps[] = {
            {"SELECT SUM(B.CREDI) FROM ORDCAI B WHERE B.DTLAN <= '31.03.2010' AND B.CONTA = ?", "IX_ORDCAI_CONTA"},
            {"SELECT SUM(E.VAREC) FROM RECEIT E WHERE E.FICHA = ? AND E.DTLAN <= '31.03.2010'", "IX_RECEIT_FICHA"},
            {"SELECT R.ID FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = ? AND R.DTLAN <= '31.03.2010'",
             "IX_RATEIO_PAGAMENTO_PKEMP"},
        };
        fb::Transaction tra(dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
        for (const auto& l : lookUps) {
            fb::Statement st(tra, QString::fromUtf8(l.sql));
            QVERIFY2(st.plan().contains(QLatin1String(l.index)), qPrintable(st.plan()));
            QVERIFY2(!st.plan().contains(QLatin1String("DTLAN")), qPrintable(st.plan()));
        }
    }

    // The same scale gives the same municipality.
    demo::createInstallation(dir.filePath(QStringLiteral("b")), 3);
    Tdm dm;
    QCOMPARE(fingerprint(dm), first);
}

void TestDemoScale::scaledDemoExportsWithoutStopping() {
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    QTemporaryDir dir;
    const demo::Installation inst = demo::createInstallation(dir.filePath(QStringLiteral("demo")), 3);

    Tdm dm;
    ExportInput in;
    in.month = 3;
    in.applyMonthDefaults();
    in.skipInitial = false;
    in.chart = true;
    in.secretary = dm.qrCliente().text(QStringLiteral("secn"));
    in.cpf = ParamFile::read(ParamFile::PCEPB, ParamFile::CPF);
    in.act = ParamFile::read(ParamFile::PCEPB, ParamFile::TIPO);
    in.outputDir = inst.outputDir;
    in.unit = QStringLiteral("201001");
    in.entity = QStringLiteral("1");

    class Lines : public ExportObserver {
    public:
        void statusRowChanged(int, const StatusRow& s) override { lines.insert(s.caption, s.lines.toLongLong()); }
        QMap<QString, qint64> lines;
    } observer;
    ExportRun run(dm, &observer);
    run.setMexer(dm.qrCliente().text(QStringLiteral("mexer")));
    QMap<int, QStringList> mains;
    run.setStatementTrace([&mains](int file, StatementUse use, const QString& sql) {
        if (use == StatementUse::Main)
            mains[file].append(sql);
    });
    QCOMPARE(run.run(in), RunOutcome::WithErrors);
    QCOMPARE(observer.lines.size(), 44);
    QVERIFY(mains.size() > 30);

    // The journal file is larger than what is kept in memory while counting:
    // every row of its query reaches the file, once.
    const QString journal = QStringLiteral("201001032010LancamentoContabil.txt");
    QVERIFY(observer.lines.value(journal) > 2000);
    QCOMPARE(mains.value(34).size(), 1);
    fb::Transaction tra(dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
    fb::Statement st(tra, mains.value(34).first());
    st.open();
    qint64 rows = 0;
    while (st.next())
        ++rows;
    QCOMPARE(observer.lines.value(journal), rows);
}

QTEST_GUILESS_MAIN(TestDemoScale)
#include "tst_demoscale.moc"
