/*
 * Works out which cards may enter an empty cell and answers the move queries from that single
 * rule. CardsFor holds the rule and MayGo tests membership in its set; IsLegal, MoveIntoGap and
 * MoveOfCard go through MayGo, while LegalMoves takes each gap's set and looks up where those
 * cards stand. The order of suits and values comes from a table built on first use and shared by
 * later calls. ApplyMove alone changes a grid, and it checks no rule.
 */
#include "LegalMoves.h"

#include "CardInfo.h"

#include <algorithm>

namespace quindro {

namespace {

constexpr Cell Nowhere{-1, -1};

// Where each card number stands, Nowhere for a card not on the grid; index 0 unused.
using CardPlaces = std::array<Cell, CardCount + 1>;

CardPlaces PlacesOf(const TableGrid& grid)
{
    CardPlaces places;
    places.fill(Nowhere);
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c)
            if (const int16_t n = grid.at(c, r))
                places[n] = {c, r};
    return places;
}

// The cards' suits and values read once from CardInfo, as card numbers: the aces, and for each
// card the one of its suit and the next higher value (0 for an eight).
struct Successions
{
    CardSet aces;
    std::array<int16_t, CardCount + 1> next{};
};

Successions MakeSuccessions()
{
    Successions s;
    for (int p = 0; p < CardCount; ++p) {
        if (Value(p) == 1)
            s.aces.push_back(CardNumberOf(p));
        for (int q = 0; q < CardCount; ++q)
            if (Suit(q) == Suit(p) && Value(q) == Value(p) + 1)
                s.next[CardNumberOf(p)] = CardNumberOf(q);
    }
    return s;
}

const Successions& Succession()
{
    // Built on the first call and only read afterwards; the language makes this initialisation run
    // once even with several threads.
    static const Successions s = MakeSuccessions();
    return s;
}

bool InGrid(Cell c)
{
    return c.Column >= 0 && c.Column < GridColumns && c.Row >= 0 && c.Row < GridRows;
}

int ReadingIndex(Cell c)
{
    // With ten columns, column 3 of row 2 gives 2 * 10 + 3 = 23.
    return c.Row * GridColumns + c.Column;
}

} // namespace

bool CardSet::contains(int16_t card) const
{
    return std::find(begin(), end(), card) != end();
}

void MoveList::sortByOrigin(int first)
{
    std::sort(m_moves.begin() + first, m_moves.begin() + m_count,
              [](const GridMove& a, const GridMove& b) {
                  return ReadingIndex(a.From) < ReadingIndex(b.From);
              });
}

CardSet CardsFor(const TableGrid& grid, Cell to)
{
    // The bounds test comes first, so that grid.at is asked only about cells of the grid.
    if (!InGrid(to) || grid.at(to) != 0)
        return {};
    if (to.Column == 0)
        return Succession().aces;
    CardSet cards;
    // Both tests matter: 0 on the left is a gap, and a next of 0 means the left card is an eight.
    // Either way the set stays empty.
    if (const int16_t left = grid.at(to.Column - 1, to.Row))
        if (const int16_t next = Succession().next[left])
            cards.push_back(next);
    return cards;
}

bool MayGo(const TableGrid& grid, int16_t card, Cell to)
{
    return card != 0 && CardsFor(grid, to).contains(card);
}

bool IsLegal(const TableGrid& grid, GridMove m)
{
    return InGrid(m.From) && MayGo(grid, grid.at(m.From), m.To);
}

std::optional<GridMove> MoveIntoGap(const TableGrid& grid, Cell gap)
{
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c) {
            // An ace that stands in column 0 already is passed over for a gap of that column.
            if (gap.Column == 0 && c == 0)
                continue;
            if (MayGo(grid, grid.at(c, r), gap))
                return GridMove{{c, r}, gap};
        }
    return std::nullopt;
}

std::optional<GridMove> MoveOfCard(const TableGrid& grid, Cell cell)
{
    const int16_t card = grid.at(cell);
    // The card's own cell is taken, so MayGo refuses it and the card is never sent back to where
    // it stands.
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c)
            if (MayGo(grid, card, {c, r}))
                return GridMove{cell, {c, r}};
    return std::nullopt;
}

MoveList LegalMoves(const TableGrid& grid)
{
    const CardPlaces places = PlacesOf(grid);
    MoveList moves;
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c) {
            const Cell gap{c, r};
            const int first = moves.size();
            for (const int16_t card : CardsFor(grid, gap))
                if (places[card] != Nowhere)
                    moves.push_back({places[card], gap});
            // Sorts only this gap's moves, leaving the gaps themselves in reading order. It
            // matters for column 0, whose aces come in the table's order, not by cell.
            moves.sortByOrigin(first);
        }
    return moves;
}

void ApplyMove(TableGrid& grid, GridMove m)
{
    // The card is copied before its old cell is cleared; the other way round it would be lost.
    grid.set(m.To, grid.at(m.From));
    grid.set(m.From, 0);
}

} // namespace quindro
