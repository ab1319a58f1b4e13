#pragma once

#include "Deal.h"
#include "LegalMoves.h"
#include "RandomSource.h"
#include "TableGrid.h"

#include <random>

// Positions the rules, solver and hint tests share, written as in GridText.h.
namespace positions {

constexpr auto Won = "1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                     "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
constexpr auto WonMixed = "1C 2S 3D 4H 5C 6S 7D 8H . ./1S 2D 3H 4C 5S 6D 7H 8C . ./"
                          "1D 2H 3C 4S 5D 6H 7C 8S . ./1H 2C 3S 4D 5H 6C 7S 8D . .";
// One move from the win: 8C into the gap right of 7C.
constexpr auto NearlyWon = "1C 2C 3C 4C 5C 6C 7C . 8C ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                           "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
// Its one move, 3H into the gap right of 2H, leaves none.
constexpr auto NearlyLost = "1C 2C 3C 8C . . 4C 5C 6C 7C/1S 2S 3S 8S . . 4S 5S 6S 7S/"
                            "1D 2D 3D 8D . . 4D 5D 6D 7D/1H 2H . 8H . 3H 4H 5H 6H 7H";
// Every gap after an eight or after another gap, and column 0 full.
constexpr auto Lost = "1C 3C 2C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                      "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
constexpr auto Empty = ". . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./"
                       ". . . . . . . . . .";
// Only the last of its four moves wins: the other three carry an ace between rows.
constexpr auto OneAceToGo = "1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                            "1D 2D 3D 4D 5D 6D 7D 8D . ./. 2H 3H 4H 5H 6H 7H 8H . 1H";
// No win: 7D in column 9 waits for the cell right of 6D, which 8D holds and can leave only for
// the cell right of 7D, which does not exist. The aces can still go round column 0 for ever, and
// 1S can go home, putting eight cards in place.
constexpr auto Deadlocked = "1C 2C 3C 4C 5C 6C 7C 8C . ./. 2S 3S 4S 5S 6S 7S 8S . 1S/"
                            "1D 2D 3D 4D 5D 6D 8D . . 7D/1H 2H 3H 4H 5H 6H 7H 8H . .";

inline quindro::TableGrid Dealt(int32_t numTable)
{
    quindro::RandomSource random;
    quindro::TableGrid grid;
    quindro::DealGrid(grid, random, numTable);
    return grid;
}

// The deal of a table after some legal moves picked by a fixed generator.
inline quindro::TableGrid Played(int32_t numTable, int moves, unsigned seed)
{
    quindro::TableGrid grid = Dealt(numTable);
    std::mt19937 pick(seed);
    for (int i = 0; i < moves; ++i) {
        const quindro::MoveList legal = quindro::LegalMoves(grid);
        if (legal.empty())
            break;
        quindro::ApplyMove(grid, legal[int(pick() % unsigned(legal.size()))]);
    }
    return grid;
}

} // namespace positions
