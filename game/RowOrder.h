#pragma once

#include "TableGrid.h"

namespace quindro {

// No rule looks at which row is which: a grid with its rows in another order is the same
// position. SortedRows gives each such family one grid, its rows ordered by their cards (column
// 0 first), so that a search keeps the position once. Rows of a dealt grid always differ: each
// holds at least two of the distinct cards.
TableGrid SortedRows(const TableGrid& grid);

} // namespace quindro
