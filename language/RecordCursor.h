#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Reading a language file record by record. A record starts at its marker DLE "ID=" DLE; its
// TYPE and NAME are the fields up to the next two DLEs; its REST runs to the first DLE CR LF
// after NAME. Records are found by their markers alone, so text outside them is passed over,
// and a record whose end is missing runs on into the next one, as a scan from each marker would.
namespace verbaris::file {

inline constexpr QChar DLE(0x10);
inline const QString Marker = QStringLiteral("\x10ID=\x10");
inline const QString RecordEnd = QStringLiteral("\x10\r\n");

struct Record
{
    QStringView key; // TYPE, DLE, NAME
    QStringView type;
    QStringView name;
    qsizetype fields; // where the fields after NAME begin
    // Up to the record's closing DLE CR LF; empty when the record never ends.
    std::optional<QStringView> rest;
    bool endedProperly() const { return rest.has_value(); }
};

class RecordCursor
{
public:
    explicit RecordCursor(QStringView buffer) : m_buffer(buffer) {}

    // The next record whose TYPE and NAME are whole; empty after the last one.
    std::optional<Record> next();
    // The text from a position up to the next closing DLE CR LF, if there is one.
    std::optional<QStringView> upToRecordEnd(qsizetype from);
    QStringView buffer() const { return m_buffer; }

private:
    QStringView m_buffer;
    qsizetype m_from = 0;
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
        QStringView text;
        qsizetype end;   // the position of its closing DLE
        bool endsRecord; // CR LF follows that DLE
    };

    FieldReader(QStringView buffer, qsizetype from) : m_buffer(buffer), m_at(from) {}
    // Empty when no DLE closes the next field.
    std::optional<Field> next();

private:
    QStringView m_buffer;
    qsizetype m_at;
};

// An index or item number: one to five decimal digits, at most 32767.
std::optional<int> FieldNumber(QStringView digits);

bool StartsWithDigit(QStringView text);

} // namespace verbaris::file
