/*
 * Each change updates the grid, history and outcome first and tells the listeners last, so a
 * listener that reads the model sees the new state. Placing judges the position. Undo and redo
 * only replay what the history returns.
 */
#include "GameModel.h"

#include "CardInfo.h"

namespace quindro {

void GameModel::Deal(const TableGrid& dealt, int32_t numTable)
{
    m_grid = dealt;
    m_tableNumber = numTable;
    m_history.ResetHistory();
    m_dealt = true;
    m_outcome = GameOutcome::Playing;
    tell({GameChange::Kind::Dealt, {}, GameOutcome::Playing, false, numTable});
}

void GameModel::ResetHistory()
{
    m_history.ResetHistory();
    tell({GameChange::Kind::HistoryReset});
}

std::optional<Placement> GameModel::PlaceCard(GridMove m)
{
    if (!inPlay() || !IsLegal(m_grid, m))
        return std::nullopt;
    ApplyMove(m_grid, m);
    m_history.AppendMove(m.To, m.From);
    m_outcome = EvaluateEnd(m_grid);
    tell({GameChange::Kind::Placed, m, m_outcome});
    // Read after the move, when the target cell holds the card: card 5 there gives picture 4.
    return Placement{{PictureOf(m_grid.at(m.To)), m.To}, m_outcome};
}

std::optional<CardMove> GameModel::UndoRedo(Direction direction)
{
    const std::optional<GridMove> m = m_history.UndoRedo(direction);
    if (!m)
        return std::nullopt;
    // The history returns the move in the direction the card now travels, so an undo needs no
    // reversal here.
    ApplyMove(m_grid, *m);
    const bool undo = direction == Direction::Undo;
    // The table before a placement had that move left, so whatever the placement ended goes on.
    const bool resumed = undo && m_outcome != GameOutcome::Playing;
    if (undo)
        m_outcome = GameOutcome::Playing;
    tell({undo ? GameChange::Kind::Undone : GameChange::Kind::Redone, *m, m_outcome, resumed});
    return CardMove{PictureOf(m_grid.at(m->To)), m->To};
}

void GameModel::onChange(Listener listener)
{
    m_listeners.push_back(std::move(listener));
}

void GameModel::tell(const GameChange& change) const
{
    // A listener must not call onChange from its callback: push_back may reallocate the vector
    // being walked.
    for (const Listener& l : m_listeners)
        l(change);
}

} // namespace quindro
