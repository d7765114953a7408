// The procurement register driven as a user would: a procurement typed,
// checked, saved, changed, deleted and listed by entity; its participants
// picked from the supplier register; the proposal of each participant.

#include "app/DialogServices.h"
#include "editors/LocalizaEmpresa.h"
#include "procurement/PesqFornecedor.h"
#include "procurement/UTCELICITACAO.h"
#include "procurement/UTCEPARTICIPANTES.h"
#include "procurement/UTCEPIPROPOSTAS.h"
#include "tests/support/Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "tests/support/GuiHarness.h"

namespace {

// The pregão modality line as saved after being cut to 30 characters: "0 - Pregão (Eletrônico e
// Press" is exactly 30. The new-procurement test compares the stored MODALIDADE with it, and other
// tests seed it so the list and key windows can show it unchanged.
const QString kPregao30 = QStringLiteral("0 - Pregão (Eletrônico e Press");
// Modality shared by the seeded procurements, participants and proposals. setKey and the SQL
// filters in the participant and proposal tests spell the same text, so all of them refer to one
// procurement key.
const QString kConcorrencia = QStringLiteral("1 - Concorrência");

// True when the window's focus widget is w itself or any widget inside it, so an editor whose
// inner child holds focus still counts. False when the window has no focus widget at all.
bool hasFocus(QWidget* w) {
    QWidget* focus = w->window()->focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// The key presses sent later (F2, F8, Down, Insert, Return) and every hasFocus check depend on the
// window being active. A window that never becomes active stops the whole run with qFatal rather
// than letting later checks fail for unclear reasons.
void showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qFatal("the window did not come up");
}

// Three entities with codes 1, 12 and 2. The entity combo is expected to list them as 12, 2, 1,
// which is the alphabetical order of their names, not the insertion or code order.
void addEntities(TestInstallation& inst) {
    inst.insert(QStringLiteral("TABEMPRESA"),
                {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA MUNICIPAL")}});
    inst.insert(QStringLiteral("TABEMPRESA"),
                {{"EMPRESA", 12}, {"NOME", QStringLiteral("CAMARA MUNICIPAL")}});
    inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 2}, {"NOME", QStringLiteral("FUNDO DE SAUDE")}});
}

// Seeds one TCEPI_LICIT row with a fixed type, a homologation date of 10.03.2012, 2 proposals and
// a fixed description. Tests vary only the key (entity, number, modality) and the amount, which
// defaults to 1000.
void addProcurement(TestInstallation& inst, int empresa, const QString& numero, const QString& modalidade,
                    double valor = 1000.0) {
    inst.insert(QStringLiteral("TCEPI_LICIT"), {{"EMPRESA", empresa},
                                                {"NUMERO", numero},
                                                {"MODALIDADE", modalidade},
                                                {"TIPO", QStringLiteral("2 - Compras e Serviços")},
                                                {"DATAHOMO", d("10.03.2012")},
                                                {"VALOR", valor},
                                                {"PROPOSTA", 2},
                                                {"DESCRICAO", QStringLiteral("MATERIAL DE EXPEDIENTE")}});
}

// Seeds one DESFOR row. INSMF becomes a participant's DOCUMENTO when the supplier is picked, NOME
// is matched by the name search and NOM_FANT by the trade-name search.
void addSupplier(TestInstallation& inst, int codif, const QString& nome, const QString& fantasia,
                 const QString& insmf) {
    inst.insert(QStringLiteral("DESFOR"), {{"CODIF", codif},
                                           {"NOME", nome},
                                           {"NOM_FANT", fantasia},
                                           {"INSMF", insmf},
                                           {"CEPCI", QStringLiteral("JOAO PESSOA")}});
}

// Every participant seeded here belongs to entity 1, procurement 00001/2012, Concorrência. That is
// the same key setKey gives the participants and proposals windows, so those windows list these
// rows.
void addParticipant(TestInstallation& inst, const QString& documento, const QString& nome) {
    inst.insert(QStringLiteral("TCEPI_PARTICIPANTES"), {{"EMPRESA", 1},
                                                        {"NUMERO", QStringLiteral("00001/2012")},
                                                        {"MODALIDADE", kConcorrencia},
                                                        {"DOCUMENTO", documento},
                                                        {"NOME", nome}});
}

// Only called with literal table names; the name is appended straight into the SQL text.
int count(TestInstallation& inst, const QString& table) {
    return inst.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Texts of every message shown so far, in order. Used for compact comparisons and as the failure
// text of QVERIFY2.
QStringList messageTexts(TestInstallation& inst) {
    QStringList out;
    for (const UserMessage& m : inst.messages().shown)
        out.append(m.text);
    return out;
}

// The register window on an installation, shown and active.
struct Register {
    // Members are built before this body runs, so window already exists here. The connection is
    // closed and dm() is called before the window is resized, shown and activated. The tests that
    // build other windows directly repeat the same closeDb/dm pair first.
    explicit Register(TestInstallation& i) : inst(i) {
        inst.closeDb();
        inst.dm();
        window.resize(800, 560);
        showActive(&window);
    }

    // Finds the named child of the register window with type T through child<>.
    template <class T> T* w(const char* name) { return child<T>(&window, name); }
    // Presses the named button through QAbstractButton::click, with no mouse event involved.
    void click(const char* name) { w<QPushButton>(name)->click(); }

    // A complete, valid procurement typed into the first page.
    void fillValid() {
        // Entity 12. The entity check reads this edit, and the picker test later overwrites it
        // with 2.
        w<QLineEdit>("DBEdit3")->setText(QStringLiteral("12"));
        w<QLineEdit>("DBEdit1")->setText(QStringLiteral("00001/2012"));
        // Index 0 of each combo is the first modality and the first object type. The save test
        // expects them stored as the 30-character cuts "0 - Pregão (Eletrônico e Press" and "1 -
        // Obras e Serviços  de Engen".
        w<QComboBox>("DBComboBox1")->setCurrentIndex(0);
        w<QComboBox>("DBComboBox2")->setCurrentIndex(0);
        // Typed as dd/MM/yyyy; the save test reads it back from DATAHOMO as 15 March 2012.
        w<QLineEdit>("EvDBDateEdit1")->setText(QStringLiteral("15/03/2012"));
        // Brazilian format with dot grouping and comma decimals: "1.234,56" is stored as 1234.56,
        // which the save test reads as 123456 whole cents.
        w<QLineEdit>("EvDBNumEdit1")->setText(QStringLiteral("1.234,56"));
        // Number of proposals, stored in PROPOSTA as 3.
        w<QLineEdit>("DBEdit2")->setText(QStringLiteral("3"));
        w<QPlainTextEdit>("DBMemo1")->setPlainText(QStringLiteral("AQUISIÇÃO DE MATERIAL"));
    }

    // Takes the first combo line that begins with the text. Callers pass "1 - " rather than "1"
    // because "1" would also match "12 - CAMARA MUNICIPAL". A text that matches no line stops the
    // run.
    void chooseEntity(const QString& lineStart) {
        auto* combo = w<QComboBox>("cboEntidade");
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(lineStart)) {
                combo->setCurrentIndex(i);
                return;
            }
        qFatal("entity line not listed");
    }

    // One "EMPRESA NUMERO" string per row of cdsVIS, in that dataset's own order, for example "2
    // 00001/2012". The result is empty when the list holds nothing.
    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < window.cdsVIS().rowCount(); ++r)
            out.append(window.cdsVIS().text(r, QStringLiteral("EMPRESA")) + QLatin1Char(' ') +
                       window.cdsVIS().text(r, QStringLiteral("NUMERO")));
        return out;
    }

    // The grid sits on page index 1, so that page is made current first. Events are then processed
    // so the grid has geometry and visualRect returns a real cell. Press, release and double click
    // follow at the cell centre, in the sequence a user's double click produces.
    void doubleClickListRow(int row) {
        QTableView* grid = window.grid();
        window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QCoreApplication::processEvents(); // the page is laid out before it is clicked
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Bound to a TestInstallation that must outlive this Register; every test declares it first,
    // on the same stack.
    TestInstallation& inst;
    TFrmLicitacao window;
};

// The supplier search, answered with the first supplier whose name begins with a text.
void answerSearch(const QString& name) {
    // Registers a handler for the next supplier search shown, so answerSearch must be called
    // before the key that opens the search. The handler picks the name field, types the text, runs
    // the search with BitBtn3 and confirms the current row with BitBtn1.
    whenShown<TFrmPesqFornecedor>([name](TFrmPesqFornecedor* search) {
        child<QRadioButton>(search, "rbRazaoSocial")->click();
        child<QLineEdit>(search, "MaskEdit1")->setText(name);
        child<QPushButton>(search, "BitBtn3")->click();
        child<QPushButton>(search, "BitBtn1")->click();
    });
}

// Sets the key before the window is shown: entity 1, 00001/2012, Concorrência. It matches what
// addParticipant seeds, so the window lists those participants.
template <class Window> void setKey(Window& window) {
    window.setNumero(QStringLiteral("00001/2012"));
    window.setEmpresa(1);
    window.setModalidade(kConcorrencia);
}

} // namespace

class TestGuiProcurement : public QObject {
    Q_OBJECT

private slots:
    // Windows that tests close must not end the application before the remaining slots run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void registerNewProcurement();
    void registerRefusals_data();
    void registerRefusals();
    void registerBlankTextsTaken();
    void registerListByEntity();
    void registerFailedSaveStaysPending();
    void registerDelete_data();
    void registerDelete();
    void registerCancel();
    void registerKeyWindows_data();
    void registerKeyWindows();

    void participantsPickReplaceDelete();
    void participantsRowWithoutSupplier();
    void proposalsOnePerParticipant();

    void supplierSearch_data();
    void supplierSearch();
};

void TestGuiProcurement::registerNewProcurement() {
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00007/2011"), kConcorrencia);
    // One existing procurement of entity 1, so after the save the full list must hold two rows.
    Register reg(inst);
    QCOMPARE(reg.window.windowTitle(), QStringLiteral("Cadastro de Licitações Homologadas"));
    // Until BitBtn1 is pressed the window is in browse mode: the number edit and the entity picker
    // button are both disabled.
    QVERIFY(!reg.window.isEditMode());
    QVERIFY(!reg.w<QLineEdit>("DBEdit1")->isEnabled());
    QVERIFY(!reg.w<QToolButton>("spEntidade")->isEnabled());

    // BitBtn1 starts a new procurement. It enters edit mode, moves to the first page and puts
    // focus in the number edit.
    reg.click("BitBtn1");
    QVERIFY(reg.window.isEditMode());
    QCOMPARE(reg.w<QTabWidget>("PageControl1")->currentIndex(), 0);
    QVERIFY(hasFocus(reg.w<QLineEdit>("DBEdit1")));
    reg.fillValid();
    // The entity through the picker, one dimmed level deep.
    int levels = 0;
    // levels records dimmedLevelsInUse while the picker is up; 1 means exactly one dimmed level
    // was in use when the picker opened.
    whenShown<TFrmPesquisaEmpresa>([&levels](TFrmPesquisaEmpresa* picker) {
        levels = dimmedLevelsInUse();
        // Choosing entity 2 replaces the 12 typed by fillValid. The checks below expect 2 in
        // DBEdit3, with focus returned to that edit.
        if (!picker->locate(QStringLiteral("2")))
            qFatal("entity 2 not listed");
        child<QPushButton>(picker, "btnOk")->click();
    });
    reg.w<QToolButton>("spEntidade")->click();
    QCOMPARE(levels, 1);
    QCOMPARE(reg.w<QLineEdit>("DBEdit3")->text(), QStringLiteral("2"));
    QVERIFY(hasFocus(reg.w<QLineEdit>("DBEdit3")));

    // A valid save shows no message. If one does appear, QVERIFY2 prints all shown texts joined by
    // '|'.
    reg.click("btnOK");
    QVERIFY2(inst.messages().shown.isEmpty(), qPrintable(messageTexts(inst).join(u'|')));
    QCOMPARE(count(inst, QStringLiteral("TCEPI_LICIT")), 2);
    const QString where = QStringLiteral(" FROM TCEPI_LICIT WHERE NUMERO = '00001/2012'");
    QCOMPARE(inst.scalar(QStringLiteral("SELECT EMPRESA") + where).toInt(), 2);
    // The long lines are kept to the column's 30 characters.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT MODALIDADE") + where).toString(), kPregao30);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT TIPO") + where).toString(),
             QStringLiteral("1 - Obras e Serviços  de Engen"));
    QCOMPARE(inst.scalar(QStringLiteral("SELECT DATAHOMO") + where).toDate(), QDate(2012, 3, 15));
    // The amount is compared as whole cents, so the check does not rely on floating-point
    // equality: 1234.56 * 100 gives 123456.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT CAST(VALOR * 100 AS INTEGER)") + where).toInt(), 123456);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT PROPOSTA") + where).toInt(), 3);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT DESCRICAO") + where).toString(),
             QStringLiteral("AQUISIÇÃO DE MATERIAL"));

    // The saved procurement stays shown, in browse mode, beside the full list.
    QVERIFY(!reg.window.isEditMode());
    // After the save, cdsLICITA holds only the saved procurement and has no pending changes.
    QCOMPARE(reg.window.cdsLICITA().rowCount(), 1);
    QVERIFY(!reg.window.cdsLICITA().hasChanges());
    QCOMPARE(reg.w<QLineEdit>("DBEdit1")->text(), QStringLiteral("00001/2012"));
    QCOMPARE(reg.w<QLineEdit>("EvDBNumEdit1")->text(), QStringLiteral("1.234,56"));
    QVERIFY(!reg.w<QLineEdit>("DBEdit1")->isEnabled());
    // The full list is back, with the combo on TODAS, and holds "2 00001/2012" before "1
    // 00007/2011".
    QCOMPARE(reg.listed(), (QStringList{QStringLiteral("2 00001/2012"), QStringLiteral("1 00007/2011")}));
    QCOMPARE(reg.w<QComboBox>("cboEntidade")->currentText(), QStringLiteral("TODAS"));
}

// Each row spoils one field of otherwise valid input and names the single message expected. An
// empty value clears the field.
void TestGuiProcurement::registerRefusals_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QString format = QStringLiteral("O Campo Número da Licitação deve ser formatado assim: NNNNNAAAA");
    const QString fill = QStringLiteral("O Campo deve ser Preenchido !");
    // "1234 /2012" has only four digits before the slash, padded with a space to keep the same
    // length, and is refused with the format message.
    QTest::newRow("number of four digits")
        << QStringLiteral("DBEdit1") << QStringLiteral("1234 /2012") << format;
    // An empty number gets the format message, not the fill message the other fields give.
    QTest::newRow("number empty") << QStringLiteral("DBEdit1") << QString() << format;
    QTest::newRow("modality") << QStringLiteral("DBComboBox1") << QString() << fill;
    QTest::newRow("object type") << QStringLiteral("DBComboBox2") << QString() << fill;
    QTest::newRow("entity") << QStringLiteral("DBEdit3") << QString() << fill;
    QTest::newRow("date empty") << QStringLiteral("EvDBDateEdit1") << QString() << fill;
    // An impossible date such as 31/02 is refused with the same message as an empty date.
    QTest::newRow("date impossible") << QStringLiteral("EvDBDateEdit1") << QStringLiteral("31/02/2012")
                                     << fill;
    // A zero amount is refused like an empty one.
    QTest::newRow("amount zero") << QStringLiteral("EvDBNumEdit1") << QStringLiteral("0,00") << fill;
    QTest::newRow("amount empty") << QStringLiteral("EvDBNumEdit1") << QString() << fill;
    QTest::newRow("proposals") << QStringLiteral("DBEdit2") << QString() << fill;
    QTest::newRow("description") << QStringLiteral("DBMemo1") << QString() << fill;
}

void TestGuiProcurement::registerRefusals() {
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);
    TestInstallation inst;
    addEntities(inst);
    Register reg(inst);
    reg.click("BitBtn1");
    reg.fillValid();
    QWidget* target = reg.window.findChild<QWidget*>(control);
    QVERIFY(target);
    // Editable combos take the text through setEditText and the memo through setPlainText. Every
    // other control named in the data rows is a QLineEdit, which the static_cast relies on.
    if (auto* combo = qobject_cast<QComboBox*>(target))
        combo->setEditText(value);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->setPlainText(value);
    else
        static_cast<QLineEdit*>(target)->setText(value);
    // Focus is moved away from the spoiled field: to DBEdit2, or to DBEdit3 when DBEdit2 is the
    // one spoiled. The later hasFocus(target) check can then only pass if the refusal itself moved
    // focus back to the faulty field.
    reg.w<QLineEdit>("DBEdit2")->setFocus();
    if (control == u"DBEdit2")
        reg.w<QLineEdit>("DBEdit3")->setFocus();

    // A refusal shows exactly one ATENÇÃO information message, keeps edit mode and writes nothing.
    reg.click("btnOK");
    const auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("ATENÇÃO"));
    QCOMPARE(shown[0].icon, MessageIcon::Information);
    QCOMPARE(shown[0].text, message);
    QVERIFY(hasFocus(target));
    QVERIFY(reg.window.isEditMode());
    QCOMPARE(count(inst, QStringLiteral("TCEPI_LICIT")), 0);

    // Mended, the same procurement goes through.
    reg.fillValid();
    reg.click("btnOK");
    QCOMPARE(inst.messages().shown.size(), 1);
    QCOMPARE(count(inst, QStringLiteral("TCEPI_LICIT")), 1);
}

void TestGuiProcurement::registerBlankTextsTaken() {
    TestInstallation inst;
    addEntities(inst);
    Register reg(inst);
    reg.click("BitBtn1");
    reg.fillValid();
    // Blanks are a text, not an empty field: the checks let them through.
    reg.w<QComboBox>("DBComboBox2")->setEditText(QStringLiteral(" "));
    reg.w<QPlainTextEdit>("DBMemo1")->setPlainText(QStringLiteral("   "));
    reg.click("btnOK");
    QVERIFY2(inst.messages().shown.isEmpty(), qPrintable(messageTexts(inst).join(u'|')));
    QCOMPARE(inst.scalar(QStringLiteral("SELECT CHAR_LENGTH(TIPO) || '/' || CHAR_LENGTH(DESCRICAO) FROM "
                                        "TCEPI_LICIT WHERE NUMERO = '00001/2012'"))
                 .toString(),
             QStringLiteral("1/3"));
}

void TestGuiProcurement::registerListByEntity() {
    TestInstallation inst;
    addEntities(inst);
    // Entity 1's numbers are inserted as 00002 then 00001; listing them back as 00001, 00002 shows
    // the list is ordered by NUMERO.
    addProcurement(inst, 1, QStringLiteral("00002/2012"), kConcorrencia, 1234.56);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    addProcurement(inst, 12, QStringLiteral("00003/2012"), kPregao30, 50.5);
    Register reg(inst);

    auto* combo = reg.w<QComboBox>("cboEntidade");
    QStringList lines;
    for (int i = 0; i < combo->count(); ++i)
        lines.append(combo->itemText(i));
    // TODAS comes first, then one "code - name" line per entity, sorted by name.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("TODAS"), QStringLiteral("12 - CAMARA MUNICIPAL"),
                          QStringLiteral("2 - FUNDO DE SAUDE"), QStringLiteral("1 - PREFEITURA MUNICIPAL")}));
    // The combo carries a dynamic "tag" property, expected to be 99.
    QCOMPARE(combo->property("tag").toInt(), 99);
    // The list starts empty even though three procurements exist.
    QVERIFY(reg.listed().isEmpty()); // nothing until an entity is chosen

    reg.chooseEntity(QStringLiteral("12 - "));
    QCOMPARE(reg.listed(), QStringList{QStringLiteral("12 00003/2012")});
    reg.chooseEntity(QStringLiteral("1 - "));
    QCOMPARE(reg.listed(), (QStringList{QStringLiteral("1 00001/2012"), QStringLiteral("1 00002/2012")}));
    reg.chooseEntity(QStringLiteral("2 - "));
    // Entity 2 has no procurement, so its list is empty.
    QVERIFY(reg.listed().isEmpty());
    reg.chooseEntity(QStringLiteral("TODAS"));
    QCOMPARE(reg.listed().size(), 3);

    // The list shows amounts as currency and dates as the user reads them.
    QAbstractItemModel* model = reg.window.grid()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Licitação"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    // Under TODAS, ordered by number, row 1 is 00002/2012 with 1234.56 shown as "R$ 1.234,56".
    // Column 3 shows the seeded 10.03.2012 as 10/03/2012.
    QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("R$ 1.234,56"));
    QCOMPARE(model->index(1, 3).data().toString(), QStringLiteral("10/03/2012"));
    // Rows alternate between two background colours: row 0 gets the first, row 1 the second.
    QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xE6));
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF7, 0xF7, 0xEF));

    // A double click shows the row on the first page, read-only.
    reg.doubleClickListRow(2);
    QCOMPARE(reg.w<QTabWidget>("PageControl1")->currentIndex(), 0);
    QCOMPARE(reg.w<QLineEdit>("DBEdit1")->text(), QStringLiteral("00003/2012"));
    QCOMPARE(reg.w<QLineEdit>("DBEdit3")->text(), QStringLiteral("12"));
    QCOMPARE(reg.w<QComboBox>("DBComboBox1")->currentText(), kPregao30);
    QCOMPARE(reg.w<QLineEdit>("EvDBDateEdit1")->text(), QStringLiteral("10/03/2012"));
    QCOMPARE(reg.w<QLineEdit>("EvDBNumEdit1")->text(), QStringLiteral("50,50"));
    QCOMPARE(reg.w<QPlainTextEdit>("DBMemo1")->toPlainText(), QStringLiteral("MATERIAL DE EXPEDIENTE"));
    QVERIFY(!reg.window.isEditMode());
    QVERIFY(inst.messages().shown.isEmpty());
}

void TestGuiProcurement::registerFailedSaveStaysPending() {
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    addProcurement(inst, 1, QStringLiteral("00002/2012"), kConcorrencia);
    // A participant of 00002/2012, so the test can see it follow its procurement when the number
    // changes.
    inst.insert(QStringLiteral("TCEPI_PARTICIPANTES"), {{"EMPRESA", 1},
                                                        {"NUMERO", QStringLiteral("00002/2012")},
                                                        {"MODALIDADE", kConcorrencia},
                                                        {"DOCUMENTO", QStringLiteral("11.111.111/0001-11")}});
    Register reg(inst);
    reg.chooseEntity(QStringLiteral("TODAS"));
    // Under TODAS, ordered by number, row 1 is 00002/2012.
    reg.doubleClickListRow(1);
    QCOMPARE(reg.w<QLineEdit>("DBEdit1")->text(), QStringLiteral("00002/2012"));

    // Renumbered onto an existing procurement: refused by the database.
    reg.click("BitBtn2");
    QVERIFY(reg.window.isEditMode());
    // The new number collides with the existing 00001/2012 row under the same entity and modality.
    reg.w<QLineEdit>("DBEdit1")->setText(QStringLiteral("00001/2012"));
    reg.click("btnOK");
    // The database refusal shows one "Erro" message. The window leaves edit mode, but the modified
    // row stays in cdsLICITA, and the stored row still carries 00002/2012.
    const auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Erro"));
    QVERIFY2(shown[0].text.startsWith(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária!")),
             qPrintable(shown[0].text));
    QVERIFY(!reg.window.isEditMode());
    QCOMPARE(reg.window.cdsLICITA().rowCount(), 1);
    QVERIFY(reg.window.cdsLICITA().isModified(0)); // kept for another try
    QCOMPARE(
        inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_LICIT WHERE NUMERO = '00002/2012'")).toInt(),
        1);

    // Another number goes through, and the participants follow their procurement.
    reg.click("BitBtn2");
    reg.w<QLineEdit>("DBEdit1")->setText(QStringLiteral("00009/2012"));
    reg.click("btnOK");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT LIST(NUMERO, ',') FROM (SELECT NUMERO FROM TCEPI_LICIT "
                                        "ORDER BY NUMERO)"))
                 .toString(),
             QStringLiteral("00001/2012,00009/2012"));
    QCOMPARE(inst.scalar(QStringLiteral("SELECT NUMERO FROM TCEPI_PARTICIPANTES")).toString(),
             QStringLiteral("00009/2012"));
    QVERIFY(!reg.window.cdsLICITA().hasChanges());
    QCOMPARE(reg.w<QLineEdit>("DBEdit1")->text(), QStringLiteral("00009/2012"));
}

void TestGuiProcurement::registerDelete_data() {
    // answer is the reply given to the confirmation question. withParticipant adds a participant
    // to 00001/2012, and the database then refuses the delete. left is the TCEPI_LICIT count
    // afterwards, and error is how the second message must begin.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("withParticipant");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("error"); // start of the database message, empty when none
    QTest::newRow("yes") << true << false << 1 << QString();
    QTest::newRow("no") << false << false << 2 << QString();
    QTest::newRow("yes, with participants")
        << true << true << 2 << QStringLiteral("Atenção!!! \r\rExistem Registros que dependem");
}

void TestGuiProcurement::registerDelete() {
    QFETCH(bool, answer);
    QFETCH(bool, withParticipant);
    QFETCH(int, left);
    QFETCH(QString, error);
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    addProcurement(inst, 12, QStringLiteral("00002/2012"), kConcorrencia);
    if (withParticipant)
        addParticipant(inst, QStringLiteral("11.111.111/0001-11"), QStringLiteral("FORNECEDOR"));
    Register reg(inst);
    // Set before any click, so the confirmation question is answered with this value and no user
    // is needed.
    inst.messages().answer = answer;

    // Nothing shown: nothing to delete, nothing asked.
    reg.click("BitBtn3");
    QVERIFY(inst.messages().shown.isEmpty());

    // Entity 1 lists only 00001/2012, which row 0 then loads.
    reg.chooseEntity(QStringLiteral("1 - "));
    reg.doubleClickListRow(0);
    reg.click("BitBtn3");
    const auto& shown = inst.messages().shown;
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown[0].title, QStringLiteral("Aviso"));
    QCOMPARE(shown[0].text, QStringLiteral("Deseja excluir a Licitação ?"));
    QCOMPARE(shown[0].icon, MessageIcon::Question);
    // One message when no error occurs (the question only); two when the database refuses the
    // delete.
    QCOMPARE(shown.size(), error.isEmpty() ? 1 : 2);
    if (!error.isEmpty())
        QVERIFY2(shown[1].text.startsWith(error), qPrintable(shown[1].text));
    // Answering yes leaves 1 row, answering no leaves 2, and yes with a participant is refused and
    // also leaves 2.
    QCOMPARE(count(inst, QStringLiteral("TCEPI_LICIT")), left);

    // Whatever the answer: the first page empties and the list shows everything.
    QCOMPARE(reg.window.cdsLICITA().rowCount(), 0);
    QCOMPARE(reg.w<QLineEdit>("DBEdit3")->text(), QString());
    QVERIFY(!reg.window.isEditMode());
    QCOMPARE(reg.listed().size(), left);
    QCOMPARE(reg.w<QComboBox>("cboEntidade")->currentText(), QStringLiteral("TODAS"));
}

void TestGuiProcurement::registerCancel() {
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    Register reg(inst);

    reg.click("BitBtn1");
    reg.fillValid();
    // Cancelling a new procurement drops it: cdsLICITA is empty and the fields are cleared.
    reg.click("bntCancela");
    QVERIFY(!reg.window.isEditMode());
    QCOMPARE(reg.window.cdsLICITA().rowCount(), 0);
    QCOMPARE(reg.w<QLineEdit>("DBEdit2")->text(), QString());
    // With no record left, OK stores nothing and the table keeps its one row. The messages list is
    // cleared next, so whatever this refusal showed does not count later.
    reg.click("btnOK"); // nothing left to save: refused
    QCOMPARE(count(inst, QStringLiteral("TCEPI_LICIT")), 1);

    // A change cancelled brings the stored values back.
    inst.messages().shown.clear();
    reg.chooseEntity(QStringLiteral("TODAS"));
    reg.doubleClickListRow(0);
    reg.click("BitBtn2");
    // The proposals count is changed from 2 to 9 and then cancelled. The stored 2 comes back with
    // no pending change, so the following OK shows no message and the database still reads 2.
    reg.w<QLineEdit>("DBEdit2")->setText(QStringLiteral("9"));
    reg.click("bntCancela");
    QCOMPARE(reg.w<QLineEdit>("DBEdit2")->text(), QStringLiteral("2"));
    QVERIFY(!reg.window.cdsLICITA().hasChanges());
    reg.click("btnOK");
    QVERIFY(inst.messages().shown.isEmpty());
    QCOMPARE(inst.scalar(QStringLiteral("SELECT PROPOSTA FROM TCEPI_LICIT")).toInt(), 2);
}

void TestGuiProcurement::registerKeyWindows_data() {
    QTest::addColumn<QString>("button");
    // BitBtn4 opens the participants window and BitBtn5 the proposals window.
    QTest::newRow("Participantes") << QStringLiteral("BitBtn4");
    QTest::newRow("Propostas") << QStringLiteral("BitBtn5");
}

void TestGuiProcurement::registerKeyWindows() {
    QFETCH(QString, button);
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 12, QStringLiteral("00005/2012"), kPregao30);
    Register reg(inst);
    auto* b = reg.window.findChild<QPushButton*>(button);
    QVERIFY(b);

    // With no procurement loaded, either button shows only the ATENÇÃO message "Selecione uma
    // licitação ...".
    b->click();
    QCOMPARE(messageTexts(inst), QStringList{QStringLiteral("Selecione uma licitação ...")});
    QCOMPARE(inst.messages().shown[0].title, QStringLiteral("ATENÇÃO"));

    reg.chooseEntity(QStringLiteral("TODAS"));
    reg.doubleClickListRow(0);
    QString numero, modalidade, labels, title;
    int empresa = 0;
    // Copies the key the child window received, plus its title and labels, then closes it with
    // btncancelar. It is registered with whenShown before the click that opens the window.
    const auto read = [&](auto* window) {
        numero = window->numero();
        empresa = window->empresa();
        modalidade = window->modalidade();
        title = window->windowTitle();
        labels = child<QLabel>(window, "lblLicitacao")->text() + u'|' +
                 child<QLabel>(window, "lblModalidade")->text();
        child<QPushButton>(window, "btncancelar")->click();
    };
    if (button == u"BitBtn4")
        whenShown<TFrmParticipantes>(read);
    else
        whenShown<TFrmPropostas>(read);
    b->click();
    QCOMPARE(numero, QStringLiteral("00005/2012"));
    QCOMPARE(empresa, 12);
    QCOMPARE(modalidade, kPregao30);
    QCOMPARE(title, button == u"BitBtn4" ? QStringLiteral("Lista de Participantes")
                                         : QStringLiteral("Cadastro das Propostas"));
    QCOMPARE(labels, QStringLiteral("Licitação: 00005/2012|Modalidade: ") + kPregao30);
    // Once the child window is closed, no dimmed level is left in use, and no message is added
    // beyond the first.
    QCOMPARE(dimmedLevelsInUse(), 0);
    QCOMPARE(inst.messages().shown.size(), 1);
}

void TestGuiProcurement::participantsPickReplaceDelete() {
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    addSupplier(inst, 1, QStringLiteral("JOSE DA SILVA"), QStringLiteral("JS"),
                QStringLiteral("111.111.111-11"));
    addSupplier(inst, 2, QStringLiteral("MARIA SOUZA"), QStringLiteral("MS"),
                QStringLiteral("22.222.222/0001-22"));
    addSupplier(inst, 3, QStringLiteral("PEDRO LIMA"), QStringLiteral("PL"),
                QStringLiteral("33.333.333/0001-33"));
    // All rows are inserted before the connection is closed and dm() is called, and both happen
    // before the window is built.
    inst.closeDb();
    inst.dm();
    TFrmParticipantes window;
    // The key is set before the window is shown, so its list is built for that procurement.
    setKey(window);
    showActive(&window);
    QTableView* grid = window.grid();
    QCOMPARE(window.cdsPAT().rowCount(), 0);
    // The first column header carries the hints for the two keys: F2 searches and F8 deletes.
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral(" PROPONENTES                        F2 Pesquisa - F8 Excluir"));

    // F2 on the empty list adds the supplier chosen.
    answerSearch(QStringLiteral("jose"));
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(window.cdsPAT().rowCount(), 1);
    QCOMPARE(window.cdsPAT().text(0, QStringLiteral("NOME")), QStringLiteral("JOSE DA SILVA"));
    // Moving below the last row opens a line, once; F2 fills it.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(window.cdsPAT().rowCount(), 2);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(window.cdsPAT().rowCount(), 2);
    QCOMPARE(grid->currentIndex().row(), 1);
    answerSearch(QStringLiteral("maria"));
    QTest::keyClick(grid, Qt::Key_F2);
    // Rows live only in cdsPAT until btnOK; the table is still empty.
    QCOMPARE(count(inst, QStringLiteral("TCEPI_PARTICIPANTES")), 0); // nothing written before the save

    // btnOK writes both participants and shows the success message. Their DOCUMENTO values are the
    // suppliers' INSMF, listed in document order.
    child<QPushButton>(&window, "btnOK")->click();
    QCOMPARE(messageTexts(inst), QStringList{QStringLiteral("Operação Concluída Com Sucesso!")});
    QCOMPARE(inst.scalar(QStringLiteral("SELECT LIST(DOCUMENTO, ',') FROM (SELECT DOCUMENTO FROM "
                                        "TCEPI_PARTICIPANTES WHERE EMPRESA = 1 AND NUMERO = '00001/2012' AND "
                                        "MODALIDADE = '1 - Concorrência' ORDER BY DOCUMENTO)"))
                 .toString(),
             QStringLiteral("111.111.111-11,22.222.222/0001-22"));

    // F2 on a participant replaces it; F8 removes the current one at once.
    inst.insert(QStringLiteral("TCEPI_PROPOSTA"), {{"EMPRESA", 1},
                                                   {"NUMERO", QStringLiteral("00001/2012")},
                                                   {"MODALIDADE", kConcorrencia},
                                                   {"DOCUMENTO", QStringLiteral("22.222.222/0001-22")}});
    // locate returns a result whose value() is the row index. With two rows the other participant
    // is at 1 - maria, for example 0 when MARIA is at row 1.
    const int maria = window.cdsPAT().locate(QStringLiteral("NOME"), QStringLiteral("MARIA SOUZA")).value();
    const int jose = 1 - maria;
    grid->setCurrentIndex(grid->model()->index(jose, 0));
    answerSearch(QStringLiteral("pedro"));
    // F2 on JOSE's row replaces him with PEDRO LIMA. F8 on MARIA's row then removes her without
    // any question, leaving one row.
    QTest::keyClick(grid, Qt::Key_F2);
    grid->setCurrentIndex(grid->model()->index(maria, 0));
    QTest::keyClick(grid, Qt::Key_F8);
    QCOMPARE(window.cdsPAT().rowCount(), 1);
    QCOMPARE(inst.messages().shown.size(), 1); // no confirmation asked
    // The second save adds a second success message and leaves only PEDRO's row in the table.
    child<QPushButton>(&window, "btnOK")->click();
    QCOMPARE(inst.messages().shown.size(), 2);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT LIST(DOCUMENTO || ' ' || NOME) FROM TCEPI_PARTICIPANTES"))
                 .toString(),
             QStringLiteral("33.333.333/0001-33 PEDRO LIMA"));
    // The removed participant's proposal stays in its table.
    QCOMPARE(count(inst, QStringLiteral("TCEPI_PROPOSTA")), 1);
}

void TestGuiProcurement::participantsRowWithoutSupplier() {
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    addSupplier(inst, 1, QStringLiteral("JOSE DA SILVA"), QStringLiteral("JS"),
                QStringLiteral("111.111.111-11"));
    inst.closeDb();
    inst.dm();
    TFrmParticipantes window;
    setKey(window);
    showActive(&window);
    QTableView* grid = window.grid();

    // A line typed without F2 lacks the key: refused, nothing written, no success.
    QTest::keyClick(grid, Qt::Key_Insert);
    grid->model()->setData(grid->model()->index(0, 0), QStringLiteral("FORNECEDOR DIGITADO"));
    child<QPushButton>(&window, "btnOK")->click();
    const auto& shown = inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Erro"));
    QVERIFY2(shown[0].text.contains(QStringLiteral("Campo de Preencimento Obrigatório")),
             qPrintable(shown[0].text));
    QCOMPARE(count(inst, QStringLiteral("TCEPI_PARTICIPANTES")), 0);

    // F2 on the same line completes it.
    answerSearch(QStringLiteral("jose"));
    QTest::keyClick(grid, Qt::Key_F2);
    child<QPushButton>(&window, "btnOK")->click();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, QStringLiteral("Operação Concluída Com Sucesso!"));
    QCOMPARE(count(inst, QStringLiteral("TCEPI_PARTICIPANTES")), 1);

    // A supplier search left with nothing listed changes nothing.
    whenShown<TFrmPesqFornecedor>(
        [](TFrmPesqFornecedor* search) { child<QPushButton>(search, "BitBtn1")->click(); });
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(window.cdsPAT().text(0, QStringLiteral("DOCUMENTO")), QStringLiteral("111.111.111-11"));
    QVERIFY(!window.cdsPAT().hasChanges());
}

void TestGuiProcurement::proposalsOnePerParticipant() {
    TestInstallation inst;
    addEntities(inst);
    addProcurement(inst, 1, QStringLiteral("00001/2012"), kConcorrencia);
    addProcurement(inst, 1, QStringLiteral("00002/2012"), kConcorrencia);
    addParticipant(inst, QStringLiteral("111.111.111-11"), QStringLiteral("JOSE DA SILVA"));
    addParticipant(inst, QStringLiteral("22.222.222/0001-22"), QStringLiteral("MARIA SOUZA"));
    addParticipant(inst, QStringLiteral("33.333.333/0001-33"), QStringLiteral("PEDRO LIMA"));
    // Another procurement's participant is not listed here.
    inst.insert(QStringLiteral("TCEPI_PARTICIPANTES"), {{"EMPRESA", 1},
                                                        {"NUMERO", QStringLiteral("00002/2012")},
                                                        {"MODALIDADE", kConcorrencia},
                                                        {"DOCUMENTO", QStringLiteral("44.444.444/0001-44")}});
    inst.closeDb();
    inst.dm();
    {
        TFrmPropostas window;
        setKey(window);
        showActive(&window);
        // Opening the window yields one line per participant of the key, 3 here, with VALOR and
        // SITUACAO null.
        QCOMPARE(window.cdsPRO().rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            QVERIFY(window.cdsPRO().value(r, QStringLiteral("VALOR")).isNull());
            QVERIFY(window.cdsPRO().value(r, QStringLiteral("SITUACAO")).isNull());
        }
        // Insert adds no line: the lines come only from the participants.
        QTest::keyClick(window.grid(), Qt::Key_Insert);
        QCOMPARE(window.cdsPRO().rowCount(), 3);
        // Cancelling rejects the dialog, and none of the generated lines reach TCEPI_PROPOSTA.
        child<QPushButton>(&window, "btncancelar")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }
    QCOMPARE(count(inst, QStringLiteral("TCEPI_PROPOSTA")), 0);
    {
        TFrmPropostas window;
        setKey(window);
        showActive(&window);
        QTableView* grid = window.grid();
        const int pedro =
            window.cdsPRO().locate(QStringLiteral("NOME"), QStringLiteral("PEDRO LIMA")).value();
        // The name column cannot be edited, while the amount column accepts "1.500,25" and
        // displays "R$ 1.500,25".
        QVERIFY(!(grid->model()->flags(grid->model()->index(pedro, 0)) & Qt::ItemIsEditable));
        QVERIFY(grid->model()->setData(grid->model()->index(pedro, 2), QStringLiteral("1.500,25")));
        QCOMPARE(grid->model()->index(pedro, 2).data().toString(), QStringLiteral("R$ 1.500,25"));
        // The outcome is picked from its lines and kept as the leading digit.
        grid->setCurrentIndex(grid->model()->index(pedro, 3));
        grid->edit(grid->currentIndex());
        auto* pick = grid->findChild<QComboBox*>(QStringLiteral("cbSituacao"));
        QVERIFY(pick);
        QCOMPARE(pick->itemText(1), QStringLiteral("1 - Vencedora"));
        pick->setCurrentIndex(1);
        // The save writes all three lines, including the two with no value, and leaves no pending
        // change. PEDRO's row reads SITUACAO "1" and 150025 whole cents.
        child<QPushButton>(&window, "btnOK")->click();
        QCOMPARE(messageTexts(inst), QStringList{QStringLiteral("Operação Concluída Com Sucesso!")});
        QVERIFY(!window.cdsPRO().hasChanges());
    }
    QCOMPARE(count(inst, QStringLiteral("TCEPI_PROPOSTA")), 3);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT SITUACAO || ' ' || CAST(VALOR * 100 AS INTEGER) FROM "
                                        "TCEPI_PROPOSTA WHERE DOCUMENTO = '33.333.333/0001-33'"))
                 .toString(),
             QStringLiteral("1 150025"));
    QCOMPARE(
        inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TCEPI_PROPOSTA WHERE VALOR IS NULL AND NUMERO = "
                                   "'00001/2012' AND MODALIDADE = '1 - Concorrência' AND EMPRESA = 1"))
            .toInt(),
        2);

    // A participant added later gets its line the next time; the others keep theirs.
    addParticipant(inst, QStringLiteral("55.555.555/0001-55"), QStringLiteral("ANA COSTA"));
    inst.closeDb();
    TFrmPropostas window;
    setKey(window);
    showActive(&window);
    // Four lines: the three stored ones load unchanged, and ANA's is the single pending change, an
    // inserted row that carries her name.
    QCOMPARE(window.cdsPRO().rowCount(), 4);
    QCOMPARE(window.cdsPRO().changeCount(), 1);
    const int ana =
        window.cdsPRO().locate(QStringLiteral("DOCUMENTO"), QStringLiteral("55.555.555/0001-55")).value();
    QVERIFY(window.cdsPRO().isInserted(ana));
    QCOMPARE(window.cdsPRO().text(ana, QStringLiteral("NOME")), QStringLiteral("ANA COSTA"));
}

void TestGuiProcurement::supplierSearch_data() {
    // option is the field radio button. filter is the contains/begins-with radio button, left at
    // its default when empty. codes are the CODIGO values expected, in order.
    QTest::addColumn<QString>("option"); // radio button
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codes");
    // A code search matches exactly: "12" finds 12, not 1 or 112.
    QTest::newRow("code 12") << QStringLiteral("rbCodigo") << QString() << QStringLiteral("12")
                             << QList<int>{12};
    // The three SILVA names, listed as 112, 1, 12: ANA, JOSE, SILVA E FILHOS, ordered by name.
    QTest::newRow("name contains silva") << QStringLiteral("rbRazaoSocial") << QStringLiteral("rbContem")
                                         << QStringLiteral("silva") << QList<int>{112, 1, 12};
    // Only SILVA E FILHOS LTDA begins with "silva".
    QTest::newRow("name begins with silva")
        << QStringLiteral("rbRazaoSocial") << QStringLiteral("rbComecaCom") << QStringLiteral("silva")
        << QList<int>{12};
    // Both trade names begin with "mercad", yet 3 comes before 1. That is the order of their names
    // (COMERCIAL before JOSE), not of the trade names themselves.
    QTest::newRow("trade name begins") << QStringLiteral("rbNomeFantasia") << QStringLiteral("rbComecaCom")
                                       << QStringLiteral("mercad") << QList<int>{3, 1};
    // The apostrophe in the text is matched as a literal character and finds COMERCIAL D'AVILA.
    QTest::newRow("quote in the name") << QStringLiteral("rbRazaoSocial") << QStringLiteral("rbContem")
                                       << QStringLiteral("d'avila") << QList<int>{3};
    // A code text containing quotes lists nobody and shows no message.
    QTest::newRow("quote in the code")
        << QStringLiteral("rbCodigo") << QString() << QStringLiteral("1' OR '1'='1") << QList<int>{};
    // Blanks alone list every supplier, ordered by name.
    QTest::newRow("empty: everyone by name")
        << QStringLiteral("rbRazaoSocial") << QString() << QStringLiteral("  ") << QList<int>{112, 3, 1, 12};
}

void TestGuiProcurement::supplierSearch() {
    QFETCH(QString, option);
    QFETCH(QString, filter);
    QFETCH(QString, text);
    QFETCH(QList<int>, codes);
    TestInstallation inst;
    addSupplier(inst, 1, QStringLiteral("JOSE DA SILVA"), QStringLiteral("MERCADINHO JS"),
                QStringLiteral("111.111.111-11"));
    addSupplier(inst, 12, QStringLiteral("SILVA E FILHOS LTDA"), QStringLiteral("SF"),
                QStringLiteral("12.121.212/0001-12"));
    addSupplier(inst, 112, QStringLiteral("ANA SILVA"), QStringLiteral("AS"),
                QStringLiteral("112.112.112-11"));
    addSupplier(inst, 3, QStringLiteral("COMERCIAL D'AVILA"), QStringLiteral("MERCADO D'AVILA"),
                QStringLiteral("33.333.333/0001-33"));
    inst.closeDb();
    inst.dm();
    TFrmPesqFornecedor search;
    showActive(&search);
    QCOMPARE(search.windowTitle(), QStringLiteral("Pesquisa Fornecedor"));
    // Nothing is listed until the first search, and the filter group stays disabled until a field
    // is chosen.
    QCOMPARE(search.Query1().rowCount(), 0); // empty until the first search
    auto* filtro = child<QWidget>(&search, "RadioGroup2");
    QVERIFY(!filtro->isEnabled());

    child<QRadioButton>(&search, option.toLatin1().constData())->click();
    // The filter group is enabled for every field except the code.
    QCOMPARE(filtro->isEnabled(), option != u"rbCodigo");
    if (!filter.isEmpty()) {
        child<QRadioButton>(&search, filter.toLatin1().constData())->click();
        // Choosing a filter moves focus to the text edit.
        QVERIFY(hasFocus(child<QLineEdit>(&search, "MaskEdit1")));
    }
    auto* edit = child<QLineEdit>(&search, "MaskEdit1");
    edit->setText(text);
    // Enter runs the search and leaves the window open.
    QTest::keyClick(edit, Qt::Key_Return); // Enter searches
    QVERIFY(search.isVisible());

    QList<int> found;
    for (int r = 0; r < search.Query1().rowCount(); ++r)
        found.append(search.Query1().value(r, QStringLiteral("CODIGO")).toInt());
    QCOMPARE(found, codes);
    QVERIFY(inst.messages().shown.isEmpty());
    const QString n = QString::number(codes.size());
    // The status reads " Registro 1 de N" when rows were found, and " Registro 0 de 0" when none
    // were.
    QCOMPARE(search.statusText(),
             QStringLiteral(" Registro ") + (codes.isEmpty() ? u'0' : u'1') + QStringLiteral(" de ") + n);
    // With nothing found, nothing is selected and the remaining steps do not apply.
    if (codes.isEmpty()) {
        QVERIFY(!search.selected());
        return;
    }
    // After a search that finds rows, focus is in the grid. BitBtn8 moves to the last row, so the
    // status reads N of N and the selection is that row's DOCUMENTO.
    QVERIFY(hasFocus(search.grid()));
    child<QPushButton>(&search, "BitBtn8")->click();
    QCOMPARE(search.statusText(), QStringLiteral(" Registro ") + n + QStringLiteral(" de ") + n);
    QCOMPARE(search.selected()->documento,
             search.Query1().text(codes.size() - 1, QStringLiteral("DOCUMENTO")));
    // Enter on the list chooses.
    QTest::keyClick(search.grid(), Qt::Key_Return);
    QCOMPARE(search.result(), int(QDialog::Accepted));
}

// QTEST_MAIN creates the QApplication and runs the private slots in declaration order. The moc
// include that follows is required because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestGuiProcurement)
#include "tst_gui_procurement.moc"
