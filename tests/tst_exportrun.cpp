// The export run end to end on fixture databases: period, input checks in
// their order, the file frame, cancel, the final messages and the error log.

#include "tests/support/ExportHarness.h"

#include "export/ErrorLog.h"

#include <QtTest>

// Tests ExportRun against ExportFixture databases. Each slot builds its own fixture, so no state
// is carried between slots.
class TestExportRun : public QObject {
    Q_OBJECT

private slots:
    // Period::of builds the quoted first and last day as dd.MM.yyyy, plus mmyyyy, from the month
    // and the exercise year. QTEST compares each field with the column of that name.
    void period_data();
    void period();
    void monthDefaults();
    void refusals_data();
    void refusals();
    void everythingEmpty();
    void statusRowsAndParameterWrites();
    void cancelAfterFileFive();
    void errorLogOncePerKeyAndSaved();
    void databaseErrorEndsTheRun();
};

void TestExportRun::period_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("mexer");
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("mmyyyy");
    QTest::newRow("march 2010") << 3 << QStringLiteral("2010") << QStringLiteral("'01.03.2010'")
                                << QStringLiteral("'31.03.2010'") << QStringLiteral("032010");
    // The end of February follows the leap year: 2012 gives day 29.
    QTest::newRow("february leap") << 2 << QStringLiteral("2012") << QStringLiteral("'01.02.2012'")
                                   << QStringLiteral("'29.02.2012'") << QStringLiteral("022012");
    QTest::newRow("december") << 12 << QStringLiteral("2010") << QStringLiteral("'01.12.2010'")
                              << QStringLiteral("'31.12.2010'") << QStringLiteral("122010");
}

void TestExportRun::period() {
    QFETCH(int, month);
    QFETCH(QString, mexer);
    const Period p = Period::of(month, mexer);
    QTEST(p.sDtIni, "ini");
    QTEST(p.sDtFim, "fim");
    QTEST(p.mmyyyy, "mmyyyy");
}

// Month 1 turns on the chart and keeps the initial files, while other months do the opposite. The
// second call overwrites the values from the first.
void TestExportRun::monthDefaults() {
    ExportInput in;
    in.month = 1;
    in.applyMonthDefaults();
    QVERIFY(in.chart);
    QVERIFY(!in.skipInitial);
    in.month = 3;
    in.applyMonthDefaults();
    QVERIFY(!in.chart);
    QVERIFY(in.skipInitial);
}

// focus holds an InputField as an int. InputField::None marks checks that point at no input
// widget.
void TestExportRun::refusals_data() {
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    QTest::newRow("no month") << QStringLiteral("month") << QStringLiteral("Escolha o Mês de Referência !")
                              << int(InputField::Month);
    QTest::newRow("expense parameter") << QStringLiteral("dep")
                                       << QStringLiteral("Antes de Relacionar as Despesa-Extra Orçamentárias\"")
                                       << int(InputField::None);
    QTest::newRow("revenue parameter") << QStringLiteral("rec")
                                       << QStringLiteral("Antes de Relacionar as Receitas-Extra Orçamentárias\"")
                                       << int(InputField::None);
    QTest::newRow("payment without split")
        << QStringLiteral("payment") << QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!")
        << int(InputField::None);
    // A three-digit exercise is rejected before any input field is checked.
    QTest::newRow("exercise") << QStringLiteral("mexer") << QStringLiteral("O Exercício (201) não é Válido!")
                              << int(InputField::None);
    QTest::newRow("name") << QStringLiteral("name")
                          << QStringLiteral("O Nome do Secretário Responsável não Pode Ficar Vázio!")
                          << int(InputField::Secretary);
    QTest::newRow("cpf") << QStringLiteral("cpf") << QStringLiteral("O CPF do Secretário Responsável não Pode Ficar Vázio!")
                         << int(InputField::Cpf);
    QTest::newRow("act") << QStringLiteral("act")
                         << QStringLiteral("Tipo de Ato  Juridico que nomeia o Secretario,\rNão Pode Ficar Vázio!")
                         << int(InputField::Act);
    QTest::newRow("entity") << QStringLiteral("entity") << QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!")
                            << int(InputField::Entity);
    QTest::newRow("entity not a number")
        << QStringLiteral("entity sql") << QStringLiteral("Entidade Contábil Inválida!") << int(InputField::Entity);
}

void TestExportRun::refusals() {
    QFETCH(QString, breakIt);
    QFETCH(QString, message);
    QFETCH(int, focus);
    ExportFixture fx;
    // Every later check fails too: the first one in the order must win.
    const QStringList order = {QStringLiteral("month"), QStringLiteral("dep"),  QStringLiteral("rec"),
                               QStringLiteral("payment"), QStringLiteral("mexer"), QStringLiteral("name"),
                               QStringLiteral("cpf"),   QStringLiteral("act"),  QStringLiteral("entity"),
                               QStringLiteral("entity sql")};
    QString mexer = QStringLiteral("2010");
    // Walking from the end of the order down to breakIt breaks that check and every check after
    // it, so only the first one in the order can explain the single message. Every row names an
    // entry of the list, so indexOf never returns -1 here.
    for (qsizetype j = order.size() - 1; j >= order.indexOf(breakIt); --j) {
        const QString& b = order[j];
        if (b == u"month")
            fx.input.month = 0;
        else if (b == u"dep")
            fx.writeParam(QStringLiteral("CAM_DEP_EXTRA"), QStringLiteral("  "));
        else if (b == u"rec")
            fx.writeParam(QStringLiteral("CAM_REC_EXTRA"), QString());
        else if (b == u"payment")
            fx.inst.insert(QStringLiteral("ORDPAG"),
                           {{"ORDPG", 7}, {"COMP", QStringLiteral("S")}, {"DTPAG", d("15.03.2010")}});
        else if (b == u"mexer" && breakIt == u"mexer") // the period is made of it
            mexer = QStringLiteral("201");
        else if (b == u"name")
            fx.input.secretary = QStringLiteral(" ");
        else if (b == u"cpf")
            fx.input.cpf.clear();
        else if (b == u"act")
            fx.input.act.clear();
        else if (b == u"entity")
            fx.input.entity.clear();
        else if (b == u"entity sql")
            fx.input.entity = QStringLiteral("1 OR 1=1");
    }

    fx.inst.closeDb();
    ExportRun run(fx.inst.dm(), &fx.observer);
    run.setMexer(mexer);
    // A refusal shows exactly one message, starting with the expected text, sets the focus, adds
    // no status row, and leaves the output folder empty.
    QCOMPARE(run.run(fx.input), RunOutcome::Refused);
    const auto& shown = fx.inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith(message), qPrintable(shown[0].text));
    QCOMPARE(int(fx.observer.focus), focus);
    QVERIFY(fx.observer.rows.isEmpty());
    QVERIFY(QDir(fx.outDir).isEmpty());
    // Nothing was saved to the parameter file.
    QVERIFY(IniFile(fx.inst.paramFilePath()).readString(u"PCEPB", u"NOME").isEmpty());
}

// With no data, the run still creates the first six files with zero bytes and marks their rows as
// having no data. rows.at assumes at least six rows were added.
void TestExportRun::everythingEmpty() {
    ExportFixture fx;
    QCOMPARE(fx.run(), RunOutcome::NothingToExport);
    QCOMPARE(fx.messageTexts(), QStringList{QStringLiteral("Nenhum Arquivo para Ser Exportado....!")});
    for (int n = 1; n <= 6; ++n) {
        const SagresFile& f = sagresFiles().at(n - 1);
        QVERIFY2(QFileInfo::exists(fx.path(f.fileName)), qPrintable(f.fileName));
        QCOMPARE(QFileInfo(fx.path(f.fileName)).size(), 0);
        QCOMPARE(fx.observer.rows.at(n - 1).image, int(ImageNoData));
        QVERIFY(fx.observer.rows.at(n - 1).lines.isEmpty());
    }
    // The folder named like the base path is created beside the files.
    QVERIFY(QFileInfo(fx.outDir + QStringLiteral("201001032010")).isDir());
    // No errors, so the print button stays hidden; compare errorLogOncePerKeyAndSaved.
    QVERIFY(!fx.observer.printVisible);
}

void TestExportRun::statusRowsAndParameterWrites() {
    ExportFixture fx;
    fx.inst.insert(QStringLiteral("TABPROGRAMA"),
                   {{"PROGRAMA", QStringLiteral("0001")}, {"NOME", QStringLiteral("GESTÃO")}, {"DT_INSERIR", d("10.03.2010")}});
    // The single programme row gives the third status row one line and a success image.
    QCOMPARE(fx.run(), RunOutcome::Success);
    QCOMPARE(fx.messageTexts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    const StatusRow& row = fx.observer.rows.at(2);
    QCOMPARE(row.caption, QStringLiteral("201001032010Programas.txt"));
    QCOMPARE(row.image, int(ImageSuccess));
    QCOMPARE(row.lines, QStringLiteral("1"));
    QCOMPARE(row.date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // 238 / 1024 ≈ 0.232, shown with two decimals and a comma.
    QCOMPARE(row.size, QStringLiteral("0,23 Kb")); // 238 bytes
    QCOMPARE(row.path, fx.path(QStringLiteral("Programas.txt")));
    // A successful run saves the inputs to the PCEPB section, whereas a refusal leaves NOME empty.
    IniFile param(fx.inst.paramFilePath());
    QCOMPARE(param.readString(u"PCEPB", u"NOME"), QStringLiteral("José da Silva"));
    QCOMPARE(param.readString(u"PCEPB", u"TIPO"), QStringLiteral("3 - Portaria"));
    QCOMPARE(param.readString(u"PCEPB", u"CAMINHO"), fx.outDir);
    QCOMPARE(param.readString(u"PCEPB", u"UNIDADE"), QStringLiteral("201001"));
    QCOMPARE(param.readString(u"PCEPB", u"CPF"), QStringLiteral("12345678909"));
}

void TestExportRun::cancelAfterFileFive() {
    ExportFixture fx;
    // Files of an earlier run.
    for (const char* name : {"Dotacao.txt", "ElencoContaContabil.txt"}) {
        QFile f(fx.path(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    // current stays null until beforeRun hands over the run, and onRowAdded dereferences it, so
    // beforeRun must fire before the first status row.
    ExportRun* current = nullptr;
    fx.beforeRun = [&](ExportRun& r) { current = &r; };
    fx.observer.onRowAdded = [&](int row, const StatusRow&) {
        if (row == 4)
            current->cancel(); // "Cancelar" pressed while file 5 is written
    };
    QCOMPARE(fx.run(), RunOutcome::Cancelled);
    QCOMPARE(fx.messageTexts(), QStringList{QStringLiteral("Operação Cancelada!!")});
    QCOMPARE(fx.observer.rows.size(), 5);
    // Dotacao.txt was rewritten, so its old bytes are gone. ElencoContaContabil.txt still holds
    // the old bytes, so the run stopped before reaching it.
    QCOMPARE(fx.bytes(QStringLiteral("Dotacao.txt")), QByteArray()); // finished, empty
    QCOMPARE(fx.bytes(QStringLiteral("ElencoContaContabil.txt")), QByteArray("old\r\n"));
}

// None of the four programmes has a name. 00a4 and 00A4 yield one log entry between them, giving
// three entries, yet all four lines are written.
void TestExportRun::errorLogOncePerKeyAndSaved() {
    ExportFixture fx;
    // Two nameless programmes, and one whose key differs only in case.
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("0002")}, {"DT_INSERIR", d("01.03.2010")}});
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("0003")}, {"DT_INSERIR", d("31.03.2010")}});
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("00a4")}, {"DT_INSERIR", d("02.03.2010")}});
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("00A4")}, {"DT_INSERIR", d("02.03.2010")}});
    QCOMPARE(fx.run(), RunOutcome::WithErrors);
    QCOMPARE(fx.messageTexts(),
             QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    QVERIFY(fx.observer.printVisible);
    QCOMPARE(fx.observer.rows.at(2).image, int(ImageIncorrect));
    QCOMPARE(fx.lines(QStringLiteral("Programas.txt")).size(), 4); // rows are still written

    // The log is saved as LOG_ERROS.XML in the folder of the ini file, and reloading it checks
    // what was actually written to disk.
    const ErrorLog saved = ErrorLog::load(QFileInfo(fx.inst.iniPath()).absolutePath() + QStringLiteral("/LOG_ERROS.XML"));
    QCOMPARE(saved.entries().size(), 3);
    QCOMPARE(fx.observer.logged.size(), 3);
    const ErrorEntry& e = saved.entries().first();
    // The first saved entry carries seq 3.
    QCOMPARE(e.seq, 3);
    QCOMPARE(e.status, QStringLiteral("E"));
    QCOMPARE(e.tipo, QStringLiteral("PROGRAMAS"));
    QCOMPARE(e.erro, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"));
    QCOMPARE(e.solucao, QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));

    // The next run starts with an empty log.
    fx.inst.exec(QStringLiteral("DELETE FROM TABPROGRAMA"));
    // Clearing the shown messages keeps the second run's message apart from the first.
    fx.inst.messages().shown.clear();
    QCOMPARE(fx.run(), RunOutcome::NothingToExport);
    QVERIFY(ErrorLog::load(QFileInfo(fx.inst.iniPath()).absolutePath() + QStringLiteral("/LOG_ERROS.XML")).isEmpty());
}

// The table is dropped after the insert, so the run fails when the third file reads it.
void TestExportRun::databaseErrorEndsTheRun() {
    ExportFixture fx;
    fx.inst.insert(QStringLiteral("TABPROGRAMA"), {{"PROGRAMA", QStringLiteral("0001")}, {"NOME", QStringLiteral("A")}});
    // File 3 reads this table: the run fails there, after files 1 and 2.
    fx.inst.exec(QStringLiteral("DROP TABLE PPATABPROGRAMAS"));
    QCOMPARE(fx.run(), RunOutcome::Failed);
    const auto& shown = fx.inst.messages().shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("Erro"));
    QVERIFY2(shown[0].text.contains(QStringLiteral("PPATABPROGRAMAS")), qPrintable(shown[0].text));
    // The rows for files 1 and 2 plus the failing third make three. The third file,
    // UnidadeOrcamentaria.txt, exists, and the fourth, Acao.txt, is never created.
    QCOMPARE(fx.observer.rows.size(), 3);
    QVERIFY(QFileInfo::exists(fx.path(QStringLiteral("UnidadeOrcamentaria.txt"))));
    QVERIFY(!QFileInfo::exists(fx.path(QStringLiteral("Acao.txt"))));
}

QTEST_GUILESS_MAIN(TestExportRun)
#include "tst_exportrun.moc"
