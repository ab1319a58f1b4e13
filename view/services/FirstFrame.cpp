#include "FirstFrame.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace quindro::services {

namespace {

constexpr int GiveUpMs = 1000;

// Ends the wait once the window has been exposed. Qt paints an exposed window and hands the
// frame to the window system inside the handling of the expose; the queued quit runs after that
// handling has returned.
class ExposeWatch : public QObject
{
public:
    ExposeWatch(QWindow& window, QEventLoop& loop) : m_window(window), m_loop(loop) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && m_window.isExposed())
            QMetaObject::invokeMethod(&m_loop, &QEventLoop::quit, Qt::QueuedConnection);
        return false;
    }

private:
    QWindow& m_window;
    QEventLoop& m_loop;
};

} // namespace

void ShowFirstFrame(QWidget& window)
{
    window.show();
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed())
        return;
    QEventLoop loop;
    ExposeWatch watch(*handle, loop);
    handle->installEventFilter(&watch);
    QTimer::singleShot(GiveUpMs, &loop, &QEventLoop::quit);
    // The player's input waits, as it did before the window was shown, for whatever comes
    // after the first frame.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    handle->removeEventFilter(&watch);
}

} // namespace quindro::services
