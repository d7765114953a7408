// Rows cached for editing and written back when the user saves.

#include "tests/support/Fixture.h"

#include "db/CachedTable.h"

#include <QtTest>

using Field = CachedTable::Field;
using WhereMode = CachedTable::WhereMode;

// Runs CachedTable against a real RECDIS table in a fresh installation for each test.
class TestCachedTable : public QObject {
    Q_OBJECT

private slots:
    void editsReachTheTable();
    void concurrentChange_data();
    void concurrentChange();
    void failedSaveKeepsEveryChange();
    void cancelRestoresWhatWasRead();
};

namespace {

// ORDER BY FICHA puts FICHA 1, 2 and 3 at rows 0, 1 and 2, which the tests address by index.
const QString kSelect = QStringLiteral("SELECT FICHA, CODRE, BALCO_TCE, EXP_TCE FROM RECDIS ORDER BY FICHA");

// FICHA is the key and CODRE is read but never written. The same field list is used with each
// WhereMode under test.
CachedTable revenueList(WhereMode mode) {
    return CachedTable(QStringLiteral("RECDIS"),
                       {Field(QStringLiteral("FICHA"), CachedTable::Type::Integer).asKey(),
                        Field(QStringLiteral("CODRE"), CachedTable::Type::Text, 13).notWritten(),
                        Field(QStringLiteral("BALCO_TCE"), CachedTable::Type::Text, 18),
                        Field(QStringLiteral("EXP_TCE"), CachedTable::Type::Text, 1)},
                       mode);
}

// FICHA 1 has EXP_TCE "N" and no BALCO_TCE. FICHA 2 has BALCO_TCE and a null EXP_TCE. FICHA 3 has
// EXP_TCE "S".
void threeRows(TestInstallation& inst) {
    inst.insert(QStringLiteral("RECDIS"),
                {{"FICHA", 1}, {"CODRE", QStringLiteral("1112.04.10")}, {"EXP_TCE", QStringLiteral("N")}});
    inst.insert(
        QStringLiteral("RECDIS"),
        {{"FICHA", 2}, {"CODRE", QStringLiteral("1113.05.01")}, {"BALCO_TCE", QStringLiteral("11130501")}});
    inst.insert(QStringLiteral("RECDIS"),
                {{"FICHA", 3}, {"CODRE", QStringLiteral("1721.01.02")}, {"EXP_TCE", QStringLiteral("S")}});
}

// An empty list means every pending change was written.
QList<CachedTable::ApplyError> save(TestInstallation& inst, CachedTable& t) {
    QList<CachedTable::ApplyError> errors;
    saveChanges(inst.db(), t, &errors);
    return errors;
}

} // namespace

void TestCachedTable::editsReachTheTable() {
    TestInstallation inst;
    threeRows(inst);
    CachedTable t = revenueList(WhereMode::KeyOnly);
    t.open(inst.db(), kSelect);
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(t.text(1, QStringLiteral("BALCO_TCE")), QStringLiteral("11130501"));
    QVERIFY(t.value(0, QStringLiteral("BALCO_TCE")).isNull());

    t.setValue(0, QStringLiteral("BALCO_TCE"), QStringLiteral("11120410"));
    t.setValue(1, QStringLiteral("EXP_TCE"), QStringLiteral("S"));
    t.setValue(1, QStringLiteral("EXP_TCE"), QVariant());           // back to what was read: nothing to write
    t.setValue(0, QStringLiteral("CODRE"), QStringLiteral("9999")); // not written back
    t.deleteRow(2);
    const int added = t.appendRow();
    t.setValue(added, QStringLiteral("FICHA"), 7);
    t.setValue(added, QStringLiteral("BALCO_TCE"), QStringLiteral("17210102"));
    // Three changes: the update of row 0, the deletion of FICHA 3 and the appended row. Row 1 went
    // back to its read value, and the CODRE edit is on row 0, which was already changed.
    QCOMPARE(t.changeCount(), 3);
    // The deleted row no longer takes an index, so the appended row sits at index 2.
    QCOMPARE(t.locate(QStringLiteral("FICHA"), 7), std::optional<int>(2));

    QVERIFY(save(inst, t).isEmpty());
    QVERIFY(!t.hasChanges());
    // CODRE keeps its stored value although the cache changed it, because the field is notWritten.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE || '|' || CODRE FROM RECDIS WHERE FICHA = 1"))
                 .toString(),
             QStringLiteral("11120410|1112.04.10"));
    // The reverted EXP_TCE edit was not written, so FICHA 2 still has null.
    QVERIFY(inst.scalar(QStringLiteral("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 2")).isNull());
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM RECDIS WHERE FICHA = 3")).toLongLong(), 0);
    QCOMPARE(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 7")).toString(),
             QStringLiteral("17210102"));
}

// Somebody else changed the row after it was read: matched on the key alone
// the update goes through; compared on every column it fails and stays pending.
void TestCachedTable::concurrentChange_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("otherChange");
    QTest::addColumn<bool>("fails");
    QTest::newRow("key only, other column") << int(WhereMode::KeyOnly) << "EXP_TCE = 'S'" << false;
    QTest::newRow("all columns, other column") << int(WhereMode::All) << "EXP_TCE = 'S'" << true;
    QTest::newRow("changed columns, other column") << int(WhereMode::Changed) << "EXP_TCE = 'S'" << false;
    QTest::newRow("changed columns, same column") << int(WhereMode::Changed) << "BALCO_TCE = '1'" << true;
    // CODRE is notWritten, so even WhereMode::All leaves it out of the match, and the update goes
    // through.
    QTest::newRow("all columns, not written column") << int(WhereMode::All) << "CODRE = 'X'" << false;
}

void TestCachedTable::concurrentChange() {
    QFETCH(int, mode);
    QFETCH(QString, otherChange);
    QFETCH(bool, fails);
    TestInstallation inst;
    threeRows(inst);
    CachedTable t = revenueList(WhereMode(mode));
    t.open(inst.db(), kSelect);
    // The other change is committed through the installation's own connection after t has read the
    // row.
    inst.exec(QStringLiteral("UPDATE RECDIS SET ") + otherChange + QStringLiteral(" WHERE FICHA = 1"));
    t.setValue(0, QStringLiteral("BALCO_TCE"), QStringLiteral("11120410"));
    const auto errors = save(inst, t);
    // When the update fails, there is exactly one error, the change stays pending and the database
    // value is not set.
    QCOMPARE(errors.size(), fails ? 1 : 0);
    QCOMPARE(t.hasChanges(), fails);
    // COALESCE turns null into '', so the comparison still works when BALCO_TCE was never set.
    QCOMPARE(inst.scalar(QStringLiteral("SELECT COALESCE(BALCO_TCE, '') FROM RECDIS WHERE FICHA = 1"))
                     .toString() == QStringLiteral("11120410"),
             !fails);
}

// One change fails: the transaction is rolled back, so the changes that went
// through in it are lost from the database and must stay pending too.
void TestCachedTable::failedSaveKeepsEveryChange() {
    TestInstallation inst;
    threeRows(inst);
    CachedTable t = revenueList(WhereMode::KeyOnly);
    t.open(inst.db(), kSelect);
    t.setValue(0, QStringLiteral("BALCO_TCE"), QStringLiteral("11120410"));
    t.setValue(1, QStringLiteral("EXP_TCE"), QStringLiteral("SS")); // wider than the column
    // The second change fails, and the first, which had gone through, is rolled back with it. Both
    // stay pending and FICHA 1 is unchanged.
    QCOMPARE(save(inst, t).size(), 1);
    QCOMPARE(t.changeCount(), 2);
    QVERIFY(inst.scalar(QStringLiteral("SELECT BALCO_TCE FROM RECDIS WHERE FICHA = 1")).isNull());

    // Once the bad value is corrected, one save writes both changes. FICHA 1 gets BALCO_TCE next
    // to its read EXP_TCE "N", giving "11120410N".
    t.setValue(1, QStringLiteral("EXP_TCE"), QStringLiteral("S"));
    QVERIFY(save(inst, t).isEmpty());
    QCOMPARE(
        inst.scalar(QStringLiteral("SELECT BALCO_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 1")).toString(),
        QStringLiteral("11120410N"));
    QCOMPARE(inst.scalar(QStringLiteral("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 2")).toString(),
             QStringLiteral("S"));
}

void TestCachedTable::cancelRestoresWhatWasRead() {
    TestInstallation inst;
    threeRows(inst);
    CachedTable t = revenueList(WhereMode::KeyOnly);
    t.open(inst.db(), kSelect);
    t.setValue(0, QStringLiteral("EXP_TCE"), QStringLiteral("S"));
    t.deleteRow(1);
    t.appendRow();
    // Drops the edit, the deletion and the appended row together.
    t.cancelUpdates();
    QVERIFY(!t.hasChanges());
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(t.text(0, QStringLiteral("EXP_TCE")), QStringLiteral("N"));
    QVERIFY(t.locate(QStringLiteral("FICHA"), 2).has_value());
    // A newly appended row has no FICHA, and the key field is reported as required.
    QVERIFY(t.missingRequired(t.appendRow()).contains(QStringLiteral("FICHA")));
}

QTEST_GUILESS_MAIN(TestCachedTable)
#include "tst_cachedtable.moc"
