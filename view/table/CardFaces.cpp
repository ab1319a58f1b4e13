/*
 * Draws the card faces one after another on one shared canvas and copies each finished face into
 * its picture; it also draws the table's grid as a single repeating tile. DrawCard lays down the
 * upper half, turns a copy of it into the lower half and adds the centre pips last. The builders
 * differ in which pictures they make and which they draw: BuildTopCardFace has to run before
 * BuildHiddenCardFaces, which expects the pictures to exist already.
 */
#include "CardFaces.h"

#include "CardInfo.h"
#include "Canvas.h"
#include "Surface.h"
#include "TableSurface.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quindro {

namespace {

const QColor Black(0, 0, 0);
const QColor Red(255, 0, 0);

// A value's pips number twice those in upperHalf plus centreGroup: a 7 has 2 * 2 + 3.
struct PipLayout
{
    std::vector<QPoint> upperHalf; // turned copies appear in the lower half
    int centreGroup;
};

const PipLayout& LayoutOf(int value)
{
    static const std::array<PipLayout, 8> layouts{{
        {{}, 1},
        {{{28, 8}}, 0},
        {{{28, 8}}, 1},
        {{{15, 8}, {41, 8}}, 0},
        {{{15, 8}, {41, 8}}, 1},
        {{{15, 8}, {41, 8}}, 2},
        {{{15, 8}, {41, 8}}, 3},
        {{{15, 8}, {41, 8}, {15, 30}, {41, 30}}, 0},
    }};
    // DrawCard clamps value to 1..8 first; anything else would index outside the array.
    return layouts[value - 1];
}

void DrawCentreGroup(Canvas& canvas, const SuitImages& imgSeme, int group, int value, int suit)
{
    switch (group) {
    case 1:
        if (value == 1 && suit == 2)
            canvas.paintPicture(imgSeme[8], 16, 28);
        else
            DrawSeme(canvas, imgSeme, 28, 40, int16_t(suit));
        break;
    case 2:
        DrawSeme(canvas, imgSeme, 15, 40, int16_t(suit));
        DrawSeme(canvas, imgSeme, 41, 40, int16_t(suit));
        break;
    case 3:
        DrawSeme(canvas, imgSeme, 15, 40, int16_t(suit));
        DrawSeme(canvas, imgSeme, 41, 40, int16_t(suit));
        // The third pip of a 7 stands in the upper half alone, as the centre group is never
        // turned.
        DrawSeme(canvas, imgSeme, 28, 25, int16_t(suit));
        break;
    default:
        break;
    }
}

} // namespace

void DrawSeme(Canvas& canvas, const SuitImages& imgSeme, int16_t x, int16_t y, int16_t suit)
{
    // Nothing is clamped here: suit must already be within 1..4.
    canvas.paintPicture(imgSeme[suit - 1], x, y);
}

void DrawCard(Canvas& canvas, const SuitImages& imgSeme, int16_t value, int16_t suit)
{
    suit = std::clamp<int16_t>(suit, 1, 4);
    value = std::clamp<int16_t>(value, 1, 8);
    const QString label = value == 1 ? QStringLiteral("A") : QString::number(value);

    canvas.clear();
    canvas.setForeColor(suit <= 2 ? Black : Red);
    canvas.print(2, 0, label);
    canvas.paintPicture(imgSeme[suit + 3], 0, 16);
    const PipLayout& layout = LayoutOf(value);
    for (const QPoint& pip : layout.upperHalf)
        DrawSeme(canvas, imgSeme, int16_t(pip.x()), int16_t(pip.y()), suit);
    // The border goes on before the snapshot, or the turned copy would paint over its lower part.
    canvas.box(0, 0, 70, 95, Black);

    // The lower half is the upper half turned through 180 degrees. The upper half is taken as a
    // picture of its own, so that the canvas goes on drawing in its own pixels.
    const QImage upper = canvas.snapshot(0, 0, 71, 48);
    // The negative sizes turn the picture: pixel (x, y) lands on (70 - x, 95 - y), so a pip over
    // columns 15..29 and rows 8..24 comes out over columns 41..55 and rows 71..87.
    canvas.paintPicture(upper, 70, 95, -71, -48, 0, 0, 71, 48);

    // These come after the turn because pips at y 40 cover rows 40..56: the snapshot ends at row
    // 47 and would cut them.
    DrawCentreGroup(canvas, imgSeme, layout.centreGroup, value, suit);
}

namespace {

void DrawFace(Surface& picBaseCard, const SuitImages& imgSeme, Surface& picture)
{
    const int c = picture.index();
    DrawCard(picBaseCard.canvas(), imgSeme, Value(c), Suit(c));
    // A snapshot, because the next face is drawn over this same canvas.
    picture.setPicture(picBaseCard.canvas().snapshot());
}

} // namespace

void BuildCardFaces(Surface& picBaseCard, const SuitImages& imgSeme, std::vector<Surface*>& imgCard)
{
    // Picture 0 must be there on entry. Pointers after it are dropped from the vector, not
    // deleted.
    imgCard.resize(1);
    for (int c = 0; c < CardCount; ++c) {
        if (c > 0)
            imgCard.push_back(imgCard[0]->copy(c));
        DrawFace(picBaseCard, imgSeme, *imgCard[c]);
    }
}

void BuildTopCardFace(Surface& picBaseCard, const SuitImages& imgSeme,
                      std::vector<Surface*>& imgCard)
{
    imgCard.resize(1);
    for (int c = 1; c < CardCount; ++c)
        imgCard.push_back(imgCard[0]->copy(c));
    DrawFace(picBaseCard, imgSeme, *imgCard[CardCount - 1]);
}

void BuildHiddenCardFaces(Surface& picBaseCard, const SuitImages& imgSeme,
                          std::vector<Surface*>& imgCard)
{
    for (int c = 0; c < CardCount - 1; ++c)
        DrawFace(picBaseCard, imgSeme, *imgCard[c]);
}

void RedrawCardFaces(Surface& picBaseCard, const SuitImages& imgSeme,
                     const std::vector<Surface*>& imgCard)
{
    for (Surface* picture : imgCard)
        DrawFace(picBaseCard, imgSeme, *picture);
}

namespace {

constexpr int GridStep = 10;

// How many pixels a line's dashes take before they repeat: 1 for a solid line.
int DashRepeat(Qt::PenStyle style)
{
    const QList<qreal> dashes = QPen(Qt::black, 1, style).dashPattern();
    return std::max(1, int(std::lround(std::accumulate(dashes.begin(), dashes.end(), 0.0))));
}

} // namespace

void DrawTableGrid(TableSurface& picTable)
{
    const int W = picTable.outerWidth();
    const int H = picTable.outerHeight();
    // Every line starts on the table's edge, so the grid repeats across and down where both the
    // lines and their dashes do: the table keeps that one tile.
    const int repeat = std::lcm(GridStep, DashRepeat(picTable.canvas().drawStyle()));
    // Dashes of 1 on and 2 off repeat every 3 pixels, so the tile is lcm(10, 3) = 30 wide with
    // lines at 0, 10 and 20; solid lines need only 10. A smaller table caps the tile at its inner
    // size.
    picTable.setTileSize(std::min(repeat, W - 2 * TableSurface::Edge),
                         std::min(repeat, H - 2 * TableSurface::Edge));
    QList<QLine> grid;
    // A line at repeat itself would be the next tile's first one.
    for (int d = 0; d <= W && d < repeat; d += GridStep)
        grid << QLine(d, 0, d, H) << QLine(0, d, W, d);
    picTable.canvas().lines(grid, Black);
    picTable.refresh();
}

} // namespace quindro
