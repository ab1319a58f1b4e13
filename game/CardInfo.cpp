/*
 * Derives each card's value and suit from its picture index, once, on first use.
 */
#include "CardInfo.h"

namespace quindro {

CardTable MakeCardInfo()
{
    CardTable table{};
    // Picture 13 gets value 6, suit 2.
    for (int k = 0; k < CardCount; ++k)
        table[k] = {static_cast<int16_t>(k % RankCount + 1),
                    static_cast<int16_t>(k / RankCount + 1)};
    return table;
}

const CardTable& CardInfo()
{
    static const CardTable table = MakeCardInfo();
    return table;
}

} // namespace quindro
