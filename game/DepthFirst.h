#pragma once

#include "Solver.h"
#include "TableGrid.h"

namespace quindro {

// Which moves a plain pass tries from a position, in which order.
enum class PlainOrder
{
    EveryMove, // LegalMoves as it lists them: by gap in reading order
    AcesStay,  // the same, without an ace's move from column 0 to another gap of column 0
    ByCard     // each card's one move (MoveOfCard) by the card's cell in reading order, aces
               // in column 0 staying there
};

// The plainest search: the first move (in the order given) from each position, deeper
// until a position offers no move to a position not reached before, then the next move one
// position back; every position once, as it stands on the grid. It needs no more than a table of
// the positions reached and the line it is on, and wins many tables within a few thousand
// positions that an ordered search, drawn elsewhere by its scores, reaches only much later.
// The result as Solve gives it: Closest is the line to the first position with the most cards
// in place. Only EveryMove tries every legal move, so only it can prove a table unwinnable: a pass
// in another order that runs out of positions ends OutOfBudget.
SolveResult DepthFirst(const TableGrid& grid, const SolverBudget& budget,
                       PlainOrder order = PlainOrder::EveryMove);

} // namespace quindro
