// The export window driven as a user would: month, entity through the picker,
// the run with its status rows and error log, refusals that send the focus
// back, cancelling, the splitter and the report preview.

#include "app/DialogServices.h"
#include "app/UGeraArquivoTXT.h"
#include "db/IniFile.h"
#include "editors/LocalizaEmpresa.h"
#include "tests/support/ExportHarness.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "tests/support/GuiHarness.h"

#include <functional>

namespace {

// An installation with two entities (the chamber without its SAGRES code) and
// the export window shown on it.
struct Setup {
    // With defects, two TABPROGRAMA rows without a name are added in March 2010, giving two log
    // entries and two lines in the programmes file.
    explicit Setup(bool defects = false) {
        fx.inst.insert(QStringLiteral("TABEMPRESA"),
                       {{"EMPRESA", 1},
                        {"NOME", QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")},
                        {"CODAUDESP", 201001}});
        fx.inst.insert(QStringLiteral("TABEMPRESA"),
                       {{"EMPRESA", 2}, {"NOME", QStringLiteral("CÂMARA MUNICIPAL")}});
        if (defects) {
            // Two nameless programmes: two defects in file 3.
            fx.inst.insert(QStringLiteral("TABPROGRAMA"),
                           {{"PROGRAMA", QStringLiteral("0002")}, {"DT_INSERIR", d("01.03.2010")}});
            fx.inst.insert(QStringLiteral("TABPROGRAMA"),
                           {{"PROGRAMA", QStringLiteral("0003")}, {"DT_INSERIR", d("31.03.2010")}});
        }
        // The database is closed and the data module rebuilt after the inserts, before the window
        // is created.
        fx.inst.closeDb();
        fx.inst.dm();
        window.resize(1000, 700);
        window.show();
        // The window must be active so that the later focus checks mean something. Without it no
        // test can run, hence qFatal.
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the export window did not come up");
    }

    // Fills the inputs of a March run as the user would.
    void fill(const QString& entity = QStringLiteral("1")) {
        // Index 2 is March, since the window's month is the index plus one.
        child<QComboBox>(&window, "cboMesSAGRES")->setCurrentIndex(2);
        child<QLineEdit>(&window, "edCPF")->setText(QStringLiteral("12345678909"));
        // cbAto is editable, so the act is typed as text instead of chosen by index.
        child<QComboBox>(&window, "cbAto")->setEditText(QStringLiteral("3 - Portaria"));
        child<QLineEdit>(&window, "edCaminho")->setText(fx.outDir);
        pick(entity);
    }

    // The picker is modal, so the handler is registered before btnEntidade is clicked. It aborts
    // if the entity is not listed.
    void pick(const QString& entity) {
        whenShown<TFrmPesquisaEmpresa>([entity](TFrmPesquisaEmpresa* picker) {
            if (!picker->locate(entity))
                qFatal("entity not listed");
            child<QPushButton>(picker, "btnOk")->click();
        });
        child<QToolButton>(&window, "btnEntidade")->click();
    }

    void generate() { child<QPushButton>(&window, "btnGeraArq")->click(); }

    QStringList messages() { return fx.messageTexts(); }

    ExportFixture fx;
    TfrmGeraArquivoTXT window;
};

// The control the window gives the keyboard to (also while a closing dialog hands activation back).
bool hasFocus(QWidget* w) {
    // A focused child also counts, such as the line edit inside an editable combo box.
    QWidget* focus = w->window()->focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

// The status list gets one row per SAGRES file that has a writer, so this is the expected row
// count.
int filesWithWriter() {
    int n = 0;
    for (const SagresFile& f : sagresFiles())
        n += f.writer ? 1 : 0;
    return n;
}

} // namespace

// Each slot builds its own Setup or ExportFixture, so every run starts from a fresh installation
// and an empty output folder.
class TestGuiExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void formShowReadsClientAndParameters();
    void monthSetsPeriodAndOptions_data();
    void monthSetsPeriodAndOptions();
    void entityPicker_data();
    void entityPicker();
    void fullExportThroughTheWindow();
    void refusalsFocusTheControl_data();
    void refusalsFocusTheControl();
    void runEndings_data();
    void runEndings();
    void cancelDuringTheRun_data();
    void cancelDuringTheRun();
    void reportPreview();
    void waitWindowDuringChartOfAccounts();
};

// Parameters are written before the data module is built. The window must show them, along with
// the client's defaults.
void TestGuiExport::formShowReadsClientAndParameters() {
    ExportFixture fx;
    fx.writeParam(QStringLiteral("CPF"), QStringLiteral("98765432100"));
    fx.writeParam(QStringLiteral("TIPO"), QStringLiteral("2 - Decreto"));
    fx.writeParam(QStringLiteral("CAMINHO"), fx.outDir);
    fx.writeParam(QStringLiteral("UNIDADE"), QStringLiteral("201009"));
    fx.inst.closeDb();
    fx.inst.dm();
    {
        TfrmGeraArquivoTXT w;
        w.show();
        QCOMPARE(w.mexer(), QStringLiteral("2010"));
        QCOMPARE(child<QLabel>(&w, "lblTitulo")->text(), QStringLiteral("S A G R E S  -  2010"));
        // Without a saved name the client's secretary is proposed.
        QCOMPARE(child<QLineEdit>(&w, "edNome")->text(), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(child<QLineEdit>(&w, "edCPF")->text(), QStringLiteral("98765432100"));
        QCOMPARE(child<QComboBox>(&w, "cbAto")->currentText(), QStringLiteral("2 - Decreto"));
        QCOMPARE(child<QLineEdit>(&w, "edCaminho")->text(), fx.outDir);
        QCOMPARE(child<QLineEdit>(&w, "edUnidade")->text(), QStringLiteral("201009"));
        // No month is preselected, "consolidated" starts checked, the print button is hidden and
        // the status list takes the full height.
        QCOMPARE(child<QComboBox>(&w, "cboMesSAGRES")->currentIndex(), -1);
        QVERIFY(child<QCheckBox>(&w, "chConsolidado")->isChecked());
        QVERIFY(!child<QPushButton>(&w, "btnVisualizar")->isVisible());
        QCOMPARE(w.statusListPercent(), 100);
    }
    // A saved NOME replaces the proposed secretary on the next opening.
    fx.writeParam(QStringLiteral("NOME"), QStringLiteral("Maria Souza"));
    TfrmGeraArquivoTXT w;
    w.show();
    QCOMPARE(child<QLineEdit>(&w, "edNome")->text(), QStringLiteral("Maria Souza"));
}

void TestGuiExport::monthSetsPeriodAndOptions_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<bool>("chart");
    // January unchecks the initial files and checks the chart of accounts; February does the
    // opposite. Dates come quoted, and February 2010 ends on the 28th.
    QTest::newRow("january") << 0 << QStringLiteral("'01.01.2010'") << QStringLiteral("'31.01.2010'") << false
                             << true;
    QTest::newRow("february") << 1 << QStringLiteral("'01.02.2010'") << QStringLiteral("'28.02.2010'") << true
                              << false;
}

void TestGuiExport::monthSetsPeriodAndOptions() {
    QFETCH(int, index);
    QFETCH(QString, ini);
    QFETCH(QString, fim);
    QFETCH(bool, initial);
    QFETCH(bool, chart);
    Setup s;
    auto* chINICIAL = child<QCheckBox>(&s.window, "chINICIAL");
    auto* chElenco = child<QCheckBox>(&s.window, "chElenco");
    // Whatever the user had set, the month decides anew.
    chINICIAL->setChecked(!initial);
    // Both boxes start opposite to the expected result, so the assertions prove the month change
    // set them.
    chElenco->setChecked(!chart);
    child<QComboBox>(&s.window, "cboMesSAGRES")->setCurrentIndex(index);
    QCOMPARE(s.window.sDtIni(), ini);
    QCOMPARE(s.window.sDtFim(), fim);
    QCOMPARE(chINICIAL->isChecked(), initial);
    QCOMPARE(chElenco->isChecked(), chart);
    // index 0 gives month 1, and index 1 gives month 2.
    QCOMPARE(s.window.input().month, index + 1);
}

void TestGuiExport::entityPicker_data() {
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("warned");
    QTest::newRow("with its SAGRES code")
        << QStringLiteral("1") << QStringLiteral("PREFEITURA MUNICIPAL DE TESTE") << QStringLiteral("201001")
        << false;
    // Entity 2 has no SAGRES code, so the unit keeps the typed 999999 and a warning is shown.
    QTest::newRow("without it") << QStringLiteral("2") << QStringLiteral("CÂMARA MUNICIPAL")
                                << QStringLiteral("999999") << true;
}

void TestGuiExport::entityPicker() {
    QFETCH(QString, entity);
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(bool, warned);
    Setup s;
    // A unit is typed first so the test shows whether picking replaces it (entity 1) or keeps it
    // (entity 2).
    child<QLineEdit>(&s.window, "edUnidade")->setText(QStringLiteral("999999"));
    // Focus is put elsewhere, so the final check proves that picking moves it to edEmpresa.
    child<QLineEdit>(&s.window, "edCaminho")->setFocus();
    int levels = 0;
    // Sampled while the picker is open: exactly one dimming layer may be in use.
    whenShown<TFrmPesquisaEmpresa>([&levels](TFrmPesquisaEmpresa*) { levels = dimmedLevelsInUse(); });
    s.pick(entity);
    QCOMPARE(levels, 1);
    QCOMPARE(child<QLineEdit>(&s.window, "edEmpresa")->text(), entity);
    QCOMPARE(child<QLabel>(&s.window, "lblNome")->text(), name);
    QCOMPARE(child<QLineEdit>(&s.window, "edUnidade")->text(), unit);
    const auto& shown = s.fx.inst.messages().shown;
    QCOMPARE(shown.size(), warned ? 1 : 0);
    if (warned) {
        QVERIFY(shown[0].text.startsWith(QStringLiteral(
            "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"")));
        QCOMPARE(shown[0].icon, MessageIcon::Warning);
    }
    QVERIFY(hasFocus(child<QLineEdit>(&s.window, "edEmpresa")));
}

void TestGuiExport::fullExportThroughTheWindow() {
    Setup s(true);
    s.fill();
    QCOMPARE(child<QLineEdit>(&s.window, "edUnidade")->text(), QStringLiteral("201001"));
    s.generate();

    // The two nameless programmes make the run end with errors and a single warning.
    QCOMPARE(s.window.lastOutcome(), RunOutcome::WithErrors);
    const auto& shown = s.fx.inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Atenção"));
    QCOMPARE(shown[0].text,
             QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));

    // One status row per file written, in order, with its state image and sub-items.
    auto* list = child<QTreeWidget>(&s.window, "lstStatus");
    QCOMPARE(list->topLevelItemCount(), filesWithWriter());
    QCOMPARE(list->headerItem()->text(4), QStringLiteral("Arquivo Gerado em..."));
    // Row 2 is the programmes file. Its name is the unit 201001, then the month 03, then the year
    // 2010, then "Programas.txt".
    QTreeWidgetItem* programas = list->topLevelItem(2);
    QCOMPARE(programas->text(0), QStringLiteral("201001032010Programas.txt"));
    // Column 1 holds the record count, 2, matching the two lines written to the file.
    QCOMPARE(programas->text(1), QStringLiteral("2"));
    QCOMPARE(programas->text(2), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(programas->text(3).endsWith(QStringLiteral(" Kb")));
    QCOMPARE(programas->text(4), s.fx.path(QStringLiteral("Programas.txt")));
    // The state image is kept as an int under Qt::UserRole, next to the icon.
    QCOMPARE(programas->data(0, Qt::UserRole).toInt(), int(ImageIncorrect));
    QVERIFY(!programas->icon(0).isNull());
    QTreeWidgetItem* orcamento = list->topLevelItem(0);
    QCOMPARE(orcamento->data(0, Qt::UserRole).toInt(), int(ImageNoData)); // skipped: initial files
    QCOMPARE(orcamento->text(1), QString());
    QCOMPARE(s.fx.lines(QStringLiteral("Programas.txt")).size(), 2);

    // The log under the list, uncovered at 70 per cent.
    auto* grid = child<QTableWidget>(&s.window, "DBGridLog");
    // One log row per nameless programme. Row 1's key is the second programme, "0003".
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("CHAVE"));
    QCOMPARE(grid->horizontalHeaderItem(5)->text(), QStringLiteral("SOLUÇÃO"));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("E"));
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("3"));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("PROGRAMAS"));
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("0003"));
    // The SOLUÇÃO column shows the log entry's corrigir() text.
    QCOMPARE(grid->item(0, 5)->text(), s.window.log().entries().at(0).corrigir());
    // A tolerance of 2 points allows for rounding in the splitter sizes.
    QVERIFY(qAbs(s.window.statusListPercent() - 70) <= 2);
    QVERIFY(child<QLabel>(&s.window, "Label1")->isVisible());

    // Idle again, with the print button.
    QVERIFY(child<QPushButton>(&s.window, "btnVisualizar")->isVisible());
    QVERIFY(child<QPushButton>(&s.window, "btnVisualizar")->isEnabled());
    QVERIFY(child<QPushButton>(&s.window, "btnGeraArq")->isEnabled());
    QCOMPARE(child<QLabel>(&s.window, "lblStatus")->text(), QString());
    QVERIFY(!s.window.isRunning());
    // A run writes the unit and the secretary's name back into the parameter file.
    QCOMPARE(IniFile(s.fx.inst.paramFilePath()).readString(u"PCEPB", u"UNIDADE"), QStringLiteral("201001"));
    QCOMPARE(IniFile(s.fx.inst.paramFilePath()).readString(u"PCEPB", u"NOME"),
             QStringLiteral("JOSÉ DA SILVA"));
}

void TestGuiExport::refusalsFocusTheControl_data() {
    QTest::addColumn<QString>("control"); // emptied (the month: left unchosen)
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("month") << QStringLiteral("cboMesSAGRES") << QString()
                           << QStringLiteral("Escolha o Mês de Referência !");
    QTest::newRow("name") << QStringLiteral("edNome") << QString()
                          << QStringLiteral("O Nome do Secretário Responsável não Pode Ficar Vázio!");
    QTest::newRow("cpf") << QStringLiteral("edCPF") << QString()
                         << QStringLiteral("O CPF do Secretário Responsável não Pode Ficar Vázio!");
    QTest::newRow("act") << QStringLiteral("cbAto") << QString()
                         << QStringLiteral(
                                "Tipo de Ato  Juridico que nomeia o Secretario,\rNão Pode Ficar Vázio!");
    QTest::newRow("entity") << QStringLiteral("edEmpresa") << QString()
                            << QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!");
    // Text that is not a number is refused with its own message.
    QTest::newRow("entity not a number") << QStringLiteral("edEmpresa") << QStringLiteral("1 OR 1=1")
                                         << QStringLiteral("Entidade Contábil Inválida!");
}

void TestGuiExport::refusalsFocusTheControl() {
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);
    Setup s;
    s.fill();
    QWidget* target = s.window.findChild<QWidget*>(control);
    QVERIFY(target);
    // An editable combo is emptied through its text, while the month combo is left with no index.
    if (auto* combo = qobject_cast<QComboBox*>(target))
        combo->isEditable() ? combo->setEditText(value) : combo->setCurrentIndex(-1);
    else
        static_cast<QLineEdit*>(target)->setText(value);
    // Focus is moved away, so landing back on the target proves the refusal set it.
    child<QLineEdit>(&s.window, "edUnidade")->setFocus();
    // Messages raised while filling are dropped, so only the refusal's message is counted.
    s.fx.inst.messages().shown.clear();

    s.generate();
    QCOMPARE(s.window.lastOutcome(), RunOutcome::Refused);
    const QStringList texts = s.messages();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].startsWith(message), qPrintable(texts[0]));
    QVERIFY(hasFocus(target));
    // A refused run adds no status row, keeps the generate button enabled and writes no file.
    QCOMPARE(child<QTreeWidget>(&s.window, "lstStatus")->topLevelItemCount(), 0);
    QVERIFY(child<QPushButton>(&s.window, "btnGeraArq")->isEnabled());
    QVERIFY(QDir(s.fx.outDir).isEmpty());
}

void TestGuiExport::runEndings_data() {
    QTest::addColumn<bool>("defects");
    QTest::addColumn<QString>("pnlerro"); // "-" = absent
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("message");
    const QString withErrors =
        QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    // PNLERRO is read from section TCEPB and sets the list's share. 55 is used as given, while 99
    // and an absent key both give 70. With nothing to export the list stays at 100.
    QTest::newRow("defects, PNLERRO 55") << true << QStringLiteral("55") << 55 << withErrors;
    QTest::newRow("defects, PNLERRO 99") << true << QStringLiteral("99") << 70 << withErrors;
    QTest::newRow("defects, no PNLERRO") << true << QStringLiteral("-") << 70 << withErrors;
    QTest::newRow("nothing to export")
        << false << QStringLiteral("55") << 100 << QStringLiteral("Nenhum Arquivo para Ser Exportado....!");
}

void TestGuiExport::runEndings() {
    QFETCH(bool, defects);
    QFETCH(QString, pnlerro);
    QFETCH(int, percent);
    QFETCH(QString, message);
    Setup s(defects);
    if (pnlerro != u"-")
        IniFile(s.fx.inst.paramFilePath()).writeString(u"TCEPB", u"PNLERRO", pnlerro);
    s.fill();
    s.generate();
    QCOMPARE(s.messages(), QStringList{message});
    QVERIFY2(qAbs(s.window.statusListPercent() - percent) <= 2,
             qPrintable(QString::number(s.window.statusListPercent())));
    QCOMPARE(child<QPushButton>(&s.window, "btnVisualizar")->isVisible(), defects);
    QCOMPARE(child<QTableWidget>(&s.window, "DBGridLog")->rowCount(), defects ? 2 : 0);
}

void TestGuiExport::cancelDuringTheRun_data() {
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("closing the window") << true;
}

void TestGuiExport::cancelDuringTheRun() {
    QFETCH(bool, closeWindow);
    Setup s;
    s.fill();
    auto* list = child<QTreeWidget>(&s.window, "lstStatus");
    bool closed = true;
    bool generateEnabled = true;
    // Row index 4 is the fifth status row; the cancel is issued as it is inserted.
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first) {
        if (first != 4)
            return;
        // Recorded mid-run: the generate button must be disabled while a run is going.
        generateEnabled = child<QPushButton>(&s.window, "btnGeraArq")->isEnabled();
        // Pressed while file 5 is being written.
        if (closeWindow)
            closed = s.window.close();
        else
            child<QPushButton>(&s.window, "BitParar")->click();
    });
    s.generate();
    QVERIFY(!generateEnabled);
    QCOMPARE(s.window.lastOutcome(), RunOutcome::Cancelled);
    QCOMPARE(s.messages(), QStringList{QStringLiteral("Operação Cancelada!!")});
    // The run stops right after the fifth file, so exactly five rows remain.
    QCOMPARE(list->topLevelItemCount(), 5);
    if (closeWindow) {
        // Refused while running; the window goes once the run has stopped.
        QVERIFY(!closed);
        QVERIFY(s.window.isVisible());
        // The window goes only once the deferred close has been delivered by the event loop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!s.window.isVisible());
    } else {
        QVERIFY(s.window.isVisible());
        QVERIFY(child<QPushButton>(&s.window, "btnGeraArq")->isEnabled());
    }
}

void TestGuiExport::reportPreview() {
    Setup s(true);
    // The client's address and CNPJ must reach the report header.
    s.fx.inst.exec(QStringLiteral("UPDATE CADCLI SET ENDERE='RUA DAS FLORES, 10', CGC='08.745.312/0001-60'"));
    s.fx.inst.closeDb();
    s.fill();
    s.generate();
    const ReportHeader header = s.window.reportHeader();
    QCOMPARE(header.exercicio, QStringLiteral("2010"));
    QCOMPARE(header.nome, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(header.endereco, QStringLiteral("RUA DAS FLORES, 10"));
    QCOMPARE(header.cnpj, QStringLiteral("08.745.312/0001-60"));

    bool maximised = false;
    qreal zoom = 0;
    int pages = 0;
    // The preview is modal, so its state is read from the handler, which then rejects it.
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
        maximised = preview->windowState().testFlag(Qt::WindowMaximized);
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        zoom = widget->zoomFactor();
        pages = widget->pageCount();
        preview->reject();
    });
    child<QPushButton>(&s.window, "btnVisualizar")->click();
    QVERIFY(maximised);
    // The preview opens maximised at zoom 1.0, and two log rows fit on a single page.
    QCOMPARE(zoom, 1.0);
    QCOMPARE(pages, 1);
}

void TestGuiExport::waitWindowDuringChartOfAccounts() {
    // What the wait window showed, seen as it goes away at the end of the step.
    struct Watch : QObject {
        int shown = 0;
        QString caption;
        bool barShown = true;
        // Returns false so every event still reaches its target. Shows are counted, and the
        // caption and bar are read at the hide.
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* wait = qobject_cast<Tfrmaguarde*>(o);
            if (wait && e->type() == QEvent::Show)
                ++shown;
            if (wait && e->type() == QEvent::Hide) {
                caption = wait->findChild<QLabel*>(QStringLiteral("lblCaption"))->text();
                barShown = wait->progress()->isVisible();
            }
            return false;
        }
    } watch;
    Setup s;
    s.fill();
    child<QComboBox>(&s.window, "cboMesSAGRES")->setCurrentIndex(0); // January: the chart goes out
    // The filter is on the application only for the run, so it sees the wait window that
    // generate() creates.
    qApp->installEventFilter(&watch);
    s.generate();
    qApp->removeEventFilter(&watch);
    // The wait window appeared once, with the caption "Aguarde..." and no progress bar, and is
    // hidden after the run.
    QCOMPARE(watch.shown, 1);
    QCOMPARE(watch.caption, QStringLiteral("Aguarde..."));
    QVERIFY(!watch.barShown);
    QVERIFY(!s.window.findChild<Tfrmaguarde*>()->isVisible());
}

QTEST_MAIN(TestGuiExport)
#include "tst_gui_export.moc"
