#pragma once

#include <optional>

#include "TableGrid.h"

namespace quindro {

enum class GameOutcome
{
    Playing,
    Won,
    Lost
};

// The cell a card held with its top-left corner at (left, top) would drop into, if any. held is
// the card's picture index; the card still stands in its own cell.
std::optional<Cell> FindDropTarget(const TableGrid& grid, int held, double left, double top);

// After a placement: won, else playing while a move is left, else lost.
GameOutcome EvaluateEnd(const TableGrid& grid);

} // namespace quindro
