// The circling in a real X window that another window covers: nothing is drawn while no pixel
// of the table can reach the screen, and the cards go on from where they were once it shows.
#include <QtTest>

#include <QScreen>

#include "CoveredWindows.h"
#include "GameDriver.h"
#include "PaintCounter.h"

using namespace quindro;
using driver::Game;

namespace {

// The table as the screen shows it.
QImage OnScreen(frmMain& w)
{
    TableSurface& table = w.picTable();
    const QRect area(table.viewport()->mapToGlobal(QPoint(0, 0)), table.viewport()->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

} // namespace

class TestCovered : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "xcb",
                 "needs a real X display: run it under tests/with_xvfb.sh");
    }

    void circlingWaitsWhileCoveredWhole_data()
    {
        QTest::addColumn<int>("uncoveredStrip"); // pixels of the window's right edge left bare
        QTest::addColumn<bool>("waits");
        QTest::newRow("covered whole") << 0 << true;
        QTest::newRow("a strip of 20 pixels on show") << 20 << false;
    }
    void circlingWaitsWhileCoveredWhole()
    {
        QFETCH(int, uncoveredStrip);
        QFETCH(bool, waits);
        Game g;
        services::testing::SetFramePacingMs(std::nullopt); // frames as the player gets them
        PaintCounter counter;
        g.w->picTable().viewport()->installEventFilter(&counter);
        QWidget cover(nullptr, Qt::FramelessWindowHint);
        cover.setAutoFillBackground(true);
        cover.setPalette(QPalette(QColor(40, 40, 160)));
        auto where = [&] { return QPointF(g.w->imgCard(7).left(), g.w->imgCard(7).top()); };
        QElapsedTimer clock;
        QPointF before;
        int paintsBefore = 0;
        int paintsWhileCovered = -1;
        QPointF movedWhileCovered;
        bool reportedCovered = false;
        int paintsAfter = 0;
        QImage shownFirst;
        bool screenChanged = false;

        g.script.when([&] { return g.Circling(); },
                      [&] {
                          const QRect frame = g.w->frameGeometry();
                          cover.setGeometry(frame.adjusted(-5, -5, 5 - uncoveredStrip, 5));
                          cover.show();
                          clock.start();
                      });
        // The server's notice, then half a second to see whether anything is drawn.
        g.script.when(
            [&] {
                return !waits || !services::IsOnScreen(g.w->picTable()) || clock.elapsed() > 3000;
            },
            [&] {
                reportedCovered = services::IsCoveredWhole(*g.w->windowHandle());
                QTest::qWait(50); // a frame under way when the notice came
                before = where();
                paintsBefore = counter.paints;
                clock.start();
            });
        g.script.when([&] { return clock.elapsed() > 500; },
                      [&] {
                          paintsWhileCovered = counter.paints - paintsBefore;
                          movedWhileCovered = where() - before;
                          cover.hide();
                          paintsBefore = counter.paints;
                          clock.start();
                      });
        g.script.when([&] { return clock.elapsed() > 300; }, [&] { shownFirst = OnScreen(*g.w); });
        g.script.when([&] { return clock.elapsed() > 500; },
                      [&] {
                          paintsAfter = counter.paints - paintsBefore;
                          screenChanged = OnScreen(*g.w) != shownFirst;
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        g.w->Form_Load();
        QVERIFY(g.script.done());
        QVERIFY(g.ended);

        QCOMPARE(reportedCovered, waits);
        if (waits) {
            QCOMPARE(paintsWhileCovered, 0);
            QCOMPARE(movedWhileCovered, QPointF());
        } else {
            QVERIFY2(paintsWhileCovered >= 10, qPrintable(QString::number(paintsWhileCovered)));
        }
        // Uncovered, it circles on and the screen shows it.
        QVERIFY2(paintsAfter >= 10, qPrintable(QString::number(paintsAfter)));
        QVERIFY(screenChanged);
    }
};

QTEST_MAIN(TestCovered)
#include "tst_covered.moc"
