#include "export/Encoding.h"

#include "db/Routines.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace enc {
namespace {

// Accented letters and their plain letter. Every listed character lies in
// U+00C0..U+00FF, so the lookup is a 64-entry table built from these rows.
struct AccentRow {
    std::u16string_view from;
    char16_t to;
};

constexpr AccentRow kAccentRows[] = {
    {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'}, {u"ÉÊÈË", u'E'}, {u"íîìï", u'i'}, {u"ÍÎÌÏ", u'I'},
    {u"óôõòö", u'o'},  {u"ÓÔÕÒÖ", u'O'},  {u"úûùü", u'u'}, {u"ÚÛÙÜ", u'U'}, {u"ç", u'c'},    {u"Ç", u'C'},
    {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},   {u"Ý", u'Y'},
};

constexpr char16_t kAccentFirst = 0xC0;

constexpr std::array<char16_t, 64> kAccentTable = [] {
    std::array<char16_t, 64> table{};
    for (const AccentRow& row : kAccentRows)
        for (const char16_t c : row.from)
            table[c - kAccentFirst] = row.to;
    return table;
}();

constexpr char16_t plainLetter(char16_t c) {
    if (c >= kAccentFirst && c <= 0xFF) {
        const char16_t plain = kAccentTable[c - kAccentFirst];
        return plain ? plain : c;
    }
    return c;
}

// One character to one character, so lengths never change (ß stays ß). In
// Latin-1 only letters whose capital is also Latin-1 change, which keeps the
// output inside the code page of the files.
char16_t upperOf(char16_t c) {
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
    if (c <= 0xFF)
        return (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? char16_t(c - 0x20) : c;
    if (QChar::isSurrogate(c))
        return c;
    const char32_t upper = QChar::toUpper(char32_t(c));
    return upper <= 0xFFFF ? char16_t(upper) : c;
}

constexpr std::array<char16_t, 256> kPlainUpperLatin1 = [] {
    std::array<char16_t, 256> table{};
    for (char16_t c = 0; c < 256; ++c) {
        char16_t p = plainLetter(c);
        if (p >= u'a' && p <= u'z')
            p = char16_t(p - 0x20);
        else if (p >= 0xE0 && p <= 0xFE && p != 0xF7)
            p = char16_t(p - 0x20);
        table[c] = p;
    }
    return table;
}();

inline char16_t plainUpper(char16_t c) {
    return c < 256 ? kPlainUpperLatin1[c] : upperOf(c);
}

// Characters CleanText turns into one blank.
constexpr bool becomesBlank(char16_t c) {
    return c == u' ' || c == u'\'' || c == u'"' || c == u'\\' || c == u'/' || c == u'\r';
}

// What survives of a character in NumberField: dots, hyphens and everything
// that becomes a blank are gone.
constexpr bool keptInNumber(char16_t c) {
    return c != u'.' && c != u'-' && !becomesBlank(c);
}

constexpr bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// CleanText, optionally without CR/LF first, fitted to width when width >= 0.
// Trimming happens up front: a leading or trailing run of characters that
// vanish (hyphens) or turn into blanks is exactly what the trim removes.
QString clean(QStringView text, bool dropLineBreaks, int width) {
    const auto vanishes = [dropLineBreaks](char16_t c) {
        return c == u'-' || (dropLineBreaks && (c == u'\r' || c == u'\n'));
    };
    qsizetype begin = 0, end = text.size();
    while (begin < end && (vanishes(text[begin].unicode()) || becomesBlank(text[begin].unicode())))
        ++begin;
    while (end > begin && (vanishes(text[end - 1].unicode()) || becomesBlank(text[end - 1].unicode())))
        --end;

    const qsizetype size = width >= 0 ? width : end - begin;
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (qsizetype i = begin; i < end && n < size; ++i) {
        const char16_t c = text[i].unicode();
        if (vanishes(c))
            continue;
        dst[n++] = becomesBlank(c) ? u' ' : plainUpper(c);
    }
    if (width >= 0)
        std::fill(dst + n, dst + size, u' ');
    else
        out.truncate(n);
    return out;
}

// The characters of text that pass keep(), mapped, zero-padded on the left to
// width; cut to width when cut is set.
template <typename Keep, typename Map>
QString zeroPadded(QStringView text, int width, bool cut, Keep keep, Map map) {
    qsizetype count = 0;
    for (const QChar c : text)
        count += keep(c.unicode()) ? 1 : 0;
    const qsizetype w = std::max(width, 0);
    const qsizetype size = cut ? w : std::max(count, w);
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const qsizetype zeros = size > count ? size - count : 0;
    std::fill(dst, dst + zeros, u'0');
    qsizetype n = zeros;
    for (qsizetype i = 0; i < text.size() && n < size; ++i) {
        const char16_t c = text[i].unicode();
        if (keep(c))
            dst[n++] = map(c);
    }
    return out;
}

template <typename Keep> QString filtered(QStringView text, Keep keep) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (const QChar c : text)
        if (keep(c.unicode()))
            dst[n++] = c.unicode();
    out.truncate(n);
    return out;
}

void putTwoDigits(char16_t* dst, int value) {
    dst[0] = char16_t(u'0' + value / 10);
    dst[1] = char16_t(u'0' + value % 10);
}

} // namespace

QString OnlyDigits(QStringView text) {
    return filtered(text, isDigit);
}

QString RemoveAccents(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        dst[i] = plainLetter(text[i].unicode());
    return out;
}

QString PadZeros(QStringView text, int width) {
    return zeroPadded(
        text, width, false, [](char16_t) { return true; }, [](char16_t c) { return c; });
}

QString RemoveLineBreaks(QStringView text) {
    return filtered(text, [](char16_t c) { return c != u'\r' && c != u'\n'; });
}

QString RemoveDots(QStringView text) {
    return filtered(text, [](char16_t c) { return c != u'.'; });
}

QString CleanText(QStringView text) {
    return clean(text, false, -1);
}

QString NumberField(QStringView text, int width) {
    return zeroPadded(text, width, false, keptInNumber, plainUpper);
}

QString TextField(int width, QStringView text) {
    const qsizetype size = std::max(width, 0);
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const qsizetype n = std::min(size, text.size());
    std::copy_n(reinterpret_cast<const char16_t*>(text.data()), n, dst);
    std::fill(dst + n, dst + size, u' ');
    return out;
}

QString DateField(QDate date) {
    if (!date.isValid())
        date = QDate(1899, 12, 30);
    const int year = date.year();
    if (year < 0 || year > 9999) // outside what the database can hold
        return date.toString(u"ddMMyyyy");
    QString out(8, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    putTwoDigits(dst, date.day());
    putTwoDigits(dst + 2, date.month());
    putTwoDigits(dst + 4, year / 100);
    putTwoDigits(dst + 6, year % 100);
    return out;
}

bool IsValidDate(QDate date) {
    return date.isValid() && date != QDate(1899, 12, 30);
}

QString CodeField(QStringView text, int width) {
    return zeroPadded(text, width, true, keptInNumber, plainUpper);
}

QString IntegerField(qint64 value, int width) {
    // The code recipe deletes the minus sign, so only the magnitude matters.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    std::array<char16_t, 20> buffer;
    std::size_t pos = buffer.size();
    do {
        buffer[--pos] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return CodeField(QStringView(buffer.data() + pos, qsizetype(buffer.size() - pos)), width);
}

QString Text(QStringView text, int width) {
    return clean(text, false, width);
}

QString FreeText(QStringView text, int width) {
    return clean(text, true, width);
}

QString Date(QDate date) {
    QString field = DateField(date);
    return field.size() == 8 ? field : TextField(8, field);
}

QString Money(const Decimal& value) {
    return CodeField(routines::Arredonda2(value, 2), 16);
}

QString Money(double value) {
    return CodeField(routines::Arredonda2(value, 2), 16);
}

QString Document(QStringView text, int width) {
    return zeroPadded(text, width, true, isDigit, [](char16_t c) { return c; });
}

QString Placeholder() {
    return QStringLiteral("000000");
}

} // namespace enc
