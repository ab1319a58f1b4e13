/*
 * Watches the events of the table's viewport and turns them into two signals. A press stores the
 * empty cell under it in m_pressed, and the release compares that with the cell then under the
 * pointer. The events go on to the base filter, so the cards still get them.
 */
#include "TablePointer.h"

#include "TableSurface.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>

#include <utility>

namespace quindro {

TablePointer::TablePointer(TableSurface& table, const TableGrid& grid, QObject* parent)
    : QObject(parent), m_table(table), m_grid(grid)
{
    table.viewport()->installEventFilter(this);
}

bool TablePointer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
    // The second press of a quick pair comes as a double click and leaves m_pressed empty, so its
    // release clicks nothing.
    case QEvent::MouseButtonDblClick:
        emit used();
        break;
    case QEvent::MouseButtonPress: {
        emit used();
        const auto* press = static_cast<QMouseEvent*>(event);
        m_pressed = press->button() == Qt::LeftButton ? EmptyCellAt(press->position().toPoint())
                                                      : std::nullopt;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        const std::optional<Cell> pressed = std::exchange(m_pressed, std::nullopt);
        if (release->button() == Qt::LeftButton && pressed &&
            EmptyCellAt(release->position().toPoint()) == pressed)
            emit gapClicked(*pressed);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

std::optional<Cell> TablePointer::EmptyCellAt(QPoint viewportPos) const
{
    const QPointF at = m_table.mapToScene(viewportPos);
    // Points beyond the grid have no cell; the right and bottom edges count as outside.
    if (at.x() < 0 || at.y() < 0 || at.x() >= GridColumns * CellWidth ||
        at.y() >= GridRows * CellHeight)
        return std::nullopt;
    for (const QGraphicsItem* item : m_table.scene()->items(at))
        if (item->acceptedMouseButtons() & Qt::LeftButton)
            return std::nullopt;
    const Cell cell = CellOfPosition(at.x(), at.y());
    if (m_grid.at(cell) != 0)
        return std::nullopt;
    return cell;
}

} // namespace quindro
