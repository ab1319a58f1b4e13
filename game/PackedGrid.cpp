#include "PackedGrid.h"

namespace quindro {

namespace {

constexpr int CellBits = 6;
constexpr uint64_t CellMask = (1u << CellBits) - 1;

uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

PackedGrid Pack(const TableGrid& grid)
{
    PackedGrid packed;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            packed.Rows[r] |= uint64_t(grid.at(c, r)) << (CellBits * c);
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
