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
const QHash<int, int> kLineLength = {{1, 48}, {2, 139}, {3, 236}, {4, 87}, {5, 62}, {6, 444}};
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

    // Every file with a writer was written, in the order of the table, and has
    // rows in March; each line is exactly as long as its layout.
    QStringList expected;
    for (const SagresFile& f : sagresFiles())
        if (f.writer)
            expected.append(QStringLiteral("201001032010") + f.fileName);
    QCOMPARE(order.captions, expected);
    for (const SagresFile& f : sagresFiles()) {
        if (!f.writer)
            continue;
        QFile file(inst.outputDir + QStringLiteral("201001032010") + f.fileName);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(f.fileName));
        const QByteArray all = file.readAll();
        QVERIFY2(!all.isEmpty(), qPrintable(f.fileName + QStringLiteral(" has no rows")));
        QVERIFY(all.endsWith("\r\n"));
        if (kLineLength.contains(f.number)) {
            for (QByteArray line : all.chopped(2).split('\n')) {
                if (line.endsWith('\r'))
                    line.chop(1);
                QCOMPARE(line.size(), kLineLength.value(f.number));
            }
        }
    }
    QVERIFY(!run2.log().isEmpty());
    settings::setQoraIniPath(QString());
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
