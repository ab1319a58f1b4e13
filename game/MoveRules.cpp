/*
 * Turns the position of a held card into a legal target cell, and judges the grid after a
 * placement. A drop tries nearby cells in a fixed order, and the first that yields a target wins.
 */
#include "MoveRules.h"

#include "CardInfo.h"
#include "CardsInPlace.h"
#include "LegalMoves.h"

#include <algorithm>
#include <array>

namespace quindro {

namespace {

// An offset in cells from the held card's corner. The cell it leads to is checked for the card's
// predecessor; aceRule lets it also serve as an ace's own target.
struct Candidate
{
    int16_t dc;
    int16_t dr;
    bool aceRule;
};

// Around the held card's corner: its own cell, the right, right-below, below, left, left-below.
constexpr std::array<Candidate, 6> Candidates{{
    {0, 0, true},
    {1, 0, false},
    {1, 1, false},
    {0, 1, true},
    {-1, 0, false},
    {-1, 1, false},
}};

std::optional<Cell> TryCandidate(const TableGrid& grid, int held, Cell base, Candidate k)
{
    // Never column 9: the cell right of c must lie in the grid.
    const int16_t c = int16_t(std::clamp(base.Column + k.dc, 0, GridColumns - 2));
    // Offsets past the edge are pulled back in: from column 9, an offset of 1 looks at column 8,
    // whose target is column 9.
    const int16_t r = int16_t(std::clamp(base.Row + k.dr, 0, GridRows - 1));
    const int16_t p = grid.at(c, r);
    if (k.aceRule && p == 0 && c == 0 && Value(held) == 1)
        return Cell{c, r};
    // The target is the cell right of the one examined. An ace can't match here, as no card has
    // value 0.
    if (p != 0 && grid.at(c + 1, r) == 0 && Suit(PictureOf(p)) == Suit(held) &&
        Value(PictureOf(p)) == Value(held) - 1)
        return Cell{int16_t(c + 1), r};
    return std::nullopt;
}

} // namespace

std::optional<Cell> FindDropTarget(const TableGrid& grid, int held, double left, double top)
{
    const Cell base = CellOfPosition(left, top);
    for (const Candidate& k : Candidates)
        if (auto target = TryCandidate(grid, held, base, k))
            return target;
    return std::nullopt;
}

GameOutcome EvaluateEnd(const TableGrid& grid)
{
    // Won is tested first because a finished grid may have no move left either and would otherwise
    // count as lost.
    if (IsWon(grid))
        return GameOutcome::Won;
    return MoveLeft(grid) ? GameOutcome::Playing : GameOutcome::Lost;
}

} // namespace quindro
