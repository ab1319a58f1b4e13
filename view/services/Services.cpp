#include "Services.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QEventLoop>
#include <QMessageBox>
#include <QTime>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "DialogLanguage.h"
#include "Timings.h"

namespace quindro::services {

namespace {

struct Seams
{
    int pacingMs = timings::DisplayFrameMs;
    std::function<double()> clock;
    std::function<Answer(const MessageRequest&)> answerer;
    std::function<int(QMessageBox&)> boxRunner;
    std::function<void(QDialog&)> modalRunner;
    std::function<void()> endProgram;
    std::function<void(const QUrl&)> urlOpener;
    QString programFolder;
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
    const int answer = seams().boxRunner ? seams().boxRunner(box) : box.exec();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void PumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PumpFrame()
{
    PumpEvents();
    const int pacing = seams().pacingMs;
    if (pacing <= 0)
        return;
    static qint64 deadline = 0;
    const qint64 now = sinceStart().elapsed();
    deadline += pacing;
    if (deadline <= now) // late: start again from now rather than rushing to catch up
        deadline = now + pacing;
    WaitForEvents(int(deadline - now));
}

void WaitForEvents(int ms)
{
    // Unpaced, a wait is one pass of the event loop, so that what runs meanwhile does not
    // depend on how long the machine takes.
    if (seams().pacingMs <= 0) {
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
    return window && window->isExposed();
}

void ShowModal(QDialog& dialog)
{
    emit Modals().opening();
    if (seams().modalRunner)
        seams().modalRunner(dialog);
    else
        dialog.exec();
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
    return float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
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

QFont Font(const QString& family, double points, bool bold, bool italic, bool underline)
{
    QFont font(family);
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

qreal DevicePixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

int FramePacingMs()
{
    return seams().pacingMs;
}

namespace testing {
void SetFramePacingMs(int ms)
{
    seams().pacingMs = ms;
}
void SetElapsedClock(std::function<double()> clock)
{
    seams().clock = std::move(clock);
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
} // namespace testing

} // namespace quindro::services
