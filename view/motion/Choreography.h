#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QObject>

#include "Movements.h"
#include "TableGrid.h"

namespace quindro {

class Glide;
class Surface;
class TableSurface;

// How the cards circle: centred across first, laid out along a sine curve first, and that
// curve's step and range in pixels.
struct Circling
{
    bool HorEffect;
    bool VerEffect;
    float psVerEff;
    int16_t rgVerEff;
};

namespace circlings {
// While the game waits for the player.
inline constexpr Circling Idle{true, false, 0.01f, 50};
} // namespace circlings

// The movements of all the cards together: the deal's glides, stacking, fanning, gathering,
// circling and the win celebration. It moves what it is told and knows no game: each movement
// returns when it is done. Each pumps events between its frames, so commands chosen meanwhile
// run inside it; a new deal overtakes every one that is under way.
class Choreography : public QObject
{
    Q_OBJECT

public:
    // Where the cards stack and gather before a deal, and after a game.
    static constexpr int16_t StackLeft = 24;

    Choreography(TableSurface& picTable, std::vector<Surface*>& imgCard, Glide& glide,
                 QObject* parent = nullptr);

    // Every card of dealt glides to its cell, row by row, one after another, each behind the
    // others. False when a new deal overtook it before the last card landed.
    bool PresentDeal(const TableGrid& dealt);
    void InitPosCard();
    void CardOnTable();
    void Mazzo(int16_t X1);
    // Circles until tmpEff seconds have passed, or at once after one frame while EffectRun is off.
    void Effect(int16_t tmpEff, const Circling& row);
    // EffectRun on, then Effect: a circling that only time, a new deal or the exit ends.
    void Circle(int16_t tmpEff, const Circling& row);
    // The win celebration, circlings and gathers in turn, once the win has been told. The table
    // is closed by then: the game has ended.
    void Celebrate();

    // A new deal begins: every movement under way ends when it resumes.
    void BeginDeal();
    // EffectRun off: the circlings end after their frame, as at the exit.
    void StopCirclings() { m_movements.setEffectRun(false); }
    // A deal, a fan-out, a gather, a circling or the celebration is under way and has not been
    // overtaken: the cards are not where the grid puts them, and no move may come or go back.
    bool moving() const;
    const Movements& movements() const { return m_movements; }

    // The circlings may go on.
    bool EffectRun() const { return m_movements.effectRun(); }
    // A gather has run to its end: from the start-up's gather on, the window may close.
    bool DeckReady() const { return m_deckReady; }

    // The table's middle for the gathers: W/2 - 71/2, a half to even.
    int16_t CentreLeft() const;

private:
    float StackTop() const;

    TableSurface& m_table;
    std::vector<Surface*>& m_cards;
    Glide& m_glide;
    Movements m_movements;
    bool m_deckReady = false;
};

} // namespace quindro
