#include "MoveHistory.h"

namespace quindro {

void MoveHistory::AppendMove(Cell to, Cell from)
{
    m_redoAvailable = false;
    if (m_pos == Capacity) {
        m_records.erase(m_records.begin());
        --m_pos;
    }
    m_records.resize(m_pos + 1);
    m_records[m_pos] = {to.Column, to.Row, from.Column, from.Row};
    ++m_pos;
}

std::optional<CardMove> MoveHistory::UndoRedo(TableGrid& grid, int16_t direction)
{
    return direction == 0 ? Undo(grid) : Redo(grid);
}

std::optional<CardMove> MoveHistory::Undo(TableGrid& grid)
{
    if (m_pos == 0)
        return std::nullopt;
    --m_pos;
    m_redoAvailable = true;
    const MoveRecord& m = m_records[m_pos];
    const int16_t n = grid.at(m.ToX, m.ToY);
    grid.set(m.ToX, m.ToY, 0);
    grid.set(m.FromX, m.FromY, n);
    return CardMove{int16_t(n - 1), {m.FromX, m.FromY}};
}

std::optional<CardMove> MoveHistory::Redo(TableGrid& grid)
{
    if (!m_redoAvailable)
        return std::nullopt;
    const MoveRecord& m = m_records[m_pos];
    const int16_t n = grid.at(m.FromX, m.FromY);
    grid.set(m.FromX, m.FromY, 0);
    grid.set(m.ToX, m.ToY, n);
    ++m_pos;
    if (m_pos >= int(m_records.size())) {
        m_redoAvailable = false;
        m_pos = int16_t(m_records.size());
    }
    return CardMove{int16_t(n - 1), {m.ToX, m.ToY}};
}

void MoveHistory::ResetHistory()
{
    m_pos = 0;
    m_redoAvailable = false;
    m_records.clear();
}

} // namespace quindro
