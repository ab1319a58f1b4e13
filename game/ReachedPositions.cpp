#include "ReachedPositions.h"

namespace quindro {

namespace {

constexpr std::size_t FirstSlots = 1 << 12;

uint32_t TagOf(uint64_t hash)
{
    return uint32_t(hash >> 32);
}

} // namespace

std::size_t ReachedPositions::slotOf(const PackedGrid& grid, uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.Id == 0 || (slot.Tag == TagOf(hash) && m_positions[slot.Id - 1].Grid == grid))
            return s;
    }
}

void ReachedPositions::grow()
{
    m_slots.assign(m_slots.empty() ? FirstSlots : m_slots.size() * 2, Slot{});
    // Room for every position until the next growth: the copy of a longer list happens here too.
    m_positions.reserve(m_slots.size() / 2);
    for (int32_t id = 0; id < size(); ++id) {
        const uint64_t hash = HashOf(m_positions[id].Grid);
        m_slots[slotOf(m_positions[id].Grid, hash)] = {id + 1, TagOf(hash)};
    }
}

int32_t ReachedPositions::add(const PackedGrid& grid, int32_t parent, uint8_t from, uint8_t to)
{
    // At most half full, so that a probe stays short.
    if (fullForNext())
        grow();
    const uint64_t hash = HashOf(grid);
    const std::size_t s = slotOf(grid, hash);
    if (m_slots[s].Id != 0)
        return None;
    m_positions.push_back({grid, parent, from, to});
    m_slots[s] = {size(), TagOf(hash)};
    return size() - 1;
}

} // namespace quindro
