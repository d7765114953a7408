// Installation settings and path codes: every code of the table in
// both modes, in the backslash form of Windows installations (on any platform) and
// in the native form, the folders that are created, the conversion errors, and
// how Qora.ini is found and read.

#include "db/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using settings::FolderCreation;
using settings::InstallSettings;
using settings::PathError;

namespace {

// Named installations the tables refer to.
InstallSettings preset(const QString& name) {
    // Only ano is common to every preset. Fields a preset does not set keep what InstallSettings
    // is default-built with.
    InstallSettings s;
    s.ano = u"2010"_s;
    if (name == u"local") {
        s.caminhoBaseDados = u"C:\\QORA_8\\"_s;
    } else if (name == u"localSistemas") {
        s.caminhoBaseDados = u"C:\\Sistemas\\qora_8\\dados\\"_s;
    } else if (name == u"localNoMarker") {
        s.caminhoBaseDados = u"C:\\Contab\\"_s;
    } else if (name == u"localTwoMarkers") {
        // Two markers are present, and the cut is made at the first one, "Qora_8" inside
        // "Qora_8Dados".
        s.caminhoBaseDados = u"C:\\x\\Qora_8Dados\\QORA_8\\"_s;
    } else if (name == u"server") {
        s.servidor = u"srv01"_s;
        s.caminhoBaseDados = u"C:\\QORA_8\\DADOS\\"_s;
        s.diretorioServidor = u"\\\\srv01\\qora_8\\dados\\"_s;
    } else if (name == u"serverTabdef") {
        s.servidor = u"srv01"_s;
        s.servidorTabdef = u"tabsrv"_s;
        s.caminhoBaseDados = u"C:\\QORA_8\\DADOS\\"_s;
        s.caminhoBaseDadosTabdef = u"E:\\TAB\\"_s;
        s.diretorioServidor = u"\\\\srv01\\qora_8\\dados\\"_s;
    } else if (name == u"serverTabdefNoSep") {
        s.servidor = u"srv01"_s;
        s.caminhoBaseDados = u"C:\\QORA_8\\DADOS\\"_s;
        // The tabdef folder has no trailing backslash, and servidorTabdef is empty, so TB falls
        // back to srv01 and adds the missing separator.
        s.caminhoBaseDadosTabdef = u"E:\\TAB"_s;
        s.diretorioServidor = u"\\\\srv01\\qora_8\\dados\\"_s;
    } else if (name == u"serverNoMarker") {
        s.servidor = u"srv01"_s;
        s.caminhoBaseDados = u"C:\\Contab\\"_s;
        s.diretorioServidor = u"\\\\srv01\\contab\\"_s;
    } else if (name == u"linux") {
        s.servidor = u"srv01"_s;
        s.soServidor = u"LINUX"_s;
        s.caminhoBaseDados = u"/dados/QORA_8/"_s;
        // The server path uses '/' while the workstation folder is a Windows drive with '\'.
        s.diretorioServidor = u"Q:\\qora_8\\dados\\"_s;
    } else if (name == u"linuxLowerCase") {
        s.servidor = u"srv01"_s;
        s.soServidor = u"linux"_s; // not exactly "LINUX": backslash
        s.caminhoBaseDados = u"/dados/QORA_8/"_s;
        s.diretorioServidor = u"Q:\\qora_8\\dados\\"_s;
    } else if (name == u"nativeLocal") {
        s.caminhoBaseDados = u"/opt/qora_8/dados/"_s;
    } else if (name == u"nativeLocalNoMarker") {
        s.caminhoBaseDados = u"/srv/contab/"_s;
    } else if (name == u"nativeLocalBackslashEnd") {
        // Used with the '/' separator to show that a trailing backslash still counts as the
        // closing separator.
        s.caminhoBaseDados = u"Q:\\contab\\"_s;
    } else if (name == u"nativeServer") {
        s.servidor = u"srv01"_s;
        s.soServidor = u"LINUX"_s;
        s.caminhoBaseDados = u"/dados/QORA_8/"_s;
        s.diretorioServidor = u"/mnt/qora_8/dados/"_s;
    } else if (name == u"nativeServerWindows") {
        s.servidor = u"srv01"_s;
        s.caminhoBaseDados = u"C:\\QORA_8\\DADOS\\"_s;
        s.diretorioServidor = u"/mnt/qora_8/dados/"_s;
    } else if (name == u"nativeServerNoMarker") {
        s.servidor = u"srv01"_s;
        s.soServidor = u"LINUX"_s;
        s.caminhoBaseDados = u"/dados/contab/"_s;
        s.diretorioServidor = u"/mnt/contab/"_s;
    } else {
        // An unknown preset name stops the whole run, so a typo in a data table cannot pass
        // quietly.
        qFatal("unknown preset");
    }
    return s;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Stops the run rather than letting a test go on without its file. The file is closed, and its
    // bytes written, when f goes out of scope.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// Restores QORA_INI and the path override whatever a test does.
class IniLocationGuard {
public:
    // Records whether QORA_INI was set at all, apart from its value, because a variable that is
    // set but empty is handled differently from an unset one.
    IniLocationGuard() : m_had(qEnvironmentVariableIsSet("QORA_INI")), m_env(qgetenv("QORA_INI")) {}
    ~IniLocationGuard() {
        // Clears any explicit path first, then puts QORA_INI back exactly as it was: set with the
        // old value, or unset.
        settings::setQoraIniPath(QString());
        if (m_had)
            qputenv("QORA_INI", m_env);
        else
            qunsetenv("QORA_INI");
    }

private:
    bool m_had;
    QByteArray m_env;
};

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void backslashForm_data();
    void backslashForm();
    void nativeForm_data();
    void nativeForm();
    void installFolderCut_data();
    void installFolderCut();
    void conversionErrors_data();
    void conversionErrors();
    void createdFolders_data();
    void createdFolders();
    void createdFoldersInServerMode();
    void creationFailsWithoutParent_data();
    void creationFailsWithoutParent();
    void existingFolderIsKept();
    void skipCreatesNothing();
    void readInstallSettingsKeysAndDefaults();
    void readInstallSettingsMissingFile();
    void iniLocation();
    void resolveReadsIniAnew();
    void executableDirHasTrailingSeparator();
};

// ----------------------------------------------------------------------------
// The path table in its own notation: the workstation separator is "\".

void TestSettings::backslashForm_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // Adds one named row. The preset is passed by name and built again in the test slot.
    const auto row = [](const char* tag, const QString& p, const QString& code, const QString& expected) {
        QTest::newRow(tag) << p << code << expected;
    };

    // Local mode, C:\QORA_8\ and 2010 (the Part's first example).
    const QString l = u"local"_s;
    // "C:\QORA_8\" + "ARQ" + "2010" + "\".
    row("local D", l, u"D"_s, u"C:\\QORA_8\\ARQ2010\\"_s);
    row("local B", l, u"B"_s, u"C:\\QORA_8\\ARQ2010\\"_s);
    row("local BK", l, u"BK"_s, u"C:\\QORA_8\\ARQ2010\\"_s);
    // The A codes go back in years: BA and DA take 1, BA2 and DA2 take 2, DA10 takes 10 (2010 − 10
    // = 2000), and B2A to B4A take 2 to 4. Codes are matched in any case, as da2, b4a and td show.
    row("local BA", l, u"BA"_s, u"C:\\QORA_8\\ARQ2009\\"_s);
    row("local BA2", l, u"BA2"_s, u"C:\\QORA_8\\ARQ2008\\"_s);
    row("local DA", l, u"DA"_s, u"C:\\QORA_8\\ARQ2009\\"_s);
    row("local DA3", l, u"DA3"_s, u"C:\\QORA_8\\ARQ2007\\"_s);
    row("local DA10", l, u"DA10"_s, u"C:\\QORA_8\\ARQ2000\\"_s);
    row("local da2", l, u"da2"_s, u"C:\\QORA_8\\ARQ2008\\"_s);
    row("local B2A", l, u"B2A"_s, u"C:\\QORA_8\\ARQ2008\\"_s);
    row("local B3A", l, u"B3A"_s, u"C:\\QORA_8\\ARQ2007\\"_s);
    row("local b4a", l, u"b4a"_s, u"C:\\QORA_8\\ARQ2006\\"_s);
    // AP and EXE both give the installation folder itself.
    row("local AP", l, u"AP"_s, u"C:\\QORA_8\\"_s);
    row("local BKAD", l, u"BKAD"_s, u"C:\\QORA_8\\ARQ2010\\BCK\\"_s);
    row("local BKAB", l, u"BKAB"_s, u"C:\\QORA_8\\ARQ2010\\BCK\\"_s);
    row("local TPB", l, u"TPB"_s, u"C:\\QORA_8\\ARQ2010\\TEMP\\"_s);
    row("local TPD", l, u"TPD"_s, u"C:\\QORA_8\\ARQ2010\\TEMP\\"_s);
    row("local DE", l, u"DE"_s, u"C:\\QORA_8\\ARQ2010\\EXPORTA\\"_s);
    row("local DI", l, u"DI"_s, u"C:\\QORA_8\\ARQ2010\\IMPORTA\\"_s);
    row("local RTM", l, u"RTM"_s, u"C:\\QORA_8\\RTM\\"_s);
    row("local EXE", l, u"EXE"_s, u"C:\\QORA_8\\"_s);
    row("local TD", l, u"TD"_s, u"C:\\QORA_8\\TABDEF\\"_s);
    row("local td", l, u"td"_s, u"C:\\QORA_8\\TABDEF\\"_s);
    // Not tested in local mode: the default row.
    row("local TB", l, u"TB"_s, u"C:\\QORA_8\\TABDEF\\"_s);
    row("local BKT", l, u"BKT"_s, u"C:\\QORA_8\\TABDEF\\"_s);
    // In local mode, an unknown code, an empty code and " D" (the blank is not trimmed) all give
    // the same folder as TD.
    row("local unknown", l, u"XYZ"_s, u"C:\\QORA_8\\TABDEF\\"_s);
    row("local empty code", l, QString(), u"C:\\QORA_8\\TABDEF\\"_s);
    row("local D with blank", l, u" D"_s, u"C:\\QORA_8\\TABDEF\\"_s);

    // Local mode with the marker in lower case deeper in the path.
    const QString ls = u"localSistemas"_s;
    row("sistemas D", ls, u"D"_s, u"C:\\Sistemas\\qora_8\\dados\\ARQ2010\\"_s);
    // "C:\Sistemas\qora_8\dados\" is cut after the marker, and the marker is written in upper
    // case: "C:\Sistemas\QORA_8" + "\TABDEF\".
    row("sistemas TD", ls, u"TD"_s, u"C:\\Sistemas\\QORA_8\\TABDEF\\"_s);
    row("sistemas EXE", ls, u"EXE"_s, u"C:\\Sistemas\\QORA_8\\"_s);
    row("sistemas unknown", ls, u"Q"_s, u"C:\\Sistemas\\QORA_8\\TABDEF\\"_s);

    // No marker: the whole value, which already ends with a backslash.
    const QString ln = u"localNoMarker"_s;
    // Without a marker the whole value is kept, and since it already ends with "\", only "TABDEF\"
    // is added, with no doubled backslash.
    row("no marker TD", ln, u"TD"_s, u"C:\\Contab\\TABDEF\\"_s);
    row("no marker EXE", ln, u"EXE"_s, u"C:\\Contab\\"_s);
    row("two markers TD", u"localTwoMarkers"_s, u"TD"_s, u"C:\\x\\QORA_8\\TABDEF\\"_s);

    // Server mode, Windows server.
    const QString s = u"server"_s;
    // In server mode, D, DA, AP, BKAD, TPD, DE, DI and RTM are built on diretorioServidor. B, BA,
    // B2A and the like are written as servidor + ":" + caminhoBaseDados.
    row("server D", s, u"D"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2010\\"_s);
    row("server B", s, u"B"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2010\\"_s);
    row("server DA", s, u"DA"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2009\\"_s);
    row("server DA3", s, u"DA3"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2007\\"_s);
    row("server BA", s, u"BA"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2009\\"_s);
    row("server BA2", s, u"ba2"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2008\\"_s);
    row("server B2A", s, u"B2A"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2008\\"_s);
    row("server B3A", s, u"B3A"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2007\\"_s);
    row("server B4A", s, u"B4A"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2006\\"_s);
    // TD and EXE cut diretorioServidor at the marker: "\\srv01\qora_8\dados\" becomes
    // "\\srv01\QORA_8".
    row("server TD", s, u"TD"_s, u"\\\\srv01\\QORA_8\\TABDEF\\"_s);
    row("server td", s, u"td"_s, u"\\\\srv01\\QORA_8\\TABDEF\\"_s);
    // TB takes the server host with caminhoBaseDados cut at the marker: "srv01:" + "C:\QORA_8" +
    // "\TABDEF\".
    row("server TB", s, u"TB"_s, u"srv01:C:\\QORA_8\\TABDEF\\"_s);
    // BK, BKT, BKAB and TPB give caminhoBaseDados with no host. Unlike local mode, BKT here is the
    // TEMP folder.
    row("server BK", s, u"BK"_s, u"C:\\QORA_8\\DADOS\\ARQ2010\\"_s);
    row("server BKT", s, u"BKT"_s, u"C:\\QORA_8\\DADOS\\ARQ2010\\TEMP\\"_s);
    row("server BKAD", s, u"BKAD"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2010\\BCK\\"_s);
    row("server BKAB", s, u"BKAB"_s, u"C:\\QORA_8\\DADOS\\ARQ2010\\BCK\\"_s);
    row("server AP", s, u"AP"_s, u"\\\\srv01\\qora_8\\dados\\"_s);
    row("server TPD", s, u"TPD"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2010\\TEMP\\"_s);
    row("server TPB", s, u"TPB"_s, u"C:\\QORA_8\\DADOS\\ARQ2010\\TEMP\\"_s);
    row("server DE", s, u"DE"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2010\\EXPORTA\\"_s);
    row("server DI", s, u"DI"_s, u"\\\\srv01\\qora_8\\dados\\ARQ2010\\IMPORTA\\"_s);
    row("server RTM", s, u"RTM"_s, u"\\\\srv01\\qora_8\\dados\\RTM\\"_s);
    row("server EXE", s, u"EXE"_s, u"\\\\srv01\\QORA_8\\"_s);
    // In server mode, an unknown or empty code gives an empty string instead of the TD folder that
    // local mode gives.
    row("server unknown", s, u"XYZ"_s, QString());
    row("server empty code", s, QString(), QString());

    // The table-definitions server and folder of their own.
    row("tabdef TB", u"serverTabdef"_s, u"TB"_s, u"tabsrv:E:\\TAB\\TABDEF\\"_s);
    row("tabdef B", u"serverTabdef"_s, u"B"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2010\\"_s);
    row("tabdef TB no separator", u"serverTabdefNoSep"_s, u"TB"_s, u"srv01:E:\\TAB\\TABDEF\\"_s);

    // Workstation folder without the marker: already ends with a backslash.
    row("server no marker TD", u"serverNoMarker"_s, u"TD"_s, u"\\\\srv01\\contab\\TABDEF\\"_s);
    row("server no marker EXE", u"serverNoMarker"_s, u"EXE"_s, u"\\\\srv01\\contab\\"_s);
    // Without the marker, TB keeps caminhoBaseDados whole and adds "TABDEF\" after its backslash.
    row("server no marker TB", u"serverNoMarker"_s, u"TB"_s, u"srv01:C:\\Contab\\TABDEF\\"_s);

    // LINUX server: the server's results use "/", the workstation's keep "\".
    const QString x = u"linux"_s;
    // With a LINUX server, B, BA2, B4A, TB, BK, BKT, BKAB and TPB are built with '/', while D, DA,
    // TD, BKAD, TPD and EXE keep the workstation's '\'.
    row("linux B", x, u"B"_s, u"srv01:/dados/QORA_8/ARQ2010/"_s);
    row("linux D", x, u"D"_s, u"Q:\\qora_8\\dados\\ARQ2010\\"_s);
    row("linux DA", x, u"DA"_s, u"Q:\\qora_8\\dados\\ARQ2009\\"_s);
    row("linux BA2", x, u"BA2"_s, u"srv01:/dados/QORA_8/ARQ2008/"_s);
    row("linux B4A", x, u"B4A"_s, u"srv01:/dados/QORA_8/ARQ2006/"_s);
    row("linux TB", x, u"TB"_s, u"srv01:/dados/QORA_8/TABDEF/"_s);
    row("linux TD", x, u"TD"_s, u"Q:\\QORA_8\\TABDEF\\"_s);
    row("linux BK", x, u"BK"_s, u"/dados/QORA_8/ARQ2010/"_s);
    row("linux BKT", x, u"BKT"_s, u"/dados/QORA_8/ARQ2010/TEMP/"_s);
    row("linux BKAD", x, u"BKAD"_s, u"Q:\\qora_8\\dados\\ARQ2010\\BCK\\"_s);
    row("linux BKAB", x, u"BKAB"_s, u"/dados/QORA_8/ARQ2010/BCK/"_s);
    row("linux TPD", x, u"TPD"_s, u"Q:\\qora_8\\dados\\ARQ2010\\TEMP\\"_s);
    row("linux TPB", x, u"TPB"_s, u"/dados/QORA_8/ARQ2010/TEMP/"_s);
    row("linux EXE", x, u"EXE"_s, u"Q:\\QORA_8\\"_s);
    row("linux unknown", x, u"XYZ"_s, QString());
    // "SO_Servidor" must be exactly "LINUX".
    row("linux lower case B", u"linuxLowerCase"_s, u"B"_s, u"srv01:/dados/QORA_8/ARQ2010\\"_s);
    row("linux lower case BKT", u"linuxLowerCase"_s, u"BKT"_s, u"/dados/QORA_8/ARQ2010\\TEMP\\"_s);
}

void TestSettings::backslashForm() {
    QFETCH(QString, preset);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // FolderCreation::Skip leaves the disk untouched, so Windows paths can be resolved on any
    // platform. The separator passed in is that of the workstation.
    QCOMPARE(settings::ResolvePath(code, ::preset(preset), u'\\', FolderCreation::Skip), expected);
}

// ----------------------------------------------------------------------------
// The native form on a platform whose separator is "/": the table's "\" of the
// workstation's results becomes "/", a trailing "/" counts as the table's
// trailing backslash, the server's notation is unchanged.

void TestSettings::nativeForm_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char* tag, const QString& p, const QString& code, const QString& expected) {
        QTest::newRow(tag) << p << code << expected;
    };

    const QString l = u"nativeLocal"_s;
    // "/opt/qora_8/dados/" + "ARQ2010/", with the workstation's '/'.
    row("local D", l, u"D"_s, u"/opt/qora_8/dados/ARQ2010/"_s);
    row("local B", l, u"b"_s, u"/opt/qora_8/dados/ARQ2010/"_s);
    row("local DA2", l, u"DA2"_s, u"/opt/qora_8/dados/ARQ2008/"_s);
    row("local B3A", l, u"B3A"_s, u"/opt/qora_8/dados/ARQ2007/"_s);
    row("local AP", l, u"AP"_s, u"/opt/qora_8/dados/"_s);
    row("local BKAD", l, u"BKAD"_s, u"/opt/qora_8/dados/ARQ2010/BCK/"_s);
    row("local TPB", l, u"TPB"_s, u"/opt/qora_8/dados/ARQ2010/TEMP/"_s);
    row("local RTM", l, u"RTM"_s, u"/opt/qora_8/dados/RTM/"_s);
    // The cut gives "/opt/QORA_8", and "/TABDEF/" is added with '/' in place of the table's '\'.
    row("local TD", l, u"TD"_s, u"/opt/QORA_8/TABDEF/"_s);
    row("local EXE", l, u"EXE"_s, u"/opt/QORA_8/"_s);
    row("local unknown", l, u"XYZ"_s, u"/opt/QORA_8/TABDEF/"_s);

    // A trailing "/" is the trailing separator of the table.
    row("no marker TD", u"nativeLocalNoMarker"_s, u"TD"_s, u"/srv/contab/TABDEF/"_s);
    row("no marker EXE", u"nativeLocalNoMarker"_s, u"exe"_s, u"/srv/contab/"_s);
    // A trailing backslash still counts (a Windows value read on Linux).
    row("backslash end TD", u"nativeLocalBackslashEnd"_s, u"TD"_s, u"Q:\\contab\\TABDEF/"_s);
    // EXE returns the value unchanged. TD above adds "TABDEF/" directly after the trailing
    // backslash.
    row("backslash end EXE", u"nativeLocalBackslashEnd"_s, u"EXE"_s, u"Q:\\contab\\"_s);

    const QString s = u"nativeServer"_s;
    row("server D", s, u"D"_s, u"/mnt/qora_8/dados/ARQ2010/"_s);
    // B keeps the server's own notation, and since the server is LINUX, its '/' is used.
    row("server B", s, u"B"_s, u"srv01:/dados/QORA_8/ARQ2010/"_s);
    row("server DA", s, u"DA"_s, u"/mnt/qora_8/dados/ARQ2009/"_s);
    row("server BA", s, u"BA"_s, u"srv01:/dados/QORA_8/ARQ2009/"_s);
    row("server TD", s, u"TD"_s, u"/mnt/QORA_8/TABDEF/"_s);
    row("server TB", s, u"TB"_s, u"srv01:/dados/QORA_8/TABDEF/"_s);
    row("server BKAD", s, u"BKAD"_s, u"/mnt/qora_8/dados/ARQ2010/BCK/"_s);
    row("server BKAB", s, u"BKAB"_s, u"/dados/QORA_8/ARQ2010/BCK/"_s);
    row("server TPB", s, u"TPB"_s, u"/dados/QORA_8/ARQ2010/TEMP/"_s);
    row("server DE", s, u"DE"_s, u"/mnt/qora_8/dados/ARQ2010/EXPORTA/"_s);
    row("server RTM", s, u"RTM"_s, u"/mnt/qora_8/dados/RTM/"_s);
    row("server AP", s, u"AP"_s, u"/mnt/qora_8/dados/"_s);
    row("server EXE", s, u"EXE"_s, u"/mnt/QORA_8/"_s);
    row("server unknown", s, u"XYZ"_s, QString());

    // A Windows database server seen from a Linux workstation.
    const QString w = u"nativeServerWindows"_s;
    // A Windows server keeps '\' in server-side results even though the workstation separator is
    // '/'. Workstation results such as D and TD use '/'.
    row("windows server B", w, u"B"_s, u"srv01:C:\\QORA_8\\DADOS\\ARQ2010\\"_s);
    row("windows server D", w, u"D"_s, u"/mnt/qora_8/dados/ARQ2010/"_s);
    row("windows server TPB", w, u"TPB"_s, u"C:\\QORA_8\\DADOS\\ARQ2010\\TEMP\\"_s);
    row("windows server TD", w, u"TD"_s, u"/mnt/QORA_8/TABDEF/"_s);

    // Without the marker the folders end with "/" already.
    const QString n = u"nativeServerNoMarker"_s;
    row("server no marker TD", n, u"TD"_s, u"/mnt/contab/TABDEF/"_s);
    row("server no marker EXE", n, u"EXE"_s, u"/mnt/contab/"_s);
    // "TB": the server separator at the end counts as well.
    row("server no marker TB", n, u"TB"_s, u"srv01:/dados/contab/TABDEF/"_s);
}

void TestSettings::nativeForm() {
    QFETCH(QString, preset);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(settings::ResolvePath(code, ::preset(preset), u'/', FolderCreation::Skip), expected);
}

// ----------------------------------------------------------------------------

void TestSettings::installFolderCut_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    // The marker is searched in any case, the text is kept up to it, the marker is written as
    // QORA_8, and the rest is dropped, including the trailing separator.
    QTest::newRow("upper") << u"C:\\QORA_8\\"_s << u"C:\\QORA_8"_s;
    QTest::newRow("lower, deeper") << u"C:\\Sistemas\\qora_8\\dados\\"_s << u"C:\\Sistemas\\QORA_8"_s;
    QTest::newRow("mixed, inside a name") << u"/x/Qora_8Dados/"_s << u"/x/QORA_8"_s;
    QTest::newRow("first of two") << u"C:\\qora_8\\QORA_8\\"_s << u"C:\\QORA_8"_s;
    QTest::newRow("none") << u"C:\\Contab\\"_s << u"C:\\Contab\\"_s;
    // Neither "QORA_9" nor "QORA8" is the marker, so the value is returned as it is, and an empty
    // value stays empty.
    QTest::newRow("almost") << u"C:\\QORA_9\\QORA8\\"_s << u"C:\\QORA_9\\QORA8\\"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestSettings::installFolderCut() {
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(settings::cutAtInstallMarker(folder), expected);
}

// ----------------------------------------------------------------------------

void TestSettings::conversionErrors_data() {
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    // "20l0" has the letter l where a digit is expected, so the year does not convert.
    const QString bad = u"'20l0' não é um número inteiro válido"_s;
    // Every code that computes a year fails the same way in both modes. An empty year and a
    // non-numeric offset ("DAX" gives 'X') fail too, each with its own text.
    for (const char* mode : {"local", "server"}) {
        const QString host = qstrcmp(mode, "server") == 0 ? u"srv01"_s : QString();
        for (const char* code : {"DA", "DA2", "BA", "BA3", "B2A", "B3A", "B4A"})
            QTest::addRow("%s %s", mode, code) << u"20l0"_s << host << QString::fromLatin1(code) << bad;
        QTest::addRow("%s empty year", mode)
            << QString() << host << u"DA"_s << u"'' não é um número inteiro válido"_s;
        QTest::addRow("%s bad offset", mode)
            << u"2010"_s << host << u"DAX"_s << u"'X' não é um número inteiro válido"_s;
    }
}

void TestSettings::conversionErrors() {
    QFETCH(QString, ano);
    QFETCH(QString, servidor);
    QFETCH(QString, code);
    QFETCH(QString, message);
    InstallSettings s = preset(u"local"_s);
    s.ano = ano;
    // Starting from the local preset, the host is set only for the server rows, so the same codes
    // are tried in both modes.
    s.servidor = servidor;
    try {
        settings::ResolvePath(code, s, u'\\', FolderCreation::Skip);
        QFAIL("no error raised");
    } catch (const PathError& e) {
        QCOMPARE(e.message(), message);
        // what() holds the same text as message(), read back as UTF-8.
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // The codes that do not compute a year take the text as it stands.
    QCOMPARE(settings::ResolvePath(u"D"_s, s, u'\\', FolderCreation::Skip).contains(u"ARQ"_s + ano), true);
}

// ----------------------------------------------------------------------------
// Folders marked (created), for real in a temporary folder.

void TestSettings::createdFolders_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("relative");
    QTest::newRow("BKAD") << u"BKAD"_s << u"ARQ2010/BCK/"_s;
    QTest::newRow("BKAB") << u"bkab"_s << u"ARQ2010/BCK/"_s;
    QTest::newRow("TPD") << u"TPD"_s << u"ARQ2010/TEMP/"_s;
    QTest::newRow("TPB") << u"TPB"_s << u"ARQ2010/TEMP/"_s;
    QTest::newRow("DE") << u"DE"_s << u"ARQ2010/EXPORTA/"_s;
    QTest::newRow("DI") << u"di"_s << u"ARQ2010/IMPORTA/"_s;
    QTest::newRow("RTM") << u"RTM"_s << u"RTM/"_s;
}

void TestSettings::createdFolders() {
    QFETCH(QString, code);
    QFETCH(QString, relative);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // ARQ2010 has to exist beforehand, because only one folder level is created (see
    // creationFailsWithoutParent).
    QVERIFY(QDir(tmp.path()).mkdir(u"ARQ2010"_s));
    InstallSettings s;
    s.ano = u"2010"_s;
    s.caminhoBaseDados = tmp.path() + u'/';
    const QString expected = tmp.path() + u'/' + relative;
    QVERIFY(!QFileInfo(expected).exists());
    // With the creation argument left out, the folder is created. Both the returned string and the
    // new directory are checked.
    QCOMPARE(settings::ResolvePath(code, s, u'/'), expected);
    QVERIFY(QFileInfo(expected).isDir());
}

void TestSettings::createdFoldersInServerMode() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkpath(u"ws/ARQ2010"_s));
    InstallSettings s;
    s.ano = u"2010"_s;
    s.servidor = u"srv01"_s;
    s.soServidor = u"LINUX"_s;
    s.caminhoBaseDados = u"/dados/QORA_8/"_s;
    // Only the workstation folder is real. caminhoBaseDados is a server path that never has to
    // exist here.
    s.diretorioServidor = tmp.path() + u"/ws/"_s;
    const QString ws = s.diretorioServidor;

    // BKAB and TPB create the workstation's folder and answer in the server's notation.
    QCOMPARE(settings::ResolvePath(u"BKAB"_s, s, u'/'), u"/dados/QORA_8/ARQ2010/BCK/"_s);
    QVERIFY(QFileInfo(ws + u"ARQ2010/BCK"_s).isDir());
    QCOMPARE(settings::ResolvePath(u"TPB"_s, s, u'/'), u"/dados/QORA_8/ARQ2010/TEMP/"_s);
    QVERIFY(QFileInfo(ws + u"ARQ2010/TEMP"_s).isDir());
    // DE and RTM return the workstation path itself, and they create it as well.
    QCOMPARE(settings::ResolvePath(u"DE"_s, s, u'/'), ws + u"ARQ2010/EXPORTA/"_s);
    QVERIFY(QFileInfo(ws + u"ARQ2010/EXPORTA"_s).isDir());
    QCOMPARE(settings::ResolvePath(u"RTM"_s, s, u'/'), ws + u"RTM/"_s);
    QVERIFY(QFileInfo(ws + u"RTM"_s).isDir());
}

void TestSettings::creationFailsWithoutParent_data() {
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("relative");
    for (const char* mode : {"local", "server"}) {
        const QString host = qstrcmp(mode, "server") == 0 ? u"srv01"_s : QString();
        QTest::addRow("%s BKAD", mode) << host << u"BKAD"_s << u"ARQ2010/BCK/"_s;
        QTest::addRow("%s BKAB", mode) << host << u"BKAB"_s << u"ARQ2010/BCK/"_s;
        QTest::addRow("%s TPD", mode) << host << u"TPD"_s << u"ARQ2010/TEMP/"_s;
        QTest::addRow("%s TPB", mode) << host << u"TPB"_s << u"ARQ2010/TEMP/"_s;
        QTest::addRow("%s DE", mode) << host << u"DE"_s << u"ARQ2010/EXPORTA/"_s;
        QTest::addRow("%s DI", mode) << host << u"DI"_s << u"ARQ2010/IMPORTA/"_s;
        QTest::addRow("%s RTM", mode) << host << u"RTM"_s << u"RTM/"_s;
    }
}

// The data folder itself is missing: one level only is created, so it fails
// with the folder as built, and nothing of the chain is left behind.
void TestSettings::creationFailsWithoutParent() {
    QFETCH(QString, servidor);
    QFETCH(QString, code);
    QFETCH(QString, relative);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString missing = tmp.path() + u"/missing/"_s;
    InstallSettings s;
    s.ano = u"2010"_s;
    s.servidor = servidor;
    s.caminhoBaseDados = missing;
    // Both folders point to the missing one, so both the server-side and the workstation-side
    // codes meet it.
    s.diretorioServidor = missing;
    try {
        settings::ResolvePath(code, s, u'/');
        QFAIL("no error raised");
    } catch (const PathError& e) {
        // The message carries the whole path as built, for example tmp + "/missing/" +
        // "ARQ2010/BCK/".
        QCOMPARE(e.message(), u"Não é possível criar o diretório: "_s + missing + relative);
    }
    // Not even the "missing" level is left after the failure.
    QVERIFY(!QFileInfo::exists(missing));
}

void TestSettings::existingFolderIsKept() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(QDir(tmp.path()).mkpath(u"ARQ2010/BCK"_s));
    writeFile(tmp.path() + u"/ARQ2010/BCK/keep.txt"_s, "x");
    InstallSettings s;
    s.ano = u"2010"_s;
    s.caminhoBaseDados = tmp.path() + u'/';
    QCOMPARE(settings::ResolvePath(u"BKAD"_s, s, u'/'), tmp.path() + u"/ARQ2010/BCK/"_s);
    // A second call on the existing folder returns the same path and keeps what is inside it.
    QCOMPARE(settings::ResolvePath(u"BKAD"_s, s, u'/'), tmp.path() + u"/ARQ2010/BCK/"_s);
    QVERIFY(QFileInfo::exists(tmp.path() + u"/ARQ2010/BCK/keep.txt"_s));

    // A file where the folder should be cannot become a folder.
    writeFile(tmp.path() + u"/ARQ2010/TEMP"_s, "x");
    // TPD would create ARQ2010/TEMP, but a file already has that name, so it throws PathError.
    QVERIFY_THROWS_EXCEPTION(PathError, settings::ResolvePath(u"TPD"_s, s, u'/'));
}

void TestSettings::skipCreatesNothing() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    InstallSettings s;
    s.ano = u"2010"_s;
    s.caminhoBaseDados = tmp.path() + u'/';
    for (const auto code : {u"BKAD", u"BKAB", u"TPB", u"TPD", u"DE", u"DI", u"RTM"})
        settings::ResolvePath(QString::fromUtf16(code), s, u'/', FolderCreation::Skip);
    QVERIFY(QDir(tmp.path()).isEmpty());
}

// ----------------------------------------------------------------------------
// Qora.ini itself.

void TestSettings::readInstallSettingsKeysAndDefaults() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ini = tmp.path() + u"/Qora.ini"_s;

    // Names in any case, blanks around values, backslashes as they stand.
    writeFile(ini, "; instalação\r\n"
                   "[qora]\r\n"
                   "ano = 2011 \r\n"
                   "SERVIDOR=srv01\r\n"
                   "servidortabdef=tabsrv\r\n"
                   "so_servidor=LINUX\r\n"
                   "caminho_base_dados=/dados/QORA_8/\r\n"
                   "Diretorio_Servidor=\\\\srv01\\qora_8\\dados\\\r\n"
                   "Caminho_Base_Dados_TABDEF=/tab/\r\n"
                   "dll=libfbclient.so\r\n"
                   "UsuarioBanco=OUTRO\r\n"
                   "SenhaBanco=segredo\r\n"
                   "[OUTRA]\r\nAno=1999\r\n");
    // Section and key names match in any case, and "ano = 2011 " is trimmed to "2011". The comment
    // line is skipped, and Ano=1999 under [OUTRA] is not read.
    const InstallSettings s = settings::readInstallSettings(ini);
    QCOMPARE(s.ano, u"2011"_s);
    QCOMPARE(s.servidor, u"srv01"_s);
    QCOMPARE(s.servidorTabdef, u"tabsrv"_s);
    QCOMPARE(s.soServidor, u"LINUX"_s);
    QCOMPARE(s.caminhoBaseDados, u"/dados/QORA_8/"_s);
    QCOMPARE(s.diretorioServidor, u"\\\\srv01\\qora_8\\dados\\"_s);
    QCOMPARE(s.caminhoBaseDadosTabdef, u"/tab/"_s);
    QCOMPARE(s.dll, u"libfbclient.so"_s);
    QCOMPARE(s.usuarioBanco, u"OUTRO"_s);
    QVERIFY(s.senhaBanco == u"segredo"_s); // QVERIFY: a failure must not print it
    // tabdefServer and tabdefFolder return the TABDEF-specific values when they are set.
    // serverSeparator is '/' for LINUX, and serverMode is true because servidor is not empty.
    QCOMPARE(s.tabdefServer(), u"tabsrv"_s);
    QCOMPARE(s.tabdefFolder(), u"/tab/"_s);
    QCOMPARE(s.serverSeparator(), QChar(u'/'));
    QVERIFY(s.serverMode());

    // Empty values take the defaults.
    writeFile(ini, "[QORA]\r\nAno=2010\r\nCaminho_Base_Dados=C:\\qora_8\\\r\nServidorTABDEF=\r\n"
                   "SO_Servidor=\r\nUsuarioBanco=\r\nSenhaBanco=  \r\n");
    // Empty values fall back to the defaults: "WINDOWS", "ZLTQORA8" and the default password (a
    // value of blanks counts as empty). tabdefFolder falls back to caminhoBaseDados cut at the
    // marker, "C:\qora_8\" → "C:\QORA_8".
    const InstallSettings d = settings::readInstallSettings(ini);
    QCOMPARE(d.servidor, QString());
    QVERIFY(!d.serverMode());
    QCOMPARE(d.soServidor, u"WINDOWS"_s);
    QCOMPARE(d.serverSeparator(), QChar(u'\\'));
    QCOMPARE(d.usuarioBanco, u"ZLTQORA8"_s);
    QVERIFY(d.senhaBanco == settings::kDefaultDatabasePassword);
    QCOMPARE(d.tabdefServer(), QString());
    QCOMPARE(d.tabdefFolder(), u"C:\\QORA_8"_s);
    QCOMPARE(d.dll, QString());
}

void TestSettings::readInstallSettingsMissingFile() {
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // A file that does not exist raises nothing. Every field is empty or at its default.
    const InstallSettings s = settings::readInstallSettings(tmp.path() + u"/nada/Qora.ini"_s);
    QCOMPARE(s.ano, QString());
    QCOMPARE(s.servidor, QString());
    QCOMPARE(s.caminhoBaseDados, QString());
    QCOMPARE(s.soServidor, u"WINDOWS"_s);
    QCOMPARE(s.usuarioBanco, u"ZLTQORA8"_s);
    QVERIFY(s.senhaBanco == settings::kDefaultDatabasePassword);
    // Relative paths, as the Part says; the callers fail when they open files.
    QCOMPARE(settings::ResolvePath(u"D"_s, s, u'/'), u"ARQ/"_s);
    QCOMPARE(settings::ResolvePath(u"TD"_s, s, u'/'), u"/TABDEF/"_s);
}

void TestSettings::iniLocation() {
    IniLocationGuard guard;
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());

    // The order is: an explicit path first, then a non-empty QORA_INI, then executableDir() +
    // "Qora.ini".
    settings::setQoraIniPath(QString());
    qunsetenv("QORA_INI");
    QCOMPARE(settings::qoraIniPath(), settings::executableDir() + u"Qora.ini"_s);

    const QString fromEnv = tmp.path() + u"/env/Qora.ini"_s;
    qputenv("QORA_INI", fromEnv.toLocal8Bit());
    QCOMPARE(settings::qoraIniPath(), fromEnv);

    qputenv("QORA_INI", QByteArray()); // set but empty: ignored
    QCOMPARE(settings::qoraIniPath(), settings::executableDir() + u"Qora.ini"_s);

    qputenv("QORA_INI", fromEnv.toLocal8Bit());
    const QString explicitPath = tmp.path() + u"/cli/Qora.ini"_s;
    settings::setQoraIniPath(explicitPath);
    QCOMPARE(settings::qoraIniPath(), explicitPath);

    // Clearing the explicit path brings back the QORA_INI value, which is still set.
    settings::setQoraIniPath(QString());
    QCOMPARE(settings::qoraIniPath(), fromEnv);
}

void TestSettings::resolveReadsIniAnew() {
    IniLocationGuard guard;
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString ini = tmp.path() + u"/Qora.ini"_s;
    // root is written with native separators and a trailing separator, so the expected strings
    // match the platform form that ResolvePath returns.
    const QString root = QDir::toNativeSeparators(tmp.path()) + QDir::separator();
    const QChar sep = QDir::separator();
    settings::setQoraIniPath(ini);

    writeFile(ini, "[QORA]\r\nAno=2010\r\nCaminho_Base_Dados=" + root.toLocal8Bit() + "\r\n");
    // ResolvePath without settings reads the file at the path set above on each call.
    QCOMPARE(settings::ResolvePath(u"D"_s), root + u"ARQ2010"_s + sep);
    QCOMPARE(settings::ResolvePath(u"b"_s), root + u"ARQ2010"_s + sep);
    QCOMPARE(settings::ResolvePath(u"DA"_s), root + u"ARQ2009"_s + sep);
    QCOMPARE(settings::readInstallSettings().ano, u"2010"_s);

    writeFile(ini, "[QORA]\r\nAno=2011\r\nCaminho_Base_Dados=" + root.toLocal8Bit() + "\r\n");
    // The file was rewritten with 2011 and nothing was reset, yet the result changes, so nothing
    // is kept between calls.
    QCOMPARE(settings::ResolvePath(u"D"_s), root + u"ARQ2011"_s + sep);
    QCOMPARE(settings::readInstallSettings().ano, u"2011"_s);

    // The created folders through the file, with the platform's separator.
    QVERIFY(QDir(tmp.path()).mkdir(u"ARQ2011"_s));
    const QString bck = root + u"ARQ2011"_s + sep + u"BCK"_s + sep;
    QCOMPARE(settings::ResolvePath(u"BKAD"_s), bck);
    QVERIFY(QFileInfo(bck).isDir());
}

void TestSettings::executableDirHasTrailingSeparator() {
    const QString dir = settings::executableDir();
    QVERIFY(dir.endsWith(QDir::separator()));
    // canonicalPath resolves links, so this checks that both name the same folder. The string
    // comparison below then checks the native separators and the trailing separator.
    QCOMPARE(QDir(dir).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    QCOMPARE(dir, QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
}

// A QCoreApplication is needed here, because executableDir is compared with
// QCoreApplication::applicationDirPath.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
