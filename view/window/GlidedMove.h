#pragma once

#include "LegalMoves.h"
#include "MoveRules.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace quindro {

class Glide;
class Surface;

// A move made for the player, from a key or a click: the card glides onto its cell, and once it
// has landed, the drop's own landing takes over, as if the card had been picked up on its cell
// and released over the target. The grid, the history, the redo item and the end of the game so
// follow exactly as after a drag.
class GlidedMove : public QObject
{
    Q_OBJECT

public:
    // Places the picture as a drop with this hold, then runs the end of the game.
    using Landing = std::function<void(int picture, Hold dropped)>;

    GlidedMove(std::vector<Surface*>& cards, const TableGrid& grid, Glide& glide, Landing land,
               QObject* parent = nullptr);

    // Starts the glide of the card on m.From to m.To. Expects m legal and no glide running.
    void play(GridMove m);
    // A glide started here has not landed yet.
    bool underway() const { return m_pending.has_value(); }

private:
    struct Pending
    {
        int picture;
        GridMove move;
    };

    void glideLanded(int picture);
    bool stillFits(const Pending& p) const;

    std::vector<Surface*>& m_cards;
    const TableGrid& m_grid;
    Glide& m_glide;
    Landing m_land;
    std::optional<Pending> m_pending;
};

} // namespace quindro
