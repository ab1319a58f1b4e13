#include "Services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "CompositorFrame.h"
#include "CoveredWindows.h"
#include "FramePace.h"
#include "Timings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace quindro::services {

namespace {

struct Seams
{
    std::optional<double> pacingMs; // else the screen's
    std::optional<double> screenHz; // else the real screen's
    std::function<double()> clock;
    std::optional<float> timeOfDay;
    std::function<void()> endProgram;
    std::function<void(const QUrl&)> urlOpener;
    QString programFolder;
    std::optional<bool> masksShape;
};

Seams& seams()
{
    static Seams s;
    return s;
}

QElapsedTimer& sinceStart()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

} // namespace

void PumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PumpFrame(const QWidget& drawnIn)
{
    PumpEvents();
    const double pacing = FramePacingMs();
    if (pacing <= 0)
        return; // unpaced, as in the tests: one pass, whatever the window system
    auto nowMs = [] { return double(sinceStart().nsecsElapsed()) / 1e6; };
    QWindow* window = drawnIn.window()->windowHandle();
    if (window && CompositorPacesFrames()) {
        // The compositor's frame is the pace: drawn as soon as it asks, a frame makes the next
        // refresh. Where nothing was drawn it asks at once: frames stay half a frame apart.
        static double last = 0;
        WaitForCompositorFrame(*window);
        const double earliest = last + pacing / 2;
        if (nowMs() < earliest)
            WaitForEvents(int(std::lround(earliest - nowMs())));
        last = nowMs();
        return;
    }
    static double due = 0;
    const double now = nowMs();
    due = NextFrameDue(due, now, pacing);
    WaitForEvents(int(std::lround(due - now)));
}

void WaitForEvents(int ms)
{
    // Unpaced, a wait is one pass of the event loop, so that what runs meanwhile does not
    // depend on how long the machine takes.
    if (FramePacingMs() <= 0) {
        PumpEvents();
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(ms, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

bool IsOnScreen(const QWidget& widget)
{
    const QWindow* window = widget.window()->windowHandle();
    // A window covered by others stays exposed for Qt.
    return window && window->isExposed() && !IsCoveredWhole(*window);
}

void EndProgram()
{
    if (seams().endProgram) {
        seams().endProgram();
        return;
    }
    // No destructor runs under the nested loops still on the stack; nothing is left to save.
    std::fflush(nullptr);
    _exit(0);
}

void OpenUrl(const QUrl& url)
{
    if (seams().urlOpener)
        seams().urlOpener(url);
    else
        QDesktopServices::openUrl(url);
}

float SecondsSinceMidnight()
{
    return seams().timeOfDay ? *seams().timeOfDay
                             : float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}

double ElapsedSeconds()
{
    if (seams().clock)
        return seams().clock();
    return double(sinceStart().nsecsElapsed()) / 1e9;
}

QString ProgramFolder()
{
    if (!seams().programFolder.isEmpty())
        return seams().programFolder;
    return QCoreApplication::applicationDirPath();
}

QString InstalledFamily(const QString& family)
{
    // Where the designed fonts are missing, the stand-ins fontconfig would pick, named.
    static const bool standIns = [] {
        QFont::insertSubstitution("Tahoma", "DejaVu Sans Condensed");
        QFont::insertSubstitution("Courier New", "Liberation Mono");
        QFont::insertSubstitution("Verdana", "DejaVu Sans");
        return true;
    }();
    Q_UNUSED(standIns);
    // A family Qt cannot find costs a question to fontconfig, a sorted search of every font,
    // for each size and style asked for; the stand-in's own name is found at once.
    static const QStringList installed = QFontDatabase::families();
    const bool found = std::any_of(installed.begin(), installed.end(), [&](const QString& f) {
        return f.compare(family, Qt::CaseInsensitive) == 0 ||
               f.startsWith(family + " [", Qt::CaseInsensitive); // one of several foundries
    });
    return found ? family : QFont::substitute(family);
}

QFont Font(const QString& family, double points, bool bold, bool italic, bool underline)
{
    QFont font(InstalledFamily(family));
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

bool MasksShapeWindows()
{
    if (seams().masksShape)
        return *seams().masksShape;
    return !QGuiApplication::platformName().startsWith("wayland");
}

qreal DevicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

double FramePacingMs()
{
    if (seams().pacingMs)
        return *seams().pacingMs;
    if (seams().screenHz)
        return FramePaceFor(*seams().screenHz);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return FramePaceFor(screen ? screen->refreshRate() : 0);
}

namespace testing {
void SetFramePacingMs(std::optional<double> ms)
{
    seams().pacingMs = ms;
}
void SetScreenRefreshRate(std::optional<double> hz)
{
    seams().screenHz = hz;
}
void SetElapsedClock(std::function<double()> clock)
{
    seams().clock = std::move(clock);
}
void SetTimeOfDay(std::optional<float> seconds)
{
    seams().timeOfDay = seconds;
}
void SetEndProgram(std::function<void()> end)
{
    seams().endProgram = std::move(end);
}
void SetUrlOpener(std::function<void(const QUrl&)> opener)
{
    seams().urlOpener = std::move(opener);
}
void SetProgramFolder(const QString& folder)
{
    seams().programFolder = folder;
}
void SetMasksShapeWindows(std::optional<bool> shape)
{
    seams().masksShape = shape;
}
} // namespace testing

} // namespace quindro::services
