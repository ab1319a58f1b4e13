/*
 * Splits the bytes of a language file into records and fields without copying them, giving back
 * offsets into the buffer. The cursor goes from marker to marker and looks up each record's end
 * through a remembered search. A field reader walks DLE-closed fields from whatever offset its
 * caller picks.
 */
#include "RecordCursor.h"

#include <QByteArrayMatcher>

namespace verbaris::file {

namespace {
// Searched for once a record: their skip tables are made once.
const QByteArrayMatcher MarkerSearch(MarkerBytes.data(), MarkerBytes.size());
const QByteArrayMatcher RecordEndSearch(RecordEndBytes.data(), RecordEndBytes.size());

qsizetype Find(const QByteArrayMatcher& matcher, QByteArrayView buffer, qsizetype from)
{
    return matcher.indexIn(buffer.data(), buffer.size(), from);
}
} // namespace

std::optional<Record> RecordCursor::next()
{
    const qsizetype m = Find(MarkerSearch, m_buffer, m_from);
    if (m < 0)
        return std::nullopt;
    const qsizetype typeAt = m + MarkerBytes.size();
    const qsizetype p1 = m_buffer.indexOf(DleByte, typeAt);
    const qsizetype p2 = p1 < 0 ? -1 : m_buffer.indexOf(DleByte, p1 + 1);
    // Every later marker would end its NAME at or after this one's: none can be whole.
    if (p2 < 0) {
        m_from = m_buffer.size();
        return std::nullopt;
    }
    // One byte past the marker's start, not past the record, so that a marker inside an unended
    // record's REST is still found.
    m_from = m + 1;
    return Record{typeAt, p1, p2, recordEnd(p2 + 1)};
}

qsizetype RecordCursor::recordEnd(qsizetype from)
{
    // A search from 10 that found 50 also answers for 30, while 9 or 51 search anew; a -1 answers
    // for every later start.
    const bool known =
        m_endSearchedFrom >= 0 && from >= m_endSearchedFrom && (m_end < 0 || from <= m_end);
    if (!known) {
        m_endSearchedFrom = from;
        m_end = Find(RecordEndSearch, m_buffer, from);
    }
    return m_end;
}

std::optional<FieldReader::Field> FieldReader::next()
{
    const qsizetype end = m_buffer.indexOf(DleByte, m_at);
    if (end < 0)
        return std::nullopt;
    const Field field{m_at, end, m_buffer.sliced(end + 1).startsWith("\r\n")};
    m_at = end + 1;
    return field;
}

std::optional<int> FieldNumber(QByteArrayView digits)
{
    // Five digits stay under 100000, so n cannot overflow before the range test: 007 gives 7,
    // 32768 nothing.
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
