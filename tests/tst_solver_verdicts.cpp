// The verdict file that ships with the game, written by decide_tables: every table has a
// verdict, a sample of the won tables is won again and played through the rules, and the
// smallest proofs of no win are checked by a plain search written here.
#include "TableVerdicts.h"

#include "CardsInPlace.h"
#include "Deal.h"
#include "LegalMoves.h"
#include "MoveRules.h"
#include "PlainSearches.h"
#include "Positions.h"
#include "Solver.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <set>

using namespace quindro;
using namespace positions;
using namespace plainsearch;

namespace {

const verdicts::Verdicts& Shipped()
{
    static const verdicts::Verdicts all = verdicts::Read(QUINDRO_VERDICTS_FILE);
    return all;
}

// Every move must be one the rules offer in that position.
GameOutcome PlayThroughTheRules(TableGrid grid, const std::vector<GridMove>& line)
{
    for (const GridMove& m : line) {
        const MoveList legal = LegalMoves(grid);
        if (std::find(legal.begin(), legal.end(), m) == legal.end())
            return GameOutcome::Lost;
        ApplyMove(grid, m);
    }
    return EvaluateEnd(grid);
}

} // namespace

Q_DECLARE_METATYPE(SolveVerdict)

class TestSolverVerdicts : public QObject
{
    Q_OBJECT

private slots:
    void everyTableHasAVerdict()
    {
        const verdicts::Verdicts& all = Shipped();
        QVERIFY(!all.Checked.empty());
        int missing = 0;
        for (int32_t table = 1; table <= MaxTableNumber; ++table)
            missing += all.verdict(table) ? 0 : 1;
        QCOMPARE(missing, 0);
        for (const auto& [table, e] : all.Tables) {
            QVERIFY(table >= 1 && table <= MaxTableNumber);
            QVERIFY(e.Positions >= 1);
        }
    }

    void theFileSaysHowToMakeIt()
    {
        QFile file(QUINDRO_VERDICTS_FILE);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(200);
        QVERIFY(header.startsWith("# "));
        QVERIFY(header.contains("make decide"));
    }

    // Re-solved within the positions the file gives, and played move by move through the rules.
    void wonTablesAreWonThroughTheRules_data()
    {
        QTest::addColumn<int>("table");
        for (int table = 1; table <= MaxTableNumber; table += 4099)
            if (!Shipped().Tables.count(table))
                QTest::addRow("table %d", table) << table;
    }
    void wonTablesAreWonThroughTheRules()
    {
        QFETCH(int, table);
        QCOMPARE(Shipped().verdict(table), std::optional(SolveVerdict::Winnable));
        const int64_t positions = Shipped().Checked.front().Positions;
        const TableGrid grid = Dealt(table);
        const SolveResult r = Solve(grid, {positions});
        QCOMPARE(r.Verdict, SolveVerdict::Winnable);
        QVERIFY(!r.Line.empty());
        QCOMPARE(PlayThroughTheRules(grid, r.Line), GameOutcome::Won);
    }

    // The smallest proofs in the file, against every position reachable, found the plainest way.
    void unwinnableTablesHaveNoWin_data()
    {
        QTest::addColumn<int>("table");
        for (int table : {22072, 11130, 345, 43490, 52351, 33892, 20037})
            QTest::addRow("table %d", table) << table;
    }
    void unwinnableTablesHaveNoWin()
    {
        QFETCH(int, table);
        QCOMPARE(Shipped().verdict(table), std::optional(SolveVerdict::Unwinnable));
        QCOMPARE(WinReachable(Dealt(table), 500000), std::optional(false));
    }
};

QTEST_GUILESS_MAIN(TestSolverVerdicts)
#include "tst_solver_verdicts.moc"
