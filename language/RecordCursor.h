#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Reading a language file record by record, on its bytes. A record starts at its marker DLE
// "ID=" DLE; TYPE and NAME are the fields up to the next two DLEs; then come the fields of its
// texts, each closed by a DLE. The record ends at a line end (CR LF, LF or CR) or the end of the
// file right after the DLE that closes its last field: after its one text, or after the text of
// its last number/text pair; an item list may also end right after NAME, with no item. The line
// end that ends a record is never part of a text, nor is any DLE.
//
// A record is read as the fields of its TYPE's kind allow: one text; one number and one text for
// the controls of an array; number/text pairs for a text box, a tab strip, a tabbed dialog and a
// toolbar. A text may begin with a line end, so after a first field that is a number and whose
// DLE a line end follows, the record is taken as a number and a text if that reads as a whole
// record, else as that one field.
//
// After a whole record the next marker is searched past its line end, so that a text "ID=" is no
// marker; after a faulty one, from the byte after its marker, so that the record it ran into is
// still found. Positions are offsets into the whole file.
namespace verbaris::file {

struct ControlKind;
class FileText;

// The same in the text Save writes.
inline constexpr QChar DLE(0x10);
inline const QString Marker = QStringLiteral("\x10ID=\x10");

inline constexpr char DleByte = 0x10;
inline constexpr QByteArrayView MarkerBytes("\x10ID=\x10", 5);

// Why a record does not follow the format.
enum class Fault
{
    None,
    CutShort,     // the file ends inside it
    LineEndInKey, // its TYPE or NAME holds a line end: cut short, and another line follows
    NoLineEnd,    // its last field's DLE is followed by more than a line end
    BadNumber,    // an index or item number that is no number from 0 to 32767
};

enum class Shape
{
    NoItems, // an item list ended right after NAME
    One,     // one text
    Pairs    // number/text pairs: one for an array member, any for the kinds with items
};

struct Record
{
    qsizetype marker;
    qsizetype type; // where TYPE begins
    qsizetype p1;   // the DLE after TYPE
    qsizetype p2;   // the DLE after NAME
    Shape shape;
    qsizetype last; // the DLE that closes its last field
    Fault fault;
    qsizetype faultAt; // where the fault shows

    qsizetype fields() const { return p2 + 1; } // where its texts' fields begin
    bool whole() const { return fault == Fault::None; }
};

class RecordCursor
{
public:
    RecordCursor(QByteArrayView buffer, qsizetype from) : m_buffer(buffer), m_from(from)
    {
        m_outsideFrom = from;
    }

    // The next record, faulty ones too; empty after the last one.
    std::optional<Record> next();
    QByteArrayView buffer() const { return m_buffer; }
    // The first byte outside every record that is no line end, blank or tab; -1 for none yet.
    qsizetype firstOutside() const { return m_firstOutside; }

private:
    void parseTexts(Record& r, bool itemList, bool pairs) const;
    bool readPairs(Record& r, qsizetype numberEnd, bool pairs) const;
    void noteOutside(qsizetype to);

    QByteArrayView m_buffer;
    qsizetype m_from;
    qsizetype m_outsideFrom; // where text outside records may begin; -1 inside a faulty one
    qsizetype m_firstOutside = -1;
    QByteArrayView m_lastType;
    const ControlKind* m_lastKind = nullptr;
};

// The number/text pairs of a record of shape Pairs, in order.
class PairReader
{
public:
    struct Pair
    {
        int number;
        qsizetype from; // the text
        qsizetype end;  // its closing DLE
    };

    PairReader(QByteArrayView buffer, const Record& record)
        : m_buffer(buffer), m_at(record.fields()), m_last(record.last)
    {
    }
    // Empty after the last pair.
    std::optional<Pair> next();

private:
    QByteArrayView m_buffer;
    qsizetype m_at;
    qsizetype m_last;
};

// The first position of a byte at or after a position; -1 when there is none.
qsizetype IndexOf(QByteArrayView buffer, char c, qsizetype from);
// Whether a line end (CR or LF) stands at a position.
bool LineEndAt(QByteArrayView buffer, qsizetype at);
// The position after the line end at a position, CR LF counted as one; the position itself when
// none stands there.
qsizetype PastLineEnd(QByteArrayView buffer, qsizetype at);
// The line a position is on, counted from 1 at `from`: CR LF, LF and CR each end a line.
qsizetype LineOf(QByteArrayView buffer, qsizetype from, qsizetype at);

// What is wrong with a faulty record, in words.
QString FaultText(const FileText& file, const Record& record);

// An index or item number: one to five decimal digits, at most 32767.
std::optional<int> FieldNumber(QByteArrayView digits);

bool StartsWithDigit(QByteArrayView text);

} // namespace verbaris::file
