/*
 * Keeps a table of text values (fields plus rows) and moves it to and from XML data-packet files.
 * Each row is a string list exactly as long as the field list, with "" standing for null, and the
 * accessors return "" for any row or field out of range. save checks the field names, builds the
 * whole document in memory and writes it as UTF-8 through QSaveFile. load reads the bytes, picks
 * an encoding from a byte order mark, the XML declaration or the bytes themselves, and hands the
 * text to PacketReader, which fills the fields and rows; every failure becomes a DataPacketError
 * naming the file and, when parsing, the line.
 */
#include "export/DataPacket.h"

#include "db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Rows

int DataPacket::fieldIndex(const QString& name) const {
    // Linear, case-insensitive scan; when two fields differ only in case the first one wins. The
    // -1 result is accepted by value(), which then returns "".
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// A row or field out of range reads as "", the same as a null value.
QString DataPacket::value(int row, int field) const {
    if (row < 0 || row >= m_rows.size())
        return {};
    const QStringList& values = m_rows[row];
    return field >= 0 && field < values.size() ? values[field] : QString();
}

QString DataPacket::value(int row, const QString& field) const {
    return value(row, fieldIndex(field));
}

// Every row is made exactly as long as the field list, which save relies on when it indexes
// row[f]: with three fields, {"1"} is stored as {"1", "", ""}; in a release build, surplus values
// are cut off instead of asserting.
void DataPacket::appendRow(const QStringList& values) {
    Q_ASSERT(values.size() <= m_fields.size());
    QStringList row = values.mid(0, m_fields.size());
    row.resize(m_fields.size());
    m_rows.append(row);
}

void DataPacket::setValue(int row, int field, const QString& value) {
    // Out-of-range indexes assert in debug builds; in release builds the call does nothing.
    Q_ASSERT(row >= 0 && row < m_rows.size() && field >= 0 && field < m_fields.size());
    if (row >= 0 && row < m_rows.size() && field >= 0 && field < m_fields.size())
        m_rows[row][field] = value;
}

// An out-of-range row is ignored.
void DataPacket::removeRow(int row) {
    if (row >= 0 && row < m_rows.size())
        m_rows.removeAt(row);
}

// ---------------------------------------------------------------------------
// Writing

namespace {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Message form: path with native separators, then "(linha N: reason)".
[[noreturn]] void throwInvalid(const QString& path, qint64 line, const QString& reason) {
    throw DataPacketError(u"Arquivo XML inválido: "_s + shownPath(path) + u" (linha "_s +
                          QString::number(line) + u": "_s + reason + u')');
}

// An XML name made of ASCII letters, digits, '_', '-' and '.', not starting
// with a digit, '-' or '.': enough for column names and safe as an attribute.
bool isFieldName(const QString& name) {
    // Examples: "A2", "_x" and "a-b.c" pass; "2A", "-a", "" and any name with a non-ASCII letter
    // such as "Ç" fail.
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        // The first character must be a letter or '_'; digits, '-' and '.' are accepted only from
        // the second character on.
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

// Attribute values are normalised by every XML reader: literal tabs and line
// breaks would come back as blanks, so they go out as character references.
// Characters XML 1.0 cannot carry at all (other C0 controls, lone surrogates,
// U+FFFE/U+FFFF) would make the file unreadable; they are replaced.
void appendEscaped(QString& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\t':
            out += u"&#9;"_s;
            break;
        case u'\n':
            out += u"&#10;"_s;
            break;
        case u'\r':
            out += u"&#13;"_s;
            break;
        case 0xFFFE:
        case 0xFFFF:
            out += QChar(QChar::ReplacementCharacter);
            break;
        default:
            // The remaining C0 controls become a blank, so the length of the text is kept.
            if (c.unicode() < 0x20) {
                out += u' ';
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            } else if (c.isSurrogate()) {
                out += QChar(QChar::ReplacementCharacter);
            } else {
                out += c;
            }
        }
    }
}

void appendAttribute(QString& out, QStringView name, const QString& value) {
    out += u' ';
    out += name;
    out += u"=\""_s;
    appendEscaped(out, value);
    out += u'"';
}

// For example Field::text("NOME", 80) gives <FIELD attrname="NOME" fieldtype="string"
// WIDTH="80"/>; a fixed text adds SUBTYPE="FixedChar", a memo is bin.hex with SUBTYPE="Text", and
// Integer, Date and Float never carry WIDTH.
QString fieldDeclaration(const DataPacket::Field& field) {
    QString type, subtype;
    int width = 0;
    switch (field.type) {
    case DataPacket::Field::Integer:
        type = u"i4"_s;
        break;
    case DataPacket::Field::FixedText:
        type = u"string"_s;
        subtype = u"FixedChar"_s;
        width = field.width;
        break;
    case DataPacket::Field::Text:
        type = u"string"_s;
        width = field.width;
        break;
    case DataPacket::Field::Memo:
        type = u"bin.hex"_s;
        subtype = u"Text"_s;
        width = field.width;
        break;
    case DataPacket::Field::Date:
        type = u"date"_s;
        break;
    case DataPacket::Field::Float:
        type = u"r8"_s;
        break;
    }
    QString out = u"<FIELD"_s;
    appendAttribute(out, u"attrname", field.name);
    appendAttribute(out, u"fieldtype", type);
    if (!subtype.isEmpty())
        appendAttribute(out, u"SUBTYPE", subtype);
    // A width of zero or less is left out rather than written as WIDTH="0".
    if (width > 0)
        appendAttribute(out, u"WIDTH", QString::number(width));
    out += u"/>"_s;
    return out;
}

// Text fields always get an attribute, so an empty text is written as "" while an empty number or
// date is left out.
bool isTextType(DataPacket::Field::Type type) {
    return type == DataPacket::Field::FixedText || type == DataPacket::Field::Text ||
           type == DataPacket::Field::Memo;
}

} // namespace

// Field names are checked before anything is built or written, because in each ROW they are
// written unescaped as attribute names; one bad name fails the whole save and leaves any existing
// file untouched.
void DataPacket::save(const QString& path) const {
    for (const Field& field : m_fields)
        if (!isFieldName(field.name))
            throw DataPacketError(u"Não foi possível gravar o arquivo XML "_s + shownPath(path) +
                                  u": nome de campo inválido \""_s + field.name + u'"');

    // PARAMS is written empty.
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                  u"<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"_s;
    for (const Field& field : m_fields)
        xml += fieldDeclaration(field);
    xml += u"</FIELDS><PARAMS/></METADATA><ROWDATA>"_s;
    for (const QStringList& row : m_rows) {
        xml += u"<ROW"_s;
        for (qsizetype f = 0; f < m_fields.size(); ++f) {
            // Indexing by f is sound only because appendRow keeps every row as long as m_fields.
            const QString& value = row[f];
            // An empty number or date is a null and has no attribute; other
            // readers would reject "" as a number or date.
            if (!value.isEmpty() || isTextType(m_fields[f].type))
                appendAttribute(xml, m_fields[f].name, value);
        }
        xml += u"/>"_s;
    }
    xml += u"</ROWDATA></DATAPACKET>\n"_s;

    const QByteArray bytes = xml.toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves the previous file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DataPacketError(u"Não foi possível gravar o arquivo XML "_s + shownPath(path) + u" ("_s +
                              file.errorString() + u')');
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Offset of the first byte that is not part of well-formed UTF-8, or -1.
qsizetype firstInvalidUtf8(QByteArrayView bytes) {
    // Lead bytes C0, C1 and F5 to FF are never valid; the min check rejects overlong forms, for
    // example E0 80 80 decodes to 0, below 0x800, so its offset is returned. Surrogate code points
    // and values above U+10FFFF are rejected too.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t min = 0, cp = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, min = 0x80, cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, min = 0x800, cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, min = 0x10000, cp = b & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the data is invalid: a lone C3 in a one-byte buffer has
        // i + 1 >= 1 and returns 0.
        if (i + extra >= n)
            return i;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return -1;
}

// Lines are 1-based: the count of newlines before the offset, plus one.
qint64 lineAt(QByteArrayView bytes, qsizetype offset) {
    return bytes.first(offset).count('\n') + 1;
}

// The encoding named in the XML declaration, or an empty text.
QString declaredEncoding(QByteArrayView bytes) {
    // Only a declaration at the very first byte counts; leading blanks mean no declaration, and
    // the byte order mark has already been handled by the caller.
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    // The quotes around the value must match, through the backreference, and the attribute must
    // follow whitespace.
    static const QRegularExpression encodingAttr(uR"(\sencoding\s*=\s*(["'])([^"']*)\1)"_s);
    const QRegularExpressionMatch match = encodingAttr.match(QString::fromLatin1(bytes.first(end)));
    return match.hasMatch() ? match.captured(2).trimmed() : QString();
}

struct DecodeFailure {
    qint64 line;
    QString reason;
};

// The file's text. A byte order mark wins, then the declared encoding; without
// either, UTF-8 when the bytes are valid UTF-8 and Windows-1252 otherwise,
// which is how older Windows programs wrote these files.
QString decodeXml(const QByteArray& bytes, std::optional<DecodeFailure>& failure) {
    // The UTF-8 check reports the line of the first bad byte, counted in the data actually
    // checked.
    const auto strictUtf8 = [&](QByteArrayView data) {
        const qsizetype bad = firstInvalidUtf8(data);
        if (bad >= 0) {
            failure = DecodeFailure{lineAt(data, bad), u"conteúdo inválido para a codificação UTF-8"_s};
            return QString();
        }
        return QString::fromUtf8(data);
    };

    // With '<' as the expected first character, Qt also detects UTF-16 and UTF-32 without a mark;
    // UTF-8 is reported only for its three-byte mark, which is why three bytes are sliced off.
    if (const auto bom = QStringConverter::encodingForData(bytes, u'<')) {
        if (*bom == QStringConverter::Utf8)
            return strictUtf8(QByteArrayView(bytes).sliced(3));
        QStringDecoder decoder(*bom);
        QString text = decoder.decode(bytes);
        if (decoder.hasError())
            failure = DecodeFailure{1, u"conteúdo inválido para a codificação "_s +
                                           QString::fromLatin1(QStringConverter::nameForEncoding(*bom))};
        return text;
    }

    const QString declared = declaredEncoding(bytes);
    // Example: the bytes "caf" followed by E9, with no declaration, are not valid UTF-8 and are
    // read as Windows-1252, giving "café".
    if (declared.isEmpty()) {
        if (firstInvalidUtf8(bytes) < 0)
            return QString::fromUtf8(bytes);
        return win1252::decode(bytes);
    }

    // The declared name is compared in lower case, so "UTF-8" and "utf8" both take the strict
    // UTF-8 path.
    const QString name = declared.toLower();
    if (name == "utf-8"_L1 || name == "utf8"_L1)
        return strictUtf8(bytes);
    // Windows programs declare ISO-8859-1 and still write the Windows-1252
    // characters (dashes, quotes) in 0x80-0x9F, where Latin-1 has only unused
    // control codes; Windows-1252 reads both correctly.
    static const QStringList singleByte = {u"windows-1252"_s, u"cp1252"_s,     u"x-cp1252"_s, u"iso-8859-1"_s,
                                           u"iso8859-1"_s,    u"iso_8859-1"_s, u"latin1"_s,   u"latin-1"_s,
                                           u"l1"_s,           u"us-ascii"_s,   u"ascii"_s};
    if (singleByte.contains(name))
        return win1252::decode(bytes);

    // Any other name goes to Qt by name; a name Qt does not know fails with "codificação não
    // suportada".
    QStringDecoder decoder(declared.toLatin1().constData());
    if (!decoder.isValid()) {
        failure = DecodeFailure{1, u"codificação não suportada \""_s + declared + u'"'};
        return {};
    }
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        failure = DecodeFailure{1, u"conteúdo inválido para a codificação "_s + declared};
    return text;
}

// Type names are compared case-sensitively and subtypes case-insensitively; bin.hex without a text
// subtype and any other name give nullopt, which readField reports as an unknown field type.
std::optional<DataPacket::Field::Type> fieldType(QStringView type, QStringView subtype) {
    using F = DataPacket::Field;
    if (type == u"i4" || type == u"i2" || type == u"i8" || type == u"i1" || type == u"ui1" ||
        type == u"ui2" || type == u"ui4")
        return F::Integer;
    if (type == u"string" || type == u"string.uni")
        return subtype.compare(u"FixedChar", Qt::CaseInsensitive) == 0 ? F::FixedText : F::Text;
    if (type == u"bin.hex" && (subtype.compare(u"Text", Qt::CaseInsensitive) == 0 ||
                               subtype.compare(u"WideText", Qt::CaseInsensitive) == 0 ||
                               subtype.compare(u"Formatted", Qt::CaseInsensitive) == 0))
        return F::Memo;
    if (type == u"date")
        return F::Date;
    // "fixed" and "fixedFMT" are exact decimals; their text is kept as read.
    if (type == u"r8" || type == u"r4" || type == u"fixed" || type == u"fixedFMT")
        return F::Float;
    return std::nullopt;
}

// Wraps one QXmlStreamReader over the decoded text; its own errors and the ones raised through
// fail() both live in the reader, so line() and reason() describe either kind after read() returns
// false.
class PacketReader {
public:
    explicit PacketReader(const QString& text) : m_xml(text) {}

    // False with a reason in the reader when the document is not a packet.
    bool read(DataPacket::Schema& fields, QList<QStringList>& rows) {
        if (!m_xml.readNextStartElement())
            return fail(u"nenhum elemento encontrado"_s);
        // The first start element must be DATAPACKET; its unknown children are skipped, and each
        // ROWDATA appends to the same rows.
        if (m_xml.name() != u"DATAPACKET")
            return fail(u"o elemento principal é <"_s + m_xml.name().toString() +
                        u">, esperado <DATAPACKET>"_s);

        bool haveMetadata = false;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"METADATA") {
                if (haveMetadata)
                    return fail(u"METADATA repetido"_s);
                if (!readMetadata(fields))
                    return false;
                haveMetadata = true;
            } else if (name == u"ROWDATA" || name == u"ROW") {
                if (!haveMetadata)
                    return fail(u"dados (ROW) antes da definição dos campos (METADATA)"_s);
                if (name == u"ROW")
                    return fail(u"ROW fora de ROWDATA"_s);
                if (!readRows(fields, rows))
                    return false;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // A parse error met in the loop is already stored in the reader.
        if (m_xml.hasError())
            return false;
        if (!haveMetadata)
            return fail(u"DATAPACKET sem METADATA"_s);
        // Whatever follows the packet must still be well formed, and a file
        // cut short must be noticed even after the last complete row.
        while (!m_xml.atEnd())
            m_xml.readNext();
        return !m_xml.hasError();
    }

    qint64 line() const { return m_xml.lineNumber(); }

    // Errors raised through fail() keep their own text; the other reader errors get a Portuguese
    // explanation.
    QString reason() const {
        switch (m_xml.error()) {
        case QXmlStreamReader::CustomError:
            return m_xml.errorString();
        case QXmlStreamReader::PrematureEndOfDocumentError:
            return u"fim inesperado do arquivo (arquivo incompleto)"_s;
        case QXmlStreamReader::NotWellFormedError:
        case QXmlStreamReader::UnexpectedElementError:
            return u"XML mal formado: "_s + m_xml.errorString();
        case QXmlStreamReader::NoError:
            break;
        }
        return u"erro de leitura"_s;
    }

private:
    // Only the first error is kept, so a later failure cannot hide the original cause.
    bool fail(const QString& reason) {
        if (!m_xml.hasError())
            m_xml.raiseError(reason);
        return false;
    }

    // Every FIELDS element adds to the same list; other children of METADATA and non-FIELD
    // elements inside FIELDS are skipped whole.
    bool readMetadata(DataPacket::Schema& fields) {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"FIELDS") {
                m_xml.skipCurrentElement(); // PARAMS: nothing this program keeps there
                continue;
            }
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == u"FIELD" && !readField(fields))
                    return false;
                // After readField the reader still stands on the FIELD start tag; this moves it
                // past the element's end.
                m_xml.skipCurrentElement();
            }
        }
        return !m_xml.hasError();
    }

    bool readField(DataPacket::Schema& fields) {
        const QXmlStreamAttributes attrs = m_xml.attributes();
        // A missing or non-numeric WIDTH reads as 0.
        const QString name = attrs.value("attrname"_L1).toString();
        const QStringView type = attrs.value("fieldtype"_L1);
        if (name.isEmpty())
            return fail(u"FIELD sem attrname"_s);
        const auto kind = fieldType(type, attrs.value("SUBTYPE"_L1));
        if (!kind)
            return fail(u"tipo de campo desconhecido \""_s + type.toString() + u"\" no campo "_s + name);
        fields.append(DataPacket::Field{name, *kind, attrs.value("WIDTH"_L1).toInt()});
        return true;
    }

    // Attribute names are looked up exactly in the hash first, then case-insensitively, so a field
    // "Codigo" also takes an attribute CODIGO; attributes matching no field are dropped.
    bool readRows(const DataPacket::Schema& fields, QList<QStringList>& rows) {
        QHash<QString, int> columns; // attribute name -> field
        for (qsizetype f = 0; f < fields.size(); ++f)
            columns.insert(fields[f].name, int(f));
        const auto column = [&](const QString& name) {
            if (const auto it = columns.constFind(name); it != columns.cend())
                return *it;
            for (qsizetype f = 0; f < fields.size(); ++f)
                if (fields[f].name.compare(name, Qt::CaseInsensitive) == 0)
                    return int(f);
            return -1;
        };
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"ROW") {
                // Each row starts with one null value per field, so rows come out as long as the
                // field list, the same rule appendRow keeps.
                QStringList row(fields.size());
                // RowState and other attributes that are not fields are ignored;
                // a field without attribute is null, read as "".
                for (const QXmlStreamAttribute& attr : m_xml.attributes()) {
                    if (const int f = column(attr.name().toString()); f >= 0)
                        row[f] = attr.value().toString();
                }
                rows.append(row);
            }
            // Skips any children of a ROW and all of any other element inside ROWDATA.
            m_xml.skipCurrentElement();
        }
        return !m_xml.hasError();
    }

    QXmlStreamReader m_xml;
};

} // namespace

// The checks run in order: existence, folder, open, read, empty file, decoding, parsing; each
// throws DataPacketError, and the last three name a line.
DataPacket DataPacket::load(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw DataPacketError(u"Arquivo XML não encontrado: "_s + shownPath(path));
    if (info.isDir())
        throw DataPacketError(u"Não foi possível ler o arquivo XML "_s + shownPath(path) +
                              u" (é uma pasta)"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataPacketError(u"Não foi possível ler o arquivo XML "_s + shownPath(path) + u" ("_s +
                              file.errorString() + u')');
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DataPacketError(u"Não foi possível ler o arquivo XML "_s + shownPath(path) + u" ("_s +
                              file.errorString() + u')');
    if (bytes.trimmed().isEmpty())
        throwInvalid(path, 1, u"arquivo vazio"_s);

    std::optional<DecodeFailure> failure;
    const QString text = decodeXml(bytes, failure);
    if (failure)
        throwInvalid(path, failure->line, failure->reason);

    DataPacket packet;
    PacketReader reader(text);
    // The reader fills the new packet's members directly; on failure the partly filled packet is
    // dropped with the exception.
    if (!reader.read(packet.m_fields, packet.m_rows))
        throwInvalid(path, reader.line(), reader.reason());
    return packet;
}
