/*
 * Converts between Windows-1252 bytes and UTF-16 text. Bytes outside 0x80..0x9F equal their code
 * point, as in Latin-1, while that range goes through the 32-entry table, whose zero entries keep
 * the byte as its C1 control. Encoding reverses this and writes '?' for anything without a byte;
 * encode is appendEncoded on an empty array.
 */
#include "db/Win1252.h"

#include <array>

namespace win1252 {
namespace {

// 0x80..0x9F; 0 marks the five undefined positions, kept as the C1 control.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Searches the table linearly, so a character equal to kHigh[3] becomes byte 0x83.
char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    // A C1 control whose slot is zero comes back as the same byte, so decoding then encoding keeps
    // it; a C1 control whose slot is filled becomes '?'.
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] == 0)
        return static_cast<char>(c);
    return '?';
}

} // namespace

QString decode(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        char16_t c = b;
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            c = kHigh[b - 0x80];
        dst[i] = QChar(c);
    }
    return out;
}

void appendEncoded(QByteArray& out, QStringView text) {
    // Every line of every file passes here: one resize and a plain loop,
    // not an append per character.
    const qsizetype start = out.size();
    // Sized for one byte per UTF-16 unit; a surrogate pair yields one byte from two units, and the
    // truncate at the end drops the surplus.
    out.resize(start + text.size());
    char* dst = out.data() + start;
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]))
            ++i; // one character outside the code page
        *dst++ = QChar::isSurrogate(c) ? '?' : encodeOne(c);
    }
    out.truncate(dst - out.data());
}

QByteArray encode(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    appendEncoded(out, text);
    return out;
}

} // namespace win1252
