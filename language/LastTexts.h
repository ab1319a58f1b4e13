#pragma once

#include <QHash>
#include <QList>
#include <QStringView>

#include <optional>

namespace verbaris::file {

// Numbered texts where a later text for a number replaces the earlier one, kept in the order
// of their last setting: applying them gives what applying every one in file order gives.
class LastTexts
{
public:
    void put(int number, QStringView text)
    {
        if (const auto found = m_at.constFind(number); found != m_at.constEnd()) {
            m_entries[*found].replaced = true;
            ++m_replaced;
        }
        m_at.insert(number, m_entries.size());
        m_entries.append({number, text, false});
        // Replaced entries are dropped once they are the majority: a walk stays as long as
        // the texts that count, however often a number comes again.
        if (m_replaced > m_entries.size() / 2)
            compact();
    }

    std::optional<QStringView> value(int number) const
    {
        const auto found = m_at.constFind(number);
        if (found == m_at.constEnd())
            return std::nullopt;
        return m_entries[*found].text;
    }

    template <class F> void forEach(F&& apply) const
    {
        for (const Entry& e : m_entries)
            if (!e.replaced)
                apply(e.number, e.text);
    }

private:
    void compact()
    {
        m_entries.removeIf([](const Entry& e) { return e.replaced; });
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            m_at.insert(m_entries[i].number, i);
        m_replaced = 0;
    }

    struct Entry
    {
        int number;
        QStringView text;
        bool replaced;
    };
    QHash<int, qsizetype> m_at;
    QList<Entry> m_entries;
    qsizetype m_replaced = 0;
};

} // namespace verbaris::file
