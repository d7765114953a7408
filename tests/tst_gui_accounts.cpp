// The two windows that set the sending month of accounts: listing by entity
// or by account, "Alterar Todas", saving in one transaction, losing pending
// changes on Aplicar, Filtrar and Voltar, the date cell and the colours.

#include "editors/UContaContabilPI.h"
#include "editors/UContaCorrentePI.h"
#include "tests/support/Fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "tests/support/GuiHarness.h"

#include <memory>

namespace {

// Builds a QStringList from UTF-8 literals, so accented texts such as "CÂMARA MUNICIPAL" come out
// the same as the window's own strings.
QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

// True when the window's focus widget is w itself or one of its children. It is false when the
// window has no focus widget at all.
bool hasFocus(QWidget* w) {
    QWidget* focus = w->window()->focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// Insertion date given to every dated row in Setup. original() returns it for every account except
// the two undated ones.
const QDate kJan = QDate(2012, 1, 10);

// Two entities, four bank accounts and five accounting accounts (one of each
// without an insertion date).
struct Setup {
    // Fills the tables before any window is created. Each test builds its own Setup, so no test
    // sees another's saved dates.
    Setup() : inst(2012) {
        inst.insert(QStringLiteral("CADCLI"), {{"MEXER", QStringLiteral("2012")}});
        inst.insert(QStringLiteral("TABEMPRESA"),
                    {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA MUNICIPAL")}});
        inst.insert(QStringLiteral("TABEMPRESA"),
                    {{"EMPRESA", 2}, {"NOME", QStringLiteral("CÂMARA MUNICIPAL")}});
        // Entity 1 owns 4001-0 and 3003-5, and entity 2 owns 1002-7 and 2004-X. Only 3003-5 has no
        // DT_INSERIR.
        const struct {
            const char* conta;
            int empresa;
            bool dated;
        } bank[] = {{"4001-0", 1, true}, {"1002-7", 2, true}, {"3003-5", 1, false}, {"2004-X", 2, true}};
        for (const auto& b : bank)
            inst.insert(QStringLiteral("DESCON"),
                        {{"CONTA", QString::fromUtf8(b.conta)},
                         {"EMPRESA", b.empresa},
                         {"BANCO", QStringLiteral("001")},
                         {"AGENCIA", QStringLiteral("1234")},
                         {"RECUR", QStringLiteral("CONTA ") + QString::fromUtf8(b.conta)},
                         {"BALCO", QStringLiteral("111201")},
                         {"DT_INSERIR", b.dated ? QVariant(kJan) : QVariant()}});
        // The windows show each accounting account as BALCO followed by the two-digit entity. For
        // example, {1, "111201"} is listed as 11120101, which is the undated row.
        const struct {
            int empresa;
            const char* balco;
            bool dated;
        } plan[] = {{1, "111101", true},
                    {2, "111101", true},
                    {1, "111201", false},
                    {1, "211101", true},
                    {2, "111199", true}};
        for (const auto& p : plan)
            inst.insert(QStringLiteral("CONPLA_QORA"),
                        {{"EMPRESA", p.empresa},
                         {"BALCO", QString::fromUtf8(p.balco)},
                         {"TITCO", QStringLiteral("TITULO ") + QString::fromUtf8(p.balco)},
                         {"D_C", QStringLiteral("D")},
                         {"DT_INSERIR", p.dated ? QVariant(kJan) : QVariant()}});
        inst.closeDb();
        inst.dm();
    }

    // Reads the stored date straight from the table. A null column gives an invalid QDate, which
    // is what original() returns for the undated account.
    QDate bankDate(const QString& conta) {
        const QDate v =
            inst.scalar(QStringLiteral("SELECT DT_INSERIR FROM DESCON WHERE CONTA = ") + fb::quoted(conta))
                .toDate();
        inst.closeDb();
        return v;
    }
    // By the account as listed: code and entity.
    QDate planDate(const QString& conta) {
        // Splits the listed key back into its parts. For example, "11119902" gives BALCO '111199'
        // and EMPRESA = 02, so the query finds the row that was inserted for entity 2.
        const QDate v =
            inst.scalar(QStringLiteral("SELECT DT_INSERIR FROM CONPLA_QORA WHERE BALCO = %1 AND EMPRESA = %2")
                            .arg(fb::quoted(conta.left(6)), conta.mid(6)))
                .toDate();
        inst.closeDb();
        return v;
    }
    // Chooses the table that matches the window under test, so loops can compare one list of keys
    // against either table.
    QDate dateOf(bool bank, const QString& conta) { return bank ? bankDate(conta) : planDate(conta); }
    // The date each account had when Setup inserted it. 3003-5 and 11120101 are undated and give
    // an invalid QDate; all other accounts give kJan. This must be kept in step with the tables
    // above.
    QDate original(bool bank, const QString& conta) {
        const bool undated = bank ? conta == u"3003-5" : conta == u"11120101";
        return undated ? QDate() : kJan;
    }

    TestInstallation inst;
};

// Kept in sorted order, because the tests compare it with sorted(shown(...)) or with the grid's
// account order.
const QStringList kBank = list({"1002-7", "2004-X", "3003-5", "4001-0"});
// Listed keys of the five plan rows, in the BALCO-plus-entity form used by planDate().
const QStringList kPlan = list({"11110101", "11110102", "11119902", "11120101", "21110101"});

// Returns the shared base type, so every data-driven test runs the same steps on either window.
std::unique_ptr<TfrmContaPI> makeWindow(bool bank) {
    if (bank)
        return std::make_unique<TfrmContaCorrentePI>();
    return std::make_unique<TfrmContaContabilPI>();
}

// Waits until the window is active, so that later clicks, key presses and focus checks reach a
// live window. If it never comes up, the whole run stops.
void showWindow(QDialog* w) {
    w->show();
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the window did not come up");
}

// The accounts the grid shows, by the key the user sees.
QStringList shown(const TfrmContaPI& w) {
    QStringList out;
    for (int row : w.shownRows())
        out.append(w.table()->text(row, QStringLiteral("CONTA")));
    return out;
}

// Takes the list by value, so the caller's list keeps its order.
QStringList sorted(QStringList l) {
    l.sort();
    return l;
}

// Narrows the list as the user does: an entity of the selector, or the start
// of the accounting accounts. Nothing when the text is null.
void narrow(TfrmContaPI& w, bool bank, const QString& filter) {
    if (filter.isNull())
        return;
    if (bank) {
        child<QComboBox>(&w, "cboEnt")->setCurrentIndex(filter.toInt());
    } else {
        child<QLineEdit>(&w, "edConta")->setText(filter);
    }
    child<QPushButton>(&w, "BitAplicar")->click();
}

} // namespace

// Each slot with a matching _data slot runs once for every row that slot adds.
class TestGuiAccounts : public QObject {
    Q_OBJECT

private slots:
    void currentAccountsByEntity_data();
    void currentAccountsByEntity();
    void alterarTodasAndSave_data();
    void alterarTodasAndSave();
    void alterarTodasRefusesAnInvalidDate_data();
    void alterarTodasRefusesAnInvalidDate();
    void pendingChangesAreDropped_data();
    void pendingChangesAreDropped();
    void failedSaveKeepsEverythingPending();
    void gridEditsAreSaved_data();
    void gridEditsAreSaved();
    void cellColours_data();
    void cellColours();
};

void TestGuiAccounts::currentAccountsByEntity_data() {
    QTest::addColumn<int>("entity"); // item of the selector; -1 leaves the list as opened
    QTest::addColumn<QStringList>("accounts");
    // Both the unfiltered list and the consolidated item show all four bank accounts.
    QTest::newRow("as opened") << -1 << kBank;
    QTest::newRow("entity 2") << 2 << list({"1002-7", "2004-X"});
    QTest::newRow("entity 1") << 1 << list({"3003-5", "4001-0"});
    QTest::newRow("consolidated") << 0 << kBank;
}

void TestGuiAccounts::currentAccountsByEntity() {
    QFETCH(int, entity);
    QFETCH(QStringList, accounts);
    Setup s;
    TfrmContaCorrentePI w;
    showWindow(&w);
    // The title is compared exactly, character for character.
    QCOMPARE(w.windowTitle(), QStringLiteral("Acerta Conta Corrente para Exportar para o  SAGRES"));
    auto* cbo = child<QComboBox>(&w, "cboEnt");
    QStringList items;
    for (int i = 0; i < cbo->count(); ++i)
        items.append(cbo->itemText(i));
    QCOMPARE(items, list({"00 - CONSOLIDADO", "01 - PREFEITURA MUNICIPAL", "02 - CÂMARA MUNICIPAL"}));
    QCOMPARE(cbo->currentIndex(), 0);
    QStringList titles;
    for (int c = 0; c < w.model()->columnCount(); ++c)
        titles.append(w.model()->headerData(c, Qt::Horizontal).toString());
    // Column order as the bank window presents it. NOME, checked below, is looked up by name
    // rather than by position.
    QCOMPARE(titles, list({"DATA", "CONTA", "BC", "AG", "TITULO", "PLANO", "EP", "ENTIDADE"}));

    // Row -1 skips the selector and Aplicar, so the list is checked as it opened.
    if (entity >= 0) {
        cbo->setCurrentIndex(entity);
        child<QPushButton>(&w, "BitAplicar")->click();
    }
    QCOMPARE(shown(w), accounts); // in account order
    QVERIFY(s.inst.messages().shown.isEmpty());
    // The joined entity name is shown, only the date can be edited.
    const QModelIndex name =
        w.model()->index(w.shownRows().first(), w.model()->columnOf(QStringLiteral("NOME")));
    QVERIFY(!name.data().toString().isEmpty());
    QVERIFY(!(w.model()->flags(name) & Qt::ItemIsEditable));
}

void TestGuiAccounts::alterarTodasAndSave_data() {
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("filter"); // see narrow()
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("bank, all") << true << QString() << kBank;
    QTest::newRow("bank, entity 2") << true << QStringLiteral("2") << list({"1002-7", "2004-X"});
    // With no filter, all five plan rows change.
    QTest::newRow("plan, all") << false << QString() << kPlan;
    // "1111" matches the three codes that start with it, but not 11120101 or 21110101.
    QTest::newRow("plan, starting 1111")
        << false << QStringLiteral("1111") << list({"11110101", "11110102", "11119902"});
    // A full eight-character key narrows the list to one account of one entity.
    QTest::newRow("plan, code and entity") << false << QStringLiteral("11110102") << list({"11110102"});
    // A filter of only spaces lists everything, the same as no filter.
    QTest::newRow("plan, blanks") << false << QStringLiteral("   ") << kPlan;
}

void TestGuiAccounts::alterarTodasAndSave() {
    QFETCH(bool, bank);
    QFETCH(QString, filter);
    QFETCH(QStringList, changed);
    Setup s;
    auto w = makeWindow(bank);
    showWindow(w.get());
    narrow(*w, bank, filter);
    QCOMPARE(sorted(shown(*w)), changed);

    // Dates are typed day first, so this is 1 March.
    child<QLineEdit>(w.get(), "EvDateEdit1")->setText(QStringLiteral("01/03/2012"));
    child<QPushButton>(w.get(), "BitAlterar")->click();
    // Alterar Todas writes the date into every row in the table that is currently shown.
    for (int row : w->shownRows())
        QCOMPARE(w->table()->value(row, QStringLiteral("DT_INSERIR")).toDate(), QDate(2012, 3, 1));
    QVERIFY(s.inst.messages().shown.isEmpty());
    // Nothing is written before Salvar.
    for (const QString& conta : bank ? kBank : kPlan)
        QCOMPARE(s.dateOf(bank, conta), s.original(bank, conta));

    // btnOK is Salvar. It must report success exactly once and leave the table with no pending
    // changes.
    child<QPushButton>(w.get(), "btnOK")->click();
    QCOMPARE(s.inst.messages().shown.size(), 1);
    QCOMPARE(s.inst.messages().shown[0].title, QStringLiteral("Atenção"));
    QCOMPARE(s.inst.messages().shown[0].text, QStringLiteral("Informações Salvas Com Sucesso!"));
    QVERIFY(!w->table()->hasChanges());
    // Rows outside the filter keep their first date. For example, with entity 2, 4001-0 stays at
    // kJan and 3003-5 stays undated.
    for (const QString& conta : bank ? kBank : kPlan)
        QCOMPARE(s.dateOf(bank, conta),
                 changed.contains(conta) ? QDate(2012, 3, 1) : s.original(bank, conta));
    // The window stays open after a successful save.
    QVERIFY(w->isVisible());
}

void TestGuiAccounts::alterarTodasRefusesAnInvalidDate_data() {
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("refused");
    // An empty date, 31 February and a half-typed date are all refused.
    QTest::newRow("bank, empty") << true << QString() << QString() << true;
    QTest::newRow("plan, empty") << false << QString() << QString() << true;
    QTest::newRow("plan, 31 February") << false << QStringLiteral("31/02/2012") << QString() << true;
    QTest::newRow("bank, half typed") << true << QStringLiteral("01/03") << QString() << true;
    // Filter "9" matches no plan code, so the list is empty. A valid date then raises no message
    // and changes nothing.
    QTest::newRow("plan, empty list")
        << false << QStringLiteral("01/03/2012") << QStringLiteral("9") << false;
}

void TestGuiAccounts::alterarTodasRefusesAnInvalidDate() {
    QFETCH(bool, bank);
    QFETCH(QString, date);
    QFETCH(QString, filter);
    QFETCH(bool, refused);
    Setup s;
    auto w = makeWindow(bank);
    showWindow(w.get());
    narrow(*w, bank, filter);
    auto* edit = child<QLineEdit>(w.get(), "EvDateEdit1");
    edit->setText(date);
    // Focus is moved away first, so that hasFocus(edit) below proves the refusal puts focus back
    // on the date field.
    child<QPushButton>(w.get(), "btncancelar")->setFocus();
    child<QPushButton>(w.get(), "BitAlterar")->click();
    if (refused) {
        QCOMPARE(s.inst.messages().shown.size(), 1);
        QCOMPARE(s.inst.messages().shown[0].text, QStringLiteral("Data Inválida!"));
        QCOMPARE(s.inst.messages().shown[0].icon, MessageIcon::Warning);
        QVERIFY(hasFocus(edit));
    } else {
        QVERIFY(s.inst.messages().shown.isEmpty());
    }
    // Every row in the table is checked, hidden ones included. No row may have picked up the date.
    for (int row = 0; row < w->table()->rowCount(); ++row)
        QCOMPARE(w->table()->value(row, QStringLiteral("DT_INSERIR")).toDate(),
                 s.original(bank, w->table()->text(row, QStringLiteral("CONTA"))));
}

void TestGuiAccounts::pendingChangesAreDropped_data() {
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("how"); // "apply", "voltar" or "escape"
    // Aplicar in the bank window and Filtrar in the plan window are the same BitAplicar button.
    QTest::newRow("bank, Aplicar") << true << QStringLiteral("apply");
    QTest::newRow("plan, Filtrar") << false << QStringLiteral("apply");
    QTest::newRow("bank, Voltar") << true << QStringLiteral("voltar");
    QTest::newRow("plan, Esc") << false << QStringLiteral("escape");
}

void TestGuiAccounts::pendingChangesAreDropped() {
    QFETCH(bool, bank);
    QFETCH(QString, how);
    Setup s;
    auto w = makeWindow(bank);
    showWindow(w.get());
    child<QLineEdit>(w.get(), "EvDateEdit1")->setText(QStringLiteral("01/05/2012"));
    child<QPushButton>(w.get(), "BitAlterar")->click();
    // Re-applying the filter reloads the list and drops the date set by Alterar Todas, before
    // anything has been saved.
    if (how == u"apply") {
        child<QPushButton>(w.get(), "BitAplicar")->click();
        QCOMPARE(sorted(shown(*w)), bank ? kBank : kPlan);
        for (int row : w->shownRows())
            QCOMPARE(w->table()->value(row, QStringLiteral("DT_INSERIR")).toDate(),
                     s.original(bank, w->table()->text(row, QStringLiteral("CONTA"))));
        // Saving now writes nothing of what was dropped.
        child<QPushButton>(w.get(), "btnOK")->click();
    } else {
        // Esc and Voltar (btncancelar) both close the dialog as Rejected, without a message and
        // without pending changes.
        if (how == u"escape")
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            child<QPushButton>(w.get(), "btncancelar")->click();
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(!w->isVisible());
        QVERIFY(s.inst.messages().shown.isEmpty());
        QVERIFY(!w->table()->hasChanges());
    }
    // On every path the stored dates are left as Setup wrote them.
    for (const QString& conta : bank ? kBank : kPlan)
        QCOMPARE(s.dateOf(bank, conta), s.original(bank, conta));
}

// A save that fails partway must write nothing, show no message and keep all edits pending, so the
// same save can be repeated.
void TestGuiAccounts::failedSaveKeepsEverythingPending() {
    Setup s;
    TfrmContaContabilPI w;
    showWindow(&w);
    // The computed account code is no change of the user's.
    QVERIFY(!w.table()->hasChanges());
    child<QLineEdit>(&w, "EvDateEdit1")->setText(QStringLiteral("01/06/2012"));
    child<QPushButton>(&w, "BitAlterar")->click();
    // Meanwhile another user removes one account.
    s.inst.exec(QStringLiteral("DELETE FROM CONPLA_QORA WHERE EMPRESA = 2 AND BALCO = '111199'"));
    s.inst.closeDb();
    child<QPushButton>(&w, "btnOK")->click();
    QVERIFY(s.inst.messages().shown.isEmpty());
    // 11119902 is skipped because its row is gone. The other four must still hold their original
    // dates.
    for (const QString& conta : kPlan)
        if (conta != u"11119902")
            QCOMPARE(s.planDate(conta), s.original(false, conta));
    QVERIFY(w.table()->hasChanges());

    // Once the account is back, the same save goes through in full.
    s.inst.insert(QStringLiteral("CONPLA_QORA"),
                  {{"EMPRESA", 2}, {"BALCO", QStringLiteral("111199")}, {"DT_INSERIR", QVariant(kJan)}});
    s.inst.closeDb();
    child<QPushButton>(&w, "btnOK")->click();
    QCOMPARE(s.inst.messages().shown.size(), 1);
    QCOMPARE(s.inst.messages().shown[0].text, QStringLiteral("Informações Salvas Com Sucesso!"));
    for (const QString& conta : kPlan)
        QCOMPARE(s.planDate(conta), QDate(2012, 6, 1));
}

void TestGuiAccounts::gridEditsAreSaved_data() {
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    // Each row opens the grid editor on one cell of one account, types the text and saves. The row
    // gives the value expected in the table.
    QTest::newRow("bank date") << true << "1002-7"
                               << "DT_INSERIR"
                               << "15/03/2012" << QVariant(QDate(2012, 3, 15));
    // Day first: the 4th of March, not the 3rd of April.
    QTest::newRow("plan date, day first") << false << "11110102"
                                          << "DT_INSERIR"
                                          << "04/03/2012" << QVariant(QDate(2012, 3, 4));
    // An empty cell is stored as NULL, which the test checks against the null QVariant.
    QTest::newRow("bank date cleared") << true << "4001-0"
                                       << "DT_INSERIR"
                                       << "" << QVariant();
    // An impossible date leaves the stored value at kJan.
    QTest::newRow("bank date not a date") << true << "4001-0"
                                          << "DT_INSERIR"
                                          << "31/02/2012" << QVariant(kJan);
    // The title column of the plan window is edited and saved as typed.
    QTest::newRow("plan title") << false << "21110101"
                                << "TITCO"
                                << "OUTRO TITULO" << QVariant(QStringLiteral("OUTRO TITULO"));
}

void TestGuiAccounts::gridEditsAreSaved() {
    QFETCH(bool, bank);
    QFETCH(QString, conta);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    Setup s;
    auto w = makeWindow(bank);
    showWindow(w.get());
    // Finds the table row of the account. QVERIFY ends the test if it is not listed.
    const std::optional<int> row = w->table()->locate(QStringLiteral("CONTA"), conta);
    QVERIFY(row);
    const QModelIndex cell = w->model()->index(*row, w->model()->columnOf(field));
    // The grid needs focus before edit(), so that the editor it opens becomes the application's
    // focus widget and can be picked up as a QLineEdit.
    w->grid()->setFocus();
    w->grid()->setCurrentIndex(cell);
    w->grid()->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Clears the existing text, so the keys typed replace it instead of being added to it.
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, typed);
    // Salvar posts the edit under way.
    child<QPushButton>(w.get(), "btnOK")->click();
    QCOMPARE(s.inst.messages().shown.size(), 1);
    QCOMPARE(s.inst.messages().shown[0].text, QStringLiteral("Informações Salvas Com Sucesso!"));
    // Builds the same WHERE clause that bankDate() and planDate() use, with the key split into
    // BALCO and entity for plan rows.
    const QString where = bank ? QStringLiteral("DESCON WHERE CONTA = ") + fb::quoted(conta)
                               : QStringLiteral("CONPLA_QORA WHERE BALCO = %1 AND EMPRESA = %2")
                                     .arg(fb::quoted(conta.left(6)), conta.mid(6));
    // The whole QVariant is compared, so a cleared date must come back as null and not as an empty
    // string.
    QCOMPARE(s.inst.scalar(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + where), stored);
    s.inst.closeDb();
}

void TestGuiAccounts::cellColours_data() {
    QTest::addColumn<bool>("bank");
    QTest::addColumn<QString>("filter");
    QTest::newRow("bank") << true << QString();
    QTest::newRow("plan") << false << QString();
    QTest::newRow("plan, filtered") << false << QStringLiteral("11");
}

void TestGuiAccounts::cellColours() {
    QFETCH(bool, bank);
    QFETCH(QString, filter);
    Setup s;
    auto w = makeWindow(bank);
    showWindow(w.get());
    narrow(*w, bank, filter);
    const int dateColumn = w->model()->columnOf(QStringLiteral("DT_INSERIR"));
    const int lastColumn = w->model()->columnCount() - 1;
    // Bands follow the position in the shown list, not the model row. With a filter, the first
    // visible row always gets kOddRow even when rows before it are hidden.
    int position = 0;
    for (int row : w->shownRows()) {
        const QColor band = position++ % 2 == 0 ? TfrmContaPI::kOddRow : TfrmContaPI::kEvenRow;
        // An undated date cell is painted kNoDate in place of its band. Other cells keep the band.
        const bool undated = w->table()->value(row, QStringLiteral("DT_INSERIR")).isNull();
        QCOMPARE(w->model()->index(row, dateColumn).data(Qt::BackgroundRole).value<QColor>(),
                 undated ? TfrmContaPI::kNoDate : band);
        // The last column checks the plain band colour and black text on every row.
        QCOMPARE(w->model()->index(row, lastColumn).data(Qt::BackgroundRole).value<QColor>(), band);
        QCOMPARE(w->model()->index(row, lastColumn).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(Qt::black));
    }
    // Makes sure the loop checked at least one row. Filter "11" still shows four plan rows.
    QVERIFY(position > 0);
    // The grid's selection colour comes from its palette, not from the model.
    QCOMPARE(w->grid()->palette().color(QPalette::Highlight), TfrmContaPI::kSelected);
}

// QTEST_MAIN creates the application object and runs every private slot in order.
QTEST_MAIN(TestGuiAccounts)
#include "tst_gui_accounts.moc"
