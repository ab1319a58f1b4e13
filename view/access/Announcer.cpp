/*
 * Reads the last announcement from the table's model at each call; the notification stays
 * invisible while there is no model or nothing has been announced.
 */
#include "Announcer.h"

#include "AccessibleTable.h"
#include "TableAccess.h"

namespace quindro {

QString Announcer::text(QAccessible::Text t) const
{
    const TableAccess* model = access();
    return t == QAccessible::Name && model ? model->announcement() : QString();
}

QRect Announcer::rect() const
{
    return table().rect();
}

QAccessible::State Announcer::state() const
{
    QAccessible::State s;
    const TableAccess* model = access();
    s.invisible = !model || !model->announcedYet();
    return s;
}

} // namespace quindro
