/*
 * Steps the drop marker through its animation by hand and checks single pixels of the picture it
 * draws: a yellow cell with a black border and four arrow heads that move inwards while their
 * colour pales from red to white. Each test builds its own Fixture, whose frame() calls AnimCard
 * directly, so the phase follows from the number of calls and not from the clock. The later tests
 * turn to ShowAt and HideMarker, which place the marker on a cell and start or stop its timer.
 */
#include <QtTest>

#include "DropMarker.h"
#include "Surface.h"
#include "TableSurface.h"

using namespace quindro;

namespace {
const QRgb Black = qRgb(0, 0, 0);
const QRgb Yellow = qRgb(255, 255, 0);
} // namespace

class TestDropMarker : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Must be declared before marker, which is built on it and has to be destroyed first. The
        // size is ten cells of 71 by four of 96.
        TableSurface table{710, 384, QColor(0, 128, 0)};
        DropMarker marker{table};
        QImage frame(int frames)
        {
            for (int i = 0; i < frames; ++i)
                marker.AnimCard();
            return marker.picClear().canvas().image();
        }
    };

private slots:
    void firstFrame()
    {
        Fixture f;
        const QImage img = f.frame(1);
        // Green and blue are (12 + phase) * 8, here 13 * 8 = 104, while red stays at 255.
        const QRgb c = qRgb(255, 104, 104);
        QCOMPARE(f.marker.MarkerPhase(), 1.0f);
        QCOMPARE(img.pixel(0, 0), Black);
        QCOMPARE(img.pixel(70, 95), Black);
        QCOMPARE(img.pixel(35, 40), Yellow);
        // Top head: base row b = 1 from 25 to 45, tip at (35, 11).
        QCOMPARE(img.pixel(25, 1), c);
        QCOMPARE(img.pixel(45, 1), c);
        // The pixels just outside a base or past a tip pin the head's exact size: ten pixels to
        // each side of its middle and ten deep.
        QCOMPARE(img.pixel(24, 1), Yellow);
        QCOMPARE(img.pixel(35, 11), c);
        QCOMPARE(img.pixel(35, 12), Yellow);
        // Bottom head: base row 94, tip (35, 84).
        QCOMPARE(img.pixel(25, 94), c);
        QCOMPARE(img.pixel(35, 84), c);
        QCOMPARE(img.pixel(35, 83), Yellow);
        // Side heads: bases at x = 1 and x = 69, tips at (11, 48) and (59, 48).
        QCOMPARE(img.pixel(1, 38), c);
        QCOMPARE(img.pixel(1, 58), c);
        QCOMPARE(img.pixel(11, 48), c);
        QCOMPARE(img.pixel(12, 48), Yellow);
        QCOMPARE(img.pixel(69, 38), c);
        QCOMPARE(img.pixel(59, 48), c);
        QCOMPARE(img.pixel(58, 48), Yellow);
    }

    void phase25TipsMeetInWhite()
    {
        Fixture f;
        const QImage img = f.frame(25);
        QCOMPARE(f.marker.MarkerPhase(), 25.0f);
        const QRgb white = qRgb(255, 255, 255);
        // The left tip, 25 + 10, and the right tip, 45 - 10, both reach x = 35. The upper and
        // lower tips stop short of each other, at rows 44 and 51.
        QCOMPARE(img.pixel(35, 48), white);
        QCOMPARE(img.pixel(35, 44), white); // top tip, b = 34
        QCOMPARE(img.pixel(35, 43), white); // the top head's row above its tip
        QCOMPARE(img.pixel(35, 51), white); // bottom tip
        QCOMPARE(img.pixel(25, 34), white); // top base
        QCOMPARE(img.pixel(24, 34), Yellow);
        QCOMPARE(img.pixel(25, 61), white); // bottom base: 95 - 34
        QCOMPARE(img.pixel(25, 38), white); // left base at a = 25
        QCOMPARE(img.pixel(24, 38), Yellow);
    }

    void phaseMinus5BasesLieOutside()
    {
        Fixture f;
        const QImage img = f.frame(26);
        QCOMPARE(f.marker.MarkerPhase(), -5.0f);
        const QRgb c = qRgb(255, 56, 56);
        // b = -7: the top head enters at i = 7, a line from 32 to 38 over the border row.
        QCOMPARE(img.pixel(32, 0), c);
        QCOMPARE(img.pixel(38, 0), c);
        QCOMPARE(img.pixel(31, 0), Black);
        QCOMPARE(img.pixel(35, 3), c); // tip at b + 10
        QCOMPARE(img.pixel(35, 4), Yellow);
        QCOMPARE(img.pixel(35, 95), c);
        QCOMPARE(img.pixel(0, 48), c); // a = -5: left tip at x = 5
        QCOMPARE(img.pixel(5, 48), c);
        QCOMPARE(img.pixel(6, 48), Yellow);
        // At x = 0 the left head is already five pixels in from its base, so it covers only rows
        // 43 to 53 and leaves the border visible here.
        QCOMPARE(img.pixel(0, 40), Black);
    }

    void phaseCycle()
    {
        Fixture f;
        // Vertical insets for phases -5 to 25. They agree with phase * 96 / 71, rounded: phase 7
        // gives 9.46, so 9, and phase 25 gives 33.8, so 34.
        const QList<int> expected{-7, -5, -4, -3, -1, 0,  1,  3,  4,  5,  7,  8,  9,  11, 12, 14,
                                  15, 16, 18, 19, 20, 22, 23, 24, 26, 27, 28, 30, 31, 32, 34};
        f.frame(25); // phase 25; the next frame starts the cycle at -5
        // Two full rounds of 31 phases, so the wrap from 25 back to -5 is crossed inside the loop
        // too: k = 30 gives 25 and k = 31 gives -5.
        for (int k = 0; k < 62; ++k) {
            f.frame(1);
            const int phase = int(f.marker.MarkerPhase());
            QCOMPARE(phase, k % 31 - 5);
            QCOMPARE(DropMarker::ArrowInsets(f.marker.MarkerPhase()),
                     QPoint(phase, expected[k % 31]));
            // The cap takes effect from phase 20, where 32 * 8 = 256 would exceed a colour
            // channel.
            QCOMPARE(DropMarker::FrameColor(float(phase)).green(), std::min(255, (12 + phase) * 8));
        }
    }

    void showAtPutsTheMarkerOnTheCellBehindTheCards()
    {
        Fixture f;
        Surface card(f.table, 71, 96, Qt::white);
        card.bringToFront();
        f.marker.ShowAt(3, 2);
        QVERIFY(f.marker.isVisible());
        QVERIFY(f.marker.tmrAnimPosCard().isRunning());
        // The cell's corner in table pixels: 3 * 71 = 213 and 2 * 96 = 192.
        QCOMPARE(f.marker.picClear().left(), 213.0f);
        QCOMPARE(f.marker.picClear().top(), 192.0f);
        QVERIFY(f.marker.picClear().zValue() < card.zValue());

        f.marker.ShowAt(4, 1); // a later cell moves it
        QCOMPARE(f.marker.picClear().left(), 284.0f);
        QCOMPARE(f.marker.picClear().top(), 96.0f);

        f.marker.HideMarker();
        QVERIFY(!f.marker.isVisible());
        QVERIFY(!f.marker.tmrAnimPosCard().isRunning());
    }

    void theMarkerTicksEveryFiveMilliseconds()
    {
        Fixture f;
        // Holds without any ShowAt, so the interval is already set once the marker is built.
        QCOMPARE(f.marker.tmrAnimPosCard().interval(), 5);
    }

    void armingAgainKeepsThePulse()
    {
        Fixture f;
        f.marker.ShowAt(1, 1);
        f.frame(7);
        // Repeated calls for the same cell must leave the phase alone, or the pulse would keep
        // jumping back to its start.
        for (int i = 0; i < 5; ++i)
            f.marker.ShowAt(1, 1);
        QCOMPARE(f.marker.MarkerPhase(), 7.0f);
        f.marker.HideMarker();
        f.marker.ShowAt(2, 2);
        f.frame(1);
        QCOMPARE(f.marker.MarkerPhase(), 8.0f); // a new showing goes on from the last phase
    }
};

QTEST_MAIN(TestDropMarker)
#include "tst_dropmarker.moc"
