#include "RecordCursor.h"

#include <QStringMatcher>

namespace verbaris::file {

namespace {
// Searched for once a record: their skip tables are made once.
const QStringMatcher MarkerSearch(Marker);
const QStringMatcher RecordEndSearch(RecordEnd);
} // namespace

std::optional<Record> RecordCursor::next()
{
    const qsizetype m = MarkerSearch.indexIn(m_buffer, m_from);
    if (m < 0)
        return std::nullopt;
    const qsizetype p1 = m_buffer.indexOf(DLE, m + Marker.size());
    const qsizetype p2 = p1 < 0 ? -1 : m_buffer.indexOf(DLE, p1 + 1);
    // Every later marker would end its NAME at or after this one's: none can be whole.
    if (p2 < 0) {
        m_from = m_buffer.size();
        return std::nullopt;
    }
    m_from = m + 1;
    const qsizetype typeAt = m + Marker.size();
    return Record{m_buffer.mid(typeAt, p2 - typeAt), m_buffer.mid(typeAt, p1 - typeAt),
                  m_buffer.mid(p1 + 1, p2 - p1 - 1), p2 + 1, upToRecordEnd(p2 + 1)};
}

std::optional<QStringView> RecordCursor::upToRecordEnd(qsizetype from)
{
    const bool known =
        m_endSearchedFrom >= 0 && from >= m_endSearchedFrom && (m_end < 0 || from <= m_end);
    if (!known) {
        m_endSearchedFrom = from;
        m_end = RecordEndSearch.indexIn(m_buffer, from);
    }
    if (m_end < 0)
        return std::nullopt;
    return m_buffer.mid(from, m_end - from);
}

std::optional<FieldReader::Field> FieldReader::next()
{
    const qsizetype end = m_buffer.indexOf(DLE, m_at);
    if (end < 0)
        return std::nullopt;
    const Field field{m_buffer.mid(m_at, end - m_at), end, m_buffer.mid(end + 1, 2) == u"\r\n"};
    m_at = end + 1;
    return field;
}

std::optional<int> FieldNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int n = digits.toInt();
    return n <= 32767 ? std::optional(n) : std::nullopt;
}

bool StartsWithDigit(QStringView text)
{
    return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9';
}

} // namespace verbaris::file
