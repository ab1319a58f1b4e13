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
    // Orders the moves from index first on by the cell they come from, in reading order.
    void sortByOrigin(int first);

private:
    std::array<GridMove, MaxLegalMoves> m_moves{};
    int m_count = 0;
};

// The cards that may go into one cell, by card number: at most the four aces.
class CardSet
{
public:
    void push_back(int16_t card) { m_cards[m_count++] = card; }
    int size() const { return m_count; }
    bool contains(int16_t card) const;
    const int16_t* begin() const { return m_cards.data(); }
    const int16_t* end() const { return m_cards.data() + m_count; }

private:
    std::array<int16_t, 4> m_cards{};
    int m_count = 0;
};

// The rule of play, written here once: into an empty cell of column 0 any ace may go; into any
// other empty cell only the card of its left neighbour's suit and the next higher value (none
// right of an eight or of a gap); nothing into a taken cell or one outside the grid. Every input,
// the end of the game, the search and the hint ask it through these functions.
CardSet CardsFor(const TableGrid& grid, Cell to);
// Whether the card (its number) may go into the cell: whether it is among CardsFor.
bool MayGo(const TableGrid& grid, int16_t card, Cell to);
// Whether the move follows the rule: a card rests on m.From and may go into m.To.
bool IsLegal(const TableGrid& grid, GridMove m);

// The choices the keys and the click make among the legal moves. Unlike the drop-target
// search, nothing here depends on where a held card happens to be.

// The one card that may fill the empty cell gap: the next card of the suit of its left
// neighbour (none when that neighbour is empty or an eight), or, for a gap in column 0, the
// first ace in reading order (row by row, each row from column 0) that does not already stand in
// column 0. Expects gap to be empty.
std::optional<GridMove> MoveIntoGap(const TableGrid& grid, Cell gap);

// Where the card resting on cell may go, if anywhere: the first cell in reading order that the
// rule lets it go into, so for an ace the first empty cell of column 0 in row order (top row
// first), whether the ace already stands in column 0 or not. Expects cell to hold a card.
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
