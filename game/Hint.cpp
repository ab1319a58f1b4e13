#include "Hint.h"

namespace quindro {

SolverBudget HintBudget()
{
    return {HintNodes, std::chrono::steady_clock::now() + HintTime};
}

std::optional<GridMove> SuggestMove(const TableGrid& grid, const SolverBudget& budget)
{
    if (!MoveLeft(grid))
        return std::nullopt;
    const SolveResult result = Solve(grid, budget);
    return result.Closest.empty() ? LegalMoves(grid)[0] : result.Closest.front();
}

} // namespace quindro
