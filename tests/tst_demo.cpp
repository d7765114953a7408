// The demo installation end to end: created from scratch, exported for March
// 2010 with the demo options, every file written in the order of the table.

#include "db/DataModule.h"
#include "db/Demo.h"
#include "db/IniFile.h"
#include "db/Messages.h"
#include "db/ParamFile.h"
#include "db/Settings.h"
#include "export/ExportRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
class OrderObserver : public ExportObserver {
public:
    void statusRowAdded(int, const StatusRow& s) override { captions.append(s.caption); }
    QStringList captions;
};

// Record lengths of the layouts, by file number.
const QHash<int, int> kLineLength = {
    {1, 48},   {2, 139},  {3, 236},  {4, 87},   {5, 62},   {6, 444},  {7, 109},  {8, 26},   {9, 125},
    {10, 35},  {11, 35},  {12, 41},  {13, 72},  {14, 32},  {15, 624}, {16, 180}, {17, 94},  {18, 111},
    {19, 180}, {20, 52},  {21, 44},  {22, 50},  {23, 50},  {24, 35},  {25, 35},  {26, 180}, {27, 111},
    {28, 180}, {29, 52},  {30, 224}, {31, 40},  {32, 40},  {33, 180}, {34, 52},  {35, 438}, {36, 34},
    {37, 36},  {38, 21},  {39, 171}, {40, 37},  {41, 83},  {42, 278}, {43, 253}, {44, 107},
};
} // namespace

class TestDemo : public QObject {
    Q_OBJECT

private slots:
    void marchExport();
};

void TestDemo::marchExport() {
    QTemporaryDir dir;
    RecordingSink sink;
    ScopedMessageSink scoped(&sink);
    const demo::Installation inst = demo::createInstallation(dir.filePath(QStringLiteral("demo")));
    QCOMPARE(settings::qoraIniPath(), inst.iniPath);

    Tdm dm;
    OrderObserver order;
    ExportRun run2(dm, &order);
    run2.setMexer(dm.qrCliente().text(QStringLiteral("mexer")));
    ExportInput in;
    in.month = 3;
    in.applyMonthDefaults();
    in.skipInitial = false;
    in.chart = true;
    in.secretary = dm.qrCliente().text(QStringLiteral("secn"));
    in.cpf = ParamFile::read(ParamFile::PCEPB, ParamFile::CPF);
    in.act = ParamFile::read(ParamFile::PCEPB, ParamFile::TIPO);
    in.outputDir = ParamFile::read(ParamFile::PCEPB, ParamFile::CAMINHO);
    in.unit = ParamFile::read(ParamFile::PCEPB, ParamFile::UNIDADE);
    in.entity = QStringLiteral("1");
    QCOMPARE(in.outputDir, inst.outputDir);

    const RunOutcome outcome = run2.run(in);
    QCOMPARE(outcome, RunOutcome::WithErrors); // the demo carries a few defects on purpose

    // The 44 files were written in the order of the table, each has rows in
    // March, and each line is exactly as long as its layout.
    QStringList expected;
    for (const SagresFile& f : sagresFiles())
        expected.append(QStringLiteral("201001032010") + f.fileName);
    QCOMPARE(expected.size(), 44);
    QCOMPARE(order.captions, expected);
    for (const SagresFile& f : sagresFiles()) {
        QFile file(inst.outputDir + QStringLiteral("201001032010") + f.fileName);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(f.fileName));
        const QByteArray all = file.readAll();
        QVERIFY2(!all.isEmpty(), qPrintable(f.fileName + QStringLiteral(" has no rows")));
        QVERIFY(all.endsWith("\r\n"));
        for (QByteArray line : all.chopped(2).split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            QVERIFY2(line.size() == kLineLength.value(f.number),
                     qPrintable(QStringLiteral("%1: %2").arg(f.fileName).arg(line.size())));
        }
    }
    QVERIFY(!run2.log().isEmpty());
    settings::setQoraIniPath(QString());
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
