// The code relationship windows driven as a user would: the SAGRES code list
// lookup (built-in lists, filters), the editor of extra-budget and budget
// revenue items and extra-budget expense items, and the funding sources.

#include "app/CachedTableModel.h"
#include "app/DialogServices.h"
#include "db/IniFile.h"
#include "db/Settings.h"
#include "editors/ULista.h"
#include "editors/UM9.h"
#include "editors/URelacionarFonte.h"
#include "export/DataPacket.h"
#include "tests/support/Fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "tests/support/GuiHarness.h"

namespace {

using Pagina = TFM9::Pagina;

// The two stripe backgrounds: coloursMarkInvalidCodes expects kImpar on rows whose index in the
// cached list is even (0, 2, ...) and kPar on odd ones, for any cell that is neither current nor
// flagged.
const QColor kImpar(0xDA, 0xDA, 0xC5);
const QColor kPar(0xF9, 0xF9, 0xF7);
// Expected on the current cell when its row's code is valid.
const QColor kLaranja(0xFF, 0xB6, 0x6C);
// Expected on a code cell whose code is empty or not found in the code list, whether that row is
// current or not.
const QColor kVermelhoClaro(0xFF, 0x80, 0x80);
// Expected on the current cell when its row's code is invalid; the flagged code cell of that row
// keeps kVermelhoClaro.
const QColor kVermelho(0xFF, 0x00, 0x00);

// The confirmation the tests expect after each save through btnOK or the grid menu; whole message
// lists are compared, so one extra or missing message fails the test.
const QString kSucesso = QStringLiteral("Informações Salvas Com Sucesso!");

// Keeps the order of the literals, so expected code lists in the data rows stay short to write.
QStringList codes(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* c : list)
        out.append(QString::fromUtf8(c));
    return out;
}

// The folder of auxiliary tables, resolved through settings under the key TD; every list path
// below joins it to a file name by plain string concatenation.
QString td() {
    return settings::ResolvePath(QStringLiteral("TD"));
}

// One of the code lists shipped with the module, put where the windows look.
void installList(const QString& name) {
    // The folder is made first because QFile::copy neither creates folders nor overwrites an
    // existing file; a failed QVERIFY returns from this helper only, though the failure is still
    // recorded for the test.
    QDir().mkpath(td());
    QVERIFY(QFile::copy(QStringLiteral(":/db/codelists/") + name, td() + name));
    // A file copied out of Qt resources keeps their read-only permission, so owner write is
    // granted to let the windows rewrite the list later.
    QFile::setPermissions(td() + name, QFile::ReadOwner | QFile::WriteOwner);
}

// Writes a list in the layout lookupBuildsMissingList checks on generated files, two fixed-text
// fields of 256 named CODIGO and DESCRICAO, so the windows read it as one of their own; each row
// is a code, then its description.
void writeList(const QString& name, const QList<QStringList>& rows) {
    DataPacket p({DataPacket::Field::fixedText(QStringLiteral("CODIGO"), 256),
                  DataPacket::Field::fixedText(QStringLiteral("DESCRICAO"), 256)});
    for (const QStringList& r : rows)
        p.appendRow(r);
    QDir().mkpath(td());
    p.save(td() + name);
}

// Only the texts, in the order shown; titles and icons are checked separately where they matter.
QStringList texts(const RecordingSink& sink) {
    QStringList out;
    for (const UserMessage& m : sink.shown)
        out.append(m.text);
    return out;
}

// FICHA of every cached row, sorted ascending, so comparisons ignore the order in which the window
// lists rows; budgetRowOrder reads the order directly instead.
QList<int> fichas(const CachedTable& t) {
    QList<int> out;
    for (int r = 0; r < t.rowCount(); ++r)
        out.append(t.value(r, QStringLiteral("FICHA")).toInt());
    std::sort(out.begin(), out.end());
    return out;
}

// Index of the row that locate finds for the value; qFatal aborts the whole run instead of failing
// one test, since every caller indexes with the result at once.
int rowOf(const CachedTable& t, const QString& field, const QVariant& value) {
    const auto r = t.locate(field, value);
    if (!r)
        qFatal("row not listed");
    return *r;
}

// Three entities, budget and extra-budget revenue and extra-budget expense
// items, some never related (null code), one with a dotted code.
void seed(TestInstallation& inst) {
    // Entities 1, 3 and 100; the entity selector lists them after a consolidated entry at index 0,
    // so entry 1 is entity 1, entry 2 entity 3 and entry 3 entity 100.
    inst.insert(QStringLiteral("TABEMPRESA"),
                {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA MUNICIPAL")}});
    inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 3}, {"NOME", QStringLiteral("FUNDO DE SAÚDE")}});
    inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 100}, {"NOME", QStringLiteral("CONSÓRCIO")}});
    // The first three are dotted budget codes, the last three extra-budget ones; RECDIS rows point
    // at them through CODRE, and the lookup status line shows them as "CODRE - NOMRE", for example
    // "9101 - INSS SERVIDORES".
    const QList<QPair<const char*, const char*>> rectab = {
        {"1112.02.00.00", "IPTU"},   {"1113.05.00.00", "ISS"}, {"1721.01.02.00", "FPM"},
        {"9101", "INSS SERVIDORES"}, {"9102", "EMPRÉSTIMOS"},  {"9201", "DEPÓSITOS"}};
    for (const auto& [codre, nome] : rectab)
        inst.insert(QStringLiteral("RECTAB"),
                    {{"CODRE", QString::fromUtf8(codre)}, {"NOMRE", QString::fromUtf8(nome)}});
    // Every revenue row starts with EXP_TCE 'S'; EXTRA 'S' rows are the ones page 09 lists and
    // EXTRA 'N' rows the ones page 11 lists, while a null BALCO_TCE means never related.
    const auto receita = [&](int ficha, int empresa, const char* codre, const char* balco, QVariant codigo,
                             const char* extra) {
        inst.insert(QStringLiteral("RECDIS"), {{"FICHA", ficha},
                                               {"EMPRESA", empresa},
                                               {"CODRE", QString::fromUtf8(codre)},
                                               {"BALCO", QString::fromUtf8(balco)},
                                               {"BALCO_TCE", codigo},
                                               {"EXP_TCE", QStringLiteral("S")},
                                               {"EXTRA", QString::fromUtf8(extra)}});
    };
    // Ficha 1 has a null code, which budget opening fills from CODRE: 1112.02.00.00 without dots
    // gives 11120200.
    receita(1, 1, "1112.02.00.00", "111", QVariant(), "N");
    // Fichas 2 and 4 share 1113.05.00.00 and are already related, in entities 3 and 100, which
    // lets filterByEntity tell the entities apart.
    receita(2, 3, "1113.05.00.00", "112", QStringLiteral("11130500"), "N");
    // Ficha 3 holds a dotted code that opening rewrites as its first eight digits, 17210102.
    receita(3, 1, "1721.01.02.00", "113", QStringLiteral("1721.01.02"), "N");
    receita(4, 100, "1113.05.00.00", "114", QStringLiteral("11130500"), "N");
    // Ficha 10 is unrelated, and its BALCO 2111001 begins with 2111, the CAM_REC_EXTRA value that
    // leaves it out of page 09.
    receita(10, 1, "9101", "2111001", QVariant(), "S");
    // Fichas 11 and 12 are already related; 11's code 10000023 is the one a lookup answered with
    // Voltar must leave in place.
    receita(11, 3, "9102", "2112001", QStringLiteral("10000023"), "S");
    receita(12, 1, "9201", "2113001", QStringLiteral("10000016"), "S");

    // Units that DESDIS rows point at through CODLO; the expense page shows NOME, and its lookup
    // status reads "CODLO - NOME".
    inst.insert(QStringLiteral("TABUNIDADE"),
                {{"CODLO", QStringLiteral("9001")}, {"NOME", QStringLiteral("INSS")}});
    inst.insert(QStringLiteral("TABUNIDADE"),
                {{"CODLO", QStringLiteral("9002")}, {"NOME", QStringLiteral("DEPÓSITOS")}});
    inst.insert(QStringLiteral("TABUNIDADE"),
                {{"CODLO", QStringLiteral("0201")}, {"NOME", QStringLiteral("GABINETE")}});
    // Expense rows start with EXP_TCE 'N', so markAll can count marks in the database; ficha 22 is
    // a budget row (EXTRA 'N') that the extra pages never list.
    const auto despesa = [&](int ficha, int empresa, const char* codlo, const char* balco, QVariant codigo,
                             const char* extra) {
        inst.insert(QStringLiteral("DESDIS"), {{"FICHA", ficha},
                                               {"EMPRESA", empresa},
                                               {"CODLO", QString::fromUtf8(codlo)},
                                               {"BALCO", QString::fromUtf8(balco)},
                                               {"BALCO_TCE", codigo},
                                               {"EXP_TCE", QStringLiteral("N")},
                                               {"EXTRA", QString::fromUtf8(extra)}});
    };
    // Ficha 20 is unrelated, and its BALCO begins with 4111, the CAM_DEP_EXTRA value that leaves
    // it out of page 10.
    despesa(20, 1, "9001", "4111001", QVariant(), "S");
    despesa(21, 3, "9002", "4112001", QStringLiteral("20000018"), "S");
    despesa(22, 1, "0201", "3111", QVariant(), "N");
}

// The editor on one page, shown as the main window shows it.
struct Editor {
    // The member window is built before this body runs, so closeDb and dm() come after its
    // construction but before mostrarPagina and show; opening messages land in the sink, and
    // callers clear them when only later messages count.
    explicit Editor(TestInstallation& inst, Pagina p) {
        inst.closeDb();
        inst.dm();
        window.mostrarPagina(p);
        window.show();
    }
    // The expense page reads QRDESDIS, while both revenue pages share QRRECDIS.
    CachedTable& list() {
        return window.paginaVisivel() == Pagina::Despesa ? window.QRDESDIS() : window.QRRECDIS();
    }
    GradeTCE* grid() { return window.grade(window.paginaVisivel()); }
    // The grid's model as CachedTableModel, used for column lookups, flags and the colour roles.
    CachedTableModel* model() { return qobject_cast<CachedTableModel*>(grid()->model()); }
    // Makes the cell at the row of the given FICHA and the named column current, which is what F2,
    // the colours and the status line act on; cached rows and model rows are indexed alike here.
    void setCurrent(int ficha, const char* field) {
        grid()->setCurrentIndex(model()->index(rowOf(list(), QStringLiteral("FICHA"), ficha),
                                               model()->columnOf(QString::fromLatin1(field))));
    }
    TFM9 window;
};

// Answers the lookup opened by F2: filters it to a code and presses a button.
void answerLookup(const QString& code, const char* button, QString* title = nullptr,
                  QString* status = nullptr, QString* prefix = nullptr) {
    // Registers a handler for the next TFLista shown, so this must be called before the key that
    // opens the lookup; title, status and preset code are read before typing, since typing
    // replaces edCodigo, then Return searches and the button closes. The pointers are captured by
    // value and must outlive the lookup.
    whenShown<TFLista>([=](TFLista* lista) {
        if (title)
            *title = child<QLabel>(lista, "pNome")->text();
        if (status)
            *status = child<QLabel>(lista, "lblStatus")->text();
        if (prefix)
            *prefix = child<QLineEdit>(lista, "edCodigo")->text();
        auto* edCodigo = child<QLineEdit>(lista, "edCodigo");
        edCodigo->setText(code);
        QTest::keyClick(edCodigo, Qt::Key_Return);
        child<QPushButton>(lista, button)->click();
    });
}

} // namespace

// Each test creates its own TestInstallation and seeds only what it checks.
class TestGuiRelationships : public QObject {
    Q_OBJECT

private slots:
    // Keeps the application alive when the tested windows and dialogs close, so later tests can
    // still show theirs.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The lookup.
    void lookupBuildsMissingList_data();
    void lookupBuildsMissingList();
    void lookupReadsExistingFile();
    void lookupBudgetRevenueWithoutFile();
    void lookupFilters_data();
    void lookupFilters();
    void lookupKeys();
    void lookupInsertionGuard_data();
    void lookupInsertionGuard();

    // The relationship editor.
    void menuEntries_data();
    void menuEntries();
    void budgetOpeningCorrectsCodes();
    void extraOpening_data();
    void extraOpening();
    void filterByEntity_data();
    void filterByEntity();
    void budgetRowOrder();
    void automaticClassification();
    void relateThroughLookup_data();
    void relateThroughLookup();
    void coloursMarkInvalidCodes();
    void concurrentChange_data();
    void concurrentChange();
    void markAll();
    void editableColumns_data();
    void editableColumns();

    // The funding sources.
    void fundingSourceRelateAndSave();
    void fundingSourceVoltar();
};

// ---------------------------------------------------------------- lookup

void TestGuiRelationships::lookupBuildsMissingList_data() {
    // Each row gives a domain, the file its list is written to, the entry count and the first and
    // last codes.
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("dashed");     // the description of the first entry
    QTest::addColumn<QStringList>("enDash"); // the entries written with an en dash, not a hyphen
    // Domain 01 holds the funding sources, 23 entries from 00 to 94, none written with an en dash.
    QTest::newRow("funding sources") << "01"
                                     << "TCEPB_FONTE_RECURSO_2010.XML" << 23 << "00"
                                     << "94" << QStringLiteral("Recursos Ordinários") << QStringList{};
    // Domain 09: 20 entries from 10000010 to 10000029, six of them described with an en dash.
    QTest::newRow("extra revenue") << "09"
                                   << "TCEPB_RECEITAEXT_2010.XML" << 20 << "10000010"
                                   << "10000029" << QStringLiteral("Consignações \u2013 INSS")
                                   << codes({"10000010", "10000011", "10000012", "10000013", "10000014",
                                             "10000020"});
    // Domain 10: 21 entries from 20000010 to 20000030; lookupFilters counts the same 21.
    QTest::newRow("extra expense") << "10"
                                   << "TCEPB_DESPESAEXT_2010.XML" << 21 << "20000010"
                                   << "20000030" << QStringLiteral("Restos a Pagar")
                                   << codes({"20000013", "20000014", "20000016", "20000017", "20000022"});
}

// A fresh installation has no folder, so showing the lookup must build the list from built-in
// data, show it without any message and write it to the domain's file; the file is then checked
// field by field.
void TestGuiRelationships::lookupBuildsMissingList() {
    QFETCH(QString, domain);
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, dashed);
    QFETCH(QStringList, enDash);
    TestInstallation inst;
    // A fresh installation has no folder of auxiliary tables yet.
    QVERIFY(!QFileInfo::exists(td()));

    // The domain is set before show, as in every lookup test here.
    TFLista lista;
    lista.setDominio(domain);
    lista.show();
    QVERIFY(inst.messages().shown.isEmpty());
    // The current entry after opening is the first one, with its description.
    QCOMPARE(lista.count(), count);
    QCOMPARE(lista.codigoAtual(), first);
    QCOMPARE(lista.descricaoAtual(), dashed);
    QCOMPARE(lista.codigo(count - 1), last);

    // The saved file must match what was shown: the same count, both fields, and the same first
    // description and last code.
    const DataPacket saved = DataPacket::load(td() + file);
    QCOMPARE(saved.rowCount(), count);
    QCOMPARE(saved.fields().size(), 2);
    QCOMPARE(saved.fields()[0], DataPacket::Field::fixedText(QStringLiteral("CODIGO"), 256));
    QCOMPARE(saved.fields()[1], DataPacket::Field::fixedText(QStringLiteral("DESCRICAO"), 256));
    QCOMPARE(saved.value(0, QStringLiteral("DESCRICAO")), dashed);
    QCOMPARE(saved.value(count - 1, QStringLiteral("CODIGO")), last);
    // In code order, and the dashes as the court's tables write them.
    QStringList withEnDash;
    for (int i = 0; i < count; ++i) {
        const QString codigo = saved.value(i, QStringLiteral("CODIGO"));
        // Strictly increasing, so duplicates fail too; QString compares UTF-16 code units, which
        // for codes of equal length is numeric order.
        if (i > 0)
            QVERIFY2(saved.value(i - 1, QStringLiteral("CODIGO")) < codigo, qPrintable(codigo));
        // U+2013 and not '-': the codes collected in file order must equal the row's list exactly,
        // so a description rewritten with hyphens drops its code.
        if (saved.value(i, QStringLiteral("DESCRICAO")).contains(u'\u2013'))
            withEnDash.append(codigo);
    }
    QCOMPARE(withEnDash, enDash);
}

// A list file already present is used as it stands; here it holds one entry instead of the
// built-in 20.
void TestGuiRelationships::lookupReadsExistingFile() {
    TestInstallation inst;
    writeList(QStringLiteral("TCEPB_RECEITAEXT_2010.XML"),
              {{QStringLiteral("10000099"), QStringLiteral("Própria")}});
    TFLista lista;
    lista.setDominio(QStringLiteral("09"));
    lista.show();
    QCOMPARE(lista.count(), 1);
    QCOMPARE(lista.codigoAtual(), QStringLiteral("10000099"));
    // Never replaced by the built-in table, and read again on each search.
    QCOMPARE(DataPacket::load(td() + QStringLiteral("TCEPB_RECEITAEXT_2010.XML")).rowCount(), 1);
    writeList(QStringLiteral("TCEPB_RECEITAEXT_2010.XML"),
              {{QStringLiteral("10000098"), QStringLiteral("A")},
               {QStringLiteral("10000099"), QStringLiteral("B")}});
    // BitPesquisar reruns the search, and the count going from 1 to 2 shows the file is read again
    // rather than kept from the first load.
    child<QPushButton>(&lista, "BitPesquisar")->click();
    QCOMPARE(lista.count(), 2);
    QVERIFY(inst.messages().shown.isEmpty());
}

// Domain 11, budget revenue, has no built-in data: without its file the lookup shows one
// information message, stays empty and writes no file.
void TestGuiRelationships::lookupBudgetRevenueWithoutFile() {
    TestInstallation inst;
    TFLista lista;
    lista.setDominio(QStringLiteral("11"));
    // Presets the code filter, as the editor does from a row's revenue code.
    lista.setCodigo(QStringLiteral("1112"));
    lista.show();
    QCOMPARE(inst.messages().shown.size(), 1);
    const UserMessage m = inst.messages().shown[0];
    QCOMPARE(m.title, QStringLiteral("ATENÇÃO"));
    QCOMPARE(m.icon, MessageIcon::Information);
    // Compared exactly, including the \r line breaks and the trailing space.
    QCOMPARE(m.text, QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                                    "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "));
    QVERIFY(lista.isEmpty());
    QCOMPARE(lista.codigoAtual(), QString());
    QVERIFY(!QFileInfo::exists(td() + QStringLiteral("TCEPB_RECEITAORC_2010.XML")));
}

void TestGuiRelationships::lookupFilters_data() {
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("expected");
    // A seven-character prefix matches the ten eight-digit codes 10000010 to 10000019 and nothing
    // else.
    QTest::newRow("code prefix") << "09"
                                 << "1000001"
                                 << ""
                                 << codes({"10000010", "10000011", "10000012", "10000013", "10000014",
                                           "10000015", "10000016", "10000017", "10000018", "10000019"});
    // The description filter ignores letter case.
    QTest::newRow("description, any case") << "01"
                                           << ""
                                           << "eDuCa" << codes({"01", "13", "22"});
    // An accented filter must match accented descriptions.
    QTest::newRow("accented description") << "01"
                                          << ""
                                          << "SAÚDE" << codes({"02", "12", "23"});
    // With both filters set, the result is exactly the codes starting with 9, so the description
    // educa is not applied.
    QTest::newRow("both: code wins") << "01"
                                     << "9"
                                     << "educa" << codes({"90", "91", "92", "93", "94"});
    // No extra expense code starts with 3: the list is empty, and so is the current code.
    QTest::newRow("nothing matches") << "10"
                                     << "3"
                                     << "" << QStringList{};
    // Expected to find nothing: a quote causes no error and is not matched as anything other than
    // a character.
    QTest::newRow("quote is plain text") << "01"
                                         << ""
                                         << "d'a" << QStringList{};
    // Expected to find nothing, so % does not act as a wildcard that would match every entry.
    QTest::newRow("percent is plain text") << "01"
                                           << ""
                                           << "%" << QStringList{};
    // The expected list of this row is not used: with both filters empty the test checks that all
    // 21 entries are shown.
    QTest::newRow("no filter") << "10"
                               << ""
                               << "" << QStringList{};
}

// Enter goes to edPesquisa when only the description is set, otherwise to edCodigo; either way the
// dialog must stay open.
void TestGuiRelationships::lookupFilters() {
    QFETCH(QString, domain);
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(QStringList, expected);
    TestInstallation inst;
    TFLista lista;
    lista.setDominio(domain);
    lista.show();
    auto* edCodigo = child<QLineEdit>(&lista, "edCodigo");
    auto* edPesquisa = child<QLineEdit>(&lista, "edPesquisa");
    edCodigo->setText(code);
    edPesquisa->setText(description);
    // Enter searches and leaves the dialog open.
    QTest::keyClick(code.isEmpty() ? edPesquisa : edCodigo, Qt::Key_Return);
    QVERIFY(lista.isVisible());
    // 0 is QDialog::Rejected, so Enter in a filter field does not accept the dialog.
    QCOMPARE(lista.result(), 0);
    if (code.isEmpty() && description.isEmpty()) {
        QCOMPARE(lista.count(), 21);
        return;
    }
    QStringList shown;
    for (int i = 0; i < lista.count(); ++i)
        shown.append(lista.codigo(i));
    QCOMPARE(shown, expected);
    // expected.value(0) is an empty string when nothing matches, so the current code must then be
    // empty too.
    QCOMPARE(lista.codigoAtual(), expected.value(0));
}

void TestGuiRelationships::lookupKeys() {
    TestInstallation inst;
    TFLista lista;
    lista.setDominio(QStringLiteral("01"));
    lista.show();
    // Focus only moves between widgets of an active window, so the test waits for activation
    // before checking it.
    QApplication::setActiveWindow(&lista);
    QVERIFY(QTest::qWaitForWindowActive(&lista));

    // spHelp shows one message with title ATENÇÃO, compared exactly.
    child<QToolButton>(&lista, "spHelp")->click();
    QCOMPARE(texts(inst.messages()),
             QStringList{QStringLiteral("Atulize o Arquivo XML, faça o Download do Módulo:\r\r"
                                        "Arquivos Auxiliares (Tabdef)\r\rInstale o Aplicativo ")});
    QCOMPARE(inst.messages().shown[0].title, QStringLiteral("ATENÇÃO"));

    auto* edPesquisa = child<QLineEdit>(&lista, "edPesquisa");
    auto* grid = child<QTableView>(&lista, "DBGrid1");
    edPesquisa->setFocus();
    // Down in the description field moves focus to the grid.
    QTest::keyClick(edPesquisa, Qt::Key_Down);
    QVERIFY(grid->hasFocus());
    // Row 3 of domain 01 holds code 03; Return in the grid accepts the dialog with that row
    // current.
    grid->setCurrentIndex(grid->model()->index(3, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(lista.result(), int(QDialog::Accepted));
    QCOMPARE(lista.codigoAtual(), QStringLiteral("03"));
}

void TestGuiRelationships::lookupInsertionGuard_data() {
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("accepted"); // insertions accepted before the first refusal; -1: none refused
    // The built-in funding sources hold 23: one more goes in, the next does not.
    QTest::newRow("01") << "01" << 1;
    // The counts are compared exactly, so any change in how many insertions a domain takes shows
    // here.
    QTest::newRow("03") << "03" << 22;
    QTest::newRow("08") << "08" << 21;
    // Domain 09 takes all 40 tries, the loop's cap.
    QTest::newRow("09 has no limit") << "09" << -1;
}

// Inserts codes 900, 901 and so on, each described X, until the first refusal or 40 tries.
void TestGuiRelationships::lookupInsertionGuard() {
    QFETCH(QString, domain);
    QFETCH(int, accepted);
    TestInstallation inst;
    TFLista lista;
    lista.setDominio(domain);
    lista.show();
    const int before = lista.cdsDados().rowCount();
    int n = 0;
    while (n < 40 && lista.inserir(QString::number(900 + n), QStringLiteral("X")))
        ++n;
    QCOMPARE(n, accepted < 0 ? 40 : accepted);
    // Each accepted insertion adds one row to cdsDados and a refused one adds none.
    QCOMPARE(lista.cdsDados().rowCount(), before + n);
    // Deletions are refused, silently.
    QVERIFY(!lista.excluir(0));
    QCOMPARE(lista.cdsDados().rowCount(), before + n);
    QVERIFY(inst.messages().shown.isEmpty());
}

// ---------------------------------------------------------------- editor

void TestGuiRelationships::menuEntries_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("warning");
    // The menu path closing both warnings, with \r as line breaks.
    const QString tail = QStringLiteral("\r\rPara isso Utilize o Menu:\r   >Parâmetros de Configuração\r"
                                        "   >    >Parâmetros de Transferência (SAGRES)");
    // An empty CAM_REC_EXTRA warns when page 09 opens; the value 2111 does not.
    QTest::newRow("09 without transfer item")
        << int(Pagina::Receita) << "" << QStringLiteral("   09 - Relacionamento da Receita Extra")
        << "tReceita"
        << QStringLiteral("Antes de Relacionar as Receitas-Extra Orçamentárias\"\r"
                          "Informe a Receita Usada para Transferência da Câmara") +
               tail;
    QTest::newRow("09 with transfer item")
        << int(Pagina::Receita) << "2111" << QStringLiteral("   09 - Relacionamento da Receita Extra")
        << "tReceita" << QString();
    // A single space still warns, so a blank value counts as missing.
    QTest::newRow("10 without transfer item")
        << int(Pagina::Despesa) << " " << QStringLiteral("   10 - Relacionamento da Despesa Extra")
        << "tDespesa"
        << QStringLiteral("Antes de Relacionar as Despesa-Extra Orçamentárias\"\r"
                          "Informe a Despesa Usada para Transferência da Câmara") +
               tail;
    // Page 11 is opened with an empty value and still shows no warning.
    QTest::newRow("11 never warns") << int(Pagina::Orcamentaria) << ""
                                    << QStringLiteral("   11 - Relacionamento da Receita Orçamentária")
                                    << "tabOrcamentaria" << QString();
}

// Both transfer parameters are written in every row, the page under test getting the row's value
// and the other a non-blank one, so only the page under test can warn.
void TestGuiRelationships::menuEntries() {
    QFETCH(int, page);
    QFETCH(QString, parameter);
    QFETCH(QString, title);
    QFETCH(QString, tab);
    QFETCH(QString, warning);
    TestInstallation inst;
    IniFile param(inst.paramFilePath());
    param.writeString(u"PCEPB", u"CAM_REC_EXTRA",
                      Pagina(page) == Pagina::Receita ? parameter : QStringLiteral("2111"));
    param.writeString(u"PCEPB", u"CAM_DEP_EXTRA",
                      Pagina(page) == Pagina::Despesa ? parameter : QStringLiteral("4111"));
    inst.dm();
    QString shownTitle;
    QStringList visibleTabs;
    // The handler runs while Executar's window is open: it collects the title and the visible
    // tabs, then Escape closes it and Executar must return mrCancel.
    whenShown<TFM9>([&](TFM9* w) {
        shownTitle = child<QLabel>(w, "pNome")->text();
        auto* tabs = child<QTabWidget>(w, "PageControl1");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                visibleTabs.append(tabs->widget(i)->objectName());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QCOMPARE(TFM9::Executar(Pagina(page)), int(mrCancel));
    QCOMPARE(shownTitle, title);
    // Exactly one tab is visible, the one for the page asked for.
    QCOMPARE(visibleTabs, QStringList{tab});
    // With no warning expected, messages with other icons are allowed; only a warning icon fails.
    if (warning.isEmpty()) {
        for (const UserMessage& m : inst.messages().shown)
            QVERIFY(m.icon != MessageIcon::Warning);
        return;
    }
    QVERIFY(!inst.messages().shown.isEmpty());
    const UserMessage m = inst.messages().shown[0];
    // Titled Atenção here, where the lookup uses ATENÇÃO; both are compared exactly.
    QCOMPARE(m.title, QStringLiteral("Atenção"));
    QCOMPARE(m.icon, MessageIcon::Warning);
    QCOMPARE(m.text, warning);
}

// Opening page 11 corrects codes in the database straight away: lblCorrigido shows, one success
// message is titled Atenção, and nothing is left pending in the cached table.
void TestGuiRelationships::budgetOpeningCorrectsCodes() {
    TestInstallation inst;
    seed(inst);
    Editor e(inst, Pagina::Orcamentaria);
    QCOMPARE(e.window.windowTitle(), QStringLiteral("Relacionamento da Receita Orçamentária"));
    QVERIFY(child<QLabel>(&e.window, "lblCorrigido")->isVisible());
    QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
    QCOMPARE(inst.messages().shown[0].title, QStringLiteral("Atenção"));
    // A null code takes the revenue code; dotted codes keep their first eight digits.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 1")).toString(),
             QStringLiteral("11120200"));
    // 1721.01.02 without dots is 17210102, already eight digits.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 3")).toString(),
             QStringLiteral("17210102"));
    // Already eight undotted digits, left as they were.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 2")).toString(),
             QStringLiteral("11130500"));
    // Extra-budget items are not touched by the budget page.
    QVERIFY(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 10")).isNull());
    // Only budget rows, the EXTRA 'N' ones, are listed.
    QCOMPARE(fichas(e.list()), (QList<int>{1, 2, 3, 4}));
    // The corrections are written directly, so the cached table holds no pending change.
    QVERIFY(!e.list().hasChanges());

    // Once corrected, the next opening has nothing to correct.
    Editor again(inst, Pagina::Orcamentaria);
    // A second opening on the same installation finds every code corrected, so the label stays
    // hidden.
    QVERIFY(!child<QLabel>(&again.window, "lblCorrigido")->isVisible());
}

void TestGuiRelationships::extraOpening_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("parameter"); // CAM_REC_EXTRA or CAM_DEP_EXTRA
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<bool>("message");
    const int rec = int(Pagina::Receita), desp = int(Pagina::Despesa);
    // With an empty parameter the unrelated ficha 10 is listed; in every row the success message
    // is expected exactly when an unrelated ficha (10 or 20) is listed.
    QTest::newRow("revenue, one unrelated") << rec << "" << QList<int>{10, 11, 12} << true;
    // Spaces only behave like an empty parameter.
    QTest::newRow("revenue, blank parameter") << rec << "   " << QList<int>{10, 11, 12} << true;
    // 2111 leaves out ficha 10, whose BALCO 2111001 begins with it, and no message is shown.
    QTest::newRow("revenue, transfer item left out") << rec << "2111" << QList<int>{11, 12} << false;
    // A quote in the parameter raises no error and leaves nothing out.
    QTest::newRow("revenue, quote in parameter") << rec << "21'1" << QList<int>{10, 11, 12} << true;
    QTest::newRow("expense, one unrelated") << desp << "" << QList<int>{20, 21} << true;
    // 4111 leaves out ficha 20, whose BALCO 4111001 begins with it.
    QTest::newRow("expense, transfer item left out") << desp << "4111" << QList<int>{21} << false;
}

void TestGuiRelationships::extraOpening() {
    QFETCH(int, page);
    QFETCH(QString, parameter);
    QFETCH(QList<int>, listed);
    QFETCH(bool, message);
    TestInstallation inst;
    seed(inst);
    const Pagina p = Pagina(page);
    IniFile(inst.paramFilePath())
        .writeString(u"PCEPB", p == Pagina::Receita ? u"CAM_REC_EXTRA" : u"CAM_DEP_EXTRA", parameter);
    Editor e(inst, p);
    QCOMPARE(e.window.windowTitle(), p == Pagina::Receita
                                         ? QStringLiteral("Relacionamento da Receita Extra Orçamentária")
                                         : QStringLiteral("Relacionamento da Despesa Extra Orçamentária"));
    QCOMPARE(fichas(e.list()), listed);
    QCOMPARE(texts(inst.messages()), message ? QStringList{kSucesso} : QStringList{});
    // Opening relates nothing by itself.
    QVERIFY(inst.scalar(p == Pagina::Receita
                            ? QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 10")
                            : QStringLiteral("SELECT BALCO_TCE FROM DESDIS WHERE FICHA = 20"))
                .isNull());
}

void TestGuiRelationships::filterByEntity_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("entry"); // in the entity selector
    QTest::addColumn<QList<int>>("listed");
    const int orc = int(Pagina::Orcamentaria), rec = int(Pagina::Receita), desp = int(Pagina::Despesa);
    // The entry index picks the selector item: 0 consolidated, 1 entity 1, 2 entity 3, 3 entity
    // 100.
    QTest::newRow("budget, consolidated") << orc << 0 << QList<int>{1, 2, 3, 4};
    // Entity 3 holds only budget ficha 2; its extra ficha 11 belongs to page 09.
    QTest::newRow("budget, entity 3") << orc << 2 << QList<int>{2};
    QTest::newRow("budget, entity 100") << orc << 3 << QList<int>{4};
    QTest::newRow("revenue, consolidated") << rec << 0 << QList<int>{10, 11, 12};
    QTest::newRow("revenue, entity 1") << rec << 1 << QList<int>{10, 12};
    QTest::newRow("revenue, entity 3") << rec << 2 << QList<int>{11};
    QTest::newRow("expense, consolidated") << desp << 0 << QList<int>{20, 21};
    QTest::newRow("expense, entity 3") << desp << 2 << QList<int>{21};
    // Index -1 clears the selection: applying keeps the consolidated list and shows "Selecione uma
    // Entidade ...".
    QTest::newRow("expense, no entity chosen") << desp << -1 << QList<int>{20, 21};
}

void TestGuiRelationships::filterByEntity() {
    QFETCH(int, page);
    QFETCH(int, entry);
    QFETCH(QList<int>, listed);
    TestInstallation inst;
    seed(inst);
    Editor e(inst, Pagina(page));
    auto* cboEnt = child<QComboBox>(&e.window, "cboEnt");
    // Four entries: the consolidated one plus the three seeded entities, with codes shown on two
    // digits.
    QCOMPARE(cboEnt->count(), 4);
    QCOMPARE(cboEnt->itemText(0), QStringLiteral("00 - CONSOLIDADO"));
    QCOMPARE(cboEnt->itemText(2), QStringLiteral("03 - FUNDO DE SAÚDE"));
    QCOMPARE(cboEnt->currentIndex(), 0);
    // Opening messages are dropped, so only what Apply shows is checked.
    inst.messages().shown.clear();

    cboEnt->setCurrentIndex(entry);
    child<QPushButton>(&e.window, "BitAplicar")->click();
    QCOMPARE(fichas(e.list()), listed);
    if (entry < 0) {
        QCOMPARE(texts(inst.messages()), QStringList{QStringLiteral("Selecione uma Entidade ...")});
        QCOMPARE(inst.messages().shown[0].title, QStringLiteral("ATENÇÃO"));
    }
}

void TestGuiRelationships::budgetRowOrder() {
    TestInstallation inst;
    seed(inst);
    // BALCO 119 sorts ficha 1 after the others (112, 113, 114), so the opening order by accounting
    // code is 2, 3, 4, 1.
    inst.exec(QStringLiteral("UPDATE RECDIS SET BALCO = '119' WHERE FICHA = 1"));
    Editor e(inst, Pagina::Orcamentaria);
    const auto order = [&] {
        QList<int> out;
        for (int r = 0; r < e.list().rowCount(); ++r)
            out.append(e.list().value(r, QStringLiteral("FICHA")).toInt());
        return out;
    };
    // Opened by accounting code, filtered by revenue code.
    QCOMPARE(order(), (QList<int>{2, 3, 4, 1}));
    // After Apply the order follows CODRE: ficha 1 (1112...) first and ficha 3 (1721...) last;
    // fichas 2 and 4 share 1113.05.00.00, so only the ends are checked.
    child<QPushButton>(&e.window, "BitAplicar")->click();
    const QList<int> filtered = order();
    QCOMPARE(filtered.size(), 4);
    QCOMPARE(filtered.first(), 1);
    QCOMPARE(filtered.last(), 3);
}

void TestGuiRelationships::automaticClassification() {
    TestInstallation inst;
    seed(inst);
    // The budget revenue list that BitClassificar matches codes against.
    installList(QStringLiteral("TCEPB_RECEITAORC_2010.XML"));
    // Blank but not null: opening leaves them, the classification fills them.
    inst.exec(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '' WHERE FICHA = 2"));
    inst.exec(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '  ' WHERE FICHA = 4"));
    // Ficha 5 has revenue code 9999.99.99.99 and a blank code; its digits begin no entry in the
    // list, so it stays empty.
    inst.insert(QStringLiteral("RECTAB"),
                {{"CODRE", QStringLiteral("9999.99.99.99")}, {"NOMRE", QStringLiteral("X")}});
    inst.insert(QStringLiteral("RECDIS"), {{"FICHA", 5},
                                           {"CODRE", QStringLiteral("9999.99.99.99")},
                                           {"BALCO_TCE", QStringLiteral("")},
                                           {"EXTRA", QStringLiteral("N")}});
    // A non-blank code that is not in the list must survive the classification.
    inst.exec(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '99999999' WHERE FICHA = 3"));
    Editor e(inst, Pagina::Orcamentaria);
    inst.messages().shown.clear();

    // The classification fills blank codes in the cached table only: fichas 2 and 4, with
    // 1113.05.00.00, both get 11130500.
    child<QPushButton>(&e.window, "BitClassificar")->click();
    CachedTable& t = e.list();
    const auto code = [&](int ficha) {
        return t.text(rowOf(t, QStringLiteral("FICHA"), ficha), QStringLiteral("BALCO_TCE"));
    };
    QCOMPARE(code(2), QStringLiteral("11130500"));
    QCOMPARE(code(4), QStringLiteral("11130500"));
    QCOMPARE(code(5), QString());                  // nothing in the list begins with 99999999
    QCOMPARE(code(3), QStringLiteral("99999999")); // never overwritten
    // Ficha 1 was already filled when the page opened.
    QCOMPARE(code(1), QStringLiteral("11120200"));
    // Nothing is saved until the user saves.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 2")).toString(),
             QString());
    QVERIFY(inst.messages().shown.isEmpty());
    // btnOK writes the pending codes and confirms.
    child<QPushButton>(&e.window, "btnOK")->click();
    QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 2")).toString(),
             QStringLiteral("11130500"));
}

void TestGuiRelationships::relateThroughLookup_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("ficha");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("before");
    const int orc = int(Pagina::Orcamentaria), rec = int(Pagina::Receita), desp = int(Pagina::Despesa);
    // Columns: page, ficha, code typed in the lookup, OK or Voltar, expected title, expected
    // status of the current row, preset code filter, and the code held before.
    QTest::newRow("extra revenue, OK") << rec << 10 << "10000016" << true << "09 - Código da Receita Extra"
                                       << "9101 - INSS SERVIDORES"
                                       << ""
                                       << "";
    // Voltar must leave the existing 10000023 in place.
    QTest::newRow("extra revenue, Voltar")
        << rec << 11 << "10000016" << false << "09 - Código da Receita Extra"
        << "9102 - EMPRÉSTIMOS"
        << ""
        << "10000023";
    QTest::newRow("extra expense, OK") << desp << 21 << "20000013" << true << "10 - Código da Despesa Extra"
                                       << "9002 - DEPÓSITOS"
                                       << ""
                                       << "20000018";
    // The budget page presets the code filter with the first four digits of the row's CODRE, 1113
    // from 1113.05.00.00.
    QTest::newRow("budget revenue, OK")
        << orc << 2 << "11120431" << true << "11 - Código da Receita Orçamentária"
        << "1113.05.00.00 - ISS"
        << "1113"
        << "11130500";
    // Filtering by 0 leaves nothing to pick, so OK keeps 11120200.
    QTest::newRow("budget revenue, empty pick")
        << orc << 1 << "0" << true << "11 - Código da Receita Orçamentária"
        << "1112.02.00.00 - IPTU"
        << "1112"
        << "11120200";
}

void TestGuiRelationships::relateThroughLookup() {
    QFETCH(int, page);
    QFETCH(int, ficha);
    QFETCH(QString, pick);
    QFETCH(bool, ok);
    QFETCH(QString, title);
    QFETCH(QString, status);
    QFETCH(QString, prefix);
    QFETCH(QString, before);
    TestInstallation inst;
    seed(inst);
    installList(QStringLiteral("TCEPB_RECEITAORC_2010.XML"));
    // The extra-budget lists are missing: the lookup writes them.
    Editor e(inst, Pagina(page));
    inst.messages().shown.clear();
    // The current cell is on FICHA, not the code column, and F2 must still open the lookup.
    e.setCurrent(ficha, "FICHA");
    CachedTable& t = e.list();
    const int row = rowOf(t, QStringLiteral("FICHA"), ficha);
    QCOMPARE(t.text(row, QStringLiteral("BALCO_TCE")), before);

    QString shownTitle, shownStatus, shownPrefix;
    // The handler is registered before F2 so it is waiting when the lookup is shown.
    answerLookup(pick, ok ? "btnOK" : "btncancelar", &shownTitle, &shownStatus, &shownPrefix);
    QTest::keyClick(e.grid(), Qt::Key_F2);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownStatus, status);
    QCOMPARE(shownPrefix, prefix);

    // A change is expected only when OK closes the lookup with something picked.
    const bool changes = ok && pick != u"0";
    QCOMPARE(t.text(row, QStringLiteral("BALCO_TCE")), changes ? pick : before);
    QCOMPARE(t.hasChanges(), changes);
    QVERIFY(inst.messages().shown.isEmpty());
    if (!changes)
        return;
    // The status line shows the entry now related, from the list the lookup wrote.
    QLabel* panel = child<QLabel>(&e.window, Pagina(page) == Pagina::Receita   ? "lblTituloREC"
                                             : Pagina(page) == Pagina::Despesa ? "lblTituloDESP"
                                                                               : "lblTitulo2");
    // Status layout: 17 spaces, the picked code, two spaces, then its description; the length
    // check makes sure the description is not empty.
    QVERIFY2(panel->text().startsWith(QString(17, u' ') + pick + QStringLiteral("  ")),
             qPrintable(panel->text()));
    QVERIFY(panel->text().size() > 17 + pick.size() + 2);

    // Saving writes to RECDIS or DESDIS and leaves nothing pending.
    child<QPushButton>(&e.window, "btnOK")->click();
    QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM %1 WHERE FICHA = %2")
                             .arg(Pagina(page) == Pagina::Despesa ? u"DESDIS" : u"RECDIS")
                             .arg(ficha))
                 .toString(),
             pick);
    QVERIFY(!t.hasChanges());
}

void TestGuiRelationships::coloursMarkInvalidCodes() {
    TestInstallation inst;
    seed(inst);
    // Codes are checked against this list; without it only empty codes are marked, as
    // fundingSourceRelateAndSave shows.
    installList(QStringLiteral("TCEPB_RECEITAEXT_2010.XML"));
    // Its digits without dots, 10000016, are in the list, so the stored dotted text counts as
    // valid.
    inst.exec(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '10.000.016' WHERE FICHA = 12"));
    // Ficha 13 has code 999, which is not in the list.
    inst.insert(QStringLiteral("RECDIS"), {{"FICHA", 13},
                                           {"CODRE", QStringLiteral("9201")},
                                           {"BALCO", QStringLiteral("2114")},
                                           {"BALCO_TCE", QStringLiteral("999")},
                                           {"EXTRA", QStringLiteral("S")}});
    Editor e(inst, Pagina::Receita);
    CachedTableModel* m = e.model();
    const int codeCol = m->columnOf(QStringLiteral("BALCO_TCE"));
    const int nameCol = m->columnOf(QStringLiteral("NOMRE"));
    const auto bg = [&](int ficha, int col) {
        return m->data(m->index(rowOf(e.list(), QStringLiteral("FICHA"), ficha), col), Qt::BackgroundRole)
            .value<QColor>();
    };
    const auto stripe = [&](int ficha) {
        return rowOf(e.list(), QStringLiteral("FICHA"), ficha) % 2 == 0 ? kImpar : kPar;
    };
    // With ficha 11's name cell current, only that cell takes a current-cell colour.
    e.setCurrent(11, "NOMRE");
    QCOMPARE(bg(10, codeCol), kVermelhoClaro); // empty
    QCOMPARE(bg(10, nameCol), stripe(10));
    QCOMPARE(bg(13, codeCol), kVermelhoClaro); // not in the list
    QCOMPARE(bg(12, codeCol), stripe(12));     // its digits are in the list
    QCOMPARE(bg(11, codeCol), stripe(11));
    QCOMPARE(bg(11, nameCol), kLaranja); // current cell, valid code
    e.setCurrent(13, "NOMRE");
    // Moving the current cell to ficha 13 turns its name cell red and gives ficha 11 its stripe
    // back.
    QCOMPARE(bg(13, nameCol), kVermelho); // current cell, invalid code
    QCOMPARE(bg(11, nameCol), stripe(11));
    // Text stays black whatever the background.
    QCOMPARE(m->data(m->index(0, nameCol), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // The status line follows the current row.
    auto* panel = child<QLabel>(&e.window, "lblTituloREC");
    e.setCurrent(12, "NOMRE");
    // For ficha 12 the status shows the list entry 10000016 and its description, not the dotted
    // text stored in the row.
    QCOMPARE(panel->text(), QString(17, u' ') + QStringLiteral("10000016  Depósitos"));
    e.setCurrent(13, "NOMRE");
    // A code not found in the list leaves the status empty.
    QCOMPARE(panel->text(), QString());
}

void TestGuiRelationships::concurrentChange_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("saved");
    // Expense rows are matched on every column read; revenue rows on FICHA.
    QTest::newRow("expense") << int(Pagina::Despesa) << false;
    QTest::newRow("revenue") << int(Pagina::Receita) << true;
}

// One row gets a new code, the other a new mark, then an outside UPDATE changes BALCO of the
// second row before the save.
void TestGuiRelationships::concurrentChange() {
    QFETCH(int, page);
    QFETCH(bool, saved);
    TestInstallation inst;
    seed(inst);
    const bool expense = Pagina(page) == Pagina::Despesa;
    const QString table = expense ? QStringLiteral("DESDIS") : QStringLiteral("RECDIS");
    const int first = expense ? 20 : 10, second = expense ? 21 : 11;
    Editor e(inst, Pagina(page));
    inst.messages().shown.clear();
    CachedTable& t = e.list();
    e.model()->setValue(rowOf(t, QStringLiteral("FICHA"), first), QStringLiteral("BALCO_TCE"),
                        QStringLiteral("1"));
    e.model()->setValue(rowOf(t, QStringLiteral("FICHA"), second), QStringLiteral("EXP_TCE"),
                        QStringLiteral("X"));
    // Somebody else changes the second row meanwhile.
    inst.exec(QStringLiteral("UPDATE %1 SET BALCO = '9' WHERE FICHA = %2").arg(table).arg(second));

    child<QPushButton>(&e.window, "btnOK")->click();
    const QVariant firstCode =
        inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM %1 WHERE FICHA = %2").arg(table).arg(first));
    // Revenue rows, matched on FICHA, save both changes despite the outside update.
    if (saved) {
        QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
        QCOMPARE(firstCode.toString(), QStringLiteral("1"));
        QVERIFY(!t.hasChanges());
        return;
    }
    // The whole save is undone, silently, and both changes wait for the next one.
    QVERIFY(inst.messages().shown.isEmpty());
    QVERIFY(firstCode.isNull());
    // Both edits are still pending after the failed save.
    QCOMPARE(t.changeCount(), 2);
}

void TestGuiRelationships::markAll() {
    {
        // An empty list: nothing to mark, nothing to relate, nothing to say.
        TestInstallation empty;
        Editor none(empty, Pagina::Receita);
        // With no rows, the mark button and F2 do nothing and show nothing.
        child<QPushButton>(&none.window, "BitMarcarREC")->click();
        QTest::keyClick(none.grid(), Qt::Key_F2);
        QCOMPARE(none.list().rowCount(), 0);
        QVERIFY(!none.list().hasChanges());
        QVERIFY(empty.messages().shown.isEmpty());
    }
    TestInstallation inst;
    seed(inst);
    Editor e(inst, Pagina::Despesa);
    inst.messages().shown.clear();
    // The grid opens on its first row.
    QCOMPARE(e.grid()->currentIndex().row(), 0);
    // BitMarcarDESP marks EXP_TCE 'S' in the cached table only: the database count of 'S' rows
    // stays 0.
    child<QPushButton>(&e.window, "BitMarcarDESP")->click();
    CachedTable& t = e.list();
    QCOMPARE(t.rowCount(), 2);
    // The buttons run through the list and stay on its last row.
    QCOMPARE(e.grid()->currentIndex().row(), 1);
    for (int r = 0; r < t.rowCount(); ++r)
        QCOMPARE(t.text(r, QStringLiteral("EXP_TCE")), QStringLiteral("S"));
    QVERIFY(inst.messages().shown.isEmpty());
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'S'")).toInt(), 0);

    // The grid menu saves at once.
    e.window.findChild<QAction*>(QStringLiteral("DesmarcarTodososItens1"))->trigger();
    QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
    QCOMPARE(e.grid()->currentIndex().row(), 0); // the menu goes back to the first row
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'N'")).toInt(), 3);
    // Marking through the menu saves the two listed extra rows as 'S'; ficha 22 is not listed and
    // stays 'N'.
    e.window.findChild<QAction*>(QStringLiteral("MarcarTodososItens1"))->trigger();
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'S' AND EXTRA = 'S'"))
                 .toInt(),
             2);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT EXP_TCE FROM DESDIS WHERE FICHA = 22")).toString(),
             QStringLiteral("N"));
}

void TestGuiRelationships::editableColumns_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("editable");
    QTest::addColumn<QString>("name"); // the name column
    // Columns count as editable when row 0 is editable or checkable, and are compared in model
    // order.
    QTest::newRow("extra revenue") << int(Pagina::Receita) << codes({"EXP_TCE", "BALCO_TCE"}) << "NOMRE";
    QTest::newRow("budget revenue") << int(Pagina::Orcamentaria) << codes({"EXP_TCE", "BALCO_TCE"})
                                    << "NOMRE";
    // The unit's name can be typed over, but it is never written back.
    QTest::newRow("extra expense") << int(Pagina::Despesa) << codes({"EXP_TCE", "BALCO_TCE", "NOME"})
                                   << "NOME";
}

void TestGuiRelationships::editableColumns() {
    QFETCH(int, page);
    QFETCH(QStringList, editable);
    QFETCH(QString, name);
    TestInstallation inst;
    seed(inst);
    Editor e(inst, Pagina(page));
    inst.messages().shown.clear();
    CachedTableModel* m = e.model();
    QStringList shown;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->flags(m->index(0, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
            shown.append(m->columns()[c].field);
    QCOMPARE(shown, editable);

    // On the revenue pages NOMRE is read-only: setData returns false and the cell keeps its text.
    const QString before = e.list().text(0, name);
    const bool typed = m->setData(m->index(0, m->columnOf(name)), QStringLiteral("OUTRO NOME"));
    QCOMPARE(typed, editable.contains(name));
    QCOMPARE(e.list().text(0, name), typed ? QStringLiteral("OUTRO NOME") : before);
    // The save still confirms, whether or not a name was typed.
    child<QPushButton>(&e.window, "btnOK")->click();
    QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
    // Typed or not, the new name never reaches TABUNIDADE or RECTAB.
    QCOMPARE(inst.scalar(Pagina(page) == Pagina::Despesa
                             ? QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE NOME = 'OUTRO NOME'")
                             : QStringLiteral("SELECT COUNT(*) FROM RECTAB WHERE NOMRE = 'OUTRO NOME'"))
                 .toInt(),
             0);
}

// ---------------------------------------------------------------- funding sources

namespace {
// Three rows: 001 000 related to 00, 001 001 never related, 002 014 related to 14; the window
// shows group and code joined by a space, such as "001 001".
void seedSources(TestInstallation& inst) {
    const auto fonte = [&](const char* grupo, const char* codigo, const char* nome, QVariant tce) {
        inst.insert(QStringLiteral("VINCODIGO"), {{"VINGRUPO", QString::fromUtf8(grupo)},
                                                  {"VINCODIGO", QString::fromUtf8(codigo)},
                                                  {"VINCODIGONOME", QString::fromUtf8(nome)},
                                                  {"VINCODIGO_TCE", tce}});
    };
    fonte("001", "000", "RECURSOS ORDINÁRIOS", QStringLiteral("00"));
    fonte("001", "001", "MDE 25%", QVariant());
    fonte("002", "014", "SUS", QStringLiteral("14"));
}
} // namespace

void TestGuiRelationships::fundingSourceRelateAndSave() {
    TestInstallation inst;
    seedSources(inst);
    // closeDb and dm() before the window is built, so it reads the seeded rows.
    inst.closeDb();
    inst.dm();
    TFrmRelacionarFonte w;
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Relacionamento dos Vinculos de Aplicação com a Tabelas do SAGRES"));
    w.show();
    CachedTable& t = w.cdsFonte();
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(t.text(1, QStringLiteral("CODIGO")), QStringLiteral("001 001"));
    auto* m = qobject_cast<CachedTableModel*>(w.grade()->model());
    auto* panel = child<QLabel>(&w, "lblTitulo2");
    // Before any code is picked, the status is 17 spaces and three dots.
    QCOMPARE(panel->text(), QStringLiteral("                 ..."));
    // Without the list only empty codes are marked.
    QCOMPARE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), kVermelhoClaro);
    // Row 2 holds code 14 and, being even, takes the kImpar stripe.
    QCOMPARE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), kImpar);

    // Row 1 is 001 001, the one with no code.
    w.grade()->setCurrentIndex(m->index(1, 2));
    QString title, status;
    // The lookup title and the status "001 001 - MDE 25%" are read before 01 is picked.
    answerLookup(QStringLiteral("01"), "btnOK", &title, &status);
    QTest::keyClick(w.grade(), Qt::Key_F2);
    QCOMPARE(title, QStringLiteral("01 - Relação de Vinculos de Aplicação"));
    QCOMPARE(status, QStringLiteral("001 001 - MDE 25%"));
    QCOMPARE(t.text(1, QStringLiteral("VINCODIGO_TCE")), QStringLiteral("01"));
    // No list file existed, so the lookup wrote the funding sources list.
    QVERIFY(QFileInfo::exists(td() + QStringLiteral("TCEPB_FONTE_RECURSO_2010.XML")));
    // The description only, never the code.
    QCOMPARE(panel->text(),
             QString(17, u' ') +
                 QStringLiteral("Receita de Impostos e de Transferência de Impostos - Educação"));

    // A code typed as 1 instead of 01 is marked, and kept as typed.
    QVERIFY(m->setData(m->index(0, 0), QStringLiteral("1")));
    // 1 is not a code in the list (01 is), so the code cell is marked.
    QCOMPARE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), kVermelhoClaro);
    w.grade()->setCurrentIndex(m->index(0, 1));
    // The current cell on row 0 takes kVermelho, since the row's code is invalid.
    QCOMPARE(m->data(m->index(0, 1), Qt::BackgroundRole).value<QColor>(), kVermelho);
    // Row 2 keeps its stripe while another row is current.
    QCOMPARE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), kImpar);
    QVERIFY(inst.messages().shown.isEmpty());

    // The save writes what was typed and what was picked.
    child<QPushButton>(&w, "btnOK")->click();
    QCOMPARE(texts(inst.messages()), QStringList{kSucesso});
    // Stored as typed: 1, not 01.
    QCOMPARE(
        inst.scalar(QStringLiteral(
                        "SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '001' AND VINCODIGO = '000'"))
            .toString(),
        QStringLiteral("1"));
    QCOMPARE(
        inst.scalar(QStringLiteral(
                        "SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINGRUPO = '001' AND VINCODIGO = '001'"))
            .toString(),
        QStringLiteral("01"));
    // The name column is not written by the save.
    QCOMPARE(
        inst.scalar(QStringLiteral("SELECT VINCODIGONOME FROM VINCODIGO WHERE VINCODIGO = '000'")).toString(),
        QStringLiteral("RECURSOS ORDINÁRIOS"));

    // Saving with nothing changed still confirms.
    child<QPushButton>(&w, "btnOK")->click();
    // Two confirmations in all, one per click.
    QCOMPARE(texts(inst.messages()), (QStringList{kSucesso, kSucesso}));
}

void TestGuiRelationships::fundingSourceVoltar() {
    TestInstallation inst;
    seedSources(inst);
    installList(QStringLiteral("TCEPB_RECEITAEXT_2010.XML")); // the folder exists
    // A two-entry funding list, so a rewrite by the lookup from built-in data would show up as 23
    // rows.
    writeList(QStringLiteral("TCEPB_FONTE_RECURSO_2010.XML"),
              {{QStringLiteral("00"), QStringLiteral("Ordinários")},
               {QStringLiteral("14"), QStringLiteral("SUS")}});
    inst.closeDb();
    inst.dm();
    TFrmRelacionarFonte w;
    w.show();
    auto* m = qobject_cast<CachedTableModel*>(w.grade()->model());
    // Voltar in the lookup leaves the row as it was.
    w.grade()->setCurrentIndex(m->index(2, 1));
    // Voltar in the lookup must leave row 2's code 14 and nothing pending.
    answerLookup(QStringLiteral("00"), "btncancelar");
    QTest::keyClick(w.grade(), Qt::Key_F2);
    QCOMPARE(w.cdsFonte().text(2, QStringLiteral("VINCODIGO_TCE")), QStringLiteral("14"));
    QVERIFY(!w.cdsFonte().hasChanges());
    // The list in the file was not replaced by the built-in one.
    QCOMPARE(DataPacket::load(td() + QStringLiteral("TCEPB_FONTE_RECURSO_2010.XML")).rowCount(), 2);

    // Voltar in the window drops what was typed.
    QVERIFY(m->setData(m->index(2, 0), QStringLiteral("93")));
    // Voltar in the window rejects the dialog: the typed 93 never reaches VINCODIGO, and no
    // message is shown.
    child<QPushButton>(&w, "btncancelar")->click();
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(
        inst.scalar(QStringLiteral("SELECT VINCODIGO_TCE FROM VINCODIGO WHERE VINCODIGO = '014'")).toString(),
        QStringLiteral("14"));
    QVERIFY(inst.messages().shown.isEmpty());
}

// QTEST_MAIN creates the QApplication the widgets need and runs the private slots in declaration
// order.
QTEST_MAIN(TestGuiRelationships)
#include "tst_gui_relationships.moc"
