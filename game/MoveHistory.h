#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

// A card picture the view must put straight onto a cell's corner.
struct CardMove
{
    int16_t Picture;
    Cell To;
    friend bool operator==(const CardMove&, const CardMove&) = default;
};

// The moves of the current deal, with a cursor for undo and redo.
class MoveHistory
{
public:
    // HistoryPos is a 16-bit count.
    static constexpr int Capacity = 32767;

    // After a placement; drops the redo tail. When the history is full the oldest move is
    // forgotten, so the newest can still be undone.
    void AppendMove(Cell to, Cell from);
    // direction 0 undoes, anything else redoes. Returns the picture to move, if any.
    std::optional<CardMove> UndoRedo(TableGrid& grid, int16_t direction);
    void ResetHistory();

    int16_t HistoryPos() const { return m_pos; }
    bool RedoAvailable() const { return m_redoAvailable; }
    const std::vector<MoveRecord>& Records() const { return m_records; }

private:
    std::optional<CardMove> Undo(TableGrid& grid);
    std::optional<CardMove> Redo(TableGrid& grid);

    std::vector<MoveRecord> m_records;
    int16_t m_pos = 0;
    bool m_redoAvailable = false;
};

} // namespace quindro
