#pragma once

#include "LegalMoves.h"
#include "TableGrid.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace quindro {

enum class SolveVerdict
{
    Winnable,   // Line leads to a position EvaluateEnd calls Won
    Unwinnable, // every position reachable from the grid was searched: none is won
    OutOfBudget // the budget ended first
};

// How much a search may spend: a number of positions and a deadline, whichever ends first. Tests
// use positions alone, so that what they see does not depend on the machine.
struct SolverBudget
{
    int64_t Nodes = 0; // the most positions the search may reach, the grid itself included
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
};

// An order of the positions waiting to be expanded: the most cards in place for the fewest
// moves, a card in place weighing as much as InPlaceWeight / MoveWeight moves.
struct SearchOrder
{
    int InPlaceWeight; // at most MaxInPlaceWeight
    int MoveWeight;    // more than 0
};
constexpr int MaxInPlaceWeight = 11;
// Two orders taken in turn, position for position.
using SearchOrders = std::array<SearchOrder, 2>;

// Each wins tables the other is slow on. Tried on the first 600 tables with 100,000 positions
// each and on 120 tables that had needed more than 1,000,000: a card worth 2.75 moves alone won
// 568 of the 600 and 39 of the 120, 2.2 moves 577 and 7, 1.83 moves 577 and 22; the first and
// the last in turn 582 and 25.
constexpr SearchOrders SolverOrders{{{11, 4}, {11, 6}}};

struct SolveResult
{
    SolveVerdict Verdict = SolveVerdict::OutOfBudget;
    // A winning line when Winnable (empty when the grid is won already); otherwise empty.
    std::vector<GridMove> Line;
    // The moves to the position with the most cards in place that the search reached, not
    // counting the grid itself, the earliest the ordered search reached among equals (the
    // plain pass's only when it got strictly closer): the way a hint goes when no win is known.
    // Equals Line when Winnable; empty when the grid has no legal move or the budget ended
    // before any position beyond it.
    std::vector<GridMove> Closest;
    int CardsInPlaceReached = 0; // at the end of Closest
    int64_t Nodes = 0;           // positions reached, the grid included
};

// An exhaustive search: every position reachable from grid is expanded at most once, a table of
// the positions already reached cutting repeats and cycles (grids that differ only in the order
// of their rows are one position), so that a search that runs out of positions has proved there
// is no win. The most promising positions go first: the most cards in place for the fewest
// moves. After its first 130,000 positions a plain depth-first pass of up to 20,000 positions
// (DepthFirst) has its turn, then the ordered search goes on where it stopped: no win the plain
// pass reaches within those is missed. A budget of 1,000,000 positions or more also gives two
// plain passes in other move orders 60,000 positions each before the ordered search goes on.
// Nodes counts the positions of all. Every line is played on grid as its rows stand.
SolveResult Solve(const TableGrid& grid, const SolverBudget& budget,
                  const SearchOrders& orders = SolverOrders);

} // namespace quindro
