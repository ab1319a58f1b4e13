/*
 * Paints a hollow frame of three rings over one cell and reports its changes to a watcher. ShowAt
 * places and shows the item, then calls tell; itemChange calls tell as well when the visibility
 * changes, which also covers a plain setVisible from outside.
 */
#include "FocusFrame.h"

#include "TableSurface.h"

#include <QGraphicsScene>
#include <QPainter>

#include <limits>

namespace quindro {

namespace {

// Widths from the cell's edge inwards.
constexpr int OuterEdge = 1;
constexpr int Band = 3;
constexpr int InnerEdge = 1;

// A ring of the given width whose outside lies inset pixels inside the cell.
void Ring(QPainter& painter, int inset, int width, QColor color)
{
    const QRect outside(inset, inset, CellWidth - 2 * inset, CellHeight - 2 * inset);
    painter.fillRect(outside.x(), outside.y(), outside.width(), width, color);
    // QRect::bottom() is the last row inside: for 10 rows from 0 it is 9, so a strip 3 wide starts
    // at row 7.
    painter.fillRect(outside.x(), outside.bottom() - width + 1, outside.width(), width, color);
    painter.fillRect(outside.x(), outside.y(), width, outside.height(), color);
    painter.fillRect(outside.right() - width + 1, outside.y(), width, outside.height(), color);
}

} // namespace

FocusFrame::FocusFrame(TableSurface& table)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Above every card, however often the cards are raised.
    setZValue(std::numeric_limits<qreal>::max());
    setVisible(false);
    table.scene()->addItem(this);
}

QColor FocusFrame::BandColor()
{
    return QColor(30, 110, 255);
}

void FocusFrame::ShowAt(Cell cell)
{
    m_cell = cell;
    setPos(CellWidth * cell.Column, CellHeight * cell.Row);
    setVisible(true);
    // Moving a visible frame changes no visibility, so it is told here; a frame that was hidden
    // tells twice.
    tell();
}

QVariant FocusFrame::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemVisibleHasChanged)
        tell();
    return QGraphicsItem::itemChange(change, value);
}

void FocusFrame::tell() const
{
    // Empty until setWatcher is called, and the constructor's setVisible(false) already leads
    // here.
    if (m_watcher)
        m_watcher();
}

QRectF FocusFrame::boundingRect() const
{
    return QRectF(0, 0, CellWidth, CellHeight);
}

void FocusFrame::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    Ring(*painter, 0, OuterEdge, Qt::black);
    // The rings adjoin: the black edge takes pixel 0, this band 1..3 and the white edge 4.
    Ring(*painter, OuterEdge, Band, BandColor());
    Ring(*painter, OuterEdge + Band, InnerEdge, Qt::white);
}

} // namespace quindro
