/*
 * Carries one card with the pointer from press to release. pickUp starts the hold and notes where
 * the card lay, drag moves it and arms a target cell when one is in reach, and release either
 * returns the move or sends the card home. end and grabLost break a hold off early. Each way out
 * passes through endHold, which resets the state, hides the marker and frees the scene's mouse
 * grab.
 */
#include "HeldCard.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

#include "DropMarker.h"
#include "MoveRules.h"
#include "Rounding.h"
#include "Surface.h"
#include "TableSurface.h"

namespace quindro {

HeldCard::HeldCard(TableSurface& table, std::vector<Surface*>& cards, const TableGrid& grid,
                   DropMarker& marker, QObject* parent)
    : QObject(parent), m_table(table), m_cards(cards), m_grid(grid), m_marker(marker)
{
}

void HeldCard::pickUp(int picture, float X, float Y)
{
    Q_ASSERT(!m_hold.DragActive && !m_hold.TargetReady);
    m_picture = picture;
    m_hold.DragActive = true;
    // X and Y arrive in units and are kept in whole pixels as the point where the card is gripped;
    // drag subtracts them so that this point stays under the pointer.
    DragOffsetX = RoundHalfEven(X / UnitsPerPixel);
    DragOffsetY = RoundHalfEven(Y / UnitsPerPixel);
    Surface& card = *m_cards[picture];
    card.bringToFront();
    m_hold.OrigLeft = RoundHalfEven(card.left());
    m_hold.OrigTop = RoundHalfEven(card.top());
}

void HeldCard::drag(float X, float Y)
{
    Q_ASSERT(m_hold.DragActive);
    Surface& card = *m_cards[m_picture];
    // The target is found anew on each step, from where the card lies before this step moves it.
    // PrepareCard sets the flag again if a cell is in reach; otherwise the marker is hidden at the
    // end.
    m_hold.TargetReady = false;
    if (const auto target = FindDropTarget(m_grid, m_picture, card.left(), card.top()))
        PrepareCard(target->Column, target->Row);

    // Each axis is limited on its own, so a card stopped at one edge still slides along it. A step
    // that would cross an edge is dropped whole: at left 3 with dx -5 the card stays at 3 and does
    // not go to 0.
    float dx = X / UnitsPerPixel - DragOffsetX;
    float dy = Y / UnitsPerPixel - DragOffsetY;
    if (card.left() + dx < 0 || card.left() + dx + CellWidth > m_table.outerWidth())
        dx = 0;
    if (card.top() + dy < 0 || card.top() + dy + CellHeight > m_table.outerHeight())
        dy = 0;
    card.move(card.left() + dx, card.top() + dy);

    if (!m_hold.TargetReady && m_marker.isVisible())
        m_marker.HideMarker();
}

void HeldCard::PrepareCard(int16_t xx, int16_t yy)
{
    m_marker.ShowAt(xx, yy);
    m_hold.Target = {xx, yy};
    m_hold.TargetReady = true;
}

std::optional<GridMove> HeldCard::release(int button)
{
    Q_ASSERT(m_hold.DragActive);
    // Read before endHold, which clears the flag. The target cell and the original position
    // survive endHold and are used after it.
    const bool armed = m_hold.TargetReady;
    endHold();
    if (button == 1 && armed)
        return GridMove{origin(), m_hold.Target};
    // Another button ends the hold like a missed drop: the card goes home.
    emit glideRequested(int16_t(m_picture), m_hold.OrigLeft, m_hold.OrigTop);
    return std::nullopt;
}

void HeldCard::end(Home home)
{
    // Even without a held card the scene may still have a mouse grabber, so the grab is let go in
    // either case.
    if (!m_hold.DragActive) {
        releaseSceneGrab();
        return;
    }
    endHold();
    Surface& card = *m_cards[m_picture];
    // For any other value of home the card stays where the hold ended.
    if (home == Home::AtOnce)
        card.move(m_hold.OrigLeft, m_hold.OrigTop);
    else if (home == Home::Glide)
        emit glideRequested(int16_t(m_picture), m_hold.OrigLeft, m_hold.OrigTop);
}

void HeldCard::grabLost(int picture)
{
    if (!m_hold.DragActive || picture != m_picture)
        return;
    m_releasingGrab = true; // the scene lets go by itself; asking it again would undo it twice
    end(Home::Glide);
    m_releasingGrab = false;
}

void HeldCard::endHold()
{
    m_hold.DragActive = false;
    m_hold.TargetReady = false;
    if (m_marker.isVisible())
        m_marker.HideMarker();
    releaseSceneGrab();
}

// Whole-number division turns the pixel position into a cell: a card picked up at twice CellWidth
// from the left is in column 2.
Cell HeldCard::origin() const
{
    // The card was picked up at rest on its cell.
    return {IntDiv(m_hold.OrigLeft, CellWidth), IntDiv(m_hold.OrigTop, CellHeight)};
}

void HeldCard::releaseSceneGrab()
{
    // Until it lets go, the scene hands every later press to the grabbing card, whichever card
    // the pointer is on.
    QGraphicsItem* grabber = m_table.scene()->mouseGrabberItem();
    if (!grabber || m_releasingGrab)
        return;
    // The flag turns away a nested call, should ungrabbing lead back here before it has finished.
    m_releasingGrab = true;
    grabber->ungrabMouse();
    m_releasingGrab = false;
}

} // namespace quindro
