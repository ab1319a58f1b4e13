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
class Glide;
class Surface;
class TableGate;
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

    Choreography(TableSurface& picTable, std::vector<Surface*>& imgCard, quindro::TableGrid& grid,
                 Glide& glide, TableGate& gate, DropMarker& marker, QObject* parent = nullptr);

    // The win message, read when the celebration starts.
    void setWinMessage(std::function<QString()> text) { m_winMessage = std::move(text); }

    void MischiaCard(int32_t numTable, DrawSource& random);
    void InitPosCard();
    void CardOnTable();
    void Mazzo(int16_t X1);
    void Effect(int16_t tmpEff, const Circling& row);
    void WinGame();

    // A new deal begins: every movement under way ends when it resumes.
    void BeginDeal();
    // Some movement is under way: the cards need not rest on their cells.
    bool animating() const;
    const Movements& movements() const { return m_movements; }

    // The table's middle for the gathers: W/2 - 71/2, a half to even.
    int16_t CentreLeft() const;

    bool EffectRun = false;
    bool DeckReady = false;

private:
    void PresentDeal();
    float StackTop() const;

    TableSurface& m_table;
    std::vector<Surface*>& m_cards;
    quindro::TableGrid& m_grid;
    Glide& m_glide;
    TableGate& m_gate;
    DropMarker& m_marker;
    std::function<QString()> m_winMessage;
    Movements m_movements{EffectRun};
};

} // namespace quindro
