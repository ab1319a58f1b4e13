#include "PackedGrid.h"

#include <algorithm>

namespace quindro {

namespace {

constexpr int CellBits = 6;
constexpr uint64_t CellMask = (1u << CellBits) - 1;

uint64_t PackRow(const TableGrid& grid, int row)
{
    uint64_t word = 0;
    for (int c = 0; c < GridColumns; ++c)
        word |= uint64_t(grid.at(c, row)) << (CellBits * c);
    return word;
}

uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

PackedGrid PackSorted(const TableGrid& grid, RowOrder* origin)
{
    std::array<std::pair<uint64_t, int8_t>, GridRows> rows{};
    for (int8_t r = 0; r < GridRows; ++r)
        rows[r] = {PackRow(grid, r), r};
    std::sort(rows.begin(), rows.end());
    PackedGrid packed;
    for (int i = 0; i < GridRows; ++i) {
        packed.Rows[i] = rows[i].first;
        if (origin)
            (*origin)[i] = rows[i].second;
    }
    return packed;
}

TableGrid Unpack(const PackedGrid& packed)
{
    TableGrid grid;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            grid.set(c, r, int16_t((packed.Rows[r] >> (CellBits * c)) & CellMask));
    return grid;
}

uint64_t HashOf(const PackedGrid& packed)
{
    uint64_t h = 0;
    for (uint64_t row : packed.Rows)
        h = Mix(h ^ row);
    return h;
}

} // namespace quindro
