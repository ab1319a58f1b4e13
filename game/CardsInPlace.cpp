#include "CardsInPlace.h"

#include "CardInfo.h"

namespace quindro {

int CardsInPlace(const TableGrid& grid, int row)
{
    int c = 0;
    while (c < RankCount) {
        const int16_t n = grid.at(c, row);
        if (n == 0 || Value(n - 1) != c + 1)
            break;
        ++c;
    }
    return c;
}

int CardsInPlace(const TableGrid& grid)
{
    int sum = 0;
    for (int r = 0; r < GridRows; ++r)
        sum += CardsInPlace(grid, r);
    return sum;
}

} // namespace quindro
