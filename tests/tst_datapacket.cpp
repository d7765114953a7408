// XML data packets: every field type through a save and load, the declarations
// other readers rely on, files written by older Windows programs, and the
// failures a damaged or foreign file must raise.

#include "export/DataPacket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using F = DataPacket::Field;

// Tests DataPacket, which holds a schema of typed fields and rows of string values, saves them as
// a UTF-8 XML packet and loads packets back. The helpers here build a schema with one field of
// each kind, write and read raw bytes, and wrap a ROWDATA body in the two-field code-list
// metadata. Each test either saves a packet and inspects the file or its reload, or writes
// hand-made bytes and loads them. A load failure must raise DataPacketError with a message naming
// the native file path, a reason and a line number. All files live in one QTemporaryDir that
// exists as long as the test object.
DataPacket::Schema everyType() {
    return {F::integer(u"SEQ"_s),  F::fixedText(u"STATUS"_s, 1), F::text(u"NOME"_s, 60),
            F::memo(u"SOLUCAO"_s), F::date(u"DATA"_s),           F::real(u"VALOR"_s)};
}

// QVERIFY inside a void helper only returns from the helper. A failed write is recorded, but the
// calling test carries on and then fails on its own checks.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// An unreadable file gives an empty array, which the callers' byte checks then reject.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A packet with the two fields of the code lists and the given ROWDATA body.
QByteArray codeList(const QByteArray& declaration, const QByteArray& rows) {
    // The declaration is placed before the root exactly as given, so an empty one yields a file
    // without any XML declaration.
    return declaration +
           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"256\"/>"
           "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"256\"/>"
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" +
           rows + "</ROWDATA></DATAPACKET>";
}

} // namespace

// Each _data slot feeds the test slot of the same name.
class TestDataPacket : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void fieldDeclarations_data();
    void fieldDeclarations();
    void readsFieldTypes_data();
    void readsFieldTypes();
    void encodings_data();
    void encodings();
    void rowStateAndMissingAttributes();
    void rowEditing();
    void malformed_data();
    void malformed();
    void fileErrors();

private:
    // Created once for the whole object, so the fixed file names used by each test are overwritten
    // from row to row.
    QTemporaryDir m_dir;
};

// Each row is text that naive XML handling could damage. The rows cover reserved characters and
// strings that look like escaped references and must not be unescaped twice. They also include
// line-break mixes that attribute normalisation would turn into spaces, outer blanks and tabs, a
// character outside the BMP, and the empty string.
void TestDataPacket::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("accents and en dash") << u"Consignações – Previdência Própria, AÇÃO ÚNICA"_s;
    QTest::newRow("quotes") << u"\"aspas\" e 'apóstrofo' em \"\"dobro\"\""_s;
    QTest::newRow("markup characters") << u"A & B <ROW SEQ=\"1\"/> x > y && </DATAPACKET>"_s;
    QTest::newRow("look like references") << u"&amp; &#10; &lt; &quot;"_s;
    QTest::newRow("line breaks") << u"linha 1\r\nlinha 2\nlinha 3\r\rfim\r\n"_s;
    QTest::newRow("tabs and outer blanks") << u"  a\tb  \t"_s;
    QTest::newRow("outside the BMP") << u"emoji \U0001F600 fim"_s;
    QTest::newRow("empty") << QString();
}

void TestDataPacket::roundTrip() {
    QFETCH(QString, text);
    DataPacket packet(everyType());
    // The text goes into both the 60-wide text field and the memo. The second row leaves the date
    // and float empty and puts only the first character into the one-wide STATUS.
    packet.appendRow({u"-42"_s, u"E"_s, text, text, u"20100305"_s, u"1234.5"_s});
    packet.appendRow({u"7"_s, text.left(1), u"segunda"_s, u"outra\r\nsolução"_s, QString(), QString()});
    const QString path = m_dir.filePath(u"roundtrip.xml"_s);
    packet.save(path);

    const QByteArray bytes = readBytes(path);
    // Saving must write a UTF-8 standalone declaration and must never write a RowState attribute.
    QVERIFY(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));
    QVERIFY(!bytes.contains("RowState"));

    const DataPacket loaded = DataPacket::load(path);
    // The loaded schema must equal the original field by field, so names, kinds and widths all
    // survive the trip.
    QCOMPARE(loaded.fields(), everyType());
    QCOMPARE(loaded.rowCount(), 2);
    // Every cell is compared, including the empty date and float of row 2, which must also load as
    // empty.
    for (int r = 0; r < 2; ++r)
        for (int f = 0; f < int(everyType().size()); ++f)
            QCOMPARE(loaded.value(r, f), packet.value(r, f));
}

// Lists the expected FIELD attributes for each kind, where an empty string means the attribute is
// absent or empty. Only the two text kinds carry WIDTH, and the memo is declared as bin.hex with
// SUBTYPE Text and no width.
void TestDataPacket::fieldDeclarations_data() {
    QTest::addColumn<DataPacket::Field>("field");
    QTest::addColumn<QString>("fieldtype");
    QTest::addColumn<QString>("subtype");
    QTest::addColumn<QString>("width");
    QTest::newRow("integer") << F::integer(u"SEQ"_s) << u"i4"_s << QString() << QString();
    QTest::newRow("fixed text") << F::fixedText(u"STATUS"_s, 1) << u"string"_s << u"FixedChar"_s << u"1"_s;
    QTest::newRow("text") << F::text(u"DESCRICAO"_s, 256) << u"string"_s << QString() << u"256"_s;
    QTest::newRow("memo") << F::memo(u"SOLUCAO"_s) << u"bin.hex"_s << u"Text"_s << QString();
    QTest::newRow("date") << F::date(u"DATA"_s) << u"date"_s << QString() << QString();
    QTest::newRow("float") << F::real(u"VALOR"_s) << u"r8"_s << QString() << QString();
}

// What other programs read: the FIELD declaration of each type, inside
// DATAPACKET/METADATA/FIELDS, followed by PARAMS and ROWDATA.
void TestDataPacket::fieldDeclarations() {
    QFETCH(DataPacket::Field, field);
    QFETCH(QString, fieldtype);
    QFETCH(QString, subtype);
    QFETCH(QString, width);
    const QString path = m_dir.filePath(u"declaration.xml"_s);
    // A packet with one field and no rows, so the file holds only the skeleton checked below.
    DataPacket({field}).save(path);

    QXmlStreamReader xml(readBytes(path));
    // open is the stack of element names currently open, and order records the full path of each
    // start element. The final list therefore fixes both the nesting and the sequence.
    QStringList open;
    QStringList order;
    bool seen = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open.append(xml.name().toString());
            order.append(open.join(u'/'));
            if (xml.name() == u"DATAPACKET")
                QCOMPARE(xml.attributes().value("Version"_L1).toString(), u"2.0"_s);
            if (xml.name() == u"FIELD") {
                const QXmlStreamAttributes a = xml.attributes();
                QCOMPARE(a.value("attrname"_L1).toString(), field.name);
                QCOMPARE(a.value("fieldtype"_L1).toString(), fieldtype);
                QCOMPARE(a.value("SUBTYPE"_L1).toString(), subtype);
                QCOMPARE(a.value("WIDTH"_L1).toString(), width);
                seen = true;
            }
        } else if (xml.isEndElement()) {
            // Every end element pops one name, which keeps open in step with the nesting.
            open.removeLast();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(seen);
    // With no rows, ROWDATA is present but empty, and PARAMS sits between FIELDS and ROWDATA.
    QCOMPARE(order, QStringList({u"DATAPACKET"_s, u"DATAPACKET/METADATA"_s, u"DATAPACKET/METADATA/FIELDS"_s,
                                 u"DATAPACKET/METADATA/FIELDS/FIELD"_s, u"DATAPACKET/METADATA/PARAMS"_s,
                                 u"DATAPACKET/ROWDATA"_s}));
}

void TestDataPacket::readsFieldTypes_data() {
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<DataPacket::Field>("field");
    QTest::newRow("i4") << QByteArray(R"(fieldtype="i4")") << F::integer(u"X"_s);
    QTest::newRow("i2") << QByteArray(R"(fieldtype="i2")") << F::integer(u"X"_s);
    QTest::newRow("i8") << QByteArray(R"(fieldtype="i8")") << F::integer(u"X"_s);
    QTest::newRow("string") << QByteArray(R"(fieldtype="string" WIDTH="20")") << F::text(u"X"_s, 20);
    QTest::newRow("string fixed") << QByteArray(R"(fieldtype="string" SUBTYPE="FixedChar" WIDTH="60")")
                                  << F::fixedText(u"X"_s, 60);
    QTest::newRow("string.uni") << QByteArray(R"(fieldtype="string.uni" WIDTH="40")") << F::text(u"X"_s, 40);
    QTest::newRow("memo") << QByteArray(R"(fieldtype="bin.hex" SUBTYPE="Text" WIDTH="1")")
                          << F{u"X"_s, F::Memo, 1};
    QTest::newRow("date") << QByteArray(R"(fieldtype="date")") << F::date(u"X"_s);
    QTest::newRow("r8") << QByteArray(R"(fieldtype="r8")") << F::real(u"X"_s);
    QTest::newRow("r4") << QByteArray(R"(fieldtype="r4")") << F::real(u"X"_s);
    QTest::newRow("fixed") << QByteArray(R"(fieldtype="fixed" DECIMALS="2" WIDTH="15")")
                           << F{u"X"_s, F::Float, 15};
}

void TestDataPacket::readsFieldTypes() {
    QFETCH(QByteArray, declaration);
    QFETCH(DataPacket::Field, field);
    const QString path = m_dir.filePath(u"types.xml"_s);
    // A minimal packet with one FIELD whose attributes come from the row data, and a single row
    // X="12". No encoding is declared.
    writeBytes(path, R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
                     R"(<FIELD attrname="X" )" +
                         declaration +
                         R"(/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW X="12"/></ROWDATA></DATAPACKET>)");
    const DataPacket packet = DataPacket::load(path);
    QCOMPARE(packet.fields(), DataPacket::Schema{field});
    // The value loads as the same string 12, whatever type was declared.
    QCOMPARE(packet.value(0, 0), u"12"_s);
}

// Each file carries one DESCRICAO in a form that older writers produced, and each must load to the
// same text. Where no encoding is declared, the loader therefore has to tell UTF-8 bytes from
// Windows-1252 bytes.
void TestDataPacket::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("descricao");
    const QString accented = u"Consignações – Previdência"_s;
    // The same description as single-byte Windows-1252 bytes. The literal is split after the
    // escapes so the following 'es' is not swallowed into a hex escape.
    const QByteArray cp1252Row = "<ROW CODIGO=\"10000011\" DESCRICAO=\"Consigna\xE7\xF5"
                                 "es \x96 Previd\xEAncia\"/>";
    const QByteArray utf8Row = "<ROW CODIGO=\"10000011\" DESCRICAO=\"" + accented.toUtf8() + "\"/>";
    // Blanks and a CRLF after the declaration must not disturb reading.
    QTest::newRow("windows-1252, declaration without encoding")
        << codeList("<?xml version=\"1.0\" standalone=\"yes\"?>  \r\n", cp1252Row) << accented;
    QTest::newRow("windows-1252, no declaration") << codeList({}, cp1252Row) << accented;
    QTest::newRow("UTF-8, no declared encoding")
        << codeList("<?xml version=\"1.0\" standalone=\"yes\"?>\n", utf8Row) << accented;
    QTest::newRow("UTF-8 declared") << codeList("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", utf8Row)
                                    << accented;
    QTest::newRow("UTF-8 with byte order mark")
        << codeList("\xEF\xBB\xBF<?xml version=\"1.0\"?>", utf8Row) << accented;
    QTest::newRow("windows-1252 declared")
        << codeList("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", cp1252Row) << accented;
    // The ISO-8859-1 declaration uses single quotes, and its row bytes must be decoded by the
    // declared charset.
    QTest::newRow("ISO-8859-1 declared")
        << codeList("<?xml version='1.0' encoding='ISO-8859-1' standalone='yes'?>",
                    "<ROW CODIGO=\"1\" DESCRICAO=\"S\xE3o Jo\xE3o\"/>")
        << u"São João"_s;
    // The UTF-16 file is built as a QString whose code units are copied raw after an FF FE byte
    // order mark. The row is added only on little-endian hosts, where those raw units match that
    // mark.
    QString utf16Text =
        u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>"_s + QString::fromUtf8(codeList({}, utf8Row));
    QByteArray utf16 = "\xFF\xFE";
    utf16.append(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        QTest::newRow("UTF-16 with byte order mark") << utf16 << accented;
}

void TestDataPacket::encodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, descricao);
    const QString path = m_dir.filePath(u"encoding.xml"_s);
    writeBytes(path, bytes);
    const DataPacket packet = DataPacket::load(path);
    QCOMPARE(packet.rowCount(), 1);
    // Every variant must give exactly one row, and the description is read by field name.
    QCOMPARE(packet.value(0, u"DESCRICAO"_s), descricao);
}

void TestDataPacket::rowStateAndMissingAttributes() {
    const QString path = m_dir.filePath(u"rowstate.xml"_s);
    // The rows mix what older files contain. There are RowState attributes, a missing DESCRICAO, a
    // lower-case attribute name, and an attribute with no FIELD declared for it. Attributes also
    // appear out of declared order, and character references encode an accent and a CR LF.
    writeBytes(path, codeList("<?xml version=\"1.0\" standalone=\"yes\"?>",
                              "<ROW RowState=\"4\" CODIGO=\"00\" DESCRICAO=\"Recursos Ordin&#225;rios\"/>"
                              "<ROW RowState=\"4\" CODIGO=\"01\"/>"
                              "<ROW RowState=\"8\" descricao=\"a&#13;&#10;b\" EXTRA=\"x\" CODIGO=\"02\"/>"));
    DataPacket packet = DataPacket::load(path);
    QCOMPARE(packet.fields(), (DataPacket::Schema{F::text(u"CODIGO"_s, 256), F::text(u"DESCRICAO"_s, 256)}));
    QCOMPARE(packet.rowCount(), 3);
    QCOMPARE(packet.value(0, 0), u"00"_s);
    QCOMPARE(packet.value(0, 1), u"Recursos Ordinários"_s);
    QCOMPARE(packet.value(1, 0), u"01"_s);
    // A missing attribute reads as an empty string.
    QCOMPARE(packet.value(1, 1), QString());
    // The lower-case descricao still fills DESCRICAO. The CR LF survives because character
    // references are exempt from attribute normalisation.
    QCOMPARE(packet.value(2, 1), u"a\r\nb"_s);
    QCOMPARE(packet.value(2, 0), u"02"_s);

    // Re-saving to the same path drops RowState. The CR LF must still come back afterwards, so
    // save has to encode line breaks in a form that survives reloading.
    packet.save(path);
    QVERIFY(!readBytes(path).contains("RowState"));
    QCOMPARE(DataPacket::load(path).value(2, u"descricao"_s), u"a\r\nb"_s);
}

void TestDataPacket::rowEditing() {
    DataPacket packet(everyType());
    // fieldIndex ignores case, and unknown names give -1.
    QCOMPARE(packet.fieldIndex(u"solucao"_s), 3);
    QCOMPARE(packet.fieldIndex(u"NADA"_s), -1);
    // Short rows are padded, so fields that were not given read as empty.
    packet.appendRow({u"1"_s, u"E"_s});
    packet.appendRow({u"2"_s});
    packet.appendRow({u"3"_s});
    // The value is set on row 1, and removing row 0 then shifts it to row 0, where it is checked
    // below.
    packet.setValue(1, 3, u"remédio"_s);
    packet.removeRow(0);
    QCOMPARE(packet.rowCount(), 2);
    QCOMPARE(packet.value(0, u"Seq"_s), u"2"_s);
    QCOMPARE(packet.value(0, u"SOLUCAO"_s), u"remédio"_s);
    QCOMPARE(packet.value(0, u"STATUS"_s), QString());
    QCOMPARE(packet.value(1, u"SEQ"_s), u"3"_s);
    // An unknown field or a row past the end reads as an empty string instead of failing.
    QCOMPARE(packet.value(0, u"NADA"_s), QString());
    QCOMPARE(packet.value(5, 0), QString());

    // Empty numbers and dates are nulls: they read back empty.
    const QString path = m_dir.filePath(u"edited.xml"_s);
    packet.save(path);
    const DataPacket loaded = DataPacket::load(path);
    QCOMPARE(loaded.rowCount(), 2);
    QCOMPARE(loaded.value(1, u"SEQ"_s), u"3"_s);
    // Row 1 had only SEQ, so its empty DATA also reads back empty.
    QCOMPARE(loaded.value(1, u"DATA"_s), QString());
    QCOMPARE(loaded.value(0, u"SOLUCAO"_s), u"remédio"_s);
}

void TestDataPacket::malformed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("line");

    DataPacket packet(everyType());
    // Fifty rows make the saved file long enough that its midpoint falls inside ROWDATA.
    for (int i = 0; i < 50; ++i)
        packet.appendRow({QString::number(i), u"E"_s, u"texto"_s, u"memo\r\n"_s, u"20100101"_s, u"1.5"_s});
    const QString fullPath = m_dir.filePath(u"full.xml"_s);
    packet.save(fullPath);
    const QByteArray full = readBytes(fullPath);
    const QByteArray decl = "<?xml version=\"1.0\" standalone=\"yes\"?>\n";

    QTest::newRow("empty file") << QByteArray("  \r\n") << u"vazio"_s << 1;
    QTest::newRow("not XML") << QByteArray("CODIGO;DESCRICAO\n00;Recursos\n") << u"mal formado"_s << 1;
    // One cut lands in the middle of a row, and the other cut, just after </ROWDATA>, leaves only
    // the root unclosed. Both count as incomplete rather than malformed.
    QTest::newRow("truncated in a row") << full.left(full.size() / 2) << u"incompleto"_s << 2;
    QTest::newRow("truncated after the rows")
        << full.left(full.indexOf("</ROWDATA>") + 10) << u"incompleto"_s << 2;
    // An end tag that closes the wrong element is malformed, unlike a file that is merely cut
    // short.
    QTest::newRow("unclosed tag") << decl + "<DATAPACKET Version=\"2.0\"><METADATA></DATAPACKET>"
                                  << u"mal formado"_s << 2;
    QTest::newRow("junk after the packet") << full + "<ROW/>" << u"mal formado"_s << 3;
    // The message names the unexpected root as <CONFIG>.
    QTest::newRow("wrong root") << decl + "<CONFIG Version=\"2.0\"><ROWDATA/></CONFIG>" << u"<CONFIG>"_s << 2;
    QTest::newRow("ROW without METADATA")
        << decl + "<DATAPACKET Version=\"2.0\">\n<ROWDATA>\n<ROW CODIGO=\"1\"/></ROWDATA></DATAPACKET>"
        << u"METADATA"_s << 3;
    QTest::newRow("no METADATA") << decl + "<DATAPACKET Version=\"2.0\"/>" << u"METADATA"_s << 2;
    QTest::newRow("unknown field type")
        << decl + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
                  "<FIELD attrname=\"FOTO\" fieldtype=\"bin.hex\" SUBTYPE=\"Graphics\"/>"
                  "</FIELDS></METADATA><ROWDATA/></DATAPACKET>"
        << u"FOTO"_s << 3;
    QTest::newRow("field without name")
        << decl + "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD fieldtype=\"i4\"/>"
                  "</FIELDS></METADATA><ROWDATA/></DATAPACKET>"
        << u"attrname"_s << 2;
    QTest::newRow("declared UTF-8, Windows-1252 bytes")
        << codeList("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n",
                    "<ROW CODIGO=\"1\" DESCRICAO=\"S\xE3o\"/>")
        << u"UTF-8"_s << 3;
    QTest::newRow("unsupported encoding")
        << codeList("<?xml version=\"1.0\" encoding=\"x-nenhuma\"?>", {}) << u"x-nenhuma"_s << 1;
}

void TestDataPacket::malformed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(int, line);
    // A file name with a blank and an accent checks that the message shows the path as given, with
    // native separators.
    const QString path = m_dir.filePath(u"Lista Inválida.xml"_s);
    writeBytes(path, bytes);
    try {
        DataPacket::load(path);
        QFAIL("no DataPacketError");
    } catch (const DataPacketError& e) {
        const QString message = e.message();
        QVERIFY2(message.startsWith(u"Arquivo XML inválido: "_s + QDir::toNativeSeparators(path)),
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // The line number appears in the form '(linha N: '.
        QVERIFY2(message.contains(u"(linha %1: "_s.arg(line)), qPrintable(message));
    }
}

void TestDataPacket::fileErrors() {
    const QString missing = m_dir.filePath(u"TCEPB_FONTE_RECURSO_2010.XML"_s);
    try {
        DataPacket::load(missing);
        QFAIL("no DataPacketError");
    } catch (const DataPacketError& e) {
        QVERIFY(e.message().contains(u"não encontrado"_s));
        QVERIFY(e.message().contains(QDir::toNativeSeparators(missing)));
    }

    // A file inside a folder that does not exist cannot be created, so save must throw with a
    // message naming that path.
    const QString unwritable = m_dir.filePath(u"sem pasta/LOG_ERROS.XML"_s);
    try {
        DataPacket(everyType()).save(unwritable);
        QFAIL("no DataPacketError");
    } catch (const DataPacketError& e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(unwritable)), qPrintable(e.message()));
    }

    // Overwriting replaces the whole file.
    const QString path = m_dir.filePath(u"overwrite.xml"_s);
    DataPacket big(everyType());
    for (int i = 0; i < 10; ++i)
        big.appendRow({QString::number(i)});
    big.save(path);
    DataPacket small(everyType());
    small.appendRow({u"99"_s});
    // The one-row packet is written after the ten-row one. Loading exactly one row proves that
    // save truncates the file instead of writing over its start.
    small.save(path);
    const DataPacket loaded = DataPacket::load(path);
    QCOMPARE(loaded.rowCount(), 1);
    QCOMPARE(loaded.value(0, 0), u"99"_s);
}

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestDataPacket)
#include "tst_datapacket.moc"
