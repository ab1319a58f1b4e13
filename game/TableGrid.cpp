/*
 * Maps table pixels to a cell, rounding first: x = 70.6 becomes 71, column 1.
 */
#include "TableGrid.h"

#include "Rounding.h"

namespace quindro {

Cell CellOfPosition(double x, double y)
{
    return {IntDiv(RoundHalfEven(x), CellWidth), IntDiv(RoundHalfEven(y), CellHeight)};
}

} // namespace quindro
