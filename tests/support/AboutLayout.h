#pragma once

#include <QtTest>

#include <QLabel>
#include <QPainter>

#include "FrmAbout.h"

// The about window's texts and pictures measured where they stand: what each draws (its ink,
// the pixels it paints) against its own place, the window and the others.
namespace aboutlayout {

// The smallest rectangle of pixels that are not clear, in the picture's own pixels.
inline QRect Ink(const QImage& image)
{
    QRect r;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

// A picture's ink in window pixels, where its label puts it: left, centred from top to bottom.
inline QRect PictureInk(const QLabel& label)
{
    const QPixmap pixmap = label.pixmap();
    const qreal dpr = pixmap.devicePixelRatio();
    const QRect ink = Ink(pixmap.toImage());
    const QSize size = (QSizeF(pixmap.size()) / dpr).toSize();
    const QPoint at = label.pos() + QPoint(0, (label.height() - size.height()) / 2);
    return QRectF(QPointF(ink.topLeft()) / dpr + at, QSizeF(ink.size()) / dpr).toAlignedRect();
}

// A text's ink in window pixels, as its label draws it.
inline QRect TextInk(QLabel& label)
{
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.render(&image, {}, {}, QWidget::DrawChildren);
    return Ink(image).translated(label.pos());
}

// Everything wrong with the layout, one line each: a text longer than its place, a picture cut
// by its place or by the window, and any two texts and pictures whose ink meets.
inline QStringList Faults(quindro::FrmAbout& about)
{
    QStringList faults;
    QList<std::pair<QString, QRect>> inks;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        const QString name =
            label->objectName() + " " +
            (label->text().isEmpty() ? QString("picture") : '"' + label->text() + '"');
        if (label->text().isEmpty()) {
            const QRect ink = PictureInk(*label);
            if (!label->geometry().contains(ink))
                faults << name + " cut by its own place";
            if (!about.mask().boundingRect().intersected(about.rect()).contains(ink))
                faults << name + " cut by the window's edge";
            inks << std::pair{name, ink};
            continue;
        }
        const QFontMetrics metrics(label->font());
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : metrics.horizontalAdvance(label->text()) <= label->width();
        if (!fits)
            faults << name + " longer than its place";
        inks << std::pair{name, TextInk(*label)};
    }
    for (int i = 0; i < inks.size(); ++i)
        for (int j = i + 1; j < inks.size(); ++j)
            if (inks[i].second.intersects(inks[j].second))
                faults << inks[i].first + " runs into " + inks[j].first;
    return faults;
}

} // namespace aboutlayout
