// The expenditure files (commitments, reversals, liquidations, payments,
// payment reversals, retentions) and the prior-year payables files, end to end
// on fixture databases; expected lines are written out field by field.

#include "tests/support/ExportHarness.h"

#include "db/Demo.h"
#include "db/Settings.h"
#include "export/ErrorLog.h"
#include "export/files/ProcurementRules.h"

#include <QtTest>

#include <tuple>

namespace {

using Values = QVariantMap;

// Short UTF-8 constructor, used for every SQL name and expected literal so accented text such as
// SERVIÇOS keeps its characters.
QString S(const char* text) { return QString::fromUtf8(text); }
// A literal padded with blanks to a field's width.
QString pad(const QString& text, int width) { return text.leftJustified(width, u' '); }
// Returns width blanks; expected lines use it for columns the layout leaves unfilled, e.g.
// blanks(15 + 12 + 8) for the 35 blank columns of a liquidation line.
QString blanks(int width) { return QString(width, u' '); }

// Inserts one row into table, with one column and one placeholder per key of values, and commits
// it in its own transaction, so the row is stored before a later put or the run reads it. Both
// loops walk the map in the same key order, which keeps each bound value under its own column.
void put(ExportFixture& fx, const char* table, const Values& values) {
    QStringList columns, marks;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns.append(it.key());
        marks.append(S("?"));
    }
    fb::Transaction tra(fx.inst.db());
    fb::Statement st(tra, S("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(QString::fromLatin1(table), columns.join(u','), marks.join(u',')));
    // Parameter positions start at zero and follow the column list built above.
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        st.bindVariant(i++, it.value());
    st.execute();
    tra.commit();
}

// Returns base with every key of changes added or overwritten, e.g. the commitment defaults plus
// {NEMPG 101}; base is taken by value so the caller's map is left as it was.
Values merged(Values base, const Values& changes) {
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Registers every test starts from: two entities with a budget line and a
// prior-year payables account each, creditors with and without document,
// funding sources with and without court code, a bank and a cash account.
void registers(ExportFixture& fx) {
    // The budget classification shared by FICHA 1 and 2; EXTRA N marks them as budget lines,
    // unlike the EXTRA S prior-year accounts 9 and 8 below.
    const Values line{{S("EXTRA"), S("N")}, {S("FUNCAO"), S("04")},    {S("SUBFUNCAO"), S("122")},
                      {S("PROGRAMA"), S("0002")}, {S("PROJATIV"), S("2002")}, {S("CATEGORIA"), S("3")},
                      {S("GRUPO"), S("3")},       {S("MODALIDADE"), S("90")}, {S("ELEMENTO"), S("39")}};
    // FICHA 1 of entity 1; its CODLO 102001 appears in expected lines as unit 02001, the code
    // without its first digit.
    put(fx, "DESDIS", merged(line, {{S("FICHA"), 1}, {S("EMPRESA"), 1}, {S("CODLO"), S("102001")}}));
    // FICHA 2 belongs to entity 2 with CODLO 201001, so the entity test can tell the two units
    // apart.
    put(fx, "DESDIS", merged(line, {{S("FICHA"), 2}, {S("EMPRESA"), 2}, {S("CODLO"), S("201001")}}));
    // Prior-year payables account of entity 1; a payment reversal on it is written with unit
    // 03009, taken from this CODLO 903009.
    put(fx, "DESDIS", {{S("FICHA"), 9}, {S("EMPRESA"), 1}, {S("CODLO"), S("903009")}, {S("EXTRA"), S("S")},
                       {S("BALCO"), S("321100")}});
    // The same kind of account for entity 2, used by the entity test as that entity's prior-year
    // line.
    put(fx, "DESDIS", {{S("FICHA"), 8}, {S("EMPRESA"), 2}, {S("CODLO"), S("203009")}, {S("EXTRA"), S("S")},
                       {S("BALCO"), S("321100")}});
    // Creditor 1 has a CNPJ; file 15 writes it as 08745312000160, punctuation dropped.
    put(fx, "DESFOR", {{S("CODIF"), 1}, {S("NOME"), S("LIMPA CARIRI LTDA")}, {S("INSMF"), S("08.745.312/0001-60")}});
    // Creditor 2 has no INSMF at all; file 15 writes its code zero-padded to 14 digits instead.
    put(fx, "DESFOR", {{S("CODIF"), 2}, {S("NOME"), S("ANTONIO PEREIRA")}});
    // Creditor 3 has only blanks in INSMF, which the tests expect to be treated like a missing
    // document.
    put(fx, "DESFOR", {{S("CODIF"), 3}, {S("NOME"), S("JOSE SOUZA")}, {S("INSMF"), S("   ")}});
    // Funding source 001 maps to court code 01, which payments write in their last field before
    // the trailing zeros; 002 has no court code and is written as 99.
    put(fx, "VINCODIGO", {{S("VINGRUPO"), S("1")}, {S("VINCODIGO"), S("001")}, {S("VINCODIGO_TCE"), S("01")}});
    put(fx, "VINCODIGO", {{S("VINGRUPO"), S("1")}, {S("VINCODIGO"), S("002")}});
    // Payments through account 12345-6 write it as 000000123456, its digits zero-padded to 12.
    put(fx, "DESCON", {{S("CONTA"), S("12345-6")}, {S("EMPRESA"), 1}, {S("BALCO"), S("311201")}});
    // Payments through account 77777 write twelve zeros in the account field.
    put(fx, "DESCON", {{S("CONTA"), S("77777")}, {S("EMPRESA"), 1}, {S("BALCO"), S("311101")}});
    put(fx, "RECDIS", {{S("FICHA"), 50}, {S("EMPRESA"), 1}, {S("CODRE"), S("1113.05.00.00")}, {S("EXTRA"), S("N")},
                       {S("BALCO_TCE"), S("11130500")}});
    put(fx, "RECDIS", {{S("FICHA"), 51}, {S("EMPRESA"), 1}, {S("CODRE"), S("1722.01.01.00")}, {S("EXTRA"), S("N")},
                       {S("BALCO_TCE"), S("17220101")}});
}

// A commitment of March on budget line 1, with whatever the test changes.
void commitment(ExportFixture& fx, const Values& changes) {
    const Values base{{S("FICHA"), 1},
                      {S("CODIF"), 1},
                      {S("TPEM"), S("OR")},
                      {S("DATAE"), d("05.03.2010")},
                      {S("VADEM"), S("1234.50")},
                      {S("CATEGORIA"), S("3")},
                      {S("GRUPO"), S("3")},
                      {S("MODALIDADE"), S("90")},
                      {S("ELEMENTO"), S("39")},
                      {S("DESDOBRO"), S("05")},
                      {S("LICIT"), S("PREGAO PRESENCIAL")},
                      {S("NUMLIC"), S("12/10")},
                      {S("PRODU"), S("SERVIÇOS DE LIMPEZA URBANA")},
                      {S("VINGRUPO"), S("1")},
                      {S("VINCODIGO"), S("001")}};
    // Keys in changes replace these defaults, so a test can move the commitment to another line,
    // date or creditor.
    put(fx, "DESPES", merged(base, changes));
}

// A commitment of 2009 carried as a prior-year payable.
void priorYear(ExportFixture& fx, const Values& changes) {
    // Moves the commitment to account 9 and into 2009; its year field then reads 2009 and its unit
    // 06001 from CODLO_ANT 106001. The default DTLIQ in 2009 marks it liquidated, and changes may
    // override any of these.
    commitment(fx, merged({{S("FICHA"), 9},
                           {S("DATAE"), d("14.10.2009")},
                           {S("VADEM"), S("8000.00")},
                           {S("CODLO_ANT"), S("106001")},
                           {S("DTLIQ"), d("20.11.2009")}},
                          changes));
}

// A payment share of entity 1 through account 12345-6; in the tests a positive VALOR is a payment
// and a negative one a payment reversal.
void share(ExportFixture& fx, const Values& changes) {
    put(fx, "RATEIO_PAGAMENTO", merged({{S("NUMSUB"), 0}, {S("EMPRESA"), 1}, {S("CONTA"), S("12345-6")}}, changes));
}

// Finds the status row whose caption ends with the file name, or returns null when none does;
// callers use the result without a null check.
const StatusRow* statusOf(const ExportFixture& fx, const QString& fileName) {
    for (const StatusRow& row : fx.observer.rows)
        if (row.caption.endsWith(fileName))
            return &row;
    return nullptr;
}

// Numbers are 1-based: fileName(15) is the element at index 14 of sagresFiles(), the commitments
// file.
QString fileName(int number) { return sagresFiles().at(number - 1).fileName; }

// Takes the list by value and sorts it, so tests can compare files whose line order they do not
// fix.
QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

} // namespace

// Each slot with a _data partner runs once per row of that table.
class TestFilesExpenditure : public QObject {
    Q_OBJECT

private slots:
    void procurementNumber_data();
    void procurementNumber();

    void commitmentLine();
    void commitmentCodes_data();
    void commitmentCodes();
    void commitmentDescription_data();
    void commitmentDescription();
    void creditorWithoutDocument();

    void reversals_data();
    void reversals();
    void liquidations();
    void paymentsAndReversals();
    void retentions_data();
    void retentions();
    void validOnly_data();
    void validOnly();

    void priorYearPaymentsAndReversals();
    void priorYearRetentions();

    void entitiesAndLineLengths_data();
    void entitiesAndLineLengths();
    void moreRowsThanReadAhead();
    void demoMarch2010();
};

// ---------------------------------------------------------------- procurement number

void TestFilesExpenditure::procurementNumber_data() {
    // numbers holds NUMLIC values given in turn to one RunState; fields holds the nine-character
    // fields expected back.
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("fields");
    // Each row is one run: the numbers in the order the commitments come.
    QTest::newRow("empty") << QStringList{S(""), S("   ")} << QStringList{S("000000000"), S("000000000")};
    // The number is zero-padded to five digits and followed by the four-digit year: 12/10 gives
    // 00012 and 2010.
    QTest::newRow("two-digit year of 2000s") << QStringList{S("12/10")} << QStringList{S("000122010")};
    QTest::newRow("year 0x") << QStringList{S("3/09")} << QStringList{S("000032009")};
    // Two-digit year 98 becomes 1998, while 09 and 10 become 2009 and 2010.
    QTest::newRow("nineties") << QStringList{S("7/98")} << QStringList{S("000071998")};
    QTest::newRow("four-digit year") << QStringList{S("12/2010")} << QStringList{S("000122010")};
    // Blanks around the year are ignored.
    QTest::newRow("year with blanks") << QStringList{S("5/ 10 ")} << QStringList{S("000052010")};
    // With no year given and none remembered, the exercise year 2010 passed to procurementNumber
    // is used.
    QTest::newRow("no year yet: exercise year") << QStringList{S("15")} << QStringList{S("000152010")};
    // Each number with a year is remembered in the state: 15 after 3/09 takes 2009, and 16 after
    // 7/98 takes 1998.
    QTest::newRow("no year: latest year remembered")
        << QStringList{S("3/09"), S("15"), S("7/98"), S("16")}
        << QStringList{S("000032009"), S("000152009"), S("000071998"), S("000161998")};
    // A four-digit year is remembered just like a two-digit one.
    QTest::newRow("full year remembered") << QStringList{S("1/2009"), S("4")}
                                          << QStringList{S("000012009"), S("000042009")};
    // 12/3 has a one-digit year: only 12 is written, blank-padded to nine, and the state keeps
    // 2009, so 4 still gets 2009.
    QTest::newRow("other year: number only, not remembered")
        << QStringList{S("3/09"), S("12/3"), S("4")} << QStringList{S("000032009"), S("12       "), S("000042009")};
    // Digits and year are joined and then cut to nine: 123456 with 2010 gives 1234562010, kept as
    // 123456201; 1234567 with the remembered 2010 gives 123456720.
    QTest::newRow("long number cut to nine") << QStringList{S("123456/10"), S("1234567")}
                                             << QStringList{S("123456201"), S("123456720")};
}

void TestFilesExpenditure::procurementNumber() {
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, fields);
    // One RunState for the whole row, so each call sees the year left by the calls before it.
    RunState state;
    QStringList out;
    for (const QString& n : numbers)
        out.append(files::procurementNumber(n, state, S("2010")));
    QCOMPARE(out, fields);
}

// ---------------------------------------------------------------- file 15

void TestFilesExpenditure::commitmentLine() {
    ExportFixture fx;
    registers(fx);
    commitment(fx, {{S("NEMPG"), 101}});
    // Dated in April, outside the month, so not written.
    commitment(fx, {{S("NEMPG"), 99}, {S("DATAE"), d("01.04.2010")}}); // April
    // On account 9, an EXTRA S line, so it is left out of Empenhos.txt as well.
    commitment(fx, {{S("NEMPG"), 98}, {S("FICHA"), 9}});                // prior-year account
    // Later commitments: a number without year takes the year of the one before.
    commitment(fx, {{S("NEMPG"), 102}, {S("NUMLIC"), S("7/98")}});
    // Number 15 has no year and follows 102's 7/98, so it is written as 000151998.
    commitment(fx, {{S("NEMPG"), 103}, {S("NUMLIC"), S("15")}});
    QCOMPARE(fx.run(), RunOutcome::Success);
    // The full line of commitment 101: header zeros, year, unit, classification 04 122 0002 2002,
    // category, group at offset 35, modality 90, element at 38, sub at 40, modality code at 42,
    // procurement number at 44, commitment number at 53, type at 60, date, value, two
    // 255-character descriptions from 85 and 340, document at 595, kind at 609; 624 characters.
    const QString expected = S("000000") + S("2010") + S("02001") + S("04") + S("122") + S("0002") + S("2002") +
                             S("000000") + S("3") + S("3") + S("90") + S("39") + S("05") + S("00") + S("000122010") +
                             S("0000101") + S("1") + S("05032010") + S("0000000001234,50") +
                             pad(S("SERVICOS DE LIMPEZA URBANA"), 255) + pad(S("NADA INFORMADO"), 255) +
                             S("08745312000160") + S("1") + S("00000000") + S("000000");
    const QStringList lines = fx.lines(S("Empenhos.txt"));
    // Only 101, 102 and 103 are written, in that order, which the offset checks below rely on.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], expected);
    // Offset 44 holds the nine-character procurement number.
    QCOMPARE(lines[1].mid(44, 9), S("000071998"));
    QCOMPARE(lines[2].mid(44, 9), S("000151998"));
}

void TestFilesExpenditure::commitmentCodes_data() {
    QTest::addColumn<QString>("tpem");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("desdobro");
    QTest::addColumn<QString>("licit");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("modality");
    QTest::addColumn<QString>("kind");
    QTest::newRow("ordinary, services, pregao") << S("OR") << S("3") << S("39") << S("5") << S("PREGAO PRESENCIAL")
                                                << S("1") << S("05") << S("00") << S("1");
    QTest::newRow("pregao in lower case") << S("AD") << S("3") << S("39") << S("5") << S("pregao presencial")
                                          << S("1") << S("05") << S("09") << S("1");
    QTest::newRow("inexigibilidade") << S("ES") << S("3") << S("36") << S("12") << S("INEXIGIBILIDADE") << S("2")
                                     << S("12") << S("09") << S("1");
    QTest::newRow("element 14") << S("RD") << S("3") << S("14") << S("5") << S("CONVITE") << S("2") << S("99")
                                << S("03") << S("7");
    QTest::newRow("global, material") << S("GL") << S("3") << S("30") << S("1") << S("TOMADA DE PRECOS") << S("3")
                                      << S("01") << S("02") << S("3");
    QTest::newRow("personnel") << S("OR") << S("1") << S("39") << S("5") << S("CONCORRENCIA PUBLICA") << S("1")
                               << S("05") << S("01") << S("6");
    QTest::newRow("works") << S("OR") << S("4") << S("51") << S("3") << S("CONCURSO") << S("1") << S("99") << S("04")
                           << S("4");
    QTest::newRow("element 52") << S("OR") << S("4") << S("52") << S("2") << S("LEILAO") << S("1") << S("02")
                                << S("05") << S("3");
    QTest::newRow("element 92") << S("OR") << S("3") << S("92") << S("7") << S("DISPENSA") << S("1") << S("07")
                                << S("09") << S("7");
    QTest::newRow("unknown type, element 35") << S("XX") << S("3") << S("35") << S("") << S("") << S(" ") << S("99")
                                              << S("09") << S("1");
}

void TestFilesExpenditure::commitmentCodes() {
    QFETCH(QString, tpem);
    QFETCH(QString, grupo);
    QFETCH(QString, elemento);
    QFETCH(QString, desdobro);
    QFETCH(QString, licit);
    ExportFixture fx;
    registers(fx);
    // Only the codes under test vary; everything else keeps the commitment defaults.
    commitment(fx, {{S("NEMPG"), 101},
                    {S("TPEM"), tpem},
                    {S("GRUPO"), grupo},
                    {S("ELEMENTO"), elemento},
                    {S("DESDOBRO"), desdobro},
                    {S("LICIT"), licit}});
    // The run's outcome is not checked here, only the line.
    fx.run();
    const QStringList lines = fx.lines(S("Empenhos.txt"));
    QCOMPARE(lines.size(), 1);
    const QString& l = lines.first();
    // Whatever the codes, the line keeps its full 624 characters.
    QCOMPARE(l.size(), 624);
    // Group and element are copied from the commitment, unlike the derived columns checked after
    // them.
    QCOMPARE(l.mid(35, 1), grupo);
    QCOMPARE(l.mid(38, 2), elemento);
    // Sub-element at 40: a one-digit DESDOBRO is zero-padded (5 gives 05), but element 14, element
    // 51 and an empty DESDOBRO on element 35 all give 99.
    QTEST(l.mid(40, 2), "sub");
    // Offset 42 is derived from LICIT: upper-case PREGAO PRESENCIAL gives 00 and CONVITE 03, while
    // lower-case pregao, INEXIGIBILIDADE, DISPENSA and an empty LICIT give 09, so the match is
    // case-sensitive.
    QTEST(l.mid(42, 2), "modality");
    // Offset 60 follows TPEM: OR and AD give 1, ES and RD 2, GL 3, and the unknown XX a blank.
    QTEST(l.mid(60, 1), "type");
    // Offset 609 holds the kind: these rows pair group 1 with 6, group 4 element 51 with 4,
    // elements 14 and 92 with 7, elements 30 and 52 with 3, and the rest with 1.
    QTEST(l.mid(609, 1), "kind");
}

void TestFilesExpenditure::commitmentDescription_data() {
    QTest::addColumn<QVariant>("produ");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A description over 255 characters spills into the second field, which is blank-padded.
    QTest::newRow("300 characters") << QVariant(QString(255, u'A') + QString(45, u'B')) << QString(255, u'A')
                                    << pad(QString(45, u'B'), 255);
    // Past 510 characters the rest is cut: the 260 Bs become 255.
    QTest::newRow("510 and more") << QVariant(QString(255, u'A') + QString(260, u'B')) << QString(255, u'A')
                                  << QString(255, u'B');
    // Exactly 255 characters fill the first field, and the second then reads NADA INFORMADO.
    QTest::newRow("exactly 255") << QVariant(QString(255, u'C')) << QString(255, u'C')
                                 << pad(S("NADA INFORMADO"), 255);
    // Empty and null both give NADA INFORMADO in both fields.
    QTest::newRow("empty") << QVariant(S("")) << pad(S("NADA INFORMADO"), 255) << pad(S("NADA INFORMADO"), 255);
    QTest::newRow("null") << QVariant() << pad(S("NADA INFORMADO"), 255) << pad(S("NADA INFORMADO"), 255);
    // Accents are folded (Aquisição to AQUISICAO), the text is upper-cased, CR LF is dropped, and
    // the apostrophe, quotes and slash come out as blanks.
    QTest::newRow("line breaks, accents, quotes")
        << QVariant(S("Aquisição d'água\r\npara a \"sede\" - 2010/03"))
        << pad(S("AQUISICAO D AGUAPARA A  SEDE   2010 03"), 255) << pad(S("NADA INFORMADO"), 255);
}

void TestFilesExpenditure::commitmentDescription() {
    QFETCH(QVariant, produ);
    QFETCH(QString, first);
    QFETCH(QString, second);
    ExportFixture fx;
    registers(fx);
    // PRODU goes through as a QVariant, so the null row binds an invalid QVariant distinct from
    // the empty-string row.
    commitment(fx, {{S("NEMPG"), 101}, {S("PRODU"), produ}});
    fx.run();
    const QStringList lines = fx.lines(S("Empenhos.txt"));
    QCOMPARE(lines.size(), 1);
    // Offsets 85 and 340 are the two 255-character description fields.
    QCOMPARE(lines.first().mid(85, 255), first);
    QCOMPARE(lines.first().mid(340, 255), second);
}

void TestFilesExpenditure::creditorWithoutDocument() {
    ExportFixture fx;
    registers(fx);
    // Two commitments of creditor 2 check that the log gets one row for it, not two.
    commitment(fx, {{S("NEMPG"), 101}, {S("CODIF"), 2}});
    commitment(fx, {{S("NEMPG"), 102}, {S("CODIF"), 2}});
    commitment(fx, {{S("NEMPG"), 103}, {S("CODIF"), 1}});
    commitment(fx, {{S("NEMPG"), 104}, {S("CODIF"), 3}}); // only blanks
    // A missing document makes the run end WithErrors but does not stop the file from being
    // written.
    QCOMPARE(fx.run(), RunOutcome::WithErrors);

    const QStringList lines = fx.lines(S("Empenhos.txt"));
    QCOMPARE(lines.size(), 4); // still written
    // Without a document, the field holds the creditor code zero-padded to 14.
    QCOMPARE(lines[0].mid(595, 14), S("00000000000002"));
    QCOMPARE(lines[1].mid(595, 14), S("00000000000002"));
    QCOMPARE(lines[2].mid(595, 14), S("08745312000160"));
    // A document of only blanks is handled like a missing one.
    QCOMPARE(lines[3].mid(595, 14), S("00000000000003"));
    QCOMPARE(statusOf(fx, S("Empenhos.txt"))->image, int(ImageIncorrect));

    // One log row per creditor, however many commitments it has.
    QList<ErrorEntry> logged;
    // Only entries of sequence 15, the commitments file, are kept.
    for (const ErrorEntry& e : fx.log.entries())
        if (e.seq == 15)
            logged.append(e);
    // Two rows: one for creditor 2 despite its two commitments, and one for creditor 3.
    QCOMPARE(logged.size(), 2);
    const ErrorEntry& e = logged.first();
    QCOMPARE(e.seq, 15);
    QCOMPARE(e.tipo, S("EMPENHOS"));
    // The log names the creditor by its code, not by a commitment number.
    QCOMPARE(e.id, S("2"));
    QCOMPARE(e.erro, S("CPF/CNPJ DO CREDOR INVALIDO"));
    QCOMPARE(e.solucao, S("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    QCOMPARE(logged.last().id, S("3"));
}

// ---------------------------------------------------------------- files 16 and 26

void TestFilesExpenditure::reversals_data() {
    // prior chooses file 26 over file 16; liquidated sets which commitment carries a DTLIQ; mark
    // is the S or N expected.
    QTest::addColumn<bool>("prior");
    QTest::addColumn<QVariant>("produ");
    QTest::addColumn<bool>("liquidated");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("mark");
    // Each case runs once for file 16 and once for file 26.
    for (const bool prior : {false, true}) {
        const char* file = prior ? "cancellation: " : "reversal: ";
        QTest::addRow("%splain, liquidated", file)
            << prior << QVariant(S("Anulação parcial")) << true << pad(S("ANULACAO PARCIAL"), 120) << S("S");
        // An empty or null description reads NAO INFORMADO here, not NADA INFORMADO as in file 15.
        QTest::addRow("%sempty", file) << prior << QVariant(S("")) << false << pad(S("NAO INFORMADO"), 120) << S("N");
        QTest::addRow("%snull", file) << prior << QVariant() << false << pad(S("NAO INFORMADO"), 120) << S("N");
        // Line breaks alone are not empty: they are dropped and leave 120 blanks.
        QTest::addRow("%sonly line breaks", file) << prior << QVariant(S("\r\n\r\n")) << true << blanks(120) << S("S");
        QTest::addRow("%stwo lines", file) << prior << QVariant(S("PRIMEIRA\r\nSEGUNDA")) << false
                                           << pad(S("PRIMEIRASEGUNDA"), 120) << S("N");
        // Over 120 characters the text is cut and upper-cased.
        QTest::addRow("%slong", file) << prior << QVariant(QString(130, u'x')) << false << QString(120, u'X') << S("N");
    }
}

// File 16 marks the reversal by its own liquidation; file 26 by the parent's.
void TestFilesExpenditure::reversals() {
    QFETCH(bool, prior);
    QFETCH(QVariant, produ);
    QFETCH(bool, liquidated);
    QFETCH(QString, description);
    QFETCH(QString, mark);
    // yes and no are the two DTLIQ values; no is a null date.
    const QVariant yes = d("10.03.2010");
    const QVariant no;
    ExportFixture fx;
    registers(fx);
    // PKEMPA 1 points the reversal at parent PKEMP 1; its negative VADEM is written without sign
    // as 0000000000150,00.
    const Values reversal{{S("PKEMP"), 2},
                          {S("PKEMPA"), 1},
                          {S("NEMPG"), 102},
                          {S("DATAE"), d("25.03.2010")},
                          {S("VADEM"), S("-150.00")},
                          {S("PRODU"), produ}};
    // Parent and reversal get opposite DTLIQ values, so the mark shows which row the file reads:
    // for file 26 the parent is liquidated when liquidated is true, for file 16 the reversal
    // itself.
    if (prior) {
        priorYear(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 845}, {S("DTLIQ"), liquidated ? yes : no}});
        priorYear(fx, merged(reversal, {{S("DTLIQ"), liquidated ? no : yes}}));
    } else {
        commitment(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("DTLIQ"), liquidated ? no : yes}});
        commitment(fx, merged(reversal, {{S("DTLIQ"), liquidated ? yes : no}}));
    }
    fx.run();
    // 180 characters: header zeros, year, unit, parent number, reversal number, date, value,
    // 120-character description, mark and trailing zeros. The reversal's own DATAE is in 2010, so
    // file 26's year 2009 comes from the parent.
    const QString expected = prior ? S("000000") + S("2009") + S("06001") + S("0000845") + S("0000102") +
                                         S("25032010") + S("0000000000150,00") + description + mark + S("000000")
                                   : S("000000") + S("2010") + S("02001") + S("0000101") + S("0000102") +
                                         S("25032010") + S("0000000000150,00") + description + mark + S("000000");
    QCOMPARE(fx.lines(fileName(prior ? 26 : 16)), QStringList{expected});
    // Each kind of reversal lands in only one of the two files.
    QVERIFY(fx.lines(fileName(prior ? 16 : 26)).isEmpty());
}

// ---------------------------------------------------------------- file 17

void TestFilesExpenditure::liquidations() {
    ExportFixture fx;
    registers(fx);
    commitment(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}});
    // Two liquidations of 101 in March by sub-number; the third, dated April, is left out.
    put(fx, "DESSUB", {{S("PKEMP"), 1}, {S("NUMSUB"), 1}, {S("DTLIQ"), d("10.03.2010")}, {S("VALOR"), S("500.00")}});
    put(fx, "DESSUB", {{S("PKEMP"), 1}, {S("NUMSUB"), 2}, {S("DTLIQ"), d("31.03.2010")}, {S("VALOR"), S("734.50")}});
    put(fx, "DESSUB", {{S("PKEMP"), 1}, {S("NUMSUB"), 3}, {S("DTLIQ"), d("01.04.2010")}, {S("VALOR"), S("1.00")}});
    // Liquidated as a whole.
    commitment(fx, {{S("PKEMP"), 3}, {S("NEMPG"), 103}, {S("VADEM"), S("99.90")}, {S("DTLIQ"), d("15.03.2010")}});
    // A liquidated reversal and a liquidated prior-year payable are not liquidations of the month.
    commitment(fx, {{S("PKEMP"), 4}, {S("PKEMPA"), 3}, {S("NEMPG"), 104}, {S("VADEM"), S("-9.90")},
                    {S("DTLIQ"), d("16.03.2010")}});
    // Its DTLIQ is in March, but it is on account 9, so it stays out of file 17.
    priorYear(fx, {{S("PKEMP"), 5}, {S("NEMPG"), 845}, {S("DTLIQ"), d("16.03.2010")}});
    fx.run();
    // 35 blank columns sit between the date and the value.
    const QString empty = blanks(15 + 12 + 8);
    // 94 characters: header, year, unit, commitment, sub-number, date, blanks, value and trailing
    // zeros. 101 itself has no DTLIQ and is written only through its sub rows.
    QCOMPARE(sorted(fx.lines(S("Liquidacao.txt"))),
             (QStringList{S("000000") + S("2010") + S("02001") + S("0000101") + S("0000001") + S("10032010") + empty +
                              S("0000000000500,00") + S("000000"),
                          S("000000") + S("2010") + S("02001") + S("0000101") + S("0000002") + S("31032010") + empty +
                              S("0000000000734,50") + S("000000"),
                          S("000000") + S("2010") + S("02001") + S("0000103") + S("0000000") + S("15032010") + empty +
                              S("0000000000099,90") + S("000000")}));
}

// ---------------------------------------------------------------- files 18 and 19

void TestFilesExpenditure::paymentsAndReversals() {
    ExportFixture fx;
    registers(fx);
    commitment(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}});
    // Funding source 002 has no court code, so this payment ends in 99.
    commitment(fx, {{S("PKEMP"), 3}, {S("NEMPG"), 103}, {S("VINCODIGO"), S("002")}}); // no court code
    // 003 has no VINCODIGO row at all; its payment share yields no line, yet the run still reports
    // Success.
    commitment(fx, {{S("PKEMP"), 4}, {S("NEMPG"), 104}, {S("VINCODIGO"), S("003")}}); // no funding source row
    // The share ID becomes the payment number, 0000011.
    share(fx, {{S("ID"), 11}, {S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("CHEQN"), S("850123")},
               {S("VALOR"), S("1000.00")}, {S("DTLAN"), d("10.03.2010")}});
    // Through account 77777 the account field is twelve zeros, and the seven-digit cheque 1234567
    // is cut to 123456.
    share(fx, {{S("ID"), 12}, {S("PKEMP"), 3}, {S("NEMPG"), 103}, {S("CONTA"), S("77777")}, {S("CHEQN"), S("1234567")},
               {S("VALOR"), S("234.50")}, {S("DTLAN"), d("12.03.2010")}});
    share(fx, {{S("ID"), 15}, {S("PKEMP"), 4}, {S("NEMPG"), 104}, {S("VALOR"), S("5.00")},
               {S("DTLAN"), d("12.03.2010")}});
    // The cheque of the first payment came back: two reversal shares of one day.
    share(fx, {{S("ID"), 13}, {S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("VALOR"), S("-800.00")},
               {S("DTLAN"), d("20.03.2010")}});
    share(fx, {{S("ID"), 14}, {S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("VALOR"), S("-200.00")},
               {S("DTLAN"), d("20.03.2010")}});
    // The two negative shares of one commitment on one day come out as a single reversal line of
    // 1000,00 with payment number 0000000.
    QCOMPARE(fx.run(), RunOutcome::Success);

    // 32 blank columns follow the cheque, before the court code.
    const QString empty = blanks(11 + 3 + 6 + 12);
    // 111 characters per payment line.
    QCOMPARE(fx.lines(S("Pagamentos.txt")),
             (QStringList{S("000000") + S("2010") + S("02001") + S("0000101") + S("0000011") + S("10032010") +
                              S("0000000001000,00") + S("000000123456") + S("850123") + empty + S("01") + S("000000"),
                          S("000000") + S("2010") + S("02001") + S("0000103") + S("0000012") + S("12032010") +
                              S("0000000000234,50") + S("000000000000") + S("123456") + empty + S("99") +
                              S("000000")}));
    // 180 characters, with a NADA INFORMADO description and mark S.
    QCOMPARE(fx.lines(S("EstornoPagamento.txt")),
             QStringList{S("000000") + S("2010") + S("02001") + S("0000101") + S("0000000") + S("20032010") +
                         pad(S("NADA INFORMADO"), 120) + S("S") + S("0000000001000,00") + S("000000")});
}

// ---------------------------------------------------------------- file 20

void TestFilesExpenditure::retentions_data() {
    QTest::addColumn<QString>("codre");
    QTest::addColumn<QVariant>("numsub");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sub");
    // The CODRE prefix picks the type: 1113.05 gives 1, 1112.04 gives 2, 1210.29 gives 4, anything
    // else 5. A null NUMSUB is written as 0000001, while 0 stays 0000000.
    QTest::newRow("ISS, no sub-number") << S("1113.05.01.00") << QVariant() << S("1") << S("0000001");
    QTest::newRow("IRRF") << S("1112.04.31.00") << QVariant(2) << S("2") << S("0000002");
    QTest::newRow("1210.29") << S("1210.29.01.00") << QVariant(1) << S("4") << S("0000001");
    QTest::newRow("other revenue") << S("1722.01.01.00") << QVariant(0) << S("5") << S("0000000");
    // 1113.0 does not reach the 1113.05 prefix, so it is type 5.
    QTest::newRow("1113.0 is not enough") << S("1113.0") << QVariant(3) << S("5") << S("0000003");
}

void TestFilesExpenditure::retentions() {
    QFETCH(QString, codre);
    QFETCH(QVariant, numsub);
    ExportFixture fx;
    registers(fx);
    put(fx, "RECDIS", {{S("FICHA"), 60}, {S("EMPRESA"), 1}, {S("CODRE"), codre}, {S("EXTRA"), S("S")}});
    commitment(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}});
    // The March withholding, the only one expected in the file.
    put(fx, "RECEIT", {{S("FICHA"), 60}, {S("PKEMP"), 1}, {S("NUMSUB"), numsub}, {S("VAREC"), S("61.70")},
                       {S("DTLAN"), d("15.03.2010")}});
    put(fx, "RECEIT", {{S("FICHA"), 60}, {S("PKEMP"), 1}, {S("NUMSUB"), numsub}, {S("VAREC"), S("1.00")},
                       {S("DTLAN"), d("28.02.2010")}}); // February
    fx.run();
    QFETCH(QString, type);
    QFETCH(QString, sub);
    // 52 characters: header, year, unit, commitment, sub-number, value, type and trailing zeros;
    // the February row adds nothing.
    QCOMPARE(fx.lines(S("Retecao.txt")), QStringList{S("000000") + S("2010") + S("02001") + S("0000101") + sub +
                                                     S("0000000000061,70") + type + S("000000")});
}

// ---------------------------------------------------------------- validOnly

void TestFilesExpenditure::validOnly_data() {
    QTest::addColumn<bool>("validOnly");
    QTest::addColumn<QList<int>>("counts"); // files 15 to 20
    QTest::newRow("all records") << false << QList<int>{1, 1, 1, 1, 1, 1};
    // With validOnly, the reversal file 16 and the retentions file 20 lose their one line; files
    // 15, 17, 18 and 19 keep theirs.
    QTest::newRow("only valid records") << true << QList<int>{1, 0, 1, 1, 1, 0};
}

// A creditor without CPF/CNPJ loses its reversals and retentions only; its
// payments stay with the commitments they pay.
void TestFilesExpenditure::validOnly() {
    QFETCH(bool, validOnly);
    QFETCH(QList<int>, counts);
    ExportFixture fx;
    registers(fx);
    // Set before the run, it applies to every creditor-2 record below.
    fx.input.validOnly = validOnly;
    // A liquidated commitment of creditor 2, who has no document.
    commitment(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("CODIF"), 2}, {S("DTLIQ"), d("10.03.2010")}});
    // Reversal of it by the same creditor, which validOnly drops.
    commitment(fx, {{S("PKEMP"), 2}, {S("PKEMPA"), 1}, {S("NEMPG"), 102}, {S("CODIF"), 2}, {S("VADEM"), S("-1.00")}});
    share(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("VALOR"), S("100.00")}, {S("DTLAN"), d("11.03.2010")}});
    share(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}, {S("VALOR"), S("-100.00")}, {S("DTLAN"), d("12.03.2010")}});
    // A withholding on revenue 50 against commitment 1, which validOnly drops too.
    put(fx, "RECEIT", {{S("FICHA"), 50}, {S("PKEMP"), 1}, {S("VAREC"), S("5.00")}, {S("DTLAN"), d("11.03.2010")}});
    fx.run();
    QList<int> got;
    // Counts the lines of files 15 to 20 in order, matching counts.
    for (int n = 15; n <= 20; ++n)
        got.append(int(fx.lines(fileName(n)).size()));
    QCOMPARE(got, counts);
    // File 16 ends with no data under validOnly, and otherwise with success despite the creditor's
    // missing document.
    QCOMPARE(statusOf(fx, fileName(16))->image, validOnly ? int(ImageNoData) : int(ImageSuccess));
}

// ---------------------------------------------------------------- files 27, 28, 29

void TestFilesExpenditure::priorYearPaymentsAndReversals() {
    ExportFixture fx;
    registers(fx);
    priorYear(fx, {{S("PKEMP"), 20}, {S("NEMPG"), 845}});
    // Its payments and reversals stay out of files 27 and 28.
    commitment(fx, {{S("PKEMP"), 21}, {S("NEMPG"), 846}}); // this year's: not a prior-year payment
    share(fx, {{S("ID"), 21}, {S("PKEMP"), 20}, {S("NEMPG"), 845}, {S("CHEQN"), S("850130")},
               {S("VALOR"), S("3000.00")}, {S("DTLAN"), d("10.03.2010")}});
    // Through 77777 and without a cheque: the account is twelve zeros and the cheque 000000.
    share(fx, {{S("ID"), 22}, {S("PKEMP"), 20}, {S("NEMPG"), 845}, {S("CONTA"), S("77777")},
               {S("VALOR"), S("40.00")}, {S("DTLAN"), d("12.03.2010")}});
    share(fx, {{S("ID"), 23}, {S("PKEMP"), 20}, {S("NEMPG"), 845}, {S("VALOR"), S("-1234.50")},
               {S("DTLAN"), d("24.03.2010")}});
    // Reversal of this year's 846, which stays out of file 28.
    share(fx, {{S("ID"), 24}, {S("PKEMP"), 21}, {S("NEMPG"), 846}, {S("VALOR"), S("-5.00")},
               {S("DTLAN"), d("24.03.2010")}});
    share(fx, {{S("ID"), 25}, {S("PKEMP"), 20}, {S("NEMPG"), 845}, {S("VALOR"), S("-1.00")},
               {S("DTLAN"), d("01.04.2010")}}); // April
    fx.run();
    // In file 27 the 34 columns after the cheque are zeros ending in court code 99, even though
    // the commitment's funding source 001 has court code 01.
    const QString fixed = S("00000000000") + S("000") + S("000000") + S("000000000000") + S("99");
    // 111 characters each, with year 2009 and unit 06001 from the commitment; the payment numbers
    // come from share IDs 21 and 22.
    QCOMPARE(sorted(fx.lines(S("PagamentosRestos.txt"))),
             (QStringList{S("000000") + S("2009") + S("06001") + S("0000845") + S("0000021") + S("10032010") +
                              S("0000000003000,00") + S("000000123456") + S("850130") + fixed + S("000000"),
                          S("000000") + S("2009") + S("06001") + S("0000845") + S("0000022") + S("12032010") +
                              S("0000000000040,00") + S("000000000000") + S("000000") + fixed + S("000000")}));
    // The unit comes from the account, not from the commitment's year of origin.
    QCOMPARE(fx.lines(S("EstornoPagamentoRestos.txt")),
             QStringList{S("000000") + S("2010") + S("03009") + S("0000845") + S("0000023") + S("24032010") +
                         pad(S("NADA INFORMADO"), 120) + S("S") + S("0000000001234,50") + S("000000")});
}

void TestFilesExpenditure::priorYearRetentions() {
    ExportFixture fx;
    registers(fx);
    priorYear(fx, {{S("PKEMP"), 20}, {S("NEMPG"), 845}});
    // 912 dates from 2008 with CODLO_ANT 102001, so its line reads 2008 and 02001.
    priorYear(fx, {{S("PKEMP"), 30}, {S("NEMPG"), 912}, {S("DATAE"), d("03.12.2008")}, {S("CODLO_ANT"), S("102001")}});
    // 845: two withholdings, the first on ISS, and the share they settled.
    put(fx, "RECEIT", {{S("FICHA"), 50}, {S("PKEMP"), 20}, {S("VAREC"), S("100.00")}, {S("DTLAN"), d("10.03.2010")}});
    put(fx, "RECEIT", {{S("FICHA"), 51}, {S("PKEMP"), 20}, {S("VAREC"), S("60.00")}, {S("DTLAN"), d("10.03.2010")}});
    // The DESCONTO share of 160,00 equals the two withholdings, 100 plus 60; file 29 writes one
    // line of 160,00 numbered by this share's ID, 0000024.
    share(fx, {{S("ID"), 24}, {S("PKEMP"), 20}, {S("NEMPG"), 845}, {S("CHEQN"), S("DESCONTO")},
               {S("VALOR"), S("160.00")}, {S("DTLAN"), d("10.03.2010")}});
    // The cheque share is a payment and stays out of file 29.
    share(fx, {{S("ID"), 26}, {S("PKEMP"), 20}, {S("NEMPG"), 845}, {S("CHEQN"), S("850140")},
               {S("VALOR"), S("840.00")}, {S("DTLAN"), d("10.03.2010")}});
    // 912: a withholding on another revenue; its DESCONTO share is of April.
    put(fx, "RECEIT", {{S("FICHA"), 51}, {S("PKEMP"), 30}, {S("VAREC"), S("25.00")}, {S("DTLAN"), d("31.03.2010")}});
    // With this share in April, 912's line has number 0000000 and value 25,00, type 5 from revenue
    // 51.
    share(fx, {{S("ID"), 27}, {S("PKEMP"), 30}, {S("NEMPG"), 912}, {S("CHEQN"), S("DESCONTO")},
               {S("VALOR"), S("25.00")}, {S("DTLAN"), d("01.04.2010")}});
    fx.run();
    // 52 characters, like file 20; 845's line has type 1 although one of its withholdings is on
    // revenue 51.
    QCOMPARE(sorted(fx.lines(S("RetencaoRestos.txt"))),
             (QStringList{S("000000") + S("2008") + S("02001") + S("0000912") + S("0000000") + S("0000000000025,00") +
                              S("5") + S("000000"),
                          S("000000") + S("2009") + S("06001") + S("0000845") + S("0000024") + S("0000000000160,00") +
                              S("1") + S("000000")}));
    // Budget retentions and prior-year retentions do not mix.
    QVERIFY(fx.lines(S("Retecao.txt")).isEmpty());
}

// ---------------------------------------------------------------- entity and layout lengths

void TestFilesExpenditure::entitiesAndLineLengths_data() {
    QTest::addColumn<bool>("consolidated");
    QTest::newRow("consolidated") << true;
    QTest::newRow("entity 1") << false;
}

// Every file gets one record of each entity; only the chosen entity's stays
// when the export is not consolidated. Each line is as long as its layout.
void TestFilesExpenditure::entitiesAndLineLengths() {
    QFETCH(bool, consolidated);
    ExportFixture fx;
    registers(fx);
    // consolidated decides whether entity 2's records stay; the entity is 1 either way.
    fx.input.consolidated = consolidated;
    fx.input.entity = S("1");
    // Each entity gets the same set of records on its own keys and budget lines.
    for (const int e : {1, 2}) {
        // PKEMP 11, 12, 15, 16 for entity 1 and 21, 22, 25, 26 for entity 2, so the keys never
        // collide.
        const int k = 10 * e;        // keys of the entity
        const int n = 100 * e;       // commitment numbers: 1xx entity 1, 2xx entity 2
        const int budget = e;        // budget line of the entity
        // Prior-year accounts 9 and 8 belong to entities 1 and 2 in registers.
        const int prior = e == 1 ? 9 : 8;
        // Liquidated as a whole in March, so it is also the file 17 record.
        commitment(fx, {{S("PKEMP"), k + 1}, {S("NEMPG"), n + 1}, {S("FICHA"), budget}, {S("DTLIQ"), d("10.03.2010")}});
        commitment(fx, {{S("PKEMP"), k + 2}, {S("PKEMPA"), k + 1}, {S("NEMPG"), n + 2}, {S("FICHA"), budget},
                        {S("VADEM"), S("-10.00")}});
        share(fx, {{S("PKEMP"), k + 1}, {S("NEMPG"), n + 1}, {S("VALOR"), S("100.00")}, {S("DTLAN"), d("11.03.2010")},
                   {S("EMPRESA"), e}});
        share(fx, {{S("PKEMP"), k + 1}, {S("NEMPG"), n + 1}, {S("VALOR"), S("-100.00")},
                   {S("DTLAN"), d("12.03.2010")}, {S("EMPRESA"), e}});
        put(fx, "RECEIT", {{S("FICHA"), 50}, {S("PKEMP"), k + 1}, {S("VAREC"), S("5.00")}, {S("DTLAN"), d("11.03.2010")}});

        priorYear(fx, {{S("PKEMP"), k + 5}, {S("NEMPG"), n + 5}, {S("FICHA"), prior}});
        // The prior-year reversal, dated in March, for file 26.
        priorYear(fx, {{S("PKEMP"), k + 6}, {S("PKEMPA"), k + 5}, {S("NEMPG"), n + 6}, {S("FICHA"), prior},
                       {S("VADEM"), S("-5.00")}, {S("DATAE"), d("15.03.2010")}});
        share(fx, {{S("PKEMP"), k + 5}, {S("NEMPG"), n + 5}, {S("VALOR"), S("50.00")}, {S("DTLAN"), d("11.03.2010")},
                   {S("EMPRESA"), e}});
        share(fx, {{S("PKEMP"), k + 5}, {S("NEMPG"), n + 5}, {S("VALOR"), S("-50.00")},
                   {S("DTLAN"), d("12.03.2010")}, {S("EMPRESA"), e}});
        put(fx, "RECEIT", {{S("FICHA"), 50}, {S("PKEMP"), k + 5}, {S("VAREC"), S("2.00")}, {S("DTLAN"), d("11.03.2010")}});
    }
    fx.run();

    // File, line length, where its commitment number is.
    const QList<std::tuple<int, int, int>> layouts = {{15, 624, 53}, {16, 180, 15}, {17, 94, 15}, {18, 111, 15},
                                                      {19, 180, 15}, {20, 52, 15},  {26, 180, 15}, {27, 111, 15},
                                                      {28, 180, 15}, {29, 52, 15}};
    for (const auto& [number, length, at] : layouts) {
        const QStringList lines = fx.lines(fileName(number));
        // Consolidated keeps both entities' lines, otherwise only one.
        QVERIFY2(lines.size() == (consolidated ? 2 : 1), qPrintable(fileName(number)));
        for (const QString& l : lines) {
            QVERIFY2(l.size() == length, qPrintable(fileName(number) + S(": ") + QString::number(l.size())));
            if (!consolidated)
                QVERIFY2(l.mid(at, 5) == u"00001", qPrintable(fileName(number) + S(": ") + l));
        }
    }
}

// A month with more rows than the run reads ahead: the files still count
// their rows (their statements can be wrapped in a count) and write them all.
void TestFilesExpenditure::moreRowsThanReadAhead() {
    ExportFixture fx;
    registers(fx);
    commitment(fx, {{S("PKEMP"), 1}, {S("NEMPG"), 101}});
    priorYear(fx, {{S("PKEMP"), 20}, {S("NEMPG"), 845}});
    // The block loops 2001 times, each pass inserting a payment of 101, a payment of prior-year
    // 845 through 77777 and a reversal of 845 a day later, all of value 1 in March.
    fx.inst.exec(S("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 2001) DO BEGIN "
                   "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DTLAN, EMPRESA) "
                   "VALUES (1, 101, 0, '12345-6', 1, '10.03.2010', 1); "
                   "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DTLAN, EMPRESA) "
                   "VALUES (20, 845, 0, '77777', 1, '10.03.2010', 1); "
                   "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, CONTA, VALOR, DTLAN, EMPRESA) "
                   "VALUES (20, 845, 0, '12345-6', -1, '11.03.2010', 1); "
                   "I = I + 1; END END"));
    QCOMPARE(fx.run(), RunOutcome::Success);
    // Exactly one message is expected: the success text.
    QCOMPARE(fx.messageTexts(), QStringList{S("Arquivos Gerados Com Sucesso!")}); // no database error
    QCOMPARE(fx.lines(S("Pagamentos.txt")).size(), 2001);
    QCOMPARE(fx.lines(S("PagamentosRestos.txt")).size(), 2001);
    // Each reversal share of 845 is its own line, unlike the same-day shares merged into one in
    // file 19.
    QCOMPARE(fx.lines(S("EstornoPagamentoRestos.txt")).size(), 2001);
    // The status row's line count is text and matches the rows written.
    QCOMPARE(statusOf(fx, S("EstornoPagamentoRestos.txt"))->lines, S("2001"));
}

// ---------------------------------------------------------------- demo

void TestFilesExpenditure::demoMarch2010() {
    // Saved before the demo installation is created, so Restore can put it back.
    const QString previousIni = settings::qoraIniPath();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The installation lives under the temporary directory, which is removed when dir goes out of
    // scope.
    const demo::Installation inst = demo::createInstallation(dir.path() + S("/demo"));
    // Restore's destructor runs on every exit from this test, including the early return of a
    // failing QVERIFY, so later tests see the previous ini path.
    struct Restore {
        QString ini;
        ~Restore() { settings::setQoraIniPath(ini); }
    } restore{previousIni};

    // The run's messages go to sink for as long as scoped lives.
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    Tdm dm;
    ExportRun run(dm);
    run.setMexer(S("2010"));
    run.setLogPath(dir.path() + S("/LOG_ERROS.XML"));
    ExportInput in;
    in.month = 3;
    in.applyMonthDefaults();
    in.secretary = S("JOSE ANTONIO DE ARAUJO");
    in.cpf = S("12345678909");
    in.act = S("3 - Portaria");
    in.outputDir = inst.outputDir;
    // A non-consolidated export of entity 1 and unit 201001; the files read below are named by
    // this unit, month 03 and year 2010.
    in.unit = S("201001");
    in.entity = S("1");
    in.consolidated = false;
    const RunOutcome outcome = run.run(in);
    // Either outcome passes, since the demo data holds a creditor without a document.
    QVERIFY(outcome == RunOutcome::WithErrors || outcome == RunOutcome::Success);

    // Reads one output file as Latin-1, skipping empty pieces and dropping the last character of
    // each line; a file that does not open gives an empty list.
    auto read = [&](int number) {
        // Path: output directory, then 201001032010 built from unit, month and year, then the
        // layout's file name.
        QFile f(inst.outputDir + S("201001032010") + fileName(number));
        QStringList out;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (!l.isEmpty())
                    out.append(QString::fromLatin1(l).chopped(1));
        return out;
    };
    // Every file of both groups has at least one line in the demo month.
    for (const int n : {15, 16, 17, 18, 19, 20, 26, 27, 28, 29})
        QVERIFY2(!read(n).isEmpty(), qPrintable(fileName(n)));

    // The creditor without CPF/CNPJ is in the log, and written with its code.
    bool logged = false;
    for (const ErrorEntry& e : run.log().entries())
        logged = logged || (e.seq == 15 && e.tipo == u"EMPENHOS" && e.id == u"2003");
    QVERIFY(logged);
    bool byCode = false;
    for (const QString& l : read(15))
        byCode = byCode || l.mid(595, 14) == u"00000000002003";
    QVERIFY(byCode);
    // A cash payment, a payment without court funding code, a reversal of -150,00.
    bool cash = false, noCode = false;
    for (const QString& l : read(18)) {
        // Offset 53 is the account field, twelve zeros for a payment through the cash account.
        cash = cash || l.mid(53, 12) == u"000000000000";
        // Offset 103 is the court code, 99 for a funding source without one.
        noCode = noCode || l.mid(103, 2) == u"99";
    }
    QVERIFY(cash);
    QVERIFY(noCode);
    // Offset 37 is the value after header, year, unit, both numbers and date; the sign is dropped.
    QCOMPARE(read(16).first().mid(37, 16), S("0000000000150,00"));
    // The prior-year cancellation.
    QCOMPARE(read(26).first().mid(6, 4), S("2009"));
}

// Provides main with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestFilesExpenditure)
#include "tst_files_expenditure.moc"
