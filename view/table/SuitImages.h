#pragma once

#include <array>

#include <QImage>

namespace quindro {

// imgSeme(0..8): pips of the four suits (15 x 17), their smaller corner versions (15 x 15) and
// the large ace of spades (39 x 39), each one shape on white.
using SuitImages = std::array<QImage, 9>;

constexpr int PipWidth = 15;
constexpr int PipHeight = 17;
constexpr int CornerSuitSize = 15;
constexpr int LargeSpadeSize = 39;

// At the ratio of the screen the windows open on, or at the given device pixels per pixel.
SuitImages MakeSuitImages();
SuitImages MakeSuitImages(qreal dpr);

} // namespace quindro
