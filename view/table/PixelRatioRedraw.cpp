#include "PixelRatioRedraw.h"

#include "CardFaces.h"
#include "DropMarker.h"
#include "Surface.h"
#include "TableSurface.h"

namespace quindro {

void RedrawAtPixelRatio(const RatioDrawings& table, qreal dpr)
{
    table.picTable.canvas().setDevicePixelRatio(dpr);
    DrawTableGrid(table.picTable);
    table.imgSeme = MakeSuitImages(dpr);
    table.picBaseCard.canvas().setDevicePixelRatio(dpr);
    RedrawCardFaces(table.picBaseCard, table.imgSeme, table.imgCard);
    table.marker.setDevicePixelRatio(dpr);
    // The frame and everything else the table paints as it goes.
    table.picTable.refresh();
}

} // namespace quindro
