/*
 * Sums, over the rows, the unbroken run of correct values from column 0.
 */
#include "CardsInPlace.h"

namespace quindro {

namespace {

int InPlaceInRow(const TableGrid& grid, int row)
{
    int c = 0;
    while (c < RankCount) {
        const int16_t n = grid.at(c, row);
        // Zero is tested first, because PictureOf(0) would index the table at -1.
        if (n == 0 || Value(PictureOf(n)) != c + 1)
            break;
        ++c;
    }
    return c;
}

} // namespace

int CardsInPlace(const TableGrid& grid)
{
    int sum = 0;
    for (int r = 0; r < GridRows; ++r)
        sum += InPlaceInRow(grid, r);
    return sum;
}

} // namespace quindro
