#pragma once

#include "GameKeys.h"
#include "GlidedMove.h"
#include "TableGrid.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quindro {

class DropMarker;
class FocusFrame;
class Glide;
class HeldCard;
class ShownHint;
class Surface;
class TableGate;
class TableSurface;

// Playing without dragging. The arrows walk a focus frame over the cells; Space or Return moves
// the framed card to its drop cell, or fills the framed gap with the one card that may go there;
// a click on a gap fills it too; H shows a suggested move. Every such move glides, then lands as a
// drop. Nothing happens while the menus are off, a card is held, a glide runs or no deal is in
// play, as for undo and redo.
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
        Glide& glide;
        TableGate& gate;
        DropMarker& marker;
    };

    // Takes the keys that reach window or the table's view; the menus and their shortcuts keep
    // theirs. menusOn tells whether the menus are on.
    KeyboardPlay(QWidget& window, const Table& table, std::function<bool()> menusOn,
                 GlidedMove::Landing land, QObject* parent = nullptr);

    void press(GameKey key);
    // The click on an empty cell.
    void fillGap(Cell gap);

    // Whether the keys act now.
    bool mayPlay() const;
    Cell focus() const { return m_focus; }
    bool frameShown() const;
    FocusFrame& frame() { return *m_frame; }
    ShownHint& hint() { return *m_hint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int dc, int dr);
    void playFocused(std::optional<GridMove> hinted);
    void showHint();
    void hideFrame();
    void tableClosed();

    Table m_table;
    std::function<bool()> m_menusOn;
    FocusFrame* m_frame;
    GlidedMove* m_mover;
    ShownHint* m_hint;
    Cell m_focus;
    bool m_frameBeforeHint = false;
};

} // namespace quindro
