/*
 * Drives one export run. prologue() checks the input and parameters and opens one read-only
 * snapshot transaction. Then runFile() writes each entry of sagresFiles() through a LineWriter and
 * a FileContext handed to the file's writer. The writer reaches the run's inputs, transaction,
 * progress counters and error log through FileContext, which as a friend reads ExportRun's members
 * directly. Each file's status row is added before its writer runs and updated from the context's
 * status after it. Cancellation is checked only between files, and every exit saves the log and
 * resets the progress shown.
 */
#include "export/ExportRun.h"

#include "db/Messages.h"
#include "db/ParamFile.h"
#include "db/Routines.h"
#include "db/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kCancelada = QStringLiteral("Operação Cancelada!!");
// The maximum the overall progress runs to, one step per file written.
constexpr int kAllFiles = 44;
// Rows of a file's main query kept in memory while its size is counted; the
// rest of a larger result waits in a temporary file.
constexpr int kReadAhead = 2000;
// Minimum gap between progress reports that tickFile() is not forced to send.
constexpr int kTickMs = 50;

// The size in kilobytes, rounded to two decimals, with a comma. For example, 1536 bytes gives "1,5
// Kb" and 2048 gives "2 Kb", because 'g' drops trailing zeros. A missing file shows "1 Kb".
QString sizeText(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists())
        return QStringLiteral("1 Kb");
    const double kb = std::round(double(fi.size()) / 1024.0 * 100.0) / 100.0;
    return QString::number(kb, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" Kb");
}

// At most nine characters after trimming, so the value stays below 10^9. Signs, blanks inside and
// non-ASCII digits that QChar::isDigit() accepts are all refused by the ASCII check.
bool isWholeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------- FileContext

FileContext::FileContext(ExportRun& run, int number, LineWriter& out) : m_run(run), m_number(number), m_out(out) {}

const ExportInput& FileContext::input() const { return m_run.m_input; }
const Period& FileContext::period() const { return m_run.m_period; }
const QString& FileContext::mexer() const { return m_run.m_mexer; }
const QString& FileContext::camRecExtra() const { return m_run.m_camRecExtra; }
const QString& FileContext::camDepExtra() const { return m_run.m_camDepExtra; }
const QString& FileContext::enteTrans() const { return m_run.m_enteTrans; }
RunState& FileContext::state() { return m_run.m_state; }
fb::Transaction& FileContext::transaction() { return *m_run.m_tra; }

// The trimmed entity goes through toLongLong(), so leading zeros drop: fixedText "X=" with entity
// " 007 " gives "X=7".
QString FileContext::entityCondition(const QString& fixedText) const {
    if (input().consolidated)
        return {};
    // The prologue accepted the entity only as a whole number.
    return fixedText + QString::number(input().entity.trimmed().toLongLong());
}

// The trace is told the SQL before the statement is built. A later call replaces the previous main
// query.
bool FileContext::select(const QString& sql) {
    if (m_run.m_trace)
        m_run.m_trace(m_number, StatementUse::Main, sql);
    m_main = std::make_unique<fb::Statement>(transaction(), sql);
    m_main->open();
    // The result is read whole before its first line, its size being the
    // file's progress maximum: rows beyond the read-ahead wait in a temporary
    // file, so the query runs once and no file's rows are ever held in memory.
    m_rowCount = m_main->fetchAll(kReadAhead);
    if (m_rowCount == 0) {
        m_status = QStringLiteral("3");
        return false;
    }
    m_rowPos = 0;
    m_run.m_dataFound = true;
    m_run.m_filePos = 0;
    // The row count is 64-bit but the progress maximum is an int, so it is clamped.
    m_run.m_fileMax = int(qMin<qint64>(m_rowCount, std::numeric_limits<int>::max()));
    // Forced, so the new maximum is shown at once whatever the throttle timer says.
    m_run.tickFile(true);
    return true;
}

// Progress reports the rows already consumed before fetching the next one. With three rows, the
// calls report 0 (skipped), 1, 2 and 3, and the fourth call returns false.
bool FileContext::next() {
    // No main query was opened by select(), so there are no rows.
    if (!m_main)
        return false;
    if (m_rowPos > 0) {
        m_run.m_filePos = int(qMin<qint64>(m_rowPos, m_run.m_fileMax));
        m_run.tickFile(false);
    }
    if (!m_main->next())
        return false;
    ++m_rowPos;
    return true;
}

// Look-ups are cached by exact SQL text with a linear search, and only the first prepare of a text
// is traced. The statement lives behind a shared_ptr, so the returned reference stays valid when
// the list grows.
fb::Statement& FileContext::prepare(const QString& sql) {
    for (auto& [text, stmt] : m_prepared)
        if (text == sql)
            return *stmt;
    if (m_run.m_trace)
        m_run.m_trace(m_number, StatementUse::LookUp, sql);
    m_prepared.append({sql, std::make_shared<fb::Statement>(transaction(), sql)});
    return *m_prepared.last().second;
}

// Not cached: each call builds, traces and opens a new statement, which the caller owns.
std::unique_ptr<fb::Statement> FileContext::query(const QString& sql) {
    if (m_run.m_trace)
        m_run.m_trace(m_number, StatementUse::Query, sql);
    auto stmt = std::make_unique<fb::Statement>(transaction(), sql);
    stmt->open();
    return stmt;
}

void FileContext::line(QStringView text) { m_out.writeLine(text); }

// The status becomes "0" even when the log already held this subject and key and dropped the
// entry.
void FileContext::error(int seq, const QString& tipo, const QString& id, const QString& erro,
                        const QString& solucao) {
    m_run.ESCREVE_ERRO(seq, tipo, id, erro, solucao);
    m_status = QStringLiteral("0");
}

// With keepStatus the current status stays, "1" unless something set another.
void FileContext::skip(bool keepStatus) {
    if (!keepStatus)
        m_status = QStringLiteral("3");
}

// The guard sends longStepEnded() even when the step throws, for example through stopRun() or a
// database error.
void FileContext::longStep(const QString& text, const std::function<void()>& step) {
    struct Guard {
        ExportObserver* obs;
        ~Guard() { obs->longStepEnded(); }
    };
    m_run.m_obs->longStepStarted(text);
    Guard g{m_run.m_obs};
    step();
}

// Caught in run(), which clears the status rows and returns StoppedByPrecheck.
void FileContext::stopRun() { throw ExportRun::PrecheckStop{}; }

// ---------------------------------------------------------------- ExportRun

ExportRun::ExportRun(Tdm& dm, ExportObserver* observer) : m_dm(dm), m_obs(observer ? observer : &m_nullObserver) {
    // A null observer is replaced by the member whose methods do nothing, so m_obs can be called
    // without checks.
    m_logPath = QFileInfo(settings::qoraIniPath()).absolutePath() + QLatin1Char('/') + ErrorLog::fileName();
}

ExportRun::~ExportRun() = default;

void ExportRun::refuse(const QString& text, const QString& title, MessageIcon icon, InputField field) {
    showMessage(title, text, icon);
    if (field != InputField::None)
        m_obs->focusInput(field);
}

// Deletes the previous log file and saves an empty one, so a fresh log exists from the start of
// the run.
void ExportRun::resetLog() {
    m_log.clear();
    QFile::remove(m_logPath);
    saveLog();
    m_obs->logReset();
}

// A failed save is only shown as a message, so it never ends the run.
void ExportRun::saveLog() {
    try {
        m_log.save(m_logPath);
    } catch (const std::exception& e) {
        showMessage(QStringLiteral("Erro"), QString::fromUtf8(e.what()), MessageIcon::Error);
    }
}

void ExportRun::commonEnding() {
    m_filePos = m_fileMax = m_allPos = 0;
    m_obs->progress(0, 0, 0, kAllFiles);
    m_obs->statusText(QString());
    m_obs->runningChanged(false);
}

// processEvents() is where the front-end can call cancel() and set m_parar.
bool ExportRun::cancelled() {
    m_obs->processEvents();
    return m_parar;
}

// Unforced reports come at most every kTickMs. Flushing first keeps the file on disk as far along
// as the progress shown.
void ExportRun::tickFile(bool force) {
    if (!force && m_tick.isValid() && m_tick.elapsed() < kTickMs)
        return;
    m_tick.start();
    if (m_currentOut)
        m_currentOut->flush();
    m_obs->progress(m_filePos, m_fileMax, m_allPos, kAllFiles);
}

// Counts a finished file, fills its bar, and restarts the timer so the next unforced report waits.
void ExportRun::tickAll() {
    ++m_allPos;
    m_filePos = m_fileMax;
    m_obs->progress(m_filePos, m_fileMax, m_allPos, kAllFiles);
    m_tick.start();
}

// The entry keeps the default status "E". A duplicate subject and key is ignored entirely: no flag
// is set and the observer is not told.
void ExportRun::ESCREVE_ERRO(int SEQ, const QString& TIPO, const QString& ID, const QString& Erro,
                             const QString& Solucao) {
    ErrorEntry e;
    e.seq = SEQ;
    e.tipo = TIPO;
    e.id = ID;
    e.erro = Erro;
    e.solucao = Solucao;
    if (!m_log.add(e))
        return;
    m_errorsFound = true;
    m_obs->errorLogged(e);
}

// "2" appends a row marked as filling and makes it current. Any other condition updates the
// current row, and nothing happens before a row exists. "3", or a file with no lines, shows no
// data. Otherwise the row gets the line count, today's date and the size, and its image is
// CONDICAO as a number ("1" or "0").
void ExportRun::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO) {
    if (CONDICAO == u"2") {
        StatusRow row;
        row.caption = ARQ;
        row.image = ImageFilling;
        m_rows.append(row);
        m_ilst = int(m_rows.size()) - 1;
        m_obs->statusRowAdded(m_ilst, row);
        m_obs->processEvents();
        return;
    }
    if (m_ilst < 0)
        return;
    StatusRow& row = m_rows[m_ilst];
    if (CONDICAO == u"3") {
        row.image = ImageNoData;
    } else {
        // outputDir + ARQ is the same path runFile() writes, since ARQ is the prefix plus the file
        // name.
        const QString path = m_input.outputDir + ARQ;
        const int lines = routines::QuantasLin(path);
        if (lines == 0) {
            row.image = ImageNoData;
        } else {
            row.lines = QString::number(lines);
            row.date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            row.size = sizeText(path);
            row.path = path;
            row.image = CONDICAO.toInt();
        }
    }
    m_obs->statusRowChanged(m_ilst, row);
}

// The month is checked before resetLog(), so refusing it leaves the previous log file untouched. A
// refusal after the transaction opens leaves m_tra set, and run() resets it.
bool ExportRun::prologue(const ExportInput& input) {
    const MessageIcon info = MessageIcon::Information;
    if (input.month < 1 || input.month > 12) {
        refuse(QStringLiteral("Escolha o Mês de Referência !"), kAtencao, info, InputField::Month);
        return false;
    }
    resetLog();

    const QString depExtra = ParamFile::read(ParamFile::PCEPB, ParamFile::CAM_DEP_EXTRA).trimmed();
    if (depExtra.isEmpty()) {
        refuse(QStringLiteral("Antes de Relacionar as Despesa-Extra Orçamentárias\"\rInforme a Despesa Usada para "
                              "Transferência da Câmara\r\rPara isso Utilize o Menu:\r   >Parâmetros de "
                              "Configuração\r   >    >Parâmetros de Transferência (SAGRES)"),
               kAtencao, MessageIcon::Warning, InputField::None);
        return false;
    }
    m_camDepExtra = depExtra;
    const QString recExtra = ParamFile::read(ParamFile::PCEPB, ParamFile::CAM_REC_EXTRA).trimmed();
    if (recExtra.isEmpty()) {
        refuse(QStringLiteral("Antes de Relacionar as Receitas-Extra Orçamentárias\"\rInforme a Receita Usada para "
                              "Transferência da Câmara\r\rPara isso Utilize o Menu:\r   >Parâmetros de "
                              "Configuração\r   >    >Parâmetros de Transferência (SAGRES)"),
               kAtencao, MessageIcon::Warning, InputField::None);
        return false;
    }
    m_camRecExtra = recExtra;

    // sDtIni and sDtFim are pasted into the SQL below as they stand.
    m_period = Period::of(input.month, m_mexer);
    // The whole run reads one moment of the database, while colleagues go on posting.
    m_tra = std::make_unique<fb::Transaction>(m_dm.Conexao(), fb::TransactionOptions::readOnlySnapshot());
    {
        fb::Statement q(*m_tra,
                        QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON "
                                       "RP.ORDPG=ORDPAG.ORDPG WHERE ID IS NULL AND ORDPAG.COMP='S' AND  "
                                       "ORDPAG.DTPAG>=") +
                            m_period.sDtIni + QStringLiteral(" AND ") + QStringLiteral(" ORDPAG.DTPAG<=") +
                            m_period.sDtFim);
        q.open();
        // A single unallocated payment in the period is enough to refuse the run.
        if (q.next()) {
            refuse(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no "
                                  "módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                                  "\"6-Efetuar Rateio dos cheques p/ empenhos\""),
                   QStringLiteral("Lançamento interrompido!!!"), MessageIcon::Warning, InputField::None);
            return false;
        }
    }
    if (m_mexer.size() != 4) {
        refuse(QStringLiteral("O Exercício (") + m_mexer + QStringLiteral(") não é Válido!"), kAtencao, info,
               InputField::None);
        return false;
    }
    if (input.secretary.trimmed().isEmpty()) {
        refuse(QStringLiteral("O Nome do Secretário Responsável não Pode Ficar Vázio!"), kAtencao, info,
               InputField::Secretary);
        return false;
    }
    if (input.cpf.trimmed().isEmpty()) {
        refuse(QStringLiteral("O CPF do Secretário Responsável não Pode Ficar Vázio!"), kAtencao, info,
               InputField::Cpf);
        return false;
    }
    if (input.act.trimmed().isEmpty()) {
        refuse(QStringLiteral("Tipo de Ato  Juridico que nomeia o Secretario,\rNão Pode Ficar Vázio!"), kAtencao,
               info, InputField::Act);
        return false;
    }
    if (input.entity.trimmed().isEmpty()) {
        refuse(QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!"), kAtencao, info, InputField::Entity);
        return false;
    }
    // The entity code goes into the SQL text unquoted: only a whole number will do.
    if (!isWholeNumber(input.entity)) {
        refuse(QStringLiteral("Entidade Contábil Inválida!\rInforme o Código Numérico da Entidade."), kAtencao,
               info, InputField::Entity);
        return false;
    }
    return true;
}

// All per-run state is reset first, so a second run on the same object starts clean.
RunOutcome ExportRun::run(const ExportInput& input) {
    m_input = input;
    m_rows.clear();
    m_ilst = -1;
    m_state = RunState{};
    m_dataFound = false;
    m_errorsFound = false;
    m_parar = false;
    m_obs->statusListCleared();
    m_filePos = m_fileMax = m_allPos = 0;
    m_obs->progress(0, 0, 0, 0);
    m_obs->statusText(QString());
    m_obs->printButtonVisible(false);

    RunOutcome outcome = RunOutcome::Failed;
    bool logStarted = false;
    try {
        // Mirrors the prologue's first check: only past it has resetLog() run, so only then may
        // the log be saved over.
        logStarted = input.month >= 1 && input.month <= 12;
        if (!prologue(input)) {
            m_tra.reset();
            if (logStarted)
                saveLog();
            commonEnding();
            return RunOutcome::Refused;
        }
        m_obs->runningChanged(true);

        // Parameters are read and written only after every check has passed.
        m_enteTrans = ParamFile::read(ParamFile::PCEPB, ParamFile::ENTE_TRANS).trimmed();
        ParamFile::write(ParamFile::PCEPB, ParamFile::NOME, input.secretary);
        ParamFile::write(ParamFile::PCEPB, ParamFile::CPF, input.cpf);
        ParamFile::write(ParamFile::PCEPB, ParamFile::TIPO, input.act);
        ParamFile::write(ParamFile::PCEPB, ParamFile::CAMINHO, input.outputDir);
        ParamFile::write(ParamFile::PCEPB, ParamFile::UNIDADE, input.unit);

        m_obs->progress(0, 0, 0, kAllFiles);
        m_prefix = input.unit + m_period.mmyyyy;
        m_basePath = input.outputDir + m_prefix;

        // Checked once before the first file, and after each file below, so a file already started
        // is always finished.
        if (cancelled()) {
            showMessage(kAtencao, kCancelada, MessageIcon::Information);
            outcome = RunOutcome::Cancelled;
        } else {
            if (!QFileInfo::exists(m_basePath))
                QDir().mkdir(m_basePath);
            outcome = RunOutcome::Success;
            for (const SagresFile& file : sagresFiles()) {
                runFile(file);
                if (cancelled()) {
                    showMessage(kAtencao, kCancelada, MessageIcon::Information);
                    outcome = RunOutcome::Cancelled;
                    break;
                }
            }
        }
        // Errors take precedence over found data when choosing the final message and outcome.
        m_tra.reset();
        saveLog();
        commonEnding();
        if (outcome == RunOutcome::Success) {
            if (m_errorsFound) {
                showMessage(kAtencao,
                            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"),
                            MessageIcon::Warning);
                m_obs->printButtonVisible(true);
                outcome = RunOutcome::WithErrors;
            } else if (m_dataFound) {
                showMessage(kAtencao, QStringLiteral("Arquivos Gerados Com Sucesso!"), MessageIcon::Information);
            } else {
                showMessage(kAtencao, QStringLiteral("Nenhum Arquivo para Ser Exportado....!"),
                            MessageIcon::Information);
                outcome = RunOutcome::NothingToExport;
            }
        }
        return outcome;
    } catch (const PrecheckStop&) {
        m_rows.clear();
        m_ilst = -1;
        m_obs->statusListCleared();
        m_obs->printButtonVisible(false);
        m_errorsFound = false;
        m_parar = false;
        outcome = RunOutcome::StoppedByPrecheck;
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        outcome = RunOutcome::Failed;
    } catch (const LineWriterError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        outcome = RunOutcome::Failed;
    } catch (const std::exception& e) {
        showMessage(QStringLiteral("Erro"), QString::fromUtf8(e.what()), MessageIcon::Error);
        outcome = RunOutcome::Failed;
    }
    // Cleanup shared by every exception path: the snapshot ends, the log is saved and progress is
    // reset.
    m_tra.reset();
    if (logStarted)
        saveLog();
    commonEnding();
    return outcome;
}

// The status row is added before the output opens. If the writer throws, close(), tickAll() and
// the final status are skipped and the exception reaches run().
void ExportRun::runFile(const SagresFile& file) {
    Q_ASSERT(file.writer);
    const QString fullPath = m_basePath + file.fileName;
    const QString rowKey = m_prefix + file.fileName;
    ESCREVE_ESTATUS(rowKey, QStringLiteral("2"));

    LineWriter out;
    out.open(fullPath);
    m_obs->statusText(file.title);
    m_filePos = m_fileMax = 0;
    m_obs->progress(0, 0, m_allPos, kAllFiles);

    FileContext ctx(*this, file.number, out);
    m_currentOut = &out;
    // m_currentOut points at a local writer, so the guard clears it on every exit, a throw
    // included. Otherwise tickFile() would flush a destroyed object.
    struct Reset {
        LineWriter*& p;
        ~Reset() { p = nullptr; }
    } reset{m_currentOut};
    file.writer(ctx);

    out.close();
    tickAll();
    // The context's status decides the row: "3" for no data, "0" after a defect, and "1" by
    // default.
    ESCREVE_ESTATUS(rowKey, ctx.status());
}
