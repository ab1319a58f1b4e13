#pragma once

#include "LegalMoves.h"
#include "Solver.h"
#include "TableGrid.h"

#include <array>
#include <chrono>
#include <optional>

namespace quindro {

// How long the player waits for a hint at most.
constexpr std::chrono::milliseconds HintTime{200};
// The most positions one search of a hint reaches: this bounds a hint's memory (under 8 MB),
// since each search lets go of its own before the next begins.
constexpr int64_t HintSearchNodes = 150'000;
// Searches in other orders, each within HintSearchNodes, for a position the first one has not
// won from: each wins deals the others lose within so few positions.
constexpr std::array<SearchOrders, 3> HintOrders{
    {SolverOrders, {{{11, 2}, {11, 5}}}, {{{11, 3}, {11, 8}}}}};
// All the positions of a hint, on a machine fast enough to reach them in HintTime. On the first
// 1,000 deals, played by the hint alone: the first order's search won 991, with the other
// orders 994, with the searches one move on 996, as many as one search of 1,000,000 positions
// had won (taking 86 MB).
constexpr int64_t HintNodes = 1'000'000;

// HintTime from now, or HintNodes positions, whichever ends first.
SolverBudget HintBudget();

// The move to suggest, none when no move is legal. When the search finds a win within the
// budget, the first move of that winning line, so the win stays reachable. Otherwise the move
// the search rates best: the first move towards the position with the most cards in place (as
// counted by CardsInPlace) that the search reached, the earliest reached among equals; since the
// search looks at the most promising positions first, that is also the most promising line it
// knows. Should the search reach nothing beyond the grid, the first legal move. While the
// budget lasts and no search has decided, more searches look for a win, the first found giving
// the move: from the grid in the other HintOrders, then from each position one legal move on (in
// LegalMoves order). None, too, when its searches find no memory: the game plays on without.
std::optional<GridMove> SuggestMove(const TableGrid& grid, const SolverBudget& budget);

} // namespace quindro
