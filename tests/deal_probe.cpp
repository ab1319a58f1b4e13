// Prints the grid the game deals for a table number: four lines of ten card numbers, 0 for a gap.
// The screen-reader test compares what the bus reads with it.
#include <cstdio>
#include <cstdlib>

#include "Deal.h"
#include "RandomSource.h"

int main(int argc, char** argv)
{
    const long table = argc == 2 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (table < 1 || table > quindro::MaxTableNumber) {
        std::fprintf(stderr, "usage: deal_probe TABLE (1 to 65535)\n");
        return 2;
    }
    quindro::RandomSource random;
    quindro::TableGrid grid;
    quindro::DealGrid(grid, random, int32_t(table));
    for (int r = 0; r < quindro::GridRows; ++r)
        for (int c = 0; c < quindro::GridColumns; ++c)
            std::printf("%d%c", grid.at(c, r), c + 1 < quindro::GridColumns ? ' ' : '\n');
    return 0;
}
