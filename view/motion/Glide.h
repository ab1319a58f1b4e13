#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QObject>

#include "Timer.h"

namespace quindro {

class Surface;
class TableGate;

// Rows 1..n hold the points of a glide, row 0 column 0 their count.
using MovePathTable = std::array<std::array<float, 2>, 501>;

// Points from the target towards the card, one every 6 pixels.
void CalcPath(float targetLeft, float targetTop, float cardLeft, float cardTop,
              MovePathTable& path);

// One card at a time on its way to a target, ten path points a tick of its own timer, which
// alone records that a glide runs. The table stays closed while it moves.
class Glide : public QObject
{
    Q_OBJECT

public:
    Glide(std::vector<Surface*>& cards, TableGate& gate, QObject* parent = nullptr);

    // A glide still under way lands at once first.
    void StartGlide(int16_t card, int16_t targetLeft, int16_t targetTop);
    bool running() const { return tmrReturnCard.isRunning(); }
    // Stops the glide where its card stands: whoever stops it places the card.
    void cancel();

signals:
    // The gliding card has moved: a step along its path on a tick, or its landing, which then
    // comes with landed().
    void stepped(int card);
    void landed(int card);

private:
    void tmrReturnCard_Timer();
    void land();
    void finish();

    std::vector<Surface*>& m_cards;
    TableGate& m_gate;
    MovePathTable MovePath{};
    int16_t PathStep = 0;
    int16_t MovingCard = 0;
    Timer tmrReturnCard;
    int16_t m_targetLeft = 0;
    int16_t m_targetTop = 0;
};

} // namespace quindro
