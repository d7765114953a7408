#pragma once

#include <QChar>
#include <QString>

#include <stdexcept>

// Installation settings (Qora.ini, section "QORA") and the path codes of the
// QORA suite. The module only reads Qora.ini, anew on every call.
namespace settings {

// A path code that could not be resolved: a (created) folder that could not be
// created, or a year-offset code with a non-numeric year. message() is the
// Portuguese text for the user.
class PathError : public std::runtime_error {
public:
    explicit PathError(const QString& message);
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

inline constexpr QStringView kQoraSection = u"QORA";
inline constexpr QStringView kDefaultDatabaseUser = u"ZLTQORA8";
inline constexpr QStringView kDefaultDatabasePassword = u"mulq";

// The keys of section "QORA", values as read (surrounding blanks trimmed by the
// profile reading). Defaults that are constants are applied when reading
// ("SO_Servidor", "UsuarioBanco", "SenhaBanco"); the defaults that depend on other
// keys ("ServidorTABDEF", "Caminho_Base_Dados_TABDEF") are the accessors below;
// "DLL" stays as read because the connection and the lock check use different defaults for it.
// usuarioBanco and senhaBanco are credentials: never log or print them.
struct InstallSettings {
    QString ano;                                    // "Ano": the exercise year, e.g. "2010"
    QString servidor;                               // "Servidor": database server host; empty = local mode
    QString servidorTabdef;                         // "ServidorTABDEF" as read
    QString soServidor = QStringLiteral("WINDOWS"); // "SO_Servidor": "WINDOWS" or "LINUX"
    QString caminhoBaseDados;                       // "Caminho_Base_Dados": data folder, server view (DB)
    QString diretorioServidor;      // "Diretorio_Servidor": data folder, workstation view (WS)
    QString caminhoBaseDadosTabdef; // "Caminho_Base_Dados_TABDEF" as read
    QString dll;                    // "DLL": client library file name, empty when absent
    QString usuarioBanco = kDefaultDatabaseUser.toString();   // "UsuarioBanco"
    QString senhaBanco = kDefaultDatabasePassword.toString(); // "SenhaBanco"

    bool serverMode() const { return !servidor.isEmpty(); }
    // S: '/' when "SO_Servidor" is exactly "LINUX", otherwise '\\'.
    QChar serverSeparator() const;
    // IDB and IWS: the data folders cut right after the first "QORA_8" (any case),
    // the marker written in upper case; the whole value when it holds no marker.
    QString installFolderServer() const;
    QString installFolderWorkstation() const;
    // HT: "ServidorTABDEF", or "Servidor" when empty.
    QString tabdefServer() const;
    // TB: "Caminho_Base_Dados_TABDEF", or the server-view installation folder when empty.
    QString tabdefFolder() const;
};

// Where Qora.ini is: the path set with setQoraIniPath() if any, else the
// environment variable QORA_INI if set and not empty, else executableDir() + "Qora.ini".
QString qoraIniPath();
// Overrides the location for the rest of the process (CLI --ini, tests); an empty
// path removes the override.
void setQoraIniPath(const QString& path);

// The folder of the running executable in native notation, with a trailing separator.
QString executableDir();

// Reads section "QORA" (one read of the file; a missing file gives the defaults).
InstallSettings readInstallSettings();
InstallSettings readInstallSettings(const QString& iniPath);

// "Caminho_Base_Dados" and the like cut after the "QORA_8" marker.
QString cutAtInstallMarker(const QString& folder);

enum class FolderCreation { Create, Skip };

// The folder or database location of a path code, from Qora.ini read
// anew, with the platform's separator for the workstation's results.
// Throws PathError.
QString ResolvePath(const QString& code);

// The same from given settings. The table's "\\" of results the workstation opens
// is written as workstationSeparator; results in the server's notation use the
// server separator. A trailing '\\' or trailing workstationSeparator both count as
// "ends with a backslash" ("TD", "EXE", the default row), and a trailing '\\' or
// server separator for "TB". Touches the file system only to create the folders
// of the (created) codes, and not even then with FolderCreation::Skip.
// Throws PathError.
QString ResolvePath(const QString& code, const InstallSettings& s, QChar workstationSeparator,
                    FolderCreation folders = FolderCreation::Create);

} // namespace settings
