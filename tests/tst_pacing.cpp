// Frames paced to the screen: the pace the refresh rate gives, the fixed pace the tests use, the
// timers that follow it and the frame deadlines.
#include <QtTest>

#include "FramePace.h"
#include "Services.h"
#include "Timer.h"

using namespace quindro;

// Sets a screen refresh rate or a fixed pace through the testing hooks, then compares the frame
// pace, timer periods and frame deadlines that result. Both settings live outside the test object
// and outlast a test function, so they are cleared after every data row. The deadline tests pass
// the pace as an argument and depend on neither setting.
class TestPacing : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        services::testing::SetScreenRefreshRate(std::nullopt);
        services::testing::SetFramePacingMs(std::nullopt);
    }

    // Expected paces are whole multiples of the refresh period: at 144 Hz a refresh lasts 6.944
    // ms, so two give 13.889. Zero, negative and implausibly low rates fall back to 16 ms.
    void paceFollowsTheRefreshRate_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("paceMs");
        QTest::newRow("60 Hz: every refresh") << 60.0 << 16.666667;
        QTest::newRow("59.94 Hz") << 59.94 << 16.683350;
        QTest::newRow("50 Hz") << 50.0 << 20.0;
        QTest::newRow("75 Hz: one refresh is nearest") << 75.0 << 13.333333;
        QTest::newRow("120 Hz: every second refresh") << 120.0 << 16.666667;
        QTest::newRow("144 Hz: every second refresh") << 144.0 << 13.888889;
        QTest::newRow("165 Hz: every third refresh") << 165.0 << 18.181818;
        QTest::newRow("240 Hz: every fourth refresh") << 240.0 << 16.666667;
        QTest::newRow("30 Hz") << 30.0 << 33.333333;
        QTest::newRow("unknown rate") << 0.0 << 16.0;
        QTest::newRow("no plausible rate") << 5.0 << 16.0;
        QTest::newRow("negative rate") << -60.0 << 16.0;
    }
    void paceFollowsTheRefreshRate()
    {
        QFETCH(double, hz);
        QFETCH(double, paceMs);
        services::testing::SetScreenRefreshRate(hz);
        // Rounded to six decimals to match the table's literals; QCOMPARE on doubles is too strict
        // for 16.666667 against 1000/60.
        QCOMPARE(std::round(services::FramePacingMs() * 1e6) / 1e6, paceMs);
    }

    void aFixedPaceOverridesTheScreen()
    {
        services::testing::SetScreenRefreshRate(50.0);
        // Zero is a pace in its own right; only nullopt hands control back to the screen rate,
        // which stays set underneath.
        services::testing::SetFramePacingMs(0);
        QCOMPARE(services::FramePacingMs(), 0.0);
        services::testing::SetFramePacingMs(std::nullopt);
        QCOMPARE(services::FramePacingMs(), 20.0);
    }

    void timersTickAtTheirIntervalButNoFasterThanFrames_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("fixedPace"); // < 0: none
        QTest::addColumn<double>("periodMs");
        QTest::newRow("glide, 60 Hz") << 1 << 60.0 << -1.0 << 1000.0 / 60;
        QTest::newRow("marker, 50 Hz") << 5 << 50.0 << -1.0 << 20.0;
        QTest::newRow("splash, 60 Hz") << 2000 << 60.0 << -1.0 << 2000.0;
        // A zero pace removes the interval too: the 5 ms marker below also gets period 0, not 5.
        QTest::newRow("glide, unpaced tests: every pass") << 1 << 60.0 << 0.0 << 0.0;
        QTest::newRow("marker, unpaced tests: every pass") << 5 << 60.0 << 0.0 << 0.0;
    }
    void timersTickAtTheirIntervalButNoFasterThanFrames()
    {
        QFETCH(int, intervalMs);
        QFETCH(double, hz);
        QFETCH(double, fixedPace);
        QFETCH(double, periodMs);
        services::testing::SetScreenRefreshRate(hz);
        if (fixedPace >= 0)
            services::testing::SetFramePacingMs(fixedPace);
        const Timer timer(intervalMs);
        // The requested interval is kept as given; only the period is raised to the frame pace.
        QCOMPARE(timer.interval(), intervalMs);
        QCOMPARE(timer.periodMs(), periodMs);
    }

    void frameDeadlines_data()
    {
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("now");
        QTest::addColumn<double>("next");
        QTest::newRow("on time: one pace after the last") << 100.0 << 105.0 << 120.0;
        QTest::newRow("just in time") << 100.0 << 119.5 << 120.0;
        // 100 + 20 = 120 has already passed at 131, so the next deadline is 131 + 20 = 151 and
        // missed frames are not made up.
        QTest::newRow("late: one pace from now") << 100.0 << 131.0 << 151.0;
        QTest::newRow("exactly at the next: from now") << 100.0 << 120.0 << 140.0;
    }
    void frameDeadlines()
    {
        QFETCH(double, due);
        QFETCH(double, now);
        QFETCH(double, next);
        QCOMPARE(services::NextFrameDue(due, now, 20.0), next);
    }

    void sixtyFramesASecondAtSixtyHertz()
    {
        // A loop that wakes at whole milliseconds, as timers do, still keeps 60 frames in each
        // second: the deadlines carry the fractions.
        const double pace = services::FramePaceFor(60);
        double due = 0;
        double now = 0;
        for (int frame = 0; frame < 600; ++frame) {
            due = services::NextFrameDue(due, now, pace);
            // Wake-ups fall at 17, 33 and 50 ms for deadlines 16.67, 33.33 and 50, never late
            // enough to restart the count from now.
            now += std::round(due - now);
        }
        QCOMPARE(std::round(due), 10000.0);
    }
};

QTEST_MAIN(TestPacing)
#include "tst_pacing.moc"
