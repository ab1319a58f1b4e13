#include "Hint.h"

namespace quindro {

SolverBudget HintBudget()
{
    return {HintNodes, std::chrono::steady_clock::now() + HintTime};
}

std::optional<GridMove> SuggestMove(const TableGrid& grid, const SolverBudget& budget)
{
    const MoveList legal = LegalMoves(grid);
    if (legal.empty())
        return std::nullopt;
    const SolveResult result = Solve(grid, budget);
    return result.Closest.empty() ? legal[0] : result.Closest.front();
}

} // namespace quindro
