#include "Solver.h"

#include "DepthFirst.h"
#include "OrderedSearch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace quindro {

namespace {

// The ordered search goes first for this many positions: it wins most tables within them, by
// short lines (what a hint wants).
constexpr int64_t FirstOrderedNodes = 130'000;
struct PlainPass
{
    PlainOrder Order;
    int64_t Nodes;
};
// Then the plain depth-first pass: every win it finds within this many positions is found,
// however far the ordered search would have wandered first.
constexpr PlainPass FirstPlainPass{PlainOrder::EveryMove, 20'000};
// A budget of a whole table's search, not a hint's, also gives plain passes in two other orders
// their turn: each wins tables within some tens of thousands of positions (8439, 18773 and 58093
// among them) that the ordered search reaches only after millions.
constexpr int64_t WideBudget = 1'000'000;
constexpr std::array<PlainPass, 2> WidePlainPasses{
    {{PlainOrder::AcesStay, 60'000}, {PlainOrder::ByCard, 60'000}}};

std::vector<PlainPass> PlainPasses(const SolverBudget& budget)
{
    std::vector<PlainPass> passes{FirstPlainPass};
    if (budget.Nodes >= WideBudget)
        passes.insert(passes.end(), WidePlainPasses.begin(), WidePlainPasses.end());
    return passes;
}

int64_t NodesOf(const std::vector<PlainPass>& passes)
{
    int64_t nodes = 0;
    for (const PlainPass& p : passes)
        nodes += p.Nodes;
    return nodes;
}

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
    const std::vector<PlainPass> passes = PlainPasses(budget);
    // The plain passes' share never goes to the ordered search, which takes its memory for the
    // rest alone.
    const int64_t plainShare =
        std::clamp<int64_t>(budget.Nodes - FirstOrderedNodes, 0, NodesOf(passes));
    auto ordered = std::make_unique<OrderedSearch>(
        grid, SolverBudget{budget.Nodes - plainShare, budget.Deadline}, orders);
    const SolveResult first = ordered->runUntil(std::min(budget.Nodes, FirstOrderedNodes));
    if (Decided(first) || first.Nodes >= budget.Nodes || PastDeadline(budget))
        return first;
    // Nothing left for the ordered search after the plain passes: its memory goes first.
    if (first.Nodes + plainShare >= budget.Nodes)
        ordered.reset();
    SolveResult closestPlain;
    int64_t plainNodes = 0;
    for (const PlainPass& pass : passes) {
        const int64_t passBudget = std::min(plainShare - plainNodes, pass.Nodes);
        if (passBudget <= 0 || PastDeadline(budget))
            break;
        SolveResult plain = DepthFirst(grid, {passBudget, budget.Deadline}, pass.Order);
        plainNodes += plain.Nodes;
        if (Decided(plain)) {
            plain.Nodes = first.Nodes + plainNodes;
            return plain;
        }
        TakeIfCloser(closestPlain, plain);
    }
    if (!ordered || PastDeadline(budget)) {
        SolveResult closer = first;
        closer.Nodes = first.Nodes + plainNodes;
        TakeIfCloser(closer, closestPlain);
        return closer;
    }
    SolveResult rest = ordered->runUntil(budget.Nodes - plainNodes);
    rest.Nodes += plainNodes;
    TakeIfCloser(rest, closestPlain);
    return rest;
}

} // namespace quindro
