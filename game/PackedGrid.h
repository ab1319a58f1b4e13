#pragma once

#include "TableGrid.h"

#include <array>
#include <cstdint>

namespace quindro {

// A grid in four words, one a row, six bits a cell from column 0 up: what a search keeps of
// each position it reaches.
struct PackedGrid
{
    std::array<uint64_t, GridRows> Rows{};
    friend bool operator==(const PackedGrid&, const PackedGrid&) = default;
};

PackedGrid Pack(const TableGrid& grid);
TableGrid Unpack(const PackedGrid& packed);

uint64_t HashOf(const PackedGrid& packed);

} // namespace quindro
