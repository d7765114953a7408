// The insertion-date fixer and its query window, driven as the user does:
// references offered by exercise, the three groups moving DT_INSERIR, the
// refusals that change nothing, and the lookups that fill the code fields.

#include "app/DialogServices.h"
#include "tests/support/Fixture.h"
#include "utilities/UAcerto.h"
#include "utilities/UConsulta.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

#include "tests/support/GuiHarness.h"

namespace {

// The widgets and the table of one group of the fixer.
struct GroupNames {
    // Object names of the code field, the reference selector, the Executar button and the lookup
    // button, then the table and key column the group updates.
    const char* code;
    const char* reference;
    const char* run;
    const char* lookup;
    QString table;
    QString key;
};

// Any group other than programa or acao gives the unit group.
GroupNames groupNames(const QString& group) {
    if (group == u"programa")
        return {"Edit1",
                "cboAno",
                "BitBtn1",
                "btnconsulta",
                QStringLiteral("TABPROGRAMA"),
                QStringLiteral("PROGRAMA")};
    if (group == u"acao")
        return {"Edit2",
                "cboAno2",
                "BitBtn2",
                "SpeedButton1",
                QStringLiteral("TABPROJATIV"),
                QStringLiteral("PROJATIV")};
    return {
        "Edit3", "cboAno3", "BitBtn4", "SpeedButton2", QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO")};
}

// True when the window's focus widget is w or inside it, as with the line edit of an editable
// combo.
bool hasFocus(QWidget* w) {
    QWidget* focus = w->window()->focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

// Expects an item in column 0 of every row.
QStringList column0(QTableWidget* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out.append(grid->item(r, 0)->text());
    return out;
}

// An exercise with three records in each table, all inserted on 15 January,
// and the fixer shown on it.
struct Setup {
    // Each code is inserted into all three tables with the same DT_INSERIR, and CADCLI's MEXER
    // holds the exercise. window is declared after inst, so it is built before this body runs;
    // whatever it shows from these rows is read after construction.
    explicit Setup(int year, const QStringList& codes = {QStringLiteral("0012"), QStringLiteral("1200"),
                                                         QStringLiteral("0300")})
        : inst(year) {
        inst.insert(QStringLiteral("CADCLI"), {{"MEXER", QString::number(year)}});
        const QVariant inserted = QDate(year, 1, 15);
        for (const QString& code : codes) {
            inst.insert(
                QStringLiteral("TABPROGRAMA"),
                {{"PROGRAMA", code}, {"NOME", QStringLiteral("PROGRAMA ") + code}, {"DT_INSERIR", inserted}});
            inst.insert(
                QStringLiteral("TABPROJATIV"),
                {{"PROJATIV", code}, {"NOME", QStringLiteral("ACAO ") + code}, {"DT_INSERIR", inserted}});
            inst.insert(
                QStringLiteral("TABUNIDADE"),
                {{"CODLO", code}, {"NOME", QStringLiteral("UNIDADE ") + code}, {"DT_INSERIR", inserted}});
        }
        inst.closeDb();
        inst.dm();
    }

    // qFatal stops the whole run, since a failure here could not stop the calling test.
    void show() {
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the fixer did not come up");
    }

    // fb::quoted makes codes containing a quote, such as 1'2, safe to place in the query; the
    // connection is closed after reading, as the constructor does.
    QDate insertedOn(const GroupNames& g, const QString& code) {
        const QVariant v = inst.scalar(
            QStringLiteral("SELECT DT_INSERIR FROM %1 WHERE %2 = ").arg(g.table, g.key) + fb::quoted(code));
        inst.closeDb();
        return v.toDate();
    }

    TestInstallation inst;
    TfrmAcerto window;
};

} // namespace

class TestGuiUtilities : public QObject {
    Q_OBJECT

private slots:
    void referencesOfTheExercise_data();
    void referencesOfTheExercise();
    void executarMovesTheInsertionDate_data();
    void executarMovesTheInsertionDate();
    void executarRefusesAndChangesNothing_data();
    void executarRefusesAndChangesNothing();
    void databaseErrorIsReportedAndRolledBack();
    void lookupListsSearchesAndReturns_data();
    void lookupListsSearchesAndReturns();
    void lookupWithoutChoiceKeepsTheCode_data();
    void lookupWithoutChoiceKeepsTheCode();
};

void TestGuiUtilities::referencesOfTheExercise_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("offered");
    QTest::newRow("2007") << 2007 << true;
    QTest::newRow("2009") << 2009 << true;
    QTest::newRow("2010") << 2010 << true;
    QTest::newRow("2006") << 2006 << false;
    QTest::newRow("2012") << 2012 << false;
}

void TestGuiUtilities::referencesOfTheExercise() {
    QFETCH(int, year);
    QFETCH(bool, offered);
    Setup s(year);
    s.show();
    QCOMPARE(s.window.windowTitle(), QStringLiteral("Acerta Informações Gerais para Importação"));
    // Rows cover exercises that are offered and ones that are not; those not offered get an empty
    // selector.
    QStringList expected;
    if (offered)
        for (int m = 1; m <= 12; ++m)
            expected.append(QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(year));
    for (const char* name : {"cboAno", "cboAno2", "cboAno3"}) {
        auto* combo = child<QComboBox>(&s.window, name);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        QCOMPARE(items, expected);
        QVERIFY(combo->isEditable());
        // Offered, none chosen yet.
        QCOMPARE(combo->currentText(), QString());
    }
    QVERIFY(s.inst.messages().shown.isEmpty());
    const QList<QPushButton*> buttons = s.window.findChildren<QPushButton*>();
    const auto todas = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) {
        return b->text() == QStringLiteral("Colocar todas as Contas na Referência");
    });
    QVERIFY(todas != buttons.end());
    // The button that puts all accounts in the reference exists but stays hidden.
    QVERIFY(!(*todas)->isVisible());

    // Executar before a reference is picked is refused, whatever is offered.
    child<QLineEdit>(&s.window, "Edit1")->setText(QStringLiteral("1200"));
    child<QPushButton>(&s.window, "BitBtn1")->click();
    QCOMPARE(s.inst.messages().shown.size(), 1);
    QCOMPARE(s.inst.messages().shown[0].text,
             QStringLiteral("Selecione um Referência Antes de Executar ..."));
    QVERIFY(hasFocus(child<QComboBox>(&s.window, "cboAno")));
    QCOMPARE(s.insertedOn(groupNames(QStringLiteral("programa")), QStringLiteral("1200")),
             QDate(year, 1, 15));
}

void TestGuiUtilities::executarMovesTheInsertionDate_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("code");
    // A pick selects a listed entry; -1 types the reference into the editable selector instead.
    QTest::addColumn<int>("pick");          // index in the selector; -1 types the reference
    QTest::addColumn<QString>("reference"); // typed when pick is -1
    QTest::addColumn<QDate>("expected");
    QTest::newRow("programme, typed") << 2012 << "programa"
                                      << "1200" << -1 << "03.2012" << QDate(2012, 3, 1);
    QTest::newRow("action, typed") << 2012 << "acao"
                                   << "0300" << -1 << "11.2012" << QDate(2012, 11, 1);
    // The typed month may lie in the year after the exercise; DT_INSERIR becomes the first day of
    // that month.
    QTest::newRow("unit, typed") << 2012 << "unidade"
                                 << "0012" << -1 << "01.2013" << QDate(2013, 1, 1);
    QTest::newRow("programme, listed") << 2010 << "programa"
                                       << "0012" << 11 << "" << QDate(2010, 12, 1);
    QTest::newRow("unit, listed") << 2009 << "unidade"
                                  << "1200" << 4 << "" << QDate(2009, 5, 1);
    // A code with a quote is matched and updated as plain text.
    QTest::newRow("code with a quote") << 2012 << "programa"
                                       << "1'2" << -1 << "06.2012" << QDate(2012, 6, 1);
    // Blanks around the reference are ignored.
    QTest::newRow("blanks around the reference") << 2012 << "acao"
                                                 << "1200" << -1 << " 07.2012 " << QDate(2012, 7, 1);
}

void TestGuiUtilities::executarMovesTheInsertionDate() {
    QFETCH(int, year);
    QFETCH(QString, group);
    QFETCH(QString, code);
    QFETCH(int, pick);
    QFETCH(QString, reference);
    QFETCH(QDate, expected);
    // A fourth code containing a quote joins the three defaults.
    Setup s(year,
            {QStringLiteral("0012"), QStringLiteral("1200"), QStringLiteral("0300"), QStringLiteral("1'2")});
    s.show();
    const GroupNames g = groupNames(group);
    auto* combo = child<QComboBox>(&s.window, g.reference);
    if (pick >= 0)
        combo->setCurrentIndex(pick);
    else
        combo->setEditText(reference);
    child<QLineEdit>(&s.window, g.code)->setText(code);
    child<QPushButton>(&s.window, g.run)->click();

    QCOMPARE(s.inst.messages().shown.size(), 1);
    const UserMessage shown = s.inst.messages().shown[0];
    QCOMPARE(shown.text, QStringLiteral("Operação Efetuada Com Sucesso!"));
    QCOMPARE(shown.title, QStringLiteral("ATENÇÃO"));
    QCOMPARE(shown.icon, MessageIcon::Information);
    QCOMPARE(s.insertedOn(g, code), expected);
    // Only that record moved, in no other table.
    for (const QString& other : {QStringLiteral("0012"), QStringLiteral("1200"), QStringLiteral("0300")})
        if (other != code)
            QCOMPARE(s.insertedOn(g, other), QDate(year, 1, 15));
    for (const QString& otherGroup :
         {QStringLiteral("programa"), QStringLiteral("acao"), QStringLiteral("unidade")})
        if (otherGroup != group)
            QCOMPARE(s.insertedOn(groupNames(otherGroup), code), QDate(year, 1, 15));
}

void TestGuiUtilities::executarRefusesAndChangesNothing_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // "reference", "code" or "" (not checked)
    // Format and missing-field refusals use the plain title; lookup refusals use the ATENÇÃO
    // title.
    const QString plain = QStringLiteral("TCE-PB");
    const QString atencao = QStringLiteral("ATENÇÃO");
    const QString invalid = QStringLiteral("Referência Inválida, Informe no Formato MM.AAAA ...");
    QTest::newRow("no reference") << "programa"
                                  << ""
                                  << "1200" << plain << "Selecione um Referência Antes de Executar ..."
                                  << "reference";
    // With both fields empty the reference is checked first.
    QTest::newRow("no reference before no code")
        << "unidade"
        << ""
        << "" << plain << "Selecione um Referência Antes de Executar ..."
        << "reference";
    QTest::newRow("no programme") << "programa"
                                  << "03.2012"
                                  << "" << plain << "Digite um Programa Antes de Executar ..."
                                  << "code";
    QTest::newRow("no action") << "acao"
                               << "03.2012"
                               << "" << plain << "Digite uma Ação Antes de Executar ..."
                               << "code";
    QTest::newRow("no unit") << "unidade"
                             << "03.2012"
                             << "" << plain << "Digite uma Unidade Antes de Executar ..."
                             << "code";
    // A reference must be two digits from 01 to 12, a dot and a four-digit year; each of the next
    // rows breaks one of these.
    QTest::newRow("month 13") << "programa"
                              << "13.2012"
                              << "1200" << plain << invalid << "reference";
    QTest::newRow("month 00") << "acao"
                              << "00.2012"
                              << "1200" << plain << invalid << "reference";
    QTest::newRow("one-digit month") << "unidade"
                                     << "3.2012"
                                     << "1200" << plain << invalid << "reference";
    QTest::newRow("slash") << "programa"
                           << "03/2012"
                           << "1200" << plain << invalid << "reference";
    QTest::newRow("quote in the reference") << "programa"
                                            << "03.2012'"
                                            << "1200" << plain << invalid << "reference";
    // 9999 does not exist at all.
    QTest::newRow("programme not found")
        << "programa"
        << "03.2012"
        << "9999" << atencao << "Programa Não Encontrada, Verifique a Existencia dessa Conta"
        << "";
    // 12 does not match 0012 or 1200: the code must match exactly, not by prefix or by digits.
    QTest::newRow("action not found")
        << "acao"
        << "03.2012"
        << "12" << atencao << "Ação Não Encontrada, Verifique a Existencia dessa Conta"
        << "";
    // The quoted condition is taken as a literal code, so nothing matches.
    QTest::newRow("unit not found") << "unidade"
                                    << "03.2012"
                                    << "0012' OR ''='" << atencao
                                    << "Unidade Não Encontrada, Verifique a Existência dessa Unidade"
                                    << "";
    // A code longer than the column is refused as not found, with no database error.
    QTest::newRow("code longer than the column")
        << "programa"
        << "03.2012"
        << "12000" << atencao << "Programa Não Encontrada, Verifique a Existencia dessa Conta"
        << "";
}

void TestGuiUtilities::executarRefusesAndChangesNothing() {
    QFETCH(QString, group);
    QFETCH(QString, reference);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Setup s(2012);
    s.show();
    const GroupNames g = groupNames(group);
    auto* combo = child<QComboBox>(&s.window, g.reference);
    auto* edit = child<QLineEdit>(&s.window, g.code);
    combo->setEditText(reference);
    edit->setText(code);
    child<QPushButton>(&s.window, g.run)->click();

    QCOMPARE(s.inst.messages().shown.size(), 1);
    QCOMPARE(s.inst.messages().shown[0].title, title);
    QCOMPARE(s.inst.messages().shown[0].text, message);
    if (focus == u"reference")
        QVERIFY(hasFocus(combo));
    else if (focus == u"code")
        QVERIFY(hasFocus(edit));
    // All nine records across the three tables keep their date.
    for (const QString& group :
         {QStringLiteral("programa"), QStringLiteral("acao"), QStringLiteral("unidade")})
        for (const QString& c : {QStringLiteral("0012"), QStringLiteral("1200"), QStringLiteral("0300")})
            QCOMPARE(s.insertedOn(groupNames(group), c), QDate(2012, 1, 15));
}

void TestGuiUtilities::databaseErrorIsReportedAndRolledBack() {
    Setup s(2012);
    // The lookup succeeds, the update fails in the database.
    s.inst.exec(QStringLiteral("CREATE EXCEPTION E_BLOQUEADA 'unidade bloqueada'"));
    s.inst.exec(QStringLiteral("CREATE TRIGGER TABUNIDADE_BLOQUEIO FOR TABUNIDADE BEFORE UPDATE AS "
                               "BEGIN EXCEPTION E_BLOQUEADA; END"));
    s.inst.closeDb();
    s.show();
    child<QComboBox>(&s.window, "cboAno3")->setEditText(QStringLiteral("04.2012"));
    child<QLineEdit>(&s.window, "Edit3")->setText(QStringLiteral("0300"));
    child<QPushButton>(&s.window, "BitBtn4")->click();
    QCOMPARE(s.inst.messages().shown.size(), 1);
    QCOMPARE(s.inst.messages().shown[0].title, QStringLiteral("ATENÇÃO"));
    QCOMPARE(s.inst.messages().shown[0].text, QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada"));
    // After the failure the unit's date is unchanged.
    QCOMPARE(s.insertedOn(groupNames(QStringLiteral("unidade")), QStringLiteral("0300")), QDate(2012, 1, 15));

    // The window stays usable: another group still works.
    child<QComboBox>(&s.window, "cboAno")->setEditText(QStringLiteral("04.2012"));
    child<QLineEdit>(&s.window, "Edit1")->setText(QStringLiteral("0300"));
    child<QPushButton>(&s.window, "BitBtn1")->click();
    QCOMPARE(s.inst.messages().shown.size(), 2);
    QCOMPARE(s.inst.messages().shown[1].text, QStringLiteral("Operação Efetuada Com Sucesso!"));
    // The programme group still updates its record.
    QCOMPARE(s.insertedOn(groupNames(QStringLiteral("programa")), QStringLiteral("0300")), QDate(2012, 4, 1));
}

void TestGuiUtilities::lookupListsSearchesAndReturns_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("chosen");
    // Search is a case-insensitive substring match: a12 finds A120, and 30 finds only 0300.
    const QStringList all = {QStringLiteral("0012"), QStringLiteral("0300"), QStringLiteral("1200"),
                             QStringLiteral("A120")};
    QTest::newRow("programmes containing 12") << "programa"
                                              << "12" << list({"0012", "1200", "A120"}) << "1200";
    QTest::newRow("all programmes") << "programa"
                                    << "" << all << "0300";
    QTest::newRow("actions, lower case") << "acao"
                                         << "a12" << list({"A120"}) << "A120";
    QTest::newRow("units over their budget lines") << "unidade"
                                                   << "30" << list({"0300"}) << "0300";
    QTest::newRow("all units") << "unidade"
                               << "" << all << "A120";
}

void TestGuiUtilities::lookupListsSearchesAndReturns() {
    QFETCH(QString, group);
    QFETCH(QString, search);
    QFETCH(QStringList, found);
    QFETCH(QString, chosen);
    const QStringList codes = {QStringLiteral("0012"), QStringLiteral("1200"), QStringLiteral("0300"),
                               QStringLiteral("A120")};
    // Four codes in every table, one of them with a letter.
    Setup s(2012, codes);
    // Units with several budget lines, and programmes with their plan's objectives.
    int pk = 1;
    // Two budget lines per unit; the opened list is expected to show each code once despite them.
    for (const QString& code : codes)
        for (int line = 0; line < 2; ++line)
            s.inst.insert(QStringLiteral("DESORC"), {{"PKORC", pk++}, {"EMPRESA", 1}, {"CODLO", code}});
    // Only programme 0300 gets an objective in the plan table.
    s.inst.insert(QStringLiteral("PPATABPROGRAMAS"),
                  {{"PROGRAMA", QStringLiteral("0300")}, {"OBJETIVOS", QStringLiteral("OBJETIVO")}});
    s.inst.closeDb();
    s.show();
    const GroupNames g = groupNames(group);

    QString title;
    QStringList opened, listed;
    bool picked = false;
    // While the lookup is up: record the grid as opened, search, record the result, select the
    // chosen row, then press OK.
    whenShown<TfrmCosulta>([&](TfrmCosulta* consulta) {
        title = consulta->windowTitle();
        opened = column0(consulta->grid());
        opened.sort();
        child<QLineEdit>(consulta, "ED")->setText(search);
        child<QToolButton>(consulta, "SpeedButton1")->click();
        listed = column0(consulta->grid());
        listed.sort();
        for (int r = 0; r < consulta->grid()->rowCount(); ++r)
            if (consulta->grid()->item(r, 0)->text() == chosen) {
                // The cell chosen is in column 1, so the code must come from the row, not from the
                // cell's text.
                consulta->grid()->setCurrentCell(r, 1);
                picked = true;
            }
        child<QPushButton>(consulta, "btnOK")->click();
    });
    child<QToolButton>(&s.window, g.lookup)->click();

    QCOMPARE(title, QStringLiteral("Cosulta ..."));
    QStringList all = codes;
    all.sort();
    QCOMPARE(opened, all);
    QCOMPARE(listed, found);
    QVERIFY(picked);
    auto* edit = child<QLineEdit>(&s.window, g.code);
    // The chosen code fills the group's code field, which takes the focus.
    QCOMPARE(edit->text(), chosen);
    QVERIFY(hasFocus(edit));
    QVERIFY(s.inst.messages().shown.isEmpty());
    // Closing the lookup releases its dimmed level.
    QCOMPARE(dimmedLevelsInUse(), 0);
}

void TestGuiUtilities::lookupWithoutChoiceKeepsTheCode_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("ok");
    // Rows: Cancela after selecting a row; OK on a search that finds nothing; a search with a
    // quote, which finds nothing and raises no error.
    QTest::newRow("Cancela") << "" << false;
    QTest::newRow("OK on an empty list") << "99" << true;
    QTest::newRow("quote in the search text") << "1'" << true;
}

void TestGuiUtilities::lookupWithoutChoiceKeepsTheCode() {
    QFETCH(QString, search);
    QFETCH(bool, ok);
    Setup s(2012);
    s.show();
    auto* edit = child<QLineEdit>(&s.window, "Edit1");
    edit->setText(QStringLiteral("0300"));
    // Focus is moved off the code field so the check below shows the lookup returns it there.
    child<QComboBox>(&s.window, "cboAno")->setFocus();
    int rows = -1;
    whenShown<TfrmCosulta>([&](TfrmCosulta* consulta) {
        // The last row is made current before any search, so Cancela is pressed with a row
        // selected.
        consulta->grid()->setCurrentCell(consulta->grid()->rowCount() - 1, 0);
        if (!search.isEmpty()) {
            child<QLineEdit>(consulta, "ED")->setText(search);
            child<QToolButton>(consulta, "SpeedButton1")->click();
        }
        rows = consulta->grid()->rowCount();
        child<QPushButton>(consulta, ok ? "btnOK" : "btncancelar")->click();
    });
    child<QToolButton>(&s.window, "btnconsulta")->click();
    // Unsearched, the lookup lists the three programmes; both searches leave it empty.
    QCOMPARE(rows, search.isEmpty() ? 3 : 0);
    // Without a choice the code field keeps its text, and focus still returns to it.
    QCOMPARE(edit->text(), QStringLiteral("0300"));
    QVERIFY(hasFocus(edit));
    QVERIFY(s.inst.messages().shown.isEmpty());
}

QTEST_MAIN(TestGuiUtilities)
#include "tst_gui_utilities.moc"
