#pragma once

#include "LegalMoves.h"
#include "ReachedPositions.h"
#include "ScoreQueue.h"
#include "Solver.h"
#include "TableGrid.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace quindro {

// The exhaustive search under Solve: every position reachable from the grid is expanded at most
// once, a table of the positions already reached (rows sorted, so that grids that differ only in
// the order of their rows are one) cutting repeats and cycles. The most promising positions go
// first: the most cards in place for the fewest moves. It can stop at a number of positions and
// go on later from where it stopped, losing nothing: the half-expanded position is expanded
// again.
class OrderedSearch
{
public:
    // The budget's positions are the most it will ever reach: its memory is taken for them at
    // once.
    OrderedSearch(const TableGrid& root, const SolverBudget& budget, const SearchOrders& orders);

    // Searches on until it has reached positions positions (the grid included), decides, or the
    // deadline passes. The result as Solve gives it.
    SolveResult runUntil(int64_t positions);

private:
    SolveVerdict explore();
    bool reach(const TableGrid& grid, int32_t parent, GridMove m);
    int32_t add(const TableGrid& sorted, int32_t parent, int inPlace, int32_t depth);
    std::vector<GridMove> lineTo(int32_t id) const;
    bool spent();
    bool growInTime();

    TableGrid m_root;
    SolverBudget m_budget;
    SearchOrders m_orders;
    int64_t m_limit = 0; // positions for this run
    ReachedPositions m_reached;
    std::vector<bool> m_expanded; // by id
    // Among equal scores the newest goes first, so the search runs on along the line it is
    // following until an older position looks better.
    std::vector<ScoreQueue> m_waiting; // one per order
    std::size_t m_turn = 0;            // the order whose turn is next
    int32_t m_closest = ReachedPositions::None;
    SolveResult m_result;
    int64_t m_moves = 0; // tried, new positions or not
    bool m_outOfTime = false;
    std::chrono::steady_clock::duration m_lastGrowth{};
};

} // namespace quindro
