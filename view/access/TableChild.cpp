/*
 * Forwards what a windowless child is asked to the table that owns it, so validity, window and
 * access model have one source.
 */
#include "TableChild.h"

#include "AccessibleTable.h"
#include "TableAccess.h"

namespace quindro {

bool TableChild::isValid() const
{
    return m_table.isValid();
}

QWindow* TableChild::window() const
{
    return m_table.window();
}

QAccessibleInterface* TableChild::parent() const
{
    return &m_table;
}

const TableAccess* TableChild::access() const
{
    return m_table.access();
}

} // namespace quindro
