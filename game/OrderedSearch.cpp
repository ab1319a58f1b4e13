#include "OrderedSearch.h"

#include "CardInfo.h"
#include "CardsInPlace.h"
#include "RowOrder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

namespace quindro {

namespace {

constexpr int AllInPlace = CardCount;
// The clock is read once per this many moves tried, a fraction of a millisecond of search.
constexpr int64_t ClockStride = 256;

// No position waits with a higher score: depth only lowers it.
constexpr int32_t TopScore = MaxInPlaceWeight * AllInPlace;

// The move of grid that leads to the position kept as next (its rows sorted): how a line read
// back from the table is played on the grid as it stands, whatever order its rows are in.
GridMove MoveTo(const TableGrid& grid, const PackedGrid& next)
{
    for (const GridMove& m : LegalMoves(grid)) {
        TableGrid child = grid;
        ApplyMove(child, m);
        if (Pack(SortedRows(child)) == next)
            return m;
    }
    assert(false && "a kept position is one move from its parent");
    return {};
}

} // namespace

OrderedSearch::OrderedSearch(const TableGrid& root, const SolverBudget& budget,
                             const SearchOrders& orders)
    : m_root(root), m_budget(budget), m_orders(orders),
      m_waiting(orders.size(), ScoreQueue(TopScore))
{
    assert(std::all_of(orders.begin(), orders.end(), [](SearchOrder o) {
        return o.InPlaceWeight <= MaxInPlaceWeight && o.MoveWeight > 0;
    }));
    // Taken once: the table of positions and the queues never copy themselves on the way.
    const int32_t room =
        int32_t(std::min<int64_t>(budget.Nodes, std::numeric_limits<int32_t>::max() - 1));
    m_reached.reserve(room);
    m_expanded.reserve(std::size_t(room));
    for (ScoreQueue& q : m_waiting)
        q.reserve(std::size_t(room));
    m_result.Nodes = 1;
    const int inPlace = CardsInPlace(root);
    if (IsWon(inPlace)) {
        m_result.Verdict = SolveVerdict::Winnable;
        m_result.CardsInPlaceReached = AllInPlace;
        return;
    }
    add(SortedRows(root), ReachedPositions::None, inPlace, 0);
}

SolveResult OrderedSearch::runUntil(int64_t positions)
{
    if (m_result.Verdict != SolveVerdict::OutOfBudget)
        return m_result;
    m_limit = std::min(positions, m_budget.Nodes);
    m_result.Verdict = explore();
    if (m_closest != ReachedPositions::None)
        m_result.Closest = lineTo(m_closest);
    if (m_result.Verdict == SolveVerdict::Winnable)
        m_result.Line = m_result.Closest;
    return m_result;
}

SolveVerdict OrderedSearch::explore()
{
    // Both orders hold every position reached, so when either runs dry all are expanded.
    for (;
         std::none_of(m_waiting.begin(), m_waiting.end(), [](const auto& w) { return w.empty(); });
         ++m_turn) {
        const int32_t id = m_waiting[m_turn % m_orders.size()].pop();
        if (m_expanded[id])
            continue;
        m_expanded[id] = true;
        const TableGrid grid = Unpack(m_reached[id].Grid);
        for (const GridMove& m : LegalMoves(grid)) {
            if (spent()) {
                // The other order still holds it: it is expanded whole when the search goes on.
                m_expanded[id] = false;
                return SolveVerdict::OutOfBudget;
            }
            if (reach(grid, id, m))
                return SolveVerdict::Winnable;
        }
    }
    return SolveVerdict::Unwinnable;
}

// Records the position after m; true when it is won.
bool OrderedSearch::reach(const TableGrid& grid, int32_t parent, GridMove m)
{
    TableGrid child = grid;
    ApplyMove(child, m);
    const int inPlace = CardsInPlace(child);
    const int32_t id = add(SortedRows(child), parent, inPlace, m_reached[parent].Depth + 1);
    if (id == ReachedPositions::None)
        return false;
    ++m_result.Nodes;
    if (inPlace > m_result.CardsInPlaceReached || m_closest == ReachedPositions::None) {
        m_result.CardsInPlaceReached = inPlace;
        m_closest = id;
    }
    return IsWon(inPlace);
}

// A position not reached before (its rows sorted) goes to both orders; returns its id, or
// None.
int32_t OrderedSearch::add(const TableGrid& sorted, int32_t parent, int inPlace, int32_t depth)
{
    const int32_t id = m_reached.add(Pack(sorted), parent, depth);
    if (id == ReachedPositions::None)
        return id;
    m_expanded.push_back(false);
    for (size_t k = 0; k < m_orders.size(); ++k)
        m_waiting[k].push(m_orders[k].InPlaceWeight * inPlace - m_orders[k].MoveWeight * depth, id);
    return id;
}

// The moves from root, as its rows stand, to the position kept as id.
std::vector<GridMove> OrderedSearch::lineTo(int32_t id) const
{
    std::vector<int32_t> ids;
    for (; m_reached[id].Parent != ReachedPositions::None; id = m_reached[id].Parent)
        ids.push_back(id);
    std::vector<GridMove> line;
    TableGrid grid = m_root;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        line.push_back(MoveTo(grid, m_reached[*it].Grid));
        ApplyMove(grid, line.back());
    }
    return line;
}

bool OrderedSearch::spent()
{
    if (m_result.Nodes >= m_limit)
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
bool OrderedSearch::growInTime()
{
    const auto start = std::chrono::steady_clock::now();
    if (m_budget.Deadline - start <= 3 * m_lastGrowth)
        return false;
    m_reached.grow();
    m_lastGrowth = std::chrono::steady_clock::now() - start;
    return true;
}

} // namespace quindro
