#include "RowOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quindro {

namespace {

// A row as one number that orders rows by their first cell, then their second, and so on.
uint64_t RowKey(const TableGrid& grid, int row)
{
    uint64_t key = 0;
    for (int c = 0; c < GridColumns; ++c)
        key = (key << 6) | uint64_t(grid.at(c, row));
    return key;
}

} // namespace

TableGrid SortedRows(const TableGrid& grid)
{
    std::array<std::pair<uint64_t, int>, GridRows> keys;
    for (int r = 0; r < GridRows; ++r)
        keys[r] = {RowKey(grid, r), r};
    std::sort(keys.begin(), keys.end());
    TableGrid sorted;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            sorted.set(c, r, grid.at(c, keys[r].second));
    return sorted;
}

} // namespace quindro
