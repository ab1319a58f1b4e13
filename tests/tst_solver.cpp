#include <QtTest>

#include <random>
#include <set>

#include "CardsInPlace.h"
#include "Deal.h"
#include "GridText.h"
#include "LegalMoves.h"
#include "MoveHistory.h"
#include "MoveRules.h"
#include "MoveText.h"
#include "RandomSource.h"
#include "Solver.h"

using namespace quindro;

Q_DECLARE_METATYPE(SolveVerdict)

namespace {

constexpr auto Won = "1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                     "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
constexpr auto WonMixed = "1C 2S 3D 4H 5C 6S 7D 8H . ./1S 2D 3H 4C 5S 6D 7H 8C . ./"
                          "1D 2H 3C 4S 5D 6H 7C 8S . ./1H 2C 3S 4D 5H 6C 7S 8D . .";
constexpr auto Lost = "1C 3C 2C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                      "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
// Only the last of its four moves wins: the other three carry an ace between rows.
constexpr auto OneAceToGo = "1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                            "1D 2D 3D 4D 5D 6D 7D 8D . ./. 2H 3H 4H 5H 6H 7H 8H . 1H";
// 7C, 8C and 1S each go home once; 2S may stray to the gap after 1S.
constexpr auto ThreeToGo = "1C 2C 3C 4C 5C 6C . . 8C 7C/. 2S 3S 4S 5S 6S 7S 8S 1S ./"
                           "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
// 7D in column 9 waits for the cell right of 6D, which 8D holds and can leave only for the cell
// right of 7D, which does not exist. Aces can still go round column 0 for ever.
constexpr auto Deadlocked = "1C 2C 3C 4C 5C 6C 7C 8C . ./. 2S 3S 4S 5S 6S 7S 8S . 1S/"
                            "1D 2D 3D 4D 5D 6D 8D . . 7D/1H 2H 3H 4H 5H 6H 7H 8H . .";

TableGrid Dealt(int32_t numTable)
{
    RandomSource random;
    TableGrid grid;
    DealGrid(grid, random, numTable);
    return grid;
}

TableGrid Played(int32_t numTable, int moves, unsigned seed)
{
    TableGrid grid = Dealt(numTable);
    std::mt19937 pick(seed);
    for (int i = 0; i < moves; ++i) {
        const MoveList legal = LegalMoves(grid);
        if (legal.empty())
            break;
        ApplyMove(grid, legal[int(pick() % unsigned(legal.size()))]);
    }
    return grid;
}

SolverBudget Nodes(int64_t n)
{
    return {n};
}

// Plays a line as the mouse would: each move must be a drop the drop-target search offers at
// the target's corner, and goes through PlaceCard. Returns the last outcome; fails the test at the
// first move the rules refuse.
GameOutcome Replay(TableGrid& grid, const std::vector<GridMove>& line, MoveHistory& history)
{
    GameOutcome outcome = EvaluateEnd(grid);
    for (const GridMove& m : line) {
        const int held = grid.at(m.From) - 1;
        if (held < 0)
            return GameOutcome::Lost;
        const Point corner = CellCorner(m.To);
        if (FindDropTarget(grid, held, corner.X, corner.Y) != std::optional<Cell>(m.To))
            return GameOutcome::Lost;
        const Point from = CellCorner(m.From);
        Hold hold{true, int16_t(from.X), int16_t(from.Y), m.To.Column, m.To.Row, true};
        const auto placed = PlaceCard(grid, hold, history, held);
        if (!placed)
            return GameOutcome::Lost;
        outcome = placed->Outcome;
    }
    return outcome;
}

// The plainest search there is, for comparison: every position once, rows not merged, no order.
// Nullopt when it would take more than limit positions.
std::optional<bool> WinReachable(const TableGrid& root, size_t limit)
{
    const auto cells = [](const TableGrid& g) {
        std::array<int16_t, GridColumns * GridRows> all{};
        for (int r = 0; r < GridRows; ++r)
            for (int c = 0; c < GridColumns; ++c)
                all[r * GridColumns + c] = g.at(c, r);
        return all;
    };
    std::set<std::array<int16_t, GridColumns * GridRows>> seen{cells(root)};
    std::vector<TableGrid> todo{root};
    while (!todo.empty()) {
        const TableGrid grid = todo.back();
        todo.pop_back();
        if (EvaluateEnd(grid) == GameOutcome::Won)
            return true;
        for (const GridMove& m : LegalMoves(grid)) {
            TableGrid next = grid;
            ApplyMove(next, m);
            if (seen.insert(cells(next)).second)
                todo.push_back(next);
            if (seen.size() > limit)
                return std::nullopt;
        }
    }
    return false;
}

} // namespace

class TestSolver : public QObject
{
    Q_OBJECT

private slots:
    void builtPositions_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<SolveVerdict>("verdict");
        QTest::addColumn<QString>("line");

        QTest::newRow("won already: an empty line") << Won << SolveVerdict::Winnable << "-";
        QTest::newRow("won with rows of mixed suits: an empty line")
            << WonMixed << SolveVerdict::Winnable << "-";
        QTest::newRow("lost: no move left") << Lost << SolveVerdict::Unwinnable << "-";
        QTest::newRow("one move to the win, the last of four")
            << OneAceToGo << SolveVerdict::Winnable << "9,3>0,3";
        QTest::newRow("proved unwinnable though moves are left, round and round")
            << Deadlocked << SolveVerdict::Unwinnable << "-";
    }
    void builtPositions()
    {
        QFETCH(QString, grid);
        QFETCH(SolveVerdict, verdict);
        QFETCH(QString, line);
        const SolveResult r = Solve(gridtext::Parse(grid), Nodes(100000));
        QCOMPARE(r.Verdict, verdict);
        QCOMPARE(movetext::Join(r.Line), line);
    }

    void aFewMovesToTheWin()
    {
        TableGrid grid = gridtext::Parse(ThreeToGo);
        const SolveResult r = Solve(grid, Nodes(100000));
        QCOMPARE(r.Verdict, SolveVerdict::Winnable);
        QCOMPARE(r.Line.size(), size_t(3));
        MoveHistory history;
        QCOMPARE(Replay(grid, r.Line, history), GameOutcome::Won);
        QCOMPARE(gridtext::Format(grid), QString(Won));
    }

    // Every cycle the aces can run is closed by the table of positions seen, so the search
    // ends with a proof after a handful of positions, whatever its budget.
    void aProofVisitsEachPositionOnce()
    {
        const SolveResult r = Solve(gridtext::Parse(Deadlocked), Nodes(1000000));
        QCOMPARE(r.Verdict, SolveVerdict::Unwinnable);
        QVERIFY2(r.Nodes < 200, qPrintable(QString::number(r.Nodes)));
    }

    void winningLinesReplayToWon_data()
    {
        QTest::addColumn<int>("table");
        for (int table : {1, 2, 3, 4, 8, 20, 100, 65535})
            QTest::addRow("table %d", table) << table;
    }
    void winningLinesReplayToWon()
    {
        QFETCH(int, table);
        TableGrid grid = Dealt(table);
        const SolveResult r = Solve(grid, Nodes(300000));
        QCOMPARE(r.Verdict, SolveVerdict::Winnable);
        QCOMPARE(r.Closest, r.Line);
        QCOMPARE(r.CardsInPlaceReached, 32);
        MoveHistory history;
        QCOMPARE(Replay(grid, r.Line, history), GameOutcome::Won);
        QCOMPARE(size_t(history.HistoryPos()), r.Line.size());
    }

    void outOfBudget()
    {
        TableGrid grid = Dealt(2);
        const SolveResult r = Solve(grid, Nodes(100));
        QCOMPARE(r.Verdict, SolveVerdict::OutOfBudget);
        QCOMPARE(r.Nodes, int64_t(100));
        QVERIFY(r.Line.empty());
        // The way towards the best position reached is a line of legal moves that ends there.
        QVERIFY(!r.Closest.empty());
        MoveHistory history;
        QCOMPARE(Replay(grid, r.Closest, history), GameOutcome::Playing);
        QCOMPARE(CardsInPlace(grid), r.CardsInPlaceReached);
        QVERIFY(r.CardsInPlaceReached > CardsInPlace(Dealt(2)));
    }

    void aDeadlineEndsTheSearch()
    {
        // Table 2 is won with some 30,000 positions; a deadline already past stops well before.
        const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
        const SolveResult r = Solve(Dealt(2), {100000000, past});
        QCOMPARE(r.Verdict, SolveVerdict::OutOfBudget);
        QCOMPARE(Solve(Dealt(2), Nodes(1000000)).Verdict, SolveVerdict::Winnable);
    }

    void theSameBudgetGivesTheSameAnswer()
    {
        const SolveResult a = Solve(Dealt(9), Nodes(40000));
        const SolveResult b = Solve(Dealt(9), Nodes(40000));
        QCOMPARE(movetext::Join(a.Line), movetext::Join(b.Line));
        QCOMPARE(movetext::Join(a.Closest), movetext::Join(b.Closest));
        QCOMPARE(a.Nodes, b.Nodes);
    }

    // Against the plainest search on played positions small enough for it: merging rows,
    // ordering and the compact table must not change what is reachable.
    void agreesWithAPlainSearch_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("moves");
        // Lost ones with up to some 35,000 positions to go through, and won ones.
        const std::pair<int, int> played[] = {{1234, 20}, {1234, 25}, {5, 15},  {2024, 25},
                                              {7, 25},    {5, 20},    {17, 15}, {11, 25}};
        for (auto [table, moves] : played)
            QTest::addRow("table %d after %d moves", table, moves) << table << moves;
    }
    void agreesWithAPlainSearch()
    {
        QFETCH(int, table);
        QFETCH(int, moves);
        const TableGrid grid = Played(table, moves, unsigned(table + moves));
        const std::optional<bool> plain = WinReachable(grid, 200000);
        QVERIFY2(plain.has_value(), "the plain search needs more than 200,000 positions");
        const SolveResult r = Solve(grid, Nodes(2000000));
        QCOMPARE(r.Verdict, *plain ? SolveVerdict::Winnable : SolveVerdict::Unwinnable);
    }
};

QTEST_GUILESS_MAIN(TestSolver)
#include "tst_solver.moc"
