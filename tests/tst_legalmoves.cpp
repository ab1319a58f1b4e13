/*
 * Pins down how moves are found and makes the ways of choosing one agree with IsLegal.
 * Hand-written grids first fix the answers of MoveIntoGap, MoveOfCard and LegalMoves, with grids,
 * cells and moves written as text. Positions played on from dealt tables then go through the drop
 * search, the hint and GameModel's placement, while RuleMoves works out the expected list by brute
 * force. A cell is written column first, then row; a grid value of 0 is a gap, and a card's value
 * is its picture number plus one. The test class has no fields, so the cases share no state.
 */
#include "CardInfo.h"
#include "GameModel.h"
#include "GridText.h"
#include "Hint.h"
#include "LegalMoves.h"
#include "MoveRules.h"
#include "MoveText.h"
#include "Positions.h"

#include <QtTest>

#include <algorithm>

using namespace quindro;
using namespace positions;

namespace {

bool Contains(const MoveList& moves, const GridMove& m)
{
    return std::find(moves.begin(), moves.end(), m) != moves.end();
}

// Every cell of the grid in reading order.
std::vector<Cell> Cells()
{
    std::vector<Cell> cells;
    // The row is the outer loop, so the column runs fastest: index 9 is cell 9,0 and index 10 is
    // cell 0,1. RuleMoves needs this order, because its result is compared as text.
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c)
            cells.push_back({c, r});
    return cells;
}

// Every pair of cells the rule allows, by brute force over all of them, ordered as LegalMoves
// lists them: by gap, then by the cell the card comes from.
QString RuleMoves(const TableGrid& grid)
{
    QStringList moves;
    // The target is the outer loop, which gives the order by gap. Swapping the two loops would
    // find the same moves, but the text comparison with the joined list would fail.
    for (const Cell to : Cells())
        for (const Cell from : Cells())
            if (IsLegal(grid, {from, to}))
                moves << movetext::Text(GridMove{from, to});
    // A dash stands for no move, as in the expected columns below, so a position without moves
    // still compares equal.
    return moves.isEmpty() ? "-" : moves.join(' ');
}

} // namespace

class TestLegalMoves : public QObject
{
    Q_OBJECT

private slots:
    // A gap outside column 0 takes the card one higher in its left neighbour's suit, and a gap in
    // column 0 takes an ace from another column. Moves read source first: 5,2>3,0 takes the card
    // in column 5 of row 2 to column 3 of row 0.
    void moveIntoGap_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<QString>("move");

        QTest::newRow("the next card of the left neighbour's suit")
            << "1C 2C 3C . . . . . . ./. . . . . . . . . ./. . . . . 4C . . . ./. . . . . . . . . ."
            << "3,0"
            << "5,2>3,0";
        QTest::newRow("from column 9 of the first row into the last row")
            << ". . . . . . . . . 6H/. . . . . . . . . ./. . . . . . . . . ./. . . . 5H . . . . ."
            << "5,3"
            << "9,0>5,3";
        // 4S at 1,0 and 4C at 2,2 both come before 4D in reading order, so a search that matched
        // the value alone would stop at the wrong card.
        QTest::newRow("that suit's card, not another of the same value")
            << ". 4S . . . . . . . ./3D . . . . . . . . ./. . 4C . . . . . . ./. . . . . . . . 4D ."
            << "1,1"
            << "8,3>1,1";
        // An eight ends its suit, so nothing follows it, and the ace in the last row must not be
        // taken for the next card.
        QTest::newRow("left neighbour an eight: none")
            << "8S . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . 1H . . . . . . ."
            << "1,0"
            << "-";
        // 2C could go to 1,0, beside its ace. The gap asked about is 2,0, whose left neighbour is
        // that empty cell, so there is no suit or value to continue.
        QTest::newRow("left neighbour empty: none")
            << "1C . . . . . . . . ./. . . . . 2C . . . ./. . . . . . . . . ./. . . . . . . . . ."
            << "2,0"
            << "-";
        // 1H at 9,0 is read before 1D at 1,2. 1S stands in column 0 already and is no candidate.
        QTest::newRow("column 0: the first ace in reading order")
            << ". . . . . . . . . 1H/1S . . . . . . . . ./. 1D . . . . . . . ./. . . . . . . . . ."
            << "0,0"
            << "9,0>0,0";
        // 1S at 0,0 is the first ace read, but moving it to 0,1 would only open one cell of column
        // 0 to fill another, so the search goes on to 1C at 3,2.
        QTest::newRow("column 0: an ace already in column 0 is passed over")
            << "1S . . . . . . . . ./. . . . . . . . . ./. . . 1C . . . . . ./. . . . . . . . . ."
            << "0,1"
            << "3,2>0,1";
        QTest::newRow("column 0 of the last row takes an ace from above")
            << ". . . . . 1D . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ."
            << "0,3"
            << "5,0>0,3";
        QTest::newRow("column 0: the one ace left outside it, in the last cell")
            << "1C . . . . . . . . ./1S . . . . . . . . ./1D . . . . . . . . ./. . . . . . . . . 1H"
            << "0,3"
            << "9,3>0,3";
        QTest::newRow("column 0 of the empty grid before the first deal: none") << Empty << "0,0"
                                                                                << "-";
    }
    void moveIntoGap()
    {
        QFETCH(QString, grid);
        QFETCH(QString, gap);
        QFETCH(QString, move);
        // Both sides are compared as text, so a failure prints readable cells, and an empty answer
        // becomes the dash of the table above.
        QCOMPARE(movetext::Text(MoveIntoGap(gridtext::Parse(grid), movetext::ParseCell(gap))),
                 move);
    }

    // The same rule asked from the other side: the card is given and its target is sought. A card
    // other than an ace has at most one target, the cell right of its predecessor, while an ace
    // can have several in column 0 and gets the topmost.
    void moveOfCard_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("move");

        QTest::newRow("a two beside its ace")
            << "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "0,2"
            << "0,2>1,0";
        QTest::newRow("an eight beside its seven")
            << ". . . . . . . . . 8H/. . . . . . . . . ./. . . . . . . . . ./. . . . . . 7H . . ."
            << "9,0"
            << "9,0>7,3";
        QTest::newRow("cell right of the predecessor taken: none")
            << "1C 3S . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . ."
            << "0,2"
            << "-";
        // 4D stands at 9,1, with no cell to its right. The next cell in reading order, 0,2, is
        // empty, but a run does not wrap round into the following row.
        QTest::newRow("predecessor in column 9: none")
            << ". . . . . . . . . ./. . . . . . . . . 4D/. . 5D . . . . . . ./. . . . . . . . . ."
            << "2,2"
            << "-";
        // The cell right of the ace holds the two itself, so it is not a gap and the card stays.
        QTest::newRow("already beside its predecessor: none")
            << "1C 2C . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ."
            << "1,0"
            << "-";
        // 1,0 is free, but it lies beside 1C, the wrong suit for 2D. The cell beside 1D is taken
        // by 5H.
        QTest::newRow("the predecessor of its own suit only")
            << "1C . . . . . . . . ./1D 5H . . . . . . . ./. . . . . . . . . ./2D . . . . . . . . ."
            << "0,3"
            << "-";
        QTest::newRow("an ace: the first empty cell of column 0, top row first")
            << "5S . . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./. . . 1H . . . . . ."
            << "3,3"
            << "3,3>0,1";
        // This answer differs from MoveIntoGap's on purpose: an ace in column 0 may move within
        // it, but is not offered when the gap is asked. checkGap and intoCell below both allow for
        // that.
        QTest::newRow("an ace in column 0: to another empty cell of it")
            << "1C . . . . . . . . ./. . . . . . . . . ./5S . . . . . . . . ./. . . . . . . . . ."
            << "0,0"
            << "0,0>0,1";
        QTest::newRow("an ace with column 0 full: none")
            << "5S . . . . . . . . ./6S . . . . . . . . ./7S . . . 1C . . . . ./8S . . . . . . . . "
               "."
            << "4,2"
            << "-";
    }
    void moveOfCard()
    {
        QFETCH(QString, grid);
        QFETCH(QString, cell);
        QFETCH(QString, move);
        QCOMPARE(movetext::Text(MoveOfCard(gridtext::Parse(grid), movetext::ParseCell(cell))),
                 move);
    }

    void legalMoves_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("moves");

        // Eight gaps, three of them fillable. 1,0 takes 2C from 8,0; 0,1 takes any of the four
        // aces, listed in reading order of their cells; 6,3 follows 7H and takes 8H from 9,3. The
        // gaps at 7,2, 8,2 and 9,2 lie behind 8D, and 7,3 and 8,3 each have an empty cell on their
        // left.
        QTest::newRow("by gap in reading order, column 0 with all four aces")
            << "1C . 3C 4C 5C 6C 7C 8C 2C 1S/. 2S 3S 4S 5S 6S 7S 8S 1D 1H/"
               "2D 3D 4D 5D 6D 7D 8D . . ./2H 3H 4H 5H 6H 7H . . . 8H"
            << "8,0>1,0 0,0>0,1 9,0>0,1 8,1>0,1 9,1>0,1 9,3>6,3";
        QTest::newRow("gaps only after eights and gaps: none") << Lost << "-";
        QTest::newRow("the empty grid before the first deal: none") << Empty << "-";
    }
    void legalMoves()
    {
        QFETCH(QString, grid);
        QFETCH(QString, moves);
        QCOMPARE(movetext::Join(LegalMoves(gridtext::Parse(grid))), moves);
    }

    // The list, the gap's card and the card's cell against the mouse's own rule, on dealt and
    // played positions: every listed move is a drop the mouse allows at the target's corner,
    // every drop the mouse allows anywhere is listed, and the two single answers are listed.
    void agreesWithTheDropRule_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("moves");
        for (int table : {1, 2, 345, 1422, 65535})
            for (int moves : {0, 5, 20, 60})
                QTest::addRow("table %d after %d moves", table, moves) << table << moves;
    }
    void agreesWithTheDropRule()
    {
        QFETCH(int, table);
        QFETCH(int, moves);
        // The last argument depends on the row alone, for instance 2 * 31 + 5 = 67 for table 2
        // after 5 moves, so the rows do not all share one value.
        const TableGrid grid = Played(table, moves, unsigned(table * 31 + moves));
        const MoveList legal = LegalMoves(grid);
        for (const GridMove& m : legal) {
            QCOMPARE(grid.at(m.To), int16_t(0));
            QVERIFY2(grid.at(m.From) != 0, qPrintable(movetext::Text(m)));
            // The drop search takes a picture number, which is one less than the value in the
            // grid.
            const int held = grid.at(m.From) - 1;
            const Point p = CellCorner(m.To);
            // With no target found, value_or gives the source cell. That holds a card while the
            // target is a gap, so the comparison is sure to fail, and it prints both cells.
            QCOMPARE(movetext::Text(FindDropTarget(grid, held, p.X, p.Y).value_or(m.From)),
                     movetext::Text(m.To));
        }
        for (int16_t r = 0; r < GridRows; ++r)
            for (int16_t c = 0; c < GridColumns; ++c) {
                const Cell cell{c, r};
                if (grid.at(cell) == 0) {
                    checkGap(grid, legal, cell);
                    continue;
                }
                checkCard(grid, legal, cell);
                for (int16_t tr = 0; tr < GridRows; ++tr)
                    for (int16_t tc = 0; tc < GridColumns; ++tc) {
                        const Point p = CellCorner({tc, tr});
                        // The search may answer with a cell other than the one whose corner the
                        // card is held at, so the answer itself is looked up in the list.
                        if (auto to = FindDropTarget(grid, grid.at(cell) - 1, p.X, p.Y))
                            QVERIFY2(Contains(legal, {cell, *to}),
                                     qPrintable(movetext::Text(GridMove{cell, *to})));
                    }
            }
    }

    // Every way a move is chosen, against the rule: the list of legal moves, the drop search at
    // the corner of every cell and at its middle, the keys' card and gap, the hint and the
    // placement itself, on positions reached by legal play from dealt tables.
    void everyPathChoosesWhatTheRuleAllows_data()
    {
        QTest::addColumn<int>("moves");
        for (int moves : {0, 5, 20, 60, 150})
            QTest::addRow("forty tables after %d moves", moves) << moves;
    }
    void everyPathChoosesWhatTheRuleAllows()
    {
        QFETCH(int, moves);
        // The bound gives exactly forty tables, 1, 1638 and so on up to 63844. The next would be
        // 65481, past 40 * 1637 = 65480.
        for (int table = 1; table <= 40 * 1637; table += 1637) {
            const TableGrid grid = Played(table, moves, unsigned(table + moves));
            const QString where = QString("table %1: %2").arg(table).arg(gridtext::Format(grid));
            const MoveList legal = LegalMoves(grid);
            // Compared as one string, so a missing move, an extra one and a wrong order all fail
            // here.
            QCOMPARE(movetext::Join(legal), RuleMoves(grid));
            for (const Cell cell : Cells()) {
                const int16_t card = grid.at(cell);
                const auto fromCell = [&](const GridMove& m) { return m.From == cell; };
                // Leaves out aces that would go from column 0 to column 0. LegalMoves lists them
                // but MoveIntoGap does not offer them, so counting them would expect an answer
                // where there is none.
                const auto intoCell = [&](const GridMove& m) {
                    return m.To == cell && (cell.Column > 0 || m.From.Column > 0);
                };
                if (card == 0) {
                    const std::optional<GridMove> fill = MoveIntoGap(grid, cell);
                    QVERIFY2(!fill || IsLegal(grid, *fill), qPrintable(where));
                    QCOMPARE(fill.has_value(), std::any_of(legal.begin(), legal.end(), intoCell));
                    continue;
                }
                const std::optional<GridMove> own = MoveOfCard(grid, cell);
                QVERIFY2(!own || IsLegal(grid, *own), qPrintable(where));
                QCOMPARE(own.has_value(), std::any_of(legal.begin(), legal.end(), fromCell));
                // Two grips for each cell: the card's corner on the cell's corner, and the card
                // shifted by 35 and 48, about half a cell each way, where several cells lie
                // equally near.
                for (const Cell at : Cells())
                    for (const QPointF inside : {QPointF(0, 0), QPointF(35, 48)}) {
                        const Point corner = CellCorner(at);
                        const std::optional<Cell> to = FindDropTarget(
                            grid, PictureOf(card), corner.X + inside.x(), corner.Y + inside.y());
                        QVERIFY2(!to || IsLegal(grid, {cell, *to}), qPrintable(where));
                    }
            }
            // Held with its corner on its target's corner, every legal move's card is offered it.
            for (const GridMove& m : legal) {
                const Point corner = CellCorner(m.To);
                QCOMPARE(FindDropTarget(grid, PictureOf(grid.at(m.From)), corner.X, corner.Y),
                         std::optional<Cell>(m.To));
            }
            const std::optional<GridMove> hint = SuggestMove(grid, SolverBudget{2000});
            // The hint must exist exactly when a legal move does, so a search stopped by its
            // budget still has to name one.
            QCOMPARE(hint.has_value(), !legal.empty());
            QVERIFY2(!hint || IsLegal(grid, *hint), qPrintable(where));
            checkPlacements(grid, legal);
        }
    }

    void applyMoveCarriesTheCard()
    {
        TableGrid grid = gridtext::Parse(
            "1C . . . . . . . . ./. . . . . . . . . ./2C . . . . . . . . ./. . . . . . . . . .");
        // A move is written source first: the two at 0,2 goes to 1,0, and its old cell must come
        // out empty.
        ApplyMove(grid, {{0, 2}, {1, 0}});
        QCOMPARE(gridtext::Format(grid),
                 QString("1C 2C . . . . . . . ./. . . . . . . . . ./. . . . . . . . . ./"
                         ". . . . . . . . . ."));
    }

private:
    // The game places exactly the moves the rule allows: each legal one, and none of a sample
    // of others between a card and a gap.
    static void checkPlacements(const TableGrid& grid, const MoveList& legal)
    {
        const std::vector<Cell> cells = Cells();
        std::vector<GridMove> tried(legal.begin(), legal.end());
        // Adds 14 * 6 = 84 pairs spread over the grid, whatever the cells hold. j stays between 1
        // and 36 and the grid has 40 cells, so source and target are never the same cell. A
        // sampled pair may happen to be legal, which is why IsLegal judges each one.
        for (size_t k = 0; k < cells.size(); k += 3)
            for (size_t j = 1; j < cells.size(); j += 7)
                tried.push_back({cells[k], cells[(k + j) % cells.size()]});
        for (const GridMove& m : tried) {
            // A fresh model for each try, so an earlier placement cannot change the grid or add to
            // the count of records.
            GameModel game;
            game.Deal(grid, 1);
            const bool placed = game.PlaceCard(m).has_value();
            QVERIFY2(placed == IsLegal(grid, m), qPrintable(movetext::Text(m)));
            QCOMPARE(int(game.history().Records().size()), placed ? 1 : 0);
            if (!placed)
                QCOMPARE(gridtext::Format(game.grid()), gridtext::Format(grid));
        }
    }

    static void checkGap(const TableGrid& grid, const MoveList& legal, Cell gap)
    {
        const std::optional<GridMove> fill = MoveIntoGap(grid, gap);
        if (fill) {
            QVERIFY2(Contains(legal, *fill), qPrintable(movetext::Text(*fill)));
            // A fill for a gap in column 0 has to come from another column.
            QVERIFY(fill->From.Column > 0 || gap.Column > 0);
        }
        // Outside column 0 the gap's card is the only one listed for it.
        if (gap.Column > 0) {
            // A card has one successor, so a gap right of it is listed once or not at all. Column
            // 0 is left out because several aces may be listed for one gap there.
            const auto into = std::count_if(legal.begin(), legal.end(),
                                            [&](const GridMove& m) { return m.To == gap; });
            QCOMPARE(int(into), fill ? 1 : 0);
        }
    }

    static void checkCard(const TableGrid& grid, const MoveList& legal, Cell cell)
    {
        const std::optional<GridMove> own = MoveOfCard(grid, cell);
        const auto listed = std::count_if(legal.begin(), legal.end(),
                                          [&](const GridMove& m) { return m.From == cell; });
        if (own)
            QVERIFY2(Contains(legal, *own), qPrintable(movetext::Text(*own)));
        // Only the presence of a move is compared: an ace can be listed once for each gap of
        // column 0, while MoveOfCard names a single target.
        QCOMPARE(own.has_value(), listed > 0);
    }
};

// No window is opened here, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TestLegalMoves)
#include "tst_legalmoves.moc"
