#pragma once

#include "GameKeys.h"
#include "GlidedMove.h"
#include "PlayerTurn.h"
#include "TableGrid.h"

#include <QObject>

#include <optional>
#include <vector>

class QWidget;

namespace quindro {

class DropMarker;
class FocusFrame;
class HeldCard;
class ShownHint;
class Surface;
class TableGate;
class TableSurface;

// Playing without dragging. The arrows walk a focus frame over the cells; Space or Return moves
// the framed card to its drop cell, or fills the framed gap with the one card that may go there;
// a click on a gap fills it too; H shows a suggested move. Each makes a move between two cells,
// which glides, then lands as a drop does. Nothing happens unless the player may play now, as the
// flow's PlayerTurn answers.
class KeyboardPlay : public QObject
{
    Q_OBJECT

public:
    // What the keys work on; all of it outlives this object.
    struct Table
    {
        TableSurface& view;
        std::vector<Surface*>& cards;
        const TableGrid& grid;
        const HeldCard& held;
        TableGate& gate;
        DropMarker& marker;
        GlidedMove& mover;
    };

    // Takes the keys that reach window or the table's view; the menus and their shortcuts keep
    // theirs. turn answers whether the player may play.
    KeyboardPlay(QWidget& window, const Table& table, const PlayerTurn& turn,
                 QObject* parent = nullptr);

    void press(GameKey key);
    // The click on an empty cell.
    void fillGap(Cell gap);

    // The frame's cell, where it shows or will show again.
    Cell focus() const;
    bool frameShown() const;
    FocusFrame& frame() { return *m_frame; }
    const FocusFrame& frame() const { return *m_frame; }
    ShownHint& hint() { return *m_hint; }
    const ShownHint& hint() const { return *m_hint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int dc, int dr);
    void playFocused(std::optional<GridMove> hinted);
    void showHint();
    void hideFrame();
    void tableClosed();

    bool mayPlay() const { return m_turn.mayAct(PlayerTurn::Act::Play); }

    Table m_table;
    const PlayerTurn& m_turn;
    FocusFrame* m_frame;
    ShownHint* m_hint;
    bool m_frameBeforeHint = false;
};

} // namespace quindro
