/*
 * Works out a card's path backwards, from the target out to the card, then plays it by counting an
 * index down. The timer alone tells whether a glide runs, so the gate is asked to reconsider after
 * each start and stop. A glide ends by landing, which signals, or by cancel, which does not.
 */
#include "Glide.h"

#include <cmath>

#include "Rounding.h"
#include "Services.h"
#include "Surface.h"
#include "TableGate.h"
#include "Timings.h"

namespace quindro {

void CalcPath(float tx, float ty, float cx, float cy, MovePathTable& path)
{
    const float Dx = cx - tx;
    const float Dy = cy - ty;
    const float D = std::sqrt(Dx * Dx + Dy * Dy);
    if (D == 0) {
        path[0][0] = 0;
        return;
    }
    const float Ux = Dx / D;
    const float Uy = Dy / D;
    float X = tx;
    float Y = ty;
    int k = 0;
    int n = 0;
    const int last = int(path.size()) - 1;
    // A distance of 20 with a point every 6 pixels gives points 6, 12 and 18 from the target. Once
    // the table is full, the stretch nearest the card is left out.
    for (int step = 0; float(step) <= D && n < last; ++step) {
        X += Ux;
        Y += Uy;
        if (++k == timings::PathPointSpacing) {
            k = 0;
            ++n;
            path[n] = {X, Y};
        }
    }
    path[0][0] = float(n);
}

Glide::Glide(std::vector<Surface*>& cards, TableGate& gate, QObject* parent)
    : QObject(parent), m_cards(cards), m_gate(gate), tmrReturnCard(timings::GlideTimerMs)
{
    connect(&tmrReturnCard, &Timer::tick, this, &Glide::tmrReturnCard_Timer);
    m_gate.closeWhile(TableGate::Reason::Glide, [this] { return running(); });
}

void Glide::StartGlide(int16_t card, int16_t targetLeft, int16_t targetTop)
{
    if (running())
        land();
    Surface& c = *m_cards[card];
    CalcPath(targetLeft, targetTop, RoundHalfEven(c.left()), RoundHalfEven(c.top()), MovePath);
    PathStep = int16_t(MovePath[0][0]);
    MovingCard = card;
    m_targetLeft = targetLeft;
    m_targetTop = targetTop;
    tmrReturnCard.start();
    m_gate.reconsider();
}

void Glide::tmrReturnCard_Timer()
{
    PathStep = int16_t(PathStep - timings::PathPointsPerTick);
    if (PathStep > 0) {
        m_cards[MovingCard]->move(MovePath[PathStep][0], MovePath[PathStep][1]);
        emit stepped(MovingCard);
        // Handlers run in here may cancel this glide or start another, so nothing after it touches
        // the glide's state.
        services::PumpEvents();
        return;
    }
    land();
}

void Glide::land()
{
    m_cards[MovingCard]->move(m_targetLeft, m_targetTop);
    // Comes before the signals, so that whoever hears them first finds running() false.
    finish();
    emit stepped(MovingCard);
    emit landed(MovingCard);
}

void Glide::cancel()
{
    if (running())
        finish();
}

void Glide::finish()
{
    tmrReturnCard.stop();
    m_gate.reconsider();
}

} // namespace quindro
