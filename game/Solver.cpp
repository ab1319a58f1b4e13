#include "Solver.h"

#include <algorithm>
#include <queue>

#include "CardInfo.h"
#include "CardsInPlace.h"
#include "ReachedPositions.h"

namespace quindro {

namespace {

constexpr int AllInPlace = CardCount;
// The clock is read once per this many positions: reading it costs more than a position.
constexpr int64_t ClockStride = 1024;
// Which position to expand next: the most cards in place for the fewest moves, a card in place
// weighing as much as 2.2 moves. Tried on the first 600 tables with 100,000 positions each: 1.9
// and 2.6 solved fewer tables, the number of moves open as a second measure added nothing.
constexpr int InPlaceWeight = 11;
constexpr int MoveWeight = 5;

uint8_t IndexOf(Cell c)
{
    return uint8_t(c.Column + GridColumns * c.Row);
}

Cell CellOf(uint8_t index, int row)
{
    return {int16_t(index % GridColumns), int16_t(row)};
}

// A reached position waiting to be expanded. Among equal scores the newest goes first, so the
// search runs on along the line it is following until an older position looks better.
struct Waiting
{
    int32_t Score;
    int32_t Id;
    int32_t Depth; // moves from the root
    friend bool operator<(const Waiting& a, const Waiting& b)
    {
        return a.Score != b.Score ? a.Score < b.Score : a.Id < b.Id;
    }
};

Waiting MakeWaiting(int inPlace, int32_t id, int32_t depth)
{
    return {InPlaceWeight * inPlace - MoveWeight * depth, id, depth};
}

class Search
{
public:
    explicit Search(const SolverBudget& budget) : m_budget(budget) {}

    SolveResult run(const TableGrid& root)
    {
        m_root = root;
        m_result.Nodes = 1;
        const int inPlace = CardsInPlace(root);
        if (inPlace == AllInPlace) {
            m_result.Verdict = SolveVerdict::Winnable;
            m_result.CardsInPlaceReached = AllInPlace;
            return m_result;
        }
        m_reached.add(PackSorted(root), ReachedPositions::None, 0, 0);
        m_waiting.push(MakeWaiting(inPlace, 0, 0));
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
        while (!m_waiting.empty()) {
            const Waiting w = m_waiting.top();
            m_waiting.pop();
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
    bool reach(const TableGrid& grid, const Waiting& parent, GridMove m)
    {
        TableGrid child = grid;
        ApplyMove(child, m);
        const int32_t id =
            m_reached.add(PackSorted(child), parent.Id, IndexOf(m.From), IndexOf(m.To));
        if (id == ReachedPositions::None)
            return false;
        ++m_result.Nodes;
        const int inPlace = CardsInPlace(child);
        if (inPlace > m_result.CardsInPlaceReached || m_closest == ReachedPositions::None) {
            m_result.CardsInPlaceReached = inPlace;
            m_closest = id;
        }
        if (inPlace == AllInPlace)
            return true;
        m_waiting.push(MakeWaiting(inPlace, id, parent.Depth + 1));
        return false;
    }

    // The moves from the root to position id, on the root's own rows: each stored move names
    // rows of its parent's sorted grid, so the line is replayed on the real grid to map them.
    std::vector<GridMove> lineTo(int32_t id) const
    {
        std::vector<int32_t> ids;
        for (; m_reached[id].Parent != ReachedPositions::None; id = m_reached[id].Parent)
            ids.push_back(id);
        std::reverse(ids.begin(), ids.end());
        std::vector<GridMove> line;
        TableGrid grid = m_root;
        for (int32_t step : ids) {
            RowOrder origin{};
            PackSorted(grid, &origin);
            const ReachedPositions::Position& p = m_reached[step];
            const GridMove m{CellOf(p.From, origin[p.From / GridColumns]),
                             CellOf(p.To, origin[p.To / GridColumns])};
            ApplyMove(grid, m);
            line.push_back(m);
        }
        return line;
    }

    bool spent()
    {
        if (m_result.Nodes >= m_budget.Nodes)
            return true;
        if (m_result.Nodes % ClockStride == 0)
            m_outOfTime = std::chrono::steady_clock::now() >= m_budget.Deadline;
        return m_outOfTime;
    }

    SolverBudget m_budget;
    TableGrid m_root;
    ReachedPositions m_reached;
    std::priority_queue<Waiting> m_waiting;
    int32_t m_closest = ReachedPositions::None;
    SolveResult m_result;
    bool m_outOfTime = false;
};

} // namespace

SolveResult Solve(const TableGrid& grid, const SolverBudget& budget)
{
    return Search(budget).run(grid);
}

} // namespace quindro
