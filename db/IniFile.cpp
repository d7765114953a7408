/*
 * Gives INI-profile reads and writes over the raw bytes of a Windows-1252 file. parse() cuts the
 * bytes into Line records, and classify() tags each one. findSection() and findKey() then locate
 * the first matching section and key. Reads build a fresh Line list on every call and keep no
 * state between calls. writeString() edits only the affected Line records and rebuilds the file
 * with serialize(), which concatenates text and end; an untouched parse therefore reproduces the
 * input byte for byte.
 */
#include "db/IniFile.h"

#include "db/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace Qt::StringLiterals;

IniFileError::IniFileError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

constexpr QByteArrayView kCrLf = "\r\n";

// One physical line of the file. text holds the line without its end, end the
// end exactly as found ("\r\n", "\n", a lone "\r" at the end of the file, or
// nothing for a last line without end). Windows-1252 is one byte per character,
// so character positions in the decoded line are byte positions in text.
struct Line {
    // Other covers lines such as a '[' with no later ']' or text without '='; these are kept on
    // write but are never matched.
    enum class Kind { Other, Blank, Comment, Section, Key };
    QByteArray text;
    QByteArray end;
    Kind kind = Kind::Other;
    QString name;             // section or key name, trimmed
    QString value;            // key value, trimmed
    // This is a byte offset into text and points past the blanks after '=', so writeString() keeps
    // "key = " exactly as spelled.
    qsizetype valueStart = 0; // key lines: where the value starts in text
};

bool isBlank(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f';
}

qsizetype skipBlanks(QStringView s, qsizetype from) {
    while (from < s.size() && isBlank(s[from]))
        ++from;
    return from;
}

QStringView trimBlanks(QStringView s) {
    qsizetype b = skipBlanks(s, 0);
    qsizetype e = s.size();
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Leaves kind at Other whenever no rule matches. For "  [ Main ] ;x", start is 2 and the last ']'
// is at 9, so the name is "Main". Because the last ']' is used, "[a] ;c]" yields the name "a] ;c".
void classify(Line& line) {
    const QString decoded = win1252::decode(line.text);
    const QStringView s(decoded);
    const qsizetype start = skipBlanks(s, 0);
    if (start == s.size()) {
        line.kind = Line::Kind::Blank;
        return;
    }
    if (s[start] == u';') {
        line.kind = Line::Kind::Comment;
        return;
    }
    if (s[start] == u'[') {
        const qsizetype close = s.lastIndexOf(u']');
        if (close > start) {
            line.kind = Line::Kind::Section;
            line.name = trimBlanks(s.sliced(start + 1, close - start - 1)).toString();
        }
        return;
    }
    // The search starts at the first non-blank, so the key name may be empty, as in "=x".
    // readSection() and findKey() never match such a name.
    const qsizetype eq = s.indexOf(u'=', start);
    if (eq < 0)
        return;
    line.kind = Line::Kind::Key;
    line.name = trimBlanks(s.sliced(start, eq - start)).toString();
    line.valueStart = skipBlanks(s, eq + 1);
    line.value = trimBlanks(s.sliced(line.valueStart)).toString();
}

// An empty array gives an empty list. A CR is only treated as part of the end when it sits
// directly before LF, or at the very end of the file.
QList<Line> parse(const QByteArray& bytes) {
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        Line line;
        const qsizetype nl = bytes.indexOf('\n', pos);
        if (nl < 0) {
            line.text = bytes.sliced(pos);
            if (line.text.endsWith('\r')) {
                line.text.chop(1);
                line.end = "\r";
            }
            pos = bytes.size();
        } else {
            qsizetype textEnd = nl;
            if (textEnd > pos && bytes[textEnd - 1] == '\r')
                --textEnd;
            line.text = bytes.sliced(pos, textEnd - pos);
            line.end = bytes.sliced(textEnd, nl + 1 - textEnd);
            pos = nl + 1;
        }
        classify(line);
        lines.append(std::move(line));
    }
    return lines;
}

QByteArray serialize(const QList<Line>& lines) {
    QByteArray out;
    for (const Line& line : lines) {
        out += line.text;
        out += line.end;
    }
    return out;
}

// Reads the whole file; a missing or unreadable file gives nothing.
QByteArray readAllBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Lines [first, last) of the first section of that name; first is the line after
// the header. Returns false when no section has the name.
bool findSection(const QList<Line>& lines, QStringView section, qsizetype& header, qsizetype& last) {
    const QStringView wanted = trimBlanks(section);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Line::Kind::Section && sameName(lines[i].name, wanted)) {
            header = i;
            last = i + 1;
            while (last < lines.size() && lines[last].kind != Line::Kind::Section)
                ++last;
            return true;
        }
    }
    return false;
}

qsizetype findKey(const QList<Line>& lines, qsizetype first, qsizetype last, QStringView key) {
    const QStringView wanted = trimBlanks(key);
    // An empty or all-blank key never matches, so the lookup falls back to def or to insertion.
    if (wanted.isEmpty())
        return -1;
    for (qsizetype i = first; i < last; ++i)
        if (lines[i].kind == Line::Kind::Key && sameName(lines[i].name, wanted))
            return i;
    return -1;
}

// A line without a trailing LF, such as the file's last line or a lone CR, gets CR LF. Without
// this, a line appended after it would join it on disk.
void ensureLineEnd(Line& line) {
    if (!line.end.endsWith('\n'))
        line.end = kCrLf.toByteArray();
}

Line newLine(const QString& text) {
    Line line;
    line.text = win1252::encode(text);
    line.end = kCrLf.toByteArray();
    // Classifying the new line sets its kind, name and valueStart, so a later step in the same
    // call can find and edit it.
    classify(line);
    return line;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::exists() const {
    return QFileInfo(m_path).isFile();
}

QString IniFile::readString(QStringView section, QStringView key, const QString& def) const {
    const QList<Line> lines = parse(readAllBytes(m_path));
    qsizetype header = 0, last = 0;
    if (!findSection(lines, section, header, last))
        return def;
    const qsizetype k = findKey(lines, header + 1, last, key);
    return k < 0 ? def : lines[k].value;
}

void IniFile::writeString(QStringView section, QStringView key, const QString& value) {
    QByteArray original;
    if (QFileInfo::exists(m_path)) {
        QFile file(m_path);
        // Unlike the read methods, an existing file that cannot be read fails here. Treating it as
        // empty would overwrite its contents with a single key.
        if (!file.open(QIODevice::ReadOnly))
            throw IniFileError(u"Não foi possível ler o arquivo: "_s + QDir::toNativeSeparators(m_path) +
                               u" ("_s + file.errorString() + u')');
        original = file.readAll();
    }
    QList<Line> lines = parse(original);

    QString cleanValue = value;
    cleanValue.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString keyName = trimBlanks(key).toString();
    const QString sectionName = trimBlanks(section).toString();

    qsizetype header = 0, last = 0;
    if (findSection(lines, sectionName, header, last)) {
        const qsizetype k = findKey(lines, header + 1, last, keyName);
        if (k >= 0) {
            Line& line = lines[k];
            // Keeps every byte up to valueStart along with the line's own end. Trailing blanks
            // after the old value are dropped together with it.
            line.text = line.text.left(line.valueStart) + win1252::encode(cleanValue);
            // Reclassifying refreshes value and kind so that they match the new text.
            classify(line);
        } else {
            // Trailing comments and blank lines stay below the new key. With header, "a=1", "",
            // ";x", after is the index of "a=1", so the key goes before the blank line.
            qsizetype after = header;
            for (qsizetype i = header + 1; i < last; ++i)
                if (lines[i].kind == Line::Kind::Key || lines[i].kind == Line::Kind::Other)
                    after = i;
            // The line at after may be the last line of the file with no end.
            ensureLineEnd(lines[after]);
            lines.insert(after + 1, newLine(keyName + u'=' + cleanValue));
        }
    } else {
        // An empty file gets no leading blank line. A file whose last line is already blank gets
        // no second one.
        if (!lines.isEmpty()) {
            ensureLineEnd(lines.last());
            if (lines.last().kind != Line::Kind::Blank)
                lines.append(newLine(QString()));
        }
        lines.append(newLine(u'[' + sectionName + u']'));
        lines.append(newLine(keyName + u'=' + cleanValue));
    }

    const QByteArray updated = serialize(lines);
    // The isFile() check means a missing file is still written even when nothing would change.
    if (updated == original && QFileInfo(m_path).isFile())
        return; // nothing changes: leave the file (and its time stamp) alone

    QSaveFile file(m_path);
    // If no temporary file can be created beside the target, QSaveFile writes the target directly
    // and loses the atomic replace.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        throw IniFileError(u"Não foi possível gravar o arquivo: "_s + QDir::toNativeSeparators(m_path) +
                           u" ("_s + file.errorString() + u')');
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Line& line : parse(readAllBytes(m_path)))
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

QList<std::pair<QString, QString>> IniFile::readSection(QStringView section) const {
    QList<std::pair<QString, QString>> result;
    const QList<Line> lines = parse(readAllBytes(m_path));
    qsizetype header = 0, last = 0;
    if (!findSection(lines, section, header, last))
        return result;
    for (qsizetype i = header + 1; i < last; ++i) {
        const Line& line = lines[i];
        if (line.kind != Line::Kind::Key || line.name.isEmpty())
            continue;
        // This is a linear scan per key, so it is quadratic in the section's key count; it keeps
        // only the first key of each name, the same one findKey() returns.
        const bool seen = std::any_of(result.cbegin(), result.cend(),
                                      [&](const auto& kv) { return sameName(kv.first, line.name); });
        if (!seen)
            result.append({line.name, line.value});
    }
    return result;
}

QStringList IniFile::keys(QStringView section) const {
    QStringList names;
    for (const auto& kv : readSection(section))
        names.append(kv.first);
    return names;
}

bool IniFile::hasSection(QStringView section) const {
    qsizetype header = 0, last = 0;
    // Each has* call parses the whole file again. Callers checking many keys should use
    // readSection() once instead.
    return findSection(parse(readAllBytes(m_path)), section, header, last);
}

bool IniFile::hasKey(QStringView section, QStringView key) const {
    const QList<Line> lines = parse(readAllBytes(m_path));
    qsizetype header = 0, last = 0;
    return findSection(lines, section, header, last) && findKey(lines, header + 1, last, key) >= 0;
}
