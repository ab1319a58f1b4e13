#include "TableSurface.h"

#include <QGraphicsScene>
#include <QPainter>

namespace quindro {

TableSurface::TableSurface(int innerWidth, int innerHeight, QColor background, QWidget* parent)
    : QGraphicsView(parent), m_canvas(innerWidth, innerHeight, background)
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
    setFixedSize(outerWidth(), outerHeight());
}

void TableSurface::refresh()
{
    viewport()->update();
}

void TableSurface::drawBackground(QPainter* painter, const QRectF&)
{
    painter->drawImage(0, 0, m_canvas.image());
}

} // namespace quindro
