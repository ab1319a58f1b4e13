#include "Canvas.h"

#include <cstdlib>

#include <QPainter>

#include "Services.h"

namespace quindro {

Canvas::Canvas(int width, int height, QColor background)
    : m_width(width), m_height(height), m_back(background)
{
    const qreal dpr = services::DevicePixelRatio();
    m_image = QImage(qRound(width * dpr), qRound(height * dpr), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    clear();
}

void Canvas::clear()
{
    m_image.fill(m_back);
}

void Canvas::line(int x1, int y1, int x2, int y2, QColor color)
{
    QPainter p(&m_image);
    if (m_style == Qt::SolidLine && (x1 == x2 || y1 == y2)) {
        // Whole pixels from end to end, at any device resolution.
        p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                         QPoint(std::max(x1, x2), std::max(y1, y2))),
                   color);
        return;
    }
    // A one-pixel square cap covers both end points. On a high-density screen the pen is
    // centred on the pixel, as the raster engine does by itself for one device pixel.
    if (m_image.devicePixelRatio() > 1)
        p.translate(0.5, 0.5);
    p.setPen(QPen(color, 1, m_style, Qt::SquareCap));
    p.drawLine(x1, y1, x2, y2);
}

void Canvas::box(int x1, int y1, int x2, int y2, QColor color)
{
    line(x1, y1, x2, y1, color);
    line(x1, y2, x2, y2, color);
    line(x1, y1, x1, y2, color);
    line(x2, y1, x2, y2, color);
}

void Canvas::print(int x, int y, const QString& text)
{
    QPainter p(&m_image);
    p.setFont(m_font);
    p.setPen(m_fore);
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
    const qreal dpr = picture.devicePixelRatio();
    QImage piece =
        picture.copy(QRectF(srcX * dpr, srcY * dpr, srcWidth * dpr, srcHeight * dpr).toRect())
            .mirrored(width < 0, height < 0);
    piece.setDevicePixelRatio(dpr);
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
