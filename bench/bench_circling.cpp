// The game in a real window, measured from inside: the idle circling's processor time, the X
// server's beside it, and the frames it shows; the same while the window is hidden and while
// another window covers it whole; a new game's deal in seconds and processor-seconds, a glide
// back, and the processor time when nothing happens. Prints one "name value" line per figure.
// Usage: bench_circling SECONDS [X-SERVER-PID]
//        bench_circling --idle SETTLE_MS SECONDS: the idle circling alone, its measuring window
//        marked for `measure.py circling` (MeasuringWindow.h), as the floors mark theirs.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "CardInfo.h"
#include "Choreography.h"
#include "Glide.h"
#include "MoveRules.h"
#include "MeasuringWindow.h"
#include "PaintCounter.h"
#include "ProcessorTime.h"
#include "Services.h"
#include "Surface.h"
#include "TableSurface.h"
#include "frmMain.h"

#include <cstdio>
#include <cstring>
#include <functional>

using namespace quindro;

namespace {

// Another process's processor time, from /proc; 0 without one.
double CpuSecondsOf(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) /
           double(sysconf(_SC_CLK_TCK));
}

// Waits while events run, without spinning.
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Window
{
    double cpu0, wall0;
    int paints0;
    QElapsedTimer clock;
    PaintCounter& counter;
    qint64 server = 0;
    double serverCpu0 = 0;
    void Start()
    {
        cpu0 = ProcessorSeconds();
        serverCpu0 = CpuSecondsOf(server);
        wall0 = clock.elapsed() / 1000.0;
        paints0 = counter.paints;
    }
    double CpuPercent() const
    {
        return 100.0 * (ProcessorSeconds() - cpu0) / (clock.elapsed() / 1000.0 - wall0);
    }
    double ServerPercent() const
    {
        return 100.0 * (CpuSecondsOf(server) - serverCpu0) / (clock.elapsed() / 1000.0 - wall0);
    }
    double Fps() const { return (counter.paints - paints0) / (clock.elapsed() / 1000.0 - wall0); }
};

// Precise: a coarse timer may fire 5% early or late, and two steps half a second apart at
// seven seconds could run together.
void After(int ms, std::function<void()> step)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, std::move(step));
}

void Print(const char* name, double value)
{
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

// A card carried by the mouse to the far corner of the table and let go there, where it may
// not drop, gliding back to its cell; counting the frames.
void GlideAcross(frmMain& w)
{
    constexpr float Far[] = {639, 288};
    // The first card of the top row that finds no drop cell there: its first cells may be gaps,
    // but never all ten.
    int column = 0;
    while (w.grid().at(column, 0) == 0 ||
           FindDropTarget(w.grid(), PictureOf(w.grid().at(column, 0)), Far[0], Far[1]))
        ++column;
    const int k = PictureOf(w.grid().at(column, 0));
    const Surface& card = w.imgCard(k);
    // Held by its corner: each move steps the card by the pointer's way in the card.
    const auto units = [](float pixels) { return pixels * UnitsPerPixel; };
    w.imgCard_MouseDown(k, 1, 0, 0);
    w.imgCard_MouseMove(k, 1, units(Far[0] - card.left()), units(Far[1] - card.top()));
    w.imgCard_MouseMove(k, 1, 0, 0); // the drop search where it lies now
    int ticks = 0;
    auto counting = QObject::connect(&w.glide(), &Glide::stepped, [&] { ++ticks; });
    w.imgCard_MouseUp(k, 1, 0, 0);
    while (w.glide().running())
        Wait(5);
    QObject::disconnect(counting);
    Print("glide_across_frames", ticks);
}

// The idle circling and nothing else, until the program is ended.
int IdleCircling(int settleMs, int seconds)
{
    frmMain w;
    MeasuringWindow measuring(*w.picTable().viewport(), settleMs, seconds);
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (!w.motion().EffectRun())
            return;
        start.stop();
        measuring.begin();
    });
    start.start(50);
    w.Form_Load();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    services::testing::SetModalRunner([](QDialog& d) { d.close(); }); // no two-second splash
    services::testing::SetMessageAnswerer(
        [](const services::MessageRequest&) { return services::Answer::Yes; });
    if (argc > 3 && std::strcmp(argv[1], "--idle") == 0)
        return IdleCircling(std::atoi(argv[2]), std::atoi(argv[3]));
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    frmMain w;
    PaintCounter counter;
    w.picTable().viewport()->installEventFilter(&counter);
    Window window{0, 0, 0, {}, counter};
    window.server = argc > 2 ? std::atoll(argv[2]) : 0;
    window.clock.start();
    float before = 0;
    QWidget cover(nullptr, Qt::FramelessWindowHint);
    const int covered = 2000 + seconds * 1500;

    // Every step returns at once, so that the circling below it on the stack goes on.
    QTimer start;
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (!w.motion().EffectRun())
            return;
        start.stop();
        After(1000, [&] { window.Start(); });
        After(1000 + seconds * 1000, [&] {
            Print("circling_cpu_percent", window.CpuPercent());
            Print("circling_xserver_percent", window.ServerPercent());
            Print("circling_fps", window.Fps());
            before = w.imgCard(5).left();
            w.hide();
        });
        After(1500 + seconds * 1000, [&] { window.Start(); });
        After(1500 + seconds * 1500, [&] {
            Print("hidden_cpu_percent", window.CpuPercent());
            Print("hidden_paints", counter.paints - window.paints0);
            Print("hidden_card_moved_px", std::abs(w.imgCard(5).left() - before));
            w.show();
        });
        // Another window over the whole of the game's.
        After(covered, [&] {
            cover.setGeometry(w.frameGeometry().adjusted(-10, -10, 10, 10));
            cover.show();
        });
        After(covered + 500, [&] {
            window.Start();
            before = w.imgCard(5).left();
            // Whether the server's notice had come by then; if not, the figures below hold
            // frames drawn before the game knew.
            Print("covered_known", services::IsOnScreen(w.picTable()) ? 0 : 1);
        });
        After(covered + 500 + seconds * 500, [&] {
            Print("covered_cpu_percent", window.CpuPercent());
            Print("covered_xserver_percent", window.ServerPercent());
            Print("covered_paints", counter.paints - window.paints0);
            Print("covered_card_moved_px", std::abs(w.imgCard(5).left() - before));
            cover.hide();
        });
        After(covered + 1000 + seconds * 500, [&] {
            QElapsedTimer deal;
            deal.start();
            const double cpu = ProcessorSeconds();
            const double server = CpuSecondsOf(window.server);
            w.mnuPartita_Click(0);
            Print("new_game_seconds", deal.elapsed() / 1000.0);
            Print("new_game_cpu_seconds", ProcessorSeconds() - cpu);
            Print("new_game_xserver_cpu_seconds", CpuSecondsOf(window.server) - server);
            GlideAcross(w);
        });
    });
    start.start(50);
    w.Form_Load();
    // The circling has ended: now nothing happens.
    After(1000, [&] { window.Start(); });
    After(1000 + seconds * 500, [&] {
        Print("idle_cpu_percent", window.CpuPercent());
        std::fflush(nullptr);
        _exit(0);
    });
    return QApplication::exec();
}
