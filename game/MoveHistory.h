#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "LegalMoves.h"
#include "TableGrid.h"

namespace quindro {

struct MoveRecord
{
    int16_t ToX;
    int16_t ToY;
    int16_t FromX;
    int16_t FromY;
    friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

// Which way UndoRedo steps through the history.
enum class Direction
{
    Undo,
    Redo
};

// The moves of the current deal, with a cursor for undo and redo. It keeps cells only: the card
// is whichever the grid holds there, and the game carries it.
class MoveHistory
{
public:
    // HistoryPos is a 16-bit count.
    static constexpr int Capacity = 32767;

    // After a placement; drops the redo tail. When the history is full the oldest move is
    // forgotten, so the newest can still be undone.
    void AppendMove(Cell to, Cell from);
    // Moves the cursor back or on: the move that carries the card back or forth, none when there
    // is nothing to undo or redo.
    std::optional<GridMove> UndoRedo(Direction direction);
    void ResetHistory();

    int16_t HistoryPos() const { return m_pos; }
    // Some undone move is left to redo: the cursor stands before the last record.
    bool RedoAvailable() const { return m_pos < int(m_records.size()); }
    const std::vector<MoveRecord>& Records() const { return m_records; }

private:
    std::optional<GridMove> Undo();
    std::optional<GridMove> Redo();

    std::vector<MoveRecord> m_records;
    int16_t m_pos = 0;
};

} // namespace quindro
