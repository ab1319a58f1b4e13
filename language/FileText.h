#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A language file as bytes, and how its texts are encoded. A file that begins with the UTF-8
// byte-order mark holds UTF-8; any other file holds one byte per character in Windows-1252.
// Every byte that gives a file its shape (DLE, "ID=", CR, LF, digits) is ASCII in both, so a
// file is read record by record on its bytes and only the texts it gives are decoded.
namespace verbaris::file {

enum class Encoding
{
    Cp1252,
    Utf8
};

inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

class FileText
{
public:
    // The bytes of a file, its encoding told by its first bytes.
    explicit FileText(QByteArray bytes);
    // Text already decoded, carried as UTF-8 without a mark.
    static FileText FromText(const QString& text);

    Encoding encoding() const { return m_encoding; }
    const QByteArray& bytes() const { return m_bytes; }
    // Where the records begin: after the byte-order mark, if there is one.
    qsizetype start() const { return m_start; }

    // The text of the bytes from `from` up to `end`, where an ASCII byte (a DLE) stands: that
    // byte ends every field. Decoded as decoding the whole file would decode them.
    QString text(qsizetype from, qsizetype end) const;
    // The same into a buffer kept for the next call.
    void textInto(QString& out, qsizetype from, qsizetype end) const;

private:
    FileText(QByteArray bytes, Encoding encoding, qsizetype start);

    QByteArray m_bytes;
    Encoding m_encoding;
    qsizetype m_start;
};

// The whole file as text.
QString DecodeFile(const QByteArray& bytes);
// What Save writes for the text: Windows-1252, byte for byte, when every character fits it;
// else the byte-order mark and UTF-8, which carries every character.
QByteArray EncodeFile(const QString& text);

} // namespace verbaris::file
