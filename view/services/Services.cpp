#include "Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "BoxInWindow.h"
#include "CompositorFrame.h"
#include "CoveredWindows.h"
#include "DialogLanguage.h"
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
    std::function<Answer(const MessageRequest&)> answerer;
    std::function<int(QMessageBox&)> boxRunner;
    std::function<void(QDialog&)> modalRunner;
    std::function<void()> endProgram;
    std::function<void(const QUrl&)> urlOpener;
    QString programFolder;
    std::optional<bool> masksShape;
    std::optional<bool> boxesInside;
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

QMessageBox::Icon ToQt(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The window a box opens over: the game's main window, the active one where there are several.
QWidget* BoxOwner()
{
    QWidget* active = QApplication::activeWindow();
    if (qobject_cast<QMainWindow*>(active))
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    return nullptr;
}

int RunModal(QDialog& dialog, QWidget* owner)
{
    if (owner && owner->isVisible() && BoxesInsideWindow())
        return RunInsideWindow(dialog, *owner);
    return dialog.exec();
}

} // namespace

ModalNotice& Modals()
{
    static ModalNotice notice;
    return notice;
}

Answer MessageBox(const QString& text, Icon icon, Buttons buttons)
{
    emit Modals().opening();
    if (seams().answerer && !seams().boxRunner)
        return seams().answerer({text, icon, buttons});
    // The buttons take their texts when the box is made.
    ApplyDialogLanguage();
    QMessageBox box(ToQt(icon), QStringLiteral("Quindro"), text,
                    buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                              : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    const int answer = seams().boxRunner ? seams().boxRunner(box) : RunModal(box, BoxOwner());
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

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

void ShowModal(QDialog& dialog)
{
    emit Modals().opening();
    if (seams().modalRunner)
        seams().modalRunner(dialog);
    else
        RunModal(dialog, dialog.parentWidget() ? dialog.parentWidget()->window() : BoxOwner());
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

bool BoxesInsideWindow()
{
    if (seams().boxesInside)
        return *seams().boxesInside;
    return QGuiApplication::platformName().startsWith("wayland");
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
void SetMessageAnswerer(std::function<Answer(const MessageRequest&)> answerer)
{
    seams().answerer = std::move(answerer);
}
void SetMessageBoxRunner(std::function<int(QMessageBox&)> runner)
{
    seams().boxRunner = std::move(runner);
}
void SetModalRunner(std::function<void(QDialog&)> runner)
{
    seams().modalRunner = std::move(runner);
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
void SetBoxesInsideWindow(std::optional<bool> inside)
{
    seams().boxesInside = inside;
}
} // namespace testing

} // namespace quindro::services
