#pragma once

#include <cstdint>
#include <optional>

#include "MoveHistory.h"
#include "TableGrid.h"

namespace quindro {

// The card held by the mouse, kept by the main window.
struct Hold
{
    bool DragActive = false;
    int16_t OrigLeft = 0; // where the card was picked up, whole pixels
    int16_t OrigTop = 0;
    int16_t TargetX = 0; // the armed drop cell, meaningful while TargetReady
    int16_t TargetY = 0;
    bool TargetReady = false;
};

enum class GameOutcome
{
    Playing,
    Won,
    Lost
};

// The cell a card held with its top-left corner at (left, top) would drop into, if any.
std::optional<Cell> FindDropTarget(const TableGrid& grid, int held, double left, double top);

struct Placement
{
    CardMove Move; // the held picture goes onto the target cell at once
    GameOutcome Outcome;
};

// Drops the held card into the armed cell. Expects hold.TargetReady, the target still empty and
// the card still resting in the cell it was picked up from: anything else is a programming
// error, which asserts in debug builds and in release places nothing and records nothing.
std::optional<Placement> PlaceCard(TableGrid& grid, Hold& hold, MoveHistory& history, int held);

GameOutcome EvaluateEnd(const TableGrid& grid);

} // namespace quindro
