#pragma once

#include <QGraphicsObject>

#include "Canvas.h"

namespace quindro {

class TableSurface;

// Mouse positions on a surface come in units of 1/15 pixel.
constexpr float UnitsPerPixel = 15.0f;

// A picture on the table: its left and top are real values, read back exactly as set and shown
// at the nearest whole pixel. Mouse events carry the button state (1 = left alone) and the
// position in units of 1/15 pixel; the pressed surface keeps the moves and the release.
class Surface : public QGraphicsObject
{
    Q_OBJECT

public:
    Surface(TableSurface& table, int width, int height, QColor background, int index = 0);

    int index() const { return m_index; }
    float left() const { return m_left; }
    float top() const { return m_top; }
    void setLeft(float left);
    void setTop(float top);
    void move(float left, float top);
    int width() const { return m_canvas.width(); }
    int height() const { return m_canvas.height(); }

    void bringToFront();
    void sendToBack();

    Canvas& canvas() { return m_canvas; }
    const Canvas& canvas() const { return m_canvas; }
    // Shows what was drawn on the canvas since the last call.
    void refresh() { update(); }
    void setPicture(const QImage& picture);

    // A new surface on the same table like this one, hidden, with its own index.
    Surface* copy(int index) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

signals:
    void mouseDown(int index, int button, float x, float y);
    void mouseMove(int index, int button, float x, float y);
    void mouseUp(int index, int button, float x, float y);
    // The surface no longer gets the mouse's moves and release: its button went up, or the
    // grab was taken away.
    void mouseGrabLost(int index);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool sceneEvent(QEvent* event) override;

private:
    void place();

    TableSurface& m_table;
    Canvas m_canvas;
    int m_index;
    float m_left = 0;
    float m_top = 0;
};

// The button state as the game's handlers read it: 1 left, 2 right, 4 middle.
int ButtonState(Qt::MouseButtons buttons);

} // namespace quindro
