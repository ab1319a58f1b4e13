/*
 * Keeps a widget disabled while any reason's counter is above zero. Calls to close() and open()
 * pair up per reason, while setInPlay() sets its own counter outright. Each reads the state before
 * its change, so that apply() acts only when the whole gate flips.
 */
#include "TableGate.h"

#include <QWidget>

namespace quindro {

TableGate::TableGate(QWidget& table, QObject* parent) : QObject(parent), m_table(table)
{
    count(Reason::OutOfPlay) = 1;
    m_table.setEnabled(false);
}

bool TableGate::isOpen() const
{
    for (int n : m_closes)
        if (n > 0)
            return false;
    return true;
}

void TableGate::close(Reason reason)
{
    Q_ASSERT(reason != Reason::OutOfPlay);
    const bool wasOpen = isOpen();
    // Closing twice for one reason takes two opens to undo.
    ++count(reason);
    apply(wasOpen);
}

void TableGate::open(Reason reason)
{
    Q_ASSERT(reason != Reason::OutOfPlay && count(reason) > 0);
    const bool wasOpen = isOpen();
    if (count(reason) > 0)
        --count(reason);
    apply(wasOpen);
}

void TableGate::setInPlay(bool inPlay)
{
    const bool wasOpen = isOpen();
    count(Reason::OutOfPlay) = inPlay ? 0 : 1;
    apply(wasOpen);
}

void TableGate::apply(bool wasOpen)
{
    const bool nowOpen = isOpen();
    Q_ASSERT(m_table.isEnabled() == wasOpen);
    if (nowOpen == wasOpen)
        return;
    m_table.setEnabled(nowOpen);
    if (!nowOpen)
        emit closed();
}

} // namespace quindro
