#pragma once

#include <cstdint>
#include <vector>

#include "SuitImages.h"

namespace quindro {

class Canvas;
class Surface;
class TableSurface;

// The pip of a suit at (x, y) on the card canvas, opaque and at natural size.
void DrawSeme(Canvas& canvas, const SuitImages& imgSeme, int16_t x, int16_t y, int16_t suit);

// The whole face of one card on the canvas; value and suit are clamped into 1..8 and 1..4.
void DrawCard(Canvas& canvas, const SuitImages& imgSeme, int16_t value, int16_t suit);

// Draws the 32 faces on picBaseCard and hands them to the pictures, creating pictures 1..31 as
// copies of picture 0. imgCard holds picture 0 on entry and all 32 on return.
void BuildCardFaces(Surface& picBaseCard, const SuitImages& imgSeme,
                    std::vector<Surface*>& imgCard);

// BuildCardFaces in two steps, so that the window shows its first frame soonest: the first
// makes all 32 pictures but draws only the face of picture 31, the top of the start-up stack and
// the only one a frame shows before the cards move; the second draws the 31 faces beneath it.
void BuildTopCardFace(Surface& picBaseCard, const SuitImages& imgSeme,
                      std::vector<Surface*>& imgCard);
void BuildHiddenCardFaces(Surface& picBaseCard, const SuitImages& imgSeme,
                          std::vector<Surface*>& imgCard);

// Draws all 32 faces again on picBaseCard, at its current ratio, into the pictures made.
void RedrawCardFaces(Surface& picBaseCard, const SuitImages& imgSeme,
                     const std::vector<Surface*>& imgCard);

// The dotted grid on the table, every 10 pixels across W (the table's outer width) and down,
// kept by the table as the one tile it repeats.
void DrawTableGrid(TableSurface& picTable);

} // namespace quindro
