/*
 * Builds a complete demo installation in a new folder in a fixed order. First it writes the ini
 * file and points the settings at it. Then it resolves and creates the data, code-list and output
 * folders. It creates and fills the database, copies the bundled code lists, and writes the
 * transfer parameters. Every path in the returned Installation is derived from the folder given
 * and the path codes resolved after the ini file is set.
 */
#include "db/Demo.h"

#include "db/DemoScale.h"
#include "db/Firebird.h"
#include "db/IniFile.h"
#include "db/ParamFile.h"
#include "db/Schema.h"
#include "db/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace demo {

Installation createInstallation(const QString& dirPath, int scale) {
    QDir dir(dirPath);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Não é possível criar o diretório: " + dirPath.toStdString());
    // Absolute and with a trailing separator, so file names can be appended directly; this is the
    // database path written to the ini.
    const QString root = QDir::toNativeSeparators(dir.absolutePath() + QLatin1Char('/'));

    Installation inst;
    inst.iniPath = dir.absoluteFilePath(QStringLiteral("Qora.ini"));
    // Refuses to overwrite an existing installation; the folder itself may already exist.
    if (QFileInfo::exists(inst.iniPath))
        throw std::runtime_error("Já existe uma instalação em " + dirPath.toStdString());
    IniFile ini(inst.iniPath);
    ini.writeString(u"QORA", u"Ano", QStringLiteral("2010"));
    ini.writeString(u"QORA", u"Servidor", QString());
    ini.writeString(u"QORA", u"Caminho_Base_Dados", root);

    // The path codes and the database user below are resolved after this, against the file just
    // written.
    settings::setQoraIniPath(inst.iniPath);
    inst.dataDir = settings::ResolvePath(QStringLiteral("D"));
    QDir().mkpath(inst.dataDir);
    inst.databasePath = settings::ResolvePath(QStringLiteral("B")) + QStringLiteral("QORA2010.FDB");
    inst.codeListDir = settings::ResolvePath(QStringLiteral("TD"));
    QDir().mkpath(inst.codeListDir);
    inst.outputDir = root + QStringLiteral("SAGRES") + QDir::separator();
    QDir().mkpath(inst.outputDir);

    fb::ConnectionParams params;
    params.database = inst.databasePath;
    params.user = settings::readInstallSettings().usuarioBanco;
    fb::Connection con;
    // The database is created empty. The schema script must run before the demo data, and scaled
    // data is added on top of the demo rows.
    con.create(params);
    con.executeScript(schema::schemaScript());
    con.executeScript(schema::demoScript());
    if (scale > 1)
        addScaledData(con, scale);
    // Refreshed after all rows are loaded, so index statistics reflect the final data.
    schema::refreshIndexStatistics(con);
    con.close();

    // The SAGRES code lists.
    const QDir lists(QStringLiteral(":/db/codelists"));
    // Files copied out of the Qt resource system keep its read-only permissions, so owner write
    // access is set on each copy. QFile::copy does not overwrite an existing target, and its
    // result is not checked.
    for (const QString& name : lists.entryList(QDir::Files)) {
        const QString target = inst.codeListDir + name;
        QFile::copy(lists.filePath(name), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    // The transfer parameters and the export window's last input.
    ParamFile::write(ParamFile::PCEPB, ParamFile::ENTE_TRANS, QStringLiteral("101001"));
    ParamFile::write(ParamFile::PCEPB, ParamFile::CAM_REC_EXTRA, QStringLiteral("2111"));
    ParamFile::write(ParamFile::PCEPB, ParamFile::CAM_DEP_EXTRA, QStringLiteral("4111"));
    ParamFile::write(ParamFile::PCEPB, ParamFile::LICITACAO, QStringLiteral("0"));
    ParamFile::write(ParamFile::PCEPB, ParamFile::CAMINHO, inst.outputDir);
    ParamFile::write(ParamFile::PCEPB, ParamFile::UNIDADE, QStringLiteral("201001"));
    ParamFile::write(ParamFile::PCEPB, ParamFile::CPF, QStringLiteral("12345678909"));
    ParamFile::write(ParamFile::PCEPB, ParamFile::TIPO, QStringLiteral("3 - Portaria"));
    return inst;
}

} // namespace demo
