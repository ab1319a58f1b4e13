/*
 * A surface is a graphics item that paints its canvas at its own origin and turns Qt's mouse
 * events into signals carrying its index, the buttons and a scaled position. Its real-valued
 * position is kept apart from the rounded one the scene gets, and place() derives the second from
 * the first. The table supplies the z values for stacking.
 */
#include "Surface.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "Rounding.h"
#include "TableSurface.h"

namespace quindro {

int ButtonState(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

Surface::Surface(TableSurface& table, int width, int height, QColor background, int index)
    : m_table(table), m_canvas(width, height, background), m_index(index)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    // The scene takes ownership of the item, so a surface has to be made with new, as copy() does.
    table.scene()->addItem(this);
}

void Surface::setLeft(float left)
{
    m_left = left;
    place();
}

void Surface::setTop(float top)
{
    m_top = top;
    place();
}

void Surface::move(float left, float top)
{
    m_left = left;
    m_top = top;
    place();
}

void Surface::place()
{
    // Only the scene's copy is rounded: ten moves of 0.1 pixel add up to about 1, where rounding
    // m_left each time would leave it at 0.
    setPos(RoundHalfEven(m_left), RoundHalfEven(m_top));
}

void Surface::bringToFront()
{
    setZValue(m_table.frontZ());
}

void Surface::sendToBack()
{
    setZValue(m_table.backZ());
}

void Surface::setPicture(const QImage& picture)
{
    m_canvas.setImage(picture);
    update();
}

Surface* Surface::copy(int index) const
{
    auto* twin = new Surface(m_table, width(), height(), m_canvas.backColor(), index);
    twin->m_canvas = m_canvas;
    twin->move(m_left, m_top);
    twin->setVisible(false);
    twin->setZValue(zValue());
    return twin;
}

QRectF Surface::boundingRect() const
{
    return QRectF(0, 0, width(), height());
}

void Surface::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawImage(0, 0, m_canvas.image());
}

void Surface::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept(); // takes the grab, so the moves and the release come here
    emit mouseDown(m_index, ButtonState(event->button()), float(event->pos().x()) * UnitsPerPixel,
                   float(event->pos().y()) * UnitsPerPixel);
}

void Surface::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // buttons() gives all those held, so left and right together send 3, while press and release
    // send just the one that changed.
    emit mouseMove(m_index, ButtonState(event->buttons()), float(event->pos().x()) * UnitsPerPixel,
                   float(event->pos().y()) * UnitsPerPixel);
}

void Surface::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    emit mouseUp(m_index, ButtonState(event->button()), float(event->pos().x()) * UnitsPerPixel,
                 float(event->pos().y()) * UnitsPerPixel);
}

bool Surface::sceneEvent(QEvent* event)
{
    // After an ordinary release this comes once no button is held any more, following mouseUp.
    if (event->type() == QEvent::UngrabMouse)
        emit mouseGrabLost(m_index);
    // The base class calls the press, move and release handlers from here.
    return QGraphicsObject::sceneEvent(event);
}

} // namespace quindro
