#include <QtTest>

#include "GridText.h"
#include "MoveHistory.h"
#include "MoveRules.h"

using namespace quindro;

namespace {

// Three independent legal moves on one position: A and B are twos onto their aces, C a three.
constexpr auto Dealt = "1C . 1S . 2S . . . . ./1D . . . . . . . . ./2C . . . . . . . . ./"
                       "2D 3C . . . . . . . .";

struct Fixture
{
    TableGrid grid = gridtext::Parse(Dealt);
    MoveHistory history;

    CardMove Place(const char* card, Cell from, Cell to)
    {
        Hold hold{true,
                  int16_t(from.Column * CellWidth),
                  int16_t(from.Row * CellHeight),
                  to.Column,
                  to.Row,
                  true};
        return PlaceCard(grid, hold, history, gridtext::ParseCard(card) - 1)->Move;
    }
    void PlaceA() { Place("2C", {0, 2}, {1, 0}); }
    void PlaceB() { Place("2D", {0, 3}, {1, 1}); }
    void PlaceC() { Place("2S", {4, 0}, {3, 0}); }
    QString Text() const { return gridtext::Format(grid); }
};

} // namespace

class TestMoveHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoRightAfterADealDoesNothing()
    {
        Fixture f;
        QCOMPARE(f.history.UndoRedo(f.grid, 0), std::nullopt);
        QCOMPARE(f.Text(), gridtext::Format(gridtext::Parse(Dealt)));
        QCOMPARE(f.history.HistoryPos(), int16_t(0));
        QVERIFY(!f.history.RedoAvailable());
    }

    void redoWithNothingToRedoDoesNothing()
    {
        Fixture f;
        f.PlaceA();
        const QString placed = f.Text();
        QCOMPARE(f.history.UndoRedo(f.grid, 1), std::nullopt);
        QCOMPARE(f.Text(), placed);
        QCOMPARE(f.history.HistoryPos(), int16_t(1));
    }

    void undoUndoRedoRedo()
    {
        Fixture f;
        f.PlaceA();
        f.PlaceB();
        const QString both = f.Text();

        QCOMPARE(f.history.UndoRedo(f.grid, 0),
                 (CardMove{int16_t(gridtext::ParseCard("2D") - 1), {0, 3}}));
        QVERIFY(f.history.RedoAvailable());
        QCOMPARE(f.history.UndoRedo(f.grid, 0),
                 (CardMove{int16_t(gridtext::ParseCard("2C") - 1), {0, 2}}));
        QCOMPARE(f.Text(), gridtext::Format(gridtext::Parse(Dealt)));
        QCOMPARE(f.history.HistoryPos(), int16_t(0));
        QVERIFY(f.history.RedoAvailable());

        QCOMPARE(f.history.UndoRedo(f.grid, 1),
                 (CardMove{int16_t(gridtext::ParseCard("2C") - 1), {1, 0}}));
        QVERIFY(f.history.RedoAvailable());
        QCOMPARE(f.history.UndoRedo(f.grid, 1),
                 (CardMove{int16_t(gridtext::ParseCard("2D") - 1), {1, 1}}));
        QCOMPARE(f.Text(), both);
        QVERIFY(!f.history.RedoAvailable());
        QCOMPARE(f.history.HistoryPos(), int16_t(2));
    }

    void anyNonZeroDirectionRedoes()
    {
        Fixture f;
        f.PlaceA();
        f.history.UndoRedo(f.grid, 0);
        QVERIFY(f.history.UndoRedo(f.grid, -7).has_value());
        QCOMPARE(f.history.HistoryPos(), int16_t(1));
    }

    void placingAfterAnUndoDropsTheRedoTail()
    {
        Fixture f;
        f.PlaceA();
        f.history.UndoRedo(f.grid, 0);
        f.PlaceC();
        QVERIFY(!f.history.RedoAvailable());
        QCOMPARE(f.history.Records(), (std::vector<MoveRecord>{{3, 0, 4, 0}}));
        QCOMPARE(f.history.HistoryPos(), int16_t(1));
    }

    void threePlacementsTwoUndosOnePlacement()
    {
        Fixture f;
        f.PlaceA();
        f.PlaceB();
        f.PlaceC();
        f.history.UndoRedo(f.grid, 0);
        f.history.UndoRedo(f.grid, 0);
        f.PlaceB();
        QCOMPARE(f.history.Records(), (std::vector<MoveRecord>{{1, 0, 0, 2}, {1, 1, 0, 3}}));
        QCOMPARE(f.history.HistoryPos(), int16_t(2));
        QVERIFY(!f.history.RedoAvailable());
    }

    void redoOfAWinningMoveIsJustAMove()
    {
        // Undo and redo never judge the position: the history only carries cards.
        TableGrid grid = gridtext::Parse("1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                                         "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H . 8H .");
        MoveHistory history;
        Hold hold{true, 8 * 71, 3 * 96, 7, 3, true};
        QCOMPARE(PlaceCard(grid, hold, history, gridtext::ParseCard("8H") - 1)->Outcome,
                 GameOutcome::Won);
        history.UndoRedo(grid, 0);
        QCOMPARE(history.UndoRedo(grid, 1),
                 (CardMove{int16_t(gridtext::ParseCard("8H") - 1), {7, 3}}));
        QVERIFY(!history.RedoAvailable());
    }

    void resetEmptiesEverything()
    {
        Fixture f;
        f.PlaceA();
        f.PlaceB();
        f.history.UndoRedo(f.grid, 0);
        f.history.ResetHistory();
        QCOMPARE(f.history.HistoryPos(), int16_t(0));
        QVERIFY(!f.history.RedoAvailable());
        QVERIFY(f.history.Records().empty());
    }

    void fullHistoryForgetsTheOldestMove()
    {
        // Filler records only need to be told apart; the last placement is the real one.
        TableGrid grid = gridtext::Parse(Dealt);
        MoveHistory history;
        for (int i = 0; i < 32767; ++i)
            history.AppendMove({int16_t(i % 2), 0}, {int16_t(1 - i % 2), 0});
        QCOMPARE(history.HistoryPos(), int16_t(32767));

        Fixture f;
        f.grid = grid;
        f.history = history;
        f.PlaceA();
        QCOMPARE(f.history.HistoryPos(), int16_t(32767));
        QCOMPARE(int(f.history.Records().size()), 32767);
        QCOMPARE(f.history.Records().back(), (MoveRecord{1, 0, 0, 2}));
        QCOMPARE(f.history.Records().front(), (MoveRecord{1, 0, 0, 0}));
        // The move itself was made, and is the first to come back.
        QCOMPARE(f.history.UndoRedo(f.grid, 0),
                 (CardMove{int16_t(gridtext::ParseCard("2C") - 1), {0, 2}}));
        QCOMPARE(f.Text(), gridtext::Format(gridtext::Parse(Dealt)));
    }
};

QTEST_GUILESS_MAIN(TestMoveHistory)
#include "tst_movehistory.moc"
