#pragma once

#include <array>
#include <cstdint>

namespace quindro {

constexpr int CardCount = 32;
constexpr int SuitCount = 4;
constexpr int RankCount = 8;

// A card is named by its number, 1..32, in the grid (0 there is an empty cell), and by the index
// of its picture, 0..31, on the table: picture k shows card k + 1.
constexpr int16_t PictureOf(int cardNumber)
{
    return int16_t(cardNumber - 1);
}
constexpr int16_t CardNumberOf(int picture)
{
    return int16_t(picture + 1);
}

// One card by picture index.
struct CardRecord
{
    int16_t Value; // 1 = ace .. 8
    int16_t Suit;  // 1 clubs, 2 spades, 3 diamonds, 4 hearts
};

using CardTable = std::array<CardRecord, CardCount>;

// The rule every picture follows: eight consecutive pictures per suit, in rising rank.
CardTable MakeCardInfo();

// Filled once at start-up and never changed.
const CardTable& CardInfo();

inline int16_t Value(int pictureIndex)
{
    return CardInfo()[pictureIndex].Value;
}
inline int16_t Suit(int pictureIndex)
{
    return CardInfo()[pictureIndex].Suit;
}

} // namespace quindro
