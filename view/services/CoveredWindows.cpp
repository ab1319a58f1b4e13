#include "CoveredWindows.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <unordered_map>

namespace quindro::services {

namespace {

// Follows the visibility of every top-level window of the program. Qt asks for the structure
// notices of its windows but not for their visibility: the first map of a window is where
// visibility notices are asked for in addition to Qt's own.
class VisibilityWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* map = static_cast<const xcb_map_notify_event_t*>(message);
            if (map->event == map->window)
                watch(map->window);
            break;
        }
        case XCB_VISIBILITY_NOTIFY: {
            const auto* v = static_cast<const xcb_visibility_notify_event_t*>(message);
            m_covered[v->window] = v->state == XCB_VISIBILITY_FULLY_OBSCURED;
            break;
        }
        case XCB_EXPOSE:
            // Some of it is on show, whatever notice may have been missed.
            m_covered[static_cast<const xcb_expose_event_t*>(message)->window] = false;
            break;
        case XCB_DESTROY_NOTIFY:
            m_covered.erase(static_cast<const xcb_destroy_notify_event_t*>(message)->window);
            break;
        default:
            break;
        }
        return false;
    }

    bool covered(xcb_window_t window) const
    {
        const auto found = m_covered.find(window);
        return found != m_covered.end() && found->second;
    }

private:
    void watch(xcb_window_t window)
    {
        if (m_covered.count(window))
            return;
        const auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return;
        m_covered[window] = false; // a window is mapped on top of the others
        // Changing the event mask replaces Qt's: add to what it asked for.
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr);
        if (!attributes)
            return;
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }

    std::unordered_map<xcb_window_t, bool> m_covered;
};

VisibilityWatch& Watch()
{
    static VisibilityWatch watch;
    return watch;
}

// Before any window is shown, so that its first map is seen.
void InstallWatch()
{
    QCoreApplication::instance()->installNativeEventFilter(&Watch());
}
Q_COREAPP_STARTUP_FUNCTION(InstallWatch)

} // namespace

bool IsCoveredWhole(const QWindow& window)
{
    return window.handle() && Watch().covered(xcb_window_t(window.winId()));
}

} // namespace quindro::services
