// How many of the 65,535 tables can be won from the deal: every table solved once, on every
// core. Then the hint's own search (its deadline and node cap) on the first tables, one at a time
// as the game runs it, and the first tables played by the hint alone (its node cap without the
// deadline, so that the count does not depend on the machine), with the most heap a hint took.
// Prints key value lines for run.sh. Optional arguments: how many tables (from table 1), the
// node budget per table and the threads (every core by default).
#include "CardsInPlace.h"
#include "Deal.h"
#include "Hint.h"
#include "PackedGrid.h"
#include "RandomSource.h"
#include "Solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <malloc.h>

using namespace quindro;

namespace {

// The heap of each thread, so that a hint's peak is its own while other threads play other
// tables. Freed blocks are counted on the thread that frees them: a hint frees all it took.
thread_local long long heapNow = 0;
thread_local long long heapPeak = 0;

void* Taken(void* p)
{
    if (!p)
        throw std::bad_alloc();
    heapNow += static_cast<long long>(malloc_usable_size(p));
    heapPeak = std::max(heapPeak, heapNow);
    return p;
}

void Given(void* p)
{
    if (p) {
        heapNow -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

} // namespace

void* operator new(std::size_t size)
{
    return Taken(std::malloc(size));
}
void* operator new[](std::size_t size)
{
    return Taken(std::malloc(size));
}
void operator delete(void* p) noexcept
{
    Given(p);
}
void operator delete[](void* p) noexcept
{
    Given(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Given(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Given(p);
}

namespace {

constexpr int64_t DefaultNodes = 5'000'000;
constexpr int32_t HintTables = 1000;

struct TableResult
{
    SolveVerdict Verdict = SolveVerdict::OutOfBudget;
    double Milliseconds = 0;
    int64_t Nodes = 0;
};

TableResult SolveTable(int32_t numTable, const std::function<SolverBudget()>& budget)
{
    RandomSource random;
    TableGrid grid;
    DealGrid(grid, random, numTable);
    const auto start = std::chrono::steady_clock::now();
    const SolveResult r = Solve(grid, budget());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return {r.Verdict, took.count(), r.Nodes};
}

// Tables 1..tables, each solved by the next free thread.
std::vector<TableResult> SolveAll(int32_t tables, const std::function<SolverBudget()>& budget,
                                  unsigned threads)
{
    std::vector<TableResult> results(tables);
    std::atomic<int32_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int32_t i = next++; i < tables; i = next++)
                results[i] = SolveTable(i + 1, budget);
        });
    for (std::thread& w : workers)
        w.join();
    return results;
}

int Count(const std::vector<TableResult>& results, SolveVerdict v)
{
    return int(std::count_if(results.begin(), results.end(),
                             [v](const TableResult& r) { return r.Verdict == v; }));
}

std::vector<double> SortedMilliseconds(const std::vector<TableResult>& results)
{
    std::vector<double> ms;
    for (const TableResult& r : results)
        ms.push_back(r.Milliseconds);
    std::sort(ms.begin(), ms.end());
    return ms;
}

struct HintPlay
{
    bool Won = false;
    long long PeakBytes = 0; // the most heap one hint of the game took
};

// Plays a table by the hinted move alone until it is won, no move is left, a position comes
// back (the hint then goes round for ever) or MaxHintMoves.
constexpr int MaxHintMoves = 1000;
HintPlay FollowHints(int32_t numTable)
{
    RandomSource random;
    TableGrid grid;
    DealGrid(grid, random, numTable);
    HintPlay play;
    std::set<std::array<uint64_t, PackedGrid::Words>> seen;
    for (int moves = 0; moves < MaxHintMoves && !IsWon(grid); ++moves) {
        if (!seen.insert(Pack(grid).Cells).second)
            break;
        heapPeak = heapNow;
        const long long before = heapNow;
        const std::optional<GridMove> hint = SuggestMove(grid, {HintNodes});
        play.PeakBytes = std::max(play.PeakBytes, heapPeak - before);
        if (!hint)
            break;
        ApplyMove(grid, *hint);
    }
    play.Won = IsWon(grid);
    return play;
}

std::vector<HintPlay> FollowHintsAll(int32_t tables, unsigned threads)
{
    std::vector<HintPlay> plays(tables);
    std::atomic<int32_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int32_t i = next++; i < tables; i = next++)
                plays[i] = FollowHints(i + 1);
        });
    for (std::thread& w : workers)
        w.join();
    return plays;
}

} // namespace

int main(int argc, char** argv)
{
    const int32_t tables = argc > 1 ? int32_t(std::atol(argv[1])) : MaxTableNumber;
    const int64_t nodes = argc > 2 ? std::atoll(argv[2]) : DefaultNodes;
    if (tables < 1 || tables > MaxTableNumber || nodes < 1) {
        std::fprintf(stderr, "usage: bench_solver [tables 1..65535] [nodes per table] [threads]\n");
        return 2;
    }

    const unsigned cores = argc > 3 ? unsigned(std::max(1, std::atoi(argv[3])))
                                    : std::max(1u, std::thread::hardware_concurrency());
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TableResult> all = SolveAll(
        tables, [nodes] { return SolverBudget{nodes}; }, cores);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const std::vector<double> ms = SortedMilliseconds(all);
    const int winnable = Count(all, SolveVerdict::Winnable);
    std::printf("solver_tables %d\n", tables);
    std::printf("solver_threads %u\n", cores);
    std::printf("solver_budget_nodes %lld\n", static_cast<long long>(nodes));
    std::printf("solver_winnable %d\n", winnable);
    std::printf("solver_winnable_percent %.2f\n", 100.0 * winnable / tables);
    std::printf("solver_unwinnable %d\n", Count(all, SolveVerdict::Unwinnable));
    std::printf("solver_out_of_budget %d\n", Count(all, SolveVerdict::OutOfBudget));
    std::printf("solver_table_ms_median %.2f\n", ms[ms.size() / 2]);
    std::printf("solver_table_ms_slowest %.0f\n", ms.back());
    std::printf("solver_wall_seconds %.0f\n", wall.count());

    const std::vector<TableResult> hints = SolveAll(std::min(tables, HintTables), HintBudget, 1);
    const std::vector<double> hintMs = SortedMilliseconds(hints);
    std::printf("hint_tables %zu\n", hints.size());
    std::printf("hint_winnable_percent %.1f\n",
                100.0 * Count(hints, SolveVerdict::Winnable) / double(hints.size()));
    std::printf("hint_ms_median %.2f\n", hintMs[hintMs.size() / 2]);
    std::printf("hint_ms_slowest %.0f\n", hintMs.back());

    const std::vector<HintPlay> plays = FollowHintsAll(std::min(tables, HintTables), cores);
    long long peak = 0;
    for (const HintPlay& p : plays)
        peak = std::max(peak, p.PeakBytes);
    std::printf("hint_follow_tables %zu\n", plays.size());
    std::printf(
        "hint_follow_won %d\n",
        int(std::count_if(plays.begin(), plays.end(), [](const HintPlay& p) { return p.Won; })));
    std::printf("hint_peak_mb %.2f\n", double(peak) / (1024 * 1024));
    std::printf("hint_follow_lost");
    for (size_t i = 0; i < plays.size(); ++i)
        if (!plays[i].Won)
            std::printf(" %zu", i + 1);
    std::printf("\n");
    return 0;
}
