/*
 * Show events, a new window id and screen changes all lead to check(), which queues a comparison
 * of the window's ratio with the last one recorded and emits changed() when they differ. follow()
 * hooks the native window's signal. That window may not exist at construction, so follow() runs
 * again on later events.
 */
#include "PixelRatioWatch.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quindro::services {

PixelRatioWatch::PixelRatioWatch(QWidget& window, qreal drawn)
    : QObject(&window), m_window(window), m_drawn(drawn)
{
    window.installEventFilter(this);
    follow();
}

bool PixelRatioWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::WinIdChange: // a window of its own, maybe on another screen
        case QEvent::Show:
            follow();
            check();
            break;
        case QEvent::ScreenChangeInternal:
            check();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PixelRatioWatch::follow()
{
    QWindow* handle = m_window.windowHandle();
    if (!handle)
        return;
    // Show can come again for the same handle; a unique connection keeps the slot from being
    // attached twice.
    connect(handle, &QWindow::screenChanged, this, &PixelRatioWatch::check, Qt::UniqueConnection);
}

void PixelRatioWatch::check()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the emit, so a change arriving while slots run can queue another
            // check.
            m_checkPending = false;
            const qreal now = m_window.devicePixelRatioF();
            if (qFuzzyCompare(now, m_drawn))
                return;
            m_drawn = now;
            emit changed(now);
        },
        Qt::QueuedConnection);
}

} // namespace quindro::services
