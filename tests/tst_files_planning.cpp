// Files 1 to 6 end to end on fixture databases: selections by month, checks
// and their log entries, exact lines.

#include "tests/support/ExportHarness.h"

#include <QtTest>

namespace {
// Pads with spaces to exactly w characters. The true argument truncates longer text, so pad("ABC",
// 2) gives "AB". Every fixed-width field in the expected lines below is built this way.
QString pad(const QString& s, int w) { return s.leftJustified(w, u' ', true); }

// The line of the file that starts with the given prefix after the leading zeros.
QString lineWith(const QStringList& lines, const QString& fragment) {
    // Returns the first line that contains the fragment anywhere in it, not only at its start, so
    // each fragment must pick out a single line. With no match the result is an empty QString, and
    // the comparison that uses it then fails.
    for (const QString& l : lines)
        if (l.contains(fragment))
            return l;
    return {};
}
} // namespace

// Each slot builds a fresh ExportFixture, fills fixture tables through inst.insert and runs the
// export. It then checks the outcome, the written lines, the error log and the observer's status
// rows.
class TestPlanningFiles : public QObject {
    Q_OBJECT

private slots:
    void budgetLawsWithMissingDates();
    void budgetLawsSkippedByOption();
    // The _data slot feeds its rows to the slot of the same name through QFETCH.
    void registersFollowTheMonth_data();
    void registersFollowTheMonth();
    void budgetUnitLine();
    void programmeAndActionLines();
    void allocationsSummed();
    void chartOfAccounts();
    void chartSkippedWithoutOption();
};

void TestPlanningFiles::budgetLawsWithMissingDates() {
    ExportFixture fx;
    // With skipInitial false the initial files are produced in the default month. Neither
    // budget-law row has DTAPROV, so the run ends WithErrors while the line is still written.
    fx.input.skipInitial = false;
    fx.inst.insert(QStringLiteral("PPA_CADASTRO"), {{"MODULO", QStringLiteral("PPA")}, {"TIPO_LANC", QStringLiteral("NV")}, {"LEI", 123}});
    fx.inst.insert(QStringLiteral("PPA_CADASTRO"), {{"MODULO", QStringLiteral("LDO")}, {"TIPO_LANC", QStringLiteral("NV")}, {"LEI", 45}});
    QCOMPARE(fx.run(), RunOutcome::WithErrors);
    QCOMPARE(fx.lines(QStringLiteral("Orcamento.txt")),
             QStringList{QStringLiteral("000000201030121899012320103012189900452010000000")});
    // Only the first failing check of the subject reaches the log.
    QCOMPARE(fx.log.entries().size(), 1);
    QCOMPARE(fx.log.entries()[0].seq, 1);
    QCOMPARE(fx.log.entries()[0].tipo, QStringLiteral("PPA/LDO"));
    QCOMPARE(fx.log.entries()[0].id, QString());
    QCOMPARE(fx.log.entries()[0].erro, QStringLiteral("DATA DA APROVAÇÃO DO PPA INVALIDA"));
    // The first status row is expected to show the incorrect image once a check of that file has
    // logged an error.
    QCOMPARE(fx.observer.rows[0].image, int(ImageIncorrect));
}

void TestPlanningFiles::budgetLawsSkippedByOption() {
    ExportFixture fx; // March: initial files skipped by default
    // The row carries a valid approval date, so the empty file and NothingToExport come from the
    // default skip alone and not from a failed check.
    fx.inst.insert(QStringLiteral("PPA_CADASTRO"), {{"MODULO", QStringLiteral("PPA")}, {"TIPO_LANC", QStringLiteral("NV")}, {"LEI", 1}, {"DTAPROV", d("10.12.2009")}});
    QCOMPARE(fx.run(), RunOutcome::NothingToExport);
    QCOMPARE(fx.bytes(QStringLiteral("Orcamento.txt")), QByteArray());
    // The first status row then shows no data rather than an error.
    QCOMPARE(fx.observer.rows[0].image, int(ImageNoData));
}

void TestPlanningFiles::registersFollowTheMonth_data() {
    // Each row gives the export month and the sorted unit fields expected in the unit file. The
    // units and their insert dates are fixed in the test slot.
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("units");
    // Unit 0201 entered in January, 0302 in March, 0403 in April.
    QTest::newRow("january takes everything") << 1 << QStringList{QStringLiteral("00201"), QStringLiteral("00302"), QStringLiteral("00403")};
    QTest::newRow("march takes march") << 3 << QStringList{QStringLiteral("00302")};
    // No unit is entered in February, so the list is empty and the run may end as NothingToExport.
    QTest::newRow("february takes nothing") << 2 << QStringList{};
}

void TestPlanningFiles::registersFollowTheMonth() {
    QFETCH(int, month);
    QFETCH(QStringList, units);
    // The constructor argument sets the export month for the whole fixture.
    ExportFixture fx(month);
    const char* dates[] = {"05.01.2010", "31.03.2010", "01.04.2010"};
    const char* codes[] = {"1002010", "1003020", "1004030"};
    // Each unit gets a TABUNIDADE row and a DESORC row on the same CODLO. Per the expected lists,
    // the five characters after the first one of CODLO become the unit field, so 1002010 gives
    // 00201.
    for (int i = 0; i < 3; ++i) {
        fx.inst.insert(QStringLiteral("TABUNIDADE"), {{"CODLO", QString::fromLatin1(codes[i])}, {"NOME", QStringLiteral("SECRETARIA %1").arg(i)}, {"DT_INSERIR", d(dates[i])}});
        fx.inst.insert(QStringLiteral("DESORC"), {{"CODLO", QString::fromLatin1(codes[i])}, {"PROJATIV", QStringLiteral("2001")}});
    }
    const RunOutcome o = fx.run();
    // Both outcomes are accepted because the February row exports nothing.
    QVERIFY(o == RunOutcome::Success || o == RunOutcome::NothingToExport);
    QStringList got;
    // The unit field has width 5 and sits at offset 6, after the six-character prefix. Sorting
    // makes the check independent of the order in which lines are written.
    for (const QString& l : fx.lines(QStringLiteral("UnidadeOrcamentaria.txt")))
        got.append(l.mid(6, 5));
    got.sort();
    QCOMPARE(got, units);
    // The second status row is expected to show no data when no unit is expected, and success
    // otherwise.
    QCOMPARE(fx.observer.rows[1].image, units.isEmpty() ? int(ImageNoData) : int(ImageSuccess));
}

void TestPlanningFiles::budgetUnitLine() {
    ExportFixture fx;
    fx.input.secretary = QStringLiteral("João D'Ávila-Neto");
    fx.input.cpf = QStringLiteral("123.456.789-09");
    fx.input.act = QStringLiteral("2 - Decreto");
    fx.inst.insert(QStringLiteral("TABUNIDADE"), {{"CODLO", QStringLiteral("1020300")}, {"NOME", QStringLiteral("Secretaria de Educação")}, {"PODER", QStringLiteral("01")}, {"DT_INSERIR", d("02.03.2010")}});
    fx.inst.insert(QStringLiteral("DESORC"), {{"CODLO", QStringLiteral("1020300")}});
    // A unit without a name: its key tells the power and the two code parts.
    fx.inst.insert(QStringLiteral("TABUNIDADE"), {{"CODLO", QStringLiteral("1040500")}, {"PODER", QStringLiteral("02")}, {"DT_INSERIR", d("02.03.2010")}});
    fx.inst.insert(QStringLiteral("DESORC"), {{"CODLO", QStringLiteral("1040500")}});
    // The nameless unit makes the run end WithErrors, yet both units are still written, as the
    // size check of 2 shows.
    QCOMPARE(fx.run(), RunOutcome::WithErrors);
    const QStringList lines = fx.lines(QStringLiteral("UnidadeOrcamentaria.txt"));
    QCOMPARE(lines.size(), 2);
    // The expected line traces the text cleanups: uppercase with accents dropped (Educação becomes
    // EDUCACAO), the apostrophe turned into a space and the hyphen removed (D'Ávila-Neto becomes D
    // AVILANETO), the CPF reduced to its 11 digits, and the act reduced to its leading 2.
    const QString expected = QStringLiteral("000000") + QStringLiteral("02030") + pad(QStringLiteral("SECRETARIA DE EDUCACAO"), 50) +
                             pad(QStringLiteral("JOAO D AVILANETO"), 60) + QStringLiteral("12345678909") + QStringLiteral("2") +
                             QStringLiteral("000000");
    QCOMPARE(lineWith(lines, QStringLiteral("02030")), expected);
    // The widths add up to 139 (6 + 5 + 50 + 60 + 11 + 1 + 6), and the nameless unit's line must
    // match this width too.
    for (const QString& l : lines)
        QCOMPARE(l.size(), 139);
    // Only the nameless unit is logged; the secretary, CPF and act taken from the input raise
    // nothing.
    QCOMPARE(fx.log.entries().size(), 1);
    // The key shows the power, then characters 2-3 and 4-5 of the five-digit code.
    QCOMPARE(fx.log.entries()[0].id, QStringLiteral("(02) (40) (50)"));
    QCOMPARE(fx.log.entries()[0].erro, QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"));
}

void TestPlanningFiles::programmeAndActionLines() {
    ExportFixture fx;
    // 9 + 91 gives a 100-character name, longer than the name field, to exercise the cut.
    const QString longName = QStringLiteral("Programa ") + QString(91, u'x'); // 100 characters
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("12")}, {"NOME", longName}, {"DT_INSERIR", d("15.03.2010")}});
    // The objectives contain a CR LF and accents. The expected field shows the line break turned
    // into a single space and the accents dropped.
    fx.inst.insert(QStringLiteral("PPATABPROGRAMAS"), {{"PROGRAMA", QStringLiteral("12")}, {"OBJETIVOS", QStringLiteral("Ampliar o acesso\r\nà saúde")}});
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("13")}, {"NOME", QStringLiteral("Gestão")}, {"DT_INSERIR", d("15.03.2010")}});
    for (const char* code : {"0101", "1001", "2002"}) {
        fx.inst.insert(QStringLiteral("TABPROJATIV"), {{"PROJATIV", QString::fromLatin1(code)}, {"NOME", QStringLiteral("Ação %1").arg(QString::fromLatin1(code))}, {"DT_INSERIR", d("15.03.2010")}});
        fx.inst.insert(QStringLiteral("DESORC"), {{"PROJATIV", QString::fromLatin1(code)}});
    }
    QCOMPARE(fx.run(), RunOutcome::Success);
    const QStringList programmes = fx.lines(QStringLiteral("Programas.txt"));
    QCOMPARE(programmes.size(), 2);
    // Expected line: the ten-digit programme code, a 70-character name field, 150 characters of
    // objectives and the six-zero tail, 236 in all. The name field holds PROGRAMA, 60 X and a
    // space.
    QCOMPARE(lineWith(programmes, QStringLiteral("0000000012")),
             QStringLiteral("0000000012") + QStringLiteral("PROGRAMA ") + QString(60, u'X') + QStringLiteral(" ") +
                 pad(QStringLiteral("AMPLIAR O ACESSO A SAUDE"), 150) + QStringLiteral("000000"));
    // Programme 13 has no PPATABPROGRAMAS row. Its objectives field, at offset 80 = 10 + 70, is
    // expected to read NADA INFORMADO.
    QCOMPARE(lineWith(programmes, QStringLiteral("0000000013")).mid(80, 150), pad(QStringLiteral("NADA INFORMADO"), 150));

    const QStringList actions = fx.lines(QStringLiteral("Acao.txt"));
    QCOMPARE(actions.size(), 3);
    // Each pair gives an action code and its expected one-character kind. The lookup prefix, six
    // zeros followed by the code, is unique to each line.
    for (const auto& [code, kind] : {std::pair{"0101", "0"}, {"1001", "1"}, {"2002", "1"}}) {
        const QString l = lineWith(actions, QStringLiteral("000000") + QString::fromLatin1(code));
        QCOMPARE(l, QStringLiteral("000000") + QString::fromLatin1(code) + pad(QStringLiteral("ACAO ") + QString::fromLatin1(code), 70) +
                        QString::fromLatin1(kind) + QStringLiteral("000000"));
    }
}

void TestPlanningFiles::allocationsSummed() {
    ExportFixture fx;
    // The lambda fixes every classification field and varies only the ficha, the amount, the EXTRA
    // flag and the insert date.
    auto allocation = [&](int ficha, const char* value, const char* extra, const char* date) {
        fx.inst.insert(QStringLiteral("DESDIS"),
                       {{"FICHA", ficha}, {"CODLO", QStringLiteral("1020300")}, {"FUNCAO", QStringLiteral("12")}, {"SUBFUNCAO", QStringLiteral("361")},
                        {"PROGRAMA", QStringLiteral("12")}, {"PROJATIV", QStringLiteral("2001")}, {"CATEGORIA", QStringLiteral("3")}, {"GRUPO", QStringLiteral("1")},
                        {"MODALIDADE", QStringLiteral("90")}, {"ELEMENTO", QStringLiteral("11")}, {"DOTAC", QString::fromLatin1(value)},
                        {"EXTRA", QString::fromLatin1(extra)}, {"DT_INSERIR", d(date)}});
    };
    // The first and last day of March both fall inside the month.
    allocation(1, "1000.10", "N", "01.03.2010");
    allocation(2, "234.45", "N", "31.03.2010");
    allocation(3, "99999.99", "S", "10.03.2010"); // extraordinary credit: left out
    allocation(4, "5.00", "N", "10.02.2010");     // another month
    QCOMPARE(fx.run(), RunOutcome::Success);
    // The two March allocations with EXTRA N share every key and are summed into one line. 1000.10
    // + 234.45 = 1234.55 is written as 0000000001234,55: a decimal comma, 16 characters. Programme
    // 12 is padded to 0012, and CODLO 1020300 gives unit 02030.
    QCOMPARE(fx.lines(QStringLiteral("Dotacao.txt")),
             QStringList{QStringLiteral("000000") + QStringLiteral("2010") + QStringLiteral("02030") + QStringLiteral("12") +
                         QStringLiteral("361") + QStringLiteral("0012") + QStringLiteral("2001") + QStringLiteral("000000") +
                         QStringLiteral("3") + QStringLiteral("1") + QStringLiteral("90") + QStringLiteral("11") +
                         QStringLiteral("0000000001234,55") + QStringLiteral("000000")});
}

void TestPlanningFiles::chartOfAccounts() {
    ExportFixture fx;
    // The chart option turns on both the chart file and the long step reported through
    // observer.longSteps.
    fx.input.chart = true;
    // EMPRESA is the entity. Per the expected lines, account 111101 of entity 3 is written as
    // 11110103, and its consolidated copy under entity 0 as 11110100.
    fx.inst.insert(QStringLiteral("CONPLA_QORA"), {{"EMPRESA", 3}, {"BALCO", QStringLiteral("111101")}, {"TITCO", QStringLiteral("Banco do Brasil")}, {"D_C", QStringLiteral("D")}, {"DT_INSERIR", d("03.03.2010")}});
    fx.inst.insert(QStringLiteral("CONPLA_QORA"), {{"EMPRESA", 1}, {"BALCO", QStringLiteral("522101")}, {"TITCO", QStringLiteral("Previsão da receita")}, {"D_C", QStringLiteral("C")}, {"DT_INSERIR", d("03.03.2010")}});
    fx.inst.insert(QStringLiteral("CONPLA"), {{"BALCO", QStringLiteral("111100")}, {"TITCO", QStringLiteral("Bancos conta movimento")}, {"D_C", QStringLiteral("D")}});
    fx.inst.insert(QStringLiteral("CONPLA"), {{"BALCO", QStringLiteral("100000")}, {"TITCO", QStringLiteral("Ativo")}, {"D_C", QStringLiteral("X")}});
    // Also in the general chart under another title: its consolidated copy and the
    // general account share account and entity, and only the first is written.
    fx.inst.insert(QStringLiteral("CONPLA_QORA"), {{"EMPRESA", 1}, {"BALCO", QStringLiteral("111100")}, {"TITCO", QStringLiteral("Bancos - entidade")}, {"D_C", QStringLiteral("D")}, {"DT_INSERIR", d("03.03.2010")}});
    fx.inst.insert(QStringLiteral("CONPLA_FUNCAO"), {{"BALCO", QStringLiteral("111101")}, {"FUNCIONAMENTO", QStringLiteral("Registra os depósitos")}});
    QCOMPARE(fx.run(), RunOutcome::WithErrors);
    QCOMPARE(fx.observer.longSteps, QStringList{QStringLiteral("6. ELENCO CONTA CONTABIL")});
    const QStringList lines = fx.lines(QStringLiteral("ElencoContaContabil.txt"));
    // Every line, the closing record included, is 444 characters: 10 + 15 + 80 + 9 + 120 + 1 + 200
    // + 1 + 2 + 6. The parent field starts at offset 114, the balance nature at 234, the analytic
    // flag at 435 and the two-character class field at 436.
    for (const QString& l : lines)
        QCOMPARE(l.size(), 444);
    // Entity accounts, their consolidated copies, the general chart, the closing record.
    QCOMPARE(lines.size(), 3 + 3 + 2 + 1 - 1);
    // Account 111100 under entity 0 must appear on a single line, although both the general chart
    // and entity 1's consolidated copy produce it.
    QCOMPARE(lines.filter(QStringLiteral("0000002010000000011110000")).size(), 1);
    QCOMPARE(lineWith(lines, QStringLiteral("000000011110103")),
             QStringLiteral("0000002010") + QStringLiteral("000000011110103") + pad(QStringLiteral("BANCO DO BRASIL"), 80) +
                 QStringLiteral("011110103") + pad(QStringLiteral("11110100"), 120) + QStringLiteral("0") +
                 pad(QStringLiteral("REGISTRA OS DEPOSITOS"), 200) + QStringLiteral("S12") + QStringLiteral("000000"));
    // Parent and level for entity 0: 111101 → 11110000; 111100 → 11100000; 100000 → 00000000.
    QCOMPARE(lineWith(lines, QStringLiteral("000000011110100")).mid(114, 8), QStringLiteral("11110000"));
    QCOMPARE(lineWith(lines, QStringLiteral("000000011110000")).mid(114, 8), QStringLiteral("11100000"));
    const QString root = lineWith(lines, QStringLiteral("000000010000000"));
    QCOMPARE(root.mid(114, 8), QStringLiteral("00000000"));
    QCOMPARE(root.mid(234, 1), QStringLiteral("2")); // neither debit nor credit
    QCOMPARE(root.mid(435, 1), QStringLiteral("N"));  // synthetic account
    // Class 5 is written as class 1 and logged.
    const QString class5 = lineWith(lines, QStringLiteral("000000052210101"));
    QCOMPARE(class5.mid(436, 1), QStringLiteral("1"));
    // The last line is a fixed cash record that no inserted row supplies, and it is expected after
    // all the others.
    QCOMPARE(lines.last(), QStringLiteral("0000002010") + QStringLiteral("000000031110199") + pad(QStringLiteral("CAIXA SAGRES"), 80) +
                               QStringLiteral("031110199") + pad(QStringLiteral("31110100"), 120) + QStringLiteral("0") +
                               pad(QStringLiteral("CAIXA SAGRES"), 200) + QStringLiteral("S31") + QStringLiteral("000000"));
    // Joining id and error and then sorting makes the check independent of order. The single entry
    // also shows that the X nature of 100000 is written as 2 without being logged.
    QStringList errors;
    for (const ErrorEntry& e : fx.log.entries())
        errors.append(e.id + QLatin1Char(':') + e.erro);
    errors.sort();
    QCOMPARE(errors, (QStringList{QStringLiteral("522101:NATUREZA DO SALDO INVALIDO")}));
}

void TestPlanningFiles::chartSkippedWithoutOption() {
    ExportFixture fx;
    // Without the chart option the CONPLA row is ignored, nothing is exported and no long step is
    // reported.
    fx.input.chart = false;
    fx.inst.insert(QStringLiteral("CONPLA"), {{"BALCO", QStringLiteral("111100")}, {"TITCO", QStringLiteral("Bancos")}, {"D_C", QStringLiteral("D")}});
    QCOMPARE(fx.run(), RunOutcome::NothingToExport);
    QCOMPARE(fx.bytes(QStringLiteral("ElencoContaContabil.txt")), QByteArray());
    QVERIFY(fx.observer.longSteps.isEmpty());
}

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPlanningFiles)
#include "tst_files_planning.moc"
