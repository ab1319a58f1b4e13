#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quindro {

// The positions waiting in a search, by id, highest score first and, among equal scores, the last
// one pushed. Scores are small whole numbers no higher than a known top, so a list per score
// serves where a heap would spend most of a search comparing entries. Each id is pushed at most
// once: the lists are threaded through one link per id, four bytes a position.
class ScoreQueue
{
public:
    static constexpr int32_t None = -1;

    // No score pushed will exceed top.
    explicit ScoreQueue(int32_t top) : m_top(top) {}

    // Room for ids below count without growing.
    void reserve(std::size_t count) { m_next.reserve(count); }

    void push(int32_t score, int32_t id)
    {
        assert(score <= m_top && id >= 0);
        const std::size_t at = std::size_t(m_top - score);
        if (at >= m_heads.size())
            m_heads.resize(at + 1, None);
        if (std::size_t(id) >= m_next.size())
            m_next.resize(std::size_t(id) + 1, None);
        m_next[id] = m_heads[at];
        m_heads[at] = id;
        m_first = std::min(m_first, at);
        ++m_size;
    }

    bool empty() const { return m_size == 0; }

    // Expects a non-empty queue.
    int32_t pop()
    {
        while (m_heads[m_first] == None)
            ++m_first;
        const int32_t id = m_heads[m_first];
        m_heads[m_first] = m_next[id];
        --m_size;
        return id;
    }

private:
    int32_t m_top;
    std::vector<int32_t> m_heads;   // by top - score: the last id pushed with that score
    std::vector<int32_t> m_next;    // by id: the id pushed before it with the same score
    std::size_t m_first = SIZE_MAX; // no list before this one holds an id
    std::size_t m_size = 0;
};

} // namespace quindro
