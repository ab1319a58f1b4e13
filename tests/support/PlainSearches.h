#pragma once

#include "CardsInPlace.h"
#include "LegalMoves.h"
#include "MoveRules.h"
#include "TableGrid.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// Reference searches for the solver's tests, as plain as a search can be, sharing nothing with
// the solver's own code but the rules.
namespace plainsearch {

using quindro::GameOutcome;
using quindro::GridColumns;
using quindro::GridMove;
using quindro::GridRows;
using quindro::MoveList;
using quindro::TableGrid;

// A position whole, cell by cell: the key of the positions a search has reached.
using Cells = std::array<int16_t, GridColumns * GridRows>;

inline Cells CellsOf(const TableGrid& g)
{
    Cells all{};
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            all[r * GridColumns + c] = g.at(c, r);
    return all;
}

// The plainest search there is, for comparison: every position once, in no particular order.
// Nullopt when it would take more than limit positions.
inline std::optional<bool> WinReachable(const TableGrid& root, size_t limit)
{
    std::set<Cells> seen{CellsOf(root)};
    std::vector<TableGrid> todo{root};
    while (!todo.empty()) {
        const TableGrid grid = todo.back();
        todo.pop_back();
        if (EvaluateEnd(grid) == GameOutcome::Won)
            return true;
        for (const GridMove& m : LegalMoves(grid)) {
            TableGrid next = grid;
            ApplyMove(next, m);
            if (seen.insert(CellsOf(next)).second)
                todo.push_back(next);
            if (seen.size() > limit)
                return std::nullopt;
        }
    }
    return false;
}

// The plainest search that follows the rules' own order: from each position its first legal move
// (in LegalMoves order) to a position not reached before, deeper and deeper, back one position
// when none is left. The positions it had reached (the grid included) when it reached a win;
// nullopt when it proves there is none or would need more than limit positions.
inline std::optional<size_t> DepthFirstWinAfter(const TableGrid& root, size_t limit)
{
    std::set<Cells> seen{CellsOf(root)};
    if (EvaluateEnd(root) == GameOutcome::Won)
        return seen.size();
    std::vector<std::pair<TableGrid, int>> path{{root, 0}}; // each with its next move to try
    while (!path.empty()) {
        auto& [grid, next] = path.back();
        const MoveList moves = LegalMoves(grid);
        if (next == moves.size()) {
            path.pop_back();
            continue;
        }
        TableGrid child = grid;
        ApplyMove(child, moves[next++]);
        if (!seen.insert(CellsOf(child)).second)
            continue;
        if (EvaluateEnd(child) == GameOutcome::Won)
            return seen.size();
        if (seen.size() >= limit)
            return std::nullopt;
        path.push_back({child, 0});
    }
    return std::nullopt;
}

} // namespace plainsearch
