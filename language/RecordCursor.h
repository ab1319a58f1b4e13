#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reading a language file record by record, on its bytes. A record starts at its marker DLE
// "ID=" DLE; its TYPE and NAME are the fields up to the next two DLEs; its REST runs to the
// first DLE CR LF after NAME. Records are found by their markers alone, so text outside them is
// passed over, and a record whose end is missing runs on into the next one, as a scan from each
// marker would. Positions are offsets into the whole file.
namespace verbaris::file {

// The same in the text Save writes.
inline constexpr QChar DLE(0x10);
inline const QString Marker = QStringLiteral("\x10ID=\x10");

inline constexpr char DleByte = 0x10;
inline constexpr QByteArrayView MarkerBytes("\x10ID=\x10", 5);
inline constexpr QByteArrayView RecordEndBytes("\x10\r\n", 3);

struct Record
{
    qsizetype type; // where TYPE begins
    qsizetype p1;   // the DLE after TYPE
    qsizetype p2;   // the DLE after NAME
    // The DLE of the DLE CR LF that ends REST; -1 when the record never ends.
    qsizetype restEnd;

    qsizetype fields() const { return p2 + 1; } // where REST begins
    bool endedProperly() const { return restEnd >= 0; }
};

class RecordCursor
{
public:
    RecordCursor(QByteArrayView buffer, qsizetype from) : m_buffer(buffer), m_from(from) {}

    // The next record whose TYPE and NAME are whole; empty after the last one.
    std::optional<Record> next();
    // The first DLE CR LF at or after a position; -1 when there is none.
    qsizetype recordEnd(qsizetype from);
    QByteArrayView buffer() const { return m_buffer; }

private:
    QByteArrayView m_buffer;
    qsizetype m_from;
    // The last end found, and where that search began: every position between them has none,
    // which keeps a file of records without ends linear.
    qsizetype m_endSearchedFrom = -1;
    qsizetype m_end = -1;
};

// The DLE-closed fields from a position on, each telling whether CR LF follows its DLE.
class FieldReader
{
public:
    struct Field
    {
        qsizetype from;
        qsizetype end;   // the position of its closing DLE
        bool endsRecord; // CR LF follows that DLE
    };

    FieldReader(QByteArrayView buffer, qsizetype from) : m_buffer(buffer), m_at(from) {}
    // Empty when no DLE closes the next field.
    std::optional<Field> next();

private:
    QByteArrayView m_buffer;
    qsizetype m_at;
};

// An index or item number: one to five decimal digits, at most 32767.
std::optional<int> FieldNumber(QByteArrayView digits);

bool StartsWithDigit(QByteArrayView text);

} // namespace verbaris::file
