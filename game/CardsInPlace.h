#pragma once

#include "CardInfo.h"
#include "TableGrid.h"

namespace quindro {

// How far the rows are built: for each row, the cards from column 0 onwards whose value is their
// column + 1, up to the first that is not. Suits are not compared.
int CardsInPlace(const TableGrid& grid);

// The win: every card in place, so that every row holds ace to eight in columns 0 to 7, whatever
// their suits and whatever columns 8 and 9 hold.
constexpr bool IsWon(int cardsInPlace)
{
    return cardsInPlace == CardCount;
}
inline bool IsWon(const TableGrid& grid)
{
    return IsWon(CardsInPlace(grid));
}

} // namespace quindro
