#pragma once

#include "LegalMoves.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace quindro {

class Surface;

// A move made for the player, from a key, a click or a hint: the card glides onto its cell, and
// once it has landed, the move is handed over as it was asked for, as the mouse hands over a
// drop. The grid, the history, the redo item and the end of the game so follow exactly as after
// a drag.
class GlidedMove : public QObject
{
    Q_OBJECT

public:
    // Places the move whose card has glided onto m.To, then runs the end of the game.
    using Landing = std::function<void(int picture, GridMove m)>;

    GlidedMove(std::vector<Surface*>& cards, const TableGrid& grid, Landing land,
               QObject* parent = nullptr);

    // Asks for the glide of the card on m.From to m.To. Expects m legal and no glide running.
    void play(GridMove m);
    // The table's glide has landed a card.
    void landed(int picture);
    // Forgets the move on its way: a new deal takes its card.
    void cancel() { m_pending.reset(); }

signals:
    // The card is to glide to (left, top): the table's glide takes it.
    void glideRequested(int16_t picture, int16_t left, int16_t top);

private:
    struct Pending
    {
        int picture;
        GridMove move;
    };

    bool stillFits(const Pending& p) const;

    std::vector<Surface*>& m_cards;
    const TableGrid& m_grid;
    Landing m_land;
    std::optional<Pending> m_pending;
};

} // namespace quindro
