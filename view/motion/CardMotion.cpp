/*
 * Moves the card surfaces: single glides driven by a timer, and the deal, fan, gathering and win
 * celebration, which loop and pump events until done. StartGlide fills MovePath, and the timer
 * walks it down to the target kept in the shared Hold. Pumping lets a new deal start inside a
 * running loop, so the gathering and the celebration note m_dealSerial on entry and give up once
 * BeginDeal has raised it. BeginDeal therefore has to come before the new deal's own movements.
 */
#include "CardMotion.h"

#include <cmath>

#include "Deal.h"
#include "DropMarker.h"
#include "Rounding.h"
#include "Services.h"
#include "Surface.h"
#include "TableSurface.h"
#include "Timings.h"

namespace quindro {

namespace {

constexpr int PointsPerStep = 10; // each glide tick skips ten path points, 60 pixels
constexpr int FanPasses = 19;
constexpr int GatherStep = 2;
constexpr int HiddenPollMs = 100;

struct Circling
{
    bool gatherFirst; // else circle where the cards lie
    bool hor;
    bool ver;
    // The sine's step from card to card, in radians, then its amplitude in pixels; both count only
    // with ver.
    float psVerEff;
    int16_t rgVerEff;
};

constexpr std::array<Circling, 7> Celebration{{
    {false, false, false, 0.01f, 50},
    {true, true, true, 1.0f, 50},
    {true, true, true, 0.4f, 50},
    {true, true, true, 0.1f, 100},
    {true, true, true, 0.8f, 50},
    {true, true, true, 0.6f, 50},
    {true, true, true, 0.2f, 50},
}};

// Marks a movement that pumps events for as long as it runs.
class Busy
{
public:
    // A depth and not a flag, since WinGame runs Mazzo and Effect inside its own movement. The
    // destructor lowers it on early returns too.
    explicit Busy(int& depth) : m_depth(depth) { ++m_depth; }
    ~Busy() { --m_depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& m_depth;
};

} // namespace

// Lays points from the target (tx, ty) out towards the card (cx, cy), six pixels apart, so walking
// the index down brings the card in. path[0][0] holds the number of points, not a position. For a
// card 300 pixels straight to the right, steps 0 to 300 give 50 points. Once the table is full,
// the card's end of the path is left out.
void CalcPath(float tx, float ty, float cx, float cy, MovePathTable& path)
{
    const float Dx = cx - tx;
    const float Dy = cy - ty;
    const float D = std::sqrt(Dx * Dx + Dy * Dy);
    // A card already on its target has no direction to divide out; the count of 0 makes the first
    // tick land it.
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
    for (int step = 0; float(step) <= D && n < last; ++step) {
        X += Ux;
        Y += Uy;
        if (++k == 6) {
            k = 0;
            ++n;
            path[n] = {X, Y};
        }
    }
    path[0][0] = float(n);
}

CardMotion::CardMotion(TableSurface& picTable, std::vector<Surface*>& imgCard,
                       quindro::TableGrid& grid, Hold& hold, DropMarker& marker, QObject* parent)
    : QObject(parent), tmrReturnCard(timings::GlideTimerMs), m_table(picTable), m_cards(imgCard),
      m_grid(grid), m_hold(hold), m_marker(marker)
{
    connect(&tmrReturnCard, &Timer::tick, this, &CardMotion::tmrReturnCard_Timer);
}

int16_t CardMotion::CentreLeft() const
{
    return RoundHalfEven(m_table.outerWidth() / 2.0 - CellWidth / 2.0);
}

float CardMotion::StackTop() const
{
    return m_table.outerHeight() / 2.0f - CellHeight / 2.0f;
}

void CardMotion::StartGlide(int16_t card, int16_t targetLeft, int16_t targetTop)
{
    Surface& c = *m_cards[card];
    CalcPath(targetLeft, targetTop, RoundHalfEven(c.left()), RoundHalfEven(c.top()), MovePath);
    PathStep = int16_t(MovePath[0][0]);
    MovingCard = card;
    // The landing reads its target from here, so the card ends on the exact pixel and not on a
    // path point.
    m_hold.OrigLeft = targetLeft;
    m_hold.OrigTop = targetTop;
    m_table.setEnabled(false);
    tmrReturnCard.start();
}

void CardMotion::tmrReturnCard_Timer()
{
    PathStep = int16_t(PathStep - PointsPerStep);
    Surface& card = *m_cards[MovingCard];
    // Index 0 holds the count, so it must not be used as a position. From 50 points the ticks show
    // 40, 30, 20 and 10, and the fifth lands the card.
    if (PathStep > 0) {
        card.move(MovePath[PathStep][0], MovePath[PathStep][1]);
        services::PumpEvents();
        return;
    }
    card.move(m_hold.OrigLeft, m_hold.OrigTop);
    tmrReturnCard.stop();
    // During a deal the table stays off until the last card has landed: a card taken up
    // between two landings could be one still waiting in the fan.
    if (!m_dealing)
        m_table.setEnabled(true);
}

void CardMotion::MischiaCard(int32_t numTable, DrawSource& random)
{
    DealGrid(m_grid, random, numTable);
    PresentDeal();
}

void CardMotion::PresentDeal()
{
    const Busy busy(m_busy);
    m_dealing = true;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c) {
            if (m_grid.at(c, r) == 0)
                continue;
            const int16_t k = int16_t(m_grid.at(c, r) - 1);
            m_cards[k]->sendToBack();
            StartGlide(k, int16_t(CellWidth * c), int16_t(CellHeight * r));
            // The next glide overwrites MovePath and MovingCard, so this one has to end first.
            while (tmrReturnCard.isRunning())
                services::PumpFrame();
        }
    m_dealing = false;
    m_table.setEnabled(true);
}

void CardMotion::InitPosCard()
{
    for (Surface* card : m_cards) {
        card->move(StackLeft, StackTop());
        card->bringToFront();
        card->setVisible(true);
    }
}

void CardMotion::CardOnTable()
{
    const Busy busy(m_busy);
    for (int pass = 0; pass < FanPasses; ++pass) {
        for (int j = 0; j < int(m_cards.size()); ++j) {
            Surface& card = *m_cards[j];
            // Over 19 passes card 10 ends 190 pixels right of its start, while card 0 stays.
            card.move(card.left() + float(j), StackTop());
            card.bringToFront();
            card.setVisible(true);
        }
        services::PumpFrame();
    }
}

void CardMotion::Mazzo(int16_t X1)
{
    const Busy busy(m_busy);
    const int serial = m_dealSerial;
    const int yc = RoundHalfEven(StackTop());
    // Moves v two pixels and snaps it when less than two away. For a target of 10, 7 becomes 9 and
    // at once 10; 9 becomes 11, then 9 again, then 10, so odd distances settle. The arriving pass
    // still sets moved, so one further pass ends the loop.
    auto step = [](int& v, int target, bool& moved) {
        if (v < target) {
            v += GatherStep;
            moved = true;
        }
        if (v > target) {
            v -= GatherStep;
            moved = true;
        }
        if (target - GatherStep < v && v < target + GatherStep)
            v = target;
    };
    bool moved = true;
    while (moved) {
        moved = false;
        for (Surface* card : m_cards) {
            int x = RoundHalfEven(card->left());
            int y = RoundHalfEven(card->top());
            step(x, X1, moved);
            step(y, yc, moved);
            card->move(float(x), float(y));
        }
        services::PumpFrame();
        if (Overtaken(serial))
            return; // the nested deal has gathered and dealt the cards itself
    }
    DeckReady = true;
}

void CardMotion::Effect(int16_t tmpEff, bool HorEffect, bool VerEffect, float psVerEff,
                        int16_t rgVerEff)
{
    const Busy busy(m_busy);
    const int serial = m_dealSerial;
    std::array<float, 32> phase{};
    float s = 0;
    for (int i = 0; i < int(m_cards.size()); ++i) {
        Surface& card = *m_cards[i];
        phase[i] = 6.28f / 32 * float(i);
        card.bringToFront();
        if (HorEffect)
            card.setLeft(
                float(RoundHalfEven(m_table.outerWidth()) / 2 - RoundHalfEven(card.width()) / 2));
        if (VerEffect) {
            // With rgVerEff 50 the shift runs from -75 to 25 pixels.
            card.setTop(card.top() + float(rgVerEff) * std::sin(s) - float(rgVerEff / 2));
            s += psVerEff;
        }
    }
    const double t0 = services::ElapsedSeconds();
    for (;;) {
        for (int i = 0; i < int(m_cards.size()); ++i) {
            Surface& card = *m_cards[i];
            phase[i] += 0.1f;
            if (phase[i] > 6.28f)
                phase[i] = 0;
            // Adds a step along the circle to the card's own place: at 0.1 a frame, a turn takes
            // about 63 frames with a radius near 61 pixels.
            const float left = RoundHalfEven(card.left() + 6.12f * std::cos(phase[i]));
            const float top = RoundHalfEven(card.top() + 6.19f * std::sin(phase[i]));
            card.setLeft(left);
            card.setTop(top);
        }
        services::PumpFrame();
        // Nobody sees a hidden table: wait, and go on from the same place once it shows.
        while (!services::IsOnScreen(m_table) && EffectRun && !Overtaken(serial))
            services::WaitForEvents(HiddenPollMs);
        if (Overtaken(serial) || !EffectRun)
            return;
        if (!(float(services::ElapsedSeconds() - t0) < float(tmpEff)))
            return;
    }
}

void CardMotion::WinGame()
{
    const Busy busy(m_busy);
    const int serial = m_dealSerial;
    m_table.setEnabled(false);
    m_marker.tmrAnimPosCard().stop();
    // A landing would turn the table on again during the celebration.
    tmrReturnCard.stop();
    services::MessageBox(m_winMessage ? m_winMessage() : QString(), services::Icon::Exclamation,
                         services::Buttons::Ok);
    // Asked before EffectRun is set: a deal begun while the box was open has cleared it, and must
    // not find the celebration running.
    if (Overtaken(serial))
        return;
    EffectRun = true;
    const int16_t a = CentreLeft();
    for (const Circling& step : Celebration) {
        if (step.gatherFirst) {
            Mazzo(a);
            if (Overtaken(serial))
                return;
        }
        Effect(timings::CelebrationCirclingSeconds, step.hor, step.ver, step.psVerEff,
               step.rgVerEff);
        if (!EffectRun || Overtaken(serial))
            return;
    }
    if (EffectRun)
        Mazzo(StackLeft);
}

void CardMotion::BeginDeal()
{
    ++m_dealSerial;
    EffectRun = false;
    // A card gliding back is gathered and dealt like the others; its landing must not turn
    // the table on while the pile forms.
    tmrReturnCard.stop();
}

} // namespace quindro
