/*
 * Picks one move to suggest by running a series of solver searches that all draw on one shared
 * budget. The first search usually settles it; only when it ends undecided do the fallbacks run,
 * first other orders on the same grid, then searches from the positions one move on. If those find
 * no win either, the first search's result still supplies the answer.
 */
#include "Hint.h"

#include <algorithm>
#include <new>

namespace quindro {

namespace {

// What is left of budget after spent positions, at most one search's.
class HintSearches
{
public:
    explicit HintSearches(const SolverBudget& budget) : m_budget(budget) {}

    bool left() const
    {
        return m_spent < m_budget.Nodes && std::chrono::steady_clock::now() < m_budget.Deadline;
    }

    SolveResult solve(const TableGrid& grid, const SearchOrders& orders)
    {
        // With 900,000 of 1,000,000 positions spent, min(100,000, 150,000) lets this search reach
        // 100,000.
        const SolveResult r = Solve(
            grid, {std::min(m_budget.Nodes - m_spent, HintSearchNodes), m_budget.Deadline}, orders);
        m_spent += r.Nodes;
        return r;
    }

private:
    SolverBudget m_budget;
    int64_t m_spent = 0;
};

std::optional<GridMove> WinInOtherOrders(const TableGrid& grid, HintSearches& searches)
{
    // Starts at 1 because Suggest has already searched in order 0.
    for (size_t k = 1; k < HintOrders.size() && searches.left(); ++k)
        if (const SolveResult r = searches.solve(grid, HintOrders[k]);
            r.Verdict == SolveVerdict::Winnable)
            return r.Line.front();
    return std::nullopt;
}

std::optional<GridMove> WinOneMoveOn(const TableGrid& grid, HintSearches& searches)
{
    for (const GridMove& m : LegalMoves(grid)) {
        if (!searches.left())
            break;
        TableGrid next = grid;
        ApplyMove(next, m);
        // A win from next makes m the first move of a winning line, so the line found there is not
        // needed.
        if (searches.solve(next, SolverOrders).Verdict == SolveVerdict::Winnable)
            return m;
    }
    return std::nullopt;
}

std::optional<GridMove> Suggest(const TableGrid& grid, const SolverBudget& budget)
{
    // Also guarantees that LegalMoves(grid)[0] below has an element to read.
    if (!MoveLeft(grid))
        return std::nullopt;
    HintSearches searches(budget);
    const SolveResult first = searches.solve(grid, HintOrders[0]);
    if (first.Verdict == SolveVerdict::OutOfBudget) {
        if (const auto win = WinInOtherOrders(grid, searches))
            return win;
        if (const auto win = WinOneMoveOn(grid, searches))
            return win;
    }
    return first.Closest.empty() ? LegalMoves(grid)[0] : first.Closest.front();
}

} // namespace

SolverBudget HintBudget()
{
    return {HintNodes, std::chrono::steady_clock::now() + HintTime};
}

std::optional<GridMove> SuggestMove(const TableGrid& grid, const SolverBudget& budget)
{
    // A hint is a help, not the game: without the memory for its searches it gives none.
    try {
        return Suggest(grid, budget);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace quindro
