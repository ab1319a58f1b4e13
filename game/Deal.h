#pragma once

#include <cstdint>

#include "RandomSource.h"
#include "TableGrid.h"

namespace quindro {

constexpr int32_t MaxTableNumber = 65535;

// 1..65535 from the next draw.
int32_t NewTableNumber(DrawSource& random);

// Fills the grid with the deal of numTable (1..65535): card 1 first, column drawn before row,
// a taken cell drawn again. Leaves the source in a state fixed by numTable.
void DealGrid(TableGrid& grid, DrawSource& random, int32_t numTable);

} // namespace quindro
