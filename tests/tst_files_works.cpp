// Public works, procurement, contract and supplier files end to end on fixture
// databases: which rows each file takes, the lines they give, the two sources
// of the procurement files, the procurement numbers, the supplier checks, and
// the demo municipality's March.

#include "tests/support/ExportHarness.h"

#include "db/Demo.h"
#include "db/ParamFile.h"
#include "db/Settings.h"

#include <QtTest>

namespace {

// Checks the fixed-width text files an export run writes for works, procurements, contracts,
// amendments and suppliers. Each slot fills an ExportFixture's tables with rows, sets its input
// and parameters, and calls run(). It then compares fx.lines() of each named file with expected
// lines built from z6, padded and blanks, sorting both sides so the order of the output does not
// matter. The data slots supply the consolidated flag, the LICITACAO parameter or raw number forms
// through QFETCH, and the suppliers slot also reads the error log and an observer image. demoMarch
// instead builds a demo installation, drives ExportRun directly and checks every line's width.
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}
// A text followed by blanks up to width (the texts here are never longer).
QString padded(const QString& text, int width) {
    return text + blanks(width - int(text.size()));
}
// Six zeros that open and close every expected line of the works, procurement, contract and
// supplier files below.
const QString z6 = QStringLiteral("000000");

// Takes the list by value and sorts the copy. It is applied to both sides of each QCOMPARE, so
// only the lines and their repeats matter, not the order in which the export writes them.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Modality and type texts as the register's TCEPI tables hold them. The expected register lines
// show only their first two characters in the modality field ("2 ") and their leading digit in the
// one-character type field ("1"). The double blank in kObras is kept as it stands.
const QString kTomada = QStringLiteral("2 - Tomada de Preço");
const QString kObras = QStringLiteral("1 - Obras e Serviços  de Engen");

} // namespace

// Each slot ending in _data fills rows that QtTest feeds, one run per row, to the slot of the same
// name without the suffix. rememberedYearFromCommitments and contractsAndAmendments run once.
class TestFilesWorks : public QObject {
    Q_OBJECT

private slots:
    void worksOfTheMonth_data();
    void worksOfTheMonth();
    void procurementSources_data();
    void procurementSources();
    void procurementNumberForms_data();
    void procurementNumberForms();
    void rememberedYearReachesContracts_data();
    void rememberedYearReachesContracts();
    void rememberedYearFromCommitments();
    void contractsAndAmendments();
    void suppliers_data();
    void suppliers();
    void demoMarch_data();
    void demoMarch();
};

// ------------------------------------------------------------------ works

void TestFilesWorks::worksOfTheMonth_data() {
    // Without consolidation only EMPRESA 1's works reach the files; consolidating adds entity 2's
    // work 7 to all four of them.
    QTest::addColumn<bool>("consolidated");
    QTest::newRow("entity 1") << false;
    QTest::newRow("consolidated") << true;
}

// Six works cover the date cases, and each file picks its own rows. ObraCadastro takes works whose
// DATA falls in March 2010 (3 and 9, plus 7 when consolidated). ObraInicio and ObraSituacao take
// works started on or before 31.03.2010, whatever the year (12, 3, 8 and 9, plus 7). ObraConclusao
// takes works whose DATACON falls in March (12, plus 7). Work 4, starting in April, appears
// nowhere.
void TestFilesWorks::worksOfTheMonth() {
    QFETCH(bool, consolidated);
    ExportFixture fx;
    fx.input.consolidated = consolidated;
    // Started last year, completed in the month, not yet accepted.
    fx.inst.insert(QStringLiteral("CADOBRA"), {{"NUMERO", 12},
                                               {"ANO", 2009},
                                               {"EMPRESA", 1},
                                               {"DATA", d("01.11.2009")},
                                               {"DATAINI", d("10.11.2009")},
                                               {"DATACON", d("15.03.2010")},
                                               {"ESTIMATIVA", 98000},
                                               {"SITUACAO", QStringLiteral("3")}});
    // Started in the month, with a long description typed on two lines.
    const QString longText = QStringLiteral("Reforma da \"Escola\" d'Água - Bloco A/B\\C\r\nsegunda linha ") +
                             QString(300, QLatin1Char('z'));
    // Every text field of this row needs cleaning: quotes, an apostrophe, a hyphen, a slash, a
    // backslash, CR LF, accented letters and 300 characters beyond the field. The expected
    // description below traces the result.
    fx.inst.insert(QStringLiteral("CADOBRA"), {{"NUMERO", 3},
                                               {"ANO", 2010},
                                               {"EMPRESA", 1},
                                               {"DATA", d("02.03.2010")},
                                               {"INCORPORAVEL", QStringLiteral("S")},
                                               {"LOCALIZACAO", QStringLiteral("Rua São João, 15 - Centro")},
                                               {"DESCRICAO", longText},
                                               {"TIPO", QStringLiteral("01")},
                                               {"CATEGORIA", QStringLiteral("2")},
                                               {"FONTE", QStringLiteral("3")},
                                               {"ESTIMATIVA", 185000},
                                               {"DATAINI", d("05.03.2010")},
                                               {"SITUACAO", QStringLiteral("1")}});
    // Started in an earlier month, no estimate.
    fx.inst.insert(QStringLiteral("CADOBRA"), {{"NUMERO", 8},
                                               {"ANO", 2010},
                                               {"EMPRESA", 1},
                                               {"DATAINI", d("01.02.2010")},
                                               {"SITUACAO", QStringLiteral("2")}});
    // Starts after the month.
    fx.inst.insert(QStringLiteral("CADOBRA"), {{"NUMERO", 4},
                                               {"ANO", 2010},
                                               {"EMPRESA", 1},
                                               {"DATAINI", d("01.04.2010")},
                                               {"SITUACAO", QStringLiteral("0")}});
    // Another entity: started and completed on the last day of the month.
    fx.inst.insert(QStringLiteral("CADOBRA"), {{"NUMERO", 7},
                                               {"ANO", 2010},
                                               {"EMPRESA", 2},
                                               {"DATA", d("31.03.2010")},
                                               {"ESTIMATIVA", 5000},
                                               {"DATAINI", d("31.03.2010")},
                                               {"DATACON", d("31.03.2010")}});
    // Started on the first day of the month, completed in the next.
    fx.inst.insert(QStringLiteral("CADOBRA"), {{"NUMERO", 9},
                                               {"ANO", 2010},
                                               {"EMPRESA", 1},
                                               {"DATA", d("01.03.2010")},
                                               {"INCORPORAVEL", QStringLiteral("N")},
                                               {"LOCALIZACAO", QStringLiteral("Sítio Tanques")},
                                               {"DESCRICAO", QStringLiteral("Açude")},
                                               {"TIPO", QStringLiteral("3")},
                                               {"CATEGORIA", QStringLiteral("1")},
                                               {"FONTE", QStringLiteral("1")},
                                               {"ESTIMATIVA", 12000},
                                               {"DATAINI", d("01.03.2010")},
                                               {"DATACON", d("01.04.2010")},
                                               {"DATAREC", d("02.04.2010")},
                                               {"SITUACAO", QStringLiteral("1")}});
    // Runs the whole export over the fixture's tables; the files are read back afterwards through
    // fx.lines().
    fx.run();

    // The cleaned DESCRICAO traced from longText. Letters are uppercased and lose their accents (Á
    // gives A). Each double quote, apostrophe, slash, backslash, CR and LF becomes one blank, and
    // each hyphen is dropped, so " - " leaves two blanks. The 300 z's, uppercased, then fill the
    // field up to its 255 characters.
    const QString description = QStringLiteral("REFORMA DA  ESCOLA  D AGUA  BLOCO A B C  SEGUNDA LINHA ");
    // ObraCadastro layout: z6, number and year zero-filled to 4+4, DATA, INCORPORAVEL, LOCALIZACAO
    // padded to 150, DESCRICAO to 255, TIPO to 2 ("3" becomes "3 "), CATEGORIA, FONTE, z6. That
    // gives 6+8+8+1+150+255+2+1+1+6 = 438, the width demoMarch checks. Work 12 is left out because
    // its DATA is in 2009, and work 8 because it has no DATA.
    QStringList cadastro = {
        z6 + QStringLiteral("00032010") + QStringLiteral("02032010") + QStringLiteral("S") +
            padded(QStringLiteral("RUA SAO JOAO, 15  CENTRO"), 150) + description +
            QString(255 - int(description.size()), QLatin1Char('Z')) + QStringLiteral("01") +
            QStringLiteral("2") + QStringLiteral("3") + z6,
        z6 + QStringLiteral("00092010") + QStringLiteral("01032010") + QStringLiteral("N") +
            padded(QStringLiteral("SITIO TANQUES"), 150) + padded(QStringLiteral("ACUDE"), 255) +
            QStringLiteral("3 ") + QStringLiteral("1") + QStringLiteral("1") + z6,
    };
    // ObraInicio layout: number and year, ESTIMATIVA zero-filled to six digits (98000 gives
    // 098000, a missing estimate 000000) and DATAINI, 34 characters in all.
    QStringList inicio = {
        z6 + QStringLiteral("00122009") + QStringLiteral("098000") + QStringLiteral("10112009") + z6,
        z6 + QStringLiteral("00032010") + QStringLiteral("185000") + QStringLiteral("05032010") + z6,
        z6 + QStringLiteral("00082010") + QStringLiteral("000000") + QStringLiteral("01022010") + z6,
        z6 + QStringLiteral("00092010") + QStringLiteral("012000") + QStringLiteral("01032010") + z6,
    };
    // A missing acceptance date is the empty date.
    QStringList conclusao = {z6 + QStringLiteral("00122009") + QStringLiteral("15032010") +
                             QStringLiteral("30121899") + z6};
    // ObraSituacao carries SITUACAO as one character, for the same works as ObraInicio. Work 4's
    // "0" never shows because that work starts in April.
    QStringList situacao = {
        z6 + QStringLiteral("00122009") + QStringLiteral("3") + z6,
        z6 + QStringLiteral("00032010") + QStringLiteral("1") + z6,
        z6 + QStringLiteral("00082010") + QStringLiteral("2") + z6,
        z6 + QStringLiteral("00092010") + QStringLiteral("1") + z6,
    };
    // Work 7 has no INCORPORAVEL, LOCALIZACAO, DESCRICAO, TIPO, CATEGORIA, FONTE, DATAREC or
    // SITUACAO. Its text fields come out as blanks of their full widths, the acceptance date as
    // 30121899 and the situation as one blank. Dates on the month's last day still count as inside
    // it.
    if (consolidated) {
        cadastro << z6 + QStringLiteral("00072010") + QStringLiteral("31032010") +
                        blanks(1 + 150 + 255 + 2 + 1 + 1) + z6;
        inicio << z6 + QStringLiteral("00072010") + QStringLiteral("005000") + QStringLiteral("31032010") +
                      z6;
        conclusao << z6 + QStringLiteral("00072010") + QStringLiteral("31032010") +
                         QStringLiteral("30121899") + z6;
        situacao << z6 + QStringLiteral("00072010") + QStringLiteral(" ") + z6;
    }
    QCOMPARE(sorted(fx.lines(QStringLiteral("ObraCadastro.txt"))), sorted(cadastro));
    QCOMPARE(sorted(fx.lines(QStringLiteral("ObraInicio.txt"))), sorted(inicio));
    QCOMPARE(sorted(fx.lines(QStringLiteral("ObraConclusao.txt"))), sorted(conclusao));
    QCOMPARE(sorted(fx.lines(QStringLiteral("ObraSituacao.txt"))), sorted(situacao));
    // observer.rows is indexed from zero, so the rows for numbers 35 to 38 are read at n - 1. All
    // four works files must report success in both modes.
    for (int n = 35; n <= 38; ++n)
        QCOMPARE(fx.observer.rows.at(n - 1).image, int(ImageSuccess));
}

// ------------------------------------------------------------ procurements

namespace {

// The same month's procurements in the suite's tables and in the register,
// each with something the other lacks, plus rows of February.
void addProcurements(ExportFixture& fx) {
    // Suite side: DESFOR suppliers, CADLIC procurements, PROLIC participants and CADPRO proposal
    // items, joined by NUMLIC and CODIF. Register side: TCEPI_LICIT, TCEPI_PARTICIPANTES and
    // TCEPI_PROPOSTA, joined by EMPRESA, NUMERO and MODALIDADE, with suppliers named by DOCUMENTO
    // instead of CODIF.
    auto& db = fx.inst;
    db.insert(QStringLiteral("DESFOR"), {{"CODIF", 4001},
                                         {"NOME", QStringLiteral("CONSTRUTORA ALFA LTDA")},
                                         {"INSMF", QStringLiteral("11.222.333/0001-81")}});
    db.insert(QStringLiteral("DESFOR"), {{"CODIF", 4002},
                                         {"NOME", QStringLiteral("JOSÉ DE ARAÚJO")},
                                         {"INSMF", QStringLiteral("123.456.789-09")}});

    // Entered in March (DATAE) and homologated on 25.03. The expected line takes DTHOM as its date
    // and counts its three PROLIC rows as 003.
    db.insert(QStringLiteral("CADLIC"),
              {{"NUMLIC", QStringLiteral("12/10")},
               {"LICIT", QStringLiteral("TOMADA DE PRECOS - Obra")},
               {"DATAE", d("10.03.2010")},
               {"DTHOM", d("25.03.2010")},
               {"VALOR", QStringLiteral("150000.00")},
               {"DISCR", QStringLiteral("Construção de \"passagem molhada\" - Sítio Tanques")}});
    // A lower-case modality and no "Obra". It is expected with modality 09 and type 1, against 02
    // and 0 for 12/10, and its two-digit year 98 becomes 1998.
    db.insert(QStringLiteral("CADLIC"), {{"NUMLIC", QStringLiteral("7/98")},
                                         {"LICIT", QStringLiteral("Tomada de Precos")},
                                         {"DATAE", d("31.03.2010")},
                                         {"DTHOM", d("31.03.2010")},
                                         {"VALOR", QStringLiteral("999.99")},
                                         {"DISCR", QStringLiteral("Obra antiga")}});
    // Homologated in March but entered in February, this row is absent from every expected file,
    // because the suite's rows are chosen by DATAE.
    db.insert(QStringLiteral("CADLIC"), {{"NUMLIC", QStringLiteral("3/10")},
                                         {"LICIT", QStringLiteral("CONVITE")},
                                         {"DATAE", d("28.02.2010")},
                                         {"DTHOM", d("15.03.2010")}});
    db.insert(QStringLiteral("PROLIC"), {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4001}});
    db.insert(QStringLiteral("PROLIC"), {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4002}});
    db.insert(QStringLiteral("PROLIC"),
              {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4009}}); // not in DESFOR
    db.insert(QStringLiteral("PROLIC"), {{"NUMLIC", QStringLiteral("3/10")}, {"CODIF", 4001}});
    // Two items of the same supplier add up: 100.00 + 50.50 gives 4001's proposal value
    // 0000000000150,50.
    db.insert(QStringLiteral("CADPRO"),
              {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4001}, {"VAUN1", QStringLiteral("100.00")}});
    db.insert(QStringLiteral("CADPRO"),
              {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4001}, {"VAUN1", QStringLiteral("50.50")}});
    db.insert(QStringLiteral("CADPRO"),
              {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4002}, {"VAUN1", QStringLiteral("160.00")}});
    // An item without VAUN1 adds nothing, so 4002's proposal stays at 160.00.
    db.insert(QStringLiteral("CADPRO"), {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4002}});
    // Supplier 4009 appears among the participants with a document of 14 zeros, but its 1.00 item
    // gives no proposal line, since it has no DESFOR row.
    db.insert(QStringLiteral("CADPRO"),
              {{"NUMLIC", QStringLiteral("12/10")}, {"CODIF", 4009}, {"VAUN1", QStringLiteral("1.00")}});
    db.insert(QStringLiteral("CADPRO"),
              {{"NUMLIC", QStringLiteral("3/10")}, {"CODIF", 4001}, {"VAUN1", QStringLiteral("10.00")}});

    const QString convite = QStringLiteral("3 - Convite");
    const QString concorrencia = QStringLiteral("1 - Concorrência");
    // Register rows are chosen by DATAHOMO. This row and entity 2's 00005/2010 fall in March,
    // while 00003/2010, homologated in February, is left out along with its bid.
    db.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 1},
                                              {"NUMERO", QStringLiteral("00012/2010")},
                                              {"MODALIDADE", kTomada},
                                              {"TIPO", kObras},
                                              {"DATAHOMO", d("15.03.2010")},
                                              {"VALOR", QStringLiteral("1234.50")},
                                              {"PROPOSTA", 2},
                                              {"DESCRICAO", QStringLiteral("Pavimentação - trecho 1")}});
    db.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 2},
                                              {"NUMERO", QStringLiteral("00005/2010")},
                                              {"MODALIDADE", convite},
                                              {"TIPO", QStringLiteral("2 - Compras e Serviços")},
                                              {"DATAHOMO", d("20.03.2010")},
                                              {"VALOR", QStringLiteral("800.00")},
                                              {"PROPOSTA", 1},
                                              {"DESCRICAO", QStringLiteral("Material de expediente")}});
    db.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 1},
                                              {"NUMERO", QStringLiteral("00003/2010")},
                                              {"MODALIDADE", concorrencia},
                                              {"TIPO", kObras},
                                              {"DATAHOMO", d("26.02.2010")},
                                              {"VALOR", QStringLiteral("5.00")},
                                              {"PROPOSTA", 1},
                                              {"DESCRICAO", QStringLiteral("Fevereiro")}});
    // Each bid yields one participant row and one proposal row under the same key, so the two
    // files stay in step. The expected proposal lines end, before z6, with the bid's situacao as
    // one character.
    struct Bid {
        int empresa;
        const char* numero;
        QString modalidade;
        const char* documento;
        const char* valor;
        const char* situacao;
    };
    const Bid bids[] = {
        {1, "00012/2010", kTomada, "11.222.333/0001-81", "1200.00", "1"},
        {1, "00012/2010", kTomada, "123.456.789-09", "1300.00", "2"},
        {2, "00005/2010", convite, "123.456.789-09", "800.00", "1"},
        {1, "00003/2010", concorrencia, "11.222.333/0001-81", "5.00", "1"},
    };
    for (const Bid& b : bids) {
        db.insert(QStringLiteral("TCEPI_PARTICIPANTES"), {{"EMPRESA", b.empresa},
                                                          {"NUMERO", QString::fromLatin1(b.numero)},
                                                          {"MODALIDADE", b.modalidade},
                                                          {"DOCUMENTO", QString::fromLatin1(b.documento)}});
        db.insert(QStringLiteral("TCEPI_PROPOSTA"), {{"EMPRESA", b.empresa},
                                                     {"NUMERO", QString::fromLatin1(b.numero)},
                                                     {"MODALIDADE", b.modalidade},
                                                     {"DOCUMENTO", QString::fromLatin1(b.documento)},
                                                     {"VALOR", QString::fromLatin1(b.valor)},
                                                     {"SITUACAO", QString::fromLatin1(b.situacao)}});
    }
}

} // namespace

void TestFilesWorks::procurementSources_data() {
    QTest::addColumn<QString>("licitacao"); // "-": the key is absent
    QTest::addColumn<bool>("consolidated");
    QTest::addColumn<QStringList>("licitacoes");
    QTest::addColumn<QStringList>("participantes");
    QTest::addColumn<QStringList>("propostas");

    // Zeros filling the 29 characters between the document and the value in every proposal line.
    const QString zeros29(29, QLatin1Char('0'));
    // Register Licitacao line: NUMERO "00012/2010" becomes 000122010, then modality "2 ",
    // DATAHOMO, PROPOSTA 2 as 002, type digit 1, and VALOR 1234.50 as 0000000001234,50 (16
    // characters, comma as decimal point). DESCRICAO is cleaned and padded to 120, giving
    // 6+9+2+8+3+1+16+120+6 = 171.
    const QStringList regLic = {z6 + QStringLiteral("000122010") + QStringLiteral("2 ") +
                                QStringLiteral("15032010") + QStringLiteral("002") + QStringLiteral("1") +
                                QStringLiteral("0000000001234,50") +
                                padded(QStringLiteral("PAVIMENTACAO  TRECHO 1"), 120) + z6};
    // Participants carry the document's digits only, zero-filled on the left to 14, so the CPF
    // 123.456.789-09 becomes 00012345678909. The line is 6+9+2+14+6 = 37 characters.
    const QStringList regPar = {
        z6 + QStringLiteral("000122010") + QStringLiteral("2 ") + QStringLiteral("11222333000181") + z6,
        z6 + QStringLiteral("000122010") + QStringLiteral("2 ") + QStringLiteral("00012345678909") + z6};
    // Proposal lines are 83 characters wide: key, document, 29 zeros, VALOR and the one-character
    // situation.
    const QStringList regPro = {
        z6 + QStringLiteral("000122010") + QStringLiteral("2 ") + QStringLiteral("11222333000181") + zeros29 +
            QStringLiteral("0000000001200,00") + QStringLiteral("1") + z6,
        z6 + QStringLiteral("000122010") + QStringLiteral("2 ") + QStringLiteral("00012345678909") + zeros29 +
            QStringLiteral("0000000001300,00") + QStringLiteral("2") + z6};
    // Entity 2's procurement, expected only when consolidated. The convite modality gives "3 ",
    // and "2 - Compras e Serviços" gives type 2.
    const QString otherLic = z6 + QStringLiteral("000052010") + QStringLiteral("3 ") +
                             QStringLiteral("20032010") + QStringLiteral("001") + QStringLiteral("2") +
                             QStringLiteral("0000000000800,00") +
                             padded(QStringLiteral("MATERIAL DE EXPEDIENTE"), 120) + z6;
    const QString otherPar =
        z6 + QStringLiteral("000052010") + QStringLiteral("3 ") + QStringLiteral("00012345678909") + z6;
    const QString otherPro = z6 + QStringLiteral("000052010") + QStringLiteral("3 ") +
                             QStringLiteral("00012345678909") + zeros29 + QStringLiteral("0000000000800,00") +
                             QStringLiteral("1") + z6;

    // The suite's tables: "Obra" marks works (case-sensitive), and so does the modality search.
    const QStringList suiteLic = {
        z6 + QStringLiteral("000122010") + QStringLiteral("02") + QStringLiteral("25032010") +
            QStringLiteral("003") + QStringLiteral("0") + QStringLiteral("0000000150000,00") +
            padded(QStringLiteral("CONSTRUCAO DE  PASSAGEM MOLHADA   SITIO TANQUES"), 120) + z6,
        z6 + QStringLiteral("000071998") + QStringLiteral("09") + QStringLiteral("31032010") +
            QStringLiteral("000") + QStringLiteral("1") + QStringLiteral("0000000000999,99") +
            padded(QStringLiteral("OBRA ANTIGA"), 120) + z6};
    // The suite lists every PROLIC row, so 4009, which DESFOR does not know, shows a document of
    // 14 zeros.
    const QStringList suitePar = {
        z6 + QStringLiteral("000122010") + QStringLiteral("02") + QStringLiteral("11222333000181") + z6,
        z6 + QStringLiteral("000122010") + QStringLiteral("02") + QStringLiteral("00012345678909") + z6,
        z6 + QStringLiteral("000122010") + QStringLiteral("02") + QStringLiteral("00000000000000") + z6};
    // Suite proposals carry situation 0 and cover only suppliers found in DESFOR. 3/10, entered in
    // February, gets no line.
    const QStringList suitePro = {
        z6 + QStringLiteral("000122010") + QStringLiteral("02") + QStringLiteral("11222333000181") + zeros29 +
            QStringLiteral("0000000000150,50") + QStringLiteral("0") + z6,
        z6 + QStringLiteral("000122010") + QStringLiteral("02") + QStringLiteral("00012345678909") + zeros29 +
            QStringLiteral("0000000000160,00") + QStringLiteral("0") + z6};

    // Register lines depend on the entity: entity 2's lines join only when consolidated. Suite
    // rows carry no EMPRESA, so consolidating changes nothing there, and an absent LICITACAO key
    // gives the same files as "0".
    QTest::newRow("register, entity 1") << QStringLiteral("1") << false << regLic << regPar << regPro;
    QTest::newRow("register, consolidated")
        << QStringLiteral("1") << true << (regLic + QStringList{otherLic}) << (regPar + QStringList{otherPar})
        << (regPro + QStringList{otherPro});
    QTest::newRow("suite") << QStringLiteral("0") << false << suiteLic << suitePar << suitePro;
    QTest::newRow("suite, consolidated") << QStringLiteral("0") << true << suiteLic << suitePar << suitePro;
    QTest::newRow("suite, key absent") << QStringLiteral("-") << false << suiteLic << suitePar << suitePro;
}

void TestFilesWorks::procurementSources() {
    QFETCH(QString, licitacao);
    QFETCH(bool, consolidated);
    ExportFixture fx;
    fx.input.consolidated = consolidated;
    // The parameter is written only when the row gives one, so "-" runs with the key missing.
    if (licitacao != u"-")
        fx.writeParam(QStringLiteral("LICITACAO"), licitacao);
    addProcurements(fx);
    fx.run();
    QFETCH(QStringList, licitacoes);
    QFETCH(QStringList, participantes);
    QFETCH(QStringList, propostas);
    QCOMPARE(sorted(fx.lines(QStringLiteral("Licitacao.txt"))), sorted(licitacoes));
    QCOMPARE(sorted(fx.lines(QStringLiteral("Participantes.txt"))), sorted(participantes));
    QCOMPARE(sorted(fx.lines(QStringLiteral("Propostas.txt"))), sorted(propostas));
}

// Pairs each raw NUMLIC with the expected nine-character number-and-year field. The two-digit
// years 10, 09 and 98 read as 2010, 2009 and 1998, and blanks around the parts are ignored. A
// number with no year takes 2010 when no earlier number left a year behind. "12/3010" yields only
// the 12, left-aligned and padded with blanks to nine.
void TestFilesWorks::procurementNumberForms_data() {
    QTest::addColumn<QString>("numlic");
    QTest::addColumn<QString>("field");
    QTest::newRow("number/yy") << QStringLiteral("12/10") << QStringLiteral("000122010");
    QTest::newRow("last century") << QStringLiteral("7/98") << QStringLiteral("000071998");
    QTest::newRow("blanks around") << QStringLiteral(" 45 / 09 ") << QStringLiteral("000452009");
    QTest::newRow("full year") << QStringLiteral("12/2010") << QStringLiteral("000122010");
    QTest::newRow("other year") << QStringLiteral("12/3010") << QStringLiteral("12       ");
    QTest::newRow("no year, none remembered") << QStringLiteral("15") << QStringLiteral("000152010");
}

// A single CONVITE row entered in March, so Licitacao.txt has exactly one line. After z6 come the
// nine characters of number and year, then CONVITE's modality code 03.
void TestFilesWorks::procurementNumberForms() {
    QFETCH(QString, numlic);
    QFETCH(QString, field);
    ExportFixture fx;
    fx.inst.insert(QStringLiteral("CADLIC"),
                   {{"NUMLIC", numlic}, {"LICIT", QStringLiteral("CONVITE")}, {"DATAE", d("05.03.2010")}});
    fx.run();
    const QStringList lines = fx.lines(QStringLiteral("Licitacao.txt"));
    QCOMPARE(lines.size(), 1);
    // mid(6, 11) skips the leading z6 and takes the number field plus the two-character modality.
    QCOMPARE(lines[0].mid(6, 11), field + QStringLiteral("03"));
}

void TestFilesWorks::rememberedYearReachesContracts_data() {
    QTest::addColumn<QString>("licitacao");
    QTest::addColumn<QString>("contractField");
    // The suite's 5/09 is read by files 39 to 41; the register's numbers are not
    // read by the rule, so the year stays the exercise's.
    QTest::newRow("suite source") << QStringLiteral("0") << QStringLiteral("00008200903");
    QTest::newRow("register source") << QStringLiteral("1") << QStringLiteral("00008201003");
}

// The suite's 5/09, entered in March, leaves 2009 behind. The contract names procurement "8"
// without a year, and CADLIC's "8" is a CONVITE of February, matching the 03 after the number.
// With the suite as source the field reads 000082009; with the register, whose 00001/2007 does not
// feed the rule, it reads 000082010.
void TestFilesWorks::rememberedYearReachesContracts() {
    QFETCH(QString, licitacao);
    QFETCH(QString, contractField);
    ExportFixture fx;
    fx.writeParam(QStringLiteral("LICITACAO"), licitacao);
    fx.inst.insert(
        QStringLiteral("DESFOR"),
        {{"CODIF", 4001}, {"NOME", QStringLiteral("ALFA")}, {"INSMF", QStringLiteral("11.222.333/0001-81")}});
    fx.inst.insert(QStringLiteral("CADLIC"), {{"NUMLIC", QStringLiteral("5/09")},
                                              {"LICIT", QStringLiteral("DISPENSA")},
                                              {"DATAE", d("05.03.2010")}});
    fx.inst.insert(QStringLiteral("PROLIC"), {{"NUMLIC", QStringLiteral("5/09")}, {"CODIF", 4001}});
    fx.inst.insert(QStringLiteral("CADPRO"),
                   {{"NUMLIC", QStringLiteral("5/09")}, {"CODIF", 4001}, {"VAUN1", QStringLiteral("1.00")}});
    fx.inst.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 1},
                                                   {"NUMERO", QStringLiteral("00001/2007")},
                                                   {"MODALIDADE", kTomada},
                                                   {"DATAHOMO", d("05.03.2010")}});
    // A procurement of February numbered without its year.
    fx.inst.insert(
        QStringLiteral("CADLIC"),
        {{"NUMLIC", QStringLiteral("8")}, {"LICIT", QStringLiteral("CONVITE")}, {"DATAE", d("10.02.2010")}});
    fx.inst.insert(QStringLiteral("CONTRATOS"), {{"CODIGO", QStringLiteral("77")},
                                                 {"CODIF", 4001},
                                                 {"DTASSI", d("20.03.2010")},
                                                 {"NPROLI", QStringLiteral("8")}});
    fx.run();
    const QStringList lines = fx.lines(QStringLiteral("Contratos.txt"));
    QCOMPARE(lines.size(), 1);
    // z6, the contract number (9), DTASSI, VIGENI and the document (8+8+14) take the first 45
    // characters. The procurement number and its modality follow.
    QCOMPARE(lines[0].mid(45, 11), contractField);
}

void TestFilesWorks::rememberedYearFromCommitments() {
    // The year the commitments' procurement numbers leave behind reaches the
    // procurement file.
    ExportFixture fx;
    fx.inst.insert(
        QStringLiteral("DESFOR"),
        {{"CODIF", 4001}, {"NOME", QStringLiteral("ALFA")}, {"INSMF", QStringLiteral("11.222.333/0001-81")}});
    fx.inst.insert(QStringLiteral("DESDIS"), {{"FICHA", 4001},
                                              {"EMPRESA", 1},
                                              {"CODLO", QStringLiteral("102001")},
                                              {"ELEMENTO", QStringLiteral("30")},
                                              {"EXTRA", QStringLiteral("N")}});
    // DESDIS ties FICHA 4001 to entity 1, so this commitment counts. Its NUMLIC 3/07 leaves 2007
    // behind, which the yearless procurement "8", entered in March, then takes: 000082007.
    fx.inst.insert(QStringLiteral("DESPES"), {{"FICHA", 4001},
                                              {"CODIF", 4001},
                                              {"NEMPG", 1},
                                              {"TPEM", QStringLiteral("OR")},
                                              {"DATAE", d("03.03.2010")},
                                              {"VADEM", QStringLiteral("10.00")},
                                              {"LICIT", QStringLiteral("CONVITE")},
                                              {"NUMLIC", QStringLiteral("3/07")}});
    fx.inst.insert(
        QStringLiteral("CADLIC"),
        {{"NUMLIC", QStringLiteral("8")}, {"LICIT", QStringLiteral("CONVITE")}, {"DATAE", d("05.03.2010")}});
    fx.run();
    const QStringList lines = fx.lines(QStringLiteral("Licitacao.txt"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].mid(6, 9), QStringLiteral("000082007"));
}

// ------------------------------------------------------------- contracts

void TestFilesWorks::contractsAndAmendments() {
    ExportFixture fx;
    auto& db = fx.inst;
    db.insert(
        QStringLiteral("DESFOR"),
        {{"CODIF", 4001}, {"NOME", QStringLiteral("ALFA")}, {"INSMF", QStringLiteral("11.222.333/0001-81")}});
    // Entered in January, so this procurement appears in no file. It still lets contract 12 show
    // the pregão's modality 00.
    db.insert(QStringLiteral("CADLIC"), {{"NUMLIC", QStringLiteral("12/10")},
                                         {"LICIT", QStringLiteral("PREGAO ELETRONICO")},
                                         {"DATAE", d("10.01.2010")}});
    // Signed in March. CODIGO 12 and the year give 000122010, then VIGENI 16.03, the CNPJ as 14
    // digits, 12/10 as 000122010 with modality 00, VALCON 2500.75 as 0000000002500,75 and OBJETO
    // cleaned and padded to 200.
    db.insert(QStringLiteral("CONTRATOS"), {{"CODIGO", QStringLiteral("12")},
                                            {"CODIF", 4001},
                                            {"DTASSI", d("15.03.2010")},
                                            {"VIGENI", d("16.03.2010")},
                                            {"NPROLI", QStringLiteral("12/10")},
                                            {"VALCON", QStringLiteral("2500.75")},
                                            {"OBJETO", QStringLiteral("Fornecimento de água mineral")}});
    // Two commitments of the same contract: still one line.
    db.insert(QStringLiteral("DESPES"),
              {{"CODIF", 4001}, {"DATAE", d("16.03.2010")}, {"CONTRATO", QStringLiteral("12")}});
    db.insert(QStringLiteral("DESPES"),
              {{"CODIF", 4001}, {"DATAE", d("17.03.2010")}, {"CONTRATO", QStringLiteral("12")}});
    // Only four characters of the code count; no procurement, no start date.
    db.insert(QStringLiteral("CONTRATOS"), {{"CODIGO", QStringLiteral("123456")},
                                            {"CODIF", 4001},
                                            {"DTASSI", d("01.03.2010")},
                                            {"VALCON", QStringLiteral("10")}});
    // A procurement number that the suite does not know.
    db.insert(QStringLiteral("CONTRATOS"), {{"CODIGO", QStringLiteral("55")},
                                            {"CODIF", 4001},
                                            {"DTASSI", d("31.03.2010")},
                                            {"VIGENI", d("31.03.2010")},
                                            {"NPROLI", QStringLiteral("99/10")},
                                            {"VALCON", QStringLiteral("0")},
                                            {"OBJETO", QStringLiteral("Locação")}});
    // Signed in February, so absent from Contratos.txt.
    db.insert(QStringLiteral("CONTRATOS"),
              {{"CODIGO", QStringLiteral("56")}, {"CODIF", 4001}, {"DTASSI", d("28.02.2010")}});

    // Amendments are kept when DTLAN falls in the month and the contract exists. Term 2 of
    // contract 12, dated in April, and the amendment of contract 999 get no line.
    db.insert(QStringLiteral("CONTRATOSADITAMENTO"), {{"CONTRATO", QStringLiteral("12")},
                                                      {"TERMO", 1},
                                                      {"DTLAN", d("20.03.2010")},
                                                      {"DESCRICAO", QStringLiteral("Prorrogação de prazo")},
                                                      {"VALOR", QStringLiteral("300.00")}});
    db.insert(QStringLiteral("CONTRATOSADITAMENTO"),
              {{"CONTRATO", QStringLiteral("12")}, {"TERMO", 2}, {"DTLAN", d("01.04.2010")}});
    db.insert(QStringLiteral("CONTRATOSADITAMENTO"), {{"CONTRATO", QStringLiteral("123456")},
                                                      {"TERMO", 10},
                                                      {"DTLAN", d("05.03.2010")},
                                                      {"DESCRICAO", QStringLiteral("Acréscimo")},
                                                      {"VALOR", QStringLiteral("1000.00")}});
    // Of a contract that does not exist.
    db.insert(QStringLiteral("CONTRATOSADITAMENTO"),
              {{"CONTRATO", QStringLiteral("999")}, {"TERMO", 1}, {"DTLAN", d("15.03.2010")}});
    fx.run();

    // Contratos layout, 278 wide: z6, number, DTASSI, VIGENI (30121899 when missing), document,
    // procurement number and modality, VALCON, OBJETO padded to 200, z6. Without a procurement, or
    // with 99/10, which CADLIC lacks, the procurement field is nine zeros and the modality 09.
    // Code 123456 keeps 1234 and becomes 012342010.
    const QStringList contratos = {
        z6 + QStringLiteral("000122010") + QStringLiteral("15032010") + QStringLiteral("16032010") +
            QStringLiteral("11222333000181") + QStringLiteral("000122010") + QStringLiteral("00") +
            QStringLiteral("0000000002500,75") + padded(QStringLiteral("FORNECIMENTO DE AGUA MINERAL"), 200) +
            z6,
        z6 + QStringLiteral("012342010") + QStringLiteral("01032010") + QStringLiteral("30121899") +
            QStringLiteral("11222333000181") + QStringLiteral("000000000") + QStringLiteral("09") +
            QStringLiteral("0000000000010,00") + blanks(200) + z6,
        z6 + QStringLiteral("000552010") + QStringLiteral("31032010") + QStringLiteral("31032010") +
            QStringLiteral("11222333000181") + QStringLiteral("000000000") + QStringLiteral("09") +
            QStringLiteral("0000000000000,00") + padded(QStringLiteral("LOCACAO"), 200) + z6,
    };
    QCOMPARE(sorted(fx.lines(QStringLiteral("Contratos.txt"))), sorted(contratos));
    // The whole code and the year zero-filled together to nine, then cut.
    const QStringList aditivos = {
        z6 + QStringLiteral("000122010") + QStringLiteral("00012010") + QStringLiteral("20032010") +
            padded(QStringLiteral("PRORROGACAO DE PRAZO"), 200) + QStringLiteral("0000000000300,00") + z6,
        z6 + QStringLiteral("123456201") + QStringLiteral("00102010") + QStringLiteral("05032010") +
            padded(QStringLiteral("ACRESCIMO"), 200) + QStringLiteral("0000000001000,00") + z6,
    };
    // Aditivos lines, 253 wide: the contract field, TERMO zero-filled to four plus the year (1
    // gives 00012010, 10 gives 00102010), DTLAN, DESCRICAO padded to 200, then VALOR. For contract
    // 123456, 1234562010 is already ten characters long and is cut to 123456201.
    QCOMPARE(sorted(fx.lines(QStringLiteral("Aditivos.txt"))), sorted(aditivos));
}

// ------------------------------------------------------------- suppliers

void TestFilesWorks::suppliers_data() {
    QTest::addColumn<bool>("consolidated");
    QTest::addColumn<bool>("skipSuppliers");
    QTest::newRow("entity 1") << false << false;
    QTest::newRow("consolidated") << true << false;
    QTest::newRow("not exported") << false << true;
}

void TestFilesWorks::suppliers() {
    QFETCH(bool, consolidated);
    QFETCH(bool, skipSuppliers);
    ExportFixture fx;
    fx.input.consolidated = consolidated;
    // With skipSuppliers set, Fornecedores.txt must still exist but stay empty, and no
    // FORNECEDORES defect may be logged.
    fx.input.skipSuppliers = skipSuppliers;
    auto& db = fx.inst;
    // FICHA 4001 belongs to entity 1 and FICHA 4002 to entity 2. A commitment reaches the entity
    // of its FICHA, so supplier 4007 appears only when consolidated.
    db.insert(QStringLiteral("DESDIS"), {{"FICHA", 4001}, {"EMPRESA", 1}, {"EXTRA", QStringLiteral("N")}});
    db.insert(QStringLiteral("DESDIS"), {{"FICHA", 4002}, {"EMPRESA", 2}, {"EXTRA", QStringLiteral("N")}});
    auto supplier = [&](int codif, const QVariant& nome, const QVariant& insmf) {
        db.insert(QStringLiteral("DESFOR"), {{"CODIF", codif}, {"NOME", nome}, {"INSMF", insmf}});
    };
    auto commitment = [&](int ficha, int codif, const char* date) {
        db.insert(QStringLiteral("DESPES"), {{"FICHA", ficha}, {"CODIF", codif}, {"DATAE", d(date)}});
    };
    supplier(4001, QStringLiteral("Construtora Alfa Ltda"), QStringLiteral("11.222.333/0001-81"));
    supplier(4002, QStringLiteral("José de Araújo"), QStringLiteral("123.456.789-09"));
    // An 11-digit document without punctuation. It is expected with type 4 and logged as an
    // invalid CPF/CNPJ.
    supplier(4003, QStringLiteral("Pedro Lima"), QStringLiteral("12345678901"));
    // No name and no document at all; the log names the document, not the name, for this supplier.
    supplier(4004, QVariant(), QVariant());
    supplier(4005, QStringLiteral("  "), QStringLiteral("987.654.321")); // no name and short
    // Its only commitment is dated 01.04.2010, after the month, so it gets no line.
    supplier(4006, QStringLiteral("Depois do Mes"), QStringLiteral("33.444.555/0001-00"));
    supplier(4007, QStringLiteral("Gama Serviços Ltda"), QStringLiteral("22.333.444/0001-90"));
    supplier(4008, QStringLiteral("Delta Obras Ltda"), QStringLiteral("44.555.666/0001-72"));
    // Known only as a participant in 00002/2010, homologated in February, so it gets no line.
    supplier(4009, QStringLiteral("Fevereiro Ltda"), QStringLiteral("55.666.777/0001-10"));
    supplier(4010, QStringLiteral("Epsilon Ltda"), QStringLiteral("66.777.888/0001-99"));
    commitment(4001, 4001, "10.01.2010"); // an earlier month counts
    commitment(4001, 4002, "15.03.2010");
    commitment(4001, 4003, "05.03.2010");
    // A second commitment of 4003 in the month, together with its register participation below,
    // still gives a single line.
    commitment(4001, 4003, "20.03.2010");
    commitment(4001, 4004, "02.03.2010");
    commitment(4001, 4005, "03.03.2010");
    commitment(4001, 4006, "01.04.2010");
    commitment(4002, 4007, "10.03.2010");
    // Register participants: 4003 once more, 4008 only here; February's and
    // entity 2's procurements.
    const QString convite = QStringLiteral("3 - Convite");
    db.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 1},
                                              {"NUMERO", QStringLiteral("00012/2010")},
                                              {"MODALIDADE", kTomada},
                                              {"DATAHOMO", d("15.03.2010")}});
    db.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 1},
                                              {"NUMERO", QStringLiteral("00002/2010")},
                                              {"MODALIDADE", kTomada},
                                              {"DATAHOMO", d("26.02.2010")}});
    db.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", 2},
                                              {"NUMERO", QStringLiteral("00005/2010")},
                                              {"MODALIDADE", convite},
                                              {"DATAHOMO", d("20.03.2010")}});
    auto participant = [&](int empresa, const char* numero, const QString& modalidade,
                           const char* documento) {
        db.insert(QStringLiteral("TCEPI_PARTICIPANTES"), {{"EMPRESA", empresa},
                                                          {"NUMERO", QString::fromLatin1(numero)},
                                                          {"MODALIDADE", modalidade},
                                                          {"DOCUMENTO", QString::fromLatin1(documento)}});
    };
    // Register participants are matched to DESFOR by document, so 4008's line shows its DESFOR
    // name although no commitment names it.
    participant(1, "00012/2010", kTomada, "12345678901");
    participant(1, "00012/2010", kTomada, "44.555.666/0001-72");
    participant(1, "00002/2010", kTomada, "55.666.777/0001-10");
    participant(2, "00005/2010", convite, "66.777.888/0001-99");
    fx.run();

    QStringList lines, defects;
    if (!skipSuppliers) {
        // Fornecedores layout, 107 wide: z6, the document's digits zero-filled to 14, NOME
        // uppercased without accents and padded to 80, then a type digit. The type is 2 for the
        // 14-digit CNPJs, 1 for the CPF, and 4 for 4003, 4004 and 4005.
        lines = QStringList{
            z6 + QStringLiteral("11222333000181") + padded(QStringLiteral("CONSTRUTORA ALFA LTDA"), 80) +
                QStringLiteral("2") + z6,
            z6 + QStringLiteral("00012345678909") + padded(QStringLiteral("JOSE DE ARAUJO"), 80) +
                QStringLiteral("1") + z6,
            z6 + QStringLiteral("00012345678901") + padded(QStringLiteral("PEDRO LIMA"), 80) +
                QStringLiteral("4") + z6,
            // Without document: the supplier code takes its place.
            z6 + QStringLiteral("00000000004004") + blanks(80) + QStringLiteral("4") + z6,
            z6 + QStringLiteral("00000987654321") + blanks(80) + QStringLiteral("4") + z6,
            z6 + QStringLiteral("44555666000172") + padded(QStringLiteral("DELTA OBRAS LTDA"), 80) +
                QStringLiteral("2") + z6,
        };
        // Entity 2's suppliers: 4007 through commitment FICHA 4002 and 4010 through the register's
        // 00005/2010.
        if (consolidated)
            lines << z6 + QStringLiteral("22333444000190") +
                         padded(QStringLiteral("GAMA SERVICOS LTDA"), 80) + QStringLiteral("2") + z6
                  << z6 + QStringLiteral("66777888000199") + padded(QStringLiteral("EPSILON LTDA"), 80) +
                         QStringLiteral("2") + z6;
        // One defect per supplier, the first check that fails.
        defects = QStringList{QStringLiteral("4003|CPF/CNPJ DO FORNECEDOR INVALIDO"),
                              QStringLiteral("4004|CPF/CNPJ DO FORNECEDOR INVALIDO"),
                              QStringLiteral("4005|NOME DO FORNECEDOR INVALIDO")};
    }
    QCOMPARE(sorted(fx.lines(QStringLiteral("Fornecedores.txt"))), sorted(lines));
    QVERIFY(QFileInfo::exists(fx.path(QStringLiteral("Fornecedores.txt"))));

    // Only FORNECEDORES entries are collected, and each must carry seq 42 and the same solution
    // text. The id|erro strings are sorted and compared with defects, which is written already in
    // sorted order.
    QStringList logged;
    for (const ErrorEntry& e : fx.log.entries()) {
        if (e.tipo != u"FORNECEDORES")
            continue;
        QCOMPARE(e.seq, 42);
        QCOMPARE(e.solucao,
                 QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        logged << e.id + QLatin1Char('|') + e.erro;
    }
    QCOMPARE(sorted(logged), defects);
    // The observer row read at index 43 must show ImageNoData when nothing was exported, and
    // ImageIncorrect otherwise, since defects are logged in both other rows.
    QCOMPARE(fx.observer.rows.at(43).image, int(skipSuppliers ? ImageNoData : ImageIncorrect));
}

// ------------------------------------------------------------------ demo

void TestFilesWorks::demoMarch_data() {
    QTest::addColumn<QString>("licitacao");
    QTest::addColumn<QString>("pregao"); // number and modality of the pregão in "Licitacao.txt"
    // Both sources must list the demo's pregão under the number 040012010: the suite with modality
    // 00, the register with 0 followed by a blank.
    QTest::newRow("suite's procurements") << QStringLiteral("0") << QStringLiteral("04001201000");
    QTest::newRow("register") << QStringLiteral("1") << QStringLiteral("0400120100 ");
}

void TestFilesWorks::demoMarch() {
    QFETCH(QString, licitacao);
    QFETCH(QString, pregao);
    // settings::qoraIniPath() is saved before the demo is created. Restore sets it back in its
    // destructor, so the path is reset even when a QVERIFY returns from the slot early.
    const QString previousIni = settings::qoraIniPath();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Collects the messages shown during the run; the last one is printed if the outcome check
    // fails.
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    struct Restore {
        QString ini;
        ~Restore() { settings::setQoraIniPath(ini); }
    } restore{previousIni};
    const demo::Installation inst = demo::createInstallation(dir.filePath(QStringLiteral("demo")));
    // Written after createInstallation; it chooses the procurement source for this data row.
    ParamFile::write(ParamFile::PCEPB, ParamFile::LICITACAO, licitacao);

    ExportInput in;
    in.month = 3;
    in.applyMonthDefaults();
    in.secretary = QStringLiteral("José Antônio de Araújo");
    in.cpf = QStringLiteral("12345678909");
    in.act = QStringLiteral("3 - Portaria");
    in.outputDir = inst.outputDir;
    in.unit = QStringLiteral("201001");
    in.entity = QStringLiteral("1");
    ErrorLog log;
    {
        // dm and run live only in this block and are destroyed before the files are read, so the
        // log is copied out first.
        Tdm dm;
        ExportRun run(dm);
        run.setMexer(QStringLiteral("2010"));
        run.setLogPath(dir.filePath(QStringLiteral("LOG_ERROS.XML")));
        const RunOutcome outcome = run.run(in);
        // A run that ends with logged errors still passes here. Any other outcome fails and prints
        // the last message the sink recorded.
        QVERIFY2(outcome == RunOutcome::Success || outcome == RunOutcome::WithErrors,
                 qPrintable(sink.shown.isEmpty() ? QString() : sink.shown.last().text));
        log = run.log();
    }

    // Reads the file named unit, month and year (201001, 03, 2010) plus name from the output
    // directory. A file that cannot be opened or lacks a final CR LF gives a marker line, so the
    // width check fails with that text. Otherwise the content is split on CR LF and the empty
    // piece after the last one is dropped, so an empty file gives no lines.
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
    // The width every line of each file must have, matching the layouts traced in the slots above,
    // such as 438 for ObraCadastro, 171 for Licitacao and 278 for Contratos.
    const QList<std::pair<const char*, int>> layouts = {
        {"ObraCadastro.txt", 438}, {"ObraInicio.txt", 34}, {"ObraConclusao.txt", 36},
        {"ObraSituacao.txt", 21},  {"Licitacao.txt", 171}, {"Participantes.txt", 37},
        {"Propostas.txt", 83},     {"Contratos.txt", 278}, {"Aditivos.txt", 253},
        {"Fornecedores.txt", 107},
    };
    // Each file must have at least one line, each line exactly its width, and no LF left over from
    // multi-line text.
    for (const auto& [name, width] : layouts) {
        const QStringList lines = linesOf(QString::fromLatin1(name));
        QVERIFY2(!lines.isEmpty(), name);
        for (const QString& line : lines) {
            QVERIFY2(line.size() == width,
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + line));
            QVERIFY2(!line.contains(QLatin1Char('\n')), name);
        }
    }
    QStringList numbers;
    // mid(6, 11) takes each procurement's number field and modality after the leading z6.
    for (const QString& line : linesOf(QStringLiteral("Licitacao.txt")))
        numbers << line.mid(6, 11);
    QVERIFY2(numbers.contains(pregao), qPrintable(numbers.join(QLatin1Char(','))));

    // The bidder with her CPF typed without punctuation.
    bool logged = false;
    // Scans every log entry for a FORNECEDORES defect of supplier 4005 with the invalid CPF/CNPJ
    // message; any one match is enough.
    for (const ErrorEntry& e : log.entries())
        logged = logged || (e.tipo == u"FORNECEDORES" && e.id == u"4005" &&
                            e.erro == u"CPF/CNPJ DO FORNECEDOR INVALIDO");
    QVERIFY(logged);
}

// QTEST_GUILESS_MAIN runs every slot without a GUI application, and the moc include provides the
// Q_OBJECT code for this class, which is declared in the .cpp.
QTEST_GUILESS_MAIN(TestFilesWorks)
#include "tst_files_works.moc"
