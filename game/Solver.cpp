#include "Solver.h"

#include "CardInfo.h"
#include "CardsInPlace.h"
#include "ReachedPositions.h"
#include "ScoreQueue.h"

#include <algorithm>
#include <array>

namespace quindro {

namespace {

constexpr int AllInPlace = CardCount;
// The clock is read once per this many moves tried, a fraction of a millisecond of search.
constexpr int64_t ClockStride = 256;

// An order of the positions waiting to be expanded: the most cards in place for the fewest
// moves, a card in place weighing as much as InPlaceWeight / MoveWeight moves.
struct Order
{
    int InPlaceWeight;
    int MoveWeight;
};

// Two orders taken in turn: each wins tables the other is slow on. Tried on the first 600 tables
// with 100,000 positions each and on 120 tables that had needed more than 1,000,000: a card worth
// 2.75 moves alone won 568 of the 600 and 39 of the 120, 2.2 moves 577 and 7, 1.83 moves 577 and
// 22; the first and the last in turn 582 and 25.
constexpr std::array<Order, 2> Orders{{{11, 4}, {11, 6}}};
// No position waits with a higher score: depth only lowers it.
constexpr int32_t TopScore = 11 * AllInPlace;
static_assert(std::all_of(Orders.begin(), Orders.end(),
                          [](Order o) { return o.InPlaceWeight * AllInPlace <= TopScore; }));

uint8_t IndexOf(Cell c)
{
    return uint8_t(c.Column + GridColumns * c.Row);
}

Cell CellOf(uint8_t index)
{
    return {int16_t(index % GridColumns), int16_t(index / GridColumns)};
}

class Search
{
public:
    explicit Search(const SolverBudget& budget)
        : m_budget(budget), m_waiting(Orders.size(), ScoreQueue(TopScore))
    {
    }

    SolveResult run(const TableGrid& root)
    {
        m_result.Nodes = 1;
        const int inPlace = CardsInPlace(root);
        if (IsWon(inPlace)) {
            m_result.Verdict = SolveVerdict::Winnable;
            m_result.CardsInPlaceReached = AllInPlace;
            return m_result;
        }
        add(root, ReachedPositions::None, {}, inPlace, 0);
        m_result.Verdict = explore();
        if (m_closest != ReachedPositions::None)
            m_result.Closest = lineTo(m_closest);
        if (m_result.Verdict == SolveVerdict::Winnable)
            m_result.Line = m_result.Closest;
        return m_result;
    }

private:
    SolveVerdict explore()
    {
        // Both orders hold every position reached, so when either runs dry all are expanded.
        for (size_t turn = 0; std::none_of(m_waiting.begin(), m_waiting.end(),
                                           [](const auto& w) { return w.empty(); });
             ++turn) {
            const ScoreQueue::Entry w = m_waiting[turn % Orders.size()].pop();
            if (m_expanded[w.Id])
                continue;
            m_expanded[w.Id] = true;
            const TableGrid grid = Unpack(m_reached[w.Id].Grid);
            for (const GridMove& m : LegalMoves(grid)) {
                if (spent())
                    return SolveVerdict::OutOfBudget;
                if (reach(grid, w, m))
                    return SolveVerdict::Winnable;
            }
        }
        return SolveVerdict::Unwinnable;
    }

    // Records the position after m; true when it is won.
    bool reach(const TableGrid& grid, const ScoreQueue::Entry& parent, GridMove m)
    {
        TableGrid child = grid;
        ApplyMove(child, m);
        const int inPlace = CardsInPlace(child);
        const int32_t id = add(child, parent.Id, m, inPlace, parent.Depth + 1);
        if (id == ReachedPositions::None)
            return false;
        ++m_result.Nodes;
        if (inPlace > m_result.CardsInPlaceReached || m_closest == ReachedPositions::None) {
            m_result.CardsInPlaceReached = inPlace;
            m_closest = id;
        }
        return IsWon(inPlace);
    }

    // A position not reached before goes to both orders; returns its id, or None.
    int32_t add(const TableGrid& grid, int32_t parent, GridMove m, int inPlace, int32_t depth)
    {
        const int32_t id = m_reached.add(Pack(grid), parent, IndexOf(m.From), IndexOf(m.To));
        if (id == ReachedPositions::None)
            return id;
        m_expanded.push_back(false);
        for (size_t k = 0; k < Orders.size(); ++k)
            m_waiting[k].push(Orders[k].InPlaceWeight * inPlace - Orders[k].MoveWeight * depth,
                              {id, depth});
        return id;
    }

    std::vector<GridMove> lineTo(int32_t id) const
    {
        std::vector<GridMove> line;
        for (; m_reached[id].Parent != ReachedPositions::None; id = m_reached[id].Parent)
            line.push_back({CellOf(m_reached[id].From), CellOf(m_reached[id].To)});
        std::reverse(line.begin(), line.end());
        return line;
    }

    bool spent()
    {
        if (m_result.Nodes >= m_budget.Nodes)
            return true;
        if (++m_moves % ClockStride == 0)
            m_outOfTime = std::chrono::steady_clock::now() >= m_budget.Deadline;
        if (!m_outOfTime && m_reached.fullForNext())
            m_outOfTime = !growInTime();
        return m_outOfTime;
    }

    // Growing the table of positions goes over all of them: near the end of a hint's time the
    // last growth took longer than the time left. Each takes twice the one before, or more once
    // the table outgrows a cache.
    bool growInTime()
    {
        const auto start = std::chrono::steady_clock::now();
        if (m_budget.Deadline - start <= 3 * m_lastGrowth)
            return false;
        m_reached.grow();
        m_lastGrowth = std::chrono::steady_clock::now() - start;
        return true;
    }

    SolverBudget m_budget;
    ReachedPositions m_reached;
    std::vector<bool> m_expanded; // by id
    // Among equal scores the newest goes first, so the search runs on along the line it is
    // following until an older position looks better.
    std::vector<ScoreQueue> m_waiting; // one per order
    int32_t m_closest = ReachedPositions::None;
    SolveResult m_result;
    int64_t m_moves = 0; // tried, new positions or not
    bool m_outOfTime = false;
    std::chrono::steady_clock::duration m_lastGrowth{};
};

} // namespace

SolveResult Solve(const TableGrid& grid, const SolverBudget& budget)
{
    return Search(budget).run(grid);
}

} // namespace quindro
