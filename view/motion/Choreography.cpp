/*
 * Moves all the cards together in loops that pump events between frames, so a command or a new
 * deal can run in the middle of a movement. The long movements hold a guard for as long as they
 * run, and the deal, the gathers and the circlings ask it after pumping whether to go on.
 * BeginDeal marks them overtaken and stops the single-card glide that PresentDeal waits on. The
 * celebration is a chain of the same gathers and circlings.
 */
#include "Choreography.h"

#include <cmath>

#include "CardInfo.h"
#include "Glide.h"
#include "Rounding.h"
#include "Services.h"
#include "Surface.h"
#include "TableSurface.h"
#include "Timings.h"

namespace quindro {

namespace {

using Kind = Movements::Kind;

struct CelebrationStep
{
    bool gatherFirst; // else circle where the cards lie
    Circling circling;
};

// Both flags are off in the first row, so Effect never reads its 0.01 and 50.
constexpr std::array<CelebrationStep, 7> Celebration{{
    {false, {false, false, 0.01f, 50}},
    {true, {true, true, 1.0f, 50}},
    {true, {true, true, 0.4f, 50}},
    {true, {true, true, 0.1f, 100}},
    {true, {true, true, 0.8f, 50}},
    {true, {true, true, 0.6f, 50}},
    {true, {true, true, 0.2f, 50}},
}};

// One axis of a gather pass: two pixels towards the target, snapped on within one.
void GatherStep(int& v, int target, bool& moved)
{
    constexpr int step = timings::GatherStepPixels;
    if (v < target) {
        v += step;
        moved = true;
    }
    if (v > target) {
        v -= step;
        moved = true;
    }
    // Both steps above can run in one pass: with a step of 2, a card at 23 bound for 24 goes to 25
    // and back to 23. Without this snap an odd distance would never close and the gather would not
    // end.
    if (target - step < v && v < target + step)
        v = target;
}

} // namespace

Choreography::Choreography(TableSurface& picTable, std::vector<Surface*>& imgCard, Glide& glide,
                           QObject* parent)
    : QObject(parent), m_table(picTable), m_cards(imgCard), m_glide(glide)
{
}

int16_t Choreography::CentreLeft() const
{
    // With a cell 71 wide, an outer width of 800 gives 400 - 35.5 = 364.5, which rounds to the
    // even 364.
    return RoundHalfEven(m_table.outerWidth() / 2.0 - CellWidth / 2.0);
}

float Choreography::StackTop() const
{
    return m_table.outerHeight() / 2.0f - CellHeight / 2.0f;
}

bool Choreography::moving() const
{
    for (const Kind kind : {Kind::Gather, Kind::Fan, Kind::Deal, Kind::Circling, Kind::Celebration})
        if (m_movements.underway(kind))
            return true;
    return false;
}

bool Choreography::PresentDeal(const TableGrid& dealt)
{
    const Movements::Guard deal(m_movements, Kind::Deal);
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            if (dealt.at(c, r) == 0)
                continue;
            const int16_t k = PictureOf(dealt.at(c, r));
            m_cards[k]->sendToBack();
            m_glide.StartGlide(k, int16_t(CellWidth * c), int16_t(CellHeight * r));
            // The glide moves on only while events are pumped. A BeginDeal that runs in there
            // cancels it, which also ends this wait.
            while (m_glide.running())
                services::PumpFrame(m_table);
            if (deal.overtaken())
                return false;
        }
    return true;
}

void Choreography::InitPosCard()
{
    for (Surface* card : m_cards) {
        card->move(StackLeft, StackTop());
        card->bringToFront();
        card->setVisible(true);
    }
}

void Choreography::CardOnTable()
{
    const Movements::Guard fan(m_movements, Kind::Fan);
    for (int pass = 0; pass < timings::FanPasses; ++pass) {
        for (int j = 0; j < int(m_cards.size()); ++j) {
            Surface& card = *m_cards[j];
            // The shift grows with the index and adds up over the passes: after three, card 5
            // stands 15 pixels to the right of where it began, and card 0 has not moved sideways.
            card.move(card.left() + float(j), StackTop());
            card.bringToFront();
            card.setVisible(true);
        }
        services::PumpFrame(m_table);
    }
}

void Choreography::Mazzo(int16_t X1)
{
    const Movements::Guard gather(m_movements, Kind::Gather);
    const int yc = RoundHalfEven(StackTop());
    bool moved = true;
    while (moved) {
        moved = false;
        for (Surface* card : m_cards) {
            int x = RoundHalfEven(card->left());
            int y = RoundHalfEven(card->top());
            GatherStep(x, X1, moved);
            GatherStep(y, yc, moved);
            card->move(float(x), float(y));
        }
        services::PumpFrame(m_table);
        if (!gather.goOn())
            return; // the deal that ran meanwhile has gathered and dealt the cards itself
    }
    m_deckReady = true;
}

void Choreography::Effect(int16_t tmpEff, const Circling& row)
{
    const Movements::Guard circling(m_movements, Kind::Circling);
    // One phase for each card, so there may be no more than 32 cards.
    std::array<float, 32> phase{};
    float s = 0;
    for (int i = 0; i < int(m_cards.size()); ++i) {
        Surface& card = *m_cards[i];
        phase[i] = timings::CirclingSpread * float(i);
        card.bringToFront();
        if (row.HorEffect)
            card.setLeft(
                float(RoundHalfEven(m_table.outerWidth()) / 2 - RoundHalfEven(card.width()) / 2));
        if (row.VerEffect) {
            // Counted from the card's present top: with a range of 50 the first card goes up 25,
            // as sin(0) is 0, and with a step of 1.0 the second goes down about 17.
            card.setTop(card.top() + float(row.rgVerEff) * std::sin(s) - float(row.rgVerEff / 2));
            s += row.psVerEff;
        }
    }
    const double t0 = services::ElapsedSeconds();
    for (;;) {
        for (int i = 0; i < int(m_cards.size()); ++i) {
            Surface& card = *m_cards[i];
            phase[i] += timings::CirclingPhaseStep;
            if (phase[i] > timings::CirclingTurn)
                phase[i] = 0;
            // The left, then the top: nothing runs in between, so both are set in one move,
            // which costs the table one change of place a card instead of two.
            card.move(RoundHalfEven(card.left() + timings::CirclingStepX * std::cos(phase[i])),
                      RoundHalfEven(card.top() + timings::CirclingStepY * std::sin(phase[i])));
        }
        services::PumpFrame(m_table);
        // Nobody sees a hidden table: wait, and go on from the same place once it shows.
        while (!services::IsOnScreen(m_table) && circling.goOn())
            services::WaitForEvents(timings::HiddenPollMs);
        if (!circling.goOn())
            return;
        // Tested after a frame, so even a tmpEff of 0 draws one. Time spent hidden counts too,
        // since t0 stays put.
        if (!(float(services::ElapsedSeconds() - t0) < float(tmpEff)))
            return;
    }
}

void Choreography::Circle(int16_t tmpEff, const Circling& row)
{
    m_movements.setEffectRun(true);
    Effect(tmpEff, row);
}

void Choreography::Celebrate()
{
    const Movements::Guard celebration(m_movements, Kind::Celebration);
    m_movements.setEffectRun(true);
    const int16_t a = CentreLeft();
    for (const CelebrationStep& step : Celebration) {
        if (step.gatherFirst) {
            Mazzo(a);
            // Mazzo does not tell whether it finished or was overtaken, so the celebration asks
            // its own guard before it moves the cards again.
            if (!celebration.goOn())
                return;
        }
        Effect(timings::CelebrationCirclingSeconds, step.circling);
        if (!celebration.goOn())
            return;
    }
    Mazzo(StackLeft);
}

void Choreography::BeginDeal()
{
    m_movements.overtakeAll();
    // A card gliding back is gathered and dealt like the others.
    m_glide.cancel();
}

} // namespace quindro
