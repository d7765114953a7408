// INI files with Windows profile semantics (IniFile) and the module's parameter
// file TCEPBPARAM.INI in the data folder of path code "D".

#include "db/IniFile.h"
#include "db/ParamFile.h"
#include "db/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// qFatal stops the whole run if a test file cannot be prepared, so no comparison runs against a
// wrong file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// Returns an empty array when the file cannot be opened.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A hand-written file: comment before the first section, blanks around '=', a
// blank line and a comment between sections, a line that is no key, an LF-only
// line end and a last line without line end.
const QByteArray kHandWritten = "; Parâmetros do módulo TCE-PB\r\n"
                                "[PCEPB]\r\n"
                                "NOME=Maria da Silva\r\n"
                                "cpf = 12345678909 \r\n"
                                "CAMINHO=C:\\SAGRES\\\r\n"
                                "\r\n"
                                "; ajustado à mão\r\n"
                                "[TCEPB]\r\n"
                                "PNLERRO=50\r\n"
                                "linha sem igual\r\n"
                                "[Outra]\n"
                                "X=1";

} // namespace

class TestParamFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readSemantics_data();
    void readSemantics();
    void missingFileReadsDefault();
    void sectionsAndKeys();

    void writeKeepsEverythingElse_data();
    void writeKeepsEverythingElse();
    void unchangedValueLeavesFileAlone();
    void firstWriteCreatesFile();
    void firstWriteDoesNotCreateFolder();
    void writeRoundTrip_data();
    void writeRoundTrip();

    void paramFileLocation();
    void paramFileReadsHandWrittenFile();
    void paramFileWriteCreatesAndKeeps();
    void paramFileFollowsExercise();
    void paramFileWithoutDataFolder();

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Joins with '/', which Qt file classes accept on every platform.
    QString path(const QString& name) const { return m_tmp->path() + u'/' + name; }
    // Qora.ini of a local installation in the temporary folder, exercise ano.
    void installQoraIni(const QString& ano);
};

void TestParamFile::init() {
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

// Clears the settings override set by installQoraIni before the folder it points into is removed.
void TestParamFile::cleanup() {
    settings::setQoraIniPath(QString());
    m_tmp.reset();
}

// ----------------------------------------------------------------------------
// Reading.

void TestParamFile::readSemantics_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("def");
    QTest::addColumn<QString>("expected");

    // Sentinel default that appears in no file content, so each row can tell a found value from
    // the default. The row lambda passes it as the default every time.
    const QString none = u"<padrão>"_s;
    const auto row = [&](const char* tag, const QByteArray& content, const QString& section,
                         const QString& key, const QString& expected) {
        QTest::newRow(tag) << content << section << key << none << expected;
    };

    row("exact names", "[QORA]\r\nAno=2010\r\n", u"QORA"_s, u"Ano"_s, u"2010"_s);
    row("section case", "[qora]\r\nAno=2010\r\n", u"QORA"_s, u"Ano"_s, u"2010"_s);
    // Both section and key names match regardless of case.
    row("key case", "[QORA]\r\nano=2010\r\n", u"Qora"_s, u"ANO"_s, u"2010"_s);
    row("backslashes kept", "[QORA]\r\nCaminho_Base_Dados=C:\\QORA_8\\\r\n", u"QORA"_s,
        u"Caminho_Base_Dados"_s, u"C:\\QORA_8\\"_s);
    row("UNC path", "[QORA]\r\nDiretorio_Servidor=\\\\srv01\\qora_8\\dados\\\r\n", u"QORA"_s,
        u"Diretorio_Servidor"_s, u"\\\\srv01\\qora_8\\dados\\"_s);
    // Values are taken as raw text: backslash sequences are not treated as escapes.
    row("no escapes", "[A]\r\nK=C:\\new\\table\\t\r\n", u"A"_s, u"K"_s, u"C:\\new\\table\\t"_s);
    row("quotes kept", "[A]\r\nK=\"x y\"\r\n", u"A"_s, u"K"_s, u"\"x y\""_s);
    row("blanks trimmed", "[A]\r\n  K \t=   valor  com  meio \t \r\n", u"A"_s, u"K"_s, u"valor  com  meio"_s);
    row("equals in value", "[A]\r\nK=a=b\r\n", u"A"_s, u"K"_s, u"a=b"_s);
    // A key with an empty value is found: the result is an empty string, not the default, and
    // hasKey is true.
    row("empty value is not the default", "[A]\r\nK=\r\n", u"A"_s, u"K"_s, QString());
    row("missing key", "[A]\r\nK=1\r\n", u"A"_s, u"L"_s, none);
    row("missing section", "[A]\r\nK=1\r\n", u"B"_s, u"K"_s, none);
    row("key of the other section", "[A]\r\nK=1\r\n[B]\r\nL=2\r\n", u"A"_s, u"L"_s, none);
    row("comment is no key", "[A]\r\n;K=1\r\n", u"A"_s, u"K"_s, none);
    row("indented comment", "[A]\r\n  ;K=1\r\nK=2\r\n", u"A"_s, u"K"_s, u"2"_s);
    row("line without equals", "[A]\r\nK\r\n", u"A"_s, u"K"_s, none);
    row("key before any section", "K=1\r\n[A]\r\n", u"A"_s, u"K"_s, none);
    // Of two keys that differ only in case, the first one wins.
    row("first of two keys", "[A]\r\nK=1\r\nk=2\r\n", u"A"_s, u"K"_s, u"1"_s);
    // Only the first section of a given name is searched, so K in the later [a] is not found.
    row("first of two sections", "[A]\r\nX=1\r\n[a]\r\nK=9\r\n", u"A"_s, u"K"_s, none);
    row("LF line ends", "[A]\nK=v\n", u"A"_s, u"K"_s, u"v"_s);
    row("no line end at the end", "[A]\r\nK=v", u"A"_s, u"K"_s, u"v"_s);
    // A trailing CR without LF is still a line end and is not part of the value.
    row("lone CR at the end", "[A]\r\nK=v\r", u"A"_s, u"K"_s, u"v"_s);
    row("blanks in brackets", "[ QORA ]\r\nAno=2010\r\n", u"QORA"_s, u"Ano"_s, u"2010"_s);
    // Text after the closing bracket does not change the section name.
    row("text after the bracket", "[QORA] ; instalação\r\nAno=2010\r\n", u"QORA"_s, u"Ano"_s, u"2010"_s);
    // The requested section and key names are trimmed before matching.
    row("requested names trimmed", "[QORA]\r\nAno=2010\r\n", u" QORA "_s, u" Ano"_s, u"2010"_s);
    row("blank in key name", "[A]\r\nChave Composta=x\r\n", u"A"_s, u"chave composta"_s, u"x"_s);
    // File bytes are decoded as Windows-1252, including 0x80 for the euro sign.
    row("Windows-1252", "[PCEPB]\r\nNOME=Jos\xe9 Ara\xfajo \x80\r\n", u"PCEPB"_s, u"NOME"_s,
        u"José Araújo €"_s);
    // Case-insensitive key matching also covers accented letters decoded from the code page.
    row("accented key", "[A]\r\nA\xc7\xc3O=1\r\n", u"A"_s, u"ação"_s, u"1"_s);
}

void TestParamFile::readSemantics() {
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, def);
    QFETCH(QString, expected);
    writeFile(path(u"t.ini"_s), content);
    const IniFile ini(path(u"t.ini"_s));
    QCOMPARE(ini.readString(section, key, def), expected);
    // hasKey is expected to be true exactly when the result differs from the sentinel, which
    // covers the empty-value row.
    QCOMPARE(ini.hasKey(section, key), expected != def);
}

void TestParamFile::missingFileReadsDefault() {
    // Neither the folder nor the file exists; every query returns empty or the given default.
    const IniFile ini(path(u"nada/t.ini"_s));
    QVERIFY(!ini.exists());
    QCOMPARE(ini.readString(u"A", u"K"), QString());
    QCOMPARE(ini.readString(u"A", u"K", u"d"_s), u"d"_s);
    QCOMPARE(ini.sections(), QStringList());
    QCOMPARE(ini.keys(u"A"), QStringList());
    QVERIFY(!ini.hasSection(u"A"));

    // A folder where the file should be reads as missing too.
    QVERIFY(QDir(m_tmp->path()).mkdir(u"pasta.ini"_s));
    QCOMPARE(IniFile(path(u"pasta.ini"_s)).readString(u"A", u"K", u"d"_s), u"d"_s);
}

void TestParamFile::sectionsAndKeys() {
    // A second section whose name differs only in case is appended. sections() does not list it
    // again, and keys("pcepb") leaves out its EXTRA.
    writeFile(path(u"t.ini"_s), kHandWritten + "\r\n[pcepb]\r\nEXTRA=1\r\n");
    const IniFile ini(path(u"t.ini"_s));
    QVERIFY(ini.exists());
    QCOMPARE(ini.sections(), (QStringList{u"PCEPB"_s, u"TCEPB"_s, u"Outra"_s}));
    // Key names come back spelled as in the file, for example "cpf" in lower case.
    QCOMPARE(ini.keys(u"pcepb"), (QStringList{u"NOME"_s, u"cpf"_s, u"CAMINHO"_s}));
    QCOMPARE(ini.keys(u"TCEPB"), QStringList{u"PNLERRO"_s});
    QVERIFY(ini.hasSection(u"outra"));
    const auto entries = ini.readSection(u"PCEPB");
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[1].first, u"cpf"_s);
    // The value is trimmed of the blanks that surround it in the file.
    QCOMPARE(entries[1].second, u"12345678909"_s);
}

// ----------------------------------------------------------------------------
// Writing.

void TestParamFile::writeKeepsEverythingElse_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // Each expected file is the hand-written text with exactly one edit.
    QByteArray changed = kHandWritten;
    // The key's spelling and the blanks around '=' stay; only the value is replaced and its
    // trailing blank is dropped.
    changed.replace("cpf = 12345678909 \r\n", "cpf = 98765432100\r\n");
    QTest::newRow("change one key, other case")
        << kHandWritten << u"pcepb"_s << u"CPF"_s << u"98765432100"_s << changed;

    changed = kHandWritten;
    // The literal is split because the hex digits "da" would otherwise extend the \xed escape. The
    // accented letter is written as that single byte.
    changed.replace("CAMINHO=C:\\SAGRES\\\r\n", "CAMINHO=D:\\Sa\xed"
                                                "da\\SAGRES\\\r\n");
    QTest::newRow("backslashes and accents")
        << kHandWritten << u"PCEPB"_s << u"CAMINHO"_s << u"D:\\Saída\\SAGRES\\"_s << changed;

    changed = kHandWritten;
    // A new key goes right after the last key of its section, before the blank line and the
    // comment that follow it.
    changed.replace("CAMINHO=C:\\SAGRES\\\r\n", "CAMINHO=C:\\SAGRES\\\r\nUNIDADE=201001\r\n");
    QTest::newRow("new key after the last key of its section")
        << kHandWritten << u"PCEPB"_s << u"UNIDADE"_s << u"201001"_s << changed;

    changed = kHandWritten;
    // A line that is not a key still counts as section content, so the new key goes after it.
    changed.replace("linha sem igual\r\n", "linha sem igual\r\nNOVA=1\r\n");
    QTest::newRow("new key after unknown content")
        << kHandWritten << u"TCEPB"_s << u"NOVA"_s << u"1"_s << changed;

    changed = kHandWritten;
    // Changing the last line's value keeps it without a line end.
    changed.replace("X=1", "X=2");
    QTest::newRow("last line keeps having no line end")
        << kHandWritten << u"Outra"_s << u"x"_s << u"2"_s << changed;

    // Adding after the last line first gives that line a CRLF, then writes the new key with its
    // own CRLF.
    changed = kHandWritten + "\r\nY=2\r\n";
    QTest::newRow("new key at the end of the file")
        << kHandWritten << u"OUTRA"_s << u"Y"_s << u"2"_s << changed;

    // A new section is preceded by a blank line after the terminated last line.
    changed = kHandWritten + "\r\n\r\n[NOVA]\r\nK=v\r\n";
    QTest::newRow("new section at the end of the file")
        << kHandWritten << u"NOVA"_s << u"K"_s << u"v"_s << changed;

    // An existing trailing blank line serves as the separator, so no second blank is added.
    QTest::newRow("new section after a blank line")
        << QByteArray("[A]\r\nK=1\r\n\r\n") << u"B"_s << u"L"_s << u"2"_s
        << QByteArray("[A]\r\nK=1\r\n\r\n[B]\r\nL=2\r\n");

    // In a section without keys, the new key goes right after the header, before the blank line.
    QTest::newRow("empty section") << QByteArray("[A]\r\n\r\n[B]\r\nL=2\r\n") << u"A"_s << u"K"_s << u"1"_s
                                   << QByteArray("[A]\r\nK=1\r\n\r\n[B]\r\nL=2\r\n");

    // Rewriting a key in a file that uses LF line ends leaves those line ends as LF.
    QTest::newRow("LF file keeps its line ends")
        << QByteArray("[A]\nK=1\nL=2\n") << u"A"_s << u"K"_s << u"3"_s << QByteArray("[A]\nK=3\nL=2\n");

    // Only the first section of a name is changed; [a] keeps K=2.
    QTest::newRow("only the first section of a name")
        << QByteArray("[A]\r\nK=1\r\n[a]\r\nK=2\r\n") << u"A"_s << u"K"_s << u"3"_s
        << QByteArray("[A]\r\nK=3\r\n[a]\r\nK=2\r\n");

    // A commented-out line with the key's name is skipped; only the real key changes.
    QTest::newRow("comment with the key's name untouched")
        << QByteArray("[A]\r\n;K=antigo\r\nK=1\r\n") << u"A"_s << u"K"_s << u"2"_s
        << QByteArray("[A]\r\n;K=antigo\r\nK=2\r\n");

    // An empty value is written as "K=" with nothing after the equals sign.
    QTest::newRow("empty value") << QByteArray("[A]\r\nK=1\r\n") << u"A"_s << u"K"_s << QString()
                                 << QByteArray("[A]\r\nK=\r\n");

    // CR and LF each become one blank, so "a\r\nb" is written as "a  b".
    QTest::newRow("line breaks become blanks")
        << QByteArray("[A]\r\nK=1\r\n") << u"A"_s << u"K"_s << u"a\r\nb"_s << QByteArray("[A]\r\nK=a  b\r\n");
}

void TestParamFile::writeKeepsEverythingElse() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    writeFile(path(u"t.ini"_s), before);
    IniFile ini(path(u"t.ini"_s));
    ini.writeString(section, key, value);
    QCOMPARE(readFile(path(u"t.ini"_s)), after);
    // Reading applies the same replacement and trims, so the read value is the written value after
    // both steps.
    QString readBack = value;
    readBack.replace(u'\r', u' ').replace(u'\n', u' ');
    QCOMPARE(ini.readString(section, key), readBack.trimmed());
}

void TestParamFile::unchangedValueLeavesFileAlone() {
    writeFile(path(u"t.ini"_s), kHandWritten);
    IniFile ini(path(u"t.ini"_s));
    // Writing the value already stored leaves every byte as it was, including the mixed line ends
    // and the missing final line end.
    ini.writeString(u"PCEPB", u"NOME", u"Maria da Silva"_s);
    QCOMPARE(readFile(path(u"t.ini"_s)), kHandWritten);
}

void TestParamFile::firstWriteCreatesFile() {
    IniFile ini(path(u"novo.ini"_s));
    QVERIFY(!ini.exists());
    // The first write creates the file with its section, CRLF line ends and the value in
    // Windows-1252.
    ini.writeString(u"PCEPB", u"NOME", u"João"_s);
    QVERIFY(ini.exists());
    QCOMPARE(readFile(path(u"novo.ini"_s)), QByteArray("[PCEPB]\r\nNOME=Jo\xe3o\r\n"));
    ini.writeString(u"PCEPB", u"CPF", u"12345678909"_s);
    ini.writeString(u"TCEPB", u"PNLERRO", u"60"_s);
    // A second section written to a created file is separated from the first by a blank line.
    QCOMPARE(readFile(path(u"novo.ini"_s)),
             QByteArray("[PCEPB]\r\nNOME=Jo\xe3o\r\nCPF=12345678909\r\n\r\n[TCEPB]\r\nPNLERRO=60\r\n"));
    QCOMPARE(ini.readString(u"pcepb", u"nome"), u"João"_s);
}

void TestParamFile::firstWriteDoesNotCreateFolder() {
    IniFile ini(path(u"falta/novo.ini"_s));
    // Writing where the folder is missing throws and does not create the folder.
    QVERIFY_THROWS_EXCEPTION(IniFileError, ini.writeString(u"A", u"K", u"1"_s));
    QVERIFY(!QFileInfo::exists(path(u"falta"_s)));
    // The same failure is provoked again so its message can be inspected; the message shows the
    // path with native separators.
    try {
        ini.writeString(u"A", u"K", u"1"_s);
    } catch (const IniFileError& e) {
        QVERIFY(e.message().startsWith(u"Não foi possível gravar o arquivo: "_s));
        QVERIFY(e.message().contains(QDir::toNativeSeparators(path(u"falta/novo.ini"_s))));
    }
}

void TestParamFile::writeRoundTrip_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("backslash path") << u"C:\\QORA_8\\ARQ2010\\"_s << u"C:\\QORA_8\\ARQ2010\\"_s;
    QTest::newRow("UNC") << u"\\\\srv\\share\\"_s << u"\\\\srv\\share\\"_s;
    QTest::newRow("escape-like") << u"a\\nb\\tc"_s << u"a\\nb\\tc"_s;
    QTest::newRow("accents") << u"Secretária de Finanças"_s << u"Secretária de Finanças"_s;
    QTest::newRow("semicolon") << u"a;b"_s << u"a;b"_s;
    QTest::newRow("equals") << u"x=y"_s << u"x=y"_s;
    QTest::newRow("brackets") << u"[x]"_s << u"[x]"_s;
    // Writing keeps the blanks around the value, but reading trims them.
    QTest::newRow("surrounding blanks trimmed on reading") << u"  x  "_s << u"x"_s;
    // Each character missing from the code page becomes one "?".
    QTest::newRow("outside the code page") << u"日本"_s << u"??"_s;
}

void TestParamFile::writeRoundTrip() {
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    IniFile ini(path(u"t.ini"_s));
    ini.writeString(u"PCEPB", u"K", value);
    // A second key is written after the first, so a special character in the first value must not
    // disturb reading the next line.
    ini.writeString(u"PCEPB", u"L", u"depois"_s);
    QCOMPARE(ini.readString(u"PCEPB", u"K"), readBack);
    QCOMPARE(ini.readString(u"PCEPB", u"L"), u"depois"_s);
    // Rewriting an existing key changes it in place, so the key order stays K, L.
    ini.writeString(u"PCEPB", u"K", value); // rewriting the same key keeps the order
    QCOMPARE(ini.keys(u"PCEPB"), (QStringList{u"K"_s, u"L"_s}));
}

// ----------------------------------------------------------------------------
// TCEPBPARAM.INI.

void TestParamFile::installQoraIni(const QString& ano) {
    // The root ends with a native separator and is stored in the local 8-bit encoding, as written
    // to the INI file here.
    const QString root = QDir::toNativeSeparators(m_tmp->path()) + QDir::separator();
    writeFile(path(u"Qora.ini"_s),
              "[QORA]\r\nAno=" + ano.toLatin1() + "\r\nCaminho_Base_Dados=" + root.toLocal8Bit() + "\r\n");
    // The settings read this INI file instead of the installation's own.
    settings::setQoraIniPath(path(u"Qora.ini"_s));
}

void TestParamFile::paramFileLocation() {
    installQoraIni(u"2010"_s);
    const QChar sep = QDir::separator();
    // For Ano=2010 the file is the root folder plus "ARQ2010" plus TCEPBPARAM.INI. Since this
    // equals ResolvePath("D") plus the file name, ResolvePath must return a path ending in a
    // separator.
    QCOMPARE(ParamFile::path(),
             QDir::toNativeSeparators(m_tmp->path()) + sep + u"ARQ2010"_s + sep + u"TCEPBPARAM.INI"_s);
    QCOMPARE(ParamFile::path(), settings::ResolvePath(u"D"_s) + u"TCEPBPARAM.INI"_s);
}

void TestParamFile::paramFileReadsHandWrittenFile() {
    installQoraIni(u"2010"_s);
    QVERIFY(QDir(m_tmp->path()).mkdir(u"ARQ2010"_s));
    // Missing file: every key is empty.
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::NOME), QString());
    QCOMPARE(ParamFile::read(ParamFile::TCEPB, ParamFile::PNLERRO), QString());

    writeFile(path(u"ARQ2010/TCEPBPARAM.INI"_s), "[PCEPB]\r\n"
                                                 "NOME=Jos\xe9 da Silva\r\n"
                                                 "CPF=12345678909\r\n"
                                                 "TIPO=3 - Portaria\r\n"
                                                 "CAMINHO=C:\\SAGRES\\\r\n"
                                                 "UNIDADE=201001\r\n"
                                                 "ENTE_TRANS=201002\r\n"
                                                 "cam_rec_extra=2111\r\n"
                                                 "CAM_DEP_EXTRA= 4111 \r\n"
                                                 "LICITACAO=1\r\n"
                                                 "BLOCO_NOTAS=C:\\Windows\\notepad.exe\r\n"
                                                 "[TCEPB]\r\n"
                                                 "PNLERRO=40\r\n");
    // Values are decoded from Windows-1252; lower-case key names such as cam_rec_extra match, and
    // blanks around values such as CAM_DEP_EXTRA are trimmed.
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::NOME), u"José da Silva"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::CPF), u"12345678909"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::TIPO), u"3 - Portaria"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::CAMINHO), u"C:\\SAGRES\\"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::UNIDADE), u"201001"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::ENTE_TRANS), u"201002"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::CAM_REC_EXTRA), u"2111"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::CAM_DEP_EXTRA), u"4111"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::LICITACAO), u"1"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::BLOCO_NOTAS), u"C:\\Windows\\notepad.exe"_s);
    QCOMPARE(ParamFile::read(ParamFile::TCEPB, ParamFile::PNLERRO), u"40"_s);
    // Keys belong to their section.
    QCOMPARE(ParamFile::read(ParamFile::TCEPB, ParamFile::NOME), QString());
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::PNLERRO), QString());
}

void TestParamFile::paramFileWriteCreatesAndKeeps() {
    installQoraIni(u"2010"_s);
    QVERIFY(QDir(m_tmp->path()).mkdir(u"ARQ2010"_s));
    const QString file = path(u"ARQ2010/TCEPBPARAM.INI"_s);

    // The export run's writes, in their order, create the file.
    ParamFile::write(ParamFile::PCEPB, ParamFile::NOME, u"Maria"_s);
    ParamFile::write(ParamFile::PCEPB, ParamFile::CPF, u"12345678909"_s);
    ParamFile::write(ParamFile::PCEPB, ParamFile::TIPO, u"2 - Decreto"_s);
    ParamFile::write(ParamFile::PCEPB, ParamFile::CAMINHO, u"C:\\SAGRES\\"_s);
    ParamFile::write(ParamFile::PCEPB, ParamFile::UNIDADE, u"201001"_s);
    QCOMPARE(readFile(file), QByteArray("[PCEPB]\r\nNOME=Maria\r\nCPF=12345678909\r\nTIPO=2 - Decreto\r\n"
                                        "CAMINHO=C:\\SAGRES\\\r\nUNIDADE=201001\r\n"));

    // A hand-added section and comment survive a later save.
    writeFile(file, readFile(file) + "; à mão\r\n[TCEPB]\r\nPNLERRO=30\r\n");
    const QByteArray before = readFile(file);
    ParamFile::write(ParamFile::PCEPB, ParamFile::NOME, u"Ana"_s);
    QByteArray expected = before;
    // Only the NOME value changes; the hand-added lines stay byte for byte.
    expected.replace("NOME=Maria", "NOME=Ana");
    QCOMPARE(readFile(file), expected);
    QCOMPARE(ParamFile::read(ParamFile::TCEPB, ParamFile::PNLERRO), u"30"_s);
}

void TestParamFile::paramFileFollowsExercise() {
    // Both year folders exist, so switching the year in the INI switches which parameter file is
    // used.
    QVERIFY(QDir(m_tmp->path()).mkdir(u"ARQ2010"_s));
    QVERIFY(QDir(m_tmp->path()).mkdir(u"ARQ2011"_s));
    installQoraIni(u"2010"_s);
    ParamFile::write(ParamFile::PCEPB, ParamFile::ENTE_TRANS, u"201002"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::ENTE_TRANS), u"201002"_s);

    installQoraIni(u"2011"_s);
    // The value written under 2010 is absent under 2011, since a different file is now read.
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::ENTE_TRANS), QString());
    QVERIFY(ParamFile::path().endsWith(u"ARQ2011"_s + QDir::separator() + u"TCEPBPARAM.INI"_s));

    installQoraIni(u"2010"_s);
    // Switching back to 2010 finds the earlier value again, so ParamFile does not keep using the
    // first path it resolved.
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::ENTE_TRANS), u"201002"_s);
}

void TestParamFile::paramFileWithoutDataFolder() {
    // No ARQ2012 folder exists: reading returns an empty string, writing throws IniFileError, and
    // the folder is not created.
    installQoraIni(u"2012"_s);
    QCOMPARE(ParamFile::read(ParamFile::PCEPB, ParamFile::LICITACAO), QString());
    QVERIFY_THROWS_EXCEPTION(IniFileError, ParamFile::write(ParamFile::PCEPB, ParamFile::LICITACAO, u"1"_s));
    QVERIFY(!QFileInfo::exists(path(u"ARQ2012"_s)));
}

QTEST_GUILESS_MAIN(TestParamFile)
#include "tst_paramfile.moc"
