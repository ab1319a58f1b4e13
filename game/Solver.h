#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "LegalMoves.h"
#include "TableGrid.h"

namespace quindro {

enum class SolveVerdict
{
    Winnable,   // Line leads to a position EvaluateEnd calls Won
    Unwinnable, // every position reachable from the grid was searched: none is won
    OutOfBudget // the budget ended first
};

// How much a search may spend: positions expanded and a deadline, whichever ends first. Tests
// use node counts alone, so that what they see does not depend on the machine.
struct SolverBudget
{
    int64_t Nodes = 0;
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
};

struct SolveResult
{
    SolveVerdict Verdict = SolveVerdict::OutOfBudget;
    // A winning line when Winnable (empty when the grid is won already); otherwise empty.
    std::vector<GridMove> Line;
    // The moves to the position with the most cards in place that the search reached, not
    // counting the grid itself: the way a hint goes when no win is known. Equals Line when
    // Winnable; empty only when the grid has no legal move.
    std::vector<GridMove> Closest;
    int CardsInPlaceReached = 0; // at the end of Closest
    int64_t Nodes = 0;           // positions expanded
};

// Depth-first search of every position reachable from grid, each expanded once: a table of
// positions already seen (rows in any order count as one, since neither the moves nor the win
// test tell rows apart) cuts repeats and cycles. Moves that add a card in place go first.
SolveResult Solve(const TableGrid& grid, const SolverBudget& budget);

} // namespace quindro
