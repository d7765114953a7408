// Revenue, extra-budget and transfer files, bank reconciliation and balances,
// the financial journal and the accounting entries, end to end on fixture
// databases. Expected lines are spelled out field by field.

#include "tests/support/ExportHarness.h"

#include "db/Demo.h"
#include "db/ParamFile.h"
#include "db/Settings.h"
#include "export/ErrorLog.h"
#include "export/files/JournalGroups.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Wraps UTF-8 text as a QString inside a QVariant, so accented literals such as CÂMARA reach the
// fixture as proper text.
QVariant t(const char* text) { return QString::fromUtf8(text); }

// Takes the list by value, sorts the copy and returns it. It serves comparisons where the order of
// the written lines is not under test.
QStringList sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

// These file names are used both to read lines and, after the 201001032010 prefix, to find status
// rows.
const QString kReceita = QStringLiteral("ReceitaOrcamentaria.txt");
const QString kReceitaExtra = QStringLiteral("ReceitaExtra.txt");
const QString kDespesaExtra = QStringLiteral("DespesaExtra.txt");
const QString kRecebida = QStringLiteral("TransfRecebida.txt");
const QString kConcedida = QStringLiteral("TransfConcedida.txt");
const QString kConciliacao = QStringLiteral("ConciliacaoBancaria.txt");
const QString kSaldoInicial = QStringLiteral("SaldoInicial.txt");
const QString kSaldoMensal = QStringLiteral("SaldoMensal.txt");
const QString kDiario = QStringLiteral("DiarioFinanceiro.txt");
const QString kLancamento = QStringLiteral("LancamentoContabil.txt");

// Entity 1 gets court code 201001 and entity 2 gets 101001, the code later given as the
// transferring unit.
void entities(ExportFixture& fx) {
    fx.inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 1}, {"NOME", t("PREFEITURA")}, {"CODAUDESP", 201001}});
    fx.inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 2}, {"NOME", t("CÂMARA")}, {"CODAUDESP", 101001}});
}

// Revenue accounts carry their court relationship, without which the
// relationship files stop the run.
void revenueAccount(ExportFixture& fx, int ficha, int empresa, const char* codre, const char* extra,
                    const char* balco = nullptr) {
    // A null codre or balco is stored as a null QVariant, not as an empty string. Extra-budget
    // accounts pass a null codre together with a balco.
    fx.inst.insert(QStringLiteral("RECDIS"),
                   {{"FICHA", ficha},
                    {"EMPRESA", empresa},
                    {"CODRE", codre ? t(codre) : QVariant()},
                    {"BALCO", balco ? t(balco) : QVariant()},
                    {"BALCO_TCE", t("11120200")},
                    {"EXP_TCE", t("S")},
                    {"EXTRA", t(extra)}});
}

void receipt(ExportFixture& fx, int ficha, const char* date, const char* amount) {
    fx.inst.insert(QStringLiteral("RECEIT"), {{"FICHA", ficha}, {"DTLAN", d(date)}, {"VAREC", t(amount)}});
}

void extraExpense(ExportFixture& fx, int ficha, int empresa, const char* balco) {
    // The expense is always marked extra-budget with EXTRA S, and its ficha is what payment
    // charges.
    fx.inst.insert(QStringLiteral("DESDIS"), {{"FICHA", ficha},
                                              {"EMPRESA", empresa},
                                              {"EXTRA", t("S")},
                                              {"BALCO", t(balco)},
                                              {"BALCO_TCE", t("41110100")},
                                              {"EXP_TCE", t("S")}});
}

// A payment order without commitment, charged to the expense account.
void payment(ExportFixture& fx, int ordpg, int ficha, const char* date, const char* amount) {
    fx.inst.insert(QStringLiteral("ORDPAG"), {{"ORDPG", ordpg},
                                              {"DTPAG", d(date)},
                                              {"COMP", t("N")},
                                              {"FICHA", ficha},
                                              {"VALOR", t(amount)}});
}

void account(ExportFixture& fx, const char* conta, int empresa, const char* balco, const char* opened,
             const char* opening) {
    // In these tests balco 311101 marks a cash account and 311201 or 311202 a bank account. The
    // opening balance and its date drive the initial balance file.
    fx.inst.insert(QStringLiteral("DESCON"), {{"CONTA", t(conta)},
                                              {"EMPRESA", empresa},
                                              {"BALCO", t(balco)},
                                              {"DTLAN", d(opened)},
                                              {"SALDOINICIAL", t(opening)}});
}

void movement(ExportFixture& fx, const char* conta, const char* date, const char* credi, const char* debit,
              const char* cleared = nullptr, const char* histor = nullptr, const char* cheqn = nullptr) {
    // CREDI and DEBIT are the movement amounts. cleared, histor and cheqn default to null, which
    // the reconciliation tests use for uncleared items, missing descriptions and items without a
    // cheque.
    fx.inst.insert(QStringLiteral("ORDCAI"), {{"CONTA", t(conta)},
                                              {"DTLAN", d(date)},
                                              {"CREDI", t(credi)},
                                              {"DEBIT", t(debit)},
                                              {"DTCONC", cleared ? d(cleared) : QVariant()},
                                              {"HISTOR", histor ? t(histor) : QVariant()},
                                              {"CHEQN", cheqn ? t(cheqn) : QVariant()}});
}

void chart(ExportFixture& fx, int empresa, const char* balco) {
    // Lists the account in the entity's chart. Journal lines on accounts without such a row are
    // left out of the journal files.
    fx.inst.insert(QStringLiteral("CONPLA_QORA"), {{"EMPRESA", empresa}, {"BALCO", t(balco)}, {"TITCO", t("CONTA")}});
}

void journal(ExportFixture& fx, int ie, int imp, int empresa, const char* balco, const char* date, const char* credi,
             const char* debit) {
    // IE and IMP together identify an entry. A null balco stands for a journal line without an
    // account.
    fx.inst.insert(QStringLiteral("CONDIA"), {{"IE", ie},
                                              {"IMP", imp},
                                              {"EMPRESA", empresa},
                                              {"BALCO", balco ? t(balco) : QVariant()},
                                              {"DATAE", d(date)},
                                              {"CREDI", t(credi)},
                                              {"DEBIT", t(debit)}});
}

int imageOf(const ExportFixture& fx, const QString& fileName) {
    // Matches rows by caption, which is the 201001032010 prefix plus the file name. It returns -1
    // when no row matches, so the comparison fails with a distinct value.
    for (const StatusRow& row : fx.observer.rows)
        if (row.caption == QStringLiteral("201001032010") + fileName)
            return row.image;
    return -1;
}

// Both outcomes leave written files, which is all the line checks need.
bool exported(RunOutcome o) { return o == RunOutcome::Success || o == RunOutcome::WithErrors; }

// A line of the reconciliation file: the description is a 150-character field.
QString reconLine(const char* head, const char* name, const char* tail) {
    // leftJustified without truncation pads to 150, so a longer description would widen the line
    // instead of being cut.
    return QString::fromLatin1(head) + QString::fromLatin1(name).leftJustified(150) + QString::fromLatin1(tail);
}

QString journalLine(const char* head, const char* accounts) {
    // The account list is padded to 150 characters and followed by the six-zero tail, as in the
    // journal file.
    return QString::fromLatin1(head) + QString::fromLatin1(accounts).leftJustified(150) + QStringLiteral("000000");
}

} // namespace

// Each slot builds its own fixture or demo installation. The helpers above fill the tables, and
// the file-name constants locate both the lines and the status rows.
class TestFilesRevenue : public QObject {
    Q_OBJECT

private slots:
    void budgetRevenue();
    void extraBudget_data();
    void extraBudget();
    void transfers_data();
    void transfers();
    void oneEntityOnly();
    void reconciliation();
    void reconciliationNumbering();
    void balances_data();
    void balances();
    void openingBalancesSkipped();
    void journalAndEntries();
    void journalGroupsOutOfOrder();
    void demoMarch();
};

// ------------------------------------------------------------ file 21

void TestFilesRevenue::budgetRevenue() {
    ExportFixture fx;
    entities(fx);
    // IPTU in two entities: one line per sixth-level code.
    revenueAccount(fx, 3001, 1, "1112.02.00.00", "N");
    receipt(fx, 3001, "10.03.2010", "100.00");
    receipt(fx, 3001, "25.03.2010", "50.25");
    receipt(fx, 3001, "15.02.2010", "999.00"); // an earlier month
    revenueAccount(fx, 3005, 2, "1112.02.00.00", "N");
    receipt(fx, 3005, "05.03.2010", "9.75");
    // A deduction collected positive is still of kind 3.
    revenueAccount(fx, 3002, 1, "9721.01.02.00", "N");
    receipt(fx, 3002, "10.03.2010", "300.00");
    // A negative month: kind 2, amount without sign.
    revenueAccount(fx, 3003, 1, "1721.01.02.00", "N");
    receipt(fx, 3003, "12.03.2010", "-80.00");
    // Collected and returned within the month: not listed.
    revenueAccount(fx, 3004, 1, "1113.05.00.00", "N");
    receipt(fx, 3004, "03.03.2010", "20.00");
    receipt(fx, 3004, "04.03.2010", "-20.00");
    // Extra-budget revenue is not budget revenue.
    revenueAccount(fx, 3006, 1, "1112.04.00.00", "S", "322101");
    receipt(fx, 3006, "04.03.2010", "33.00");

    // With the default consolidated run both entities count. IPTU gives 100.00 + 50.25 + 9.75 =
    // 160.00 on a single line, and the February 999.00 is left out.
    QVERIFY(exported(fx.run()));
    // Each line is 6 + 9 + 1 + 16 + 6 + 6 = 44 characters. The revenue code loses its dots and is
    // cut to eight digits plus a space; then come the kind, the amount with a decimal comma, and
    // 032010.
    const QStringList expected = {
        QStringLiteral("000000" "11120200 " "1" "0000000000160,00" "032010" "000000"),
        QStringLiteral("000000" "17210102 " "2" "0000000000080,00" "032010" "000000"),
        QStringLiteral("000000" "97210102 " "3" "0000000000300,00" "032010" "000000"),
    };
    QCOMPARE(sorted(fx.lines(kReceita)), expected);
    QCOMPARE(expected.first().size(), 44);
    QCOMPARE(imageOf(fx, kReceita), int(ImageSuccess));
}

// ------------------------------------------------------------ files 22 to 25

void TestFilesRevenue::extraBudget_data() {
    // Each row sets CAM_REC_EXTRA and lists the expected extra revenue lines, sorted, and the
    // expected received transfer lines.
    QTest::addColumn<QString>("camRecExtra");
    QTest::addColumn<QStringList>("receitaExtra");
    QTest::addColumn<QStringList>("recebida");

    // Extra-budget lines are 6 + 15 + 1 + 16 + 6 + 6 = 50 characters. The account carries the
    // entity as its last two digits, so 211201 of entity 2 gives 21120102. That entity's -15.50
    // month is written as kind 2 with 15,50.
    const QString a211201e1 = QStringLiteral("000000" "000000021120101" "1" "0000000000040,00" "032010" "000000");
    const QString a211201e2 = QStringLiteral("000000" "000000021120102" "2" "0000000000015,50" "032010" "000000");
    const QString a211102 = QStringLiteral("000000" "000000021110201" "1" "0000000000650,00" "032010" "000000");
    // With 2111 the 211102 receipts, 500.00 + 250.00 = 750.00, become one transfer line for unit
    // 101001 and leave the extra revenue file. The -100.00 appears in neither.
    QTest::newRow("2111: 2111.02 is a transfer")
        << QStringLiteral("2111") << QStringList{a211201e1, a211201e2}
        << QStringList{QStringLiteral("000000" "101001" "1" "0000000000750,00" "000000")};
    // The parameter is read trimmed.
    QTest::newRow("2113: 2111.02 is extra-budget revenue")
        << QStringLiteral(" 2113 ") << QStringList{a211102, a211201e1, a211201e2} << QStringList{};
    // A quote in the parameter matches nothing and breaks no statement.
    QTest::newRow("quote") << QStringLiteral("21'1") << QStringList{a211102, a211201e1, a211201e2} << QStringList{};
}

void TestFilesRevenue::extraBudget() {
    QFETCH(QString, camRecExtra);
    QFETCH(QStringList, receitaExtra);
    QFETCH(QStringList, recebida);
    ExportFixture fx;
    entities(fx);
    // writeParam sets the parameters the run reads. ENTE_TRANS supplies the unit code written on
    // transfer lines.
    fx.writeParam(QStringLiteral("CAM_REC_EXTRA"), camRecExtra);
    fx.writeParam(QStringLiteral("ENTE_TRANS"), QStringLiteral("101001"));
    revenueAccount(fx, 3101, 1, nullptr, "S", "211102");
    receipt(fx, 3101, "10.03.2010", "500.00");
    receipt(fx, 3101, "12.03.2010", "250.00");
    receipt(fx, 3101, "20.03.2010", "-100.00"); // only receipts count as transfers
    revenueAccount(fx, 3102, 1, nullptr, "S", "211201");
    receipt(fx, 3102, "05.03.2010", "40.00");
    revenueAccount(fx, 3103, 2, nullptr, "S", "211201");
    receipt(fx, 3103, "06.03.2010", "-15.50");
    receipt(fx, 3103, "06.04.2010", "70.00"); // a later month

    // Accounts 411101 and 411102 fall under the expense parameter and become granted transfers,
    // while 411201 stays an extra expense.
    extraExpense(fx, 3201, 1, "411101");
    payment(fx, 3001, 3201, "12.03.2010", "1000.00");
    extraExpense(fx, 3202, 1, "411102");
    payment(fx, 3002, 3202, "13.03.2010", "200.00");
    payment(fx, 3003, 3202, "20.03.2010", "-50.00");
    extraExpense(fx, 3203, 1, "411201");
    payment(fx, 3004, 3203, "14.03.2010", "75.00");

    QVERIFY(exported(fx.run()));
    QCOMPARE(sorted(fx.lines(kReceitaExtra)), receitaExtra);
    QCOMPARE(fx.lines(kRecebida), recebida);
    QCOMPARE(imageOf(fx, kRecebida), recebida.isEmpty() ? int(ImageNoData) : int(ImageSuccess));
    // The expense parameter stays 4111: one transfer line per full account.
    QCOMPARE(fx.lines(kDespesaExtra),
             QStringList{QStringLiteral("000000" "000000041120101" "1" "0000000000075,00" "032010" "000000")});
    // Granted transfers keep refunds: 411102 nets 200.00 - 50.00 = 150.00, unlike received
    // transfers, and 411101 gives 1000.00. These lines are 6 + 6 + 1 + 16 + 6 = 35 characters.
    QCOMPARE(sorted(fx.lines(kConcedida)),
             sorted({QStringLiteral("000000" "101001" "1" "0000000001000,00" "000000"),
                     QStringLiteral("000000" "101001" "1" "0000000000150,00" "000000")}));
    for (const QString& line : receitaExtra)
        QCOMPARE(line.size(), 50);
    for (const QString& line : fx.lines(kConcedida))
        QCOMPARE(line.size(), 35);
}

void TestFilesRevenue::transfers_data() {
    // Each row gives ENTE_TRANS and the unit expected on the transfer lines. An empty parameter
    // leads to 000000.
    QTest::addColumn<QString>("enteTrans");
    QTest::addColumn<QString>("unit");
    QTest::newRow("transferring unit") << QStringLiteral("101001") << QStringLiteral("101001");
    QTest::newRow("no transferring unit") << QString() << QStringLiteral("000000");
}

void TestFilesRevenue::transfers() {
    QFETCH(QString, enteTrans);
    QFETCH(QString, unit);
    ExportFixture fx;
    entities(fx);
    fx.writeParam(QStringLiteral("ENTE_TRANS"), enteTrans);
    // With CAM_REC_EXTRA 32, both the 323601 and the 321101 receipts become received transfers.
    // Per the expected lines, the first is of kind 7 and the second of kind 1.
    fx.writeParam(QStringLiteral("CAM_REC_EXTRA"), QStringLiteral("32"));
    fx.writeParam(QStringLiteral("CAM_DEP_EXTRA"), QStringLiteral("3236"));
    revenueAccount(fx, 3301, 1, nullptr, "S", "323601");
    receipt(fx, 3301, "11.03.2010", "120.00");
    revenueAccount(fx, 3302, 1, nullptr, "S", "321101");
    receipt(fx, 3302, "12.03.2010", "30.00");
    // Granted: only the exact account 3236 is of kind 7.
    extraExpense(fx, 3401, 1, "3236");
    payment(fx, 3005, 3401, "15.03.2010", "200.00");
    extraExpense(fx, 3402, 1, "323601");
    payment(fx, 3006, 3402, "16.03.2010", "60.00");

    const RunOutcome outcome = fx.run();
    QVERIFY(exported(outcome));
    QCOMPARE(sorted(fx.lines(kRecebida)),
             sorted({QStringLiteral("000000") + unit + QStringLiteral("7" "0000000000120,00" "000000"),
                     QStringLiteral("000000") + unit + QStringLiteral("1" "0000000000030,00" "000000")}));
    QCOMPARE(sorted(fx.lines(kConcedida)),
             sorted({QStringLiteral("000000") + unit + QStringLiteral("7" "0000000000200,00" "000000"),
                     QStringLiteral("000000") + unit + QStringLiteral("1" "0000000000060,00" "000000")}));

    // Only entries typed TRANSF. RECEBIDA are collected. The granted file is checked for its
    // image, not for log entries.
    QList<ErrorEntry> defects;
    for (const ErrorEntry& e : fx.log.entries())
        if (e.tipo == u"TRANSF. RECEBIDA")
            defects.append(e);
    // The granted file shows success in both rows, even when the unit is missing.
    QCOMPARE(imageOf(fx, kConcedida), int(ImageSuccess));
    // With a unit set, no entry of that type may appear and the received file shows success.
    if (!enteTrans.isEmpty()) {
        QVERIFY(defects.isEmpty());
        QCOMPARE(imageOf(fx, kRecebida), int(ImageSuccess));
        return;
    }
    // Logged once for the file, whatever the number of lines.
    QCOMPARE(defects.size(), 1);
    QCOMPARE(defects[0].seq, 22);
    QCOMPARE(defects[0].id, QString());
    QCOMPARE(defects[0].erro, QStringLiteral("NENHUM CÓDIGO INFORMADO PARA ENTRE TRANSFERIDOR"));
    QCOMPARE(defects[0].solucao,
             QStringLiteral("INFORME NO MODULO ATUAL MENU RELACIONAMENTO DAS TABELAS, CODIGO DO ENTE TRANSFERIDOR"));
    // The missing unit marks the received file incorrect and the whole run WithErrors, though its
    // lines are still written with 000000.
    QCOMPARE(imageOf(fx, kRecebida), int(ImageIncorrect));
    QCOMPARE(outcome, RunOutcome::WithErrors);
}

// ------------------------------------------------------------ entity condition

void TestFilesRevenue::oneEntityOnly() {
    ExportFixture fx;
    entities(fx);
    fx.writeParam(QStringLiteral("ENTE_TRANS"), QStringLiteral("101001"));
    // With consolidated off and entity 1 chosen, every file keeps to entity 1. Each entity 2 row
    // below has an entity 1 twin, so the expected lists carry only the entity 1 amounts.
    // skipInitial false brings in the opening balances.
    fx.input.consolidated = false;
    fx.input.entity = QStringLiteral("1");
    fx.input.skipInitial = false;
    revenueAccount(fx, 3001, 1, "1112.02.00.00", "N");
    receipt(fx, 3001, "10.03.2010", "100.00");
    revenueAccount(fx, 3005, 2, "1112.02.00.00", "N");
    receipt(fx, 3005, "10.03.2010", "7.00");
    revenueAccount(fx, 3102, 1, nullptr, "S", "211201");
    receipt(fx, 3102, "05.03.2010", "40.00");
    revenueAccount(fx, 3103, 2, nullptr, "S", "211201");
    receipt(fx, 3103, "05.03.2010", "15.50");
    revenueAccount(fx, 3101, 1, nullptr, "S", "211102");
    receipt(fx, 3101, "10.03.2010", "500.00");
    revenueAccount(fx, 3104, 2, nullptr, "S", "211103");
    receipt(fx, 3104, "10.03.2010", "90.00");
    extraExpense(fx, 3203, 1, "411201");
    payment(fx, 3001, 3203, "14.03.2010", "75.00");
    extraExpense(fx, 3204, 2, "411201");
    payment(fx, 3002, 3204, "14.03.2010", "33.00");
    extraExpense(fx, 3201, 1, "411101");
    payment(fx, 3003, 3201, "12.03.2010", "1000.00");
    extraExpense(fx, 3205, 2, "411101");
    payment(fx, 3004, 3205, "12.03.2010", "44.00");

    // 30011 and 30021 are bank accounts on 311201, and 30091 and 30092 are cash accounts on
    // 311101, one of each per entity.
    account(fx, "30011", 1, "311201", "01.01.2010", "10.00");
    movement(fx, "30011", "02.03.2010", "10.00", "0", "02.03.2010", "DEPOSITO");
    account(fx, "30021", 2, "311201", "01.01.2010", "20.00");
    movement(fx, "30021", "02.03.2010", "20.00", "0", "02.03.2010", "DEPOSITO");
    account(fx, "30091", 1, "311101", "01.01.2010", "1.00");
    movement(fx, "30091", "02.03.2010", "1.00", "0");
    account(fx, "30092", 2, "311101", "01.01.2010", "2.00");
    movement(fx, "30092", "02.03.2010", "2.00", "0");

    chart(fx, 1, "311201");
    chart(fx, 2, "311201");
    chart(fx, 1, "322101");
    chart(fx, 2, "322101");
    journal(fx, 5, 12, 1, "311201", "15.03.2010", "10.00", "0");
    journal(fx, 5, 12, 1, "322101", "15.03.2010", "0", "10.00");
    journal(fx, 6, 13, 2, "311201", "15.03.2010", "20.00", "0");
    journal(fx, 6, 13, 2, "322101", "15.03.2010", "0", "20.00");

    QVERIFY(exported(fx.run()));
    QCOMPARE(fx.lines(kReceita),
             QStringList{QStringLiteral("000000" "11120200 " "1" "0000000000100,00" "032010" "000000")});
    QCOMPARE(fx.lines(kReceitaExtra),
             QStringList{QStringLiteral("000000" "000000021120101" "1" "0000000000040,00" "032010" "000000")});
    QCOMPARE(fx.lines(kDespesaExtra),
             QStringList{QStringLiteral("000000" "000000041120101" "1" "0000000000075,00" "032010" "000000")});
    // The transfers keep to the chosen entity too.
    QCOMPARE(fx.lines(kRecebida), QStringList{QStringLiteral("000000" "101001" "1" "0000000000500,00" "000000")});
    QCOMPARE(fx.lines(kConcedida), QStringList{QStringLiteral("000000" "101001" "1" "0000000001000,00" "000000")});
    // Only 30011's statement balance is listed: 10.00, cleared on 02.03. Entity 2's 30021 is left
    // out.
    QCOMPARE(fx.lines(kConciliacao),
             QStringList{reconLine("000000" "000000030011" "00000001" "1", "SALDO CONFORME EXTRATO BANCARIO",
                                        "31032010" "000000" "00000000000" "0000000000010,00" "000000")});
    // Both balance files list 30011 with 10.00 and one cash line of twelve zeros, which holds only
    // the 1.00 of 30091.
    QCOMPARE(fx.lines(kSaldoInicial), (QStringList{QStringLiteral("000000" "000000030011" "0000000000010,00" "000000"),
                                                   QStringLiteral("000000" "000000000000" "0000000000001,00" "000000")}));
    QCOMPARE(fx.lines(kSaldoMensal), (QStringList{QStringLiteral("000000" "000000030011" "0000000000010,00" "000000"),
                                                  QStringLiteral("000000" "000000000000" "0000000000001,00" "000000")}));
    // Only entry IE 5, IMP 12 of entity 1 remains. Its key is written after a leading 03, with IE
    // padded to two digits and IMP to four: 03050012.
    QCOMPARE(fx.lines(kDiario),
             QStringList{journalLine("000000" "03050012" "31032010" "1" "2", "CONTAS: 31120101, 32210101, ")});
    // A credit is written as kind 2 and a debit as kind 1. Each account gets its entity as the
    // last two digits, so 311201 of entity 1 becomes 31120101.
    QCOMPARE(sorted(fx.lines(kLancamento)),
             (QStringList{QStringLiteral("000000" "03050012" "000000031120101" "2" "0000000000010,00" "000000"),
                          QStringLiteral("000000" "03050012" "000000032210101" "1" "0000000000010,00" "000000")}));
}

// ------------------------------------------------------------ file 30

void TestFilesRevenue::reconciliation() {
    ExportFixture fx;
    entities(fx);
    account(fx, "30011", 1, "311201", "01.01.2010", "1000.00");
    movement(fx, "30011", "04.01.2010", "1000.00", "0", "04.01.2010", "SALDO DE ABERTURA");
    // An uncashed cheque of February: reconciled, but not an item of March.
    movement(fx, "30011", "15.02.2010", "0", "50.00", nullptr, "CHEQUE DE FEVEREIRO", "850100");
    // An uncleared March debit with a cheque becomes a type 2 item carrying the cheque number. Its
    // accent is dropped in the description.
    movement(fx, "30011", "10.03.2010", "0", "200.00", nullptr, "PAGAMENTO À FORNECEDORA LTDA", "850123");
    // A March credit cleared in April becomes type 5; having no history, it is described as SEM
    // DESCRICAO.
    movement(fx, "30011", "20.03.2010", "300.00", "0", "05.04.2010"); // no description
    // An April debit cleared in March becomes type 3.
    movement(fx, "30011", "02.04.2010", "0", "15.00", "30.03.2010", "TARIFA BANCÁRIA");
    // An April credit cleared in March becomes type 4, and its 40.00 also counts in the statement
    // balance.
    movement(fx, "30011", "05.04.2010", "40.00", "0", "31.03.2010", "RENDIMENTO DE APLICAÇÃO");
    // Cash accounts have nothing to reconcile.
    account(fx, "30091", 1, "311101", "01.01.2010", "0");
    movement(fx, "30091", "10.03.2010", "0", "5.00", nullptr, "DESPESA MIUDA");

    QVERIFY(exported(fx.run()));
    // Items are numbered from 00000001 in the order listed. Each line is 6 + 12 + 8 + 1 + 150 + 8
    // + 6 + 11 + 16 + 6 = 224 characters.
    const QStringList expected = {
        // The statement balance: cleared by the end of March (1000 - 15 + 40).
        reconLine("000000" "000000030011" "00000001" "1", "SALDO CONFORME EXTRATO BANCARIO",
                       "31032010" "000000" "00000000000" "0000000001025,00" "000000"),
        reconLine("000000" "000000030011" "00000002" "2", "PAGAMENTO A FORNECEDORA LTDA",
                       "10032010" "850123" "00000000000" "0000000000200,00" "000000"),
        reconLine("000000" "000000030011" "00000003" "5", "SEM DESCRICAO",
                       "20032010" "000000" "00000000000" "0000000000300,00" "000000"),
        reconLine("000000" "000000030011" "00000004" "3", "TARIFA BANCARIA",
                       "30032010" "000000" "00000000000" "0000000000015,00" "000000"),
        reconLine("000000" "000000030011" "00000005" "4", "RENDIMENTO DE APLICACAO",
                       "31032010" "000000" "00000000000" "0000000000040,00" "000000"),
    };
    QCOMPARE(fx.lines(kConciliacao), expected);
    QCOMPARE(expected.first().size(), 224);
}

void TestFilesRevenue::reconciliationNumbering() {
    ExportFixture fx;
    entities(fx);
    account(fx, "30011", 1, "311201", "01.01.2010", "0");
    // Items the way a reconciliation could hand them over, to reach every rule.
    fx.inst.exec(QStringLiteral(
        "ALTER PROCEDURE CONCILIA (LAST_DAY DATE) RETURNS (CONTA VARCHAR(12), GRUPO INTEGER, NOME VARCHAR(120), "
        "DTLAN DATE, CHEQN VARCHAR(15), CREDI NUMERIC(15,2), DEBIT NUMERIC(15,2), SALDO NUMERIC(18,2)) AS "
        "BEGIN "
        "  CONTA = '30011'; SALDO = 0; CHEQN = NULL; "
        "  GRUPO = 1; NOME = 'CHEQUE'; DTLAN = '10.03.2010'; CREDI = 0; DEBIT = 10; SUSPEND; "
        "  GRUPO = 2; NOME = 'ZERO'; CREDI = 0; DEBIT = 0; SUSPEND; "
        "  GRUPO = 0; NOME = ' - '; CREDI = 5; DEBIT = 5; SALDO = 77; SUSPEND; "
        "  GRUPO = 1; NOME = 'SEM DATA'; DTLAN = NULL; DEBIT = 9; SALDO = 0; SUSPEND; "
        "  GRUPO = -1; NOME = 'OUTRO'; DTLAN = '12.03.2010'; CREDI = 1; DEBIT = 2; SUSPEND; "
        "  GRUPO = 5; NOME = 'SALDO CONTABIL'; SALDO = 5; SUSPEND; "
        "END"));

    // In these rows group 0 gives type 1 and group 1 gives type 2. An amount adds credit and
    // debit, so OUTRO gives 1 + 2 = 3,00, and the group 5 row yields no line.
    QVERIFY(exported(fx.run()));
    QCOMPARE(fx.lines(kConciliacao),
             (QStringList{
                 reconLine("000000" "000000030011" "00000001" "2", "CHEQUE",
                                "10032010" "000000" "00000000000" "0000000000010,00" "000000"),
                 // Item 2 adds up to nothing: not written, its number is spent.
                 // The statement balance is SALDO, whatever credit and debit say;
                 // a description without letters is none.
                 reconLine("000000" "000000030011" "00000003" "1", "SEM DESCRICAO",
                                "10032010" "000000" "00000000000" "0000000000077,00" "000000"),
                 // An item without date falls outside the month and takes no
                 // number; an unknown group has no type.
                 reconLine("000000" "000000030011" "00000004" " ", "OUTRO",
                                "12032010" "000000" "00000000000" "0000000000003,00" "000000"),
             }));
}

// ------------------------------------------------------------ files 31 and 32

void TestFilesRevenue::balances_data() {
    QTest::addColumn<bool>("banks");
    // Each row decides which kinds of account exist and lists the expected initial and monthly
    // lines.
    QTest::addColumn<bool>("cash");
    QTest::addColumn<QStringList>("inicial");
    QTest::addColumn<QStringList>("mensal");

    // The initial file holds 30011 at its 1000.00 opening, 30012 at zero, and one cash line for
    // both entities: 150.00 + 50.00 = 200.00.
    const QString i1 = QStringLiteral("000000" "000000030011" "0000000001000,00" "000000");
    const QString i2 = QStringLiteral("000000" "000000030012" "0000000000000,00" "000000");
    const QString iCash = QStringLiteral("000000" "000000000000" "0000000000200,00" "000000");
    // A negative balance goes without sign; accounts without movement by the
    // end of the month are there with zero.
    const QString m1 = QStringLiteral("000000" "000000030011" "0000000000200,00" "000000");
    const QString m2 = QStringLiteral("000000" "000000030012" "0000000000000,00" "000000");
    // 30013, opened in April, appears in the month file with zero but not in the initial file.
    const QString m3 = QStringLiteral("000000" "000000030013" "0000000000000,00" "000000");
    const QString mCash = QStringLiteral("000000" "000000000000" "0000000000170,00" "000000");
    QTest::newRow("bank and cash") << true << true << QStringList{i1, i2, iCash} << QStringList{m1, m2, m3, mCash};
    QTest::newRow("no cash accounts") << true << false << QStringList{i1, i2} << QStringList{m1, m2, m3};
    // Without bank accounts the month's balances are not sent at all.
    QTest::newRow("no bank accounts") << false << true << QStringList{iCash} << QStringList{};
}

void TestFilesRevenue::balances() {
    QFETCH(bool, banks);
    QFETCH(bool, cash);
    QFETCH(QStringList, inicial);
    QFETCH(QStringList, mensal);
    ExportFixture fx;
    entities(fx);
    // The opening balances are requested so that the initial file gets lines.
    fx.input.skipInitial = false;
    if (banks) {
        account(fx, "30011", 1, "311201", "01.01.2010", "1000.00");
        movement(fx, "30011", "04.01.2010", "1000.00", "0");
        movement(fx, "30011", "15.03.2010", "0", "1200.00");
        account(fx, "30012", 1, "311202", "01.01.2010", "0");
        movement(fx, "30012", "02.04.2010", "500.00", "0");
        account(fx, "30013", 1, "311201", "10.04.2010", "300.00"); // opened after March
    }
    if (cash) {
        account(fx, "30091", 1, "311101", "01.01.2010", "150.00");
        movement(fx, "30091", "01.01.2010", "150.00", "0");
        movement(fx, "30091", "10.03.2010", "0", "30.00");
        account(fx, "30092", 2, "311101", "01.01.2010", "50.00");
        movement(fx, "30092", "01.01.2010", "50.00", "0");
        movement(fx, "30092", "05.04.2010", "999.00", "0");
    }

    QVERIFY(exported(fx.run()));
    const QStringList first = fx.lines(kSaldoInicial);
    QCOMPARE(sorted(first), sorted(inicial));
    const QStringList month = fx.lines(kSaldoMensal);
    QCOMPARE(sorted(month), sorted(mensal));
    if (cash && banks)
        QCOMPARE(month.last(), mensal.last()); // the cash line after the bank accounts
    QCOMPARE(imageOf(fx, kSaldoMensal), banks ? int(ImageSuccess) : int(ImageNoData));
    // Each balance line is 6 + 12 + 16 + 6 = 40 characters.
    for (const QString& line : first + month)
        QCOMPARE(line.size(), 40);
}

void TestFilesRevenue::openingBalancesSkipped() {
    ExportFixture fx;
    entities(fx);
    // With skipInitial the opening file is still created, but it stays empty and its row shows no
    // data, while the month file keeps 30011's line.
    fx.input.skipInitial = true;
    account(fx, "30011", 1, "311201", "01.01.2010", "1000.00");
    QVERIFY(exported(fx.run()));
    QVERIFY(QFileInfo::exists(fx.path(kSaldoInicial)));
    QCOMPARE(fx.bytes(kSaldoInicial), QByteArray());
    QCOMPARE(imageOf(fx, kSaldoInicial), int(ImageNoData));
    QCOMPARE(fx.lines(kSaldoMensal).size(), 1);
}

// ------------------------------------------------------------ files 33 and 34

void TestFilesRevenue::journalAndEntries() {
    ExportFixture fx;
    entities(fx);
    // The chart rows decide which accounts count. Entity 2 has 311101 and 331901, and no entity
    // has 399999.
    chart(fx, 1, "311101");
    chart(fx, 2, "311101");
    chart(fx, 1, "311201");
    chart(fx, 1, "322101");
    chart(fx, 2, "331901");
    // Bank credited, an expense account of the câmara debited.
    journal(fx, 5, 12, 1, "311201", "15.03.2010", "100.00", "0");
    journal(fx, 5, 12, 2, "331901", "15.03.2010", "0", "100.00");
    // Same number, another kind of entry; its two cash lines net to nothing.
    journal(fx, 35, 12, 1, "311101", "20.03.2010", "50.00", "0");
    journal(fx, 35, 12, 2, "311101", "20.03.2010", "0", "50.00");
    journal(fx, 35, 12, 1, "311201", "20.03.2010", "0", "70.00");
    journal(fx, 35, 12, 1, "322101", "20.03.2010", "70.00", "0");
    // Cash and bank in one entry.
    journal(fx, 3, 7, 1, "311101", "31.03.2010", "80.00", "0");
    journal(fx, 3, 7, 1, "311201", "31.03.2010", "0", "80.00");
    // An entry whose only account nets to zero.
    journal(fx, 40, 1, 1, "311201", "10.03.2010", "10.00", "0");
    journal(fx, 40, 1, 1, "311201", "10.03.2010", "0", "10.00");
    // Out of the month, out of the entity's chart, without account.
    journal(fx, 5, 13, 1, "311201", "28.02.2010", "9.00", "0");
    journal(fx, 6, 14, 1, "399999", "12.03.2010", "5.00", "0");
    journal(fx, 6, 15, 1, nullptr, "12.03.2010", "5.00", "0");

    QVERIFY(exported(fx.run()));
    // Any 311101, of either entity, is written as 31110199; other accounts end in their entity, so
    // 331901 of entity 2 gives 33190102. Kind 2 is a credit and 1 a debit, and each line is 6 + 8
    // + 15 + 1 + 16 + 6 = 52 characters.
    const QStringList entries = {
        QStringLiteral("000000" "03030007" "000000031110199" "2" "0000000000080,00" "000000"),
        QStringLiteral("000000" "03030007" "000000031120101" "1" "0000000000080,00" "000000"),
        QStringLiteral("000000" "03050012" "000000031120101" "2" "0000000000100,00" "000000"),
        QStringLiteral("000000" "03050012" "000000033190102" "1" "0000000000100,00" "000000"),
        QStringLiteral("000000" "03350012" "000000031120101" "1" "0000000000070,00" "000000"),
        QStringLiteral("000000" "03350012" "000000032210101" "2" "0000000000070,00" "000000"),
    };
    // In entry 35 the two 50.00 cash lines merge onto 31110199 and net to zero. Only its bank and
    // 322101 lines remain.
    QCOMPARE(sorted(fx.lines(kLancamento)), entries);
    QCOMPARE(entries.first().size(), 52);

    // Each entry lists its own accounts only, though entries 5 and 35 share
    // the number 12.
    const QStringList journalLines = {
        journalLine("000000" "03030007" "31032010" "1" "1", "CONTAS: 31110199, 31120101, "),
        journalLine("000000" "03050012" "31032010" "1" "2", "CONTAS: 31120101, 33190102, "),
        journalLine("000000" "03350012" "31032010" "1" "3", "CONTAS: 31120101, 32210101, "),
    };
    QCOMPARE(fx.lines(kDiario), journalLines);
    QCOMPARE(journalLines.first().size(), 180);
    QCOMPARE(imageOf(fx, kDiario), int(ImageSuccess));
}

// ------------------------------------------------------------ demo

// The account list of the journal groups arrives grouped and in key order;
// when it does not, the pieces of a group still come out whole, in the order
// read, and a null key is not a zero.
void TestFilesRevenue::journalGroupsOutOfOrder() {
    using files::JournalGroups;
    // A key is a pair of integers. kNull is a first value distinct from 0, so nullIe and zeroIe
    // are different keys.
    const JournalGroups::Key a{3, 10}, b{2, 7}, nullIe{JournalGroups::kNull, 7}, zeroIe{0, 7};
    // The room is 30 characters. Each account takes ten with its comma and space, so exactly three
    // fit.
    JournalGroups g(30);
    g.add(a, QStringLiteral("11111101"));
    g.add(b, QStringLiteral("22222201"));
    g.add(a, QStringLiteral("11111102"));
    g.add(nullIe, QStringLiteral("33333301"));
    g.add(a, QStringLiteral("11111103"));
    g.add(a, QStringLiteral("11111104")); // past the room: never on the line
    // In both uses finish comes after the last add and before any find.
    g.finish();
    // left(30) compares only the part that fits in the room.
    QCOMPARE(g.find(a)->left(30).toString(), QStringLiteral("11111101, 11111102, 11111103, "));
    QCOMPARE(g.find(b)->toString(), QStringLiteral("22222201, "));
    QCOMPARE(g.find(nullIe)->toString(), QStringLiteral("33333301, "));
    // Keys never added are not found, whether they differ in the first or the second value.
    QVERIFY(!g.find(zeroIe));
    QVERIFY(!g.find({3, 11}));

    JournalGroups inOrder(30);
    inOrder.add(b, QStringLiteral("22222201"));
    inOrder.add(a, QStringLiteral("11111101"));
    inOrder.add(a, QStringLiteral("11111102"));
    inOrder.finish();
    QCOMPARE(inOrder.find(a)->toString(), QStringLiteral("11111101, 11111102, "));
}

void TestFilesRevenue::demoMarch() {
    // Creating the installation changes the ini path. Restore puts the previous path back in its
    // destructor, which also runs when a QVERIFY returns early.
    const QString previousIni = settings::qoraIniPath();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The sink records the messages the run shows, and the last one becomes the failure text at
    // 850.
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    struct Restore {
        QString ini;
        ~Restore() { settings::setQoraIniPath(ini); }
    } restore{previousIni};
    const demo::Installation inst = demo::createInstallation(dir.filePath(QStringLiteral("demo")));

    ExportInput in;
    in.month = 3;
    // applyMonthDefaults sets the month-dependent input first, and skipInitial is then overridden.
    in.applyMonthDefaults();
    in.skipInitial = false; // the opening balances too
    in.secretary = QStringLiteral("José Antônio de Araújo");
    in.cpf = QStringLiteral("12345678909");
    in.act = QStringLiteral("3 - Portaria");
    in.outputDir = inst.outputDir;
    in.unit = QStringLiteral("201001");
    in.entity = QStringLiteral("1");
    {
        // Tdm and ExportRun live only in this block, so both are gone before the output files are
        // read.
        Tdm dm;
        ExportRun run(dm);
        run.setMexer(QStringLiteral("2010"));
        run.setLogPath(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
        const RunOutcome outcome = run.run(in);
        QVERIFY2(exported(outcome), qPrintable(sink.shown.isEmpty() ? QString() : sink.shown.last().text));
    }

    // Reads raw bytes and decodes them as Latin-1, one character per byte, so line sizes equal
    // byte widths. A missing file or missing final CR LF yields a marker line that fails the width
    // check; an empty file yields an empty list, which 870 rejects.
    auto linesOf = [&](const QString& name) {
        QFile f(inst.outputDir + QStringLiteral("201001032010") + name);
        if (!f.open(QIODevice::ReadOnly))
            return QStringList{QStringLiteral("<missing>")};
        const QByteArray all = f.readAll();
        if (!all.isEmpty() && !all.endsWith("\r\n"))
            return QStringList{QStringLiteral("<missing final CR LF>")};
        QStringList out = QString::fromLatin1(all).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    };
    // Each file is paired with the line width checked in the slots above, from 44 for budget
    // revenue to 224 for reconciliation.
    const QList<std::pair<QString, int>> layouts = {
        {kReceita, 44},      {kReceitaExtra, 50}, {kDespesaExtra, 50}, {kRecebida, 35},  {kConcedida, 35},
        {kConciliacao, 224}, {kSaldoInicial, 40}, {kSaldoMensal, 40},  {kDiario, 180},   {kLancamento, 52},
    };
    for (const auto& [name, width] : layouts) {
        const QStringList lines = linesOf(name);
        QVERIFY2(!lines.isEmpty(), qPrintable(name));
        for (const QString& line : lines)
            QVERIFY2(line.size() == width, qPrintable(name + QStringLiteral(": ") + line));
    }

    // The duodécimo paid to the câmara, from the câmara's unit.
    QVERIFY(linesOf(kConcedida).first().startsWith(QStringLiteral("000000" "101001")));
    // Every kind of reconciliation item.
    QSet<QString> types;
    // Offset 26 = 6 + 12 + 8 is the item type field of a reconciliation line.
    for (const QString& line : linesOf(kConciliacao))
        types.insert(line.mid(26, 1));
    QCOMPARE(types, (QSet<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5")}));
    // The cash accounts together in the balances.
    QVERIFY(linesOf(kSaldoMensal).last().startsWith(QStringLiteral("000000" "000000000000")));
    // An entry that moves both bank and cash.
    bool bankAndCash = false;
    // Looks for a journal line naming both the merged cash account 31110199 and a bank account
    // starting with 311201.
    for (const QString& line : linesOf(kDiario))
        bankAndCash = bankAndCash || (line.contains(QStringLiteral("31110199, ")) &&
                                      line.contains(QStringLiteral("311201")));
    QVERIFY(bankAndCash);
}

QTEST_GUILESS_MAIN(TestFilesRevenue)
#include "tst_files_revenue.moc"
