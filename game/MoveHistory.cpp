/*
 * Keeps placements in a list with a cursor: records before m_pos are in effect, those from it on
 * can be redone. Undo steps back and returns the record reversed, Redo returns it as played and
 * steps on; neither touches a grid.
 */
#include "MoveHistory.h"

namespace quindro {

namespace {

Cell To(const MoveRecord& m)
{
    return {m.ToX, m.ToY};
}

Cell From(const MoveRecord& m)
{
    return {m.FromX, m.FromY};
}

} // namespace

void MoveHistory::AppendMove(Cell to, Cell from)
{
    if (m_pos == Capacity) {
        m_records.erase(m_records.begin());
        --m_pos;
    }
    // With five records and the cursor at 3, this cuts the list to four and the new move takes
    // index 3.
    m_records.resize(m_pos + 1);
    m_records[m_pos] = {to.Column, to.Row, from.Column, from.Row};
    ++m_pos;
}

std::optional<GridMove> MoveHistory::UndoRedo(Direction direction)
{
    return direction == Direction::Undo ? Undo() : Redo();
}

std::optional<GridMove> MoveHistory::Undo()
{
    if (m_pos == 0)
        return std::nullopt;
    --m_pos;
    const MoveRecord& m = m_records[m_pos];
    return GridMove{To(m), From(m)};
}

std::optional<GridMove> MoveHistory::Redo()
{
    if (!RedoAvailable())
        return std::nullopt;
    const MoveRecord& m = m_records[m_pos];
    ++m_pos;
    return GridMove{From(m), To(m)};
}

void MoveHistory::ResetHistory()
{
    m_pos = 0;
    m_records.clear();
}

} // namespace quindro
