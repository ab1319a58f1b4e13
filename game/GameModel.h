#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "LegalMoves.h"
#include "MoveHistory.h"
#include "MoveRules.h"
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

// What has just changed in the game, as its followers hear it.
struct GameChange
{
    enum class Kind
    {
        Dealt,        // a new deal lies on the grid, its history empty
        HistoryReset, // the history was emptied ahead of a deal
        Placed,       // a move was placed and the position judged: Outcome
        Undone,       // a move was taken back
        Redone        // an undone move was made again
    };
    Kind What;
    // The way the card has just gone, from the cell it left to the cell it rests on now (for an
    // undo, back from where the move had put it); meaningful for Placed, Undone and Redone.
    GridMove Move{};
    // Placed: won, lost or still playing. Undone: Playing.
    GameOutcome Outcome = GameOutcome::Playing;
    // Undone: the move taken back had ended the game, which goes on now.
    bool Resumed = false;
    // Dealt: the table number dealt.
    int32_t TableNumber = 0;
};

// The game on the table: the grid, the history of its moves, its table number and how it stands.
// Every move comes in here as a GridMove, whichever input made it, and so do undo, redo and the
// deal; whatever changes is announced, with the move concerned, to every follower.
class GameModel
{
public:
    using Listener = std::function<void(const GameChange&)>;

    const TableGrid& grid() const { return m_grid; }
    const MoveHistory& history() const { return m_history; }
    int32_t TableNumber() const { return m_tableNumber; }
    bool RedoAvailable() const { return m_history.RedoAvailable(); }
    // A deal is on the table and has neither been won nor reached a dead end since, or an undo
    // has taken its end back.
    bool inPlay() const { return m_dealt && m_outcome == GameOutcome::Playing; }
    // A game is under way: dealt and not lost, so that a new one asks first. A won game still
    // counts, until the next deal.
    bool GameStarted() const { return m_dealt && m_outcome != GameOutcome::Lost; }

    // A new game of numTable on the grid dealt: its history empty, in play.
    void Deal(const TableGrid& dealt, int32_t numTable);
    void ResetHistory();
    // Carries the card of m.From onto m.To, records the move and judges the position: only in
    // a game in play, and only a move the rule allows (IsLegal). Anything else is refused:
    // nothing is placed or recorded, and the result is none.
    std::optional<Placement> PlaceCard(GridMove m);
    // The picture that moved and where it rests now, none when nothing moved. An undo after the
    // game has ended takes back its last move and plays on from there. Neither judges the
    // position.
    std::optional<CardMove> UndoRedo(Direction direction);

    // Called after every change, in the order the listeners came.
    void onChange(Listener listener);

private:
    void tell(const GameChange& change) const;

    TableGrid m_grid;
    MoveHistory m_history;
    int32_t m_tableNumber = 0;
    bool m_dealt = false;
    GameOutcome m_outcome = GameOutcome::Playing;
    std::vector<Listener> m_listeners;
};

} // namespace quindro
