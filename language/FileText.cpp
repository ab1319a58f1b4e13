#include "FileText.h"

#include "Cp1252.h"

#include <QStringDecoder>
#include <QtEndian>

namespace verbaris::file {

namespace {

constexpr char Utf16LEBom[] = "\xFF\xFE";
constexpr char Utf16BEBom[] = "\xFE\xFF";

// Stateless, and keeping a byte-order mark at the start as the character it is.
QString FromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// The length of the valid UTF-8 sequence at the start of the bytes, or 0: the well-formed
// sequences of the Unicode standard, no overlong forms, no surrogates, nothing above U+10FFFF.
qsizetype Utf8Length(const unsigned char* p, qsizetype left)
{
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    const auto tail = [&](qsizetype i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (b >= 0xC2 && b <= 0xDF)
        return tail(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 2 || (b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F))
            return 0;
        return tail(1) && tail(2) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 2 || (b == 0xF0 && p[1] < 0x90) || (b == 0xF4 && p[1] > 0x8F))
            return 0;
        return tail(1) && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

QString DecodeUtf8Escaped(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype run = 0; // where the valid bytes not yet decoded begin
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype n = Utf8Length(p + i, bytes.size() - i);
        if (n > 0) {
            i += n;
            continue;
        }
        text += FromUtf8(bytes.sliced(run, i - run));
        text += QChar(0xDC00 + p[i]);
        run = ++i;
    }
    return text + FromUtf8(bytes.sliced(run));
}

// The code units of a UTF-16 file after its mark, as they are, halves of pairs included; an odd
// last byte becomes U+D800, which no valid text holds.
QString Utf16Units(QByteArrayView body, bool bigEndian)
{
    const qsizetype units = body.size() / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < units; ++i) {
        const uchar* at = reinterpret_cast<const uchar*>(body.data()) + 2 * i;
        out[i] = QChar(bigEndian ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at));
    }
    if (body.size() % 2)
        text += QChar(0xD800);
    return text;
}

// UTF-8 of any code units: a half of a surrogate pair without its other half takes the three
// bytes its value would, which UTF-8 does not allow, so that the text holding it reads as
// invalid.
QByteArray LooseUtf8(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

Encoding EncodingOf(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return Encoding::Utf8;
    if (bytes.startsWith(Utf16LEBom))
        return Encoding::Utf16LE;
    if (bytes.startsWith(Utf16BEBom))
        return Encoding::Utf16BE;
    if (!IsAscii(bytes) && bytes.isValidUtf8())
        return Encoding::Utf8Unmarked;
    return Encoding::Cp1252;
}

} // namespace

QString EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Cp1252:
        return QStringLiteral("Windows-1252");
    case Encoding::Utf8:
        return QStringLiteral("UTF-8 with a byte-order mark");
    case Encoding::Utf8Unmarked:
        return QStringLiteral("UTF-8 without a byte-order mark");
    case Encoding::Utf16LE:
        return QStringLiteral("UTF-16LE with a byte-order mark");
    case Encoding::Utf16BE:
        return QStringLiteral("UTF-16BE with a byte-order mark");
    }
    Q_UNREACHABLE();
}

bool IsAscii(QByteArrayView bytes)
{
    // Or-ed together first: the loop has no early exit, which the compiler makes wide.
    unsigned char any = 0;
    for (char b : bytes)
        any |= static_cast<unsigned char>(b);
    return any < 0x80;
}

FileText::FileText(QByteArray bytes) : m_encoding(EncodingOf(bytes)), m_start(0)
{
    switch (m_encoding) {
    case Encoding::Utf8:
        m_start = 3;
        m_bytes = std::move(bytes);
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        m_bytes =
            LooseUtf8(Utf16Units(QByteArrayView(bytes).sliced(2), m_encoding == Encoding::Utf16BE));
        break;
    default:
        m_bytes = std::move(bytes);
    }
}

FileText::FileText(QByteArray bytes, Encoding encoding, qsizetype start)
    : m_bytes(std::move(bytes)), m_encoding(encoding), m_start(start)
{
}

FileText FileText::FromText(const QString& text)
{
    return FileText(LooseUtf8(text), Encoding::Utf8Unmarked, 0);
}

bool FileText::valid(qsizetype from, qsizetype end) const
{
    if (m_encoding == Encoding::Cp1252)
        return true;
    const QByteArrayView field = QByteArrayView(m_bytes).sliced(from, end - from);
    return IsAscii(field) || field.isValidUtf8();
}

QString FileText::text(qsizetype from, qsizetype end) const
{
    const QByteArrayView field = QByteArrayView(m_bytes).sliced(from, end - from);
    if (m_encoding == Encoding::Cp1252)
        return cp1252::Decode(field);
    return FromUtf8(field);
}

QString DecodeFile(const QByteArray& bytes)
{
    switch (EncodingOf(bytes)) {
    case Encoding::Utf8:
        return DecodeUtf8Escaped(QByteArrayView(bytes).sliced(3));
    case Encoding::Utf8Unmarked:
        return FromUtf8(bytes);
    case Encoding::Utf16LE:
        return Utf16Units(QByteArrayView(bytes).sliced(2), false);
    case Encoding::Utf16BE:
        return Utf16Units(QByteArrayView(bytes).sliced(2), true);
    case Encoding::Cp1252:
        break;
    }
    return cp1252::Decode(bytes);
}

QByteArray EncodeFile(const QString& text)
{
    if (cp1252::Fits(text)) {
        QByteArray bytes = cp1252::Encode(text);
        // Rare, but such bytes would read back as UTF-8.
        if (EncodingOf(bytes) == Encoding::Cp1252)
            return bytes;
    }
    return Utf8Bom + text.toUtf8();
}

} // namespace verbaris::file
