// Command-line front-end of the module: headless export, demo data, reports and
// support tools, over the same core as the desktop.

#include "db/DataModule.h"
#include "db/Demo.h"
#include "db/Firebird.h"
#include "db/Messages.h"
#include "db/ParamFile.h"
#include "db/Schema.h"
#include "db/Settings.h"
#include "export/ErrorLog.h"
#include "export/ExportRun.h"
#include "export/report/ErrorReport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <functional>
#include <memory>

#include <csignal>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Built once on first call and shared by every command, so all standard output goes through one
// buffer; lines that must show at once end with Qt::endl or Qt::flush.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

// Same shared-stream pattern as out(), for standard error; warnings, refusals and messages that
// are not information go here.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// Kept as UTF-8 bytes and converted with QString::fromUtf8 when printed, so the accented letters
// reach the console intact.
const char* kUsage = R"(Uso: sagres <comando> [opções]

Comandos:
  create-db ARQUIVO        cria um banco de dados vazio com o esquema contábil
  demo PASTA [--scale N]   cria a instalação de demonstração (exercício 2010)
  export [opções]          gera os arquivos do SAGRES de um mês (veja export --help)
  report --log ARQ --out ARQ.pdf
                           imprime o log de erros em PDF (relatório de erros)
  paths [--ini ARQUIVO]    mostra as pastas e o banco resolvidos pela instalação
  help                     mostra esta ajuda

Use "sagres <comando> --help" para as opções de cada comando.
)";

// Explicit help (code 0) goes to standard output and every error case to standard error; returning
// the code lets callers write return usage(2) in one step.
int usage(int code) {
    (code == 0 ? out() : err()) << QString::fromUtf8(kUsage);
    return code;
}

// Removes only argv[1] and keeps argv[0], because QCommandLineParser::process treats the first
// element as the program name; for example "sagres export --month 3" becomes "sagres --month 3".
// Callers must pass at least two elements, which main checks.
QStringList commandArgs(const QStringList& all) {
    QStringList args = all;
    args.removeAt(1); // the command itself
    return args;
}

int cmdCreateDb(const QStringList& args) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cria um banco de dados vazio com o esquema contábil."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("arquivo do banco a criar"));
    // QCommandLineParser::process prints help or an option error and ends the process itself, so
    // later lines run only for accepted options.
    p.process(args);
    if (p.positionalArguments().size() != 1)
        return usage(2);
    fb::ConnectionParams params;
    // Made absolute against the current directory before schema::createDatabase gets it, so the
    // printed path is the one actually created.
    params.database = QDir(p.positionalArguments().first()).absolutePath();
    params.user = settings::readInstallSettings().usuarioBanco;
    schema::createDatabase(params);
    out() << "Banco criado: " << params.database << Qt::endl;
    return 0;
}

int cmdDemo(const QStringList& args) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Cria a instalação de demonstração (exercício 2010)."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("PASTA"), QStringLiteral("pasta da instalação (nova)"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("multiplica o município N vezes (para medições de desempenho)"),
                                   QStringLiteral("N"), QStringLiteral("1"));
    p.addOption(scale);
    p.process(args);
    if (p.positionalArguments().size() != 1)
        return usage(2);
    bool ok = false;
    // The option defaults to "1", so without --scale n is 1; values such as "0", "-3" or "abc"
    // exit with code 2 before anything is created.
    const int n = p.value(scale).toInt(&ok);
    if (!ok || n < 1) {
        err() << "Escala inválida: " << p.value(scale) << "\n";
        return 2;
    }
    const demo::Installation inst = demo::createInstallation(p.positionalArguments().first(), n);
    out() << "Instalação de demonstração criada.\n"
          << "  Configuração:   " << inst.iniPath << "\n"
          << "  Banco de dados: " << inst.databasePath << "\n"
          << "  Parâmetros:     " << inst.dataDir << "TCEPBPARAM.INI\n"
          << "  Tabelas SAGRES: " << inst.codeListDir << "\n"
          << "  Arquivos SAGRES: " << inst.outputDir << Qt::endl;
    return 0;
}

int cmdPaths(const QStringList& args) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mostra as pastas e o banco de dados resolvidos pela instalação."));
    p.addHelpOption();
    QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("arquivo Qora.ini a usar"),
                           QStringLiteral("ARQUIVO"));
    p.addOption(ini);
    p.process(args);
    // Must run before readInstallSettings and ResolvePath below, so every line printed comes from
    // the chosen file.
    if (p.isSet(ini))
        settings::setQoraIniPath(p.value(ini));
    const settings::InstallSettings s = settings::readInstallSettings();
    // Mode shows "servidor" whenever the servidor setting is non-empty and "local" otherwise.
    out() << "Configuração:        " << settings::qoraIniPath() << "\n"
          << "Exercício:           " << s.ano << "\n"
          << "Modo:                " << (s.servidor.isEmpty() ? "local" : "servidor") << "\n"
          << "Pasta de dados (D):  " << settings::ResolvePath(QStringLiteral("D")) << "\n"
          << "Pasta do banco (B):  " << settings::ResolvePath(QStringLiteral("B")) << "\n"
          << "Tabelas SAGRES (TD): " << settings::ResolvePath(QStringLiteral("TD")) << "\n"
          << "Banco de dados:      " << Tdm::connectionParams().database << Qt::endl;
    return 0;
}


// ---------------------------------------------------------------- export

volatile std::sig_atomic_t g_interrupted = 0;

// Only sets the flag, as a signal handler may do; the actual cancel happens in
// ConsoleObserver::processEvents when the run calls it.
extern "C" void onInterrupt(int) { g_interrupted = 1; }

// Outside Unix this always returns false, so the progress bar and the wait messages are never
// drawn there and only the table rows are printed.
bool isTerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(STDOUT_FILENO) == 1;
#else
    return false;
#endif
}

// Turns each carriage return into a line feed, so text that breaks lines with \r, like the unit
// warning in cmdExport, prints as separate lines instead of overwriting itself on a terminal.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Prints messages: information on standard output, the rest on standard error.
class ConsoleSink final : public MessageSink {
public:
    // Clears any progress line first so the message starts at column 0; it returns true for every
    // message.
    bool show(const UserMessage& m) override {
        clearProgress();
        (m.icon == MessageIcon::Information ? out() : err()) << m.title << ": " << oneLine(m.text) << Qt::endl;
        return true;
    }
    // A no-op by default so the sink works alone; cmdExport points it at the observer's
    // clearProgress.
    std::function<void()> clearProgress = [] {};
};

// Gives the label for the table's last column; any code other than the three listed prints
// "Nenhuma Informação".
const char* imageName(int image) {
    switch (image) {
    case ImageIncorrect:
        return "Dados incorretos";
    case ImageSuccess:
        return "Gerado com Sucesso";
    case ImageFilling:
        return "Sendo Preenchido";
    default:
        return "Nenhuma Informação";
    }
}

// Shows the run like the export window: one table row per finished file and,
// on a terminal, a progress line that is redrawn in place.
class ConsoleObserver final : public ExportObserver {
public:
    explicit ConsoleObserver(bool terminal) : m_terminal(terminal) {}
    // Set by cmdExport right after the run is built; while it is null, processEvents ignores
    // Ctrl+C.
    ExportRun* run = nullptr;

    // The index argument is ignored; Nº in the next printed row is the count of rows added since
    // the last clear.
    void statusRowAdded(int, const StatusRow&) override { ++m_file; }
    // Prints one table line each time a row changes, with the header printed once before the
    // first. In QString::arg a negative width pads on the right and a positive one on the left, so
    // the caption fills 56 columns left-aligned and the line count 8 columns right-aligned; the
    // header uses the same widths so the columns line up.
    void statusRowChanged(int, const StatusRow& s) override {
        clearProgress();
        if (!m_headerShown) {
            out() << QStringLiteral("%1  %2 %3  %4  %5  %6")
                         .arg(QStringLiteral("Nº"), 2)
                         .arg(QStringLiteral("Arquivo Gerado"), -56)
                         .arg(QStringLiteral("Linhas"), 8)
                         .arg(QStringLiteral("Data"), -10)
                         .arg(QStringLiteral("Tamanho"), 11)
                         .arg(QStringLiteral("Situação"))
                  << "\n";
            m_headerShown = true;
        }
        out() << QStringLiteral("%1  %2 %3  %4  %5  %6")
                     .arg(m_file, 2)
                     .arg(s.caption, -56)
                     .arg(s.lines, 8)
                     .arg(s.date, -10)
                     .arg(s.size, 11)
                     .arg(QString::fromUtf8(imageName(s.image)))
              << Qt::endl;
    }
    // Numbering restarts after a clear, but the header is not printed again.
    void statusListCleared() override { m_file = 0; }
    void statusText(const QString& t) override { m_title = t; }
    // Draws only on a terminal and only when there is a total. Example with width 30, allPos 11
    // and allMax 44: done = 330 / 44 = 7 by integer division, giving 7 '#' and 23 '.'. The leading
    // \r returns to column 0, and leftJustified pads to the previous line's width so a longer
    // earlier line leaves no trailing characters.
    void progress(int filePos, int fileMax, int allPos, int allMax) override {
        if (!m_terminal || allMax <= 0)
            return;
        constexpr int width = 30;
        const int done = allMax ? allPos * width / allMax : 0;
        QString bar = QString(done, u'#') + QString(width - done, u'.');
        QString line = QStringLiteral("\r[%1] %2/%3 %4").arg(bar).arg(allPos).arg(allMax).arg(m_title.trimmed());
        // The per-file counter is appended only when the current file reports a maximum.
        if (fileMax > 0)
            line += QStringLiteral("  %1/%2").arg(filePos).arg(fileMax);
        out() << line.leftJustified(m_lastWidth) << Qt::flush;
        // Remembers this width so the next redraw or clearProgress covers it completely.
        m_lastWidth = int(line.size());
    }
    // The text is printed without a newline, so the next progress or clearProgress overwrites it;
    // the stored width is at least the printed length.
    void longStepStarted(const QString& text) override {
        if (m_terminal) {
            clearProgress();
            out() << text.trimmed() << ": aguarde..." << Qt::flush;
            m_lastWidth = int(text.size()) + 14;
        }
    }
    // The flag is never cleared, so each later call repeats cancel() until the run stops.
    void processEvents() override {
        if (g_interrupted && run)
            run->cancel();
    }
    // Overwrites the line with spaces and returns to column 0, then resets the width so a second
    // call prints nothing. It is called before any full line so rows and messages do not start
    // mid-bar.
    void clearProgress() {
        if (m_terminal && m_lastWidth > 0) {
            out() << '\r' << QString(m_lastWidth, u' ') << '\r' << Qt::flush;
            m_lastWidth = 0;
        }
    }

private:
    bool m_terminal;
    bool m_headerShown = false;
    int m_file = 0;
    // Width of what is currently on the progress line; 0 means there is nothing to clear.
    int m_lastWidth = 0;
    // Last status text, trimmed when drawn in the progress line.
    QString m_title;
};

// Builds the input in layers: the client record, then the values saved in the parameter file, then
// the command-line options, each overriding the one before. It then runs the export and maps the
// outcome to an exit code.
int cmdExport(const QStringList& args) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Gera os 44 arquivos do SAGRES de um mês, como a janela de exportação.\n"
        "Valores omitidos vêm do arquivo de parâmetros (TCEPBPARAM.INI) e do cadastro do cliente,\n"
        "como a janela os preenche ao abrir.\n\n"
        "Códigos de saída: 0 sucesso ou nada a exportar; 3 arquivos gerados com erros (veja o log);\n"
        "2 dados de entrada recusados; 4 interrompido por relacionamento incompleto; 1 outro erro."));
    p.addHelpOption();
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("arquivo Qora.ini da instalação"), QStringLiteral("ARQUIVO"));
    const QCommandLineOption month(QStringLiteral("month"), QStringLiteral("mês de referência (1 a 12)"), QStringLiteral("MM"));
    const QCommandLineOption entity(QStringLiteral("entity"), QStringLiteral("entidade contábil (código numérico)"), QStringLiteral("N"));
    const QCommandLineOption outDir(QStringLiteral("out"), QStringLiteral("pasta onde os arquivos são salvos"), QStringLiteral("PASTA"));
    const QCommandLineOption unit(QStringLiteral("unit"), QStringLiteral("código da unidade gestora (padrão: o da entidade)"), QStringLiteral("CODIGO"));
    const QCommandLineOption secretary(QStringLiteral("secretary"), QStringLiteral("nome do secretário responsável"), QStringLiteral("NOME"));
    const QCommandLineOption cpf(QStringLiteral("cpf"), QStringLiteral("CPF do secretário (11 dígitos)"), QStringLiteral("CPF"));
    const QCommandLineOption act(QStringLiteral("act"), QStringLiteral("tipo de ato jurídico: 1 Lei, 2 Decreto, 3 Portaria, 4 Outros"), QStringLiteral("1..4"));
    const QCommandLineOption consolidated(QStringLiteral("consolidated"), QStringLiteral("exportar dados consolidados (padrão)"));
    const QCommandLineOption byEntity(QStringLiteral("by-entity"), QStringLiteral("exportar apenas a entidade informada"));
    const QCommandLineOption skipInitial(QStringLiteral("skip-initial"), QStringLiteral("não exportar arquivos iniciais (padrão fora de janeiro)"));
    const QCommandLineOption withInitial(QStringLiteral("with-initial"), QStringLiteral("exportar arquivos iniciais (padrão em janeiro)"));
    const QCommandLineOption chart(QStringLiteral("chart"), QStringLiteral("exportar elenco contábil (padrão em janeiro)"));
    const QCommandLineOption noChart(QStringLiteral("no-chart"), QStringLiteral("não exportar elenco contábil (padrão fora de janeiro)"));
    const QCommandLineOption validOnly(QStringLiteral("valid-only"), QStringLiteral("exportar apenas registros válidos"));
    const QCommandLineOption skipSuppliers(QStringLiteral("skip-suppliers"), QStringLiteral("não exportar fornecedores"));
    const QCommandLineOption logFile(QStringLiteral("log"), QStringLiteral("arquivo do log de erros (padrão: LOG_ERROS.XML ao lado do Qora.ini)"), QStringLiteral("ARQUIVO"));
    p.addOptions({ini, month, entity, outDir, unit, secretary, cpf, act, consolidated, byEntity, skipInitial, withInitial,
                  chart, noChart, validOnly, skipSuppliers, logFile});
    p.process(args);
    // Only options are accepted; any leftover word is refused with code 2.
    if (!p.positionalArguments().isEmpty()) {
        err() << "Argumento inesperado: " << p.positionalArguments().first() << "\n";
        return 2;
    }
    if (p.isSet(ini))
        settings::setQoraIniPath(QDir(p.value(ini)).absolutePath());

    const bool terminal = isTerminal();
    ConsoleSink sink;
    // While this scope lives, messages go to the console; the next line makes each message clear
    // the progress line first.
    ScopedMessageSink scoped(&sink);
    ConsoleObserver observer(terminal);
    sink.clearProgress = [&] { observer.clearProgress(); };

    Tdm dm;
    // What the window shows when it opens: the exercise and the secretary from
    // the client record, then the last input kept in the parameter file.
    const Record cliente = dm.qrCliente();
    ExportInput in;
    in.secretary = cliente.text(QStringLiteral("secn"));
    const QString savedName = ParamFile::read(ParamFile::PCEPB, ParamFile::NOME);
    // A saved name replaces the client record's secretary only when it is non-empty.
    if (!savedName.isEmpty())
        in.secretary = savedName;
    in.cpf = ParamFile::read(ParamFile::PCEPB, ParamFile::CPF);
    in.act = ParamFile::read(ParamFile::PCEPB, ParamFile::TIPO);
    in.outputDir = ParamFile::read(ParamFile::PCEPB, ParamFile::CAMINHO);
    in.unit = ParamFile::read(ParamFile::PCEPB, ParamFile::UNIDADE);

    if (p.isSet(month)) {
        bool ok = false;
        in.month = p.value(month).toInt(&ok);
        // toInt fails on text, so "abc", "0" and "13" are all refused with code 2.
        if (!ok || in.month < 1 || in.month > 12) {
            err() << "Mês inválido: " << p.value(month) << " (use 1 a 12)\n";
            return 2;
        }
        // Runs only when --month is given and before the flag options below, so an explicit
        // --with-initial, --no-chart and similar still win over the month defaults.
        in.applyMonthDefaults();
    }
    if (p.isSet(secretary))
        in.secretary = p.value(secretary);
    if (p.isSet(cpf))
        in.cpf = p.value(cpf);
    if (p.isSet(act)) {
        static const QStringList acts = {QStringLiteral("1 - Lei"), QStringLiteral("2 - Decreto"),
                                         QStringLiteral("3 - Portaria"), QStringLiteral("4 - Outros")};
        // Without an ok check, non-numeric text gives 0 and is refused like any value outside 1 to
        // 4; for example "2" selects acts.at(1), "2 - Decreto".
        const int a = p.value(act).toInt();
        if (a < 1 || a > 4) {
            err() << "Tipo de ato inválido: " << p.value(act) << " (use 1 a 4)\n";
            return 2;
        }
        in.act = acts.at(a - 1);
    }
    if (p.isSet(outDir)) {
        // For example "out" run from /home/x becomes "/home/x/out/" on Unix; the trailing
        // separator is added because the path is stored as a folder prefix.
        in.outputDir = QDir::toNativeSeparators(QDir(p.value(outDir)).absolutePath());
        if (!in.outputDir.endsWith(QDir::separator()))
            in.outputDir += QDir::separator();
        // The window only offers folders that exist; here a new one is made.
        QDir().mkpath(in.outputDir);
    }
    if (p.isSet(entity)) {
        in.entity = p.value(entity).trimmed();
        // As the entity picker: the entity's unit code fills the unit.
        if (!p.isSet(unit)) {
            // Every matching entity row is visited: a non-empty code sets the unit, an empty one
            // shows the warning. If no row matches, the unit keeps the value read from the
            // parameter file.
            for (const Record& e : dm.CdsEntidade()) {
                if (e.text(QStringLiteral("EMPRESA")).trimmed() != in.entity)
                    continue;
                const QString code = e.text(QStringLiteral("CODAUDESP")).trimmed();
                if (!code.isEmpty())
                    in.unit = code;
                else
                    showMessage(QStringLiteral("Atenção"),
                                QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da "
                                               "\"Unidade Gestora\"\rEstão Corretos e de Acordo Com os Códigos do "
                                               "S A G R E S!\r\rPara isso Utilize o Menu:\r   >Relacionamento das "
                                               "Tabelas\r   >    >Relacionamento das Entidades Contábeis (QORA - "
                                               "SAGRES)"),
                                MessageIcon::Warning);
            }
        }
    }
    // Applied after the entity lookup, so an explicit --unit always wins; the lookup is skipped
    // anyway when it is given.
    if (p.isSet(unit))
        in.unit = p.value(unit);
    if (p.isSet(byEntity))
        in.consolidated = false;
    // Checked after --by-entity, so when both are given the export is consolidated; likewise
    // --with-initial beats --skip-initial and --no-chart beats --chart.
    if (p.isSet(consolidated))
        in.consolidated = true;
    if (p.isSet(skipInitial))
        in.skipInitial = true;
    if (p.isSet(withInitial))
        in.skipInitial = false;
    if (p.isSet(chart))
        in.chart = true;
    if (p.isSet(noChart))
        in.chart = false;
    // These two always come from the flags alone, with no saved value behind them.
    in.validOnly = p.isSet(validOnly);
    in.skipSuppliers = p.isSet(skipSuppliers);

    ExportRun run(dm, &observer);
    // Linked at once so Ctrl+C can reach run->cancel() through processEvents.
    observer.run = &run;
    run.setMexer(cliente.text(QStringLiteral("mexer")));
    if (p.isSet(logFile))
        run.setLogPath(QDir(p.value(logFile)).absolutePath());
    // The handler is installed only around the run and then reset to the default, so Ctrl+C
    // outside the run ends the process at once.
    std::signal(SIGINT, onInterrupt);
    const RunOutcome outcome = run.run(in);
    std::signal(SIGINT, SIG_DFL);
    // Leaves a clean line before the summary.
    observer.clearProgress();

    // No log line when the input was refused or the run failed; the count is added only when the
    // log has entries.
    if (outcome != RunOutcome::Refused && outcome != RunOutcome::Failed) {
        out() << "Log de erros: " << QDir::toNativeSeparators(run.logPath());
        if (!run.log().isEmpty())
            out() << " (" << run.log().entries().size() << " ocorrência(s))";
        out() << Qt::endl;
    }
    switch (outcome) {
    case RunOutcome::Success:
    case RunOutcome::NothingToExport:
        return 0;
    case RunOutcome::WithErrors:
        return 3;
    case RunOutcome::Refused:
        return 2;
    case RunOutcome::StoppedByPrecheck:
        return 4;
    case RunOutcome::Cancelled:
    // A cancelled run exits with 1, the same code as any other error.
    case RunOutcome::Failed:
        break;
    }
    return 1;
}

// ---------------------------------------------------------------- report

int cmdReport(const QStringList& args) {
    // --out is required; the log defaults to the error log file name in the folder of the
    // installation's settings file.
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Gera o relatório de erros da exportação (agrupado por tipo e chave) em PDF.\n"
        "O cabeçalho traz o exercício e os dados do cliente, lidos do banco da instalação."));
    p.addHelpOption();
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("arquivo Qora.ini da instalação"), QStringLiteral("ARQUIVO"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("log de erros (padrão: LOG_ERROS.XML ao lado do Qora.ini)"), QStringLiteral("ARQUIVO"));
    const QCommandLineOption pdf(QStringLiteral("out"), QStringLiteral("arquivo PDF a gerar"), QStringLiteral("ARQUIVO.pdf"));
    p.addOptions({ini, log, pdf});
    p.process(args);
    if (!p.isSet(pdf)) {
        err() << "Informe o arquivo PDF com --out.\n";
        return 2;
    }
    if (p.isSet(ini))
        settings::setQoraIniPath(QDir(p.value(ini)).absolutePath());
    const QString logPath = p.isSet(log) ? p.value(log)
                                         : QFileInfo(settings::qoraIniPath()).absolutePath() + QLatin1Char('/') +
                                               ErrorLog::fileName();
    // Loaded before the database is touched, so the entries do not depend on the header lookup.
    const ErrorLog entries = ErrorLog::load(logPath);

    // The header comes from the client record; without a database it stays blank.
    ReportHeader header;
    {
        // Messages raised while opening the database inside this block are recorded instead of
        // printed.
        RecordingSink quiet;
        ScopedMessageSink scoped(&quiet);
        // Any std::exception here leaves the header fields empty and only prints a warning; the
        // PDF is still written.
        try {
            Tdm dm;
            const Record c = dm.qrCliente();
            header.exercicio = c.text(QStringLiteral("mexer"));
            header.nome = c.text(QStringLiteral("CLNT1"));
            header.endereco = c.text(QStringLiteral("ENDERE"));
            header.cnpj = c.text(QStringLiteral("CGC"));
        } catch (const std::exception&) {
            err() << "Aviso: banco de dados indisponível; o cabeçalho sai sem os dados do cliente." << Qt::endl;
        }
    }
    // A failed write is the only error case that ends with exit code 1 here.
    if (!writeErrorReportPdf(entries, header, p.value(pdf))) {
        err() << "Não foi possível gravar o arquivo: " << p.value(pdf) << Qt::endl;
        return 1;
    }
    out() << "Relatório de erros gravado em " << QDir::toNativeSeparators(QFileInfo(p.value(pdf)).absoluteFilePath())
          << " (" << entries.entries().size() << " ocorrência(s))" << Qt::endl;
    return 0;
}

} // namespace

// Only the report paints, so only it builds a QGuiApplication. The offscreen platform is forced
// only when QT_QPA_PLATFORM is unset, and it must be set before the application object exists.
// argv is read directly because QCoreApplication::arguments() is not available until then.
int main(int argc, char** argv) {
    // Only the report paints; it needs the font machinery but no display.
    const bool painting = argc > 1 && qstrcmp(argv[1], "report") == 0;
    if (painting && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both application types derive from QCoreApplication, so one holder owns either and deletes
    // it when main returns.
    std::unique_ptr<QCoreApplication> appHolder(painting ? new QGuiApplication(argc, argv)
                                                         : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("sagres"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSION));
    const QStringList args = QCoreApplication::arguments();
    // arguments() includes the program name, so fewer than two items means no command.
    if (args.size() < 2)
        return usage(2);
    const QString cmd = args.at(1);
    try {
        if (cmd == u"create-db")
            return cmdCreateDb(commandArgs(args));
        if (cmd == u"demo")
            return cmdDemo(commandArgs(args));
        if (cmd == u"export")
            return cmdExport(commandArgs(args));
        if (cmd == u"report")
            return cmdReport(commandArgs(args));
        if (cmd == u"paths")
            return cmdPaths(commandArgs(args));
        if (cmd == u"help" || cmd == u"--help" || cmd == u"-h")
            return usage(0);
        err() << "Comando desconhecido: " << cmd << "\n";
        return usage(2);
    } catch (const fb::DatabaseError& e) {
        err() << "Erro no banco de dados: " << e.message() << Qt::endl;
    } catch (const std::exception& e) {
        err() << "Erro: " << QString::fromUtf8(e.what()) << Qt::endl;
    }
    return 1;
}
