// Files 7 to 14 end to end on fixture databases: bank accounts and their
// funding source, the revenue and extra-budget relationships with their
// pre-checks and code lists, the revenue forecast, the budget changes and the
// decrees. Expected lines are written out by hand from the record layouts.

#include "tests/support/ExportHarness.h"

#include "db/Demo.h"
#include "db/Settings.h"
#include "export/DataPacket.h"
#include "export/ErrorLog.h"

#include <QtTest>

namespace {

// Drives the exporter end to end on fixture databases for the bank register, funding source,
// revenue and extra-budget relationships, revenue forecast, budget changes and decrees. For each,
// it checks the exact fixed-width lines written, the error-log entries and the status image shown
// per file. Helpers in the anonymous namespaces insert rows into the fixture's tables and write
// code lists into the folder resolved for the TD setting. Each test sets up its rows and lists
// first, then calls fx.run() once and reads back fx.lines, fx.log, fx.observer and the shown
// messages. Data-driven slots take their cases from the matching _data method through QFETCH and
// QTEST.
const QString kBank = QStringLiteral("CadastroContas.txt");
const QString kSource = QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt");
const QString kRevenue = QStringLiteral("RelacionamentoReceitaOrcamentaria.txt");
const QString kRevExtra = QStringLiteral("RelacionamentoReceitaExtra.txt");
const QString kExpExtra = QStringLiteral("RelacionamentoDespesaExtra.txt");
const QString kForecast = QStringLiteral("ReceitaPrevista.txt");
const QString kChanges = QStringLiteral("AtualizacaoOrcamentaria.txt");
const QString kDecrees = QStringLiteral("Decretos.txt");

// Error-log kinds. entriesOf matches an entry's tipo against these exactly, so the accents in the
// revenue kind must match what the run logs.
const QString kTipoBank = QStringLiteral("CADASTRO DE CONTA BANCARIA");
const QString kTipoRevenue = QStringLiteral("RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
const QString kTipoRevExtra = QStringLiteral("RELACIONAMENTO RECEITA EXTRA");
const QString kTipoExpExtra = QStringLiteral("RELACIONAMENTO DESPESA EXTRA");

// Code-list file names, written under codeListFolder(). codeListFromOtherSystem shows that a list
// saved under the lower-case name is still read.
const QString kRevenueList = QStringLiteral("TCEPB_RECEITAORC_2010.XML");
const QString kRevExtraList = QStringLiteral("TCEPB_RECEITAEXT_2010.XML");
const QString kExpExtraList = QStringLiteral("TCEPB_DESPESAEXT_2010.XML");

// Turns a UTF-8 literal into a QString. Every expected field goes through it, so accented text
// such as the pre-check titles compares correctly.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
// Pads text with spaces up to width. The width is counted in bytes of the literal, so the result
// is exactly width characters only for ASCII text, which is all it is given here.
QString padded(const char* text, int width) {
    return s(text) + blanks(width - int(qstrlen(text)));
}

// Inserts one DESCON row. An empty QVariant is passed wherever a test wants a missing bank,
// branch, title, closing date or funding source. fonte defaults to empty, which fundingSource
// shows comes out as "0 ".
void bankAccount(ExportFixture& fx, const char* conta, int empresa, const QVariant& banco,
                 const QVariant& agencia, const QVariant& recur, const char* balco, const QVariant& encerra,
                 const char* inserir, const QVariant& fonte = QVariant()) {
    fx.inst.insert(QStringLiteral("DESCON"), {{"CONTA", s(conta)},
                                              {"EMPRESA", empresa},
                                              {"BANCO", banco},
                                              {"AGENCIA", agencia},
                                              {"RECUR", recur},
                                              {"BALCO", s(balco)},
                                              {"DATA_ENCERRA", encerra},
                                              {"DT_INSERIR", d(inserir)},
                                              {"FONCODIGO", fonte}});
}

// A plain bank account of entity 1 inserted in March.
void marchAccount(ExportFixture& fx, const char* conta, const QVariant& banco = s("001")) {
    // Entity 1, branch "0987-1", accounting account 311201, no closing date and insertion on
    // 10.03.2010, so a March run lists it as a new account.
    bankAccount(fx, conta, 1, banco, s("0987-1"), s("BANCO DO BRASIL"), "311201", QVariant(), "10.03.2010");
}

// Inserts a RECDIS row. By default it is sent to the court (EXP_TCE "S"), has forecast 0, is a
// budget revenue (EXTRA "N") and sits on accounting account 111101. Extra-budget callers pass
// EXTRA "S" with their own account. extraRelationship shows that an account whose CODRE has no
// RECTAB row gets no line.
void revenueAccount(ExportFixture& fx, int ficha, int empresa, const char* codre, const QVariant& balcoTce,
                    const char* exp = "S", const char* orcada = "0", const char* extra = "N",
                    const char* balco = "111101") {
    fx.inst.insert(QStringLiteral("RECDIS"), {{"FICHA", ficha},
                                              {"EMPRESA", empresa},
                                              {"CODRE", s(codre)},
                                              {"BALCO", s(balco)},
                                              {"BALCO_TCE", balcoTce},
                                              {"EXP_TCE", s(exp)},
                                              {"EXTRA", s(extra)},
                                              {"ORCADA", s(orcada)}});
}

void revenueCode(ExportFixture& fx, const char* codre, const char* nome) {
    fx.inst.insert(QStringLiteral("RECTAB"), {{"CODRE", s(codre)}, {"NOMRE", s(nome)}});
}

// Adds a unit row. extraExpense rows point to unit 103001, so the tests add that unit before any
// extra expense.
void unit(ExportFixture& fx, const char* codlo) {
    fx.inst.insert(QStringLiteral("TABUNIDADE"), {{"CODLO", s(codlo)}, {"NOME", s("UNIDADE")}});
}

// Inserts an extra-budget expense (EXTRA "S") in unit 103001. balco and balcoTce are variants so a
// test can pass an empty or missing value.
void extraExpense(ExportFixture& fx, int ficha, int empresa, const QVariant& balco, const QVariant& balcoTce,
                  const char* exp = "S") {
    fx.inst.insert(QStringLiteral("DESDIS"), {{"FICHA", ficha},
                                              {"EMPRESA", empresa},
                                              {"CODLO", s("103001")},
                                              {"BALCO", balco},
                                              {"BALCO_TCE", balcoTce},
                                              {"EXP_TCE", s(exp)},
                                              {"EXTRA", s("S")}});
}

// The budget line 02001 04 122 0002 2002, elements 3 1 90 11.
void budgetLine(ExportFixture& fx, int ficha, int empresa, const char* dotac) {
    // DOTAC is the only field the tests vary. changeCodes shows that a nonzero value ("1000") and
    // zero pick different change codes for the same change type.
    fx.inst.insert(QStringLiteral("DESDIS"), {{"FICHA", ficha},
                                              {"EMPRESA", empresa},
                                              {"CODLO", s("102001")},
                                              {"FUNCAO", s("04")},
                                              {"SUBFUNCAO", s("122")},
                                              {"PROGRAMA", s("0002")},
                                              {"PROJATIV", s("2002")},
                                              {"CATEGORIA", s("3")},
                                              {"GRUPO", s("1")},
                                              {"MODALIDADE", s("90")},
                                              {"ELEMENTO", s("11")},
                                              {"CREDITO", s("O")},
                                              {"DOTAC", s(dotac)},
                                              {"EXTRA", s("N")}});
}

// Inserts a decree. A missing or blank lei is logged as "NUMERO DA LEI INVALIDO". The default date
// falls in March, the month the default fixture exports.
void decree(ExportFixture& fx, const char* decreto, const QVariant& lei, const char* dtlan = "10.03.2010") {
    fx.inst.insert(QStringLiteral("CADDECRETO"),
                   {{"DECRETO", s(decreto)}, {"LEI", lei}, {"DTLAN", d(dtlan)}});
}

// Inserts a DESALD change of one budget line (ficha) under a decree. ie is the change type and
// valor a decimal text that may be negative. dtlan decides the month: changesSummedPerDecree shows
// an April change left out of the March run.
void change(ExportFixture& fx, int ficha, const char* decreto, const char* ie, const char* valor,
            const char* dtlan = "10.03.2010") {
    fx.inst.insert(
        QStringLiteral("DESALD"),
        {{"FICHA", ficha}, {"DECRETO", s(decreto)}, {"IE", s(ie)}, {"VALOR", s(valor)}, {"DTLAN", d(dtlan)}});
}

// Folder the code lists live in, taken from the TD setting. writeCodeList creates it before
// saving.
QString codeListFolder() {
    return settings::ResolvePath(QStringLiteral("TD"));
}

// Creates the parent folder, then overwrites the file. A QVERIFY in this void helper records the
// failure and returns from the helper only, so the calling test carries on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A code list as the lookup dialog keeps it.
void writeCodeList(const QString& fileName, const QStringList& codes) {
    // Two fixed-width text fields, CODIGO and DESCRICAO, each 256 wide. kPacketHead spells out the
    // same two fields for the malformed-list cases.
    DataPacket packet({DataPacket::Field::fixedText(QStringLiteral("CODIGO"), 256),
                       DataPacket::Field::fixedText(QStringLiteral("DESCRICAO"), 256)});
    // One row per code, with a description built from the code. Only the codes matter to the
    // checks.
    for (const QString& code : codes)
        packet.appendRow({code, QStringLiteral("Descrição de ") + code});
    QDir().mkpath(codeListFolder());
    packet.save(codeListFolder() + fileName);
}

// Log entries of one kind, in log order, so tests can check both their count and the fields of the
// first one.
QList<ErrorEntry> entriesOf(const ExportFixture& fx, const QString& tipo) {
    QList<ErrorEntry> out;
    for (const ErrorEntry& e : fx.log.entries())
        if (e.tipo == tipo)
            out.append(e);
    return out;
}

// Status image of the first observer row whose caption ends with the file name. Returns -1 when
// the file has no row, as after a pre-check stop, where the observer stays empty.
int imageOf(const ExportFixture& fx, const QString& fileName) {
    for (const StatusRow& row : fx.observer.rows)
        if (row.caption.endsWith(fileName))
            return row.image;
    return -1;
}

} // namespace

// One slot per behaviour, grouped by the file numbers 7 to 14; each slot ending in _data feeds the
// slot of the same name.
class TestFilesBankBudget : public QObject {
    Q_OBJECT

private slots:
    // Files 7 and 8.
    void bankRegisterByMonth();
    void monthWithoutNewAccount();
    void bankNumber_data();
    void bankNumber();
    void closingFlag_data();
    void closingFlag();
    void entitySuffix_data();
    void entitySuffix();
    void accountChecks_data();
    void accountChecks();
    void fundingSource_data();
    void fundingSource();
    void entityCondition();

    // File 9.
    void revenueOncePerSixthLevelCode();
    void revenueCodeChecks_data();
    void revenueCodeChecks();
    void relationshipPrecheckStops_data();
    void relationshipPrecheckStops();
    void revenueBeyondReadAhead();
    void precheckFollowsEntity_data();
    void precheckFollowsEntity();

    // Files 10 and 11.
    void extraRelationship();
    void transferAccountsLeftOut();
    void quoteInTransferParameter();
    void extraCodeChecks_data();
    void extraCodeChecks();

    // Code lists.
    void malformedCodeList_data();
    void malformedCodeList();
    void codeListFromOtherSystem();

    // Files 12 to 14.
    void revenueForecast();
    void forecastSkippedAsInitialFile();
    void changeCodes_data();
    void changeCodes();
    void changesSummedPerDecree();
    void decrees_data();
    void decrees();

    // The demo installation.
    void demoMarch();
};

// ---------------------------------------------------------------- files 7, 8

void TestFilesBankBudget::bankRegisterByMonth() {
    // January lists the whole register while March lists only accounts inserted that month. The
    // same four rows are therefore exported twice, with different expectations.
    for (int month : {1, 3}) {
        // The fixture is built for the given month; fixtures built without a month export March.
        ExportFixture fx(month);
        bankAccount(fx, "10011-2", 1, s("001"), s("0987-1"), s("Banco do Brasil - FPM"), "1111.1.01",
                    QVariant(), "04.01.2010", 18);
        bankAccount(fx, "10013-9", 1, s("104"), s("0732"), s("Caixa Econômica - Convênio"), "1111.1.02",
                    QVariant(), "15.03.2010", 24);
        bankAccount(fx, "10014-7", 1, s("001"), s("0987-1"), s("Banco do Brasil - abril"), "1111.1.03",
                    QVariant(), "01.04.2010");
        bankAccount(fx, "10010-1", 1, QVariant(), QVariant(), s("Caixa geral"), "311101", QVariant(),
                    "15.03.2010");
        fx.run();

        // Expected January line, 109 characters. The account digits are left-padded to 18
        // ("10011-2" gives 000000000000100112), then come closing flag 0 and bank 001. The branch
        // digits are padded to 6 ("0987-1" gives 009871) and the title is upper-cased, without
        // accents or hyphen, padded to 60. Last come the accounting account digits plus the
        // two-digit entity, padded to 15 ("1111.1.01" with entity 1 gives 000000111110101), and
        // six zeros.
        const QString jan = s("000000000000100112") + s("0") + s("001") + s("009871") +
                            padded("BANCO DO BRASIL  FPM", 60) + s("000000111110101") + s("000000");
        const QString mar = s("000000000000100139") + s("0") + s("104") + s("000732") +
                            padded("CAIXA ECONOMICA  CONVENIO", 60) + s("000000111110201") + s("000000");
        const QString apr = s("000000000000100147") + s("0") + s("001") + s("009871") +
                            padded("BANCO DO BRASIL  ABRIL", 60) + s("000000111110301") + s("000000");
        const QStringList bank = fx.lines(kBank);
        const QStringList source = fx.lines(kSource);
        // The April account appears in January too. The cash account 10010-1, with no bank and no
        // branch, appears in neither month.
        if (month == 1) {
            // The whole register but the cash account, in the closing flag of January.
            QCOMPARE(bank, (QStringList{jan, mar, apr}));
            // Funding-source lines are 26 characters: the same 18-digit account, FONCODIGO as two
            // left-aligned characters ("0 " when empty), then six zeros.
            QCOMPARE(source, (QStringList{s("000000000000100112") + s("18") + s("000000"),
                                          s("000000000000100139") + s("24") + s("000000"),
                                          s("000000000000100147") + s("0 ") + s("000000")}));
        } else {
            // March keeps only 10013-9. 10010-1 was inserted on the same day but still stays out.
            QCOMPARE(bank, QStringList{mar});
            QCOMPARE(source, QStringList{s("000000000000100139") + s("24") + s("000000")});
        }
        // Widths are checked on every line of both files, in both months.
        for (const QString& line : bank)
            QCOMPARE(line.size(), 109);
        for (const QString& line : source)
            QCOMPARE(line.size(), 26);
    }
}

// An account inserted in January gives a March run nothing to list. Both files must still be
// created, left empty, and shown with the no-data image.
void TestFilesBankBudget::monthWithoutNewAccount() {
    ExportFixture fx(3);
    bankAccount(fx, "10011-2", 1, s("001"), s("0987-1"), s("BANCO DO BRASIL"), "311201", QVariant(),
                "04.01.2010");
    fx.run();
    // The file exists even though nothing was written to it.
    QVERIFY(QFileInfo::exists(fx.path(kBank)));
    QCOMPARE(fx.bytes(kBank).size(), 0);
    QCOMPARE(fx.bytes(kSource).size(), 0);
    QCOMPARE(imageOf(fx, kBank), int(ImageNoData));
    QCOMPARE(imageOf(fx, kSource), int(ImageNoData));
}

void TestFilesBankBudget::bankNumber_data() {
    QTest::addColumn<QVariant>("banco");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("defect");
    // "000" and "0" are written as 000 and logged. Empty, null and non-numeric values are also
    // written as 000 but raise no entry. "1" is zero-padded to 001.
    QTest::newRow("000") << QVariant(s("000")) << s("000") << true;
    QTest::newRow("0") << QVariant(s("0")) << s("000") << true;
    QTest::newRow("empty") << QVariant(s("")) << s("000") << false;
    QTest::newRow("null") << QVariant() << s("000") << false;
    QTest::newRow("letters") << QVariant(s("ABC")) << s("000") << false;
    QTest::newRow("1") << QVariant(s("1")) << s("001") << false;
    QTest::newRow("104") << QVariant(s("104")) << s("104") << false;
}

void TestFilesBankBudget::bankNumber() {
    QFETCH(QVariant, banco);
    QFETCH(QString, field);
    QFETCH(bool, defect);
    ExportFixture fx;
    marchAccount(fx, "10013-9", banco);
    fx.run();
    const QStringList lines = fx.lines(kBank);
    QCOMPARE(lines.size(), 1);
    // The bank number follows the 18-digit account and the one-character closing flag, so it
    // starts at offset 19.
    QCOMPARE(lines[0].mid(19, 3), field);
    const QList<ErrorEntry> log = entriesOf(fx, kTipoBank);
    if (defect) {
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].erro, s("NUMERO DO BANCO INVALIDO"));
        QCOMPARE(imageOf(fx, kBank), int(ImageIncorrect));
    } else {
        QVERIFY(log.isEmpty());
        QCOMPARE(imageOf(fx, kBank), int(ImageSuccess));
    }
}

void TestFilesBankBudget::closingFlag_data() {
    QTest::addColumn<QVariant>("encerra");
    QTest::addColumn<QString>("flag");
    // With March exported, a closing date after the first of the month keeps the flag at 0. A date
    // on the first or any earlier day, even in the previous year, sets it to 1.
    QTest::newRow("15th of the month") << d("15.03.2010") << s("0");
    QTest::newRow("last day of the month") << d("31.03.2010") << s("0");
    QTest::newRow("first day of the month") << d("01.03.2010") << s("1");
    QTest::newRow("last day of the previous month") << d("28.02.2010") << s("1");
    QTest::newRow("closed last year") << d("30.12.2009") << s("1");
    // An account that was never closed is open.
    QTest::newRow("no closing date") << QVariant() << s("0");
}

void TestFilesBankBudget::closingFlag() {
    QFETCH(QVariant, encerra);
    ExportFixture fx;
    bankAccount(fx, "10013-9", 1, s("001"), s("0987-1"), s("BANCO DO BRASIL"), "311201", encerra,
                "10.03.2010");
    fx.run();
    const QStringList lines = fx.lines(kBank);
    QCOMPARE(lines.size(), 1);
    // The closing flag is the character right after the 18-digit account number.
    QTEST(lines[0].mid(18, 1), "flag");
}

void TestFilesBankBudget::entitySuffix_data() {
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("bankField");
    QTest::addColumn<QString>("extraField");
    // The entity is appended to the account digits with at least two digits, and the result is
    // left-padded to 15. Entity 12 gives 1111101 then 12; entity 123 gives 000001111101123. The
    // extra-revenue field built from account 322101 follows the same rule.
    QTest::newRow("entity 1") << 1 << s("000000111110101") << s("000000032210101");
    QTest::newRow("entity 12") << 12 << s("000000111110112") << s("000000032210112");
    QTest::newRow("entity 123") << 123 << s("000001111101123") << s("000000322101123");
}

void TestFilesBankBudget::entitySuffix() {
    QFETCH(int, empresa);
    ExportFixture fx;
    bankAccount(fx, "10013-9", empresa, s("001"), s("0987-1"), s("BANCO DO BRASIL"), "1111.1.01", QVariant(),
                "10.03.2010");
    revenueCode(fx, "9101", "INSS");
    revenueAccount(fx, 1, empresa, "9101", s("10000010"), "S", "0", "S", "322101");
    fx.run();
    const QStringList bank = fx.lines(kBank);
    QCOMPARE(bank.size(), 1);
    // Offset 88 is 18 account digits plus 1 flag, 3 bank, 6 branch and 60 title characters.
    QTEST(bank[0].mid(88, 15), "bankField");
    QFETCH(QString, extraField);
    // An extra-revenue line is six zeros, the 15-character account-and-entity field, the
    // 8-character court code and six zeros, 35 characters in all.
    QCOMPARE(fx.lines(kRevExtra), QStringList{s("000000") + extraField + s("10000010") + s("000000")});
}

void TestFilesBankBudget::accountChecks_data() {
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QVariant>("agencia");
    QTest::addColumn<QVariant>("recur");
    QTest::addColumn<QString>("erro");
    // Each case breaks one field and expects exactly one entry naming that field, while the
    // account line is still written.
    QTest::newRow("short account number") << s("1234") << QVariant(s("0987"))
                                          << QVariant(s("BANCO DO BRASIL")) << s("CÓDIGO DA CONTA INVALIDO");
    QTest::newRow("no branch") << s("10013-9") << QVariant() << QVariant(s("BANCO DO BRASIL"))
                               << s("NUMERO DA AGENCIA INVALIDO");
    QTest::newRow("no title") << s("10013-9") << QVariant(s("0987")) << QVariant()
                              << s("TITULO DA CONTA INVALIDO");
    QTest::newRow("short title") << s("10013-9") << QVariant(s("0987")) << QVariant(s("BB"))
                                 << s("TITULO DA CONTA INVALIDO");
    // Both missing: the first check found is the one logged.
    QTest::newRow("no branch, no title")
        << s("10013-9") << QVariant() << QVariant() << s("NUMERO DA AGENCIA INVALIDO");
}

void TestFilesBankBudget::accountChecks() {
    QFETCH(QString, conta);
    QFETCH(QVariant, agencia);
    QFETCH(QVariant, recur);
    QFETCH(QString, erro);
    ExportFixture fx;
    bankAccount(fx, conta.toUtf8().constData(), 1, s("001"), agencia, recur, "311201", QVariant(),
                "10.03.2010");
    fx.run();
    QCOMPARE(fx.lines(kBank).size(), 1); // written all the same
    QCOMPARE(fx.lines(kBank)[0].size(), 109);
    const QList<ErrorEntry> log = entriesOf(fx, kTipoBank);
    QCOMPARE(log.size(), 1);
    // Bank entries carry sequence 7 and, as id, the account number exactly as it was entered.
    QCOMPARE(log[0].seq, 7);
    QCOMPARE(log[0].id, conta);
    QCOMPARE(log[0].erro, erro);
    QCOMPARE(log[0].solucao, s("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    QCOMPARE(imageOf(fx, kBank), int(ImageIncorrect));
}

void TestFilesBankBudget::fundingSource_data() {
    QTest::addColumn<QVariant>("fonte");
    QTest::addColumn<QString>("field");
    // FONCODIGO is written as text, cut or right-padded to two characters: 100 becomes "10", 5
    // becomes "5 " and an empty value becomes "0 ".
    QTest::newRow("100") << QVariant(100) << s("10");
    QTest::newRow("empty") << QVariant() << s("0 ");
    QTest::newRow("5") << QVariant(5) << s("5 ");
    QTest::newRow("24") << QVariant(24) << s("24");
}

void TestFilesBankBudget::fundingSource() {
    QFETCH(QVariant, fonte);
    QFETCH(QString, field);
    ExportFixture fx;
    bankAccount(fx, "10013-9", 1, s("001"), s("0987"), s("BANCO DO BRASIL"), "311201", QVariant(),
                "10.03.2010", fonte);
    fx.run();
    QCOMPARE(fx.lines(kSource), QStringList{s("000000000000100139") + field + s("000000")});
}

// Unchecked "Exportar Dados Consolidados": every file with an entity
// condition lists the chosen entity only; the decrees are everyone's.
void TestFilesBankBudget::entityCondition() {
    // Both settings run on the same rows. Every file but the decrees gets one line per entity when
    // consolidated, and one line when only entity 1 is chosen.
    for (bool consolidated : {true, false}) {
        ExportFixture fx;
        // skipInitial is cleared so the forecast file is written and counted as well.
        fx.input.consolidated = consolidated;
        fx.input.entity = s("1");
        fx.input.skipInitial = false;
        bankAccount(fx, "10013-9", 1, s("001"), s("0987"), s("BANCO ENTIDADE 1"), "311201", QVariant(),
                    "10.03.2010");
        bankAccount(fx, "10033-0", 3, s("001"), s("0987"), s("BANCO ENTIDADE 3"), "311201", QVariant(),
                    "10.03.2010");
        revenueCode(fx, "1112.02.00.00", "IPTU");
        revenueCode(fx, "1113.05.00.00", "ISS");
        revenueAccount(fx, 1, 1, "1112.02.00.00", s("11120200"), "S", "100");
        revenueAccount(fx, 2, 3, "1113.05.00.00", s("11130500"), "S", "200");
        revenueCode(fx, "9101", "INSS");
        revenueAccount(fx, 3, 1, "9101", s("10000010"), "S", "0", "S", "322101");
        revenueAccount(fx, 4, 3, "9101", s("10000010"), "S", "0", "S", "322101");
        unit(fx, "103001");
        extraExpense(fx, 5, 1, s("322101"), s("20000013"));
        extraExpense(fx, 6, 3, s("322101"), s("20000013"));
        budgetLine(fx, 7, 1, "1000");
        budgetLine(fx, 8, 3, "1000");
        decree(fx, "12", s("432"));
        decree(fx, "13", s("432"));
        change(fx, 7, "12", "1", "100");
        change(fx, 8, "13", "1", "100");
        fx.run();
        const int n = consolidated ? 2 : 1;
        QCOMPARE(fx.lines(kBank).size(), n);
        QCOMPARE(fx.lines(kSource).size(), n);
        QCOMPARE(fx.lines(kRevenue).size(), n);
        QCOMPARE(fx.lines(kRevExtra).size(), n);
        QCOMPARE(fx.lines(kExpExtra).size(), n);
        QCOMPARE(fx.lines(kForecast).size(), n);
        QCOMPARE(fx.lines(kChanges).size(), n);
        // Decrees carry no entity, so both are listed in either mode.
        QCOMPARE(fx.lines(kDecrees).size(), 2);
        // In both modes the first bank line belongs to entity 1.
        QVERIFY(fx.lines(kBank)[0].contains(s("BANCO ENTIDADE 1")));
    }
}

// ---------------------------------------------------------------- file 9

void TestFilesBankBudget::revenueOncePerSixthLevelCode() {
    ExportFixture fx;
    // The list lacks 17219999. No entry is logged, which shows the second record of the shared
    // sixth-level code is never checked.
    writeCodeList(kRevenueList, {s("17210102"), s("17210103"), s("11120200")});
    revenueCode(fx, "1721.01.02.00", "Cota-Parte do FPM");
    revenueCode(fx, "1721.01.02.01", "FPM mensal");
    revenueCode(fx, "1721.01.02.02", "FPM 1% dezembro");
    revenueCode(fx, "1112.02.00.00", "IPTU");
    // Two accounts share the sixth-level code 1721.01.02 with different court
    // codes: one line, with the first record's court code; the second record
    // is neither checked (its code is not in the list) nor written.
    revenueAccount(fx, 1, 1, "1721.01.02.01", s("17210102"), "S", "1000");
    revenueAccount(fx, 2, 1, "1721.01.02.02", s("17219999"), "S", "500");
    // Not sent to the court: no line even though its code is not in the list.
    revenueAccount(fx, 3, 1, "1112.02.00.00", s("99999999"), "N", "80");
    fx.run();
    // 125 characters in all. It starts with six zeros and the sixth-level code digits plus a space
    // ("1721.01.02" gives "17210102 "). Next is the RECTAB name of the ".00" code, upper-cased
    // without the hyphen and padded to 80. Then come the court code in 9, a 15-character
    // accounting field and six zeros.
    const QString fpm = s("000000") + s("17210102 ") + padded("COTAPARTE DO FPM", 80) + s("17210102 ") +
                        s("000000011110701") + s("000000");
    QCOMPARE(fx.lines(kRevenue), QStringList{fpm});
    QCOMPARE(fpm.size(), 125);
    QVERIFY(entriesOf(fx, kTipoRevenue).isEmpty());
    QCOMPARE(imageOf(fx, kRevenue), int(ImageSuccess));
}

void TestFilesBankBudget::revenueCodeChecks_data() {
    QTest::addColumn<QString>("balcoTce");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("solucao");
    const QString solRelate =
        s("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 11. RELACIONAMENTO RECEITA ORÇAMENTÁRIA");
    const QString solList =
        s("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 11. RELACIONAMENTO DE RECEITA EXTRA");
    // The court field starts at offset 95 (6 + 9 + 80) and is 9 wide. An empty code leaves it
    // blank, and a dotted code is reduced to its digits, left-aligned.
    QTest::newRow("empty court code")
        << s("") << true << blanks(9) << s("CODIGO DA RECEITA INVALIDO") << solRelate;
    QTest::newRow("code not in the list")
        << s("11120201") << true << s("11120201 ") << s("CODIGO RELACIONADO DA RECEITA INVALIDO") << solList;
    QTest::newRow("dotted code in the list")
        << s("1112.02.00") << true << s("11120200 ") << QString() << QString();
    // With no list file the code is not checked at all, so an unknown code raises no entry.
    QTest::newRow("no list: unknown code passes")
        << s("11120201") << false << s("11120201 ") << QString() << QString();
}

void TestFilesBankBudget::revenueCodeChecks() {
    QFETCH(QString, balcoTce);
    QFETCH(bool, withList);
    QFETCH(QString, erro);
    QFETCH(QString, solucao);
    ExportFixture fx;
    if (withList)
        writeCodeList(kRevenueList, {s("11120200"), s("11130500")});
    revenueCode(fx, "1112.02.00.00", "Imposto Predial e Territorial Urbano");
    revenueAccount(fx, 1, 1, "1112.02.00.00", balcoTce, "S", "100");
    fx.run();
    const QStringList lines = fx.lines(kRevenue);
    QCOMPARE(lines.size(), 1);
    QTEST(lines[0].mid(95, 9), "field");
    const QList<ErrorEntry> log = entriesOf(fx, kTipoRevenue);
    if (erro.isEmpty()) {
        QVERIFY(log.isEmpty());
        return;
    }
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].seq, 8);
    // The id is the sixth-level revenue code, not the full account code or the court code.
    QCOMPARE(log[0].id, s("1112.02.00"));
    QCOMPARE(log[0].erro, erro);
    QCOMPARE(log[0].solucao, solucao);
    QCOMPARE(imageOf(fx, kRevenue), int(ImageIncorrect));
}

namespace {

// Texts the pre-checks must show word for word, including their \r line breaks. They are compared
// with fx.messageTexts().
const QString kPrecheck9 = QString::fromUtf8(
    "Existem Registro Sem Relacionamento de Receita Orçamentária \r\rCaso tenha Efetuado o Relacionamento "
    "Anteriormente basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        11. Relacionamento "
    "Receita "
    "Orçamentária\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso não "
    "tenha "
    "Relacionado Ainda Será Necessário Relacionar...");
const QString kPrecheck10 = QString::fromUtf8(
    "Existem Registro Sem Relacionamento de Receita Extra \r\rCaso tenha Efetuado o Relacionamento "
    "Anteriormente "
    "basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        09. Relacionamento Receita Extra\rentão "
    "Será "
    "Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso não tenha Relacionado Ainda Será "
    "Necessário Relacionar...");
const QString kPrecheck11 = QString::fromUtf8(
    "Existem Registro Sem Relacionamento de Despesa Extra \r\rCaso tenha Efetuado o Relacionamento "
    "Anteriormente "
    "basta acessar o Menu >>\rRelacionamento das Tabelas >>\r        10. Relacionamento Despesa Extra\rentão "
    "Será "
    "Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\rCaso não tenha Relacionado Ainda Será "
    "Necessário Relacionar...");

// One account without court code for the relationship file given, in the
// entity given.
void unrelated(ExportFixture& fx, int file, int empresa, const char* exp = "S") {
    // 9 gives a budget revenue account, 10 an extra revenue account on 322101, and any other value
    // an extra expense. Each has no court code, and relationshipPrecheckStops shows that such a
    // record stops the run at its file.
    if (file == 9) {
        revenueCode(fx, "1112.02.00.00", "IPTU");
        revenueAccount(fx, 90, empresa, "1112.02.00.00", QVariant(), exp, "100");
    } else if (file == 10) {
        revenueCode(fx, "9101", "INSS");
        revenueAccount(fx, 91, empresa, "9101", QVariant(), exp, "0", "S", "322101");
    } else {
        unit(fx, "103001");
        extraExpense(fx, 92, empresa, s("322101"), QVariant(), exp);
    }
}

} // namespace

void TestFilesBankBudget::relationshipPrecheckStops_data() {
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("nextFile");
    QTest::addColumn<QString>("message");
    // The pre-check does not look at the export mark.
    QTest::newRow("file 9, account not sent") << 9 << kRevenue << kRevExtra << kPrecheck9;
    QTest::newRow("file 10") << 10 << kRevExtra << kExpExtra << kPrecheck10;
    QTest::newRow("file 11") << 11 << kExpExtra << kForecast << kPrecheck11;
}

void TestFilesBankBudget::relationshipPrecheckStops() {
    QFETCH(int, file);
    QFETCH(QString, fileName);
    QFETCH(QString, nextFile);
    QFETCH(QString, message);
    ExportFixture fx;
    // Only file 9 gets the "N" export mark, so that case also proves an unsent account still stops
    // the run.
    unrelated(fx, file, 1, file == 9 ? "N" : "S");
    // A March bank account, so that file 7, written before the relationship files, has a line to
    // keep.
    marchAccount(fx, "10013-9");
    // A stop returns StoppedByPrecheck after exactly one message, titled ATENÇÃO and shown with
    // the information icon.
    QCOMPARE(fx.run(), RunOutcome::StoppedByPrecheck);
    QCOMPARE(fx.messageTexts(), QStringList{message});
    const UserMessage shown = fx.inst.messages().shown.last();
    QCOMPARE(shown.title, s("ATENÇÃO"));
    QCOMPARE(shown.icon, MessageIcon::Information);
    // No status rows are expected, so the stop must come before any file is reported to the
    // observer.
    QVERIFY(fx.observer.rows.isEmpty());
    // Files written so far stay; the stopping file is left empty; no later file.
    QCOMPARE(fx.lines(kBank).size(), 1);
    QVERIFY(QFileInfo::exists(fx.path(fileName)));
    QCOMPARE(QFileInfo(fx.path(fileName)).size(), 0);
    QVERIFY(!QFileInfo::exists(fx.path(nextFile)));
}

// More sixth-level codes than the run reads ahead before counting them.
void TestFilesBankBudget::revenueBeyondReadAhead() {
    ExportFixture fx;
    fx.inst.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2100) DO BEGIN "
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, BALCO_TCE, EXP_TCE, EXTRA, ORCADA) VALUES (:I + 1, 1, "
        "'1' || LPAD(:I / 100, 3, '0') || '.' || LPAD(MOD(:I, 100), 2, '0') || '.00.00', '11120200', 'S', "
        "'N', 10); "
        "I = I + 1; END END"));
    fx.run();
    const QStringList lines = fx.lines(kRevenue);
    // All codes are distinct, so one line is expected per row.
    QCOMPARE(lines.size(), 2100);
    QCOMPARE(lines.last().left(15), s("000000") + s("10209900 "));
}

void TestFilesBankBudget::precheckFollowsEntity_data() {
    QTest::addColumn<int>("file");
    QTest::addColumn<bool>("consolidated");
    QTest::addColumn<bool>("stops");
    // Each relationship file gets one case per mode. The unrelated account is in entity 3 while
    // entity 1 is chosen.
    for (int file : {9, 10, 11}) {
        QTest::addRow("file %d consolidated", file) << file << true << true;
        QTest::addRow("file %d other entity", file) << file << false << false;
    }
}

void TestFilesBankBudget::precheckFollowsEntity() {
    QFETCH(int, file);
    QFETCH(bool, consolidated);
    QFETCH(bool, stops);
    ExportFixture fx;
    fx.input.consolidated = consolidated;
    fx.input.entity = s("1");
    unrelated(fx, file, 3);
    const RunOutcome outcome = fx.run();
    // When consolidated, entity 3 counts and the run stops. With only entity 1 chosen the account
    // is ignored and the run reaches the decrees file.
    QCOMPARE(outcome == RunOutcome::StoppedByPrecheck, stops);
    if (!stops)
        QVERIFY(QFileInfo::exists(fx.path(kDecrees)));
}

// ---------------------------------------------------------------- files 10, 11

void TestFilesBankBudget::extraRelationship() {
    ExportFixture fx;
    // Each list holds the court code of the sent account, so both files pass without entries.
    writeCodeList(kRevExtraList, {s("10000010"), s("10000023")});
    writeCodeList(kExpExtraList, {s("20000013"), s("20000025")});
    revenueCode(fx, "9101", "INSS");
    revenueCode(fx, "9102", "EMPRESTIMOS");
    revenueAccount(fx, 1, 1, "9101", s("10000010"), "S", "0", "S", "322101");
    revenueAccount(fx, 2, 1, "9102", s("10000023"), "N", "0", "S", "322102"); // not sent
    revenueAccount(fx, 3, 1, "9999", s("10000023"), "S", "0", "S", "322199"); // no revenue code
    unit(fx, "103001");
    extraExpense(fx, 4, 1, s("322101"), s("20000013"));
    extraExpense(fx, 5, 1, s("322102"), s("20000025"), "N"); // not sent
    fx.run();
    // The only revenue-extra line is ficha 1. Ficha 2 is not sent, and ficha 3's CODRE 9999 has no
    // RECTAB row.
    QCOMPARE(fx.lines(kRevExtra),
             QStringList{s("000000") + s("000000032210101") + s("10000010") + s("000000")});
    QCOMPARE(fx.lines(kExpExtra),
             QStringList{s("000000") + s("000000032210101") + s("20000013") + s("000000")});
    QCOMPARE(fx.lines(kRevExtra)[0].size(), 35);
    QCOMPARE(imageOf(fx, kRevExtra), int(ImageSuccess));
    QCOMPARE(imageOf(fx, kExpExtra), int(ImageSuccess));
}

// The chamber's transfer accounts (the parameters' prefixes) are neither
// listed nor counted by the pre-checks; with another parameter they would be.
void TestFilesBankBudget::transferAccountsLeftOut() {
    // false keeps the default parameters. true sets CAM_REC_EXTRA to 2112, so the account 2111.02
    // is no longer left out.
    for (bool otherPrefix : {false, true}) {
        ExportFixture fx;
        if (otherPrefix)
            fx.writeParam(QStringLiteral("CAM_REC_EXTRA"), QStringLiteral("2112"));
        revenueCode(fx, "9101", "INSS");
        revenueCode(fx, "9201", "DUODECIMO");
        revenueAccount(fx, 1, 1, "9101", s("10000010"), "S", "0", "S", "322101");
        // Entity 2 with no court code. Under the default parameters neither the listing nor the
        // file-10 pre-check counts it.
        revenueAccount(fx, 2, 2, "9201", QVariant(), "S", "0", "S", "2111.02");
        unit(fx, "103001");
        extraExpense(fx, 3, 1, s("322101"), s("20000013"));
        // Expense on 4111.01 with no court code, also left out under the default parameters.
        extraExpense(fx, 4, 1, s("4111.01"), QVariant());
        const RunOutcome outcome = fx.run();
        // With prefix 2112 the revenue account counts again, and the file-10 pre-check stops the
        // run before any lines are compared.
        if (otherPrefix) {
            QCOMPARE(outcome, RunOutcome::StoppedByPrecheck);
            QCOMPARE(fx.messageTexts(), QStringList{kPrecheck10});
            continue;
        }
        QVERIFY(outcome != RunOutcome::StoppedByPrecheck);
        QCOMPARE(fx.lines(kRevExtra),
                 QStringList{s("000000") + s("000000032210101") + s("10000010") + s("000000")});
        QCOMPARE(fx.lines(kExpExtra),
                 QStringList{s("000000") + s("000000032210101") + s("20000013") + s("000000")});
    }
}

// The parameters are pasted into the SQL text: a quote in them is a
// character of the prefix, not the end of the text.
void TestFilesBankBudget::quoteInTransferParameter() {
    ExportFixture fx;
    // Both prefixes contain a quote. The accounts 21'1.02 and 41'1.01 must match them and drop
    // out, leaving one line per file.
    fx.writeParam(QStringLiteral("CAM_REC_EXTRA"), QStringLiteral("21'1"));
    fx.writeParam(QStringLiteral("CAM_DEP_EXTRA"), QStringLiteral("41'1"));
    revenueCode(fx, "9101", "INSS");
    revenueCode(fx, "9201", "DUODECIMO");
    revenueAccount(fx, 1, 1, "9101", s("10000010"), "S", "0", "S", "322101");
    revenueAccount(fx, 2, 2, "9201", QVariant(), "S", "0", "S", "21'1.02");
    unit(fx, "103001");
    extraExpense(fx, 3, 1, s("322101"), s("20000013"));
    extraExpense(fx, 4, 1, s("41'1.01"), QVariant());
    const RunOutcome outcome = fx.run();
    // The run must neither fail nor stop. The shown messages are joined into the failure text to
    // show why if it does.
    QVERIFY2(outcome != RunOutcome::Failed && outcome != RunOutcome::StoppedByPrecheck,
             qPrintable(fx.messageTexts().join(u'|')));
    QCOMPARE(fx.lines(kRevExtra).size(), 1);
    QCOMPARE(fx.lines(kExpExtra).size(), 1);
}

void TestFilesBankBudget::extraCodeChecks_data() {
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("balco");
    QTest::addColumn<QString>("balcoTce");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("erro");
    for (int file : {10, 11}) {
        const bool rev = file == 10;
        const QString code = rev ? s("10000010") : s("20000013");
        const QString unknown = rev ? s("10000099") : s("20000099");
        // The id column is the accounting account the entry must name. The empty-court and
        // unknown-code cases log it, and the no-list case logs nothing.
        QTest::addRow("%d empty court code", file)
            << file << s("322101") << s("") << true << s("322101")
            << (rev ? s("CODIGO DA RECEITA EXTRA INVALIDO") : s("CODIGO DA DESPESA EXTRA INVALIDO"));
        QTest::addRow("%d code not in the list", file)
            << file << s("322101") << unknown << true << s("322101")
            << (rev ? s("CODIGO RELACIONADO DA RECEITA INVALIDO")
                    : s("CODIGO RELACIONADO DA DESPESA INVALIDO"));
        QTest::addRow("%d no list", file)
            << file << s("322101") << unknown << false << QString() << QString();
        // A missing accounting account with a valid court code is logged with an empty id.
        QTest::addRow("%d no accounting account", file)
            << file << s("") << code << true << s("") << s("CODIGO DA CONTA CONTABIL INVALIDO");
    }
}

void TestFilesBankBudget::extraCodeChecks() {
    QFETCH(int, file);
    QFETCH(QString, balco);
    QFETCH(QString, balcoTce);
    QFETCH(bool, withList);
    QFETCH(QString, id);
    QFETCH(QString, erro);
    ExportFixture fx;
    const bool rev = file == 10;
    // Without its list the folder still holds the other one.
    writeCodeList((rev == withList) ? kRevExtraList : kExpExtraList, {s("10000010"), s("20000013")});
    if (rev) {
        revenueCode(fx, "9101", "INSS");
        fx.inst.insert(QStringLiteral("RECDIS"), {{"FICHA", 1},
                                                  {"EMPRESA", 1},
                                                  {"CODRE", s("9101")},
                                                  {"BALCO", balco},
                                                  {"BALCO_TCE", balcoTce},
                                                  {"EXP_TCE", s("S")},
                                                  {"EXTRA", s("S")}});
    } else {
        unit(fx, "103001");
        extraExpense(fx, 1, 1, balco, balcoTce);
    }
    fx.run();
    const QString fileName = rev ? kRevExtra : kExpExtra;
    const QStringList lines = fx.lines(fileName);
    QCOMPARE(lines.size(), 1); // written whatever the checks found
    QCOMPARE(lines[0].size(), 35);
    const QList<ErrorEntry> log = entriesOf(fx, rev ? kTipoRevExtra : kTipoExpExtra);
    if (erro.isEmpty()) {
        QVERIFY(log.isEmpty());
        QCOMPARE(imageOf(fx, fileName), int(ImageSuccess));
        return;
    }
    QCOMPARE(log.size(), 1);
    // Sequence 9 for file 10 and 10 for file 11.
    QCOMPARE(log[0].seq, rev ? 9 : 10);
    QCOMPARE(log[0].id, id);
    QCOMPARE(log[0].erro, erro);
    QCOMPARE(
        log[0].solucao,
        rev ? s("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA")
            : s("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA"));
    QCOMPARE(imageOf(fx, fileName), int(ImageIncorrect));
}

// ---------------------------------------------------------------- code lists

namespace {

// Start of a code list, up to the opening ROWDATA tag, with the same two 256-wide fields
// writeCodeList declares. The cases append rows to it or cut it short.
const QByteArray kPacketHead =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
    "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>";

} // namespace

void TestFilesBankBudget::malformedCodeList_data() {
    QTest::addColumn<QByteArray>("content");
    // The whole list is kept here only so that one case can cut its tail.
    const QByteArray whole = kPacketHead +
                             "<ROW CODIGO=\"10000010\" DESCRICAO=\"INSS\"/>"
                             "<ROW CODIGO=\"20000013\" DESCRICAO=\"INSS\"/>"
                             "<ROW CODIGO=\"11120200\" DESCRICAO=\"IPTU\"/></ROWDATA></DATAPACKET>";
    QTest::newRow("not XML") << QByteArray("CODIGO;DESCRICAO\r\n10000010;INSS\r\n");
    QTest::newRow("empty file") << QByteArray();
    // The last 60 bytes include the closing tags and most of the final row, so the cut leaves an
    // unfinished row.
    QTest::newRow("truncated") << whole.left(whole.size() - 60);
    // A well-formed packet whose fields are COD and NOME instead of CODIGO and DESCRICAO.
    QTest::newRow("wrong fields") << QByteArray(
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"80\"/></FIELDS><PARAMS/></METADATA>"
        "<ROWDATA><ROW COD=\"10000010\" NOME=\"INSS\"/></ROWDATA></DATAPACKET>");
    // A valid head with no rows.
    QTest::newRow("no codes") << kPacketHead + "</ROWDATA></DATAPACKET>";
}

// A code list that is there but unusable is reported against each file that
// needed it; its codes then go unchecked and the run goes on.
void TestFilesBankBudget::malformedCodeList() {
    QFETCH(QByteArray, content);
    ExportFixture fx;
    // The same content is written under all three list names, so each relationship file meets it.
    for (const QString& list : {kRevenueList, kRevExtraList, kExpExtraList})
        writeBytes(codeListFolder() + list, content);
    revenueCode(fx, "1112.02.00.00", "IPTU");
    // None of the court codes used here is in the lists. With an unusable list, only the list
    // entry may appear, not a "not in the list" entry.
    revenueAccount(fx, 1, 1, "1112.02.00.00", s("11120299"), "S", "100");
    revenueCode(fx, "9101", "INSS");
    revenueAccount(fx, 2, 1, "9101", s("10000099"), "S", "0", "S", "322101");
    unit(fx, "103001");
    extraExpense(fx, 3, 1, s("322101"), s("20000099"));
    // The list entries make the run end WithErrors rather than fail.
    QCOMPARE(fx.run(), RunOutcome::WithErrors);

    const struct {
        QString tipo, list, file;
        int seq;
    } cases[] = {{kTipoRevenue, kRevenueList, kRevenue, 8},
                 {kTipoRevExtra, kRevExtraList, kRevExtra, 9},
                 {kTipoExpExtra, kExpExtraList, kExpExtra, 10}};
    for (const auto& c : cases) {
        const QList<ErrorEntry> log = entriesOf(fx, c.tipo);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].seq, c.seq);
        // The id is the list's file name, and the solution text names the list and mentions
        // TABDEF.
        QCOMPARE(log[0].id, c.list);
        QCOMPARE(log[0].erro,
                 s("ARQUIVO DE CODIGOS DO SAGRES INVALIDO, CODIGOS RELACIONADOS NAO CONFERIDOS"));
        QVERIFY2(log[0].solucao.contains(c.list), qPrintable(log[0].solucao));
        QVERIFY(log[0].solucao.contains(s("TABDEF")));
        // The relationship line is still written, with its court code unchecked.
        QCOMPARE(fx.lines(c.file).size(), 1);
        QCOMPARE(imageOf(fx, c.file), int(ImageIncorrect));
    }
}

// Lists kept by older programs: Windows-1252 text, codes padded to the field
// width, row states, a file name in other letter case.
void TestFilesBankBudget::codeListFromOtherSystem() {
    ExportFixture fx;
    // Raw bytes as another program saves a list: an encoding declaration, codes padded with spaces
    // to the field, RowState attributes and a CHANGE_LOG parameter.
    const QByteArray packet =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">"
        "<METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" "
        "WIDTH=\"256\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/></FIELDS>"
        "<PARAMS CHANGE_LOG=\"1 0 4\"/></METADATA><ROWDATA>"
        "<ROW RowState=\"4\" CODIGO=\"10000010    \" DESCRICAO=\"Consigna\xe7\xf5\x65s \x96 INSS\"/>"
        "<ROW RowState=\"4\" CODIGO=\"10000023    \" DESCRICAO=\"Consigna\xe7\xf5\x65s Empr\xe9stimos\"/>"
        "</ROWDATA></DATAPACKET>\r\n";
    // Saved under the lower-case file name.
    writeBytes(codeListFolder() + kRevExtraList.toLower(), packet);
    revenueCode(fx, "9101", "INSS");
    revenueCode(fx, "9103", "CONSORCIO");
    revenueAccount(fx, 1, 1, "9101", s("10000010"), "S", "0", "S", "322101");
    // 10000099 is not in the list, while 10000010 matches despite its trailing spaces. Exactly one
    // entry is expected, for account 322103.
    revenueAccount(fx, 2, 1, "9103", s("10000099"), "S", "0", "S", "322103");
    fx.run();
    const QList<ErrorEntry> log = entriesOf(fx, kTipoRevExtra);
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].id, s("322103"));
    QCOMPARE(log[0].erro, s("CODIGO RELACIONADO DA RECEITA INVALIDO"));
}

// ---------------------------------------------------------------- files 12-14

void TestFilesBankBudget::revenueForecast() {
    ExportFixture fx;
    // The forecast is an initial file, which a March run skips unless skipInitial is cleared.
    fx.input.skipInitial = false;
    revenueCode(fx, "1112.02.00.00", "IPTU");
    // Two accounts of one sixth-level code: one line with the sum.
    revenueAccount(fx, 1, 1, "1112.02.00.01", s("11120200"), "S", "1234.00");
    // Adds 0.50 to 1234.00 under the same sixth-level code 1112.02.00, giving 1234,50.
    revenueAccount(fx, 2, 1, "1112.02.00.02", s("11120200"), "S", "0.50");
    // A zero forecast is not listed.
    revenueAccount(fx, 3, 1, "1113.05.00.00", s("11130500"), "S", "0");
    // A negative forecast loses its sign.
    revenueAccount(fx, 4, 1, "1325.01.00.00", s("13250100"), "S", "-250.75");
    // Extra-budget accounts have no sixth level.
    revenueCode(fx, "9101", "INSS");
    // A forecast of 100 on an extra-budget account must not produce a line.
    revenueAccount(fx, 5, 1, "9101", s("10000010"), "S", "100", "S", "322101");
    fx.run();
    // 41 characters: six zeros, the year 2010, the sixth-level code in 9, then the amount. The
    // amount is 16 characters with a comma and two decimals, zero-padded (1234.50 gives
    // 0000000001234,50), followed by six zeros.
    QCOMPARE(fx.lines(kForecast),
             (QStringList{s("000000") + s("2010") + s("11120200 ") + s("0000000001234,50") + s("000000"),
                          s("000000") + s("2010") + s("13250100 ") + s("0000000000250,75") + s("000000")}));
    QCOMPARE(fx.lines(kForecast)[0].size(), 41);
}

void TestFilesBankBudget::forecastSkippedAsInitialFile() {
    ExportFixture fx; // March: "Não Exportar Arquivos Iniciais" checked
    QVERIFY(fx.input.skipInitial);
    revenueCode(fx, "1112.02.00.00", "IPTU");
    revenueAccount(fx, 1, 1, "1112.02.00.00", s("11120200"), "S", "1234.00");
    fx.run();
    // The skipped file still exists, empty, with the no-data image.
    QVERIFY(QFileInfo::exists(fx.path(kForecast)));
    QCOMPARE(QFileInfo(fx.path(kForecast)).size(), 0);
    QCOMPARE(imageOf(fx, kForecast), int(ImageNoData));
    QCOMPARE(fx.lines(kRevenue).size(), 1); // the relationship file is not an initial one
}

void TestFilesBankBudget::changeCodes_data() {
    QTest::addColumn<QString>("ie");
    QTest::addColumn<QString>("dotac");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("money");
    QTest::addColumn<bool>("defect");
    // The amount always goes out without its sign, as 16 characters with a comma.
    const QString m500 = s("0000000000500,00");
    // Type 1 splits by sign and appropriation. Positive with DOTAC 1000 gives 04 and positive with
    // 0 gives 08; negative gives 11 either way.
    QTest::newRow("1 positive, appropriation") << s("1") << s("1000") << s("500") << s("04") << m500 << false;
    QTest::newRow("1 positive, no appropriation") << s("1") << s("0") << s("500") << s("08") << m500 << false;
    QTest::newRow("1 negative, appropriation")
        << s("1") << s("1000") << s("-500") << s("11") << m500 << false;
    QTest::newRow("1 negative, no appropriation")
        << s("1") << s("0") << s("-500") << s("11") << m500 << false;
    // Types 2, 3 and 4 give 03/09, 02/07 and 01/06 with and without appropriation. Type 5 gives 02
    // in both cases.
    QTest::newRow("2 appropriation") << s("2") << s("1000") << s("500") << s("03") << m500 << false;
    QTest::newRow("2 no appropriation") << s("2") << s("0") << s("500") << s("09") << m500 << false;
    QTest::newRow("3 appropriation") << s("3") << s("1000") << s("500") << s("02") << m500 << false;
    QTest::newRow("3 no appropriation") << s("3") << s("0") << s("500") << s("07") << m500 << false;
    QTest::newRow("4 appropriation") << s("4") << s("1000") << s("500") << s("01") << m500 << false;
    QTest::newRow("4 no appropriation") << s("4") << s("0") << s("500") << s("06") << m500 << false;
    QTest::newRow("5 appropriation") << s("5") << s("1000") << s("500") << s("02") << m500 << false;
    QTest::newRow("5 no appropriation") << s("5") << s("0") << s("500") << s("02") << m500 << false;
    // An unknown or empty type writes 00 and logs one defect, while the line is still written.
    QTest::newRow("unknown type") << s("7") << s("1000") << s("500") << s("00") << m500 << true;
    QTest::newRow("no type") << s("") << s("1000") << s("1234.5") << s("00") << s("0000000001234,50") << true;
}

void TestFilesBankBudget::changeCodes() {
    QFETCH(QString, ie);
    QFETCH(QString, dotac);
    QFETCH(QString, valor);
    QFETCH(QString, code);
    QFETCH(QString, money);
    QFETCH(bool, defect);
    ExportFixture fx;
    budgetLine(fx, 1, 1, dotac.toUtf8().constData());
    decree(fx, "12", s("432"));
    change(fx, 1, "12", ie.toUtf8().constData(), valor.toUtf8().constData());
    fx.run();
    // 72 characters: six zeros, the year, unit 02001, function 04, subfunction 122, program 0002,
    // action 2002 and six zeros. Then come the decree field (12 padded to 4 plus the year, giving
    // 00122010), the change code, category 3, group 1, modality 90, element 11, the amount and six
    // zeros.
    const QString expected = s("000000") + s("2010") + s("02001") + s("04") + s("122") + s("0002") +
                             s("2002") + s("000000") + s("00122010") + code + s("3") + s("1") + s("90") +
                             s("11") + money + s("000000");
    QCOMPARE(expected.size(), 72);
    QCOMPARE(fx.lines(kChanges), QStringList{expected});
    const QList<ErrorEntry> log = entriesOf(fx, s("ATUALIZACAO ORCAMENTARIA"));
    // Defect cases expect sequence 13, the decree number as id and an error text starting with the
    // type message.
    QCOMPARE(log.size(), defect ? 1 : 0);
    QCOMPARE(imageOf(fx, kChanges), int(defect ? ImageIncorrect : ImageSuccess));
    if (defect) {
        QCOMPARE(log[0].seq, 13);
        QCOMPARE(log[0].id, s("12"));
        QVERIFY(log[0].erro.startsWith(s("TIPO DE ALTERACAO ORCAMENTARIA INVALIDO")));
    }
}

void TestFilesBankBudget::changesSummedPerDecree() {
    ExportFixture fx;
    budgetLine(fx, 1, 1, "1000");
    decree(fx, "12", s("432"));
    change(fx, 1, "12", "1", "100");
    // Type-1 changes of one decree and month add up: 100 + 250.50 = 350.50, written under code 04
    // because DOTAC is 1000.
    change(fx, 1, "12", "1", "250.50");
    change(fx, 1, "12", "2", "100"); // a type that sums to zero is dropped
    change(fx, 1, "12", "2", "-100");
    change(fx, 1, "99", "1", "700");               // decree not registered
    change(fx, 1, "12", "1", "900", "01.04.2010"); // next month
    fx.run();
    // Only the type-1 sum remains. Type 2 nets to zero, decree 99 has no CADDECRETO row, and the
    // April change falls outside the month.
    QCOMPARE(fx.lines(kChanges),
             QStringList{s("000000") + s("2010") + s("02001") + s("04") + s("122") + s("0002") + s("2002") +
                         s("000000") + s("00122010") + s("04") + s("3") + s("1") + s("90") + s("11") +
                         s("0000000000350,50") + s("000000")});
}

void TestFilesBankBudget::decrees_data() {
    QTest::addColumn<QString>("decreto");
    QTest::addColumn<QVariant>("lei");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("defect");
    // The decree number is zero-padded to 4, then the year is added and the result cut to 8
    // ("12345" plus "2010" gives 12345201). The law field is built the same way, so 432 gives
    // 04322010.
    QTest::newRow("decree 12, law 432")
        << s("12") << QVariant(s("432"))
        << s("000000") + s("2010") + s("00122010") + s("04322010") + s("000000") << false;
    QTest::newRow("decree 12345") << s("12345") << QVariant(s("432"))
                                  << s("000000") + s("2010") + s("12345201") + s("04322010") + s("000000")
                                  << false;
    // A missing or blank law writes 0000 before the year and logs a defect.
    QTest::newRow("no law") << s("12") << QVariant()
                            << s("000000") + s("2010") + s("00122010") + s("00002010") + s("000000") << true;
    QTest::newRow("blank law") << s("12") << QVariant(s(" "))
                               << s("000000") + s("2010") + s("00122010") + s("00002010") + s("000000")
                               << true;
}

void TestFilesBankBudget::decrees() {
    QFETCH(QString, decreto);
    QFETCH(QVariant, lei);
    QFETCH(QString, line);
    QFETCH(bool, defect);
    ExportFixture fx;
    fx.input.consolidated = false; // decrees are listed for every entity anyway
    decree(fx, decreto.toUtf8().constData(), lei);
    // A February decree, which the March run must leave out so that only one line remains.
    decree(fx, "13", s("432"), "28.02.2010");
    fx.run();
    QCOMPARE(fx.lines(kDecrees), QStringList{line});
    QCOMPARE(line.size(), 32);
    const QList<ErrorEntry> log = entriesOf(fx, s("DECRETOS"));
    QCOMPARE(log.size(), defect ? 1 : 0);
    if (defect) {
        // Sequence 14, with the decree number as id.
        QCOMPARE(log[0].seq, 14);
        QCOMPARE(log[0].id, decreto);
        QCOMPARE(log[0].erro, s("NUMERO DA LEI INVALIDO"));
        QCOMPARE(log[0].solucao,
                 s("INFORME NO MODULO CONTAS MENU DESPESA, 6-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));
        QCOMPARE(imageOf(fx, kDecrees), int(ImageIncorrect));
    }
}

// ---------------------------------------------------------------- demo

void TestFilesBankBudget::demoMarch() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordingSink sink;
    // Messages shown during the run are recorded, so they can be put into the failure text.
    ScopedMessageSink scoped(&sink);
    // Clears the ini path at scope exit, so it is reset however the test ends, including an early
    // return from a failed QVERIFY.
    struct IniReset {
        ~IniReset() { settings::setQoraIniPath(QString()); }
    } reset;
    // Demo installation under the temporary folder. Its output folder is where the files are
    // looked up below.
    const demo::Installation inst = demo::createInstallation(dir.path() + QStringLiteral("/demo"));

    ExportInput input;
    input.month = 3;
    // Month defaults are applied first; skipInitial is then cleared so the forecast file is
    // exported too.
    input.applyMonthDefaults();
    input.skipInitial = false; // the forecast too
    input.secretary = s("JOSÉ ANTÔNIO DE ARAÚJO");
    input.cpf = s("12345678909");
    input.act = s("3 - Portaria");
    input.outputDir = inst.outputDir;
    input.unit = s("201001");
    input.entity = s("1");
    RunOutcome outcome;
    ErrorLog log;
    {
        // The data module and the run exist only inside this block. The outcome and log are taken
        // out before both are destroyed.
        Tdm dm;
        ExportRun run(dm);
        run.setMexer(s("2010"));
        outcome = run.run(input);
        log = run.log();
    }
    QStringList shown;
    for (const UserMessage& m : sink.shown)
        shown.append(m.text);
    // The demo keeps known defects, so WithErrors is expected. On any other outcome the shown
    // messages explain it.
    QVERIFY2(outcome == RunOutcome::WithErrors, qPrintable(shown.join(u'|')));

    const struct {
        QString file;
        int width;
    } files[] = {{kBank, 109},    {kSource, 26},   {kRevenue, 125}, {kRevExtra, 35},
                 {kExpExtra, 35}, {kForecast, 41}, {kChanges, 72},  {kDecrees, 32}};
    for (const auto& f : files) {
        // Output names carry the prefix of unit 201001, month 03 and year 2010.
        QFile file(inst.outputDir + s("201001032010") + f.file);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(f.file));
        // Lines end in \r\n, so splitting on \n leaves a final empty element. At least one line
        // means more than one element. Only the elements before the last are checked, each ending
        // in \r and, without it, as wide as the file's layout.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QVERIFY2(lines.size() > 1, qPrintable(f.file));
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            QVERIFY(lines[i].endsWith('\r'));
            QCOMPARE(lines[i].size() - 1, f.width);
        }
    }

    // The defects the demo keeps on purpose, and nothing wrong with its code lists.
    const auto logged = [&](const QString& tipo, const QString& id, const QString& erro) {
        for (const ErrorEntry& e : log.entries())
            if (e.tipo == tipo && e.id == id && e.erro == erro)
                return true;
        return false;
    };
    // Three defects the demo keeps, each found by kind, id and error text.
    QVERIFY(logged(kTipoBank, s("10032-2"), s("NUMERO DA AGENCIA INVALIDO")));
    QVERIFY(logged(kTipoRevExtra, s("322103"), s("CODIGO RELACIONADO DA RECEITA INVALIDO")));
    QVERIFY(logged(s("DECRETOS"), s("19"), s("NUMERO DA LEI INVALIDO")));
    // A code-list problem is logged with the list's .XML name as id, so no such id may appear.
    for (const ErrorEntry& e : log.entries())
        QVERIFY2(!e.id.endsWith(s(".XML")), qPrintable(e.solucao));
}

QTEST_GUILESS_MAIN(TestFilesBankBudget)
#include "tst_files_bankbudget.moc"
