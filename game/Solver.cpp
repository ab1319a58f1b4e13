#include "Solver.h"

#include "DepthFirst.h"
#include "OrderedSearch.h"

#include <algorithm>
#include <memory>

namespace quindro {

namespace {

// The ordered search goes first for this many positions: it wins most tables within them, by
// short lines (what a hint wants).
constexpr int64_t FirstOrderedNodes = 130'000;
// Then the plain depth-first pass: every win it finds within this many positions is found,
// however far the ordered search would have wandered first.
constexpr int64_t DepthFirstNodes = 20'000;

// The plain pass's line towards the most cards in place replaces the ordered search's only when
// it gets closer: the ordered search's lines are the shorter.
void TakeIfCloser(SolveResult& ordered, const SolveResult& plain)
{
    if (ordered.Verdict == SolveVerdict::Winnable || plain.Closest.empty())
        return;
    if (plain.CardsInPlaceReached > ordered.CardsInPlaceReached || ordered.Closest.empty()) {
        ordered.Closest = plain.Closest;
        ordered.CardsInPlaceReached = plain.CardsInPlaceReached;
    }
}

bool Decided(const SolveResult& r)
{
    return r.Verdict != SolveVerdict::OutOfBudget;
}

bool PastDeadline(const SolverBudget& budget)
{
    return std::chrono::steady_clock::now() >= budget.Deadline;
}

} // namespace

SolveResult Solve(const TableGrid& grid, const SolverBudget& budget, const SearchOrders& orders)
{
    // The plain pass's share never goes to the ordered search, which takes its memory for the
    // rest alone.
    const int64_t plainShare =
        std::clamp<int64_t>(budget.Nodes - FirstOrderedNodes, 0, DepthFirstNodes);
    auto ordered = std::make_unique<OrderedSearch>(
        grid, SolverBudget{budget.Nodes - plainShare, budget.Deadline}, orders);
    const SolveResult first = ordered->runUntil(std::min(budget.Nodes, FirstOrderedNodes));
    if (Decided(first) || first.Nodes >= budget.Nodes || PastDeadline(budget))
        return first;
    const int64_t plainBudget = std::min(budget.Nodes - first.Nodes, DepthFirstNodes);
    // Nothing left for the ordered search after the plain pass: its memory goes first.
    if (first.Nodes + plainBudget >= budget.Nodes)
        ordered.reset();
    SolveResult plain = DepthFirst(grid, {plainBudget, budget.Deadline});
    const int64_t plainNodes = plain.Nodes;
    if (Decided(plain) || !ordered || PastDeadline(budget)) {
        plain.Nodes += first.Nodes;
        if (!Decided(plain)) {
            SolveResult closer = first;
            closer.Nodes = plain.Nodes;
            TakeIfCloser(closer, plain);
            return closer;
        }
        return plain;
    }
    SolveResult rest = ordered->runUntil(budget.Nodes - plainNodes);
    rest.Nodes += plainNodes;
    TakeIfCloser(rest, plain);
    return rest;
}

} // namespace quindro
