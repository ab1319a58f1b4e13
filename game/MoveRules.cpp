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

// The cell a candidate offers the held card, as the rule allows: for the ace rule the
// examined cell itself in column 0, else the cell right of it.
std::optional<Cell> TryCandidate(const TableGrid& grid, int16_t card, Cell base, Candidate k)
{
    // Never column 9: the cell right of c must lie in the grid.
    const int16_t c = int16_t(std::clamp(base.Column + k.dc, 0, GridColumns - 2));
    const int16_t r = int16_t(std::clamp(base.Row + k.dr, 0, GridRows - 1));
    if (k.aceRule && c == 0 && MayGo(grid, card, {c, r}))
        return Cell{c, r};
    if (const Cell right{int16_t(c + 1), r}; MayGo(grid, card, right))
        return right;
    return std::nullopt;
}

} // namespace

std::optional<Cell> FindDropTarget(const TableGrid& grid, int held, double left, double top)
{
    const Cell base = CellOfPosition(left, top);
    for (const Candidate& k : Candidates)
        if (auto target = TryCandidate(grid, CardNumberOf(held), base, k))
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
