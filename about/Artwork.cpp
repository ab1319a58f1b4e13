/*
 * Paints the window's pictures with QPainter from shapes and text. Both public functions take a
 * pixmap from Blank, clear it, paint in logical units and return it. A card goes from
 * DecorativeIcon through DrawCardShape, which draws the face, to DrawSuit, which puts the symbol
 * on top.
 */
#include "Artwork.h"

#include <QPainter>
#include <QPainterPath>

#include "Maker.h"
#include "Services.h"

namespace quindro {

namespace {

// Two curves join the bottom-left and top-right corners of r, out along the upper left and back
// along the lower right, so the path closes on its starting point.
QPainterPath Leaf(QRectF r)
{
    QPainterPath p;
    p.moveTo(r.left(), r.bottom());
    p.cubicTo(r.left(), r.top() + r.height() * 0.3, r.left() + r.width() * 0.5, r.top(), r.right(),
              r.top());
    p.cubicTo(r.right(), r.top() + r.height() * 0.6, r.left() + r.width() * 0.6, r.bottom(),
              r.left(), r.bottom());
    return p;
}

// Sizes follow half the width of r; its height only helps to place the centre. Replaces the
// painter's pen and brush.
void DrawSuit(QPainter& p, int suit, QRectF r)
{
    const QColor ink = suit >= 2 ? QColor(200, 0, 0) : Qt::black;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QPointF c = r.center();
    const double s = r.width() / 2;
    switch (suit) {
    case 0: // club
        p.drawEllipse(QPointF(c.x(), c.y() - s * 0.4), s * 0.38, s * 0.38);
        p.drawEllipse(QPointF(c.x() - s * 0.42, c.y() + s * 0.15), s * 0.38, s * 0.38);
        p.drawEllipse(QPointF(c.x() + s * 0.42, c.y() + s * 0.15), s * 0.38, s * 0.38);
        // The lower circles stop 0.04 s short of the middle on either side; the stem, 0.1 s to
        // each side, bridges that gap.
        p.drawRect(QRectF(c.x() - s * 0.1, c.y(), s * 0.2, s * 0.9));
        break;
    case 1: { // spade
        QPainterPath path;
        path.moveTo(c.x(), c.y() - s);
        path.cubicTo(c.x() + s, c.y() - s * 0.2, c.x() + s * 0.8, c.y() + s * 0.6, c.x(),
                     c.y() + s * 0.2);
        path.cubicTo(c.x() - s * 0.8, c.y() + s * 0.6, c.x() - s, c.y() - s * 0.2, c.x(),
                     c.y() - s);
        p.drawPath(path);
        p.drawRect(QRectF(c.x() - s * 0.1, c.y(), s * 0.2, s * 0.9));
        break;
    }
    case 2: { // diamond
        const QPointF pts[4] = {{c.x(), c.y() - s},
                                {c.x() + s * 0.7, c.y()},
                                {c.x(), c.y() + s},
                                {c.x() - s * 0.7, c.y()}};
        p.drawPolygon(pts, 4);
        break;
    }
    // Also takes any suit outside 0..2.
    default: { // heart
        QPainterPath path;
        path.moveTo(c.x(), c.y() + s);
        path.cubicTo(c.x() - s * 1.2, c.y(), c.x() - s * 0.6, c.y() - s * 1.1, c.x(),
                     c.y() - s * 0.4);
        path.cubicTo(c.x() + s * 0.6, c.y() - s * 1.1, c.x() + s * 1.2, c.y(), c.x(), c.y() + s);
        p.drawPath(path);
        break;
    }
    }
}

void DrawCardShape(QPainter& p, QRectF r, int suit)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, r.width() * 0.12, r.width() * 0.12);
    // The symbol gets the middle half of the card's width: a 32-pixel icon has a card 20.48 wide,
    // so a symbol box of 10.24.
    DrawSuit(p, suit,
             r.adjusted(r.width() * 0.25, r.height() * 0.3, -r.width() * 0.25, -r.height() * 0.3));
}

// A transparent picture of the screen's resolution.
QPixmap Blank(int width, int height)
{
    const qreal dpr = services::DevicePixelRatio();
    // Left unfilled: callers must fill it before painting. At a ratio of 1.5, 250 x 76 becomes 375
    // x 114 device pixels.
    QPixmap pixmap(qRound(width * dpr), qRound(height * dpr));
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace

QPixmap MakerLogo()
{
    QPixmap logo = Blank(250, 76);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 60));
    p.drawPath(Leaf(QRectF(8, 8, 58, 60)));
    p.setBrush(QColor(90, 180, 90));
    p.drawPath(Leaf(QRectF(20, 22, 40, 42)));
    // The name ends before the headlines that stand beside the logo, from x = 224, in whatever
    // font stands in for Verdana: Debian's is wider.
    const QString name = maker::Name.section(' ', 0, 0);
    QFont title(services::InstalledFamily("Verdana"));
    title.setBold(true);
    // Takes the largest size from 26 down whose text ends within 148 pixels of x = 72; if none
    // fits, 13 remains set.
    for (int size = 26; size > 12; --size) {
        title.setPixelSize(size);
        if (QFontMetrics(title).boundingRect(name).right() < 220 - 72)
            break;
    }
    p.setFont(title);
    p.setPen(QColor(30, 110, 50));
    p.drawText(QRectF(72, 6, 148, 40), Qt::AlignLeft | Qt::AlignVCenter, name);
    QFont sub(services::InstalledFamily("Verdana"));
    sub.setPixelSize(14);
    p.setFont(sub);
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRectF(74, 42, 176, 24), Qt::AlignLeft | Qt::AlignVCenter,
               maker::Name.section(' ', 1));
    return logo;
}

QPixmap DecorativeIcon(int kind, int size)
{
    QPixmap icon = Blank(size, size);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Any kind from 4 up gives the fan.
    if (kind < 4) {
        DrawCardShape(p, QRectF(size * 0.18, size * 0.06, size * 0.64, size * 0.88), kind);
        return icon;
    }
    for (int k = 0; k < 3; ++k) {
        // Without save and restore, each card's shift and turn would add to the last one's.
        p.save();
        // Shifting before rotating makes the bottom middle of the icon the pivot, (24, 43.2) at
        // size 48.
        p.translate(size / 2.0, size * 0.9);
        p.rotate(-20 + 20 * k);
        // Suits 1, 2 and 3 lean at -20, 0 and 20 degrees, each card over the one before.
        DrawCardShape(p, QRectF(-size * 0.2, -size * 0.8, size * 0.4, size * 0.56), k + 1);
        p.restore();
    }
    return icon;
}

} // namespace quindro
