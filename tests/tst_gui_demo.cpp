// Every window of the menus on the demo municipality: each opens over the
// demo's data without a database error.

#include "tests/support/GuiHarness.h"

#include "app/DialogServices.h"
#include "app/PrincipalPB.h"
#include "db/DataModule.h"
#include "db/Demo.h"
#include "db/Messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Each data row builds a fresh main window and triggers one menu action by object name. The row
// passes only if a dialog other than TFrmFundo becomes visible and no recorded message is an
// error.
class TestGuiDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsOpen_data();
    void windowsOpen();

private:
    QTemporaryDir m_dir;
    RecordingSink m_sink;
    std::unique_ptr<ScopedMessageSink> m_scoped;
    std::unique_ptr<Tdm> m_dm;
};

void TestGuiDemo::initTestCase() {
    // The probed dialogs are rejected and can be the only windows left, so closing the last window
    // must not end the application between rows.
    QApplication::setQuitOnLastWindowClosed(false);
    // The sink is installed before the demo installation and the data module are built, so
    // messages raised at any point land in m_sink.
    m_scoped = std::make_unique<ScopedMessageSink>(&m_sink);
    demo::createInstallation(m_dir.filePath(QStringLiteral("demo")));
    m_dm = std::make_unique<Tdm>();
}

void TestGuiDemo::windowsOpen_data() {
    QTest::addColumn<QString>("action");
    for (const char* name :
         {"actParametrosTransferencia", "actRelacionamentoEntidades", "actRelacionamento09",
          "actRelacionamento10", "actRelacionamento11", "actRelacionamento01", "actElencoContabil",
          "actAcerto", "actContasCorrentes", "actCaminhoEditor", "actCadastroLicitacao"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestGuiDemo::windowsOpen() {
    QFETCH(QString, action);
    // Cleared per row so that a message left by an earlier row cannot fail this one.
    m_sink.shown.clear();
    TFrmPrincipalPB2008 w{QString()};
    QAction* entry = w.findChild<QAction*>(action);
    QVERIFY(entry);
    bool opened = false;
    // The action's dialog runs its own event loop while trigger() is still on the stack. A 5 ms
    // timer therefore polls the top-level windows from inside that loop, and rejecting the dialog
    // it finds lets trigger() return.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (!dialog || !dialog->isVisible() || qobject_cast<TFrmFundo*>(dialog))
                continue;
            poll.stop();
            opened = true;
            dialog->reject();
            return;
        }
    });
    poll.start();
    entry->trigger();
    QVERIFY(opened);
    for (const UserMessage& m : m_sink.shown)
        QVERIFY2(m.icon != MessageIcon::Error && !m.text.contains(QLatin1String("Ocorreram")),
                 qPrintable(m.title + QStringLiteral(": ") + m.text));
}

QTEST_MAIN(TestGuiDemo)
#include "tst_gui_demo.moc"
