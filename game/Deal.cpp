/*
 * Draws table numbers and deals the cards onto random free cells, reseeding first so that a number
 * repeats its deal.
 */
#include "Deal.h"

#include <array>
#include <cmath>

#include "CardInfo.h"

namespace quindro {

int32_t NewTableNumber(DrawSource& random)
{
    // A draw of 0.5 gives 32767 + 1 = 32768.
    return int32_t(std::floor(random.Draw() * MaxTableNumber)) + 1;
}

void DealGrid(TableGrid& grid, DrawSource& random, int32_t numTable)
{
    grid.clear();
    std::array<std::array<bool, GridColumns>, GridRows> taken{};
    random.ResetAndSeed(numTable);
    for (int16_t n = 1; n <= CardCount; ++n) {
        int column = 0;
        int row = 0;
        do {
            // Swapping these two draws would change the deals; a taken cell costs a fresh pair.
            column = int(std::floor(random.Draw() * GridColumns));
            row = int(std::floor(random.Draw() * GridRows));
        } while (taken[row][column]);
        taken[row][column] = true;
        grid.set(column, row, n);
    }
}

} // namespace quindro
