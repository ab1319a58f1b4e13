#include "GlidedMove.h"

#include "Glide.h"
#include "Surface.h"

#include <utility>

namespace quindro {

GlidedMove::GlidedMove(std::vector<Surface*>& cards, const TableGrid& grid, Glide& glide,
                       Landing land, QObject* parent)
    : QObject(parent), m_cards(cards), m_grid(grid), m_glide(glide), m_land(std::move(land))
{
    connect(&m_glide, &Glide::landed, this, &GlidedMove::glideLanded);
}

void GlidedMove::play(GridMove m)
{
    Q_ASSERT(!m_glide.running());
    const int picture = m_grid.at(m.From) - 1;
    Q_ASSERT(picture >= 0);
    m_pending = Pending{picture, m};
    m_cards[picture]->bringToFront(); // over the others on its way, as a card in the hand
    const Point target = CellCorner(m.To);
    m_glide.StartGlide(int16_t(picture), int16_t(target.X), int16_t(target.Y));
}

void GlidedMove::glideLanded(int picture)
{
    // Glides run one at a time: whichever lands now, ours is over. A new deal stops ours without
    // a landing, and the deal's own glide of that card then lands it on another cell.
    const std::optional<Pending> p = std::exchange(m_pending, std::nullopt);
    if (!p || p->picture != picture || !stillFits(*p))
        return;
    const Point from = CellCorner(p->move.From);
    Hold dropped;
    dropped.OrigLeft = int16_t(from.X);
    dropped.OrigTop = int16_t(from.Y);
    dropped.TargetX = p->move.To.Column;
    dropped.TargetY = p->move.To.Row;
    dropped.TargetReady = true;
    m_land(picture, dropped);
}

bool GlidedMove::stillFits(const Pending& p) const
{
    const Surface& card = *m_cards[p.picture];
    const Point to = CellCorner(p.move.To);
    return m_grid.at(p.move.From) == p.picture + 1 && m_grid.at(p.move.To) == 0 &&
           card.left() == float(to.X) && card.top() == float(to.Y);
}

} // namespace quindro
