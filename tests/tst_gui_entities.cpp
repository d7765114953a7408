// The SAGRES managing-unit code of each accounting entity.

#include "tests/support/Fixture.h"
#include "tests/support/GuiHarness.h"

#include "app/CachedTableModel.h"
#include "editors/USagreEntidade.h"

#include <QTableView>
#include <QtTest>

// Drives TFSagreEntidade, which edits CODAUDESP per row of TABEMPRESA and saves on btnOKClick. The
// slots check the stored codes, refused input and a concurrent change.
class TestGuiEntities : public QObject {
    Q_OBJECT

private slots:
    void codesAreSaved_data();
    void codesAreSaved();
    void lettersAreRefused();
    void changedMeanwhileStaysPending();
};

namespace {

// Entity 1 starts with code 201001 and entity 2 with none. The data module is built only after
// both inserts.
void twoEntities(TestInstallation& inst) {
    inst.insert(QStringLiteral("TABEMPRESA"),
                {{"EMPRESA", 1}, {"NOME", QStringLiteral("PREFEITURA MUNICIPAL")}, {"CODAUDESP", 201001}});
    inst.insert(QStringLiteral("TABEMPRESA"),
                {{"EMPRESA", 2}, {"NOME", QStringLiteral("FUNDO MUNICIPAL DE SAUDE")}});
    inst.dm(); // the application's data module
}

// Types into the "Código SAGRES" cell of a row as the user does.
bool type(TFSagreEntidade& w, int row, const QString& text) {
    // Goes through the grid's model, so the same validation applies as for typing. A refused value
    // makes setData return false.
    QAbstractItemModel* model = w.grid()->model();
    // The grid model is taken to be a CachedTableModel, and the column is found by field name
    // instead of by position.
    const int column = static_cast<CachedTableModel*>(model)->columnOf(QStringLiteral("CODAUDESP"));
    return model->setData(model->index(row, column), text);
}

// Produces a string such as "1:201001 2:-", in EMPRESA order, with "-" standing for a missing
// code.
QString codes(TestInstallation& inst) {
    return inst
        .scalar(QStringLiteral("SELECT LIST(EMPRESA || ':' || COALESCE(CODAUDESP, '-'), ' ') FROM "
                               "(SELECT EMPRESA, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA)"))
        .toString();
}

} // namespace

// A null QString means the cell is left untouched, while an empty one clears it. In "code
// cleared", row 1 becomes "1:-" and row 2 gets 7, giving "1:- 2:7".
void TestGuiEntities::codesAreSaved_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("stored");
    QTest::newRow("nothing changed") << QString() << QString() << QStringLiteral("1:201001 2:-");
    QTest::newRow("code given") << QString() << QStringLiteral("201002")
                                << QStringLiteral("1:201001 2:201002");
    QTest::newRow("code cleared") << QStringLiteral("") << QStringLiteral("7") << QStringLiteral("1:- 2:7");
}

void TestGuiEntities::codesAreSaved() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, stored);
    TestInstallation inst;
    twoEntities(inst);
    TFSagreEntidade w;
    w.show();
    QCOMPARE(w.cdsEntidade().rowCount(), 2);
    QCOMPARE(w.cdsEntidade().text(0, QStringLiteral("NOME")), QStringLiteral("PREFEITURA MUNICIPAL"));
    // isNull(), not isEmpty(), so the empty string of "code cleared" is still typed.
    if (!first.isNull())
        QVERIFY(type(w, 0, first));
    if (!second.isNull())
        QVERIFY(type(w, 1, second));
    w.btnOKClick();
    QCOMPARE(inst.messages().shown.size(), 1);
    QCOMPARE(inst.messages().shown[0].title, QStringLiteral("Atenção"));
    QCOMPARE(inst.messages().shown[0].text, QStringLiteral("Alteração Salva Com Sucesso!"));
    inst.closeDb();
    QCOMPARE(codes(inst), stored);
    // Saving shows one confirmation but keeps the window open.
    QVERIFY(w.isVisible());
}

void TestGuiEntities::lettersAreRefused() {
    TestInstallation inst;
    twoEntities(inst);
    TFSagreEntidade w;
    w.show();
    // A code containing a letter is refused at setData, and no pending change is recorded.
    QVERIFY(!type(w, 1, QStringLiteral("20A1")));
    QVERIFY(!w.cdsEntidade().hasChanges());
    // The name is shown only.
    const QModelIndex name = w.grid()->model()->index(0, 1);
    QVERIFY(!(w.grid()->model()->flags(name) & Qt::ItemIsEditable));
}

// Somebody else gave the entity a code after the list was read: the save is
// rolled back without a message and the change waits for the next save.
void TestGuiEntities::changedMeanwhileStaysPending() {
    TestInstallation inst;
    twoEntities(inst);
    TFSagreEntidade w;
    w.show();
    QVERIFY(type(w, 1, QStringLiteral("201002")));
    // Changes row 2 behind the window's back after its list was read.
    inst.exec(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 999 WHERE EMPRESA = 2"));
    w.btnOKClick();
    // No message is shown and the edit stays pending, while the database keeps the other writer's
    // 999.
    QVERIFY(inst.messages().shown.isEmpty());
    QVERIFY(w.cdsEntidade().hasChanges());
    QCOMPARE(codes(inst), QStringLiteral("1:201001 2:999"));
}

QTEST_MAIN(TestGuiEntities)
#include "tst_gui_entities.moc"
