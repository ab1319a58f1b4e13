#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QList>

namespace quindro {

// A surface's own picture: what is drawn on it stays on show until cleared. Positions are in
// pixels; on a high-density screen the picture holds more device pixels for each.
class Canvas
{
public:
    Canvas(int width, int height, QColor background);

    // In pixels; the image itself has the screen's device pixels.
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Device pixels per pixel: the screen's when made.
    qreal devicePixelRatio() const { return m_image.devicePixelRatio(); }
    // Makes the picture anew for a screen of another ratio, cleared: what was drawn is gone.
    void setDevicePixelRatio(qreal dpr);

    QColor backColor() const { return m_back; }
    void setForeColor(QColor c) { m_fore = c; }
    void setFont(const QFont& f) { m_font = f; }
    void setDrawStyle(Qt::PenStyle s) { m_style = s; }
    Qt::PenStyle drawStyle() const { return m_style; }

    // Erases everything to the background colour.
    void clear();
    // Both end points included; clipped to the canvas.
    void line(int x1, int y1, int x2, int y2, QColor color);
    // line() for each, in one colour.
    void lines(const QList<QLine>& lines, QColor color);
    // The outline of the box with corners (x1, y1) and (x2, y2), both included.
    void box(int x1, int y1, int x2, int y2, QColor color);
    // Text with its top-left corner at (x, y), in the canvas font and fore colour.
    void print(int x, int y, const QString& text);
    // Opaque copy at natural size.
    void paintPicture(const QImage& picture, int x, int y);
    // Opaque copy of a source rectangle. A negative destination width or height mirrors about
    // that axis, (x, y) then being the far corner.
    void paintPicture(const QImage& picture, int x, int y, int width, int height, int srcX,
                      int srcY, int srcWidth, int srcHeight);
    // What is drawn, as a picture of its own; or what is drawn in a rectangle of it.
    QImage snapshot() const { return m_image; }
    QImage snapshot(int x, int y, int width, int height) const;
    // Shows a copy of the picture: drawing on the canvas afterwards changes only the canvas.
    void setImage(const QImage& image);

    const QImage& image() const { return m_image; }

private:
    int m_width;
    int m_height;
    QImage m_image;
    QColor m_back;
    QColor m_fore = Qt::black;
    QFont m_font;
    Qt::PenStyle m_style = Qt::SolidLine;
};

} // namespace quindro
