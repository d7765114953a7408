#pragma once

#include "db/DataModule.h"
#include "db/Messages.h"
#include "db/Firebird.h"
#include "export/ErrorLog.h"
#include "export/ExportTypes.h"
#include "export/LineWriter.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

// What the front-end shows of a run. Every call happens on the thread running
// the export; processEvents() is where the front-end handles input (the cancel
// button), as the run does once per status row and once per file.
class ExportObserver {
public:
    virtual ~ExportObserver() = default;
    virtual void statusListCleared() {}
    virtual void statusRowAdded(int row, const StatusRow& status) {}
    virtual void statusRowChanged(int row, const StatusRow& status) {}
    virtual void progress(int filePos, int fileMax, int allPos, int allMax) {}
    virtual void statusText(const QString& text) {}
    virtual void focusInput(InputField field) {}
    virtual void logReset() {}
    virtual void errorLogged(const ErrorEntry& entry) {}
    virtual void longStepStarted(const QString& text) {}
    virtual void longStepEnded() {}
    virtual void runningChanged(bool running) {}
    virtual void printButtonVisible(bool visible) {}
    virtual void processEvents() {}
};

class ExportRun;

// Values shared by several files of one run (set by one writer, read by a later one).
struct RunState {
    QHash<QString, QVariant> values;
};

// What a file writer sees of the run: its inputs, the period, the one snapshot
// transaction, and the file frame's services (main query with progress, lines,
// defects, status).
class FileContext final {
public:
    FileContext(ExportRun& run, int number, LineWriter& out);

    const ExportInput& input() const;
    const Period& period() const;
    const QString& mexer() const;
    const QString& camRecExtra() const; // trimmed parameter values
    const QString& camDepExtra() const;
    const QString& enteTrans() const;
    bool january() const { return period().mm == u"01"; }
    int number() const { return m_number; }
    RunState& state();
    fb::Transaction& transaction();

    // The entity condition: fixedText followed by the entity code, or nothing
    // when the data are exported consolidated.
    QString entityCondition(const QString& fixedText) const;
    // A quote-doubled literal for values pasted into SQL text.
    static QString literal(const QString& value) { return fb::quoted(value); }

    // Opens the file's main query. Returns false, with status "3", when it has no
    // rows; otherwise the data flag is set and the file's progress runs over them.
    bool select(const QString& sql);
    // Next row of the main query (advances the file's progress).
    bool next();
    fb::Statement& row() { return *m_main; }
    qint64 rowCount() const { return m_rowCount; }
    // A statement for look-ups, prepared once per file and bound per row.
    fb::Statement& prepare(const QString& sql);
    // A plain query run to the end by the caller.
    std::unique_ptr<fb::Statement> query(const QString& sql);

    void line(QStringView text);
    // Logs a defect (once per subject and key) and marks the file "0".
    void error(int seq, const QString& tipo, const QString& id, const QString& erro, const QString& solucao);
    // The file is skipped: no query runs (status "3" unless told to keep "1").
    void skip(bool keepStatus = false);
    void setStatus(const QString& status) { m_status = status; }
    const QString& status() const { return m_status; }
    void longStep(const QString& text, const std::function<void()>& step);

    // Ends the run at once after the writer's own message (relationship pre-checks).
    [[noreturn]] void stopRun();

private:
    ExportRun& m_run;
    int m_number;
    LineWriter& m_out;
    QString m_status = QStringLiteral("1");
    std::unique_ptr<fb::Statement> m_main;
    qint64 m_rowCount = 0;
    qint64 m_rowPos = 0;
    QList<std::pair<QString, std::shared_ptr<fb::Statement>>> m_prepared;
};

using FileWriter = void (*)(FileContext&);

// How a file used a statement it opened through its context.
enum class StatementUse {
    Main,   // select(): the file's main query
    LookUp, // prepare(): bound and opened per row by the writer
    Query,  // query(): a plain query read by the writer
};

// For measurements only: told the SQL text of every statement a file opens
// through its context (a look-up once, when first prepared). Unset in normal
// runs.
using StatementTrace = std::function<void(int fileNumber, StatementUse use, const QString& sql)>;

struct SagresFile {
    int number;
    QString fileName; // e.g. "Orcamento.txt"
    QString title;    // status text while it is written
    FileWriter writer;
};

// The 44 files in the order they are written.
const QList<SagresFile>& sagresFiles();

// The export run: input checks, parameter writes, the 44 files through one
// frame, the error log, and the final message.
class ExportRun final {
public:
    explicit ExportRun(Tdm& dm, ExportObserver* observer = nullptr);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // The exercise year as read from CADCLI when the window is shown.
    void setMexer(const QString& mexer) { m_mexer = mexer; }
    const QString& mexer() const { return m_mexer; }
    // LOG_ERROS.XML; by default beside the Qora.ini in use.
    void setLogPath(const QString& path) { m_logPath = path; }
    const QString& logPath() const { return m_logPath; }

    RunOutcome run(const ExportInput& input);
    // "Cancelar": honoured at the next file boundary.
    void cancel() { m_parar = true; }
    void setStatementTrace(StatementTrace trace) { m_trace = std::move(trace); }

    const ErrorLog& log() const { return m_log; }
    bool errorsFound() const { return m_errorsFound; }
    const QList<StatusRow>& statusRows() const { return m_rows; }
    QString basePath() const { return m_basePath; }

    // ESCREVE_ERRO
    void ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                      const QString& Solucao);
    // ESCREVE_ESTATUS
    void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO);

private:
    friend class FileContext;
    struct PrecheckStop {};

    bool prologue(const ExportInput& input);
    void runFile(const SagresFile& file);
    void resetLog();
    void saveLog();
    void commonEnding();
    void refuse(const QString& text, const QString& title, MessageIcon icon, InputField field);
    void tickFile(bool force);
    void tickAll();
    bool cancelled();

    Tdm& m_dm;
    ExportObserver* m_obs;
    ExportObserver m_nullObserver;
    QString m_mexer;
    QString m_logPath;
    ExportInput m_input;
    Period m_period;
    QString m_prefix;
    QString m_basePath;
    QString m_camRecExtra, m_camDepExtra, m_enteTrans;
    std::atomic_bool m_parar = false;
    bool m_dataFound = false;
    bool m_errorsFound = false;
    ErrorLog m_log;
    QList<StatusRow> m_rows;
    int m_ilst = -1;
    RunState m_state;
    std::unique_ptr<fb::Transaction> m_tra;
    LineWriter* m_currentOut = nullptr;
    int m_filePos = 0, m_fileMax = 0, m_allPos = 0;
    QElapsedTimer m_tick;
    StatementTrace m_trace;
};
