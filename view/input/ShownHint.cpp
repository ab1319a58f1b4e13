#include "ShownHint.h"

#include "DropMarker.h"
#include "GameKeys.h"
#include "HeldCard.h"
#include "Services.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace quindro {

ShownHint::ShownHint(DropMarker& marker, const HeldCard& held, QObject* parent)
    : QObject(parent), m_marker(marker), m_held(held)
{
    connect(&m_poll, &Timer::tick, this, &ShownHint::poll);
}

void ShownHint::show(GridMove m)
{
    end();
    m_move = m;
    m_shownAt = services::ElapsedSeconds();
    m_marker.ShowAt(m.To.Column, m.To.Row);
    m_poll.start();
    // Watched only while it shows: every event of the program passes an application's filter.
    QCoreApplication::instance()->installEventFilter(this);
    emit shown(m);
}

void ShownHint::end()
{
    if (!m_move)
        return;
    m_move.reset();
    m_poll.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    // A hold started meanwhile owns the marker now.
    if (!m_held.active() && m_marker.isVisible())
        m_marker.HideMarker();
    emit ended();
}

void ShownHint::poll()
{
    if (services::ElapsedSeconds() - m_shownAt >= timings::HintSeconds)
        end();
}

bool ShownHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: // a key that may be a shortcut: it comes before its press
    case QEvent::KeyPress:
        if (!GameKeyOf(*static_cast<QKeyEvent*>(event)))
            end();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        end();
        break;
    case QEvent::MouseMove:
        if (event->spontaneous())
            end();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quindro
