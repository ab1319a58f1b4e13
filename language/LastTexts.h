#pragma once

#include <QHash>
#include <QList>

#include <memory>

namespace verbaris::file {

// Numbered texts, each kept as where it begins in the file, where a later text for a number
// replaces the earlier one, kept in the order of their last setting: applying them gives what
// applying every one in file order gives. A few numbers are searched in place; a hash comes in
// only for a list that holds many.
class LastTexts
{
public:
    void put(int number, quint32 start)
    {
        if (const qsizetype found = find(number); found >= 0) {
            m_entries[found].replaced = true;
            ++m_replaced;
        }
        if (m_at)
            m_at->insert(number, m_entries.size());
        m_entries.append({number, start, false});
        // Replaced entries are dropped once they are the majority: a walk stays as long as
        // the texts that count, however often a number comes again.
        if (m_replaced > m_entries.size() / 2)
            compact();
        if (!m_at && m_entries.size() - m_replaced > SearchedInPlace)
            index();
    }

    template <class F> void forEach(F&& apply) const
    {
        for (const Entry& e : m_entries)
            if (!e.replaced)
                apply(e.number, e.start);
    }

private:
    static constexpr qsizetype SearchedInPlace = 16;

    qsizetype find(int number) const
    {
        if (m_at)
            return m_at->value(number, -1);
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].replaced && m_entries[i].number == number)
                return i;
        return -1;
    }

    void index()
    {
        m_at = std::make_unique<QHash<int, qsizetype>>();
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].replaced)
                m_at->insert(m_entries[i].number, i);
    }

    void compact()
    {
        m_entries.removeIf([](const Entry& e) { return e.replaced; });
        m_replaced = 0;
        if (m_at)
            index();
    }

    struct Entry
    {
        int number;
        quint32 start;
        bool replaced;
    };
    QList<Entry> m_entries;
    std::unique_ptr<QHash<int, qsizetype>> m_at;
    qsizetype m_replaced = 0;
};

} // namespace verbaris::file
