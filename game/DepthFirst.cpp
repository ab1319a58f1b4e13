#include "DepthFirst.h"

#include "CardsInPlace.h"
#include "LegalMoves.h"
#include "PackedGrid.h"
#include "ReachedPositions.h"

#include <vector>

namespace quindro {

namespace {

// The clock is read once per this many moves tried.
constexpr int64_t ClockStride = 256;

bool IsAceShuffle(GridMove m)
{
    return m.From.Column == 0 && m.To.Column == 0;
}

MoveList MovesInOrder(const TableGrid& grid, PlainOrder order)
{
    if (order == PlainOrder::EveryMove)
        return LegalMoves(grid);
    MoveList moves;
    if (order == PlainOrder::AcesStay) {
        for (const GridMove& m : LegalMoves(grid))
            if (!IsAceShuffle(m))
                moves.push_back(m);
        return moves;
    }
    for (int16_t row = 0; row < GridRows; ++row)
        for (int16_t column = 0; column < GridColumns; ++column) {
            const Cell cell{column, row};
            if (grid.at(cell) == 0)
                continue;
            if (const auto m = MoveOfCard(grid, cell); m && !IsAceShuffle(*m))
                moves.push_back(*m);
        }
    return moves;
}

class DepthFirstSearch
{
public:
    DepthFirstSearch(const SolverBudget& budget, PlainOrder order)
        : m_budget(budget), m_order(order)
    {
    }

    SolveResult run(const TableGrid& root)
    {
        m_result.Nodes = 1;
        m_reached.add(Pack(root), ReachedPositions::None, 0);
        if (IsWon(root)) {
            m_result.Verdict = SolveVerdict::Winnable;
            m_result.CardsInPlaceReached = CardCount;
            return m_result;
        }
        m_result.Verdict = explore(root);
        if (m_result.Verdict == SolveVerdict::Winnable)
            m_result.Line = m_result.Closest;
        return m_result;
    }

private:
    struct Frame
    {
        TableGrid Grid;
        int Next = 0; // the next of its legal moves to try
    };

    SolveVerdict explore(const TableGrid& root)
    {
        m_stack.push_back({root});
        MoveList moves = MovesInOrder(root, m_order); // those of the last frame
        while (!m_stack.empty()) {
            Frame& top = m_stack.back();
            if (top.Next == moves.size()) {
                m_stack.pop_back();
                if (m_stack.empty())
                    break;
                m_line.pop_back(); // the move into the frame just left
                moves = MovesInOrder(m_stack.back().Grid, m_order);
                continue;
            }
            if (spent())
                return SolveVerdict::OutOfBudget;
            const GridMove m = moves[top.Next++];
            TableGrid child = top.Grid;
            ApplyMove(child, m);
            if (m_reached.add(Pack(child), 0, 0) == ReachedPositions::None)
                continue;
            ++m_result.Nodes;
            m_line.push_back(m);
            if (reached(child))
                return SolveVerdict::Winnable;
            m_stack.push_back({child});
            moves = MovesInOrder(child, m_order);
        }
        // Every position reached, but only every legal move's proves there is no win.
        return m_order == PlainOrder::EveryMove ? SolveVerdict::Unwinnable
                                                : SolveVerdict::OutOfBudget;
    }

    // Keeps the line to child when it is the closest to a win yet; true when it is won.
    bool reached(const TableGrid& child)
    {
        const int inPlace = CardsInPlace(child);
        if (inPlace > m_result.CardsInPlaceReached || m_result.Closest.empty()) {
            m_result.CardsInPlaceReached = inPlace;
            m_result.Closest = m_line;
        }
        return IsWon(inPlace);
    }

    bool spent()
    {
        if (m_result.Nodes >= m_budget.Nodes)
            return true;
        if (++m_moves % ClockStride == 0)
            m_outOfTime = std::chrono::steady_clock::now() >= m_budget.Deadline;
        return m_outOfTime;
    }

    SolverBudget m_budget;
    PlainOrder m_order;
    ReachedPositions m_reached; // parents and depths unused: the line is m_line
    std::vector<Frame> m_stack;
    std::vector<GridMove> m_line; // the moves into m_stack[1..]
    SolveResult m_result;
    int64_t m_moves = 0;
    bool m_outOfTime = false;
};

} // namespace

SolveResult DepthFirst(const TableGrid& grid, const SolverBudget& budget, PlainOrder order)
{
    return DepthFirstSearch(budget, order).run(grid);
}

} // namespace quindro
