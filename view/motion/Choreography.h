#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "Movements.h"
#include "RandomSource.h"
#include "TableGrid.h"

namespace quindro {

class DropMarker;
class GameModel;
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

// The movements of all the cards together: the deal, stacking, fanning, gathering, circling
// and the win celebration. Each pumps events between its frames, so commands chosen meanwhile
// run inside it; a new deal overtakes every one that is under way.
class Choreography : public QObject
{
    Q_OBJECT

public:
    // Where the cards stack and gather before a deal, and after a game.
    static constexpr int16_t StackLeft = 24;

    // grid is the game's, which the deal fills.
    Choreography(TableSurface& picTable, std::vector<Surface*>& imgCard,
                 const quindro::TableGrid& grid, Glide& glide, DropMarker& marker,
                 QObject* parent = nullptr);

    // The win message, read when the celebration starts.
    void setWinMessage(std::function<QString()> text) { m_winMessage = std::move(text); }

    // The game deals numTable, then every dealt card glides to its cell.
    void MischiaCard(GameModel& game, int32_t numTable, DrawSource& random);
    void InitPosCard();
    void CardOnTable();
    void Mazzo(int16_t X1);
    // Circles until tmpEff seconds have passed, or at once after one frame while EffectRun is off.
    void Effect(int16_t tmpEff, const Circling& row);
    // EffectRun on, then Effect: a circling that only time, a new deal or the exit ends.
    void Circle(int16_t tmpEff, const Circling& row);
    // The table is closed by then: the game has ended.
    void WinGame();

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
    void PresentDeal();
    float StackTop() const;

    TableSurface& m_table;
    std::vector<Surface*>& m_cards;
    const quindro::TableGrid& m_grid;
    Glide& m_glide;
    DropMarker& m_marker;
    std::function<QString()> m_winMessage;
    Movements m_movements;
    bool m_deckReady = false;
};

} // namespace quindro
