#include "AddressSpace.h"
#include "GridText.h"
#include "Hint.h"
#include "LegalMoves.h"
#include "MoveRules.h"
#include "MoveText.h"
#include "Positions.h"
#include "Solver.h"

#include <QtTest>

#include <algorithm>

using namespace quindro;
using namespace positions;

namespace {

// 7S goes home; first comes the gap after it, which 8S may take.
constexpr auto OneSevenToGo = "1C 2C 3C 4C 5C 6C 7C 8C 7S ./1S 2S 3S 4S 5S 6S . 8S . ./"
                              "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";

// Names only the node count; the deadline keeps the default of SolverBudget.
SolverBudget Nodes(int64_t n)
{
    return {n};
}

} // namespace

class TestHint : public QObject
{
    Q_OBJECT

private slots:
    void withOneMoveLeftTheHintIsThatMove_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("move");
        // In the second row 7S stands at column 8, row 0 and belongs in the gap at 6,1, while 8S
        // at 7,1 may also go to 9,0.
        QTest::newRow("an ace into column 0, the last of four moves") << OneAceToGo << "9,3>0,3";
        QTest::newRow("a seven home, after a move into the gap it leaves")
            << OneSevenToGo << "8,0>6,1";
    }
    void withOneMoveLeftTheHintIsThatMove()
    {
        QFETCH(QString, grid);
        QFETCH(QString, move);
        TableGrid g = gridtext::Parse(grid);
        // With a single legal move any hint would be right; a second one makes the choice count.
        QVERIFY(LegalMoves(g).size() > 1);
        const std::optional<GridMove> hint = SuggestMove(g, Nodes(1000));
        QCOMPARE(movetext::Text(hint), move);
        ApplyMove(g, *hint);
        QCOMPARE(EvaluateEnd(g), GameOutcome::Won);
    }

    void theHintKeepsAWinReachable_data()
    {
        QTest::addColumn<int>("table");
        for (int table : {1, 2, 4, 8, 10, 65535})
            QTest::addRow("table %d", table) << table;
    }
    void theHintKeepsAWinReachable()
    {
        QFETCH(int, table);
        TableGrid grid = Dealt(table);
        // Without this a deal not solved within the budget would blame the hint for a win that was
        // never found.
        QCOMPARE(Solve(grid, Nodes(300000)).Verdict, SolveVerdict::Winnable);
        const std::optional<GridMove> hint = SuggestMove(grid, Nodes(300000));
        QVERIFY(hint);
        QVERIFY(IsLegal(grid, *hint));
        ApplyMove(grid, *hint);
        QCOMPARE(Solve(grid, Nodes(300000)).Verdict, SolveVerdict::Winnable);
    }

    // Taking every hint from the deal to the end wins the game.
    void followingTheHintsWins_data()
    {
        QTest::addColumn<int>("table");
        for (int table : {3, 8})
            QTest::addRow("table %d", table) << table;
    }
    void followingTheHintsWins()
    {
        QFETCH(int, table);
        TableGrid grid = Dealt(table);
        for (int moves = 0; EvaluateEnd(grid) == GameOutcome::Playing; ++moves) {
            // Ends a chain of hints that goes round in circles. The count is tested before each
            // hint, so 200 may be played and the next one fails.
            QVERIFY2(moves < 200, "no end after 200 hints");
            const std::optional<GridMove> hint = SuggestMove(grid, Nodes(100000));
            QVERIFY(hint);
            QVERIFY(IsLegal(grid, *hint));
            ApplyMove(grid, *hint);
        }
        QCOMPARE(EvaluateEnd(grid), GameOutcome::Won);
    }

    void withoutAWinTheMoveTowardsTheMostCardsInPlace()
    {
        const TableGrid grid = gridtext::Parse(Deadlocked);
        QCOMPARE(Solve(grid, Nodes(100000)).Verdict, SolveVerdict::Unwinnable);
        // A lost position still gets a hint: from column 9 to column 0 of row 1.
        QCOMPARE(movetext::Text(SuggestMove(grid, Nodes(100000))), QString("9,1>0,1"));
    }

    void withNoLegalMoveNoHint_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::newRow("lost") << Lost;
        QTest::newRow("the empty grid before the first deal") << Empty;
    }
    void withNoLegalMoveNoHint()
    {
        QFETCH(QString, grid);
        // A missing move is written as a dash.
        QCOMPARE(movetext::Text(SuggestMove(gridtext::Parse(grid), Nodes(100000))), QString("-"));
    }

    void aBudgetTooSmallStillGivesALegalMove()
    {
        const TableGrid grid = Dealt(2);
        // Nothing reached beyond the grid: the first legal move.
        QCOMPARE(movetext::Text(SuggestMove(grid, Nodes(1))), movetext::Text(LegalMoves(grid)[0]));
        // Fifty nodes do not settle which move comes out, so only its legality is asked.
        const std::optional<GridMove> hint = SuggestMove(grid, Nodes(50));
        QVERIFY(hint);
        QVERIFY(IsLegal(grid, *hint));
    }

    // The player waits 200 ms for a hint at most. Table 3470 resists every search of a hint,
    // so, given far more positions than it could reach, the game's hint budget ends at its
    // deadline alone, a move to suggest still in hand.
    void theHintAnswersWithin200MillisecondsOnASlowSearch()
    {
        using namespace std::chrono;
        const TableGrid grid = Dealt(3470);
        const auto asked = steady_clock::now();
        SolverBudget budget = HintBudget();
        budget.Nodes = 1'000'000'000;
        const std::optional<GridMove> hint = SuggestMove(grid, budget);
        const auto waited = duration_cast<milliseconds>(steady_clock::now() - asked);
        QVERIFY(hint);
        QVERIFY(IsLegal(grid, *hint));
        const QByteArray took = QByteArray::number(qint64(waited.count())) + " ms";
        // The searches ran until the deadline: they cannot finish sooner on this table.
        QVERIFY2(waited >= milliseconds(200), took);
        // A search notices the deadline within a few hundred moves; the rest is slack for a
        // loaded machine.
        QVERIFY2(waited < milliseconds(200 + 300), took);
    }

    // Without the memory for its searches the hint gives none, and the next one, with memory
    // again, is the hint as before.
    void aHintWithoutMemoryGivesNone_data()
    {
        QTest::addColumn<int>("table");
        // Tables no search has decided: a hint spends its whole budget on them.
        QTest::newRow("table 3470") << 3470;
        QTest::newRow("table 4040") << 4040;
    }
    void aHintWithoutMemoryGivesNone()
    {
        QFETCH(int, table);
        if (addressspace::Sanitized())
            QSKIP("AddressSanitizer ends the process at an allocation that fails");
        const TableGrid grid = Dealt(table);
        // A small search first, so that what it lets go of cannot feed the starved one.
        const std::optional<GridMove> before = SuggestMove(grid, Nodes(1000));
        QVERIFY(before);
        std::optional<GridMove> starved;
        {
            const addressspace::Limit limit(64 * 1024);
            QVERIFY(limit.set());
            starved = SuggestMove(grid, Nodes(HintNodes));
        }
        QCOMPARE(movetext::Text(starved), QString("-"));
        QCOMPARE(movetext::Text(SuggestMove(grid, Nodes(1000))), movetext::Text(before));
    }
};

QTEST_GUILESS_MAIN(TestHint)
#include "tst_hint.moc"
