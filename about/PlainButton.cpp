/*
 * Paints a button as a flat face, an outline and a centred caption, leaving out the base class's
 * own painting.
 */
#include "PlainButton.h"

#include <QPainter>
#include <QStyle>

namespace quindro {

PlainButton::PlainButton(const QString& caption, QColor face, QColor pressed, QColor outline,
                         QWidget* parent)
    : QPushButton(caption, parent), m_face(face), m_pressed(pressed), m_outline(outline)
{
}

void PlainButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), isDown() ? m_pressed : m_face);
    p.setPen(m_outline);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The caption takes the palette's ButtonText colour, which an owner can set.
    style()->drawItemText(&p, rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), QPalette::ButtonText);
}

} // namespace quindro
