#pragma once

// What the table shows, grabbed from its view, and its grid drawn the slow way, line by line on
// a picture of the table's whole inside, to compare it with.
#include <QImage>

#include "Canvas.h"
#include "TableSurface.h"

namespace tablepicture {

// The table's inside as the player sees it, cards included, in device pixels.
inline QImage Shown(quindro::TableSurface& table)
{
    return table.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The grid, every 10 pixels across the table's outer width and down, each line drawn by itself.
inline QImage GridLineByLine(const quindro::TableSurface& table, QColor background,
                             Qt::PenStyle style)
{
    constexpr int Edge = quindro::TableSurface::Edge;
    const int W = table.outerWidth();
    const int H = table.outerHeight();
    quindro::Canvas each(W - 2 * Edge, H - 2 * Edge, background);
    each.setDrawStyle(style);
    for (int d = 0; d <= W; d += 10) {
        each.line(d, 0, d, H, Qt::black);
        each.line(0, d, W, d, Qt::black);
    }
    return each.image();
}

} // namespace tablepicture
