#pragma once

#include <QGraphicsView>

#include "Canvas.h"

namespace quindro {

// The green table: a sunken frame around a scene of exactly the cell grid. Everything on it is
// an item of the scene; what is drawn on the table itself lies under all of them.
class TableSurface : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int Edge = 2;

    TableSurface(int innerWidth, int innerHeight, QColor background, QWidget* parent = nullptr);

    // Outer size, the edge included.
    int outerWidth() const { return m_canvas.width() + 2 * Edge; }
    int outerHeight() const { return m_canvas.height() + 2 * Edge; }

    Canvas& canvas() { return m_canvas; }
    // Shows what was drawn on the table's canvas.
    void refresh();

    // z values above and below everything placed so far.
    qreal frontZ() { return ++m_front; }
    qreal backZ() { return --m_back; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    Canvas m_canvas;
    qreal m_front = 0;
    qreal m_back = 0;
};

} // namespace quindro
