#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>

#include "MoveRules.h"
#include "RandomSource.h"
#include "TableGrid.h"
#include "Timer.h"

namespace quindro {

class DropMarker;
class Surface;
class TableSurface;

// Rows 1..n hold the points of a glide, row 0 column 0 their count.
using MovePathTable = std::array<std::array<float, 2>, 501>;

// Points from the target towards the card, one every 6 pixels.
void CalcPath(float targetLeft, float targetTop, float cardLeft, float cardTop,
              MovePathTable& path);

// Everything that moves the cards of their own accord: glides, the deal, stacking, fanning,
// gathering, circling and the win celebration. The long movements pump events between frames,
// so commands chosen meanwhile run inside them.
class CardMotion : public QObject
{
    Q_OBJECT

public:
    // Where the cards stack and gather before a deal, and after a game.
    static constexpr int16_t StackLeft = 24;

    CardMotion(TableSurface& picTable, std::vector<Surface*>& imgCard, quindro::TableGrid& grid,
               Hold& hold, DropMarker& marker, QObject* parent = nullptr);

    // The win message, read when the celebration starts.
    void setWinMessage(std::function<QString()> text) { m_winMessage = std::move(text); }

    void StartGlide(int16_t card, int16_t targetLeft, int16_t targetTop);
    void MischiaCard(int32_t numTable, DrawSource& random);
    void InitPosCard();
    void CardOnTable();
    void Mazzo(int16_t X1);
    void Effect(int16_t tmpEff, bool HorEffect, bool VerEffect, float psVerEff, int16_t rgVerEff);
    void WinGame();

    // A new deal begins: every animation that is pumping events ends when it resumes.
    void BeginDeal();
    bool glideRunning() const { return tmrReturnCard.isRunning(); }
    // Some movement is under way, pumping events: the cards need not rest on their cells.
    bool animating() const { return m_busy > 0 || glideRunning(); }

    // The table's middle for the gathers: W/2 - 71/2, a half to even.
    int16_t CentreLeft() const;

    bool EffectRun = false;
    bool DeckReady = false;
    MovePathTable MovePath{};
    int16_t PathStep = 0;
    int16_t MovingCard = 0;
    Timer tmrReturnCard;

private:
    void tmrReturnCard_Timer();
    void PresentDeal();
    // True when a deal ran inside the caller's pump since it noted serial.
    bool Overtaken(int serial) const { return serial != m_dealSerial; }
    float StackTop() const;

    TableSurface& m_table;
    std::vector<Surface*>& m_cards;
    quindro::TableGrid& m_grid;
    Hold& m_hold;
    DropMarker& m_marker;
    std::function<QString()> m_winMessage;
    int m_dealSerial = 0;
    int m_busy = 0;
    bool m_dealing = false;
};

} // namespace quindro
