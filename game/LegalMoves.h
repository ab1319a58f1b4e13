#pragma once

#include "TableGrid.h"

#include <array>
#include <optional>

namespace quindro {

// One card carried from the cell it rests on into an empty cell.
struct GridMove
{
    Cell From;
    Cell To;
    friend bool operator==(const GridMove&, const GridMove&) = default;
};

// Every legal move of a position fits: a gap outside column 0 takes at most one card, and a
// gap in column 0 at most the four aces; there are never more than eight gaps.
constexpr int MaxLegalMoves = 32;

class MoveList
{
public:
    void push_back(GridMove m) { m_moves[m_count++] = m; }
    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const GridMove& operator[](int i) const { return m_moves[i]; }
    const GridMove* begin() const { return m_moves.data(); }
    const GridMove* end() const { return m_moves.data() + m_count; }

private:
    std::array<GridMove, MaxLegalMoves> m_moves{};
    int m_count = 0;
};

// The rule without the mouse: a card may go into the empty cell right of the card of its own
// suit and the next lower value; an ace into any empty cell of column 0. Unlike the drop-target
// search, nothing here depends on where a held card happens to be.

// The one card that may fill the empty cell gap: the next card of the suit of its left
// neighbour (none when that neighbour is empty or an eight), or, for a gap in column 0, the
// first ace in reading order (row by row, each row from column 0) that does not already stand in
// column 0. Expects gap to be empty.
std::optional<GridMove> MoveIntoGap(const TableGrid& grid, Cell gap);

// Where the card resting on cell may go, if anywhere: the cell right of its predecessor, or, for
// an ace, the first empty cell of column 0 in row order (top row first). An ace that already
// stands in column 0 may move to another empty cell of that column as well, since the rule allows
// it. Expects cell to hold a card.
std::optional<GridMove> MoveOfCard(const TableGrid& grid, Cell cell);

// Every legal move, by gap in reading order. A gap of column 0 comes with all four aces in reading
// order, those already in column 0 included.
MoveList LegalMoves(const TableGrid& grid);

// A move is left: some card may move. Before the first deal, on the empty grid, none is.
inline bool MoveLeft(const TableGrid& grid)
{
    return !LegalMoves(grid).empty();
}

// Carries the card of m.From onto m.To, which is empty: how a placement, an undo, a redo and the
// search all change a grid. Nothing here asks whether the rules allow it.
void ApplyMove(TableGrid& grid, GridMove m);

} // namespace quindro
