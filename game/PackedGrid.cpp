/*
 * Packs a grid into three 64-bit words by storing each card's cell rather than each cell's card,
 * and unpacks it again. Equal grids give equal words, so packed positions can be compared and
 * hashed directly. Pack and Unpack must agree on cell numbering and on the value marking an absent
 * card.
 */
#include "PackedGrid.h"

#include <cassert>

namespace quindro {

namespace {

constexpr uint64_t CellMask = (uint64_t(1) << PackedGrid::CellBits) - 1;
constexpr uint64_t NotOnTheGrid = CellMask;
// Cells are numbered 0 to 39, so the all-ones value 63 is free to mean absent.
static_assert(GridColumns * GridRows <= int(NotOnTheGrid));

// Card n's six bits start at bit 6 * (n - 1) of the three words read as one number; a card may
// straddle two words.
uint64_t CellOfCard(const PackedGrid& packed, int card)
{
    // Card 11 starts at bit 60: word 0 holds its low four bits and word 1 the other two, which
    // move up by 4. Card 32 ends exactly at the last bit, so no read goes past the third word.
    const int bit = PackedGrid::CellBits * (card - 1);
    const int word = bit / 64;
    const int shift = bit % 64;
    uint64_t v = packed.Cells[word] >> shift;
    if (shift + PackedGrid::CellBits > 64)
        v |= packed.Cells[word + 1] << (64 - shift);
    return v & CellMask;
}

void SetCellOfCard(PackedGrid& packed, int card, uint64_t cell)
{
    const int bit = PackedGrid::CellBits * (card - 1);
    const int word = bit / 64;
    const int shift = bit % 64;
    // The old bits are cleared first, since Pack starts with them all set and an OR alone would
    // leave them so.
    packed.Cells[word] = (packed.Cells[word] & ~(CellMask << shift)) | (cell << shift);
    if (shift + PackedGrid::CellBits > 64) {
        const int high = 64 - shift; // bits of cell already in the lower word
        packed.Cells[word + 1] = (packed.Cells[word + 1] & ~(CellMask >> high)) | (cell >> high);
    }
}

// Each step can be reversed, so different inputs give different results.
uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

PackedGrid Pack(const TableGrid& grid)
{
    PackedGrid packed;
    // All ones makes every card read as absent until it is placed.
    packed.Cells.fill(~uint64_t(0));
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            if (const int16_t card = grid.at(c, r); card != 0) {
                assert(CellOfCard(packed, card) == NotOnTheGrid);
                // Column 3, row 2 becomes 3 + 10 * 2 = 23; Unpack gets them back as 23 % 10 and 23
                // / 10.
                SetCellOfCard(packed, card, uint64_t(c + GridColumns * r));
            }
    return packed;
}

TableGrid Unpack(const PackedGrid& packed)
{
    TableGrid grid;
    for (int card = 1; card <= CardCount; ++card)
        if (const uint64_t cell = CellOfCard(packed, card); cell != NotOnTheGrid)
            grid.set(int(cell % GridColumns), int(cell / GridColumns), int16_t(card));
    return grid;
}

uint64_t HashOf(const PackedGrid& packed)
{
    uint64_t h = 0;
    // Each word is mixed with the hash so far, so the words' order counts as well as their values.
    for (uint64_t word : packed.Cells)
        h = Mix(h ^ word);
    return h;
}

} // namespace quindro
