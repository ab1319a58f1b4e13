#include "ReachedPositions.h"

#include <algorithm>

namespace quindro {

namespace {

constexpr std::size_t FirstSlots = 1 << 12;
// Slots ready from the start, for up to this many positions: more would clear memory that most
// searches never reach.
constexpr int32_t ReadySlotsFor = 1 << 18;

} // namespace

std::size_t ReachedPositions::slotOf(const PackedGrid& grid, uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const int32_t id = m_slots[s];
        if (id == 0 || m_positions[id - 1].Grid == grid)
            return s;
    }
}

void ReachedPositions::rehash(std::size_t slots)
{
    m_slots.assign(slots, 0);
    for (int32_t id = 0; id < size(); ++id)
        m_slots[slotOf(m_positions[id].Grid, HashOf(m_positions[id].Grid))] = id + 1;
}

void ReachedPositions::reserve(int32_t count)
{
    m_positions.reserve(std::size_t(count));
    std::size_t slots = std::max(FirstSlots, m_slots.size());
    while (slots < 2 * std::size_t(std::min(count, ReadySlotsFor)))
        slots *= 2;
    if (slots > m_slots.size())
        rehash(slots);
}

void ReachedPositions::grow()
{
    rehash(m_slots.empty() ? FirstSlots : m_slots.size() * 2);
}

int32_t ReachedPositions::add(const PackedGrid& grid, int32_t parent, int32_t depth)
{
    // At most half full, so that a probe stays short.
    if (fullForNext())
        grow();
    const std::size_t s = slotOf(grid, HashOf(grid));
    if (m_slots[s] != 0)
        return None;
    m_positions.push_back({grid, parent, depth});
    m_slots[s] = size();
    return size() - 1;
}

} // namespace quindro
