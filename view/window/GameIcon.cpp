/*
 * Paints two fanned cards on a green rounded square and gathers the picture at three sizes into an
 * icon.
 */
#include "GameIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace quindro {

QImage GameIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 64 x 64 square: at size 32 the scale is 0.5, and the green
    // square of 60 becomes 30 pixels.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    auto card = [&](double angle, QColor ink, bool heart) {
        p.save();
        // Each card turns about (32, 50), 6 units below its lower edge, so opposite angles spread
        // the two apart.
        p.translate(32, 50);
        p.rotate(angle);
        p.setPen(QPen(QColor(30, 30, 30), 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(-12, -40, 24, 34), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath pip;
        if (heart) {
            pip.moveTo(0, -14);
            pip.cubicTo(-10, -20, -6, -32, 0, -26);
            pip.cubicTo(6, -32, 10, -20, 0, -14);
        } else {
            pip.moveTo(0, -31);
            pip.lineTo(7, -23);
            pip.lineTo(0, -15);
            pip.lineTo(-7, -23);
            pip.closeSubpath();
        }
        p.drawPath(pip);
        p.restore();
    };
    card(-14, QColor(20, 20, 20), false);
    card(14, QColor(220, 0, 0), true);
    return image;
}

QIcon GameIcon()
{
    QIcon icon;
    // Each size is drawn afresh, not scaled from another. QPixmap needs the QGuiApplication to
    // exist by now.
    for (int size : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(GameIconImage(size)));
    return icon;
}

} // namespace quindro
