#include "GlidedMove.h"

#include "CardInfo.h"
#include "Surface.h"

#include <utility>

namespace quindro {

GlidedMove::GlidedMove(std::vector<Surface*>& cards, const TableGrid& grid, Landing land,
                       QObject* parent)
    : QObject(parent), m_cards(cards), m_grid(grid), m_land(std::move(land))
{
}

void GlidedMove::play(GridMove m)
{
    const int picture = PictureOf(m_grid.at(m.From));
    Q_ASSERT(picture >= 0);
    m_pending = Pending{picture, m};
    m_cards[picture]->bringToFront(); // over the others on its way, as a card in the hand
    const Point target = CellCorner(m.To);
    emit glideRequested(int16_t(picture), int16_t(target.X), int16_t(target.Y));
}

void GlidedMove::landed(int picture)
{
    // Glides run one at a time: whichever lands now, ours is over. A new deal stops ours without
    // a landing, and the deal's own glide of that card then lands it on another cell.
    const std::optional<Pending> p = std::exchange(m_pending, std::nullopt);
    if (!p || p->picture != picture || !stillFits(*p))
        return;
    m_land(picture, p->move);
}

bool GlidedMove::stillFits(const Pending& p) const
{
    const Surface& card = *m_cards[p.picture];
    const Point to = CellCorner(p.move.To);
    return m_grid.at(p.move.From) == CardNumberOf(p.picture) && m_grid.at(p.move.To) == 0 &&
           card.left() == float(to.X) && card.top() == float(to.Y);
}

} // namespace quindro
