#pragma once

#include "TableGrid.h"

#include <QObject>
#include <QPoint>

#include <optional>

namespace quindro {

class TableSurface;

// The mouse on the table beside the cards' own handlers: it tells when the mouse is used there at
// all, and when the primary button clicks an empty cell, where the scene has no item to take the
// click. Presses on cards go on to the cards untouched. A pointer merely passing over the table
// is no use of it: the hand of a player at the keys may brush the mouse.
class TablePointer : public QObject
{
    Q_OBJECT

public:
    TablePointer(TableSurface& table, const TableGrid& grid, QObject* parent = nullptr);

signals:
    // A press of any button, or a turn of the wheel, on the table.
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
