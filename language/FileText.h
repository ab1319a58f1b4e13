#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A language file as bytes, and how its texts are encoded. A file that begins with a byte-order
// mark holds what the mark says: UTF-8, or UTF-16 in either byte order. A file without one holds
// UTF-8 when it is valid UTF-8 and has a byte above 127, else one byte per character in
// Windows-1252. Every byte that gives a file its shape (DLE, "ID=", CR, LF, digits) is ASCII in
// UTF-8 and Windows-1252, so a file is read record by record on its bytes and only the texts it
// gives are decoded; a UTF-16 file is read as UTF-8 made from it.
namespace verbaris::file {

enum class Encoding
{
    Cp1252,
    Utf8,         // after its byte-order mark
    Utf8Unmarked, // valid UTF-8, no mark
    Utf16LE,      // after its byte-order mark
    Utf16BE
};

// "Windows-1252", "UTF-8 with a byte-order mark", ...
QString EncodingName(Encoding encoding);

inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

class FileText
{
public:
    // The bytes of a file, its encoding told by its first bytes, or by all of them.
    explicit FileText(QByteArray bytes);
    // Text already decoded, carried as UTF-8 without a mark.
    static FileText FromText(const QString& text);

    Encoding encoding() const { return m_encoding; }
    // The bytes records are read on: the file's own, or for UTF-16 the UTF-8 made from it.
    const QByteArray& bytes() const { return m_bytes; }
    // Where the records begin: after the byte-order mark, if there is one.
    qsizetype start() const { return m_start; }

    // Whether the bytes from `from` up to `end` are text of the file's encoding: always in
    // Windows-1252; for the others valid UTF-8. A half of a UTF-16 surrogate pair, or a file of
    // an odd number of bytes after a UTF-16 mark, makes its text invalid.
    bool valid(qsizetype from, qsizetype end) const;
    // The text of the bytes from `from` up to `end`, which are valid.
    QString text(qsizetype from, qsizetype end) const;

private:
    FileText(QByteArray bytes, Encoding encoding, qsizetype start);

    QByteArray m_bytes;
    Encoding m_encoding;
    qsizetype m_start;
};

// The whole file as text. Bytes that are no text of the file's encoding come out as halves of
// surrogate pairs, which no valid text holds: a byte of invalid UTF-8 as U+DC80 + its value less
// 128, the odd last byte of a UTF-16 file as U+D800; UTF-16's own halves stay as they are.
QString DecodeFile(const QByteArray& bytes);
// What Save writes for the text: Windows-1252, byte for byte, when every character fits it and
// the bytes would not read as UTF-8; else the byte-order mark and UTF-8, which carries every
// character.
QByteArray EncodeFile(const QString& text);

// Whether every byte is below 128.
bool IsAscii(QByteArrayView bytes);

} // namespace verbaris::file
