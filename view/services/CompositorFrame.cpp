#include "CompositorFrame.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace quindro::services {

namespace {

// A compositor that shows the window and yet sends no callback for this long has lost one:
// the frame goes ahead without it.
constexpr int ShownWithoutAnswerMs = 100;

// Ends the wait when the frame is asked for, when the window shows again after nobody could see
// it (Qt then exposes it anew rather than answer the request it held), or when it is hidden or
// closed, which no frame follows.
class FrameAsked : public QObject
{
public:
    FrameAsked(QWindow& window, QEventLoop& loop)
        : m_window(&window), m_loop(loop), m_exposed(window.isExposed())
    {
        window.installEventFilter(this);
    }
    ~FrameAsked() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            m_loop.quit();
            // Asked for the pace alone: the window repaints itself whole on one otherwise,
            // though nothing of it changed.
            return true;
        }
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        if (event->type() == QEvent::Expose && m_window) {
            if (m_window->isExposed() && !m_exposed)
                m_loop.quit();
            m_exposed = m_window->isExposed();
        }
        return false;
    }

private:
    QPointer<QWindow> m_window;
    QEventLoop& m_loop;
    bool m_exposed;
};

} // namespace

bool CompositorPacesFrames()
{
    return QGuiApplication::platformName().startsWith("wayland");
}

void WaitForCompositorFrame(QWindow& window)
{
    if (!CompositorPacesFrames() || !window.isVisible())
        return;
    QEventLoop loop;
    FrameAsked asked(window, loop);
    QPointer<QWindow> shown(&window);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(ShownWithoutAnswerMs, &loop, [&] {
        if (!shown || shown->isExposed())
            loop.quit();
    });
    window.requestUpdate();
    loop.exec();
}

} // namespace quindro::services
