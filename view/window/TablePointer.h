#pragma once

#include "TableGrid.h"

#include <QObject>
#include <QPoint>

#include <optional>

namespace quindro {

class TableSurface;

// The mouse on the table beside the cards' own handlers: it tells when the mouse is used there at
// all, and when the primary button clicks an empty cell, where the scene has no item to take the
// click. Presses on cards go on to the cards untouched.
class TablePointer : public QObject
{
    Q_OBJECT

public:
    TablePointer(TableSurface& table, const TableGrid& grid, QObject* parent = nullptr);

signals:
    // A press, a wheel turn or a movement of the pointer over the table.
    void used();
    // The primary button went down and up again on the same empty cell.
    void gapClicked(Cell gap);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The empty cell under a point of the table's viewport, if nothing that takes the mouse lies
    // over it.
    std::optional<Cell> EmptyCellAt(QPoint viewportPos) const;

    TableSurface& m_table;
    const TableGrid& m_grid;
    std::optional<Cell> m_pressed;
};

} // namespace quindro
