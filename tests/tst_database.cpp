// The database layer against a real embedded database: typed columns, exact
// numbers, Windows-1252 text, bound parameters, transactions and the error
// translation on errors the server really raises.

#include "tests/support/Fixture.h"

#include "db/DataModule.h"
#include "db/Firebird.h"

#include <QtTest>

// Runs each database-layer test against a fresh TestInstallation, which supplies the database
// handle, SQL helpers and a record of the messages shown to the user. Tests open an
// fb::Transaction on inst.db(), build fb::Statement objects on it, bind parameters by zero-based
// index, open or execute, then step with next() and read columns by name or index. The
// error-translation tests feed real or hand-written server texts to TranslateDatabaseError and
// inspect inst.messages().shown, where each shown title, icon and text is kept in order. The last
// two tests drive the Tdm data module directly: it connects on first use and, when the database
// file is gone, shows an error and requests termination.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void scriptSplitting_data();
    void scriptSplitting();
    void typedColumnsRoundTrip();
    void accentedTextThroughBothCharsets();
    void preparedOnceBoundPerRow();
    void transactionsRollBackUnlessCommitted();
    void snapshotSeesOneMoment();
    void errorsCarryServerText();
    void translateRealErrors_data();
    void translateRealErrors();
    void translateOrderAndExcerpts();
    void translateLockCheck();
    void connectsOnFirstUse();
    void missingDatabaseAsksToTerminate();
};

// Each row pairs a script with the exact statements splitScript must return. Terminators and
// surrounding blanks are dropped. A semicolon inside a single-quoted string, even one with a
// doubled quote, does not split. Both comment styles vanish. SET TERM switches the terminator, so
// a procedure body keeps its inner semicolon, and the SET TERM lines themselves produce no
// statement.
void TestDatabase::scriptSplitting_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("plain") << QStringLiteral("CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);")
                           << QStringList{QStringLiteral("CREATE TABLE A (X INTEGER)"),
                                          QStringLiteral("INSERT INTO A VALUES (1)")};
    QTest::newRow("terminator inside quotes")
        << QStringLiteral("INSERT INTO A VALUES ('a;b''c');")
        << QStringList{QStringLiteral("INSERT INTO A VALUES ('a;b''c')")};
    QTest::newRow("comments dropped")
        << QStringLiteral("-- one; two\nSELECT 1 FROM RDB$DATABASE; /* x; y */")
        << QStringList{QStringLiteral("SELECT 1 FROM RDB$DATABASE")};
    // After SET TERM ^ the body ends at ^. SET TERM ; ^, itself ended by the current ^, restores
    // the semicolon for the final SELECT.
    QTest::newRow("set term")
        << QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nSELECT 1 FROM "
                          "RDB$DATABASE;")
        << QStringList{QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"),
                       QStringLiteral("SELECT 1 FROM RDB$DATABASE")};
}

void TestDatabase::scriptSplitting() {
    QFETCH(QString, script);
    QFETCH(QStringList, statements);
    // The list is compared as a whole, so a leftover blank, a kept terminator or an empty trailing
    // statement fails the row.
    QCOMPARE(fb::splitScript(script), statements);
}

void TestDatabase::typedColumnsRoundTrip() {
    TestInstallation inst;
    // Each column type is read through its own accessor: NUMERIC(15,2) through toDecimal,
    // NUMERIC(18,4) as text, DATE, padded CHAR, VARCHAR, DOUBLE and a text BLOB.
    inst.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, VAL NUMERIC(15,2), BIG NUMERIC(18,4),"
                             " DT DATE, CH CHAR(5), VC VARCHAR(20), DBL DOUBLE PRECISION, MEMO BLOB SUB_TYPE TEXT)"));
    // Row 1 fills every column at its limits. NUMERIC(15,2) gets 13 integer digits plus 2
    // decimals. NUMERIC(18,4) gets a negative value using all 18 digits. The date is a leap day
    // written day.month.year, and the memo is accented. Row 2 below sets only ID, so every other
    // column is NULL.
    inst.exec(QStringLiteral("INSERT INTO T VALUES (1, 1234567890123.45, -12345678901234.5678, '29.02.2012', 'ab',"
                             " 'x', 0.1, 'memória longa')"));
    inst.exec(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));

    fb::Transaction tra(inst.db());
    fb::Statement q(tra, QStringLiteral("SELECT ID, VAL, BIG, DT, CH, VC, DBL, MEMO FROM T ORDER BY ID"));
    q.open();
    QVERIFY(q.next());
    // Column lookup by name ignores case, so 'id' finds ID.
    QCOMPARE(q.toInt(QStringLiteral("id")), 1);
    // toDecimal keeps the scale exactly, so the string comes back with both decimals and all 13
    // integer digits.
    QCOMPARE(q.toDecimal(QStringLiteral("VAL")).toString(), QStringLiteral("1234567890123.45"));
    QCOMPARE(q.text(QStringLiteral("BIG")), QStringLiteral("-12345678901234.5678"));
    QCOMPARE(q.toDate(QStringLiteral("DT")), QDate(2012, 2, 29));
    QCOMPARE(q.text(QStringLiteral("CH")), QStringLiteral("ab   ")); // CHAR keeps its padding
    QCOMPARE(q.text(QStringLiteral("VC")), QStringLiteral("x"));
    // An exact comparison works because the column stores the same binary double that the literal
    // 0.1 produces.
    QCOMPARE(q.toDouble(QStringLiteral("DBL")), 0.1);
    QCOMPARE(q.text(QStringLiteral("MEMO")), QStringLiteral("memória longa"));
    QVERIFY(q.next());
    // Column 0 is ID, the only column row 2 sets, so the loop starts at 1. The column name labels
    // whichever check fails.
    for (int c = 1; c < q.columnCount(); ++c)
        QVERIFY2(q.isNull(c), qPrintable(q.columnName(c)));
    // A NULL reads as a null QString through text(), an invalid QDate through toDate() and an
    // invalid QVariant through value().
    QCOMPARE(q.text(1), QString());
    QVERIFY(!q.toDate(3).isValid());
    QVERIFY(!q.value(2).isValid());
    QVERIFY(!q.next());
    // An unknown name gives -1 from columnIndex, but column() throws DatabaseError for the same
    // name.
    QCOMPARE(q.columnIndex(QStringLiteral("nothere")), -1);
    QVERIFY_THROWS_EXCEPTION(fb::DatabaseError, q.column(QStringLiteral("nothere")));
}

void TestDatabase::accentedTextThroughBothCharsets() {
    TestInstallation inst;
    // A charset-NONE column holds raw Windows-1252 bytes, as old databases do.
    inst.exec(QStringLiteral("CREATE TABLE T (W VARCHAR(40), N VARCHAR(40) CHARACTER SET NONE)"));
    // The string mixes accented letters with an en dash, curly quotes and the euro sign. All of
    // these exist as single bytes in Windows-1252, so both columns can hold the text.
    const QString text = QStringLiteral("SÃO JOSÉ DO SABUGI – AÇÃO “€”");
    inst.insert(QStringLiteral("T"), {{"W", text}, {"N", text}});
    fb::Transaction tra(inst.db());
    // Filtering on a bound parameter checks that binding converts the text the same way the insert
    // did; otherwise no row matches.
    fb::Statement q(tra, QStringLiteral("SELECT W, N, OCTET_LENGTH(W) FROM T WHERE W = ?"));
    q.bind(0, text);
    q.open();
    QVERIFY(q.next());
    QCOMPARE(q.text(0), text);
    QCOMPARE(q.text(1), text);
    QCOMPARE(q.toInt(2), int(text.size())); // one byte per character in the database
}

void TestDatabase::preparedOnceBoundPerRow() {
    TestInstallation inst;
    inst.exec(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(30), VAL NUMERIC(15,2), DT DATE)"));
    {
        fb::Transaction tra(inst.db());
        fb::Statement ins(tra, QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"));
        // Fifty rows go through one prepared statement, and each bind replaces only its own slot.
        // bindNull on even rows must therefore clear the date left by the previous odd row, which
        // the lookup below checks.
        for (int i = 1; i <= 50; ++i) {
            ins.bind(0, i);
            // Name lengths cycle with i % 20. For example, i = 7 gives 'nome xxxxxxx', and i = 20
            // gives an empty run, 'nome '.
            ins.bind(1, QStringLiteral("nome %1").arg(QString(i % 20, u'x')));
            ins.bind(2, Decimal{i * 101, 2});
            if (i % 2)
                ins.bind(3, QDate(2010, 3, i % 28 + 1));
            else
                ins.bindNull(3);
            // execute() returns the affected row count, which is one for each INSERT.
            QCOMPARE(ins.execute(), qint64(1));
        }
        // Without this commit the rows would be rolled back when tra leaves the block, as
        // transactionsRollBackUnlessCommitted shows.
        tra.commit();
    }
    fb::Transaction tra(inst.db());
    fb::Statement look(tra, QStringLiteral("SELECT NOME, VAL, DT FROM T WHERE ID = ?"));
    // The same statement is re-bound and re-opened for each ID. The second next() proves that each
    // open returns only that ID's row, with nothing left over from the previous open.
    for (int i : {7, 50, 1}) {
        look.bind(0, i);
        look.open();
        QVERIFY(look.next());
        QCOMPARE(look.text(0), QStringLiteral("nome %1").arg(QString(i % 20, u'x')));
        QCOMPARE(look.toDecimal(1), (Decimal{i * 101, 2}));
        QCOMPARE(look.isNull(2), i % 2 == 0);
        QVERIFY(!look.next());
    }
    // A quote in a bound value is data, not SQL.
    fb::Statement q(tra, QStringLiteral("SELECT COUNT(*) FROM T WHERE NOME = ?"));
    // The injection-style text matches no NOME literally, so the count is 0. Spliced into the SQL
    // as text, it would have matched all 50 rows.
    q.bind(0, QStringLiteral("x' OR '1'='1"));
    q.open();
    QVERIFY(q.next());
    QCOMPARE(q.toInt(0), 0);
    // quoted() wraps the text in single quotes and doubles each embedded quote, for SQL that is
    // built as text.
    QCOMPARE(fb::quoted(QStringLiteral("d'água")), QStringLiteral("'d''água'"));
}

void TestDatabase::transactionsRollBackUnlessCommitted() {
    TestInstallation inst;
    inst.exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    {
        // This transaction is destroyed while still active, and that rolls back the insert, so the
        // count below is 0.
        fb::Transaction tra(inst.db());
        fb::Statement(tra, QStringLiteral("INSERT INTO T VALUES (1)")).execute();
    }
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
    {
        fb::Transaction tra(inst.db());
        fb::Statement(tra, QStringLiteral("INSERT INTO T VALUES (1)")).execute();
        tra.commit();
        // commit ends the transaction, so its later destruction has nothing to roll back.
        QVERIFY(!tra.isActive());
    }
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
}

void TestDatabase::snapshotSeesOneMoment() {
    TestInstallation inst;
    inst.exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    // A second, independent connection stands in for another user. Its insert is visible to other
    // transactions without any commit call here.
    fb::Connection other;
    other.open(Tdm::connectionParams());
    // Both transactions start before the other connection inserts its row.
    fb::Transaction snap(inst.db(), fb::TransactionOptions::readOnlySnapshot());
    fb::Transaction committed(inst.db(), fb::TransactionOptions::readCommitted());
    auto count = [](fb::Transaction& t) {
        fb::Statement q(t, QStringLiteral("SELECT COUNT(*) FROM T"));
        q.open();
        q.next();
        return q.toInt(0);
    };
    QCOMPARE(count(snap), 0);
    other.executeImmediate(QStringLiteral("INSERT INTO T VALUES (1)"));
    QCOMPARE(count(snap), 0);      // the export keeps its moment
    QCOMPARE(count(committed), 1); // editing windows see colleagues' posts
    // A read-only snapshot rejects any write with DatabaseError.
    QVERIFY_THROWS_EXCEPTION(fb::DatabaseError,
                             fb::Statement(snap, QStringLiteral("INSERT INTO T VALUES (2)")).execute());
}

void TestDatabase::errorsCarryServerText() {
    TestInstallation inst;
    try {
        fb::Transaction tra(inst.db());
        fb::Statement q(tra, QStringLiteral("SELECT NOPE FROM RDB$DATABASE"));
        // Preparing the statement already fails on the unknown column, so this line is reached
        // only if the constructor does not throw.
        QFAIL("no error raised");
    } catch (const fb::DatabaseError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("Column unknown")), qPrintable(e.message()));
        QVERIFY(e.message().contains(QStringLiteral("NOPE")));
        QCOMPARE(e.sqlCode(), -206);
    }
}

namespace {
// Builds a parent table and a child table with named constraints PK_PAI and FK_FILHO_PAI, plus one
// linked row in each. This lets the translate tests trigger real foreign-key, primary-key, NOT
// NULL and unknown-column errors.
void makeKeyedTables(TestInstallation& inst) {
    inst.exec(QStringLiteral("CREATE TABLE PAI (ID INTEGER NOT NULL, CONSTRAINT PK_PAI PRIMARY KEY (ID))"));
    inst.exec(QStringLiteral("CREATE TABLE FILHO (ID INTEGER NOT NULL, PAI INTEGER, NOME VARCHAR(10) NOT NULL,"
                             " CONSTRAINT FK_FILHO_PAI FOREIGN KEY (PAI) REFERENCES PAI (ID))"));
    inst.exec(QStringLiteral("INSERT INTO PAI VALUES (1)"));
    inst.exec(QStringLiteral("INSERT INTO FILHO VALUES (1, 1, 'a')"));
}
} // namespace

// Each row gives failing SQL, the text the user message must start with, and a piece that must
// appear somewhere in it. That piece is matched without regard to case.
void TestDatabase::translateRealErrors_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedPart");
    QTest::newRow("foreign key") << QStringLiteral("DELETE FROM PAI")
                                 << QStringLiteral("Atenção!!! \r\rExistem Registros que dependem")
                                 << QStringLiteral("Erro de chave estrangeira:\nFK_FILHO_PAI\"");
    QTest::newRow("primary key") << QStringLiteral("INSERT INTO PAI VALUES (1)")
                                 << QStringLiteral("Atenção!!! \r\rViolação de Chave Primária!")
                                 << QStringLiteral("\"PK_PAI\"");
    // The server's own not-null text has no keyword of the table: the general
    // message, with the server's words (the editing layer's required-field check
    // raises the "must have a value" text before anything reaches the server).
    QTest::newRow("not null") << QStringLiteral("INSERT INTO FILHO (ID, PAI) VALUES (2, 1)")
                              << QStringLiteral("Ocorreram Problemas...\r")
                              << QStringLiteral("validation error for column \"FILHO\".\"NOME\"");
    // The heading is followed directly by the server's own text, which begins with 'Dynamic SQL'.
    QTest::newRow("unknown column") << QStringLiteral("UPDATE FILHO SET NADA = 1")
                                    << QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela")
                                    << QStringLiteral("Erro Campo Não Encontrado:") + QStringLiteral("DYNAMIC SQL");
    // Division by zero matches no keyword, so it gets the general heading followed by the server
    // text.
    QTest::newRow("anything else") << QStringLiteral("SELECT 1/0 FROM RDB$DATABASE")
                                   << QStringLiteral("Ocorreram Problemas...\r")
                                   << QStringLiteral("divide by zero");
}

void TestDatabase::translateRealErrors() {
    QFETCH(QString, sql);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedPart);
    TestInstallation inst;
    makeKeyedTables(inst);
    QString text;
    try {
        fb::Transaction tra(inst.db());
        fb::Statement st(tra, sql);
        // A SELECT must be opened and stepped for its error to arise; the other statements fail
        // through execute.
        if (sql.startsWith(u"SELECT")) {
            st.open();
            st.next();
        } else {
            st.execute();
        }
    } catch (const fb::DatabaseError& e) {
        text = e.message();
    }
    // An empty text would mean the SQL did not fail at all, which would make the rest of the test
    // meaningless.
    QVERIFY(!text.isEmpty());
    // Every case here must yield exactly one dialog, titled Erro with the error icon.
    QVERIFY(TranslateDatabaseError(text));
    const auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Erro"));
    QCOMPARE(shown[0].icon, MessageIcon::Error);
    QVERIFY2(shown[0].text.startsWith(expectedStart), qPrintable(shown[0].text));
    QVERIFY2(shown[0].text.contains(expectedPart, Qt::CaseInsensitive), qPrintable(shown[0].text));
}

void TestDatabase::translateOrderAndExcerpts() {
    TestInstallation inst;
    // Both keywords: the foreign-key message comes first, then the primary-key one.
    const QString both = QStringLiteral("violation of FOREIGN KEY constraint \"Fk_A\" on table \"X\" and PK_B");
    QVERIFY(TranslateDatabaseError(both));
    auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 2);
    // The foreign-key excerpt keeps the constraint name in its original case, together with its
    // closing quote, as taken from the server text.
    QVERIFY(shown[0].text.endsWith(QStringLiteral("Erro de chave estrangeira:\nFk_A\"")));
    // The primary-key message ends with the whole original text in upper case.
    QVERIFY(shown[1].text.endsWith(both.toUpper()));

    shown.clear();
    // The required-field text gets a fixed message that does not name the field.
    QVERIFY(TranslateDatabaseError(QStringLiteral("Field 'NOME' must have a value")));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));

    shown.clear();
    // An exception name without quotes is still found, and the excerpt runs from the name to the
    // end of the text.
    QVERIFY(TranslateDatabaseError(QStringLiteral("exception VALOR_MENOR_ANULADO sem aspas")));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.endsWith(QStringLiteral("Checagem:\nVALOR_MENOR_ANULADO sem aspas")));

    shown.clear();
    // Checking false first proves that it is the deadlock text itself that requests termination.
    QVERIFY(!inst.messages().terminationRequested());
    // Unlike the other cases, a deadlock is shown as a warning with the original text, and it asks
    // the program to terminate.
    QVERIFY(TranslateDatabaseError(QStringLiteral("deadlock; update conflicts")));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Atenção"));
    QCOMPARE(shown[0].icon, MessageIcon::Warning);
    QVERIFY(shown[0].text.endsWith(QStringLiteral("Descrição do problema: \rdeadlock; update conflicts")));
    QVERIFY(inst.messages().terminationRequested());
}

void TestDatabase::translateLockCheck() {
    TestInstallation inst;
    // The CADCLI row for 2010 marks the database as locked ('S') and stores the locking user's
    // name and message, which the translation reads back.
    inst.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('2010', 'S', "
                             "'MARIA', 'Fechamento do mês')"));
    // Each lock check runs with the test's own connection closed.
    inst.closeDb();
    const QString msg = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
    QVERIFY(TranslateDatabaseError(msg));
    auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    // The lock owner and the lock message from CADCLI come first, then the original text after
    // 'Erro:'.
    QVERIFY(shown[0].text.contains(QStringLiteral("Usuário responsável pelo bloqueio: MARIA\rMensagem do "
                                                  "usuário: Fechamento do mês\r\rErro:") + msg));

    // Not locked: the message itself.
    inst.exec(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'N'"));
    inst.closeDb();
    shown.clear();
    QVERIFY(TranslateDatabaseError(QStringLiteral("Falha catastrófica")));
    QCOMPARE(shown.size(), 1);
    // The comparison is an exact match, so no heading and no lock details may be added.
    QCOMPARE(shown[0].text, QStringLiteral("Falha catastrófica"));

    // The check cannot reach the database: the general message.
    QFile::remove(inst.databasePath());
    shown.clear();
    // With the file gone, the lock lookup fails, and the same lock text falls back to the general
    // heading instead of raising.
    QVERIFY(TranslateDatabaseError(msg));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QStringLiteral("Ocorreram Problemas...\r") + msg);
}

void TestDatabase::connectsOnFirstUse() {
    TestInstallation inst;
    inst.insert(QStringLiteral("CADCLI"), {{"MEXER", QStringLiteral("2010")}, {"CLNT1", QStringLiteral("MUNICÍPIO")}});
    inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 2}, {"NOME", QStringLiteral("CÂMARA")}});
    inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA")}});
    // Closing after the inserts leaves Tdm disconnected, so the first query has to connect on its
    // own.
    inst.closeDb();
    Tdm& dm = inst.dm();
    QVERIFY(!dm.isConnected());
    // This call triggers the connection, and the column lookup ignores case.
    QCOMPARE(dm.qrCliente().text(QStringLiteral("clnt1")), QStringLiteral("MUNICÍPIO"));
    QVERIFY(dm.isConnected());
    // Entities come back ordered by EMPRESA. They were inserted as 2 then 1 and are read as 1 then
    // 2, which puts the second-inserted name at index 1.
    const QList<Record> ents = dm.CdsEntidade();
    QCOMPARE(ents.size(), 2);
    QCOMPARE(ents[0].toInt64(QStringLiteral("EMPRESA")), 1);
    QCOMPARE(ents[1].text(QStringLiteral("NOME")), QStringLiteral("CÂMARA"));
    // Connecting on first use shows no message to the user.
    QVERIFY(inst.messages().shown.isEmpty());
}

void TestDatabase::missingDatabaseAsksToTerminate() {
    TestInstallation inst;
    inst.closeDb();
    QFile::remove(inst.databasePath());
    // With the file removed, DatabaseExists reports false for that name.
    QVERIFY(!DatabaseExists(QStringLiteral("QORA2010.FDB"), QStringLiteral("D")));
    // Conexao both throws and shows a single error that requests termination, so callers still
    // have to catch the exception.
    QVERIFY_THROWS_EXCEPTION(fb::DatabaseError, inst.dm().Conexao());
    const auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Erro na Base de Dados"));
    QCOMPARE(shown[0].text, QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    QVERIFY(inst.messages().terminationRequested());
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
