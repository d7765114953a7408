/*
 * Prepares an installation ready to export, with a client record, two transfer parameters, an
 * output folder and a filled ExportInput. run() executes an ExportRun on the installation's data
 * module with a RecordingObserver attached, which keeps everything the run reports to its screen.
 * A test can set beforeRun to adjust the run before it starts, or set onRowAdded to act as each
 * status row appears. After run(), log holds the run's error log, and path, bytes and lines read
 * the files the run wrote.
 */
#pragma once

#include "db/IniFile.h"
#include "export/ExportRun.h"
#include "tests/support/Fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <functional>

// Records what a run shows and lets a test act at its pending-message points.
class RecordingObserver : public ExportObserver {
public:
    void statusListCleared() override { rows.clear(); }
    void statusRowAdded(int row, const StatusRow& s) override {
        rows.append(s);
        if (onRowAdded)
            onRowAdded(row, s);
    }
    // row must already have been added since the last clear; otherwise the index is out of range.
    void statusRowChanged(int row, const StatusRow& s) override { rows[row] = s; }
    void focusInput(InputField f) override { focus = f; }
    void errorLogged(const ErrorEntry& e) override { logged.append(e); }
    void longStepStarted(const QString& t) override { longSteps.append(t); }
    void printButtonVisible(bool v) override { printVisible = v; }

    QList<StatusRow> rows;
    InputField focus = InputField::None;
    QList<ErrorEntry> logged;
    QStringList longSteps;
    bool printVisible = false;
    std::function<void(int, const StatusRow&)> onRowAdded;
};

// An installation ready to export: the transfer parameters set, an output folder,
// the client record, and the inputs of a March run.
class ExportFixture {
public:
    // applyMonthDefaults runs after month is set, so it sees the chosen month. The fields set
    // after it take precedence over any value it gave them.
    explicit ExportFixture(int month = 3) {
        inst.insert(QStringLiteral("CADCLI"), {{"MEXER", QStringLiteral("2010")},
                                               {"SECN", QStringLiteral("JOSÉ DA SILVA")},
                                               {"CLNT1", QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")}});
        writeParam(QStringLiteral("CAM_REC_EXTRA"), QStringLiteral("2111"));
        writeParam(QStringLiteral("CAM_DEP_EXTRA"), QStringLiteral("4111"));
        outDir = inst.root() + QStringLiteral("saida/");
        QDir().mkpath(outDir);
        input.month = month;
        input.applyMonthDefaults();
        input.secretary = QStringLiteral("José da Silva");
        input.cpf = QStringLiteral("12345678909");
        input.act = QStringLiteral("3 - Portaria");
        input.outputDir = outDir;
        input.unit = QStringLiteral("201001");
        input.entity = QStringLiteral("1");
    }

    void writeParam(const QString& key, const QString& value);

    // The installation's own connection is closed first, so the run works only through dm(). The
    // next db() call opens it again.
    RunOutcome run() {
        inst.closeDb();
        ExportRun r(inst.dm(), &observer);
        // "2010" matches the MEXER value stored in CADCLI and the year written into path().
        r.setMexer(QStringLiteral("2010"));
        if (beforeRun)
            beforeRun(r);
        const RunOutcome o = r.run(input);
        log = r.log();
        return o;
    }

    // Builds the name as unit, two-digit month, 2010 and then fileName. With unit 201001, month 3
    // and "Empenhos.txt" this gives outDir + "201001032010Empenhos.txt".
    QString path(const QString& fileName) const {
        return outDir + input.unit + QStringLiteral("%1").arg(input.month, 2, 10, QLatin1Char('0')) +
               QStringLiteral("2010") + fileName;
    }
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    QByteArray bytes(const QString& fileName) const {
        QFile f(path(fileName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's lines without their CR LF (which every line must have).
    QStringList lines(const QString& fileName) const;
    QStringList messageTexts() {
        QStringList out;
        for (const auto& m : inst.messages().shown)
            out.append(m.text);
        return out;
    }

    TestInstallation inst;
    ExportInput input;
    QString outDir;
    RecordingObserver observer;
    ErrorLog log;
    std::function<void(ExportRun&)> beforeRun;
};
