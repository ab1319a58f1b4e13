/*
 * Checks the rules of the card game: where a dragged card may drop, whether a grid is won, lost or
 * still open, and what a placement does to the model. The drop and end checks call free functions
 * on a parsed grid, fed with rows by the matching _data functions; the placement checks go through
 * GameModel, which adds the history and the in-play state. Both sides rest on one rule: a card
 * fits the empty cell right of the card one lower in its suit, and an ace fits an empty cell of
 * column 0.
 */
#include <QtTest>

#include "CardInfo.h"
#include "GameModel.h"
#include "GridText.h"
#include "MoveRules.h"
#include "Positions.h"

using namespace quindro;

using OptionalCell = std::optional<Cell>;
// The expected drop target is a test data column; an empty optional there means that no cell is
// offered.
Q_DECLARE_METATYPE(OptionalCell)
Q_DECLARE_METATYPE(GameOutcome)

namespace {
// Won as it stands: the values rise from one to eight in columns 0 to 7, and columns 8 and 9 are
// empty.
constexpr auto Complete = "1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                          "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .";

OptionalCell At(int column, int row)
{
    // Braces refuse to narrow an int, hence the casts; callers can then write plain numbers.
    return Cell{int16_t(column), int16_t(row)};
}
} // namespace

class TestMoveRules : public QObject
{
    Q_OBJECT

private slots:
    // The cell under the held card's corner decides which neighbours are looked at as
    // predecessors: its own row and the row below, from one column left to one column right. The
    // target is the empty cell right of the one that matches.
    void findDropTarget_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("held");
        // Pixels of the held card's top left corner. The rows fit cells 71 wide and 96 high: 639
        // is 9 * 71 and so column 9, 288 is 3 * 96 and so row 3.
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<OptionalCell>("target");

        // The held card still stands in its own cell somewhere in the grid.
        QTest::newRow("two on its ace's cell: right of it")
            << "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 10.0 << 20.0 << At(1, 0);
        // 80 / 71 gives column 1, the empty target itself, with the ace on its left at (0, 0).
        QTest::newRow("corner inside the drop cell: left neighbour is the predecessor")
            << "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 80.0 << 5.0 << At(1, 0);
        // The corner is in column 0 and the 4 in column 1, so the 5 lands two columns right of its
        // corner.
        QTest::newRow("right neighbour is the predecessor")
            << ". 4D . . . . . . . ./. . . . . . . . . ./5D . . . . . . . . ./. . . . . . . . . ."
            << "5D" << 0.0 << 0.0 << At(2, 0);
        QTest::newRow("right-below is the predecessor")
            << ". . . . . . . . . ./. 4D . . . . . . . ./5D . . . . . . . . ./. . . . . . . . . ."
            << "5D" << 0.0 << 0.0 << At(2, 1);
        QTest::newRow("below is the predecessor")
            << ". . . . . . . . . ./4D . . . . . . . . ./. . . . . . . . 5D ./. . . . . . . . . ."
            << "5D" << 0.0 << 0.0 << At(1, 1);
        // The corner is in column 1, so the 4 on (0, 1) lies down and to the left, and the target
        // is straight below the corner.
        QTest::newRow("left-below is the predecessor")
            << ". . . . . . . . . ./4D . . . . . . . . ./. . . . . . . . 5D ./. . . . . . . . . ."
            << "5D" << 71.0 << 0.0 << At(1, 1);
        // Only an ace can be offered two cells: table 2 as dealt, its first column empty in rows
        // 1 and 2.
        QTest::newRow("first candidate wins over a later one, on a dealt table")
            << "7D 6S 8H 8D 1S 1C 4H . 5H 2S/. 6H 3S 5D 6C 1H 7C . 6D 2C/"
               ". 3C 3D 4S 7H . 1D 2D . 8C/5C 4D . 3H . 5S 4C 8S 2H 7S"
            << "1S" << 0.0 << 96.0 << At(0, 1);
        QTest::newRow("same value, other suit: nothing")
            << "1S . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 0.0 << 0.0 << OptionalCell{};
        // The 3 of spades stands on (1, 0), the one cell the ace would open.
        QTest::newRow("drop cell taken: nothing")
            << "1C 3S . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 0.0 << 0.0 << OptionalCell{};
        // The 5 of spades beside the corner is no predecessor of the 3 of clubs, so the row below
        // decides: the 2 of clubs on (8, 1) opens (9, 1).
        QTest::newRow("corner in column 9: only column 9 offered, row below")
            << ". . . . . . . . 5S ./. . . . . . . . 2C ./3C . . . . . . . . ./. . . . . . . . . ."
            << "3C" << 639.0 << 0.0 << At(9, 1);
        QTest::newRow("predecessor in column 9: there is no cell right of it")
            << ". . . . . . . . . 4D/. . . . . . . . . ./5D . . . . . . . . ./. . . . . . . . . ."
            << "5D" << 639.0 << 0.0 << OptionalCell{};
        // The 2 on (7, 0) would open (8, 0), but that lies left of the corner's column, where the
        // targets begin.
        QTest::newRow("corner in column 9: column 8 itself is never offered")
            << ". . . . . . . 2C . ./. . . . . . . . . ./3C . . . . . . . . ./. . . . . . . . . ."
            << "3C" << 639.0 << 0.0 << OptionalCell{};
        QTest::newRow("ace in column 0 of row 3: row below clamps to row 3")
            << "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "1C" << 0.0 << 288.0 << At(0, 3);
        // Rows 1 and 2 of column 0 are free, yet neither is offered: only the corner's row and the
        // one below it count, and below row 3 there is none.
        QTest::newRow("ace in row 3 with that cell taken: no other row is offered")
            << "1C . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ."
            << "1C" << 0.0 << 288.0 << OptionalCell{};
        QTest::newRow("ace with base row and row below empty: base row")
            << ". . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . 1D"
            << "1D" << 0.0 << 96.0 << At(0, 1);
        // 96 / 96 is row 1, where the 5 of spades stands, so the ace moves on to row 2.
        QTest::newRow("ace: the row below when the base row's cell is taken")
            << ". . . . . . . . . ./5S . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . 1D"
            << "1D" << 0.0 << 96.0 << At(0, 2);
        QTest::newRow("ace rule ignores suits")
            << ". . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . 1H"
            << "1H" << 10.0 << 10.0 << At(0, 0);
        // The ace rule applies to a corner in column 0. This one is in column 1, so (0, 1) and (0,
        // 2) are not offered although both are empty.
        QTest::newRow("ace from column 1: the left candidates try no ace rule")
            << ". . . . . . . . . ./. 7C . . . . . . . ./. 7C . . . . . . . ./. . . . . . . . . 1H"
            << "1H" << 71.0 << 96.0 << OptionalCell{};
        QTest::newRow("ace with its corner in column 1 and the first column empty: nothing")
            << ". . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . 1H"
            << "1H" << 71.0 << 96.0 << OptionalCell{};
        // The cell right of the ace is (1, 0), where the held 2 itself stands, so letting go over
        // its own place gives no move.
        QTest::newRow("never its own cell")
            << "1C 2C . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 71.0 << 0.0 << OptionalCell{};
        // A half goes to the even neighbour: 70.5 becomes 70, one short of column 1. From column 0
        // the ace on (2, 0) is two columns off and out of reach. Rounding up to 71 would give
        // column 1 and the target (3, 0).
        QTest::newRow("70.5 rounds to 70: still column 0, too far from the ace")
            << ". . 1C . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 70.5 << 0.0 << OptionalCell{};
        QTest::newRow("71.5 rounds to 72: column 1, next to the ace")
            << ". . 1C . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "2C" << 71.5 << 0.0 << At(3, 0);
    }
    void findDropTarget()
    {
        QFETCH(QString, grid);
        QFETCH(QString, held);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(OptionalCell, target);
        // FindDropTarget takes the held card as one less than the number ParseCard gives, hence
        // the subtraction.
        const OptionalCell found =
            FindDropTarget(gridtext::Parse(grid), gridtext::ParseCard(held) - 1, left, top);
        // Compared first because a failed QCOMPARE leaves the function. Past this line either both
        // optionals are set or both are empty, so found can be dereferenced under the check of
        // target.
        QCOMPARE(found.has_value(), target.has_value());
        if (target) {
            QCOMPARE(found->Column, target->Column);
            QCOMPARE(found->Row, target->Row);
        }
    }

    // Complete rows win. Otherwise one legal move anywhere keeps the game Playing, and none at all
    // makes it Lost. A gap in column 0 waits for an ace; a gap further right needs a card before
    // it that has a successor, so one after an eight or after another gap is dead.
    void evaluateEnd_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<GameOutcome>("outcome");
        QTest::newRow("all rows ace to eight") << Complete << GameOutcome::Won;
        // The win asks for the values 1 to 8 in each row; the mixed suits do not matter, although
        // they do for a single placement.
        QTest::newRow("rows mixing suits still win")
            << "1C 2S 3D 4H 5C 6S 7D 8H . ./1S 2D 3H 4C 5S 6D 7H 8C . ./"
               "1D 2H 3C 4S 5D 6H 7C 8S . ./1H 2C 3S 4D 5H 6C 7S 8D . ."
            << GameOutcome::Won;
        // The ace on (9, 0) can still go to the empty (0, 0).
        QTest::newRow("empty first cell does not pass, and leaves a move")
            << ". 2C 3C 4C 5C 6C 7C 8C . 1C/1S 2S 3S 4S 5S 6S 7S 8S . ./"
               "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."
            << GameOutcome::Playing;
        // The gap on (2, 0) follows the 2 of clubs, and the 3 of clubs on (9, 0) fits it.
        QTest::newRow("empty cell right of a low card")
            << "1C 2C . 4C 5C 6C 7C 8C . 3C/1S 2S 3S 4S 5S 6S 7S 8S . ./"
               "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."
            << GameOutcome::Playing;
        // The 2 and 3 of clubs are swapped, so the first row is not complete, and columns 8 and 9
        // hold only dead gaps.
        QTest::newRow("gaps only after eights and gaps")
            << "1C 3C 2C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
               "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."
            << GameOutcome::Lost;
        QTest::newRow("blocked gaps in the middle of the rows")
            << "1C 2C 3C 8C . . 4C 5C 6C 7C/1S 2S 3S 8S . . 4S 5S 6S 7S/"
               "1D 2D 3D 8D . . 4D 5D 6D 7D/1H 2H 3H 8H . . 4H 5H 6H 7H"
            << GameOutcome::Lost;
        // The gap on (9, 0) follows the ace of spades on (8, 0) and takes the 2 of spades from (0,
        // 1). The check must look at the last column to find it.
        QTest::newRow("the only move goes from column 8 into column 9")
            << "1C 2C 3C 4C 5C 6C 7C 8C 1S ./2S 3S 4S 5S 6S 7S 8S . . ./"
               "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."
            << GameOutcome::Playing;
        // The first seven cards of row 0 are in order, so a win check that stopped before column 7
        // would pass this grid. The 8 of clubs can still step into (7, 0).
        QTest::newRow("wrong only in column 7")
            << "1C 2C 3C 4C 5C 6C 7C . 8C ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
               "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."
            << GameOutcome::Playing;
        // The first three rows are complete. In the last one the ace on (8, 3) can still fill the
        // empty (0, 3).
        QTest::newRow("wrong only in row 3")
            << "1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
               "1D 2D 3D 4D 5D 6D 7D 8D . ./. 2H 3H 4H 5H 6H 7H 8H 1H ."
            << GameOutcome::Playing;
        // The gap on (6, 3) follows the 4 of hearts and takes the 5 from (7, 3). A search that
        // left out the last row would call this lost.
        QTest::newRow("a gap after a low card in the last row")
            << "1C 2C 3C 8C . . 4C 5C 6C 7C/1S 2S 3S 8S . . 4S 5S 6S 7S/"
               "1D 2D 3D 8D . . 4D 5D 6D 7D/1H 2H 3H 8H . 4H . 5H 6H 7H"
            << GameOutcome::Playing;
    }
    void evaluateEnd()
    {
        QFETCH(QString, grid);
        QFETCH(GameOutcome, outcome);
        QCOMPARE(EvaluateEnd(gridtext::Parse(grid)), outcome);
    }

    void placeCardMovesTheNumberAndRecordsIt()
    {
        GameModel game;
        game.Deal(gridtext::Parse("1C . . . . . . . . ./. . . . . . . . . ./"
                                  "2C . . . . . . . . ./. . . . . . . . . ."),
                  1);
        const auto placed = game.PlaceCard({{0, 2}, {1, 0}});
        // Leaves the test on a refusal, so the dereferences below have a value to read.
        QVERIFY(placed);
        QCOMPARE(gridtext::Format(game.grid()),
                 QString("1C 2C . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./"
                         ". . . . . . . . . ."));
        // The move names the card by its picture, 1 for the 2 of clubs, and the cell it went to.
        QCOMPARE(placed->Move, (CardMove{1, {1, 0}}));
        QCOMPARE(placed->Outcome, GameOutcome::Playing);
        // Target first, then source: to (1, 0), from (0, 2).
        QCOMPARE(game.history().Records(), (std::vector<MoveRecord>{{1, 0, 0, 2}}));
        QVERIFY(game.inPlay());
    }

    void placeCardRefusesAnUnsoundPlacement_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("targetColumn");
        // The 2 of clubs is to go from (0, 2) to the right of its ace.
        QTest::newRow("the target cell is taken")
            << "1C 5S . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << 1;
        // The 2 stands on (9, 2) here, so the source (0, 2) is empty.
        QTest::newRow("no card on the cell it is to come from")
            << "1C . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . 2C/. . . . . . . . . ."
            << 1;
        // (2, 0) is empty, but its left neighbour (1, 0) is a gap, which has no successor.
        QTest::newRow("an empty target the rule does not allow: not right of the ace")
            << "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << 2;
        // Columns run from 0 to 9, so 10 is the first one past the edge.
        QTest::newRow("a target outside the grid")
            << "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << 10;
    }
    void placeCardRefusesAnUnsoundPlacement()
    {
        QFETCH(QString, grid);
        QFETCH(int, targetColumn);
        GameModel game;
        game.Deal(gridtext::Parse(grid), 1);
        // A refusal is an empty optional. It must leave no trace, so the grid is then compared
        // with the deal and the history must hold no record.
        QVERIFY(!game.PlaceCard({{0, 2}, {int16_t(targetColumn), 0}}));
        QCOMPARE(gridtext::Format(game.grid()), gridtext::Format(gridtext::Parse(grid)));
        QVERIFY(game.history().Records().empty());
    }

    void placeCardAfterTheEndIsRefused()
    {
        // The one legal move of a table that then has none, then a move of the lost table.
        GameModel game;
        game.Deal(gridtext::Parse(positions::NearlyLost), 1);
        // The placement itself is accepted and recorded; its outcome is what ends play.
        QCOMPARE(game.PlaceCard({{5, 3}, {2, 3}})->Outcome, GameOutcome::Lost);
        QVERIFY(!game.inPlay());
        // Kept to show that the refused move changes no cell; the history likewise stays at the
        // one record.
        const QString lost = gridtext::Format(game.grid());
        QVERIFY(!game.PlaceCard({{3, 0}, {4, 0}}));
        QCOMPARE(gridtext::Format(game.grid()), lost);
        QCOMPARE(int(game.history().Records().size()), 1);
    }

    void placeCardThatCompletesTheRowsWins()
    {
        GameModel game;
        game.Deal(gridtext::Parse("1C 2C 3C 4C 5C 6C 7C . 8C ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                                  "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."),
                  1);
        // The eight closes the one gap inside the four rows, so the placement reports Won and
        // stops play in the same call.
        QCOMPARE(game.PlaceCard({{8, 0}, {7, 0}})->Outcome, GameOutcome::Won);
        QVERIFY(!game.inPlay());
    }
};

QTEST_GUILESS_MAIN(TestMoveRules)
#include "tst_moverules.moc"
