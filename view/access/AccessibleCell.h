#pragma once

#include "TableChild.h"
#include "TableGrid.h"

namespace quindro {

// One cell of the table, named for the card on it or as empty, with its row and column. It is
// focused while the focus frame stands on it.
class AccessibleCell : public TableChild, public QAccessibleTableCellInterface
{
public:
    AccessibleCell(AccessibleTable& table, Cell cell) : TableChild(table), m_cell(cell) {}

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_cell.Column; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_cell.Row; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    Cell m_cell;
};

} // namespace quindro
