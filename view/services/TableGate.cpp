/*
 * Several reasons can shut the table's widget at once, some counted by close() and open(), others
 * asked through a stored function; it is enabled only when none holds. Changes go through apply(),
 * which compares the new result with the state before.
 */
#include "TableGate.h"

#include <QWidget>

namespace quindro {

TableGate::TableGate(QWidget& table, QObject* parent) : QObject(parent), m_table(table)
{
    m_states[int(Reason::OutOfPlay)] = [] { return true; };
    m_table.setEnabled(false);
}

bool TableGate::isClosedFor(Reason reason) const
{
    const std::function<bool()>& state = m_states[int(reason)];
    return m_closes[int(reason)] > 0 || (state && state());
}

bool TableGate::isOpen() const
{
    for (const Reason reason : {Reason::OutOfPlay, Reason::Dealing, Reason::Glide, Reason::Resize})
        if (isClosedFor(reason))
            return false;
    return true;
}

void TableGate::closeWhile(Reason reason, std::function<bool()> closedNow)
{
    const bool wasOpen = m_table.isEnabled();
    m_states[int(reason)] = std::move(closedNow);
    apply(wasOpen);
}

void TableGate::reconsider()
{
    apply(m_table.isEnabled());
}

void TableGate::close(Reason reason)
{
    // A reason with a state function is not counted; OutOfPlay has one from construction on.
    Q_ASSERT(!m_states[int(reason)]);
    const bool wasOpen = m_table.isEnabled();
    ++m_closes[int(reason)];
    apply(wasOpen);
}

void TableGate::open(Reason reason)
{
    Q_ASSERT(!m_states[int(reason)] && m_closes[int(reason)] > 0);
    const bool wasOpen = m_table.isEnabled();
    // With asserts compiled out, an extra open stops at 0, so the next close still shuts the
    // table.
    if (m_closes[int(reason)] > 0)
        --m_closes[int(reason)];
    apply(wasOpen);
}

void TableGate::apply(bool wasOpen)
{
    const bool nowOpen = isOpen();
    // Closing for Glide while Dealing already holds ends here, so closed() is not emitted again.
    if (nowOpen == wasOpen)
        return;
    m_table.setEnabled(nowOpen);
    if (!nowOpen)
        emit closed();
}

} // namespace quindro
