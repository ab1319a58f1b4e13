/*
 * Draws lines, boxes, text and pictures into one RGB32 image held in memory. Each drawing method
 * opens its own painter on it and ends it on return, so later calls cover earlier ones. Line
 * style, font and text colour are read from shared members at the moment of the call.
 */
#include "Canvas.h"

#include <cstdlib>

#include <QPainter>

namespace quindro {

Canvas::Canvas(int width, int height, QColor background)
    : m_image(width, height, QImage::Format_RGB32), m_back(background)
{
    clear();
}

void Canvas::clear()
{
    m_image.fill(m_back);
}

void Canvas::line(int x1, int y1, int x2, int y2, QColor color)
{
    QPainter p(&m_image);
    // A one-pixel square cap covers both end points, a lone point included.
    p.setPen(QPen(color, 1, m_style, Qt::SquareCap));
    p.drawLine(x1, y1, x2, y2);
}

void Canvas::box(int x1, int y1, int x2, int y2, QColor color)
{
    QPainter p(&m_image);
    p.setPen(QPen(color, 1, m_style, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // The pen adds one pixel to the size given: corners 2 and 5 pass 3 and cover 2 to 5.
    p.drawRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void Canvas::print(int x, int y, const QString& text)
{
    QPainter p(&m_image);
    p.setFont(m_font);
    p.setPen(m_fore);
    // drawText takes the baseline; adding the ascent makes y the top.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}

void Canvas::paintPicture(const QImage& picture, int x, int y)
{
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, picture);
}

void Canvas::paintPicture(const QImage& picture, int x, int y, int width, int height, int srcX,
                          int srcY, int srcWidth, int srcHeight)
{
    QImage piece = picture.copy(srcX, srcY, srcWidth, srcHeight).mirrored(width < 0, height < 0);
    // A negative size runs backwards from x, that pixel included: x 9 and width -10 start the
    // target at 0, ten wide.
    const QRect target(width < 0 ? x + width + 1 : x, height < 0 ? y + height + 1 : y,
                       std::abs(width), std::abs(height));
    QPainter p(&m_image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(target, piece);
}

void Canvas::setImage(const QImage& image)
{
    m_image = image.convertToFormat(QImage::Format_RGB32);
}

} // namespace quindro
