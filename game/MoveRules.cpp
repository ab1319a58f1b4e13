#include "MoveRules.h"

#include "CardInfo.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace quindro {

namespace {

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
    const int16_t r = int16_t(std::clamp(base.Row + k.dr, 0, GridRows - 1));
    const int16_t p = grid.at(c, r);
    if (k.aceRule && p == 0 && c == 0 && Value(held) == 1)
        return Cell{c, r};
    if (p != 0 && grid.at(c + 1, r) == 0 && Suit(p - 1) == Suit(held) &&
        Value(p - 1) == Value(held) - 1)
        return Cell{int16_t(c + 1), r};
    return std::nullopt;
}

bool InGrid(Cell c)
{
    return c.Column >= 0 && c.Column < GridColumns && c.Row >= 0 && c.Row < GridRows;
}

bool RowsComplete(const TableGrid& grid)
{
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < RankCount; ++c) {
            const int16_t n = grid.at(c, r);
            if (n == 0 || Value(n - 1) != c + 1)
                return false;
        }
    return true;
}

bool MoveLeft(const TableGrid& grid)
{
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns - 1; ++c) {
            const int16_t n = grid.at(c, r);
            if (n != 0 && Value(n - 1) != RankCount && grid.at(c + 1, r) == 0)
                return true;
        }
    for (int r = 0; r < GridRows; ++r)
        if (grid.at(0, r) == 0)
            return true;
    return false;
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

std::optional<Placement> PlaceCard(TableGrid& grid, Hold& hold, MoveHistory& history, int held)
{
    const Cell to{hold.TargetX, hold.TargetY};
    const Cell from{int16_t(hold.OrigLeft / CellWidth), int16_t(hold.OrigTop / CellHeight)};
    const bool sound = hold.TargetReady && InGrid(to) && InGrid(from) && grid.at(to) == 0 &&
                       grid.at(from) == held + 1;
    assert(sound && "a placement onto an occupied cell, or of a card not in its cell");
    if (!sound)
        return std::nullopt;
    grid.set(to, int16_t(held + 1));
    grid.set(from, 0);
    hold.TargetReady = false;
    history.AppendMove(to, from);
    return Placement{{int16_t(held), to}, EvaluateEnd(grid)};
}

GameOutcome EvaluateEnd(const TableGrid& grid)
{
    if (RowsComplete(grid))
        return GameOutcome::Won;
    return MoveLeft(grid) ? GameOutcome::Playing : GameOutcome::Lost;
}

} // namespace quindro
