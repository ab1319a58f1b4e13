/*
 * Checks how a table number becomes a deal: card numbering, the mapping between pixels and cells,
 * the range of the random draws, and the grid that DealGrid fills from them. Cases that need exact
 * cells pass a ScriptedDraws, whose queued values place the first cards; the others run on a real
 * RandomSource. The repeat and golden cases rest on DealGrid seeding its source with the table
 * number, so that the grid and the generator's state afterwards follow from that number alone.
 * Grids are compared as gridtext strings, with a slash between rows and a dot for an empty cell.
 */
#include <QtTest>

#include <deque>

#include "CardInfo.h"
#include "Deal.h"
#include "GridText.h"
#include "RandomSource.h"
#include "TableGrid.h"

using namespace quindro;

namespace {

// Hands out the draws it was given, then real ones so that a deal can finish.
class ScriptedDraws : public DrawSource
{
public:
    explicit ScriptedDraws(std::deque<double> draws) : m_draws(std::move(draws)) {}
    // Only records the number and leaves the queue alone, so draws scripted before DealGrid
    // survive the seeding it does.
    void ResetAndSeed(int32_t numTable) override { seeds.push_back(numTable); }
    double Draw() override
    {
        // A deal takes at least 64 draws, two for each of 32 cards, so a short script needs this
        // fallback. m_rest never receives the table number.
        if (m_draws.empty())
            return m_rest.Draw();
        const double d = m_draws.front();
        m_draws.pop_front();
        return d;
    }
    std::vector<int32_t> seeds;

private:
    std::deque<double> m_draws;
    RandomSource m_rest;
};

// Each card number once, eight empty cells.
QString GridFault(const TableGrid& grid)
{
    // Index 0 counts empty cells, the rest count each card. Ten columns by four rows make 40
    // cells, and 32 cards leave 8 empty.
    std::array<int, CardCount + 1> seen{};
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            ++seen[grid.at(c, r)];
    if (seen[0] != 8)
        return QString("%1 empty cells").arg(seen[0]);
    for (int n = 1; n <= CardCount; ++n)
        if (seen[n] != 1)
            return QString("card %1 stands %2 times").arg(n).arg(seen[n]);
    // An empty string means the grid has no fault; the caller tests for that.
    return {};
}

} // namespace

class TestDeal : public QObject
{
    Q_OBJECT

private slots:
    void cardInfo_data()
    {
        QTest::addColumn<int>("cardNumber");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("suit");
        QTest::newRow("ace of clubs") << 1 << 1 << 1;
        QTest::newRow("eight of clubs") << 8 << 8 << 1;
        QTest::newRow("ace of spades") << 9 << 1 << 2;
        QTest::newRow("five of diamonds") << 21 << 5 << 3;
        QTest::newRow("eight of hearts") << 32 << 8 << 4;
    }
    void cardInfo()
    {
        QFETCH(int, cardNumber);
        QFETCH(int, value);
        QFETCH(int, suit);
        // Value and Suit take a zero-based card. Card 21 is passed as 20, which is 2 * 8 + 4,
        // hence suit 3 and value 5.
        QCOMPARE(int(Value(cardNumber - 1)), value);
        QCOMPARE(int(Suit(cardNumber - 1)), suit);
    }

    void cellOfPosition_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // Cells are 71 wide and 96 high. The position is rounded to a whole pixel before the
        // division, with halves going to the even neighbour.
        QTest::newRow("last pixel of the first cell") << 70.0 << 95.0 << 0 << 0;
        QTest::newRow("first pixel of the next cell") << 71.0 << 96.0 << 1 << 1;
        QTest::newRow("70.5 rounds to even 70") << 70.5 << 0.0 << 0 << 0;
        QTest::newRow("71.5 rounds to even 72") << 71.5 << 0.0 << 1 << 0;
        QTest::newRow("95.5 rounds up to 96") << 0.0 << 95.5 << 0 << 1;
        QTest::newRow("70.6 rounds up to 71") << 70.6 << 0.0 << 1 << 0;
        // The last valid cell is (9, 3), yet 720 / 71 gives column 10 and 400 / 96 gives row 4, so
        // callers have to check the range themselves.
        QTest::newRow("beyond the grid is not clamped") << 720.0 << 400.0 << 10 << 4;
    }
    void cellOfPosition()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, column);
        QFETCH(int, row);
        QCOMPARE(CellOfPosition(x, y), (Cell{int16_t(column), int16_t(row)}));
    }

    void cellCorner()
    {
        const Point p = CellCorner({9, 3});
        QCOMPARE(p.X, 639.0);
        QCOMPARE(p.Y, 288.0);
    }

    void emptyBeforeTheFirstDeal()
    {
        QCOMPARE(TableGrid{}, Parse(". . . . . . . . . ./. . . . . . . . . ./"
                                    ". . . . . . . . . ./. . . . . . . . . ."));
    }

    void drawsStayInRange()
    {
        RandomSource random;
        random.SeedFromTimeOfDay(43210.5f);
        for (int i = 0; i < 100000; ++i) {
            const double d = random.Draw();
            // 1.0 itself must stay out: scaled by ten columns it would give column 10, one past
            // the last. Seventeen digits keep a value just below 1 from being printed as 1.
            QVERIFY2(d >= 0.0 && d < 1.0, qPrintable(QString::number(d, 'g', 17)));
        }
    }

    void seedFromTimeOfDayVaries()
    {
        RandomSource morning, evening;
        morning.SeedFromTimeOfDay(30000.0f);
        evening.SeedFromTimeOfDay(70000.0f);
        QVERIFY(morning.Draw() != evening.Draw());
    }

    void tableNumberBounds_data()
    {
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("tableNumber");
        QTest::newRow("zero") << 0.0 << 1;
        QTest::newRow("just under one") << 0.99999 << 65535;
        QTest::newRow("largest double below one") << std::nextafter(1.0, 0.0) << 65535;
        // The rows agree with the whole part of draw * 65535, plus 1: a half gives 32767.5, cut to
        // 32767, then 32768.
        QTest::newRow("a half") << 0.5 << 32768;
    }
    void tableNumberBounds()
    {
        QFETCH(double, draw);
        QFETCH(int, tableNumber);
        ScriptedDraws draws({draw});
        QCOMPARE(NewTableNumber(draws), tableNumber);
    }

    void boundaryDrawsPickCorners_data()
    {
        QTest::addColumn<double>("draw");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("zero: first cell") << 0.0 << 0 << 0;
        QTest::newRow("0.99999: last cell") << 0.99999 << 9 << 3;
    }
    // 0.99999 scales to 9.9999 and 3.99996, which are cut to column 9 and row 3. Card 2's pair,
    // 0.15 and 0.3, points at (1, 1), which is free in both rows of the data.
    void boundaryDrawsPickCorners()
    {
        QFETCH(double, draw);
        QFETCH(int, column);
        QFETCH(int, row);
        // Card 1 goes where the first pair points; card 2 is then dealt from fresh draws.
        ScriptedDraws draws({draw, draw, 0.15, 0.3});
        TableGrid grid;
        DealGrid(grid, draws, 7);
        QCOMPARE(int(grid.at(column, row)), 1);
        // One deal seeds the source exactly once, with the table number it was given.
        QCOMPARE(draws.seeds, std::vector<int32_t>{7});
    }

    // A hit on a taken cell discards both coordinates and draws a new pair. If the row were drawn
    // first, 0.75 and 0.5 would put card 2 at column 5, row 3.
    void takenCellIsDrawnAgainColumnFirst()
    {
        // Card 2 first hits card 1's cell (0, 0), then draws column 0.75 -> 7, row 0.5 -> 2.
        ScriptedDraws draws({0.0, 0.0, 0.0, 0.0, 0.75, 0.5, 0.3, 0.9});
        TableGrid grid;
        DealGrid(grid, draws, 1);
        QCOMPARE(int(grid.at(0, 0)), 1);
        QCOMPARE(int(grid.at(7, 2)), 2);
        QCOMPARE(int(grid.at(3, 3)), 3);
    }

    void everyTableNumberDealsAValidGrid()
    {
        RandomSource random;
        TableGrid grid;
        // Grid and generator are reused from table to table, so a card left over from the previous
        // deal would upset the counts.
        for (int32_t n = 1; n <= MaxTableNumber; ++n) {
            DealGrid(grid, random, n);
            const QString fault = GridFault(grid);
            if (!fault.isEmpty())
                QFAIL(qPrintable(QString("table %1: %2").arg(n).arg(fault)));
        }
    }

    void sameTableSameGridWhateverCameBefore_data()
    {
        QTest::addColumn<int>("tableNumber");
        QTest::newRow("1") << 1;
        QTest::newRow("4242") << 4242;
        QTest::newRow("65535") << 65535;
    }
    void sameTableSameGridWhateverCameBefore()
    {
        QFETCH(int, tableNumber);
        RandomSource random;
        random.SeedFromTimeOfDay(1234.0f);
        TableGrid first, second;
        DealGrid(first, random, tableNumber);
        // Read before NewTableNumber, which takes a draw and so moves the state on.
        const uint64_t stateAfterFirst = random.state();
        const int32_t nextAfterFirst = NewTableNumber(random);

        // Another seed, 17 extra draws and a deal of table 999 bring the generator and the second
        // grid to the repeat deal with a different past.
        random.SeedFromTimeOfDay(80000.0f);
        for (int i = 0; i < 17; ++i)
            random.Draw();
        DealGrid(second, random, 999);
        DealGrid(second, random, tableNumber);
        QCOMPARE(gridtext::Format(second), gridtext::Format(first));
        QCOMPARE(random.state(), stateAfterFirst);
        QCOMPARE(NewTableNumber(random), nextAfterFirst);
    }

    void goldenDeals_data()
    {
        QTest::addColumn<int>("tableNumber");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("nextTable");
        QTest::newRow("1") << 1
                           << QString("4C 1H 5D 4S 2H 8C . 7H 7C 6S/7S 5C 7D 2S 6D 5S 4H 3C 1S 1C/"
                                      "5H 8S . 6H . 3D 4D 8H . 1D/. 6C 8D 2D 3H . 3S . . 2C")
                           << 32416;
        QTest::newRow("65535") << 65535
                               << QString(
                                      "8D 3S . 1C . . 6C . 5S 1S/7D . 2D 8C 8H 7C 5H 7H 5C 4H/"
                                      ". 2S 6D 3D 1H 8S 4C 2H 2C 3C/6H 7S 4D 3H 4S . 1D 5D 6S .")
                               << 42506;
    }
    void goldenDeals()
    {
        QFETCH(int, tableNumber);
        QFETCH(QString, grid);
        QFETCH(int, nextTable);
        RandomSource random;
        TableGrid dealt;
        DealGrid(dealt, random, tableNumber);
        QCOMPARE(gridtext::Format(dealt), grid);
        // The next table number also depends on how many draws the deal used, so it catches a
        // change in drawing that the grid alone might not show.
        QCOMPARE(NewTableNumber(random), nextTable);
    }

private:
    // Kept outside the slots section, so Qt Test does not run it as a test.
    static TableGrid Parse(const QString& text) { return gridtext::Parse(text); }
};

QTEST_GUILESS_MAIN(TestDeal)
#include "tst_deal.moc"
