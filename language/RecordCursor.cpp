/*
 * Walks the bytes of a language file from marker to marker and turns each stretch into a Record of
 * offsets, copying no text. RecordCursor::next finds a marker and the two DLEs after it, looks up
 * the kind for TYPE, and lets parseTexts and readPairs settle where the record ends or what is
 * wrong with it. That outcome sets where the next search starts and whether the bytes between
 * records count as stray text. PairReader then walks the fields of a record already found whole,
 * and FaultText puts a fault into words.
 */
#include "RecordCursor.h"

#include "ControlKind.h"
#include "FileText.h"

#include <cstring>

namespace verbaris::file {

namespace {

qsizetype FindMarker(QByteArrayView buffer, qsizetype from)
{
    // A DLE is rare in a file but at its markers and field ends: memchr finds them quickly.
    for (qsizetype at = IndexOf(buffer, DleByte, from); at >= 0;
         at = IndexOf(buffer, DleByte, at + 1)) {
        // The DLE that closes a field looks the same as one that opens a marker, so all five bytes
        // are compared.
        if (buffer.sliced(at).startsWith(MarkerBytes))
            return at;
    }
    return -1;
}

bool HoldsLineEnd(QByteArrayView field)
{
    for (char c : field)
        if (c == '\r' || c == '\n')
            return true;
    return false;
}

bool Blank(char c)
{
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

} // namespace

// memchr itself: Qt's indexOf(char) goes the long way round for one byte.
qsizetype IndexOf(QByteArrayView buffer, char c, qsizetype from)
{
    // A caller may pass a position just past the last DLE, which can be the buffer's size. Without
    // this test the length below could turn negative and become a huge size_t.
    if (from >= buffer.size())
        return -1;
    const void* at = std::memchr(buffer.data() + from, c, size_t(buffer.size() - from));
    return at ? static_cast<const char*>(at) - buffer.data() : -1;
}

bool LineEndAt(QByteArrayView buffer, qsizetype at)
{
    return at < buffer.size() && (buffer[at] == '\r' || buffer[at] == '\n');
}

qsizetype PastLineEnd(QByteArrayView buffer, qsizetype at)
{
    if (!LineEndAt(buffer, at))
        return at;
    // CR LF has to be skipped whole: stopping between the two would leave the LF to be taken for a
    // line end of its own.
    if (buffer[at] == '\r' && at + 1 < buffer.size() && buffer[at + 1] == '\n')
        return at + 2;
    return at + 1;
}

qsizetype LineOf(QByteArrayView buffer, qsizetype from, qsizetype at)
{
    qsizetype line = 1;
    for (qsizetype i = from; i < at; ++i) {
        if (buffer[i] == '\n' ||
            (buffer[i] == '\r' && (i + 1 >= buffer.size() || buffer[i + 1] != '\n')))
            ++line;
    }
    return line;
}

std::optional<Record> RecordCursor::next()
{
    const qsizetype m = FindMarker(m_buffer, m_from);
    // Done before the test for no marker, so that the bytes after the last record are looked at
    // too.
    noteOutside(m < 0 ? m_buffer.size() : m);
    if (m < 0)
        return std::nullopt;
    Record r{m, m + MarkerBytes.size(), -1, -1, Shape::One, -1, Fault::None, -1};
    r.p1 = IndexOf(m_buffer, DleByte, r.type);
    r.p2 = r.p1 < 0 ? -1 : IndexOf(m_buffer, DleByte, r.p1 + 1);
    if (r.p2 < 0) {
        // Every later marker would end its NAME at or after this one's: none can be whole.
        r.fault = Fault::CutShort;
        r.faultAt = m_buffer.size();
        m_from = m_buffer.size();
        m_outsideFrom = -1;
        return r;
    }
    // The span covers TYPE, its DLE and NAME in one go. When a record is cut short, the DLE taken
    // for p1 or p2 may belong to a later line, and the line end in between shows it.
    if (HoldsLineEnd(m_buffer.sliced(r.type, r.p2 - r.type))) {
        r.fault = Fault::LineEndInKey;
        r.faultAt = r.type;
    } else {
        const QByteArrayView type = m_buffer.sliced(r.type, r.p1 - r.type);
        // Records mostly come in runs of one type.
        if (!m_lastKind || type != m_lastType) {
            m_lastType = type;
            m_lastKind = &KindOf(type);
        }
        const ControlKind& kind = *m_lastKind;
        parseTexts(r, WritesItemList(kind), kind.items != Items::None);
    }
    if (r.whole()) {
        m_from = PastLineEnd(m_buffer, r.last + 1);
        m_outsideFrom = m_from;
    } else {
        // The DLE that ends this marker may begin the next one: in DLE "ID=" DLE "ID=" DLE the
        // second marker starts four bytes after the first, and a search from m + 5 would miss it.
        m_from = m + 1;
        // How far a faulty record reaches is unknown, so nothing counts as outside until a whole
        // record ends again.
        m_outsideFrom = -1;
    }
    return r;
}

void RecordCursor::noteOutside(qsizetype to)
{
    if (m_outsideFrom < 0 || m_firstOutside >= 0)
        return;
    for (qsizetype i = m_outsideFrom; i < to; ++i) {
        if (!Blank(m_buffer[i])) {
            m_firstOutside = i;
            return;
        }
    }
}

// Fills in the shape of the record's texts, or its fault.
void RecordCursor::parseTexts(Record& r, bool itemList, bool pairs) const
{
    const qsizetype s = r.fields();
    const auto endsAt = [&](qsizetype dle) {
        return dle + 1 >= m_buffer.size() || LineEndAt(m_buffer, dle + 1);
    };
    // Only for item lists: with the other kinds a line end here is the beginning of the text.
    if (itemList && (s >= m_buffer.size() || LineEndAt(m_buffer, s))) {
        r.shape = Shape::NoItems;
        r.last = r.p2;
        return;
    }
    const qsizetype d1 = IndexOf(m_buffer, DleByte, s);
    if (d1 < 0) {
        r.fault = Fault::CutShort;
        r.faultAt = m_buffer.size();
        return;
    }
    const QByteArrayView first = m_buffer.sliced(s, d1 - s);
    if (!FieldNumber(first)) {
        if (endsAt(d1)) {
            r.shape = Shape::One;
            r.last = d1;
        } else {
            r.fault = StartsWithDigit(first) ? Fault::BadNumber : Fault::NoLineEnd;
            // "40000" DLE "x" is reported as a bad number at the field itself, "Hello" DLE "x" as
            // a missing line end at the x.
            r.faultAt = StartsWithDigit(first) ? s : d1 + 1;
        }
        return;
    }
    // Tried on a copy, so that a fault met on the way is dropped if the record turns out to be one
    // text. Take the text "12", its DLE, CR LF and then another record: the next DLE found is that
    // record's marker, which "I" follows, so the reading as a pair fails and "12" stands as the
    // text.
    Record pairsRecord = r;
    if (readPairs(pairsRecord, d1, pairs)) {
        r = pairsRecord;
        r.shape = Shape::Pairs;
    } else if (endsAt(d1)) {
        r.shape = Shape::One;
        r.last = d1;
    } else {
        // Neither reading works: the fault from the attempt at pairs is kept, as it lies further
        // on than the first number.
        r = pairsRecord;
    }
}

// From the DLE after a number: its text, and for the kinds with pairs more pairs, until a
// text's DLE is followed by a line end or the file's end. False, with the fault, otherwise.
bool RecordCursor::readPairs(Record& r, qsizetype numberEnd, bool pairs) const
{
    for (;;) {
        const qsizetype textEnd = IndexOf(m_buffer, DleByte, numberEnd + 1);
        if (textEnd < 0) {
            r.fault = Fault::CutShort;
            r.faultAt = m_buffer.size();
            return false;
        }
        if (textEnd + 1 >= m_buffer.size() || LineEndAt(m_buffer, textEnd + 1)) {
            r.last = textEnd;
            return true;
        }
        if (!pairs) {
            r.fault = Fault::NoLineEnd;
            r.faultAt = textEnd + 1;
            return false;
        }
        // More follows the text's DLE, so it must be the next number, which needs a DLE of its
        // own.
        numberEnd = IndexOf(m_buffer, DleByte, textEnd + 1);
        if (numberEnd < 0) {
            r.fault = Fault::CutShort;
            r.faultAt = m_buffer.size();
            return false;
        }
        if (!FieldNumber(m_buffer.sliced(textEnd + 1, numberEnd - textEnd - 1))) {
            r.fault = Fault::BadNumber;
            r.faultAt = textEnd + 1;
            return false;
        }
    }
}

std::optional<PairReader::Pair> PairReader::next()
{
    // For a record of shape NoItems, last is p2 and the start is p2 + 1, so the first call already
    // comes back empty.
    if (m_at > m_last)
        return std::nullopt;
    const qsizetype numberEnd = IndexOf(m_buffer, DleByte, m_at);
    const qsizetype textEnd = IndexOf(m_buffer, DleByte, numberEnd + 1);
    // Read whole before: both are there, and the number is one.
    const Pair pair{*FieldNumber(m_buffer.sliced(m_at, numberEnd - m_at)), numberEnd + 1, textEnd};
    m_at = textEnd + 1;
    return pair;
}

std::optional<int> FieldNumber(QByteArrayView digits)
{
    // Five digits keep n at 99999 or below, so the sum cannot overflow. Leading zeros count as
    // digits: "00007" is 7, "000007" is refused.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n <= 32767 ? std::optional(n) : std::nullopt;
}

bool StartsWithDigit(QByteArrayView text)
{
    return !text.isEmpty() && text[0] >= '0' && text[0] <= '9';
}

} // namespace verbaris::file

namespace verbaris::file {

// Only for a record that has a fault: Fault::None ends at Q_UNREACHABLE.
QString FaultText(const FileText& file, const Record& record)
{
    switch (record.fault) {
    case Fault::CutShort:
        return QStringLiteral("the file ends inside the record");
    case Fault::LineEndInKey:
        return QStringLiteral("a line ends inside its type or name: the record is cut short");
    case Fault::NoLineEnd:
        return QStringLiteral("no line end after the DLE that closes its text");
    case Fault::BadNumber: {
        // The field may run to the end of the file when no DLE closes it; the message shows its
        // first 20 characters at most.
        const qsizetype end = IndexOf(file.bytes(), DleByte, record.faultAt);
        const QString field = file.text(record.faultAt, end < 0 ? file.bytes().size() : end);
        return "\"" + field.left(20) + "\" is no index or item number from 0 to 32767";
    }
    case Fault::None:
        break;
    }
    Q_UNREACHABLE();
}

} // namespace verbaris::file
