#pragma once

#include "TableGrid.h"

#include <QColor>
#include <QGraphicsItem>

#include <functional>

namespace quindro {

class TableSurface;

// The keyboard's cell: a hollow frame over the cards. Black and white edges around a blue band
// keep it plain on the green table and on a white face alike, and nothing of it is yellow, red
// or filled, so it never reads as the drop marker lying behind the cards. It takes no mouse
// input: a press goes through it to whatever lies below.
class FocusFrame : public QGraphicsItem
{
public:
    // Hidden until shown; the scene owns it.
    explicit FocusFrame(TableSurface& table);

    // Shows the frame on the cell, or moves it there.
    void ShowAt(Cell cell);
    Cell cell() const { return m_cell; }
    // Told whenever the frame shows, hides or moves: the accessible focus follows it.
    void setWatcher(std::function<void()> watcher) { m_watcher = std::move(watcher); }

    static QColor BandColor();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void tell() const;

    Cell m_cell;
    std::function<void()> m_watcher;
};

} // namespace quindro
