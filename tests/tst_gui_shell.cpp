// The application shell: dimmed modal dialogs and their nesting, outside
// programs and help, message boxes, the focus colour, the main window with its
// export child, and the package information.

#include "app/DialogServices.h"
#include "app/MessageService.h"
#include "app/PackForm.h"
#include "app/PrincipalPB.h"
#include "app/UGeraArquivoTXT.h"
#include "db/Settings.h"
#include "editors/UEnte.h"
#include "editors/USagreEntidade.h"
#include "tests/support/ExportHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// Acts on the first visible window of type T once a (possibly nested) event loop shows it.
template <class T> void whenShown(std::function<void(T*)> action) {
    // Polls every 5 ms from a heap timer. Timers fire inside whatever event loop is running,
    // including a modal exec, so the action runs while the call that opened the window is still
    // blocked; call this before that call. The timer stops and is deleted before the action runs,
    // so the action fires once even if it opens a nested loop.
    auto* poll = new QTimer;
    poll->setInterval(5);
    // Using the timer as context ties the connection's lifetime to the timer.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                poll->stop();
                poll->deleteLater();
                action(t);
                return;
            }
        }
    });
    poll->start();
}

// A dialog that, once up, opens the next level with ShowModalDimmed and then closes.
class NestingDialog : public QDialog {
public:
    // Shared by reference among every dialog of the chain; each list gets one entry per dialog.
    struct Trace {
        QList<int> levelsInUse;  // seen by each dialog while it is up
        QList<int> childResults; // what ShowModalDimmed returned to each dialog
        // Whether the dimmed background at that dialog's depth was visible and had exactly the
        // screen's available geometry.
        QList<bool> backgroundsCover;
        // Set only by the dialog at depth TFrmFundo::Levels: whether the child it tried to open
        // was ever shown.
        bool deepestChildShown = false;
        // Whether each dialog rejects or accepts once its child has returned.
        bool reject = false;
    };

    NestingDialog(int depth, Trace& trace) : m_depth(depth), m_trace(trace) {}
    // Set in showEvent; a child that ShowModalDimmed never shows keeps false.
    bool shown = false;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        shown = true;
        // The zero-delay timer runs after the show finishes, inside this dialog's own modal loop,
        // so the child's ShowModalDimmed nests in it. Order: record the level, check the
        // background, open the child (which blocks), record its result, then close.
        QTimer::singleShot(0, this, [this] {
            m_trace.levelsInUse.append(dimmedLevelsInUse());
            TFrmFundo* fundo = dimmedBackground(m_depth);
            const QRect area = screen()->availableGeometry();
            m_trace.backgroundsCover.append(fundo && fundo->isVisible() && fundo->geometry() == area);
            // The child lives on the stack until this lambda returns, after its ShowModalDimmed
            // call has come back.
            NestingDialog child(m_depth + 1, m_trace);
            m_trace.childResults.append(ShowModalDimmed(&child));
            if (m_depth == TFrmFundo::Levels)
                m_trace.deepestChildShown = child.shown;
            // Closing ends this dialog's loop, so the parent's ShowModalDimmed returns with this
            // result.
            m_trace.reject ? reject() : accept();
        });
    }

private:
    int m_depth;
    Trace& m_trace;
};

} // namespace

class TestGuiShell : public QObject {
    Q_OBJECT

private slots:
    // Keeps the application running while test windows and dialogs close between cases.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void nestedDimmedDialogs_data();
    void nestedDimmedDialogs();
    void runProgram();
    void helpWithoutHelpFile();
    void messageBoxes_data();
    void messageBoxes();
    void focusColour();
    void statusBarAndDateFormat_data();
    void statusBarAndDateFormat();
    void captionFromExecutableDate();
    void generateTwiceGivesOneExportWindow();
    void sairClosesExportWindowFirst();
    void transferParametersFromMenu();
    void menuOpensWindow_data();
    void menuOpensWindow();
    void duplicateSupplierToolMissing();
    void packageInformation();
};

void TestGuiShell::nestedDimmedDialogs_data() {
    QTest::addColumn<bool>("reject");
    QTest::addColumn<int>("result");
    // Each row pairs the reject flag with the result code every ShowModalDimmed that showed a
    // dialog is expected to return.
    QTest::newRow("accepted") << false << int(mrOk);
    QTest::newRow("rejected") << true << int(mrCancel);
}

void TestGuiShell::nestedDimmedDialogs() {
    QFETCH(bool, reject);
    QFETCH(int, result);
    NestingDialog::Trace trace;
    trace.reject = reject;
    NestingDialog first(1, trace);
    // Blocks until the whole chain of dialogs has unwound.
    const int outer = ShowModalDimmed(&first);

    QCOMPARE(outer, result);
    // Each dialog saw its own level in use, with a background covering the work area.
    QCOMPARE(trace.levelsInUse, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(trace.backgroundsCover, (QList<bool>{true, true, true, true, true}));
    // The sixth call, from the fifth level, showed nothing and returned 0.
    QCOMPARE(trace.childResults, (QList<int>{mrNone, result, result, result, result}));
    QVERIFY(!trace.deepestChildShown);
    // After unwinding every level is released and no background remains at level 1.
    QCOMPARE(dimmedLevelsInUse(), 0);
    QVERIFY(!dimmedBackground(1));
}

// A missing program or an empty path returns false without showing any message; arguments with
// spaces and quotes are handed to a program that exits at once.
void TestGuiShell::runProgram() {
    // The ScopedMessageSink routes messages to this recording sink for the rest of the scope.
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    QVERIFY(!RunProgram(QStringLiteral("/nao/existe/programa"), {QStringLiteral("arquivo com espaço.txt")}));
    QVERIFY(!RunProgram(QString()));
    QVERIFY(sink.shown.isEmpty());
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    if (program.isEmpty())
        QSKIP("no harmless program to start here");
    QVERIFY(RunProgram(program, {QStringLiteral("a b"), QStringLiteral("\"c\"")}));
}

void TestGuiShell::helpWithoutHelpFile() {
    // The message is only shown when no help file exists, so the test skips otherwise.
    if (QFileInfo::exists(helpFilePath()))
        QSKIP("a help file lies beside the test executable");
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    OpenHelpTopic(QStringLiteral("::/IDH_Topic190.htm"));
    QCOMPARE(sink.shown.size(), 1);
    QCOMPARE(sink.shown[0].title, QStringLiteral("Arquivo de Ajuda"));
    QCOMPARE(sink.shown[0].icon, MessageIcon::Warning);
    // The exact text, including its \r\n line break.
    QCOMPARE(sink.shown[0].text,
             QStringLiteral("O Arquivo de Ajuda do QORA 8.0 (QORA9.chm), \r\nNão foi Encontrado, "
                            "Faça uma Atualização do Item \"Arquivo de Ajuda do QORA 8.0\"."));
}

void TestGuiShell::messageBoxes_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("boxIcon");
    QTest::addColumn<bool>("answer");
    // Each MessageIcon maps to a QMessageBox icon; only Question answers true, through the Yes
    // button.
    QTest::newRow("information") << int(MessageIcon::Information) << int(QMessageBox::Information) << false;
    QTest::newRow("warning") << int(MessageIcon::Warning) << int(QMessageBox::Warning) << false;
    QTest::newRow("error") << int(MessageIcon::Error) << int(QMessageBox::Critical) << false;
    QTest::newRow("question") << int(MessageIcon::Question) << int(QMessageBox::Question) << true;
}

void TestGuiShell::messageBoxes() {
    QFETCH(int, icon);
    QFETCH(int, boxIcon);
    QFETCH(bool, answer);
    MessageBoxSink sink;
    QString title, text;
    int shownIcon = -1;
    // Registered before sink.show, which blocks in the box's loop until the action clicks a
    // button.
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        shownIcon = box->icon();
        // Question boxes are answered with Yes, all others with Ok; a failing QVERIFY here returns
        // from the lambda only.
        QAbstractButton* button = box->button(answer ? QMessageBox::Yes : QMessageBox::Ok);
        QVERIFY(button);
        button->click();
    });
    // The text mixes a bare \r and a \r\n; both appear as \n in the box.
    const bool result = sink.show(
        {QStringLiteral("Atenção"), QStringLiteral("Linha 1\rLinha 2\r\nLinha 3"), MessageIcon(icon)});
    QCOMPARE(title, QStringLiteral("Atenção"));
    QCOMPARE(text, QStringLiteral("Linha 1\nLinha 2\nLinha 3"));
    QCOMPARE(shownIcon, boxIcon);
    QCOMPARE(result, answer);
}

void TestGuiShell::focusColour() {
    QWidget window;
    auto* plain = new QLineEdit(&window);
    auto* excluded = new QLineEdit(&window);
    // The tag 99 marks the control that must keep its normal colour when focused.
    excluded->setProperty("tag", 99);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w :
         {static_cast<QWidget*>(plain), static_cast<QWidget*>(excluded), static_cast<QWidget*>(combo)})
        layout->addWidget(w);
    FocusHighlighter highlighter;
    // Installed on the application, the highlighter sees focus events for every widget.
    qApp->installEventFilter(&highlighter);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Activation may have focused the first control already: the excluded one shows the normal colour.
    const QColor normal = excluded->palette().color(QPalette::Base);
    QVERIFY(normal != FocusHighlighter::Colour);

    // Focusing the combo first makes the plain control gain focus through a real change, even if
    // activation had focused it already.
    combo->setFocus();
    plain->setFocus();
    QCOMPARE(plain->palette().color(QPalette::Base), FocusHighlighter::Colour);
    excluded->setFocus();
    // Focus moving to the excluded control leaves it normal and restores the plain one.
    QCOMPARE(excluded->palette().color(QPalette::Base), normal);
    QCOMPARE(plain->palette().color(QPalette::Base), normal);
    combo->setFocus();
    // On an editable combo the highlight goes to its line edit, not to the combo itself.
    QCOMPARE(combo->lineEdit()->palette().color(QPalette::Base), FocusHighlighter::Colour);
    plain->setFocus();
    QCOMPARE(combo->lineEdit()->palette().color(QPalette::Base), normal);
    QCOMPARE(combo->palette().color(QPalette::Base), normal);
    // Removed explicitly before the stack highlighter goes out of scope.
    qApp->removeEventFilter(&highlighter);
}

void TestGuiShell::statusBarAndDateFormat_data() {
    QTest::addColumn<QString>("user");
    QTest::newRow("user") << QStringLiteral("maria");
    QTest::newRow("no argument") << QString();
}

void TestGuiShell::statusBarAndDateFormat() {
    QFETCH(QString, user);
    ExportFixture fx;
    fx.inst.closeDb();
    fx.inst.dm();
    TFrmPrincipalPB2008 w(user);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Panels: 0 empty, 1 the entity's name, 2 the build information, 3 the user passed in, which
    // may be empty.
    QCOMPARE(w.statusPanel(0), QString());
    QCOMPARE(w.statusPanel(1), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    QCOMPARE(w.statusPanel(2), QStringLiteral("Versão : ") + Tdm::GetBuildInfo());
    QCOMPARE(w.statusPanel(3), QStringLiteral("Usuário: ") + user);
    // Once the window exists, the default locale's short date is day/month/four-digit year.
    QCOMPARE(QLocale().toString(QDate(2010, 3, 1), QLocale::ShortFormat), QStringLiteral("01/03/2010"));
    QVERIFY(fx.inst.messages().shown.isEmpty());
}

void TestGuiShell::captionFromExecutableDate() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A directory without the executable gives an empty caption.
    QCOMPARE(TFrmPrincipalPB2008::captionFor(dir.path()), QString());
#ifdef Q_OS_WIN
    const QString exe = dir.filePath(QStringLiteral("obrix8.exe"));
#else
    const QString exe = dir.filePath(QStringLiteral("obrix8"));
#endif
    // An empty file is created first, then reopened read-write so its modification time can be
    // set.
    QFile f(exe);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QDateTime when(QDate(2010, 4, 5), QTime(14, 3, 9));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();
    // The caption shows the executable's modification time as dd/MM/yyyy hh:mm:ss, then the build
    // information.
    QCOMPARE(TFrmPrincipalPB2008::captionFor(dir.path()),
             QStringLiteral("QORA 8.0 - MODULO TCE-PB - Atualizado dia 05/04/2010 14:03:09   Versão : ") +
                 Tdm::GetBuildInfo());
}

void TestGuiShell::generateTwiceGivesOneExportWindow() {
    ExportFixture fx;
    fx.inst.closeDb();
    fx.inst.dm();
    TFrmPrincipalPB2008 w(QStringLiteral("maria"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* generate = w.findChild<QToolButton*>(QStringLiteral("spSAGRES"));
    QVERIFY(generate);
    generate->click();
    QPointer<TfrmGeraArquivoTXT> first = w.exportWindow();
    QVERIFY(first);
    // A second click replaces the export window; flushing deferred deletes lets the QPointer see
    // the first one gone.
    generate->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QCOMPARE(w.mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* sub = w.mdiArea()->subWindowList().first();
    // One subwindow remains, maximized, holding a visible export window.
    QVERIFY(sub->isMaximized());
    QVERIFY(qobject_cast<TfrmGeraArquivoTXT*>(sub->widget()));
    QVERIFY(sub->widget()->isVisible());
}

void TestGuiShell::sairClosesExportWindowFirst() {
    ExportFixture fx;
    fx.inst.closeDb();
    fx.inst.dm();
    TFrmPrincipalPB2008 w{QString()};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.findChild<QToolButton*>(QStringLiteral("spSAGRES"))->click();
    QPointer<TfrmGeraArquivoTXT> frm = w.exportWindow();
    QVERIFY(frm);
    auto* sair = w.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    QCOMPARE(sair->text(), QStringLiteral("Sair"));
    // The first Sair click closes only the open export window and leaves the main window up.
    sair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frm);
    QVERIFY(w.mdiArea()->subWindowList().isEmpty());
    QVERIFY(w.isVisible());
    // With no export window open, Sair hides the main window.
    sair->click();
    QVERIFY(!w.isVisible());
}

void TestGuiShell::transferParametersFromMenu() {
    ExportFixture fx;
    TFrmPrincipalPB2008 w{QString()};
    QAction* action = w.findChild<QAction*>(QStringLiteral("actParametrosTransferencia"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Parâmetros de Transferência (SAGRES)"));
    int levels = -1;
    QString receita;
    // Inspected while the dialog is up: one dimmed level is in use and the revenue field holds
    // 2111; Cancela then closes it.
    whenShown<TFrmEnte>([&](TFrmEnte* dialog) {
        levels = dimmedLevelsInUse();
        receita = dialog->findChild<QLineEdit*>(QStringLiteral("edReceita"))->text();
        dialog->findChild<QPushButton*>(QStringLiteral("btncancelar"))->click();
    });
    action->trigger();
    QCOMPARE(levels, 1);
    QCOMPARE(receita, QStringLiteral("2111"));
    // Cancelling releases the level.
    QCOMPARE(dimmedLevelsInUse(), 0);
}

void TestGuiShell::menuOpensWindow_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("window");
    // Each row gives the action's object name, its menu text and the class name of the dialog it
    // opens.
    QTest::newRow("entities") << "actRelacionamentoEntidades"
                              << "Relacionamento das Entidades Contábeis (QORA - SAGRES)"
                              << "TFSagreEntidade";
    QTest::newRow("09") << "actRelacionamento09"
                        << "09. Relacionamento Receita Extra"
                        << "TFM9";
    QTest::newRow("10") << "actRelacionamento10"
                        << "10. Relacionamento Despesa Extra"
                        << "TFM9";
    QTest::newRow("11") << "actRelacionamento11"
                        << "11. Relacionamento Receita Orçamentária"
                        << "TFM9";
    QTest::newRow("01") << "actRelacionamento01"
                        << "01. Relacionamento dos Vinculos de Aplicação"
                        << "TFrmRelacionarFonte";
    QTest::newRow("chart") << "actElencoContabil"
                           << "Acertar Envio do Elenco Contábil"
                           << "TfrmContaContabilPI";
    QTest::newRow("fixer") << "actAcerto"
                           << "Acerta Informações Gerais para Importação"
                           << "TfrmAcerto";
    QTest::newRow("accounts") << "actContasCorrentes"
                              << "Configuração das Contas Correntes"
                              << "TfrmContaCorrentePI";
    QTest::newRow("procurement") << "actCadastroLicitacao"
                                 << "Casdastro de Licitações para Prestação de Contas TCE-PB"
                                 << "TFrmLicitacao";
}

// Each entry opens its window over one dimmed level, freed on Voltar.
void TestGuiShell::menuOpensWindow() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QString, window);
    ExportFixture fx;
    // A TABEMPRESA row is inserted before dm() is called.
    fx.inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA")}});
    fx.inst.dm();
    TFrmPrincipalPB2008 w{QString()};
    QAction* entry = w.findChild<QAction*>(action);
    QVERIFY(entry);
    QCOMPARE(entry->text(), caption);
    QString shown;
    int levels = -1;
    // The first visible dialog other than the dimmed backgrounds.
    QTimer poll;
    poll.setInterval(5);
    // Dimmed backgrounds are dialogs too, so they are skipped; the first other visible dialog is
    // identified by its class name and rejected, which ends its modal loop.
    connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (!dialog || !dialog->isVisible() || qobject_cast<TFrmFundo*>(dialog))
                continue;
            poll.stop();
            shown = QString::fromLatin1(dialog->metaObject()->className());
            levels = dimmedLevelsInUse();
            dialog->reject();
            return;
        }
    });
    poll.start();
    // Blocks until the dialog is rejected by the poll.
    entry->trigger();
    QCOMPARE(shown, window);
    QCOMPARE(levels, 1);
    QCOMPARE(dimmedLevelsInUse(), 0);
}

void TestGuiShell::duplicateSupplierToolMissing() {
    ExportFixture fx;
    TFrmPrincipalPB2008 w{QString()};
    QAction* action = w.findChild<QAction*>(QStringLiteral("actLimpador"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"));
    // The test relies on Limpador.exe being absent from the executable's directory.
    QVERIFY(!QFileInfo::exists(settings::executableDir() + QStringLiteral("Limpador.exe")));
    action->trigger();
    // Triggering the action then shows one warning naming the missing file.
    QCOMPARE(fx.inst.messages().shown.size(), 1);
    QCOMPARE(fx.inst.messages().shown[0].title, QStringLiteral("Atenção"));
    QVERIFY(fx.inst.messages().shown[0].text.startsWith(
        QStringLiteral("O arquivo Necessário para Execução do Programa não foi Localizado\" !\r\r"
                       "Arquivo: \"Limpador.exe\"")));
}

void TestGuiShell::packageInformation() {
#ifndef Q_OS_LINUX
    // On Linux, dependencies are read from ELF files, so other platforms skip.
    QSKIP("module dependencies are read from ELF files here");
#else
    const QList<ModuleInfo> modules = loadedModules();
    auto widgets = std::find_if(modules.begin(), modules.end(),
                                [](const ModuleInfo& m) { return m.fileName.contains(u"libQt6Widgets.so"); });
    QVERIFY(widgets != modules.end());
    QVERIFY2(widgets->requiredModules.contains(QStringLiteral("libQt6Gui.so.6")),
             qPrintable(widgets->requiredModules.join(u',')));
    QVERIFY(
        elfNeeded(QCoreApplication::applicationFilePath()).contains(QStringLiteral("libQt6Widgets.so.6")));
    // A file that is not ELF gives an empty list.
    QVERIFY(elfNeeded(QStringLiteral("/proc/self/maps")).isEmpty());

    TFrmPackage package;
    QCOMPARE(package.windowTitle(), QStringLiteral("Package Information"));
    // The tree has one root per module; its first child, "Requires", holds one child per required
    // module.
    const auto roots = package.tree()->findItems(widgets->fileName, Qt::MatchExactly);
    QCOMPARE(roots.size(), 1);
    // The trailing underscore avoids the C++20 keyword requires.
    QTreeWidgetItem* requires_ = roots[0]->child(0);
    QCOMPARE(requires_->text(0), QStringLiteral("Requires"));
    QCOMPARE(requires_->childCount(), widgets->requiredModules.size());
#endif
}

QTEST_MAIN(TestGuiShell)
#include "tst_gui_shell.moc"
