#include "TableSurface.h"

#include <QGraphicsScene>
#include <QPainter>

namespace quindro {

TableSurface::TableSurface(int innerWidth, int innerHeight, QColor background, QWidget* parent)
    : QGraphicsView(parent), m_innerWidth(innerWidth), m_innerHeight(innerHeight),
      m_tile(1, 1, background)
{
    setScene(new QGraphicsScene(0, 0, innerWidth, innerHeight, this));
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex); // everything moves all the time
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(Edge);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Repainting the table whole is cheaper than tracking 32 moving rectangles.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    // The tile covers every pixel of the view: filling it with the palette's colour first
    // would cost a second pass over each repainted pixel, every frame.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(outerWidth(), outerHeight());
}

void TableSurface::setTileSize(int width, int height)
{
    Canvas tile(width, height, m_tile.backColor());
    tile.setDrawStyle(m_tile.drawStyle());
    tile.setDevicePixelRatio(m_tile.devicePixelRatio());
    m_tile = tile;
}

void TableSurface::refresh()
{
    viewport()->update();
}

void TableSurface::drawBackground(QPainter* painter, const QRectF& rect)
{
    // Tile by tile, each an opaque copy clipped to what is repainted. Qt hands a tiled fill of
    // more than about a hundred rows to worker threads, whose hand-offs every frame cost more
    // than the copying, and whose stacks stay.
    const QRect exposed = rect.toAlignedRect();
    const int w = m_tile.width();
    const int h = m_tile.height();
    if (w == 1 && h == 1) { // nothing drawn yet: the background colour
        painter->fillRect(exposed, m_tile.image().pixelColor(0, 0));
        return;
    }
    for (int y = exposed.top() - exposed.top() % h; y <= exposed.bottom(); y += h)
        for (int x = exposed.left() - exposed.left() % w; x <= exposed.right(); x += w)
            painter->drawImage(x, y, m_tile.image());
}

} // namespace quindro
