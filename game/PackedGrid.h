#pragma once

#include <array>
#include <cstdint>

#include "TableGrid.h"

namespace quindro {

// A grid in four words: one a row, six bits a cell from column 0 up.
struct PackedGrid
{
    std::array<uint64_t, GridRows> Rows{};
    friend bool operator==(const PackedGrid&, const PackedGrid&) = default;
};

// Where each packed row came from: Origin[i] is the grid row that became row i.
using RowOrder = std::array<int8_t, GridRows>;

// The rows sorted by their packed words. Positions that differ only in the order of their rows
// pack alike, since neither a move nor the win test tells rows apart. No two rows are ever equal
// (each holds a card, and every card is somewhere once), so the order is unique.
PackedGrid PackSorted(const TableGrid& grid, RowOrder* origin = nullptr);

TableGrid Unpack(const PackedGrid& packed);

uint64_t HashOf(const PackedGrid& packed);

} // namespace quindro
