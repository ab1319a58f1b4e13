#include "Hint.h"

#include <algorithm>

namespace quindro {

SolverBudget HintBudget()
{
    return {HintNodes, std::chrono::steady_clock::now() + HintTime};
}

std::optional<GridMove> SuggestMove(const TableGrid& grid, const SolverBudget& budget)
{
    if (!MoveLeft(grid))
        return std::nullopt;
    const SolveResult first =
        Solve(grid, {std::min(budget.Nodes, HintSearchNodes), budget.Deadline}, HintOrders[0]);
    int64_t spent = first.Nodes;
    for (size_t k = 1; k < HintOrders.size() && first.Verdict == SolveVerdict::OutOfBudget &&
                       spent < budget.Nodes && std::chrono::steady_clock::now() < budget.Deadline;
         ++k) {
        const SolveResult other =
            Solve(grid, {std::min(budget.Nodes - spent, HintSearchNodes), budget.Deadline},
                  HintOrders[k]);
        spent += other.Nodes;
        if (other.Verdict == SolveVerdict::Winnable)
            return other.Line.front();
    }
    return first.Closest.empty() ? LegalMoves(grid)[0] : first.Closest.front();
}

} // namespace quindro
