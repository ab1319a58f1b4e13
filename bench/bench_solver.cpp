// How many of the 65,535 tables can be won from the deal: every table solved once, on every
// core. Prints key value lines for run.sh; optional arguments: how many tables (from 1) and the
// solver's node budget per table.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Deal.h"
#include "RandomSource.h"
#include "Solver.h"

using namespace quindro;

namespace {

struct TableResult
{
    SolveVerdict Verdict = SolveVerdict::OutOfBudget;
    double Milliseconds = 0;
    int64_t Nodes = 0;
};

TableResult SolveTable(int32_t numTable, int64_t nodeBudget)
{
    RandomSource random;
    TableGrid grid;
    DealGrid(grid, random, numTable);
    const auto start = std::chrono::steady_clock::now();
    const SolveResult r = Solve(grid, {nodeBudget});
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return {r.Verdict, took.count(), r.Nodes};
}

std::vector<TableResult> SolveAll(int32_t tables, int64_t nodeBudget, unsigned threads)
{
    std::vector<TableResult> results(tables);
    std::atomic<int32_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int32_t i = next++; i < tables; i = next++)
                results[i] = SolveTable(i + 1, nodeBudget);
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

} // namespace

int main(int argc, char** argv)
{
    const int32_t tables = argc > 1 ? int32_t(std::atol(argv[1])) : MaxTableNumber;
    const int64_t nodeBudget = argc > 2 ? std::atoll(argv[2]) : 20'000'000;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());

    const auto start = std::chrono::steady_clock::now();
    const std::vector<TableResult> results = SolveAll(tables, nodeBudget, threads);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

    std::vector<double> ms;
    int64_t nodes = 0;
    for (const TableResult& r : results) {
        ms.push_back(r.Milliseconds);
        nodes += r.Nodes;
    }
    std::sort(ms.begin(), ms.end());
    const int winnable = Count(results, SolveVerdict::Winnable);
    std::printf("solver_tables %d\n", tables);
    std::printf("solver_threads %u\n", threads);
    std::printf("solver_budget_nodes %lld\n", static_cast<long long>(nodeBudget));
    std::printf("solver_winnable %d\n", winnable);
    std::printf("solver_winnable_percent %.2f\n", 100.0 * winnable / tables);
    std::printf("solver_unwinnable %d\n", Count(results, SolveVerdict::Unwinnable));
    std::printf("solver_out_of_budget %d\n", Count(results, SolveVerdict::OutOfBudget));
    std::printf("solver_table_ms_median %.3f\n", ms[ms.size() / 2]);
    std::printf("solver_table_ms_slowest %.1f\n", ms.back());
    std::printf("solver_nodes_per_second %.0f\n", nodes / (wall.count() * threads));
    std::printf("solver_wall_seconds %.1f\n", wall.count());
    return 0;
}
