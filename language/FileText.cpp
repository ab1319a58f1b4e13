#include "FileText.h"

#include "Cp1252.h"

#include <QStringDecoder>

namespace verbaris::file {

namespace {

// Stateless, and keeping a byte-order mark inside the file as the character it is.
QString FromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool IsAscii(QByteArrayView bytes)
{
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80)
            return false;
    return true;
}

} // namespace

FileText::FileText(QByteArray bytes) : m_bytes(std::move(bytes))
{
    const bool marked = m_bytes.startsWith(Utf8Bom);
    m_encoding = marked ? Encoding::Utf8 : Encoding::Cp1252;
    m_start = marked ? 3 : 0;
}

FileText::FileText(QByteArray bytes, Encoding encoding, qsizetype start)
    : m_bytes(std::move(bytes)), m_encoding(encoding), m_start(start)
{
}

FileText FileText::FromText(const QString& text)
{
    return FileText(text.toUtf8(), Encoding::Utf8, 0);
}

void FileText::textInto(QString& out, qsizetype from, qsizetype end) const
{
    const QByteArrayView field = QByteArrayView(m_bytes).sliced(from, end - from);
    if (m_encoding == Encoding::Cp1252 || IsAscii(field)) {
        out.resize(field.size());
        cp1252::DecodeInto(field, out.data());
        return;
    }
    // With the byte that ends the field, a sequence cut short at the end decodes as it does
    // within the whole file.
    const QString decoded = FromUtf8(QByteArrayView(m_bytes).sliced(from, end - from + 1));
    out = QStringView(decoded).chopped(1).toString();
}

QString FileText::text(qsizetype from, qsizetype end) const
{
    // Made to its size: the window keeps it, and a hundred thousand of them may be read.
    QString out(end - from, Qt::Uninitialized);
    textInto(out, from, end);
    return out;
}

QString DecodeFile(const QByteArray& bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return FromUtf8(QByteArrayView(bytes).sliced(3));
    return cp1252::Decode(bytes);
}

QByteArray EncodeFile(const QString& text)
{
    if (cp1252::Fits(text))
        return cp1252::Encode(text);
    return Utf8Bom + text.toUtf8();
}

} // namespace verbaris::file
