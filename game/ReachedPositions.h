#pragma once

#include "PackedGrid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quindro {

// Every position a search has reached, each kept once with the move that first reached it, so
// that a line can be read back from any of them. Positions are compared whole, so a position
// taken for one already seen really is that one.
class ReachedPositions
{
public:
    static constexpr int32_t None = -1;

    struct Position
    {
        PackedGrid Grid;
        int32_t Parent; // None for the first position
        uint8_t From;   // the move from the parent, each cell as column + 10 * row
        uint8_t To;
    };

    // The id of the new position, or None when it was reached before.
    int32_t add(const PackedGrid& grid, int32_t parent, uint8_t from, uint8_t to);
    const Position& operator[](int32_t id) const { return m_positions[id]; }
    int32_t size() const { return int32_t(m_positions.size()); }
    // Whether the next add doubles the table first, going over every position kept: a search
    // with a deadline grows it itself, when it has the time.
    bool fullForNext() const { return 2 * (m_positions.size() + 1) > m_slots.size(); }
    void grow();

private:
    // A probe compares the hash's high half before it reads a kept position, which is far away in
    // memory.
    struct Slot
    {
        int32_t Id = 0; // id + 1, 0 when free
        uint32_t Tag = 0;
    };

    // Where grid is kept or would go: the slot holding its id, or the free slot to take.
    std::size_t slotOf(const PackedGrid& grid, uint64_t hash) const;

    std::vector<Position> m_positions;
    std::vector<Slot> m_slots; // the length is a power of two
};

} // namespace quindro
