// The game's circling as a client of weston (run by tests/with_weston.sh), measured from inside:
// its processor time and frames while shown, while a full-screen window covers it, and while
// minimised; with "locked", behind weston's lock screen instead (WESTON_IDLE_TIME set). Prints
// one "name value" line per figure.
// Usage: bench_wayland SECONDS [locked]
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include "Choreography.h"
#include "PaintCounter.h"
#include "ProcessorTime.h"
#include "Services.h"
#include "TableSurface.h"
#include "frmMain.h"

#include <cstdio>
#include <deque>
#include <functional>

using namespace quindro;

namespace {

// One stretch of the circling: processor share and frames painted from its start.
struct Stretch
{
    PaintCounter& counter;
    QElapsedTimer wall;
    double processor = 0;
    int paints = 0;
    void begin()
    {
        wall.start();
        processor = ProcessorSeconds();
        paints = counter.paints;
    }
    void report(const char* name) const
    {
        const double seconds = double(wall.elapsed()) / 1000.0;
        std::printf("%s_cpu_percent %.3f\n", name,
                    100.0 * (ProcessorSeconds() - processor) / seconds);
        std::printf("%s_fps %.3f\n", name, double(counter.paints - paints) / seconds);
        std::fflush(stdout);
    }
};

// Steps run one after another, each once its condition holds or its time has passed, from
// timers inside the circling: every step returns at once, so that the circling below it on the
// stack goes on. Nothing polls while a step waits for its time: the figures hold the game's own
// wake-ups alone.
class Steps : public QObject
{
public:
    Steps()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (m_steps.front().condition())
                runFront();
        });
        QTimer::singleShot(0, this, [this] { next(); });
    }
    void when(std::function<bool()> condition, std::function<void()> step)
    {
        m_steps.push_back({std::move(condition), 0, std::move(step)});
    }
    void after(int ms, std::function<void()> step) { m_steps.push_back({{}, ms, std::move(step)}); }

private:
    struct Step
    {
        std::function<bool()> condition; // empty: after its time
        int ms;
        std::function<void()> action;
    };
    void next()
    {
        if (m_steps.empty())
            return;
        if (m_steps.front().condition)
            m_poll.start(20);
        else
            QTimer::singleShot(m_steps.front().ms, Qt::PreciseTimer, this, [this] { runFront(); });
    }
    void runFront()
    {
        m_poll.stop();
        auto action = std::move(m_steps.front().action);
        m_steps.pop_front();
        action();
        next();
    }

    QTimer m_poll;
    std::deque<Step> m_steps;
};

void End()
{
    std::fflush(nullptr);
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int ms = (argc > 1 ? std::atoi(argv[1]) : 5) * 1000;
    const bool locked = argc > 2 && QByteArray(argv[2]) == "locked";
    services::testing::SetModalRunner([](QDialog& d) { d.close(); }); // no two-second splash
    frmMain w;
    PaintCounter counter;
    w.picTable().viewport()->installEventFilter(&counter);
    Stretch stretch{counter, {}};
    QWidget cover;
    cover.setAutoFillBackground(true);
    Steps steps;
    auto circling = [&] { return w.motion().EffectRun() && w.motion().DeckReady(); };
    auto hidden = [&] { return !w.windowHandle()->isExposed(); };

    if (locked) {
        // The start-up runs unpaced, done before the compositor locks; the circling is paced.
        services::testing::SetFramePacingMs(0);
        steps.when(circling, [&] { services::testing::SetFramePacingMs(std::nullopt); });
        // No input from here on: weston locks its screen, and Qt takes the window for hidden
        // once the compositor holds its frames back.
        steps.when(hidden, [&] { stretch.begin(); });
        steps.after(ms, [&] {
            stretch.report("locked");
            End();
        });
    } else {
        steps.when(circling, [&] { stretch.begin(); });
        steps.after(ms, [&] { stretch.report("shown"); });
        steps.after(0, [&] { cover.showFullScreen(); });
        steps.after(500, [&] { stretch.begin(); });
        steps.after(ms, [&] {
            stretch.report("covered");
            cover.hide();
            w.showMinimized();
        });
        steps.when(hidden, [&] { stretch.begin(); });
        steps.after(ms, [&] {
            stretch.report("minimised");
            End();
        });
    }
    w.Form_Load();
    return 0;
}
