#pragma once

#include <vector>

#include <QtGlobal>

#include "SuitImages.h"

namespace quindro {

class DropMarker;
class Surface;
class TableSurface;

// What the table draws once for the screen's pixel ratio.
struct RatioDrawings
{
    TableSurface& picTable;
    Surface& picBaseCard;
    SuitImages& imgSeme;
    const std::vector<Surface*>& imgCard;
    DropMarker& marker;
};

// Draws the table's grid, the suit images, every card face made so far and the marker again at
// dpr device pixels per pixel, for a window now on a screen of that ratio. Nothing moves: the
// cards keep their places, and whatever movement runs goes on. The focus frame and the cards'
// outlines are painted at the screen's ratio by themselves.
void RedrawAtPixelRatio(const RatioDrawings& table, qreal dpr);

} // namespace quindro
