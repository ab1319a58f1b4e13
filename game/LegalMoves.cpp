/*
 * Works out which cards may move where, from the grid alone. Two rules drive it: a gap outside
 * column 0 is filled according to its left neighbour, and a gap in column 0 takes aces. The
 * single-move queries scan the grid for the card they need, while LegalMoves, which the searches
 * call for position after position, indexes the cards once. ApplyMove then carries out a move
 * without consulting the rules.
 */
#include "LegalMoves.h"

#include "CardInfo.h"

namespace quindro {

namespace {

// Lies outside the grid, so it can't equal a real cell.
constexpr Cell Nowhere{-1, -1};

// Where each card number stands, Nowhere for a card not on the grid; index 0 unused.
using CardPlaces = std::array<Cell, CardCount + 1>;

// One pass over the grid replaces a PlaceOf scan for each gap.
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

bool IsAce(int16_t cardNumber)
{
    return Value(PictureOf(cardNumber)) == 1;
}

// The card of the same suit and the next higher value, 0 for an eight.
int16_t Successor(int16_t cardNumber)
{
    // Numbers run by value within a suit, so adding 1 gives the next card, except after an eight,
    // where it would leave the suit.
    return Value(PictureOf(cardNumber)) == RankCount ? 0 : int16_t(cardNumber + 1);
}

// The card that may fill a gap outside column 0, 0 for none: the successor of its left neighbour.
int16_t CardForGap(const TableGrid& grid, Cell gap)
{
    // Needs a gap with Column above 0, since it reads the cell to the left; callers handle column
    // 0 separately.
    const int16_t left = grid.at(gap.Column - 1, gap.Row);
    return left == 0 ? 0 : Successor(left);
}

std::optional<Cell> FirstGapOfColumn0(const TableGrid& grid)
{
    for (int16_t r = 0; r < GridRows; ++r)
        if (grid.at(0, r) == 0)
            return Cell{0, r};
    return std::nullopt;
}

// A cardNumber of 0 would match the first empty cell, so callers must rule it out.
std::optional<Cell> PlaceOf(const TableGrid& grid, int16_t cardNumber)
{
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c)
            if (grid.at(c, r) == cardNumber)
                return Cell{c, r};
    return std::nullopt;
}

// Calls f for each ace on the grid, in reading order.
template <typename F> void ForEachAce(const TableGrid& grid, int16_t firstColumn, F f)
{
    // f returns true to go on to the next ace and false to stop.
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = firstColumn; c < GridColumns; ++c)
            if (const int16_t n = grid.at(c, r); n != 0 && IsAce(n))
                if (!f(Cell{c, r}))
                    return;
}

} // namespace

std::optional<GridMove> MoveIntoGap(const TableGrid& grid, Cell gap)
{
    std::optional<GridMove> move;
    if (gap.Column > 0) {
        if (const int16_t n = CardForGap(grid, gap))
            if (auto from = PlaceOf(grid, n))
                move = GridMove{*from, gap};
        return move;
    }
    // Starting at column 1 passes over aces already in column 0, and returning false keeps the
    // first one found.
    ForEachAce(grid, 1, [&](Cell ace) {
        move = GridMove{ace, gap};
        return false;
    });
    return move;
}

std::optional<GridMove> MoveOfCard(const TableGrid& grid, Cell cell)
{
    const int16_t n = grid.at(cell);
    if (IsAce(n)) {
        if (auto gap = FirstGapOfColumn0(grid))
            return GridMove{cell, *gap};
        return std::nullopt;
    }
    // Aces have returned above, so n - 1 is the next lower card of the same suit and never 0.
    const std::optional<Cell> before = PlaceOf(grid, int16_t(n - 1));
    // The last column is tested before the cell to its right is read. With the predecessor at
    // column 4, row 2, the target is column 5, row 2; with it at column 9 there is no target.
    if (!before || before->Column == GridColumns - 1 ||
        grid.at(before->Column + 1, before->Row) != 0)
        return std::nullopt;
    return GridMove{cell, {int16_t(before->Column + 1), before->Row}};
}

MoveList LegalMoves(const TableGrid& grid)
{
    const CardPlaces places = PlacesOf(grid);
    // One slot per suit is enough as long as no card stands on the grid twice.
    std::array<Cell, SuitCount> aces{};
    int aceCount = 0;
    ForEachAce(grid, 0, [&](Cell ace) {
        aces[aceCount++] = ace;
        return true;
    });
    MoveList moves;
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c) {
            if (grid.at(c, r) != 0)
                continue;
            const Cell gap{c, r};
            if (c == 0) {
                // Two gaps in column 0 with four aces on the grid give eight moves, the first
                // gap's four before the second's.
                for (int i = 0; i < aceCount; ++i)
                    moves.push_back({aces[i], gap});
            } else if (const int16_t n = CardForGap(grid, gap); n != 0 && places[n] != Nowhere) {
                moves.push_back({places[n], gap});
            }
        }
    return moves;
}

void ApplyMove(TableGrid& grid, GridMove m)
{
    // The card must be copied before its old cell is cleared. From and To must differ, or the card
    // would vanish.
    grid.set(m.To, grid.at(m.From));
    grid.set(m.From, 0);
}

} // namespace quindro
