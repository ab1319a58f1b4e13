/*
 * Presents the table view as a grid of cells followed by one announcer. Lookups by position, point
 * or focus turn a cell into an index and go through child(), which makes the interface at first
 * use and keeps it with its registration id. The destructor uses those ids to take the children
 * out again. The model is held weakly, and once it is gone no child is handed out.
 */
#include "AccessibleTable.h"

#include "AccessibleCell.h"
#include "Announcer.h"
#include "TableAccess.h"
#include "TableSurface.h"

namespace quindro {

AccessibleTable::AccessibleTable(TableSurface& view, TableAccess& access)
    : QAccessibleWidget(&view, QAccessible::Table), m_access(&access)
{
}

AccessibleTable::~AccessibleTable()
{
    // Registered interfaces belong to Qt's cache until taken out; one already gone is passed by.
    for (const QAccessible::Id id : m_ids)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

bool AccessibleTable::isValid() const
{
    return QAccessibleWidget::isValid() && m_access;
}

void* AccessibleTable::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleTable::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && m_access)
        return m_access->tableName();
    return QAccessibleWidget::text(t);
}

int AccessibleTable::childCount() const
{
    return tablechildren::Count;
}

QAccessibleInterface* AccessibleTable::child(int index) const
{
    if (index < 0 || index >= tablechildren::Count || !m_access)
        return nullptr;
    QAccessibleInterface*& made = m_children[index];
    if (!made) {
        auto* self = const_cast<AccessibleTable*>(this);
        if (index == tablechildren::Announcer)
            made = new Announcer(*self);
        else
            made = new AccessibleCell(*self, tablechildren::CellAt(index));
        // Registering passes ownership to Qt's cache; the id is kept for the destructor, and stays
        // 0 for a child never made.
        m_ids[index] = QAccessible::registerAccessibleInterface(made);
    }
    return made;
}

// Compares with children already made and makes none; an unknown interface gives -1.
int AccessibleTable::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < tablechildren::Count; ++i)
        if (m_children[i] && m_children[i] == child)
            return i;
    return -1;
}

QAccessibleInterface* AccessibleTable::childAt(int x, int y) const
{
    if (!m_access)
        return nullptr;
    // Cells only: the announcer's rectangle is the whole table's and would match any point in it.
    for (int i = 0; i < tablechildren::CellCount; ++i)
        if (m_access->cellRect(tablechildren::CellAt(i)).contains(x, y))
            return child(i);
    return nullptr;
}

QAccessibleInterface* AccessibleTable::focusChild() const
{
    if (!m_access)
        return nullptr;
    const std::optional<Cell> focus = m_access->focus();
    return focus ? child(tablechildren::IndexOf(*focus)) : nullptr;
}

QAccessibleInterface* AccessibleTable::cellAt(int row, int column) const
{
    if (row < 0 || row >= GridRows || column < 0 || column >= GridColumns)
        return nullptr;
    // Cell takes the column first: row 2, column 3 becomes index 2 * 10 + 3 = 23.
    return child(tablechildren::IndexOf(Cell{int16_t(column), int16_t(row)}));
}

} // namespace quindro
