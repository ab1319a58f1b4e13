#pragma once

#include "LegalMoves.h"
#include "MoveHistory.h"
#include "MoveRules.h"
#include "TableGrid.h"

#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>

class QLabel;

namespace quindro {

class FocusFrame;
class TableSurface;

// The table as assistive technology reads it: a grid of ten columns by four rows whose cells are
// named for what lies there, the focus frame as the accessible focus, and one short announcement
// for whatever the player did. The game tells it what happened through the calls below; each does
// nothing at all while no assistive technology is on, and the names are only made when asked for.
// It lives as a child of the table's view, and the view's accessible interface finds it there.
class TableAccess : public QObject
{
    Q_OBJECT

public:
    // The table-number label is read as a table number ("Tavolo 55722"); its caption stays
    // whatever the game or a language file set. All of them outlive this object but the view,
    // which owns it.
    TableAccess(TableSurface& view, const TableGrid& grid, FocusFrame& frame, QLabel& tableNumber);

    // A card was placed, by a drop, a key or a click, and recorded last in history; a win or a
    // dead end is told with it.
    void placed(const MoveHistory& history, GameOutcome outcome);
    // Undo or redo has just carried the history's cursor over a move.
    void undoneOrRedone(const MoveHistory& history, Direction direction);
    // A deal has ended: every cell holds its new card.
    void dealt(int32_t tableNumber);
    void hintShown(GridMove m);
    void hintEnded();
    // A language file was applied: the names follow the dialogs' language.
    void languageChanged();

    // What the accessible interfaces read.
    static TableAccess* of(const QObject* view);
    TableSurface& view() const { return m_view; }
    QString tableName() const;
    QString cellName(Cell cell) const;
    bool isFocus(Cell cell) const;
    std::optional<Cell> focus() const;
    // Global, as the desktop measures.
    QRect cellRect(Cell cell) const;
    QString announcement() const { return m_announcement; }
    bool announcedYet() const { return m_announcedYet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void frameChanged();
    void cellsChanged(std::initializer_list<Cell> cells);
    void allCellsChanged();
    void announce(const QString& text);

    TableSurface& m_view;
    const TableGrid& m_grid;
    FocusFrame& m_frame;
    QLabel& m_tableNumber;
    std::optional<GridMove> m_hint;
    // The cell last told as focused, none while the frame is hidden.
    std::optional<Cell> m_told;
    QString m_announcement;
    bool m_announcedYet = false;
};

} // namespace quindro
