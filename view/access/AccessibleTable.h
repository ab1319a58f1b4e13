#pragma once

#include "TableGrid.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace quindro {

class TableAccess;
class TableSurface;

// The children of the table's accessible interface: the cells in reading order, row by row, then
// the announcer, which speaks when it shows.
namespace tablechildren {
constexpr int CellCount = GridColumns * GridRows;
constexpr int Announcer = CellCount;
constexpr int Count = CellCount + 1;

inline int IndexOf(Cell c)
{
    return c.Row * GridColumns + c.Column;
}
inline Cell CellAt(int index)
{
    return Cell{int16_t(index % GridColumns), int16_t(index / GridColumns)};
}
} // namespace tablechildren

// The table's view as a table of ten columns by four rows. Its cells and the announcer are
// interfaces of their own, made when first asked for and kept for the view's life.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    AccessibleTable(TableSurface& view, TableAccess& access);
    ~AccessibleTable() override;

    TableAccess* access() const { return m_access; }

    bool isValid() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return GridColumns; }
    int rowCount() const override { return GridRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<TableAccess> m_access;
    mutable std::array<QAccessibleInterface*, tablechildren::Count> m_children{};
    mutable std::array<QAccessible::Id, tablechildren::Count> m_ids{};
};

} // namespace quindro
