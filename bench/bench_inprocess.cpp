// In-process figures: drawing the faces and the grid, cold as at start-up and warm, dealing
// every table, one frame of the circling, and Verbaris applying files to windows of many
// controls.
#include <QtTest>

#include "CardFaces.h"
#include "Choreography.h"
#include "Deal.h"
#include "DropMarker.h"
#include "Glide.h"
#include "LanguageFile.h"
#include "Services.h"
#include "Surface.h"
#include "TableGate.h"
#include "TableSurface.h"
#include "TestWindow.h"

using namespace quindro;

namespace {

QString Record(const QString& name, int index, const QString& value)
{
    const QString D("\x10");
    return D + "ID=" + D + "LABEL" + D + name + D + QString::number(index) + D + value + D + "\r\n";
}

// The table, the hidden picture the faces are drawn on and the first card, as the window has
// them before its faces are drawn.
struct FacesTable
{
    FacesTable()
    {
        table.canvas().setDrawStyle(Qt::DashDotDotLine);
        base.canvas().setFont(services::Font("Courier New", 14.25, true));
    }
    TableSurface table{710, 384, QColor(0, 128, 0)};
    Surface base{table, 71, 96, Qt::white};
    std::vector<Surface*> cards{new Surface(table, 71, 96, Qt::white)};
};

} // namespace

class Bench : public QObject
{
    Q_OBJECT

private slots:
    // First, while this process has drawn nothing: the grid and the faces in the start-up's
    // order, once. As at start-up, the window's own font has been resolved before, the card
    // font not. Run alone (`bench_inprocess facesCold`) in a fresh process for each figure.
    void facesCold()
    {
        QFontMetrics(services::Font("Tahoma", 8.25)).height();
        QElapsedTimer clock;
        clock.start();
        const SuitImages seme = MakeSuitImages();
        FacesTable t;
        DrawTableGrid(t.table);
        BuildTopCardFace(t.base, seme, t.cards);
        const double firstFrame = double(clock.nsecsElapsed()) / 1e6;
        BuildHiddenCardFaces(t.base, seme, t.cards);
        const double all = double(clock.nsecsElapsed()) / 1e6;
        std::printf("first_frame_faces_cold_ms %.2f\nfaces_cold_ms %.2f\n", firstFrame, all);
        QCOMPARE(int(t.cards.size()), 32);
    }

    void facesAndGrid()
    {
        const SuitImages seme = MakeSuitImages();
        QBENCHMARK
        {
            FacesTable t;
            DrawTableGrid(t.table);
            BuildCardFaces(t.base, seme, t.cards);
        }
    }

    void dealEveryTable()
    {
        RandomSource random;
        TableGrid grid;
        QElapsedTimer clock;
        clock.start();
        for (int32_t n = 1; n <= MaxTableNumber; ++n)
            DealGrid(grid, random, n);
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("deal_tables_per_second %.0f\n", MaxTableNumber / seconds);
        QVERIFY(grid.at(0, 0) >= 0);
    }

    void circlingFrame()
    {
        services::testing::SetFramePacingMs(0);
        TableSurface table(710, 384, QColor(0, 128, 0));
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        std::vector<Surface*> cards;
        for (int i = 0; i < 32; ++i) {
            cards.push_back(new Surface(table, 71, 96, Qt::white, i));
            cards.back()->move(322, 146);
        }
        TableGate gate(table);
        Glide glide(cards, gate);
        Choreography motion(table, cards, glide);
        constexpr int Frames = 200;
        int reads = 0;
        // t0, then one reading per frame: the circling ends after Frames frames.
        services::testing::SetElapsedClock([&] {
            return (reads++ % (Frames + 1)) == 0 ? 0.0 : double(reads % (Frames + 1)) / Frames;
        });
        QElapsedTimer clock;
        qint64 nsecs = 0;
        int runs = 0;
        QBENCHMARK
        {
            reads = 0;
            clock.start();
            motion.Circle(1, {false, false, 0.01f, 50});
            nsecs += clock.nsecsElapsed();
            ++runs;
        }
        std::printf("circling_frame_us %.1f\n", nsecs / 1000.0 / runs / Frames);
        services::testing::SetElapsedClock({});
        services::testing::SetFramePacingMs(std::nullopt);
    }

    void verbarisLoad_data()
    {
        QTest::addColumn<int>("controls");
        QTest::newRow("1000") << 1000;
        QTest::newRow("10000") << 10000;
        QTest::newRow("100000") << 100000;
    }
    void verbarisLoad()
    {
        QFETCH(int, controls);
        testwindow::Window window;
        QString file;
        for (int i = 0; i < controls; ++i) {
            const QString name = "lbl" + QString::number(i / 10);
            window.add<testwindow::Captioned>("Label", name, "old", i % 10);
            file += Record(name, i % 10, "new " + QString::number(i));
        }
        QBENCHMARK
        {
            verbaris::file::ApplyText(&window, file);
        }
        QCOMPARE(static_cast<testwindow::Captioned*>(window.controls.items.last())->caption,
                 "new " + QString::number(controls - 1));
    }

    // Shapes where a scan per control grows with the square of the file: one array of many
    // members, records that never end, and many item-list controls sharing one name.
    void verbarisLoadShape_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("size");
        QTest::newRow("array of 1,000 members") << "array" << 1000;
        QTest::newRow("array of 10,000 members") << "array" << 10000;
        QTest::newRow("10,000 records without end") << "unended" << 10000;
        QTest::newRow("100,000 records without end") << "unended" << 100000;
        QTest::newRow("1,000 toolbars of one name") << "toolbars" << 1000;
        QTest::newRow("10,000 toolbars of one name") << "toolbars" << 10000;
    }
    void verbarisLoadShape()
    {
        QFETCH(QString, shape);
        QFETCH(int, size);
        const QString D("\x10");
        testwindow::Window window;
        QString file;
        QObject* last = nullptr;
        for (int i = 0; i < size; ++i) {
            if (shape == "array") {
                last = window.add<testwindow::Captioned>("Label", "lblRow", "old", i);
                file += Record("lblRow", i, "new " + QString::number(i));
            } else if (shape == "unended") {
                file += D + "ID=" + D + "LABEL" + D + "lblOne" + D + "1" + D + "cut" + D;
            } else {
                last = window.add<testwindow::Listed>("Toolbar", "tbrAll", QStringList{"a", "b"});
                file += D + "ID=" + D + "TOOLBAR" + D + "tbrAll" + D + "1" + D + "new " +
                        QString::number(i) + D + "2" + D + "two" + D + "\r\n";
            }
        }
        if (shape == "unended")
            last = window.add<testwindow::Captioned>("Label", "lblOne", "old");
        QBENCHMARK
        {
            verbaris::file::ApplyText(&window, file);
        }
        const QString expected = "new " + QString::number(size - 1);
        if (shape == "array")
            QCOMPARE(static_cast<testwindow::Captioned*>(last)->caption, expected);
        else if (shape == "unended")
            QCOMPARE(static_cast<testwindow::Captioned*>(last)->caption, QString("old"));
        else
            QCOMPARE(static_cast<testwindow::Listed*>(last)->captions(),
                     (QStringList{expected, "two"}));
    }
};

QTEST_MAIN(Bench)
#include "bench_inprocess.moc"
