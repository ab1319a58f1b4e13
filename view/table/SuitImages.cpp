#include "SuitImages.h"

#include <QPainter>
#include <QPainterPath>

#include "Services.h"

namespace quindro {

namespace {

const QColor Red(255, 0, 0);

// Shapes drawn in a 0..1 square, scaled into the image.
QPainterPath Heart()
{
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.15, 0.72, -0.02, 0.5, 0.02, 0.28);
    p.cubicTo(0.06, 0.02, 0.42, 0.0, 0.5, 0.24);
    p.cubicTo(0.58, 0.0, 0.94, 0.02, 0.98, 0.28);
    p.cubicTo(1.02, 0.5, 0.85, 0.72, 0.5, 1.0);
    p.closeSubpath();
    return p;
}

QPainterPath Diamond()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.lineTo(0.92, 0.5);
    p.lineTo(0.5, 1.0);
    p.lineTo(0.08, 0.5);
    p.closeSubpath();
    return p;
}

QPainterPath Stem()
{
    QPainterPath p;
    p.moveTo(0.5, 0.55);
    p.lineTo(0.72, 1.0);
    p.lineTo(0.28, 1.0);
    p.closeSubpath();
    return p;
}

QPainterPath Spade()
{
    // An upside-down heart on a stem; winding fill paints the overlap once.
    QPainterPath body = QTransform(1, 0, 0, -0.8, 0, 0.8).map(Heart());
    body.setFillRule(Qt::WindingFill);
    body.addPath(Stem());
    return body;
}

QPainterPath Club()
{
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addEllipse(QPointF(0.5, 0.24), 0.23, 0.23);
    p.addEllipse(QPointF(0.24, 0.56), 0.23, 0.23);
    p.addEllipse(QPointF(0.76, 0.56), 0.23, 0.23);
    p.addRect(QRectF(0.42, 0.3, 0.16, 0.35));
    p.addPath(Stem());
    return p;
}

// A white picture of width x height pixels at dpr device pixels each.
QImage Blank(int width, int height, qreal dpr)
{
    QImage image(qRound(width * dpr), qRound(height * dpr), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    return image;
}

QImage Draw(int width, int height, const QPainterPath& shape, QColor color, qreal dpr)
{
    QImage image = Blank(width, height, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(width, height);
    p.fillPath(shape, color);
    return image;
}

// The large spade with a white knot woven inside it.
QImage LargeSpade(qreal dpr)
{
    QImage image = Draw(LargeSpadeSize, LargeSpadeSize, Spade(), Qt::black, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(19.5, 15.5);
    for (int k = 0; k < 3; ++k) {
        p.save();
        p.translate(centre);
        p.rotate(120.0 * k);
        p.drawEllipse(QPointF(0, -3.2), 2.6, 5.0);
        p.restore();
    }
    p.drawEllipse(centre, 8.0, 8.0);
    return image;
}

} // namespace

SuitImages MakeSuitImages()
{
    return MakeSuitImages(services::DevicePixelRatio());
}

SuitImages MakeSuitImages(qreal dpr)
{
    const std::array<QPainterPath, 4> shapes{Club(), Spade(), Diamond(), Heart()};
    const std::array<QColor, 4> colors{Qt::black, Qt::black, Red, Red};
    SuitImages images;
    for (int s = 0; s < 4; ++s) {
        images[s] = Draw(PipWidth, PipHeight, shapes[s], colors[s], dpr);
        // The corner suit is the same shape a little smaller, centred on its white square.
        QImage corner = Blank(CornerSuitSize, CornerSuitSize, dpr);
        QPainter p(&corner);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(1.5, 1.0);
        p.scale(12, 13);
        p.fillPath(shapes[s], colors[s]);
        images[s + 4] = corner;
    }
    images[8] = LargeSpade(dpr);
    // Only their pixels are kept: a picture drawn on holds on to its paint engine, and with it
    // the buffers of the last shape it filled, for as long as it lives.
    for (QImage& image : images)
        image = image.copy();
    return images;
}

} // namespace quindro
