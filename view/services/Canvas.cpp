#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QPainter>

#include "Services.h"

namespace quindro {

Canvas::Canvas(int width, int height, QColor background)
    : m_width(width), m_height(height), m_back(background)
{
    setDevicePixelRatio(services::DevicePixelRatio());
}

void Canvas::setDevicePixelRatio(qreal dpr)
{
    m_image = QImage(qRound(m_width * dpr), qRound(m_height * dpr), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    clear();
}

void Canvas::clear()
{
    m_image.fill(m_back);
}

namespace {

void DrawLine(QPainter& p, QLine line, QColor color, Qt::PenStyle style, qreal dpr)
{
    if (style == Qt::SolidLine && (line.x1() == line.x2() || line.y1() == line.y2())) {
        // Whole pixels from end to end, at any device resolution.
        p.fillRect(QRect(QPoint(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                         QPoint(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2()))),
                   color);
        return;
    }
    // A one-pixel square cap covers both end points. On a high-density screen the pen is
    // centred on the pixel, as the raster engine does by itself for one device pixel.
    p.save();
    if (dpr > 1)
        p.translate(0.5, 0.5);
    p.setPen(QPen(color, 1, style, Qt::SquareCap));
    p.drawLine(line);
    p.restore();
}

// A line's pixels, on a transparent picture just large enough, and where that picture goes.
struct Stamp
{
    QImage picture;
    QPoint offset; // from the line's start to the picture's top-left corner
};

Stamp MakeStamp(QLine line, QColor color, Qt::PenStyle style, qreal dpr)
{
    const QPoint v = line.p2() - line.p1();
    const QPoint start(std::max(0, -v.x()), std::max(0, -v.y()));
    QImage picture(qRound((std::abs(v.x()) + 1) * dpr), qRound((std::abs(v.y()) + 1) * dpr),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    DrawLine(p, QLine(start, start + v), color, style, dpr);
    return {picture, -start};
}

} // namespace

void Canvas::line(int x1, int y1, int x2, int y2, QColor color)
{
    QPainter p(&m_image);
    DrawLine(p, QLine(x1, y1, x2, y2), color, m_style, m_image.devicePixelRatio());
}

void Canvas::lines(const QList<QLine>& lines, QColor color)
{
    QPainter p(&m_image);
    const qreal dpr = m_image.devicePixelRatio();
    // The dashes of a line depend only on where it starts: lines of one length and direction
    // are drawn once and copied. At a whole device pixel ratio the copies are the very pixels
    // each line would get. Stroking each dashed line is slow, and the table's grid has 144.
    if (m_style == Qt::SolidLine || dpr != std::floor(dpr)) {
        for (const QLine& l : lines)
            DrawLine(p, l, color, m_style, dpr);
        return;
    }
    QList<std::pair<QPoint, Stamp>> stamps; // by the line's vector: a grid has two
    const QRect inside(0, 0, m_width, m_height);
    for (const QLine& l : lines) {
        if (!inside.contains(l.p1())) {
            // The raster engine starts the dashes afresh where it clips a line's start.
            DrawLine(p, l, color, m_style, dpr);
            continue;
        }
        const QPoint v = l.p2() - l.p1();
        auto found =
            std::find_if(stamps.begin(), stamps.end(), [&](const auto& s) { return s.first == v; });
        if (found == stamps.end())
            found = stamps.insert(stamps.end(), {v, MakeStamp(l, color, m_style, dpr)});
        p.drawImage(l.p1() + found->second.offset, found->second.picture);
    }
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

QImage Canvas::snapshot(int x, int y, int width, int height) const
{
    const qreal dpr = m_image.devicePixelRatio();
    return m_image.copy(QRectF(x * dpr, y * dpr, width * dpr, height * dpr).toRect());
}

void Canvas::setImage(const QImage& image)
{
    // Its own pixels, not the ones it was drawn in: those would go on holding the paint engine
    // of the canvas they came from (a few kilobytes each), and that canvas would copy them the
    // next time it is drawn on.
    m_image = image.format() == QImage::Format_RGB32 ? image.copy()
                                                     : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace quindro
