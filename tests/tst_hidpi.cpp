#include <QtTest>

#include "AboutLayout.h"

#include "CardFaces.h"
#include "Canvas.h"
#include "DropMarker.h"
#include "FrmAbout.h"
#include "Services.h"
#include "Surface.h"
#include "TableSurface.h"
#include "TablePicture.h"

using namespace quindro;

// Run with two device pixels per pixel: pictures made at run time have the device's
// resolution and keep their geometry in pixels.
class TestHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(services::DevicePixelRatio(), 2.0); }

    // The about window's texts and pictures, measured as at one device pixel per pixel.
    void theAboutWindowsTextsAndPicturesFitTheirPlaces()
    {
        FrmAbout about(nullptr);
        const QStringList faults = aboutlayout::Faults(about);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    void facesAreDrawnAtDeviceResolution()
    {
        const SuitImages seme = MakeSuitImages();
        QCOMPARE(seme[0].size(), QSize(30, 34));
        QCOMPARE(seme[0].devicePixelRatio(), 2.0);
        Canvas canvas(71, 96, Qt::white);
        canvas.setFont(services::Font("Courier New", 14.25, true));
        DrawCard(canvas, seme, 8, 4);
        const QImage face = canvas.snapshot();
        QCOMPARE(canvas.width(), 71);
        QCOMPARE(face.size(), QSize(142, 192));
        QCOMPARE(face.devicePixelRatio(), 2.0);
        // The one-pixel border is two device pixels, the inside stays white.
        QCOMPARE(face.pixel(0, 100), qRgb(0, 0, 0));
        QCOMPARE(face.pixel(1, 100), qRgb(0, 0, 0));
        QCOMPARE(face.pixel(2, 100), qRgb(255, 255, 255));
        QCOMPARE(face.pixel(141, 100), qRgb(0, 0, 0));
        // The turned half lands in device pixels too: top-left and bottom-right pips agree.
        QCOMPARE(face.copy(30, 16, 30, 34), face.copy(82, 142, 30, 34).mirrored(true, true));
        // Not pixel-doubled: somewhere the 2 x 2 blocks are not uniform (anti-aliased edges).
        bool finer = false;
        for (int y = 0; y < 192 && !finer; y += 2)
            for (int x = 0; x < 142 && !finer; x += 2)
                finer = face.pixel(x, y) != face.pixel(x + 1, y + 1);
        QVERIFY(finer);
    }

    void theGridDrawnAtOnceIsTheGridDrawnLineByLine()
    {
        TableSurface table(710, 384, QColor(0, 128, 0));
        table.canvas().setDrawStyle(Qt::DashDotDotLine);
        DrawTableGrid(table);
        const QImage shown = tablepicture::Shown(table);
        QCOMPARE(shown.size(), QSize(1420, 768));
        QCOMPARE(shown, tablepicture::GridLineByLine(table, QColor(0, 128, 0), Qt::DashDotDotLine));
    }

    void markerKeepsItsCellAndDrawsFinely()
    {
        TableSurface table(710, 384, QColor(0, 128, 0));
        DropMarker marker(table);
        marker.AnimCard();
        const QImage frame = marker.picClear().canvas().image();
        QCOMPARE(frame.size(), QSize(142, 192));
        QCOMPARE(marker.picClear().boundingRect(), QRectF(0, 0, 71, 96));
        QCOMPARE(frame.pixel(50, 2), qRgb(255, 104, 104)); // the top head's base at b = 1
        QCOMPARE(frame.pixel(50, 3), qRgb(255, 104, 104));
    }

    void aboutWindowBackgroundHasDevicePixels()
    {
        FrmAbout about(nullptr);
        QCOMPARE(about.size(), QSize(407, 241));
        QCOMPARE(about.background().size(), QSize(814, 482));
        QCOMPARE(about.background().pixel(0, 481), qRgb(240, 250, 255));
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
