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
    int outerWidth() const { return m_innerWidth + 2 * Edge; }
    int outerHeight() const { return m_innerHeight + 2 * Edge; }

    // What is drawn on the table is one tile, shown again and again from the table's top-left
    // corner: a picture that repeats is kept once. It starts as one pixel of the background
    // colour; setTileSize starts it afresh at another size, cleared, in the same draw style and
    // at the same device pixel ratio.
    Canvas& canvas() { return m_tile; }
    void setTileSize(int width, int height);
    // Shows what was drawn on the table's canvas.
    void refresh();

    // z values above and below everything placed so far.
    qreal frontZ() { return ++m_front; }
    qreal backZ() { return --m_back; }

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    int m_innerWidth;
    int m_innerHeight;
    Canvas m_tile;
    qreal m_front = 0;
    qreal m_back = 0;
};

} // namespace quindro
