// Command-line front-end of the module: headless export, demo data, reports and
// support tools, over the same core as the desktop.

#include "db/DataModule.h"
#include "db/Demo.h"
#include "db/Firebird.h"
#include "db/Messages.h"
#include "db/Schema.h"
#include "db/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

const char* kUsage = R"(Uso: sagres <comando> [opções]

Comandos:
  create-db ARQUIVO        cria um banco de dados vazio com o esquema contábil
  demo PASTA               cria a instalação de demonstração (exercício 2010)
  paths [--ini ARQUIVO]    mostra as pastas e o banco resolvidos pela instalação
  help                     mostra esta ajuda

Use "sagres <comando> --help" para as opções de cada comando.
)";

int usage(int code) {
    (code == 0 ? out() : err()) << QString::fromUtf8(kUsage);
    return code;
}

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
    p.process(args);
    if (p.positionalArguments().size() != 1)
        return usage(2);
    fb::ConnectionParams params;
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
    p.process(args);
    if (p.positionalArguments().size() != 1)
        return usage(2);
    const demo::Installation inst = demo::createInstallation(p.positionalArguments().first());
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
    if (p.isSet(ini))
        settings::setQoraIniPath(p.value(ini));
    const settings::InstallSettings s = settings::readInstallSettings();
    out() << "Configuração:        " << settings::qoraIniPath() << "\n"
          << "Exercício:           " << s.ano << "\n"
          << "Modo:                " << (s.servidor.isEmpty() ? "local" : "servidor") << "\n"
          << "Pasta de dados (D):  " << settings::ResolvePath(QStringLiteral("D")) << "\n"
          << "Pasta do banco (B):  " << settings::ResolvePath(QStringLiteral("B")) << "\n"
          << "Tabelas SAGRES (TD): " << settings::ResolvePath(QStringLiteral("TD")) << "\n"
          << "Banco de dados:      " << Tdm::connectionParams().database << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sagres"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TCEPB_VERSION));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return usage(2);
    const QString cmd = args.at(1);
    try {
        if (cmd == u"create-db")
            return cmdCreateDb(commandArgs(args));
        if (cmd == u"demo")
            return cmdDemo(commandArgs(args));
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
