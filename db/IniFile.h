#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <stdexcept>
#include <utility>

// Failure to write an INI file (the folder is missing, no permission, disk full).
class IniFileError : public std::runtime_error {
public:
    explicit IniFileError(const QString& message);
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// An INI file with the semantics of the Windows profile functions
// (GetPrivateProfileString / WritePrivateProfileString):
//
// - section and key names are compared case-insensitively, after trimming the
//   surrounding blanks of both the requested and the stored name;
// - a value is the text after the first '=' with its surrounding blanks trimmed,
//   otherwise taken as it stands: backslashes kept, no escapes, no quote removal;
// - the first section of a name and, inside it, the first key of a name count;
// - lines starting with ';' (after leading blanks) are comments; a line that is
//   neither a section header, a key nor a comment is kept but never matches;
// - a missing or unreadable file reads as empty (every key gives the default).
//
// The file is encoded in Windows-1252. Nothing is cached or kept open: each call
// opens, reads (and for writes, rewrites) and closes the file.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const noexcept { return m_path; }
    bool exists() const;

    // The value of the key, or def when the section or the key is absent.
    // A key that is present with an empty value gives the empty text.
    QString readString(QStringView section, QStringView key, const QString& def = {}) const;

    // Sets one key. Every other byte of the file stays as it was: other keys,
    // sections, comments, blank lines, order and line ends. The line of an
    // existing key keeps its key spelling, the blanks around '=' and its line
    // end; only the value is replaced. A new key goes after the last key line of
    // its section (right after the header when it has none); a new section goes
    // at the end of the file, after a blank line. New lines end in CR LF.
    // The first write creates the file, not its folder. Line breaks inside the
    // value would split the line and are written as blanks.
    // The file is replaced through QSaveFile. Throws IniFileError on failure.
    void writeString(QStringView section, QStringView key, const QString& value);

    // Names of the sections in file order, each name once (first spelling).
    QStringList sections() const;
    // Names of the keys of a section in file order, each once (first spelling).
    QStringList keys(QStringView section) const;
    bool hasSection(QStringView section) const;
    bool hasKey(QStringView section, QStringView key) const;
    // All keys of a section with their values, in file order, first occurrence of
    // each name only; one read of the file for callers that need many keys.
    QList<std::pair<QString, QString>> readSection(QStringView section) const;

private:
    QString m_path;
};
