// Decides every table: won (a line that the rules replay to a win) or unwinnable (every position
// reachable from the deal expanded). A first pass gives each table 5,000,000 positions on every
// core; later passes give the tables still undecided more, fewer at a time as each takes more
// memory. Every verdict is appended to the verdict file as it comes, so that a stopped run goes
// on where it stopped; at the end the file is written again in its short form.
//   decide_tables FILE [threads] [gigabytes for the searches]
#include "TableVerdicts.h"

#include "CardsInPlace.h"
#include "Deal.h"
#include "LegalMoves.h"
#include "RandomSource.h"
#include "Solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace quindro;
using namespace quindro::verdicts;

namespace {

constexpr int64_t FirstPass = 5'000'000;
constexpr std::array<int64_t, 3> LaterPasses{50'000'000, 100'000'000, 200'000'000};
// The first pass goes by blocks of tables, each recorded once all its tables are decided.
constexpr int32_t Block = 2048;
// What one position costs a search at most: its packed grid, parent and depth (32 bytes), two
// queue links (8), a slot of the table at worst a quarter full (16), and some to spare.
constexpr int64_t BytesPerPosition = 64;

const char* const Header =
    "# Every table's verdict. Regenerate (or go on where a run stopped): make decide\n"
    "# (bench/decide_tables bench/table-verdicts.txt from a release build).\n"
    "# checked FIRST LAST POSITIONS: each table FIRST..LAST not listed below was won within\n"
    "#   POSITIONS positions.\n"
    "# TABLE won|unwinnable|undecided POSITIONS: a table not won at the first pass, with the\n"
    "#   positions its search reached; the last line of a table holds.\n";

TableGrid DealOf(int32_t table)
{
    RandomSource random;
    TableGrid grid;
    DealGrid(grid, random, table);
    return grid;
}

// A winning line counts only when the rules take every move of it and end in a win.
bool ReplaysToWin(TableGrid grid, const std::vector<GridMove>& line)
{
    for (const GridMove& m : line) {
        const MoveList legal = LegalMoves(grid);
        if (std::find(legal.begin(), legal.end(), m) == legal.end())
            return false;
        ApplyMove(grid, m);
    }
    return IsWon(grid);
}

Entry Decide(int32_t table, int64_t positions)
{
    const TableGrid grid = DealOf(table);
    const SolveResult r = Solve(grid, {positions});
    if (r.Verdict == SolveVerdict::Winnable && !ReplaysToWin(grid, r.Line)) {
        std::fprintf(stderr, "table %d: the winning line does not replay\n", table);
        std::exit(1);
    }
    return {r.Verdict, r.Nodes};
}

class VerdictFile
{
public:
    explicit VerdictFile(std::string path) : m_path(std::move(path)) {}

    void append(const std::string& line)
    {
        const std::lock_guard lock(m_mutex);
        FILE* f = std::fopen(m_path.c_str(), "a");
        if (!f) {
            std::perror(m_path.c_str());
            std::exit(1);
        }
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }

    // The short form: one checked range where blocks follow each other, each table once.
    void rewrite(const Verdicts& v)
    {
        std::vector<CheckedRange> ranges = v.Checked;
        std::sort(ranges.begin(), ranges.end(),
                  [](const CheckedRange& a, const CheckedRange& b) { return a.First < b.First; });
        std::vector<CheckedRange> merged;
        for (const CheckedRange& r : ranges)
            if (!merged.empty() && merged.back().Last + 1 >= r.First &&
                merged.back().Positions == r.Positions)
                merged.back().Last = std::max(merged.back().Last, r.Last);
            else
                merged.push_back(r);
        const std::string temporary = m_path + ".new";
        FILE* f = std::fopen(temporary.c_str(), "w");
        if (!f) {
            std::perror(temporary.c_str());
            std::exit(1);
        }
        std::fputs(Header, f);
        for (const CheckedRange& r : merged)
            std::fprintf(f, "%s\n", CheckedLine(r).c_str());
        for (const auto& [table, e] : v.Tables)
            std::fprintf(f, "%s\n", EntryLine(table, e).c_str());
        std::fclose(f);
        std::rename(temporary.c_str(), m_path.c_str());
    }

private:
    std::string m_path;
    std::mutex m_mutex;
};

// Runs work(i) for i in 0..count-1 on threads threads.
template <typename Work> void InParallel(size_t count, unsigned threads, Work work)
{
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                work(i);
        });
    for (std::thread& w : workers)
        w.join();
}

void FirstPassOver(int32_t first, int32_t last, unsigned threads, VerdictFile& file)
{
    std::vector<Entry> entries(size_t(last - first + 1));
    InParallel(entries.size(), threads,
               [&](size_t i) { entries[i] = Decide(first + int32_t(i), FirstPass); });
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Verdict != SolveVerdict::Winnable)
            file.append(EntryLine(first + int32_t(i), entries[i]));
    file.append(CheckedLine({first, last, FirstPass}));
}

void LaterPass(int64_t positions, const Verdicts& known, unsigned threads, int64_t bytes,
               VerdictFile& file)
{
    std::vector<int32_t> tables;
    for (const auto& [table, e] : known.Tables)
        if (e.Verdict == SolveVerdict::OutOfBudget && e.Positions < positions)
            tables.push_back(table);
    if (tables.empty())
        return;
    if (positions * BytesPerPosition > bytes) {
        std::fprintf(stderr, "%zu tables left: %lld positions do not fit the memory given\n",
                     tables.size(), static_cast<long long>(positions));
        return;
    }
    const unsigned fit = unsigned(std::max<int64_t>(1, bytes / (positions * BytesPerPosition)));
    threads = std::min(threads, fit);
    std::fprintf(stderr, "%zu tables at %lld positions, %u at a time\n", tables.size(),
                 static_cast<long long>(positions), threads);
    InParallel(tables.size(), threads, [&](size_t i) {
        const Entry e = Decide(tables[i], positions);
        file.append(EntryLine(tables[i], e));
        std::fprintf(stderr, "%s\n", EntryLine(tables[i], e).c_str());
    });
}

void PrintCounts(const Verdicts& v)
{
    int counts[3] = {};
    for (int32_t t = 1; t <= MaxTableNumber; ++t)
        if (const std::optional<SolveVerdict> verdict = v.verdict(t))
            ++counts[int(*verdict)];
    std::printf("won %d\nunwinnable %d\nundecided %d\nunknown %d\n", counts[0], counts[1],
                counts[2], MaxTableNumber - counts[0] - counts[1] - counts[2]);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: decide_tables FILE [threads] [gigabytes]\n");
        return 2;
    }
    VerdictFile file(argv[1]);
    const unsigned threads =
        argc > 2 ? unsigned(std::atoi(argv[2])) : std::max(1u, std::thread::hardware_concurrency());
    const int64_t bytes = int64_t(argc > 3 ? std::atof(argv[3]) : 12.0) * (int64_t(1) << 30);
    const auto start = std::chrono::steady_clock::now();

    file.rewrite(Read(argv[1]));
    for (int32_t first = 1; first <= MaxTableNumber; first += Block) {
        const int32_t last = std::min(MaxTableNumber, first + Block - 1);
        const Verdicts known = Read(argv[1]);
        if (known.checked(first) && known.checked(last))
            continue;
        FirstPassOver(first, last, threads, file);
        std::fprintf(stderr, "tables %d to %d\n", first, last);
    }
    for (int64_t positions : LaterPasses)
        LaterPass(positions, Read(argv[1]), threads, bytes, file);

    const Verdicts all = Read(argv[1]);
    file.rewrite(all);
    PrintCounts(all);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("wall_seconds %.0f\n", wall.count());
    return 0;
}
