/*
 * Builds a rounded outline as a region and sets it as a widget's mask.
 */
#include "RoundCorners.h"

#include <QWidget>

#include "Services.h"

namespace quindro {

QRegion RoundedRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const int w = right - left;
    const int h = bottom - top;
    // Keeps the corner ellipses from growing larger than the rectangle.
    const int ew = std::min(ellipseWidth, w);
    const int eh = std::min(ellipseHeight, h);
    // Two crossing bands leave the corners open for four ellipses. From (0, 0) to (74, 26) with
    // ellipses of 10 x 10, the first band is 64 wide from x = 5, the second 16 high from y = 5.
    QRegion region(left + ew / 2, top, w - ew / 2 * 2, h);
    region += QRegion(left, top + eh / 2, w, h - eh / 2 * 2);
    region += QRegion(left, top, ew, eh, QRegion::Ellipse);
    region += QRegion(right - ew, top, ew, eh, QRegion::Ellipse);
    region += QRegion(left, bottom - eh, ew, eh, QRegion::Ellipse);
    region += QRegion(right - ew, bottom - eh, ew, eh, QRegion::Ellipse);
    return region;
}

void RoundCorners(QWidget& widget, int left, int top, int right, int bottom, int ellipseWidth,
                  int ellipseHeight)
{
    widget.setMask(RoundedRegion(left, top, right, bottom, ellipseWidth, ellipseHeight));
    // Where the mask only steers input, the window shows its own shape: transparent around it.
    if (widget.isWindow() && !services::MasksShapeWindows())
        widget.setAttribute(Qt::WA_TranslucentBackground);
    widget.update();
}

} // namespace quindro
