#pragma once

#include "GameModel.h"
#include "LegalMoves.h"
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
// for whatever the player did. It follows the game's announcements and the hint through the calls
// below; each does nothing at all while no assistive technology is on, and the names are only
// made when asked for.
// It lives as a child of the table's view, and the view's accessible interface finds it there.
class TableAccess : public QObject
{
    Q_OBJECT

public:
    // The table-number label is read as a table number ("Tavolo 55722"); its caption stays
    // whatever the game or a language file set. All of them outlive this object but the view,
    // which owns it.
    TableAccess(TableSurface& view, const TableGrid& grid, FocusFrame& frame, QLabel& tableNumber);

    // The game has changed: a card placed, by a drop, a key or a click (a win or a dead end told
    // with it), a move undone or redone, or a deal ended, every cell holding its new card.
    void follow(const GameChange& change);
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
