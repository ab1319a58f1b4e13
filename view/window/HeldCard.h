#pragma once

#include <cstdint>
#include <vector>

#include <QObject>

#include "MoveRules.h"

namespace quindro {

class DropMarker;
class Glide;
class Surface;
class TableSurface;

// The card the player holds with the mouse, from the pick-up to whatever ends the hold. Every
// way a hold ends goes through here: a release, a lost grab, a modal box, a menu, a new deal,
// the table closing, the window hidden. Once it has ended, nothing the mouse does later acts
// on it.
class HeldCard : public QObject
{
    Q_OBJECT

public:
    // Where the card goes when a hold ends without a drop: back along a glide, as after a missed
    // drop, or at once, when a deal is about to take the cards anyway.
    enum class Home
    {
        Glide,
        AtOnce
    };

    HeldCard(TableSurface& table, std::vector<Surface*>& cards, const TableGrid& grid,
             DropMarker& marker, Glide& glide, QObject* parent = nullptr);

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
    // The release: the hold ends and its last state is handed over, the armed cell included.
    Hold letGo();
    // Any other end: the card goes home and no armed cell is left behind. Also lets go of any
    // mouse grab the table's scene still keeps, held card or not.
    void end(Home home);
    // The scene is taking the mouse away from the card, and tells while it still holds it.
    void grabLost(int picture);

private:
    void endHold();
    void releaseSceneGrab();

    TableSurface& m_table;
    std::vector<Surface*>& m_cards;
    const TableGrid& m_grid;
    DropMarker& m_marker;
    Glide& m_glide;
    Hold m_hold;
    int m_picture = 0;
    int16_t DragOffsetX = 0;
    int16_t DragOffsetY = 0;
    bool m_releasingGrab = false;
};

} // namespace quindro
