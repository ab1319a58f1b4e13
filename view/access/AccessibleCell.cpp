/*
 * Answers for one cell by asking the table's model at each call, so name, place and focus are
 * current without being stored here. Once access() gives null, the name and rectangle are empty
 * and the state is the default one.
 */
#include "AccessibleCell.h"

#include "TableAccess.h"
#include "TableSurface.h"

namespace quindro {

QString AccessibleCell::text(QAccessible::Text t) const
{
    const TableAccess* model = access();
    // Descriptions, values and the like stay empty.
    if (t != QAccessible::Name || !model)
        return {};
    return model->cellName(m_cell);
}

QRect AccessibleCell::rect() const
{
    const TableAccess* model = access();
    return model ? model->cellRect(m_cell) : QRect();
}

QAccessible::State AccessibleCell::state() const
{
    QAccessible::State s;
    const TableAccess* model = access();
    if (!model)
        return s;
    s.focusable = true;
    s.focused = model->isFocus(m_cell);
    s.invisible = !model->view().isVisible();
    return s;
}

void* AccessibleCell::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

} // namespace quindro
