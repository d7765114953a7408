// The printed error report: its groups, what each page paints (through a
// recording paint device) and the text of the PDF it writes.

#include "export/report/ErrorReport.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps every text the painter draws, with its page and position.
class RecordingEngine final : public QPaintEngine {
public:
    // One drawn text run: the page is the engine's page counter at the moment of drawing, and the
    // position is the run's start point mapped into device coordinates.
    struct Text {
        int page;
        QPointF pos;
        QString text;
    };

    // Claiming every feature keeps QPainter from emulating operations for this engine, so text
    // arrives here as text items rather than as paths.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // begin and end always succeed, so a QPainter opened on the device is active; every draw call
    // other than text is accepted and dropped.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    // The point is mapped through the painter's current transform, so text drawn after a translate
    // or scale is still recorded at its position on the sheet.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.append({page, painter()->transform().map(p), item.text()});
    }
    // User marks this as a custom engine type, distinct from the engines Qt provides.
    Type type() const override { return QPaintEngine::User; }

    // Starts at 1 and changes only when the new-page callback in paint() advances it, so it tags
    // each text with its page.
    int page = 1;
    QList<Text> texts;
};

// An A4 page in points.
class RecordingDevice final : public QPaintDevice {
public:
    // The getter is const but hands out the mutable member, so the device has one engine for its
    // whole life and all recorded texts collect on it.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    // 595 by 842 units at 72 dpi makes one device unit one point, the same units as the QRectF
    // given to paintErrorReport; 210 by 297 mm is that sheet.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 595;
        case PdmHeight:
            return 842;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The scaled ratio is the ratio of 1 multiplied by Qt's fixed scale factor.
            return int(devicePixelRatioFScale());
        }
        // Any metric not listed above reports 0.
        return 0;
    }
};

// What one paint() call produced: the page count paintErrorReport returned, how often it asked for
// a new page, and every text run in draw order.
struct Painted {
    int pages = 0;
    int newPageCalls = 0;
    QList<RecordingEngine::Text> texts;

    // Keeps draw order, so indexOf on the result tells which text was painted first on that page.
    QStringList onPage(int page) const {
        QStringList out;
        for (const auto& t : texts)
            if (t.page == page)
                out.append(t.text);
        return out;
    }
    // Every drawn text run, joined: wrapped lines come back as one text.
    QString all() const {
        QStringList out;
        for (const auto& t : texts)
            out.append(t.text);
        // Joining with spaces and simplifying collapses line breaks into single spaces, so a
        // solution wrapped over several lines can be matched as one string.
        return out.join(u' ').simplified();
    }
};

// The lambda is the new-page callback: it counts its calls and advances the engine's page so later
// texts are tagged with the next page; returning true lets painting go on.
Painted paint(const ErrorLog& log, const ReportHeader& header) {
    RecordingDevice device;
    Painted result;
    QPainter painter(&device);
    result.pages = paintErrorReport(
        painter, QRectF(0, 0, 595, 842),
        [&] {
            ++result.newPageCalls;
            ++device.engine.page;
            return true;
        },
        log, header);
    // The painter is ended before the texts are copied, so nothing drawn is left out of the copy.
    painter.end();
    result.texts = device.engine.texts;
    return result;
}

// Builds an ErrorEntry from its sequence, subject, key, error and remedy.
ErrorEntry entry(int seq, const QString& tipo, const QString& id, const QString& erro,
                 const QString& solucao) {
    ErrorEntry e;
    e.seq = seq;
    e.tipo = tipo;
    e.id = id;
    e.erro = erro;
    e.solucao = solucao;
    return e;
}

// The four strings the page tests look for: the exercise, the entity name, its address and the
// number printed after "CNPJ:".
ReportHeader header() {
    return {QStringLiteral("2010"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
            QStringLiteral("RUA DAS FLORES, 10 - CENTRO"), QStringLiteral("08.745.312/0001-60")};
}

// Two subjects; the first comes back after the second.
ErrorLog twoSubjects(const QString& longSolution) {
    // Four entries: keys 0002 and 0003 under PROGRAMAS with sequence 3, a bank-account entry with
    // sequence 7, then PROGRAMAS again with 0009 and sequence 15.
    ErrorLog log;
    log.add(entry(3, QStringLiteral("PROGRAMAS"), QStringLiteral("0002"),
                  QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                  QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS")));
    log.add(entry(3, QStringLiteral("PROGRAMAS"), QStringLiteral("0003"),
                  QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"), longSolution));
    log.add(entry(7, QStringLiteral("CADASTRO DE CONTA BANCARIA"), QStringLiteral("10032-2"),
                  QStringLiteral("NUMERO DA AGENCIA INVALIDO"), QStringLiteral("INFORME NO MODULO CONTAS")));
    log.add(entry(15, QStringLiteral("PROGRAMAS"), QStringLiteral("0009"),
                  QStringLiteral("PROGRAMA SEM ACAO"), QStringLiteral("INFORME AS ACOES DO PROGRAMA")));
    return log;
}

// PASSO0 to PASSO9 are 6 characters and PASSO10 to PASSO44 are 7: 10·6 + 35·7 = 305, plus 44
// spaces, gives 349 characters.
QString longSolution() {
    QStringList words;
    for (int i = 0; i < 45; ++i)
        words.append(QStringLiteral("PASSO%1").arg(i));
    return words.join(u' '); // well over 250 characters
}

} // namespace

class TestGuiReport : public QObject {
    Q_OBJECT

private slots:
    void groupsBreakOnSubjectAndKey();
    void pagePaintsHeaderGroupsAndDetails();
    void longLogRunsOverPages();
    void pdfText();
};

void TestGuiReport::groupsBreakOnSubjectAndKey() {
    // Each of the four entries has its own key, so each becomes a group of one row.
    const QList<ErrorReportGroup> groups = errorReportGroups(twoSubjects(longSolution()));
    QCOMPARE(groups.size(), 4);
    QStringList keys;
    QList<bool> newTipo;
    for (const auto& g : groups) {
        keys.append(g.tipo + u'/' + g.id);
        newTipo.append(g.newTipo);
        QCOMPARE(g.rows.size(), 1);
    }
    QCOMPARE(keys, (QStringList{QStringLiteral("PROGRAMAS/0002"), QStringLiteral("PROGRAMAS/0003"),
                                QStringLiteral("CADASTRO DE CONTA BANCARIA/10032-2"),
                                QStringLiteral("PROGRAMAS/0009")}));
    // newTipo is false only where a group continues the previous group's subject: 0003 follows
    // 0002; 0009 is true again because the bank-account group comes between.
    QCOMPARE(newTipo, (QList<bool>{true, false, true, true}));
    // rows holds indexes into the log: the fourth entry is index 3.
    QCOMPARE(groups[3].rows, QList<int>{3});
    // An empty log yields no groups.
    QVERIFY(errorReportGroups(ErrorLog()).isEmpty());
}

void TestGuiReport::pagePaintsHeaderGroupsAndDetails() {
    const QString solution = longSolution();
    const Painted p = paint(twoSubjects(solution), header());
    // The four groups fit one page, so the new-page callback is never called.
    QCOMPARE(p.pages, 1);
    QCOMPARE(p.newPageCalls, 0);
    const QStringList texts = p.onPage(1);
    for (const QString& expected :
         {QStringLiteral("Exercício: 2010"), QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"),
          QStringLiteral("Página 1 de 1"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
          QStringLiteral("RUA DAS FLORES, 10 - CENTRO"), QStringLiteral("CNPJ: 08.745.312/0001-60")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // Each of the four groups prints each label once.
    QCOMPARE(texts.count(QStringLiteral("Tipo:")), 4);
    QCOMPARE(texts.count(QStringLiteral("ID:")), 4);
    QCOMPARE(texts.count(QStringLiteral("Erro:")), 4);
    QCOMPARE(texts.count(QStringLiteral("Solução:")), 4);
    // The groups in log order, each followed by its detail.
    const auto at = [&](const QString& t) { return texts.indexOf(t); };
    // indexOf finds the first occurrence, so these compare where each key first appears on the
    // page.
    QVERIFY(at(QStringLiteral("0002")) < at(QStringLiteral("0003")));
    QVERIFY(at(QStringLiteral("0003")) < at(QStringLiteral("10032-2")));
    QVERIFY(at(QStringLiteral("10032-2")) < at(QStringLiteral("0009")));
    QVERIFY(at(QStringLiteral("CADASTRO DE CONTA BANCARIA")) <
            at(QStringLiteral("NUMERO DA AGENCIA INVALIDO")));
    // The remedy is printed whole, not cut like the grid's column.
    QVERIFY(p.all().contains(solution));
}

// Sixty entries under one subject with keys 1000 to 1059 are more than one page holds.
void TestGuiReport::longLogRunsOverPages() {
    ErrorLog log;
    for (int i = 0; i < 60; ++i)
        log.add(entry(15, QStringLiteral("EMPENHOS"), QString::number(1000 + i),
                      QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES")));
    const Painted p = paint(log, header());
    QVERIFY(p.pages > 1);
    // The callback is asked for exactly once per page after the first.
    QCOMPARE(p.newPageCalls, p.pages - 1);
    for (int page = 1; page <= p.pages; ++page) {
        const QStringList texts = p.onPage(page);
        QVERIFY(texts.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES")));
        // Every page shows its own number and the final total, so the total is known before the
        // first page is painted.
        QVERIFY(texts.contains(QStringLiteral("Página %1 de %2").arg(page).arg(p.pages)));
        // A group header is never left at the foot of a page without its detail.
        QCOMPARE(texts.count(QStringLiteral("Tipo:")), texts.count(QStringLiteral("Erro:")));
    }
    // Every text starts inside the 842-point height of the sheet.
    for (const auto& t : p.texts)
        QVERIFY2(t.pos.y() > 0 && t.pos.y() < 842, qPrintable(t.text));
    int details = 0;
    for (const auto& t : p.texts)
        details += t.text == u"Erro:" ? 1 : 0;
    // All sixty details are painted, none lost at a page break.
    QCOMPARE(details, 60);
}

void TestGuiReport::pdfText() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("erros.pdf"));
    // A written report starts with the PDF header bytes.
    QVERIFY(writeErrorReportPdf(twoSubjects(QStringLiteral("INFORME AS ACOES")), header(), pdf));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    // The warning must be declared before the call: QPainter cannot begin on a path in a directory
    // that does not exist, and writeErrorReportPdf then returns false.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!writeErrorReportPdf(ErrorLog(), header(), dir.filePath(QStringLiteral("nao/existe/erros.pdf"))));

    // The remaining text checks need pdftotext; without it the test is skipped after the file
    // checks above have already run.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess proc;
    // -layout keeps the page's reading order, and "-" sends the text to standard output.
    proc.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // -1 waits with no timeout.
    QVERIFY(proc.waitForFinished(-1));
    QCOMPARE(proc.exitCode(), 0);
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    for (const QString& expected :
         {QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SAGRES"), QStringLiteral("Exercício: 2010"),
          QStringLiteral("Página 1 de 1"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"),
          QStringLiteral("CNPJ: 08.745.312/0001-60"), QStringLiteral("CADASTRO DE CONTA BANCARIA"),
          QStringLiteral("NUMERO DA AGENCIA INVALIDO"), QStringLiteral("Solução:")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in:\n") + text));
    // Subjects in log order: the first one again after the second.
    const qsizetype first = text.indexOf(QStringLiteral("PROGRAMAS"));
    const qsizetype second = text.indexOf(QStringLiteral("CADASTRO DE CONTA BANCARIA"));
    QVERIFY(first >= 0 && first < second);
    // Searching from the bank-account subject finds PROGRAMAS again, the 0009 group.
    QVERIFY(text.indexOf(QStringLiteral("PROGRAMAS"), second) > second);
}

QTEST_MAIN(TestGuiReport)
#include "tst_gui_report.moc"
