#pragma once

#include "CardInfo.h"
#include "TableGrid.h"

#include <array>
#include <cstdint>

namespace quindro {

// A grid in 24 bytes, what a search keeps of each position it reaches: for each card 1..32 its
// cell (column + 10 * row) in six bits, card 1 in the lowest, 63 for a card not on the grid.
// Each card is on the grid at most once.
struct PackedGrid
{
    static constexpr int CellBits = 6;
    static constexpr int Words = (CellBits * CardCount + 63) / 64;
    std::array<uint64_t, Words> Cells{};
    friend bool operator==(const PackedGrid&, const PackedGrid&) = default;
};

PackedGrid Pack(const TableGrid& grid);
TableGrid Unpack(const PackedGrid& packed);

uint64_t HashOf(const PackedGrid& packed);

} // namespace quindro
