/*
 * Reads section QORA of Qora.ini into InstallSettings and turns the suite's path codes into folder
 * or database locations. The ini file is found through an in-process override, then the QORA_INI
 * variable, then the executable's folder. The one-argument ResolvePath reads that file again on
 * each call. The resolver picks local or server mode by whether Servidor is empty, then tests the
 * codes in a fixed order. Codes that create their one-level folder can throw PathError, and so can
 * year-offset codes that parse Ano.
 */
#include "db/Settings.h"

#include "db/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace settings {

// The QString is kept as well, so message() returns the text without a round trip through the
// UTF-8 what() string.
PathError::PathError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

constexpr QStringView kMarker = u"QORA_8";

QString& iniPathOverride() {
    static QString path;
    return path;
}

bool endsWithAny(const QString& text, QChar a, QChar b) {
    return text.endsWith(a) || text.endsWith(b);
}

int toInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Empty text fails here too, so an empty Ano throws for year-offset codes.
    if (!ok)
        throw PathError(u'\'' + text + u"' não é um número inteiro válido"_s);
    return value;
}

// Y - n, written without leading zeros. Ano is converted first, as the year is
// what a user can get wrong in Qora.ini.
QString yearMinus(const QString& ano, const QString& offsetText) {
    const qint64 year = toInteger(ano);
    // An empty offset means one year back, e.g. with Ano "2010", "BA" gives "2009" and "DA2" gives
    // "2008".
    const qint64 offset = offsetText.isEmpty() ? 1 : toInteger(offsetText);
    return QString::number(year - offset);
}

// One level, as CreateDir: the parent must exist.
QString created(const QString& folder, FolderCreation mode) {
    // In Skip mode, or when the folder exists, the disk is not touched; mkdir creates only the
    // last level, so a missing parent throws.
    if (mode == FolderCreation::Create && !QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw PathError(u"Não é possível criar o diretório: "_s + folder);
    return folder;
}

} // namespace

QChar InstallSettings::serverSeparator() const {
    // The comparison is exact, so "linux" in lower case gives the backslash.
    return soServidor == u"LINUX" ? u'/' : u'\\';
}

QString InstallSettings::installFolderServer() const {
    return cutAtInstallMarker(caminhoBaseDados);
}

QString InstallSettings::installFolderWorkstation() const {
    return cutAtInstallMarker(diretorioServidor);
}

QString InstallSettings::tabdefServer() const {
    return servidorTabdef.isEmpty() ? servidor : servidorTabdef;
}

QString InstallSettings::tabdefFolder() const {
    return caminhoBaseDadosTabdef.isEmpty() ? installFolderServer() : caminhoBaseDadosTabdef;
}

QString cutAtInstallMarker(const QString& folder) {
    const qsizetype at = folder.indexOf(kMarker, 0, Qt::CaseInsensitive);
    // Cut right after the first marker, which is written upper case, e.g. "C:\qora_8\DADOS\"
    // becomes "C:\QORA_8".
    return at < 0 ? folder : folder.left(at) + kMarker.toString();
}

QString executableDir() {
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

QString qoraIniPath() {
    if (!iniPathOverride().isEmpty())
        return iniPathOverride();
    const QString fromEnvironment = qEnvironmentVariable("QORA_INI");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return executableDir() + u"Qora.ini"_s;
}

void setQoraIniPath(const QString& path) {
    iniPathOverride() = path;
}

InstallSettings readInstallSettings() {
    return readInstallSettings(qoraIniPath());
}

InstallSettings readInstallSettings(const QString& iniPath) {
    const auto entries = IniFile(iniPath).readSection(kQoraSection);
    // Keys match without regard to case; the first matching entry wins, and an absent key gives an
    // empty string.
    const auto value = [&](QStringView key) {
        for (const auto& [name, text] : entries)
            if (name.compare(key, Qt::CaseInsensitive) == 0)
                return text;
        return QString();
    };
    const auto valueOr = [&](QStringView key, QStringView def) {
        const QString text = value(key);
        return text.isEmpty() ? def.toString() : text;
    };

    InstallSettings s;
    s.ano = value(u"Ano");
    s.servidor = value(u"Servidor");
    s.servidorTabdef = value(u"ServidorTABDEF");
    s.soServidor = valueOr(u"SO_Servidor", u"WINDOWS");
    s.caminhoBaseDados = value(u"Caminho_Base_Dados");
    s.diretorioServidor = value(u"Diretorio_Servidor");
    s.caminhoBaseDadosTabdef = value(u"Caminho_Base_Dados_TABDEF");
    s.dll = value(u"DLL");
    s.usuarioBanco = valueOr(u"UsuarioBanco", kDefaultDatabaseUser);
    s.senhaBanco = valueOr(u"SenhaBanco", kDefaultDatabasePassword);
    return s;
}

QString ResolvePath(const QString& code) {
    return ResolvePath(code, readInstallSettings(), QDir::separator());
}

QString ResolvePath(const QString& code, const InstallSettings& s, QChar workstationSeparator,
                    FolderCreation folders) {
    // Codes are matched in upper case, so "bk" is treated as "BK".
    const QString c = code.toUpper();
    const QString& Y = s.ano;
    const QString& H = s.servidor;
    const QString& DB = s.caminhoBaseDados;
    const QString& WS = s.diretorioServidor;
    const QString IDB = s.installFolderServer();
    const QString IWS = s.installFolderWorkstation();
    const QString w(workstationSeparator); // the table's "\\" for the workstation
    const QString S(s.serverSeparator());
    // The exercise folder name, e.g. "ARQ2010" for Ano "2010".
    const QString arqY = u"ARQ"_s + Y;

    // "ends with a backslash": the backslash itself or the separator in use.
    const auto withSeparator = [](const QString& folder, QChar sep) {
        // A folder already ending in a backslash or in sep is returned unchanged, so no separator
        // is doubled.
        return endsWithAny(folder, u'\\', sep) ? folder : folder + sep;
    };
    // "DA"/"BA" take n from the rest of the code; "B2A".."B4A" from their digit.
    const auto isYearBack = [&](QStringView prefix) { return c.startsWith(prefix); };
    const auto isB234A = [&] {
        // Matches codes starting "B2A", "B3A" or "B4A"; the middle digit is the year offset.
        return c.size() >= 3 && c[0] == u'B' && c[1] >= u'2' && c[1] <= u'4' && c[2] == u'A';
    };
    const auto b234Year = [&] { return yearMinus(Y, c.sliced(1, 1)); };

    // Without a server host, every result is built from Caminho_Base_Dados or its installation
    // folder, using the workstation separator.
    if (H.isEmpty()) {
        // Local mode, in the order the codes are tested.
        if (c == u"B" || c == u"D" || c == u"BK")
            return DB + arqY + w;
        // Example: with Ano "2010", "DA3" gives DB + "ARQ2007" + separator; "BA" is tested first,
        // so "BA2" reads its offset from "2".
        if (isYearBack(u"BA") || isYearBack(u"DA"))
            return DB + u"ARQ"_s + yearMinus(Y, c.sliced(2)) + w;
        if (isB234A())
            return DB + u"ARQ"_s + b234Year() + w;
        if (c == u"AP")
            return DB;
        if (c == u"BKAD" || c == u"BKAB")
            return created(DB + arqY + w + u"BCK"_s + w, folders);
        if (c == u"TPB" || c == u"TPD")
            return created(DB + arqY + w + u"TEMP"_s + w, folders);
        if (c == u"DE")
            return created(DB + arqY + w + u"EXPORTA"_s + w, folders);
        if (c == u"DI")
            return created(DB + arqY + w + u"IMPORTA"_s + w, folders);
        if (c == u"RTM")
            return created(DB + u"RTM"_s + w, folders);
        if (c == u"EXE")
            return withSeparator(IDB, workstationSeparator);
        // Any other code, including an empty one, resolves to the TABDEF folder.
        return withSeparator(IDB, workstationSeparator) + u"TABDEF"_s + w;
    }

    // Server mode, in the order of the rows.
    const QString onServer = H + u':' + DB;
    if (c == u"D")
        return WS + arqY + w;
    if (c == u"B")
        return onServer + arqY + S;
    if (isYearBack(u"DA"))
        return WS + u"ARQ"_s + yearMinus(Y, c.sliced(2)) + w;
    if (isYearBack(u"BA"))
        return onServer + u"ARQ"_s + yearMinus(Y, c.sliced(2)) + S;
    if (isB234A())
        return onServer + u"ARQ"_s + b234Year() + S;
    if (c == u"TD")
        return withSeparator(IWS, workstationSeparator) + u"TABDEF"_s + w;
    if (c == u"TB")
        return withSeparator(s.tabdefServer() + u':' + s.tabdefFolder(), S[0]) + u"TABDEF"_s + S;
    if (c == u"BK")
        return DB + arqY + S;
    if (c == u"BKT")
        return DB + arqY + S + u"TEMP"_s + S;
    if (c == u"BKAD")
        return created(WS + arqY + w + u"BCK"_s + w, folders);
    if (c == u"BKAB") {
        // BKAB and TPB create the workstation's folder but return the matching folder in the
        // server's notation.
        created(WS + arqY + w + u"BCK"_s + w, folders);
        return DB + arqY + S + u"BCK"_s + S;
    }
    if (c == u"AP")
        return WS;
    if (c == u"TPD")
        return created(WS + arqY + w + u"TEMP"_s + w, folders);
    if (c == u"TPB") {
        created(WS + arqY + w + u"TEMP"_s + w, folders);
        return DB + arqY + S + u"TEMP"_s + S;
    }
    if (c == u"DE")
        return created(WS + arqY + w + u"EXPORTA"_s + w, folders);
    if (c == u"DI")
        return created(WS + arqY + w + u"IMPORTA"_s + w, folders);
    if (c == u"RTM")
        return created(WS + u"RTM"_s + w, folders);
    if (c == u"EXE")
        return withSeparator(IWS, workstationSeparator);
    // Unknown codes give an empty string in server mode, unlike local mode, which falls back to
    // the TABDEF folder.
    return {};
}

} // namespace settings
