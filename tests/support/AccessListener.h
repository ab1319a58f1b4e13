#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// A screen reader's ear inside the process: assistive technology is on for the platform, and
// every accessibility event Qt would hand to the desktop's bus is kept, with the name its object
// had at that moment. On the offscreen platform nothing else would ever turn it on.
namespace accesslistener {

struct Heard
{
    QAccessible::Event type;
    const QObject* object;
    int child; // -1: the object itself
    QString name;
};

inline void SetAccessibilityOn(bool on)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

class Listener
{
public:
    Listener()
    {
        s_current = this;
        QAccessible::installUpdateHandler(&Listener::hear);
        SetAccessibilityOn(true);
    }
    ~Listener()
    {
        SetAccessibilityOn(false);
        QAccessible::installUpdateHandler(nullptr);
        s_current = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    void clear() { m_heard.clear(); }
    // What was heard of the object's children, as "type child name", oldest first.
    QList<Heard> about(const QObject* object, QAccessible::Event type) const
    {
        QList<Heard> found;
        for (const Heard& h : m_heard)
            if (h.object == object && h.type == type)
                found << h;
        return found;
    }

private:
    static void hear(QAccessibleEvent* event)
    {
        if (!s_current)
            return;
        const QAccessibleInterface* iface = event->accessibleInterface();
        s_current->m_heard << Heard{event->type(), event->object(), event->child(),
                                    iface ? iface->text(QAccessible::Name) : QString()};
    }

    static inline Listener* s_current = nullptr;
    QList<Heard> m_heard;
};

} // namespace accesslistener
