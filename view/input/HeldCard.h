#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QObject>

#include "LegalMoves.h"
#include "TableGrid.h"

namespace quindro {

class DropMarker;
class Surface;
class TableSurface;

// The card held by the mouse: where it was picked up, in whole pixels, and the cell armed for
// its drop.
struct Hold
{
    bool DragActive = false;
    int16_t OrigLeft = 0;
    int16_t OrigTop = 0;
    Cell Target; // column and row, meaningful while TargetReady
    bool TargetReady = false;
};

// The card the player holds with the mouse, from the pick-up to whatever ends the hold. Every
// way a hold ends goes through here: a release, a lost grab, a modal box, a menu, a new deal,
// the table closing, the window hidden. Once it has ended, nothing the mouse does later acts
// on it. The hold is pixels; what it hands over is a move between two cells.
class HeldCard : public QObject
{
    Q_OBJECT

public:
    // Where the card goes when a hold ends without a drop: back along a glide, as after a missed
    // drop, at once, when a deal is about to take the cards anyway, or nowhere: it stays where
    // the pointer left it, while another card's glide runs.
    enum class Home
    {
        Glide,
        AtOnce,
        Stays
    };

    HeldCard(TableSurface& table, std::vector<Surface*>& cards, const TableGrid& grid,
             DropMarker& marker, QObject* parent = nullptr);

    const Hold& hold() const { return m_hold; }
    bool active() const { return m_hold.DragActive; }
    // The held picture; meaningful while active.
    int picture() const { return m_picture; }

    // A press of the primary button on the card's (X, Y), in 1/15 pixel.
    void pickUp(int picture, float X, float Y);
    // A move with the primary button alone: the drop search, then the card follows the pointer.
    void drag(float X, float Y);
    // Arms the drop cell (xx, yy) and shows the marker on it.
    void PrepareCard(int16_t xx, int16_t yy);
    // The release of a mouse button (1 the primary one): the hold ends. With the primary button
    // over an armed cell, it gives the drop: the move from the cell the card was picked up from to
    // the armed cell, which the game may still refuse. Otherwise the card glides home.
    std::optional<GridMove> release(int button);
    // Any other end: the card goes home and no armed cell is left behind. Also lets go of any
    // mouse grab the table's scene still keeps, held card or not.
    void end(Home home);
    // The scene is taking the mouse away from the card, and tells while it still holds it.
    void grabLost(int picture);

signals:
    // The card is to glide to (left, top), where it was picked up: the table's glide takes it.
    void glideRequested(int16_t picture, int16_t left, int16_t top);

private:
    void endHold();
    void releaseSceneGrab();
    Cell origin() const;

    TableSurface& m_table;
    std::vector<Surface*>& m_cards;
    const TableGrid& m_grid;
    DropMarker& m_marker;
    Hold m_hold;
    int m_picture = 0;
    int16_t DragOffsetX = 0;
    int16_t DragOffsetY = 0;
    bool m_releasingGrab = false;
};

} // namespace quindro
