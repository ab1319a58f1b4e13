#pragma once

#include "TableGrid.h"

namespace quindro {

// How far the rows are built: for each row, the cards from column 0 onwards whose value is their
// column + 1, up to the first that is not. Suits are not compared, as in the win test, so 32 means
// the game is won.
int CardsInPlace(const TableGrid& grid);

// Of one row alone.
int CardsInPlace(const TableGrid& grid, int row);

} // namespace quindro
