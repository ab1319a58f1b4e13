/*
 * Checks the drawing of cards and table by reading back pixels. Face draws one card on a fresh
 * canvas, and the tests compare parts of it with the suit images, with its own other half or with
 * another face. The table tests look at the picture the table shows, or render its viewport into
 * CoverageCounter, which keeps counts in place of colours. Coordinates are pixels from the
 * top-left corner, and a card is 71 by 96. Pictures to be compared must be drawn with the same
 * font, since labels are among their pixels.
 */
#include <QtTest>

#include <QPaintEngine>

#include "CardFaces.h"
#include "Canvas.h"
#include "Surface.h"
#include "TableSurface.h"
#include "TablePicture.h"

using namespace quindro;

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

QImage Face(int16_t value, int16_t suit)
{
    // Made on the first call and shared by later ones. The test class keeps a set of its own, so
    // comparing a face with that set relies on MakeSuitImages giving the same pictures each time.
    static const SuitImages seme = MakeSuitImages();
    Canvas canvas(71, 96, Qt::white);
    canvas.setFont(QFont("Courier New"));
    DrawCard(canvas, seme, value, suit);
    return canvas.snapshot();
}

QImage Turned(const QImage& image)
{
    // Mirroring both ways is a half turn: in a 15 by 17 pip the pixel at (0, 0) goes to (14, 16).
    return image.mirrored(true, true);
}

// A paint device that paints nothing and counts, for each of its pixels, how often a fill or a
// picture covered it.
class CoverageCounter : public QPaintDevice
{
public:
    // Giving the vector only a length starts every count at zero. Counts lie row by row, so pixel
    // (x, y) is at y * width + x.
    explicit CoverageCounter(QSize size) : m_size(size), m_times(size.width() * size.height()) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    int times(int x, int y) const { return m_times[y * m_size.width() + x]; }

protected:
    // QPainter asks the device for its measurements through this method. They describe a plain 96
    // dpi screen with one device pixel to each logical pixel, so painted coordinates match the
    // counters one to one.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // At 96 dots and 25.4 mm to the inch, the width in mm is w * 25.4 / 96, kept in whole
            // numbers as w * 254 / 960. For 710 pixels this gives 187, rounded down.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same factor to get a fractional ratio, so returning
            // the factor itself means 1.0.
            return int(devicePixelRatioFScale());
        }
        return QPaintDevice::metric(metric);
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating what an engine lacks. Shapes then
        // arrive untransformed, and the engine has to apply the transform itself, as cover does.
        explicit Engine(CoverageCounter& device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // Only the parts marked dirty are read, and the rest keep the value remembered from an
        // earlier call. An empty m_clip stands for no clip.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
            if (state.state() & DirtyClipRegion)
                m_clip = state.clipOperation() == Qt::NoClip ? QRegion() : state.clipRegion();
        }
        void drawRects(const QRectF* rects, int count) override
        {
            // Without a brush a rectangle is only an outline and covers nothing, so it is not
            // counted.
            if (m_brush.style() != Qt::NoBrush)
                for (int i = 0; i < count; ++i)
                    cover(rects[i]);
        }
        // Only the target rectangle matters for a picture. Its pixels are not looked at, so
        // transparent ones count as covered too.
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { cover(r); }
        void drawTiledPixmap(const QRectF& r, const QPixmap&, const QPointF&) override { cover(r); }
        void drawImage(const QRectF& r, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override
        {
            cover(r);
        }

    private:
        void cover(const QRectF& r)
        {
            // The rectangle is mapped to device pixels and widened to whole ones, then cut to the
            // device. That cut keeps every index below within m_times.
            QRegion covered(m_transform.mapRect(r).toAlignedRect());
            covered &= QRect(QPoint(), m_device.m_size);
            if (!m_clip.isEmpty())
                covered &= m_clip;
            // The rectangles of a QRegion do not overlap, so one call adds at most one to a pixel.
            // QRect's bottom and right are the last row and column inside it, hence the <= in the
            // loops.
            for (const QRect& part : covered)
                for (int y = part.top(); y <= part.bottom(); ++y)
                    for (int x = part.left(); x <= part.right(); ++x)
                        ++m_device.m_times[y * m_device.m_size.width() + x];
        }

        CoverageCounter& m_device;
        QTransform m_transform;
        QBrush m_brush;
        QRegion m_clip;
    };

    QSize m_size;
    std::vector<int> m_times;
    // Mutable because paintEngine is const but must hand out an engine that can be changed. The
    // engine keeps a reference to this object and counts into m_times through it.
    mutable Engine m_engine{*this};
};

} // namespace

using PointList = QList<QPoint>;

// In the suit images, indexes 0 to 3 are the pips of suits 1 to 4, 4 to 7 are their smaller corner
// images, and 8 is the large spade. The tests therefore use seme[suit - 1] for a pip and seme[suit
// + 3] for a corner.
class TestCardFaces : public QObject
{
    Q_OBJECT

    SuitImages seme = MakeSuitImages();

private slots:
    void suitImagesHaveTheirSizesAndColours()
    {
        const QList<QSize> sizes{{15, 17}, {15, 17}, {15, 17}, {15, 17}, {15, 15},
                                 {15, 15}, {15, 15}, {15, 15}, {39, 39}};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(seme[i].size(), sizes[i]);
            // Within each group of four the last two suits, diamonds and hearts, are red. The
            // large image at 8 is black.
            const bool red = i == 2 || i == 3 || i == 6 || i == 7;
            const QRgb ink = red ? qRgb(255, 0, 0) : Black;
            int inked = 0, foreign = 0;
            for (int y = 0; y < seme[i].height(); ++y)
                for (int x = 0; x < seme[i].width(); ++x) {
                    const QColor c = seme[i].pixelColor(x, y);
                    inked += c.rgb() == ink;
                    // Edges blend the ink into white and nothing else.
                    foreign +=
                        red ? c.red() != 255 : (c.red() != c.green() || c.green() != c.blue());
                }
            // More than a sixth of the pixels must be pure ink, so a blank or very faint image
            // fails. For a 15 by 17 pip, 255 / 6 = 42, so at least 43 are needed.
            QVERIFY2(inked > seme[i].width() * seme[i].height() / 6,
                     qPrintable(QString::number(i)));
            QCOMPARE(foreign, 0);
            QCOMPARE(seme[i].pixel(0, 0), White);
        }
    }

    void borderIsOnePixelOnEveryFace()
    {
        for (int c = 0; c < 32; ++c) {
            // Turns 0 to 31 into value and suit: 14 gives value 14 % 8 + 1 = 7 and suit 14 / 8 + 1
            // = 2.
            const QImage face = Face(int16_t(c % 8 + 1), int16_t(c / 8 + 1));
            for (int x = 0; x < 71; ++x) {
                QCOMPARE(face.pixel(x, 0), Black);
                QCOMPARE(face.pixel(x, 95), Black);
            }
            for (int y = 0; y < 96; ++y) {
                QCOMPARE(face.pixel(0, y), Black);
                QCOMPARE(face.pixel(70, y), Black);
            }
            // Just inside the border, away from labels and pips, the face is white.
            QCOMPARE(face.pixel(1, 40), White);
            QCOMPARE(face.pixel(69, 40), White);
        }
    }

    // A pip is 15 by 17, so an upright one at (x, y) has its turned partner at (56 - x, 79 - y):
    // (15, 30) on the eight gives (41, 49). The centre pips at y 40 have no such partner.
    void pipsStandWhereTheValueSays_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<PointList>("upright");
        QTest::addColumn<PointList>("turned"); // top-left corners of upside-down pips
        QTest::newRow("ace") << 1 << PointList{{28, 40}} << PointList{};
        QTest::newRow("2") << 2 << PointList{{28, 8}} << PointList{{28, 71}};
        QTest::newRow("3") << 3 << PointList{{28, 8}, {28, 40}} << PointList{{28, 71}};
        QTest::newRow("4") << 4 << PointList{{15, 8}, {41, 8}} << PointList{{41, 71}, {15, 71}};
        QTest::newRow("5") << 5 << PointList{{15, 8}, {41, 8}, {28, 40}}
                           << PointList{{41, 71}, {15, 71}};
        QTest::newRow("6") << 6 << PointList{{15, 8}, {41, 8}, {15, 40}, {41, 40}}
                           << PointList{{41, 71}, {15, 71}};
        QTest::newRow("7: third centre pip above the middle, not turned")
            << 7 << PointList{{15, 8}, {41, 8}, {15, 40}, {41, 40}, {28, 25}}
            << PointList{{41, 71}, {15, 71}};
        QTest::newRow("8") << 8 << PointList{{15, 8}, {41, 8}, {15, 30}, {41, 30}}
                           << PointList{{41, 71}, {15, 71}, {41, 49}, {15, 49}};
    }
    void pipsStandWhereTheValueSays()
    {
        QFETCH(int, value);
        QFETCH(PointList, upright);
        QFETCH(PointList, turned);
        for (int16_t suit = 1; suit <= 4; ++suit) {
            if (value == 1 && suit == 2)
                continue; // the large image, below
            const QImage face = Face(int16_t(value), suit);
            // Pips take suits from 1, while the images are counted from 0.
            const QImage& pip = seme[suit - 1];
            // Pips are listed in drawing order; a later one covers an earlier one's corner.
            const PointList all = upright + turned;
            // The index tells the two lists apart: positions below upright.size() use the pip as
            // it is, later ones use it turned.
            for (int k = 0; k < all.size(); ++k) {
                const QImage shown = k < upright.size() ? pip : Turned(pip);
                for (int y = 0; y < pip.height(); ++y)
                    for (int x = 0; x < pip.width(); ++x) {
                        const QPoint at = all[k] + QPoint(x, y);
                        // On a seven the pip at (28, 25) reaches down to row 41 and is listed
                        // after the one at (15, 40). They share columns 28 and 29 in rows 40 and
                        // 41, so those four pixels are skipped for the earlier pip and checked for
                        // the later one.
                        const bool covered =
                            std::any_of(all.begin() + k + 1, all.end(), [&](QPoint q) {
                                return QRect(q, pip.size()).contains(at);
                            });
                        if (!covered)
                            QCOMPARE(face.pixel(at), shown.pixel(x, y));
                    }
            }
            // No pip anywhere else: count the pixels that are not white outside labels.
            QImage rest = face;
            for (const QPoint& p : upright + turned)
                for (int y = 0; y < pip.height(); ++y)
                    for (int x = 0; x < pip.width(); ++x)
                        rest.setPixel(p.x() + x, p.y() + y, White);
            // Once the expected pips are painted over in white, anything left is a stray mark.
            // Columns 15 to 55 hold all the pips and leave out the labels and corner images at
            // both sides, and rows 1 to 94 leave out the border.
            for (int y = 1; y < 95; ++y)
                for (int x = 15; x < 56; ++x)
                    QCOMPARE(rest.pixel(x, y), White);
        }
    }

    void aceOfSpadesShowsTheLargeImage()
    {
        const QImage face = Face(1, 2);
        // The image is centred across the card: 16 + 39 + 16 = 71. The second check shows that the
        // ace of clubs does not get it as well.
        QCOMPARE(face.copy(16, 28, 39, 39), seme[8]);
        QVERIFY(face.copy(16, 28, 39, 39) != Face(1, 1).copy(16, 28, 39, 39));
    }

    void lowerHalfIsTheUpperHalfTurned()
    {
        // A two has no centre group, so the whole lower half is the turned upper half.
        for (int16_t suit = 1; suit <= 4; ++suit) {
            const QImage face = Face(2, suit);
            // The halves are rows 0 to 47 and 48 to 95. Turning the upper one brings its border
            // and label along, so these are compared too.
            QCOMPARE(face.copy(0, 48, 71, 48), Turned(face.copy(0, 0, 71, 48)));
            // The corner suit shows upside down in the bottom-right corner; its outer column
            // lies under the border.
            QCOMPARE(face.copy(56, 65, 14, 15), Turned(seme[suit + 3]).copy(0, 0, 14, 15));
        }
    }

    void labelColours_data()
    {
        QTest::addColumn<int>("suit");
        QTest::addColumn<bool>("red");
        QTest::newRow("clubs") << 1 << false;
        QTest::newRow("spades") << 2 << false;
        QTest::newRow("diamonds") << 3 << true;
        QTest::newRow("hearts") << 4 << true;
    }
    void labelColours()
    {
        QFETCH(int, suit);
        QFETCH(bool, red);
        const QImage face = Face(5, int16_t(suit));
        // The area is rows 1 to 15 and columns 1 to 14, inside the border and above the corner
        // image, so only the label is counted. Blended edge pixels may fall into neither count. A
        // label needs more than ten pixels of its own colour and none of the other.
        int redPixels = 0, darkPixels = 0;
        for (int y = 1; y < 16; ++y)
            for (int x = 1; x < 15; ++x) {
                const QColor c = face.pixelColor(x, y);
                redPixels += c.red() > 200 && c.green() < 60;
                darkPixels += c.red() < 60 && c.green() < 60;
            }
        QVERIFY2(red ? redPixels > 10 && darkPixels == 0 : darkPixels > 10 && redPixels == 0,
                 qPrintable(QString("red %1 dark %2").arg(redPixels).arg(darkPixels)));
    }

    // Both faces in a pair have the same suit, and the area compared ends before column 15, where
    // pips begin, so a difference can only come from the label.
    void labelsDiffer()
    {
        // "A" and the digits print differently where the label stands.
        QVERIFY(Face(1, 1).copy(2, 0, 12, 16) != Face(2, 1).copy(2, 0, 12, 16));
        QVERIFY(Face(7, 1).copy(2, 0, 12, 16) != Face(8, 1).copy(2, 0, 12, 16));
    }

    void argumentsAreClamped_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("drawsValue");
        QTest::addColumn<int>("drawsSuit");
        QTest::newRow("value 0 is an ace") << 0 << 2 << 1 << 2;
        QTest::newRow("negative value is an ace") << -3 << 3 << 1 << 3;
        QTest::newRow("value 9 is an eight") << 9 << 1 << 8 << 1;
        QTest::newRow("suit 0 is suit 1") << 4 << 0 << 4 << 1;
        QTest::newRow("suit 5 is suit 4") << 6 << 5 << 6 << 4;
    }
    // Values outside 1 to 8 and suits outside 1 to 4 must draw as the nearest valid one. Whole
    // faces are compared, so label, colour and pips all have to follow the corrected numbers.
    void argumentsAreClamped()
    {
        QFETCH(int, value);
        QFETCH(int, suit);
        QFETCH(int, drawsValue);
        QFETCH(int, drawsSuit);
        QCOMPARE(Face(int16_t(value), int16_t(suit)),
                 Face(int16_t(drawsValue), int16_t(drawsSuit)));
    }

    void buildCardFacesMakesThirtyTwoPictures()
    {
        TableSurface table(710, 384, QColor(0, 128, 0));
        Surface base(table, 71, 96, Qt::white);
        // Labels are drawn with the base canvas's font, so it has to be the one Face uses or the
        // comparison below fails.
        base.canvas().setFont(QFont("Courier New"));
        // The list starts with a single surface and must come back with 32. Each then carries its
        // own position as its index, with faces ordered by suit and by value within the suit.
        std::vector<Surface*> cards{new Surface(table, 71, 96, Qt::white)};
        BuildCardFaces(base, seme, cards);
        QCOMPARE(int(cards.size()), 32);
        for (int c = 0; c < 32; ++c) {
            QCOMPARE(cards[c]->index(), c);
            QCOMPARE(cards[c]->canvas().image(), Face(int16_t(c % 8 + 1), int16_t(c / 8 + 1)));
        }
        QVERIFY(!cards[31]->isVisible());
    }

    void tableGridEveryTenPixels()
    {
        TableSurface table(710, 384, QColor(0, 128, 0));
        // The style has to be set before DrawTableGrid, which draws with the style the canvas has
        // at that time.
        table.canvas().setDrawStyle(Qt::DashDotDotLine);
        DrawTableGrid(table);
        const QImage grid = tablepicture::Shown(table);
        QCOMPARE(grid.size(), QSize(710, 384));
        const QRgb green = qRgb(0, 128, 0);
        for (int x = 0; x < 710; ++x) {
            int black = 0;
            for (int y = 1; y < 384; ++y)
                if (y % 10 != 0)
                    black += grid.pixel(x, y) == Black;
            if (x % 10 == 0)
                QVERIFY2(black > 100 && black < 250,
                         qPrintable(QString("x %1: %2").arg(x).arg(black)));
            else
                QCOMPARE(black, 0);
        }
        // The horizontal lines take the same offsets; those below the table fall outside it.
        for (int y = 0; y < 384; ++y) {
            int black = 0;
            for (int x = 1; x < 710; ++x)
                if (x % 10 != 0)
                    black += grid.pixel(x, y) == Black;
            if (y % 10 == 0)
                QVERIFY2(black > 250 && black < 600,
                         qPrintable(QString("y %1: %2").arg(y).arg(black)));
            else
                QCOMPARE(black, 0);
        }
        QCOMPARE(grid.pixel(5, 5), green);
        QCOMPARE(grid.pixel(705, 383), green);
    }

    // The table keeps the grid as one tile that it repeats: what it shows is, pixel for pixel,
    // the grid drawn line by line across the whole table, in any dash style and on a table
    // smaller than the tile.
    void tableShowsTheGridDrawnLineByLine_data()
    {
        QTest::addColumn<QSize>("inside");
        QTest::addColumn<int>("style");
        QTest::newRow("the game's: 710 x 384, dash dot dot")
            << QSize(710, 384) << int(Qt::DashDotDotLine);
        QTest::newRow("dotted") << QSize(710, 384) << int(Qt::DotLine);
        QTest::newRow("dashed") << QSize(710, 384) << int(Qt::DashLine);
        QTest::newRow("dash dot") << QSize(710, 384) << int(Qt::DashDotLine);
        QTest::newRow("solid") << QSize(710, 384) << int(Qt::SolidLine);
        // Here the table ends before one tile is complete, so the picture must be cut, not scaled
        // or shifted.
        QTest::newRow("smaller than its tile") << QSize(47, 33) << int(Qt::DashDotDotLine);
        QTest::newRow("a size the tile does not divide")
            << QSize(203, 131) << int(Qt::DashDotDotLine);
    }
    void tableShowsTheGridDrawnLineByLine()
    {
        QFETCH(QSize, inside);
        QFETCH(int, style);
        const QColor green(0, 128, 0);
        TableSurface table(inside.width(), inside.height(), green);
        table.canvas().setDrawStyle(Qt::PenStyle(style));
        DrawTableGrid(table);
        const QImage shown = tablepicture::Shown(table);
        QCOMPARE(shown.size(), inside);
        // The reference is drawn without the tile, so a dash pattern that broke at a seam between
        // tiles would show as a difference.
        QCOMPARE(shown, tablepicture::GridLineByLine(table, green, Qt::PenStyle(style)));
    }

    // A frame paints each pixel of the table once, and once more where a card lies: nothing
    // fills the view under the table's picture.
    void tableIsPaintedOnceUnderEachCard()
    {
        TableSurface table(710, 384, QColor(0, 128, 0));
        table.canvas().setDrawStyle(Qt::DashDotDotLine);
        DrawTableGrid(table);
        Surface card(table, 71, 96, Qt::white);
        // The card then covers columns 100 to 170 and rows 50 to 145, the area where a count of
        // two is expected.
        card.move(100, 50);
        CoverageCounter painted(QSize(710, 384));
        // Leaving DrawWindowBackground out of the flags keeps render from filling the background
        // itself, so a fill that is counted comes from the view's own painting.
        table.viewport()->render(&painted, QPoint(), QRegion(),
                                 QWidget::RenderFlags(QWidget::DrawChildren));
        const QRect under(100, 50, 71, 96);
        QList<QPoint> wrong;
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 710; ++x)
                if (painted.times(x, y) != (under.contains(x, y) ? 2 : 1))
                    wrong << QPoint(x, y);
        QCOMPARE(wrong.size(), 0);
    }

    // Lines drawn together, as the grid is, give what drawing each gives.
    void linesDrawWhatEachLineDraws_data()
    {
        QTest::addColumn<QList<QLine>>("lines");
        QTest::addColumn<int>("style");
        QList<QLine> grid;
        // Offsets run to 130 on a 120 by 80 canvas, so the last lines fall outside it and must
        // leave no trace.
        for (int d = 0; d <= 130; d += 10)
            grid << QLine(d, 0, d, 80) << QLine(0, d, 130, d);
        QTest::newRow("a grid, dash dot dot") << grid << int(Qt::DashDotDotLine);
        QTest::newRow("a grid, dotted") << grid << int(Qt::DotLine);
        QTest::newRow("a grid, solid") << grid << int(Qt::SolidLine);
        // A dash pattern starts at a line's first point, so a line given from right to left breaks
        // in other places than the same line from left to right.
        QTest::newRow("either way round")
            << QList<QLine>{{5, 3, 90, 3}, {90, 7, 5, 7}, {4, 70, 4, 2}, {8, 2, 8, 70}}
            << int(Qt::DashDotDotLine);
        QTest::newRow("slanting") << QList<QLine>{{0, 0, 60, 40},
                                                  {10, 0, 70, 40},
                                                  {70, 5, 10, 45},
                                                  {3, 50, 50, 3}}
                                  << int(Qt::DashLine);
        // These lines start before the canvas edge. Their dashes must be counted from the real
        // start at -20 or -9, not from where the line enters the picture.
        QTest::newRow("partly outside")
            << QList<QLine>{{-20, 10, 150, 10}, {-20, 30, 150, 30}, {60, -9, 60, 99}}
            << int(Qt::DashDotDotLine);
        QTest::newRow("single points")
            << QList<QLine>{{3, 3, 3, 3}, {40, 9, 40, 9}} << int(Qt::DashDotDotLine);
    }
    void linesDrawWhatEachLineDraws()
    {
        QFETCH(QList<QLine>, lines);
        QFETCH(int, style);
        Canvas together(120, 80, QColor(0, 128, 0)), each(120, 80, QColor(0, 128, 0));
        together.setDrawStyle(Qt::PenStyle(style));
        each.setDrawStyle(Qt::PenStyle(style));
        together.lines(lines, Qt::black);
        for (const QLine& l : lines)
            each.line(l.x1(), l.y1(), l.x2(), l.y2(), Qt::black);
        QCOMPARE(together.image(), each.image());
        // Guards against an empty success: two canvases on which nothing was drawn would be equal
        // as well.
        QVERIFY(together.image() != Canvas(120, 80, QColor(0, 128, 0)).image());
    }
};

QTEST_MAIN(TestCardFaces)
#include "tst_cardfaces.moc"
