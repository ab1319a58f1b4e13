/*
 * Converts between UTF-16 text and code page bytes. Both directions rest on one table for 0x80 to
 * 0x9F and pass the other values through as they are.
 */
#include "Cp1252.h"

#include <array>
#include <optional>

namespace verbaris::cp1252 {

namespace {

// 0x80..0x9F; the rest of the code page is Latin-1. Unassigned bytes map to themselves.
constexpr std::array<char16_t, 32> High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> ToByte(char16_t c)
{
    // Values equal to their byte leave here; the rest are searched for in High. U+20AC is found at
    // 0 and gives 0x80, while U+0080 is not in the table and gives nothing.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < int(High.size()); ++i)
        if (High[i] == c)
            return char(0x80 + i);
    return std::nullopt;
}

} // namespace

QChar ToChar(unsigned char b)
{
    return QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
}

void DecodeInto(QByteArrayView bytes, QChar* out)
{
    // Built once, on the first call, so that the loop below is a plain lookup for each byte.
    static const std::array<char16_t, 256> chars = [] {
        std::array<char16_t, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[b] = ToChar(static_cast<unsigned char>(b)).unicode();
        return table;
    }();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(chars[static_cast<unsigned char>(bytes[i])]);
}

QString Decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    DecodeInto(bytes, text.data());
    return text;
}

QByteArray Encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // Works by UTF-16 unit, so a character stored as a surrogate pair becomes two question marks.
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = ToByte(text[i].unicode()).value_or('?');
    return bytes;
}

bool Fits(QStringView text)
{
    for (QChar c : text)
        if (!ToByte(c.unicode()))
            return false;
    return true;
}

} // namespace verbaris::cp1252
