#include "CardsInPlace.h"
#include "Deal.h"
#include "DepthFirst.h"
#include "GameModel.h"
#include "GridText.h"
#include "LegalMoves.h"
#include "MoveHistory.h"
#include "MoveRules.h"
#include "MoveText.h"
#include "PackedGrid.h"
#include "PlainSearches.h"
#include "Positions.h"
#include "RandomSource.h"
#include "ReachedPositions.h"
#include "RowOrder.h"
#include "ScoreQueue.h"
#include "Solver.h"

#include <QtTest>

#include <algorithm>
#include <set>

using namespace quindro;
using namespace positions;
using namespace plainsearch;

Q_DECLARE_METATYPE(SolveVerdict)

namespace {

// 7C, 8C and 1S each go home once; 2S may stray to the gap after 1S.
constexpr auto ThreeToGo = "1C 2C 3C 4C 5C 6C . . 8C 7C/. 2S 3S 4S 5S 6S 7S 8S 1S ./"
                           "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";
SolverBudget Nodes(int64_t n)
{
    return {n};
}

// Plays a line as the mouse would: each move must be a drop the drop-target search offers at
// the target's corner, and goes through PlaceCard. Returns the last outcome, Lost at a move the
// rules refuse.
GameOutcome Replay(TableGrid& grid, const std::vector<GridMove>& line, MoveHistory& history)
{
    GameModel game;
    game.Deal(grid, 1);
    GameOutcome outcome = EvaluateEnd(grid);
    for (const GridMove& m : line) {
        const int held = PictureOf(grid.at(m.From));
        if (held < 0)
            return GameOutcome::Lost;
        const Point corner = CellCorner(m.To);
        if (FindDropTarget(grid, held, corner.X, corner.Y) != std::optional<Cell>(m.To))
            return GameOutcome::Lost;
        const auto placed = game.PlaceCard(m);
        if (!placed)
            return GameOutcome::Lost;
        outcome = placed->Outcome;
        grid = game.grid();
        history = game.history();
    }
    return outcome;
}

// grid with its rows taken in the order given: row r of the result is row order[r] of grid.
TableGrid WithRows(const TableGrid& grid, const std::array<int, GridRows>& order)
{
    TableGrid out;
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            out.set(c, r, grid.at(c, order[r]));
    return out;
}

std::vector<std::array<int, GridRows>> AllRowOrders()
{
    std::array<int, GridRows> order{0, 1, 2, 3};
    std::vector<std::array<int, GridRows>> all;
    do
        all.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    return all;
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

    void cardsInPlace_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("inPlace");
        QTest::newRow("won") << Won << 32;
        QTest::newRow("won with rows of mixed suits") << WonMixed << 32;
        QTest::newRow("a row counts up to its first wrong value") << Lost << 25;
        QTest::newRow("a row with an empty first cell counts nothing") << OneAceToGo << 24;
        QTest::newRow("a gap ends a row; what follows it does not count") << ThreeToGo << 22;
        QTest::newRow("the empty grid") << ". . . . . . . . . ./. . . . . . . . . ./"
                                           ". . . . . . . . . ./. . . . . . . . . ."
                                        << 0;
    }
    void cardsInPlace()
    {
        QFETCH(QString, grid);
        QFETCH(int, inPlace);
        const TableGrid g = gridtext::Parse(grid);
        QCOMPARE(CardsInPlace(g), inPlace);
        QCOMPARE(EvaluateEnd(g) == GameOutcome::Won, inPlace == 32);
    }

    void packedGridsUnpackToTheSameGrid()
    {
        for (int32_t table : {1, 2, 65535}) {
            const TableGrid grid = Played(table, 10, 1);
            QCOMPARE(gridtext::Format(Unpack(Pack(grid))), gridtext::Format(grid));
        }
        // Card 32 in the last cell takes the highest of the 192 bits; a grid without cards
        // keeps none.
        for (const char* grid : {". . . . . . . . . ./. . . . . . . . . ./"
                                 ". . . . . . . . . ./. . . . . . . . . 8H",
                                 Empty}) {
            const TableGrid g = gridtext::Parse(grid);
            QCOMPARE(gridtext::Format(Unpack(Pack(g))), gridtext::Format(g));
        }
        // Grids that differ in one card's cell pack differently.
        QVERIFY(!(Pack(Played(1, 10, 1)) == Pack(Played(1, 11, 1))));
    }

    void reachedPositionsKeepEachOnce()
    {
        // Enough positions for the table to grow several times.
        std::vector<TableGrid> grids;
        for (int32_t table = 1; table <= 20000; ++table)
            grids.push_back(Dealt(table));
        ReachedPositions reached;
        for (size_t i = 0; i < grids.size(); ++i)
            QCOMPARE(reached.add(Pack(grids[i]), int32_t(i) - 1, int32_t(i)), int32_t(i));
        for (const TableGrid& grid : grids)
            QCOMPARE(reached.add(Pack(grid), 0, 0), ReachedPositions::None);
        // Grown ahead of time, as a search with a deadline does, it still knows them all.
        reached.grow();
        QVERIFY(!reached.fullForNext());
        for (const TableGrid& grid : grids)
            QCOMPARE(reached.add(Pack(grid), 0, 0), ReachedPositions::None);
        QCOMPARE(reached.size(), int32_t(grids.size()));
        QCOMPARE(reached[7].Parent, 6);
        QCOMPARE(reached[7].Depth, 7);
        QCOMPARE(gridtext::Format(Unpack(reached[7].Grid)), gridtext::Format(grids[7]));
    }

    void scoreQueueTakesTheHighestScoreThenTheNewest()
    {
        ScoreQueue queue(100);
        queue.push(10, 1);
        queue.push(50, 2);
        queue.push(10, 3);
        QCOMPARE(queue.pop(), 2);
        queue.push(-40, 4);
        queue.push(100, 5);
        QCOMPARE(queue.pop(), 5);
        QCOMPARE(queue.pop(), 3);
        QCOMPARE(queue.pop(), 1);
        QCOMPARE(queue.pop(), 4);
        QVERIFY(queue.empty());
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

    // The aces can run round column 0 for ever, yet the search ends with a proof after each
    // position once: the gap and the three aces of column 0 in any of 4! orders, each with 1S
    // still in column 9 or moved into the gap.
    void aProofVisitsEachPositionOnce()
    {
        const SolveResult r = Solve(gridtext::Parse(Deadlocked), Nodes(1000000));
        QCOMPARE(r.Verdict, SolveVerdict::Unwinnable);
        QCOMPARE(r.Nodes, int64_t(2 * 24));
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
        const SolveResult a = Solve(Dealt(2), Nodes(8000));
        const SolveResult b = Solve(Dealt(2), Nodes(8000));
        QCOMPARE(a.Verdict, SolveVerdict::OutOfBudget);
        QCOMPARE(movetext::Join(a.Closest), movetext::Join(b.Closest));
        QCOMPARE(a.CardsInPlaceReached, b.CardsInPlaceReached);
        QCOMPARE(a.Nodes, b.Nodes);
    }

    // Against the plainest search on played positions small enough for it: the order of
    // expansion and the packed table of positions must not change the answer.
    void agreesWithAPlainSearch_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("moves");
        // Lost ones with up to some 9,000 positions to go through, and won ones.
        const std::pair<int, int> played[] = {{1234, 25}, {40000, 40}, {5, 15}, {2024, 25},
                                              {7, 25},    {5, 20},     {7, 10}, {17, 5}};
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

    // Whatever the solver's own order, a win that the plain depth-first search reaches within
    // 20,000 positions is found within the bench's 5,000,000 (and, as the search is built,
    // within 150,000): on tables where the ordered search alone wandered off past 130,000
    // positions, and on a sample of tables.
    void findsEveryEasyDepthFirstWin_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("depthFirstPositions"); // -1: not pinned
        const std::pair<int, int> wandering[] = {{2333, 107},   {1675, 580},   {26, 4888},
                                                 {1559, 14340}, {8746, 15222}, {16719, 19300}};
        for (auto [table, positions] : wandering)
            QTest::addRow("table %d", table) << table << positions;
        for (int table = 1; table <= MaxTableNumber; table += 2749)
            QTest::addRow("sample table %d", table) << table << -1;
    }
    void findsEveryEasyDepthFirstWin()
    {
        QFETCH(int, table);
        QFETCH(int, depthFirstPositions);
        TableGrid grid = Dealt(table);
        const std::optional<size_t> plain = DepthFirstWinAfter(grid, 20000);
        if (depthFirstPositions >= 0)
            QCOMPARE(int(plain.value_or(0)), depthFirstPositions);
        if (!plain)
            return;
        const SolveResult r = Solve(grid, Nodes(5000000));
        QCOMPARE(r.Verdict, SolveVerdict::Winnable);
        QVERIFY2(r.Nodes <= 150000, qPrintable(QString::number(r.Nodes)));
        MoveHistory history;
        QCOMPARE(Replay(grid, r.Line, history), GameOutcome::Won);
    }

    // Wins that lie far from where the ordered search looks (it reaches them only after millions
    // of positions), yet close to a plain depth-first search in another move order.
    void findsWinsFarFromTheOrderedSearch_data()
    {
        QTest::addColumn<int>("table");
        for (int table : {8439, 18773, 58093})
            QTest::addRow("table %d", table) << table;
    }
    void findsWinsFarFromTheOrderedSearch()
    {
        QFETCH(int, table);
        TableGrid grid = Dealt(table);
        const SolveResult r = Solve(grid, Nodes(5000000));
        QCOMPARE(r.Verdict, SolveVerdict::Winnable);
        QVERIFY2(r.Nodes <= 300000, qPrintable(QString::number(r.Nodes)));
        MoveHistory history;
        QCOMPARE(Replay(grid, r.Line, history), GameOutcome::Won);
    }

    // A plain pass that leaves legal moves out has not proved anything when it runs dry.
    void onlyAPassOfEveryMoveProvesThereIsNoWin_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<SolveVerdict>("verdict");
        QTest::newRow("every move") << int(PlainOrder::EveryMove) << SolveVerdict::Unwinnable;
        QTest::newRow("aces stay") << int(PlainOrder::AcesStay) << SolveVerdict::OutOfBudget;
        QTest::newRow("by card") << int(PlainOrder::ByCard) << SolveVerdict::OutOfBudget;
    }
    void onlyAPassOfEveryMoveProvesThereIsNoWin()
    {
        QFETCH(int, order);
        QFETCH(SolveVerdict, verdict);
        const SolveResult r =
            DepthFirst(gridtext::Parse(Deadlocked), Nodes(1000000), PlainOrder(order));
        QCOMPARE(r.Verdict, verdict);
        QVERIFY(r.Line.empty());
    }

    // No rule looks at which row is which: every order of a grid's rows is one position.
    void rowOrdersAreOnePosition()
    {
        const TableGrid grid = Played(2, 12, 5);
        ReachedPositions reached;
        for (const auto& order : AllRowOrders())
            reached.add(Pack(SortedRows(WithRows(grid, order))), 0, 0);
        QCOMPARE(reached.size(), 1);
        // Rows sorted by their cards from column 0: an empty first cell (0) comes first.
        const TableGrid sorted = SortedRows(gridtext::Parse(OneAceToGo));
        for (int r = 1; r < GridRows; ++r)
            QVERIFY(sorted.at(0, r - 1) <= sorted.at(0, r));
    }

    // From any order of the rows the search goes the same way, position for position, and its
    // line is played on the rows as they stand.
    void theSearchIgnoresTheOrderOfTheRows_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<SolveVerdict>("verdict");
        QTest::newRow("table 1") << gridtext::Format(Dealt(1)) << SolveVerdict::Winnable;
        QTest::newRow("table 3 after 8 moves")
            << gridtext::Format(Played(3, 8, 2)) << SolveVerdict::Winnable;
        QTest::newRow("round and round") << QString(Deadlocked) << SolveVerdict::Unwinnable;
    }
    void theSearchIgnoresTheOrderOfTheRows()
    {
        QFETCH(QString, grid);
        QFETCH(SolveVerdict, verdict);
        const TableGrid original = gridtext::Parse(grid);
        const SolveResult first = Solve(original, Nodes(100000));
        QCOMPARE(first.Verdict, verdict);
        for (const auto& order : AllRowOrders()) {
            TableGrid permuted = WithRows(original, order);
            const SolveResult r = Solve(permuted, Nodes(100000));
            QCOMPARE(r.Verdict, verdict);
            QCOMPARE(r.Nodes, first.Nodes);
            QCOMPARE(r.Line.size(), first.Line.size());
            MoveHistory history;
            QCOMPARE(Replay(permuted, r.Line, history),
                     verdict == SolveVerdict::Winnable ? GameOutcome::Won : GameOutcome::Playing);
        }
    }
};

QTEST_GUILESS_MAIN(TestSolver)
#include "tst_solver.moc"
