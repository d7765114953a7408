// The small dialogs: transfer parameters and editor path through the parameter
// file, the folder chooser on a real folder tree, and the entity picker.

#include "db/IniFile.h"
#include "editors/LocalizaEmpresa.h"
#include "editors/UEnte.h"
#include "tests/support/Fixture.h"
#include "utilities/UCaminhoNotas.h"
#include "utilities/UOpenDiretorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "tests/support/GuiHarness.h"

#include <functional>

namespace {

// The chooser reports folders with a trailing native separator, and the expected paths are built
// with this.
QString sep() {
    return QString(QDir::separator());
}

} // namespace

// Each slot builds its own installation or message sink, so the message counts it checks start at
// zero.
class TestGuiDialogs : public QObject {
    Q_OBJECT

private slots:
    void transferParametersRoundTrip_data();
    void transferParametersRoundTrip();
    void transferParametersVoltarWritesNothing();
    void editorPathRoundTrip();
    void folderChooserSelects();
    void folderChooserNewAndDelete();
    void entityPicker();
};

// Only a stored LICITACAO of "1" checks the box. Both an absent key and "2" leave it unchecked,
// and saving then writes "0".
void TestGuiDialogs::transferParametersRoundTrip_data() {
    QTest::addColumn<QString>("licitacao"); // stored before; "-" = absent
    QTest::addColumn<bool>("checked");
    QTest::newRow("switch absent") << QStringLiteral("-") << false;
    QTest::newRow("register in use") << QStringLiteral("1") << true;
    QTest::newRow("other value") << QStringLiteral("2") << false;
}

void TestGuiDialogs::transferParametersRoundTrip() {
    QFETCH(QString, licitacao);
    QFETCH(bool, checked);
    TestInstallation inst;
    // Writes to the same parameter file the dialog reads, under section PCEPB.
    IniFile param(inst.paramFilePath());
    param.writeString(u"PCEPB", u"ENTE_TRANS", QStringLiteral("101001"));
    param.writeString(u"PCEPB", u"CAM_REC_EXTRA", QStringLiteral("2111"));
    param.writeString(u"PCEPB", u"CAM_DEP_EXTRA", QStringLiteral("4111"));
    // For the "-" row the key is never written, so the dialog sees it absent rather than empty.
    if (licitacao != u"-")
        param.writeString(u"PCEPB", u"LICITACAO", licitacao);

    TFrmEnte dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Parâmetros de Configuração ..."));
    auto* edEnte = child<QLineEdit>(&dialog, "edEnte");
    auto* edReceita = child<QLineEdit>(&dialog, "edReceita");
    auto* edDespesa = child<QLineEdit>(&dialog, "edDespesa");
    auto* chLicita = child<QCheckBox>(&dialog, "chLicita");
    QCOMPARE(edEnte->text(), QStringLiteral("101001"));
    QCOMPARE(edReceita->text(), QStringLiteral("2111"));
    QCOMPARE(edDespesa->text(), QStringLiteral("4111"));
    QCOMPARE(chLicita->isChecked(), checked);
    // The box stays hidden from the user but still carries the value that OK writes back.
    QVERIFY(!chLicita->isVisibleTo(&dialog));

    // An emptied field must be stored as empty instead of keeping "2111". A changed field must
    // overwrite the old value.
    edReceita->clear();
    edDespesa->setText(QStringLiteral("4112"));
    child<QPushButton>(&dialog, "btnOK")->click();
    // Saving produces exactly one confirmation and leaves the dialog open.
    QCOMPARE(inst.messages().shown.size(), 1);
    QCOMPARE(inst.messages().shown[0].title, QStringLiteral("ATENÇÃO"));
    QCOMPARE(inst.messages().shown[0].text, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(param.readString(u"PCEPB", u"ENTE_TRANS"), QStringLiteral("101001"));
    QCOMPARE(param.readString(u"PCEPB", u"CAM_REC_EXTRA"), QString());
    QCOMPARE(param.readString(u"PCEPB", u"CAM_DEP_EXTRA"), QStringLiteral("4112"));
    // The hidden box is saved as "1" or "0". With "2" stored before, the box was unchecked, so "0"
    // is written.
    QCOMPARE(param.readString(u"PCEPB", u"LICITACAO"), checked ? QStringLiteral("1") : QStringLiteral("0"));

    // The next opening shows what was saved.
    TFrmEnte again;
    again.show();
    QCOMPARE(child<QLineEdit>(&again, "edReceita")->text(), QString());
    QCOMPARE(child<QLineEdit>(&again, "edDespesa")->text(), QStringLiteral("4112"));
}

// The cancel button rejects the dialog without writing anything, even after an edit. The parameter
// file is not even created, and no message is shown.
void TestGuiDialogs::transferParametersVoltarWritesNothing() {
    TestInstallation inst;
    TFrmEnte dialog;
    dialog.show();
    child<QLineEdit>(&dialog, "edEnte")->setText(QStringLiteral("999"));
    child<QPushButton>(&dialog, "btncancelar")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(inst.paramFilePath()));
    QVERIFY(inst.messages().shown.isEmpty());
}

void TestGuiDialogs::editorPathRoundTrip() {
    TestInstallation inst;
    IniFile param(inst.paramFilePath());
    // The backslashes are escaped in C++, so the stored value is the plain Windows-style path.
    param.writeString(u"PCEPB", u"BLOCO_NOTAS", QStringLiteral("C:\\windows\\notepad.exe"));
    {
        // The dialog lives in its own scope so that it is destroyed before the file is checked and
        // a second dialog opens.
        TfrmCaminhoNotas dialog;
        dialog.show();
        auto* edCaminho = child<QLineEdit>(&dialog, "edCaminho");
        QCOMPARE(edCaminho->text(), QStringLiteral("C:\\windows\\notepad.exe"));
        edCaminho->clear();
        child<QPushButton>(&dialog, "btnOK")->click();
        QCOMPARE(inst.messages().shown.size(), 1);
        QCOMPARE(inst.messages().shown[0].text, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
        QVERIFY(dialog.isVisible());
    }
    // Stored as an empty value, not removed.
    QVERIFY(param.hasKey(u"PCEPB", u"BLOCO_NOTAS"));
    // The "<absent>" default tells a missing key apart from one stored empty. An empty result
    // means the key is there with no value.
    QCOMPARE(param.readString(u"PCEPB", u"BLOCO_NOTAS", QStringLiteral("<absent>")), QString());
    TfrmCaminhoNotas again;
    again.show();
    QCOMPARE(child<QLineEdit>(&again, "edCaminho")->text(), QString());
}

// Only a sink is scoped here and no installation is made, so the chooser's messages are counted
// without a database.
void TestGuiDialogs::folderChooserSelects() {
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("saida")));
    // The expected path uses native separators and ends in a separator. For a folder "…/saida"
    // this gives "…\saida\" on Windows.
    const QString saida = QDir::toNativeSeparators(dir.filePath(QStringLiteral("saida"))) + sep();

    TfrmOpenDiretorio chooser;
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Selecione o Diretório"));
    chooser.show();
    chooser.setCurrentPath(dir.filePath(QStringLiteral("saida")));
    // The chooser normalises the path it is given into the same form that it later returns as the
    // selection.
    QCOMPARE(chooser.currentPath(), saida);
    child<QPushButton>(&chooser, "BitOk")->click();
    // After OK, the selection equals the normalised current path and the dialog is accepted, with
    // no message.
    QCOMPARE(chooser.DiretorioSelecionado(), saida);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QVERIFY(sink.shown.isEmpty());

    // "Sair" and the title bar leave no choice.
    TfrmOpenDiretorio leaving;
    leaving.show();
    leaving.setCurrentPath(dir.path());
    child<QPushButton>(&leaving, "BitCancelar")->click();
    QCOMPARE(leaving.DiretorioSelecionado(), QString());
    TfrmOpenDiretorio closed;
    closed.show();
    closed.setCurrentPath(dir.path());
    // Closing from the title bar behaves like "Sair" and leaves the selection empty.
    closed.close();
    QCOMPARE(closed.DiretorioSelecionado(), QString());

    // A folder that went away meanwhile is refused.
    TfrmOpenDiretorio stale;
    stale.show();
    stale.setCurrentPath(dir.filePath(QStringLiteral("saida")));
    // The folder is removed after it was navigated to, so the refusal must come from a check made
    // when OK is pressed.
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("saida")));
    child<QPushButton>(&stale, "BitOk")->click();
    QCOMPARE(sink.shown.size(), 1);
    QCOMPARE(sink.shown[0].text, QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!"));
    QCOMPARE(stale.DiretorioSelecionado(), QString());
    // A refused OK shows one message, keeps the selection empty and leaves the chooser open.
    QVERIFY(stale.isVisible());
}

// Covers "Nova Pasta" creation, including duplicates, nested names and a cancelled prompt, and
// deletion of full and empty folders.
void TestGuiDialogs::folderChooserNewAndDelete() {
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    QTemporaryDir dir;
    QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("cheia")));
    // An empty file inside "cheia" makes it a non-empty folder for the delete check at the end.
    QFile file(root.filePath(QStringLiteral("cheia/arquivo.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    TfrmOpenDiretorio chooser;
    chooser.show();
    chooser.setCurrentPath(dir.path());
    // The name prompt is modal and blocks click(), so the handler is registered first. When the
    // prompt shows, the handler records its title, label and prefilled text, types the name, then
    // accepts or rejects.
    const auto newFolder = [&](const QString& name, bool cancel) {
        QString label, title, proposed;
        // name and cancel are copied into the handler because it runs later, inside the click.
        whenShown<QInputDialog>([&, name, cancel](QInputDialog* prompt) {
            title = prompt->windowTitle();
            label = prompt->labelText();
            proposed = prompt->textValue();
            prompt->setTextValue(name);
            cancel ? prompt->reject() : prompt->accept();
        });
        child<QPushButton>(&chooser, "BitNovaPasta")->click();
        QCOMPARE(title, QStringLiteral("Nova Pasta"));
        QCOMPARE(label, QStringLiteral("Digite o Nome:"));
        QCOMPARE(proposed, QStringLiteral("Nova Pasta"));
    };

    // A name that already exists is refused with a message, and "cheia" stays the only folder.
    newFolder(QStringLiteral("cheia"), false);
    QCOMPARE(sink.shown.size(), 1);
    QCOMPARE(sink.shown[0].text, QStringLiteral("Diretório Já Existe!"));
    QCOMPARE(root.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("cheia")});

    // A name containing a slash creates the whole nested path in one step.
    newFolder(QStringLiteral("nova/sub"), false);
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("nova/sub"))).isDir());
    newFolder(QStringLiteral("ignorado"), true); // a cancelled prompt gives the default name
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("Nova Pasta"))).isDir());
    // Successful creations add no message, so the count stays at the one from the duplicate.
    QCOMPARE(sink.shown.size(), 1);

    // Only an empty folder can be deleted, and a refusal is silent.
    chooser.setCurrentPath(root.filePath(QStringLiteral("cheia")));
    // "cheia" holds a file, so the delete leaves it in place and shows nothing.
    child<QPushButton>(&chooser, "BitDeletePasta")->click();
    QVERIFY(QFileInfo(root.filePath(QStringLiteral("cheia"))).isDir());
    chooser.setCurrentPath(root.filePath(QStringLiteral("Nova Pasta")));
    child<QPushButton>(&chooser, "BitDeletePasta")->click();
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("Nova Pasta"))));
    // The empty default folder is removed, and the message count is still one.
    QCOMPARE(sink.shown.size(), 1);
}

// The picker lists the rows of TABEMPRESA, filters them by typed text and returns the chosen row
// on a double click.
void TestGuiDialogs::entityPicker() {
    TestInstallation inst;
    // Entity 2 gets no CODAUDESP, so its SAGRES column must come out empty.
    inst.insert(QStringLiteral("TABEMPRESA"),
                {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA MUNICIPAL")}, {"CODAUDESP", 201001}});
    inst.insert(QStringLiteral("TABEMPRESA"), {{"EMPRESA", 2}, {"NOME", QStringLiteral("CÂMARA MUNICIPAL")}});
    inst.insert(
        QStringLiteral("TABEMPRESA"),
        {{"EMPRESA", 3}, {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")}, {"CODAUDESP", 201002}});
    inst.closeDb();
    inst.dm();

    TFrmPesquisaEmpresa picker;
    QCOMPARE(picker.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
    picker.show();
    // The window must be exposed so that visualItemRect and the synthetic mouse events map to real
    // screen positions.
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QTableWidget* grid = picker.grid();
    // Rows are ordered by name: CÂMARA, then FUNDO, then PREFEITURA. So PREFEITURA, entity "1", is
    // row 2.
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("SAGRES"));
    // Listed by name; an entity without its SAGRES code shows an empty column.
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    QCOMPARE(grid->item(0, 2)->text(), QString());
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("1"));

    // "saude" matches "SAÚDE", so the filter ignores case and accents. The single remaining row
    // becomes the selection, entity "3".
    child<QLineEdit>(&picker, "edPesquisa")->setText(QStringLiteral("saude"));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(picker.selected().empresa, QStringLiteral("3"));
    // Clearing the filter brings all three rows back, so locate() can find entity "1" again.
    child<QLineEdit>(&picker, "edPesquisa")->clear();
    QVERIFY(picker.locate(QStringLiteral("1")));
    const QRect cell = grid->visualItemRect(grid->item(grid->currentRow(), 1));
    // A double click is a click followed by a second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // A single click only moves the selection; the dialog stays open with a Rejected result.
    QCOMPARE(picker.result(), int(QDialog::Rejected));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    // Every Empresa field is text, including the numeric code 201001.
    const TFrmPesquisaEmpresa::Empresa chosen = picker.selected();
    QCOMPARE(chosen.empresa, QStringLiteral("1"));
    QCOMPARE(chosen.nome, QStringLiteral("PREFEITURA MUNICIPAL"));
    QCOMPARE(chosen.codaudesp, QStringLiteral("201001"));
}

QTEST_MAIN(TestGuiDialogs)
#include "tst_gui_dialogs.moc"
