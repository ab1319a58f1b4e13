// The hint's further searches: what the first order does not win within one search's positions,
// another order may, or a search one move on; its win gives the move.
#include "Hint.h"
#include "LegalMoves.h"
#include "MoveText.h"
#include "Positions.h"
#include "Solver.h"

#include <QtTest>

using namespace quindro;
using namespace positions;

class TestSolverHint : public QObject
{
    Q_OBJECT

private slots:
    void anotherOrderWinsWhereTheFirstDoesNot_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("firstOrderMove"); // towards its closest position
        QTest::addColumn<QString>("winningMove");
        // Table 68: the third order wins within 69,329 positions.
        QTest::newRow("table 68") << 68 << 2 << "7,1>4,1"
                                  << "3,3>2,0";
        // Table 61: the second order wins, its line starting as the first order's way did.
        QTest::newRow("table 61") << 61 << 1 << "4,1>1,3"
                                  << "4,1>1,3";
    }
    void anotherOrderWinsWhereTheFirstDoesNot()
    {
        QFETCH(int, table);
        QFETCH(int, order);
        QFETCH(QString, firstOrderMove);
        QFETCH(QString, winningMove);
        TableGrid grid = Dealt(table);
        const SolverBudget one{150000};
        QCOMPARE(Solve(grid, one, HintOrders[0]).Verdict, SolveVerdict::OutOfBudget);
        QCOMPARE(Solve(grid, one, HintOrders[order]).Verdict, SolveVerdict::Winnable);
        // With the positions of one search only, the hint is the first order's best way.
        QCOMPARE(movetext::Text(SuggestMove(grid, one)), firstOrderMove);
        const std::optional<GridMove> hint = SuggestMove(grid, {450000});
        QCOMPARE(movetext::Text(hint), winningMove);
        // The win stays within reach.
        ApplyMove(grid, *hint);
        QCOMPARE(Solve(grid, one, HintOrders[order]).Verdict, SolveVerdict::Winnable);
    }

    // Table 557: no order wins from the deal within one search's positions, but a search from
    // the position after its second legal move wins within 73,320.
    void aSearchOneMoveOnWins()
    {
        TableGrid grid = Dealt(557);
        const SolverBudget one{150000};
        for (const SearchOrders& orders : HintOrders)
            QCOMPARE(Solve(grid, one, orders).Verdict, SolveVerdict::OutOfBudget);
        const std::optional<GridMove> hint = SuggestMove(grid, {1000000});
        QCOMPARE(movetext::Text(hint), QString("5,2>4,0"));
        QCOMPARE(movetext::Text(LegalMoves(grid)[1]), QString("5,2>4,0"));
        ApplyMove(grid, *hint);
        QCOMPARE(Solve(grid, one).Verdict, SolveVerdict::Winnable);
    }
};

QTEST_GUILESS_MAIN(TestSolverHint)
#include "tst_solver_hint.moc"
