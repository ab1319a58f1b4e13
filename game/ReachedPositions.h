#pragma once

#include "PackedGrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quindro {

// Every position a search has reached, each kept once with the position it was first reached
// from, so that a line can be read back from any of them. Positions are compared whole, so a
// position taken for one already seen really is that one.
class ReachedPositions
{
public:
    static constexpr int32_t None = -1;

    struct Position
    {
        PackedGrid Grid;
        int32_t Parent; // None for the first position
        int32_t Depth;  // moves from the first position
    };

    // Room for count positions before any growth: a search that knows its budget takes its
    // memory once, instead of doubling and copying on the way.
    void reserve(int32_t count);
    // The id of the new position, or None when it was reached before.
    int32_t add(const PackedGrid& grid, int32_t parent, int32_t depth);
    const Position& operator[](int32_t id) const { return m_positions[id]; }
    int32_t size() const { return int32_t(m_positions.size()); }
    // Whether the next add doubles the table first, going over every position kept: a search
    // with a deadline grows it itself, when it has the time.
    bool fullForNext() const { return 2 * (m_positions.size() + 1) > m_slots.size(); }
    void grow();

private:
    // Where grid is kept or would go: the slot holding its id + 1, or the free slot (0) to take.
    std::size_t slotOf(const PackedGrid& grid, uint64_t hash) const;
    void rehash(std::size_t slots);

    std::vector<Position> m_positions;
    std::vector<int32_t> m_slots; // id + 1, 0 when free; the length is a power of two
};

} // namespace quindro
