#pragma once

#include "Solver.h"
#include "TableGrid.h"

namespace quindro {

// The plainest search: the first legal move (in LegalMoves order) from each position, deeper
// until a position offers no move to a position not reached before, then the next move one
// position back; every position once, as it stands on the grid. It needs no more than a table of
// the positions reached and the line it is on, and wins many tables within a few thousand
// positions that an ordered search, drawn elsewhere by its scores, reaches only much later.
// The result as Solve gives it: Closest is the line to the first position with the most cards
// in place.
SolveResult DepthFirst(const TableGrid& grid, const SolverBudget& budget);

} // namespace quindro
