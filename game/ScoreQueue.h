#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quindro {

// The positions waiting in a search, highest score first and, among equal scores, the last one
// pushed. Scores are small whole numbers no higher than a known top, so a list per score serves
// where a heap would spend most of a search comparing entries.
class ScoreQueue
{
public:
    struct Entry
    {
        int32_t Id;
        int32_t Depth;
    };

    // No score pushed will exceed top.
    explicit ScoreQueue(int32_t top) : m_top(top) {}

    void push(int32_t score, Entry e)
    {
        assert(score <= m_top);
        const std::size_t at = std::size_t(m_top - score);
        if (at >= m_lists.size())
            m_lists.resize(at + 1);
        m_lists[at].push_back(e);
        m_first = std::min(m_first, at);
        ++m_size;
    }

    bool empty() const { return m_size == 0; }

    // Expects a non-empty queue.
    Entry pop()
    {
        while (m_lists[m_first].empty())
            ++m_first;
        const Entry e = m_lists[m_first].back();
        m_lists[m_first].pop_back();
        --m_size;
        return e;
    }

private:
    int32_t m_top;
    std::vector<std::vector<Entry>> m_lists; // by top - score
    std::size_t m_first = SIZE_MAX;          // no list before this one holds an entry
    std::size_t m_size = 0;
};

} // namespace quindro
