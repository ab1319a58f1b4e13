/*
 * Applies deals, placements, undo and redo to one grid and keeps its history and outcome in step
 * with it. Each change takes a snapshot with watched() first, alters the state, then passes the
 * snapshot to tell(), which calls listeners for the values that differ. A placement goes through
 * ApplyMove, then the history, then EvaluateEnd.
 */
#include "GameModel.h"

#include "CardInfo.h"
#include "Deal.h"

#include <cassert>

namespace quindro {

namespace {

bool InGrid(Cell c)
{
    return c.Column >= 0 && c.Column < GridColumns && c.Row >= 0 && c.Row < GridRows;
}

} // namespace

void GameModel::DealGrid(int32_t numTable, DrawSource& random)
{
    TableGrid dealt;
    // Qualified because the member of the same name hides the namespace's function here.
    quindro::DealGrid(dealt, random, numTable);
    Deal(numTable, dealt);
}

void GameModel::Deal(int32_t numTable, const TableGrid& dealt)
{
    const Watched before = watched();
    m_grid = dealt;
    m_tableNumber = numTable;
    m_history.ResetHistory();
    m_dealt = true;
    m_outcome = GameOutcome::Playing;
    // Told after all fields are set, so a listener that reads the model sees the new game whole.
    tell(before);
}

void GameModel::ResetHistory()
{
    const Watched before = watched();
    m_history.ResetHistory();
    tell(before);
}

std::optional<Placement> GameModel::PlaceCard(GridMove m)
{
    // The order matters: both cells are checked against the grid's bounds before the grid is read
    // at them.
    const bool sound = inPlay() && InGrid(m.From) && InGrid(m.To) && m_grid.at(m.From) != 0 &&
                       m_grid.at(m.To) == 0;
    assert(sound && "a placement onto an occupied cell, of no card, or after the game's end");
    if (!sound)
        return std::nullopt;
    const Watched before = watched();
    ApplyMove(m_grid, m);
    // The history takes the target first, the reverse of GridMove's order. Appending drops the
    // redo tail, so redoAvailable may change here as well as inPlay.
    m_history.AppendMove(m.To, m.From);
    m_outcome = EvaluateEnd(m_grid);
    tell(before);
    return Placement{{PictureOf(m_grid.at(m.To)), m.To}, m_outcome};
}

std::optional<CardMove> GameModel::UndoRedo(int16_t direction)
{
    const Watched before = watched();
    const std::optional<GridMove> m = m_history.UndoRedo(direction);
    if (!m)
        return std::nullopt;
    ApplyMove(m_grid, *m);
    // The table before a placement had that move left, so whatever the placement ended goes on.
    if (direction == 0)
        m_outcome = GameOutcome::Playing;
    tell(before);
    // The move returned is already turned round for an undo, so To is where the card now rests in
    // both directions.
    return CardMove{PictureOf(m_grid.at(m->To)), m->To};
}

void GameModel::onRedoAvailableChanged(Listener listener)
{
    m_redoListeners.push_back(std::move(listener));
}

void GameModel::onInPlayChanged(Listener listener)
{
    m_inPlayListeners.push_back(std::move(listener));
}

void GameModel::tell(Watched before) const
{
    const Watched now = watched();
    if (now.redoAvailable != before.redoAvailable)
        for (const Listener& l : m_redoListeners)
            l(now.redoAvailable);
    if (now.inPlay != before.inPlay)
        for (const Listener& l : m_inPlayListeners)
            l(now.inPlay);
}

} // namespace quindro
