#pragma once

#include "LegalMoves.h"
#include "Solver.h"
#include "TableGrid.h"

#include <chrono>
#include <optional>

namespace quindro {

// How long the player waits for a hint at most.
constexpr std::chrono::milliseconds HintTime{200};
// Bounds the memory a hint takes (under 8 MB) on a machine fast enough to reach it in HintTime.
constexpr int64_t HintNodes = 150'000;

// HintTime from now, or HintNodes positions, whichever ends first.
SolverBudget HintBudget();

// The move to suggest, none when no move is legal. When the search finds a win within the
// budget, the first move of that winning line, so the win stays reachable. Otherwise the move
// the search rates best: the first move towards the position with the most cards in place (as
// counted by CardsInPlace) that the search reached, the earliest reached among equals; since the
// search looks at the most promising positions first, that is also the most promising line it
// knows. Should the search reach nothing beyond the grid, the first legal move.
std::optional<GridMove> SuggestMove(const TableGrid& grid, const SolverBudget& budget);

} // namespace quindro
