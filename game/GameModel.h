#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "LegalMoves.h"
#include "MoveHistory.h"
#include "MoveRules.h"
#include "RandomSource.h"
#include "TableGrid.h"

namespace quindro {

// A card picture the view puts straight onto a cell's corner.
struct CardMove
{
    int16_t Picture;
    Cell To;
    friend bool operator==(const CardMove&, const CardMove&) = default;
};

struct Placement
{
    CardMove Move; // the placed card's picture, now on the target cell
    GameOutcome Outcome;
};

// The game on the table: the grid, the history of its moves, its table number and whether it is
// still being played. Every move comes in here as a GridMove, whichever input made it, and so do
// undo, redo and the deal. The view listens for the two things its controls follow: whether
// redo is available, and whether the game is in play.
class GameModel
{
public:
    using Listener = std::function<void(bool)>;

    const TableGrid& grid() const { return m_grid; }
    const MoveHistory& history() const { return m_history; }
    int32_t TableNumber() const { return m_tableNumber; }
    bool RedoAvailable() const { return m_history.RedoAvailable(); }
    // A deal is on the table and has neither been won nor reached a dead end since, or an undo
    // has taken its end back.
    bool inPlay() const { return m_dealt && m_outcome == GameOutcome::Playing; }

    // A new game of numTable: the grid its deal fills, drawn from random.
    void DealGrid(int32_t numTable, DrawSource& random);
    // A new game of numTable on the grid given: its history empty, in play.
    void Deal(int32_t numTable, const TableGrid& dealt);
    void ResetHistory();
    // Carries the card of m.From onto m.To, records the move and judges the position. Expects a
    // game in play, a card on m.From and an empty m.To: anything else is a programming error,
    // which asserts in debug builds and in release places nothing and records nothing.
    std::optional<Placement> PlaceCard(GridMove m);
    // direction 0 undoes, anything else redoes; the picture that moved and where it rests now,
    // none when nothing moved. An undo after the game has ended takes back its last move and
    // plays on from there. Neither judges the position.
    std::optional<CardMove> UndoRedo(int16_t direction);

    // Each is called, with the new value, whenever that value changes.
    void onRedoAvailableChanged(Listener listener);
    void onInPlayChanged(Listener listener);

private:
    struct Watched
    {
        bool redoAvailable;
        bool inPlay;
    };
    Watched watched() const { return {RedoAvailable(), inPlay()}; }
    // Tells the listeners of what changed since before.
    void tell(Watched before) const;

    TableGrid m_grid;
    MoveHistory m_history;
    int32_t m_tableNumber = 0;
    bool m_dealt = false;
    GameOutcome m_outcome = GameOutcome::Playing;
    std::vector<Listener> m_redoListeners;
    std::vector<Listener> m_inPlayListeners;
};

} // namespace quindro
