/*
 * Plays short games on hand-written positions and checks what undo, redo and a reset do to the
 * cards, the history and the notices sent to listeners. GameModel turns a placement into a record
 * in its MoveHistory; UndoRedo moves the history's cursor over those records and carries the card
 * back or forth. HistoryPos counts the moves that are made at the moment, so the records beyond it
 * are the ones redo can still reach. Cells are written column first, then row, while the grid text
 * lists the rows from row 0 on, parted by slashes.
 */
#include <QtTest>

#include "GameModel.h"
#include "GridText.h"
#include "MoveHistory.h"

using namespace quindro;

// addColumn and QFETCH carry these types through Qt's meta-type system, which must know them
// first. The macro specialises a Qt template, so it stands at global scope.
Q_DECLARE_METATYPE(quindro::Cell)
Q_DECLARE_METATYPE(quindro::GameOutcome)

namespace {

// Three independent legal moves on one position: A and B are twos onto their aces, C a three.
constexpr auto Dealt = "1C . 1S . 2S . . . . ./1D . . . . . . . . ./2C . . . . . . . . ./"
                       "2D 3C . . . . . . . .";

int16_t PictureOf(const char* card)
{
    // The qualified name is needed: unqualified, the lookup would stop at this function in the
    // unnamed namespace and not reach the one in quindro.
    return quindro::PictureOf(gridtext::ParseCard(card));
}

// The game on that position, its moves made and taken back as the window makes them.
struct Fixture
{
    GameModel game;
    QList<bool> redoHeard; // whenever redo came or went
    // The state last heard. It starts false because a fresh deal has nothing to redo.
    bool redoOffered = false;

    Fixture()
    {
        // Dealt before the listener is set, so redoHeard holds only what later moves cause.
        game.Deal(gridtext::Parse(Dealt), 1);
        // The lambda keeps a pointer to this fixture, so a Fixture must stay where it was built
        // and not be copied.
        game.onChange([this](const GameChange&) {
            // A change that leaves redo as it was adds nothing: two undos in a row give one true,
            // not two. The assignment yields the new state, which is what gets appended.
            if (game.RedoAvailable() != redoOffered)
                redoHeard << (redoOffered = game.RedoAvailable());
        });
    }
    // Dereferences the result unchecked, so it is only for moves the game accepts; a refused one
    // gives an empty optional.
    CardMove Place(Cell from, Cell to) { return game.PlaceCard({from, to})->Move; }
    void PlaceA() { Place({0, 2}, {1, 0}); }
    void PlaceB() { Place({0, 3}, {1, 1}); }
    // The 2 of spades goes one column left, next to its ace on (2, 0), and uses no cell that
    // PlaceA or PlaceB touches.
    void PlaceC() { Place({4, 0}, {3, 0}); }
    const MoveHistory& history() const { return game.history(); }
    QString Text() const { return gridtext::Format(game.grid()); }
};

} // namespace

class TestMoveHistory : public QObject
{
    Q_OBJECT

private slots:
    void undoRightAfterADealDoesNothing()
    {
        Fixture f;
        QCOMPARE(f.game.UndoRedo(Direction::Undo), std::nullopt);
        QCOMPARE(f.Text(), gridtext::Format(gridtext::Parse(Dealt)));
        QCOMPARE(f.history().HistoryPos(), int16_t(0));
        QVERIFY(!f.game.RedoAvailable());
        QVERIFY(f.redoHeard.isEmpty());
    }

    void redoWithNothingToRedoDoesNothing()
    {
        Fixture f;
        f.PlaceA();
        const QString placed = f.Text();
        // One record and the cursor at 1: nothing lies beyond it, so redo gives an empty optional
        // and moves no card.
        QCOMPARE(f.game.UndoRedo(Direction::Redo), std::nullopt);
        QCOMPARE(f.Text(), placed);
        QCOMPARE(f.history().HistoryPos(), int16_t(1));
    }

    void undoUndoRedoRedo()
    {
        Fixture f;
        f.PlaceA();
        f.PlaceB();
        const QString both = f.Text();

        // The extra parentheses keep the macro from splitting the braces at their commas. Undo
        // runs newest first, so the 2 of diamonds goes home before the 2 of clubs, and the result
        // names the card and the cell it arrives at.
        QCOMPARE(f.game.UndoRedo(Direction::Undo), (CardMove{PictureOf("2D"), {0, 3}}));
        QVERIFY(f.game.RedoAvailable());
        QCOMPARE(f.game.UndoRedo(Direction::Undo), (CardMove{PictureOf("2C"), {0, 2}}));
        QCOMPARE(f.Text(), gridtext::Format(gridtext::Parse(Dealt)));
        QCOMPARE(f.history().HistoryPos(), int16_t(0));
        QVERIFY(f.game.RedoAvailable());

        // Redo replays the older move first and reports the target cells this time. It stays on
        // offer until the cursor is back at 2.
        QCOMPARE(f.game.UndoRedo(Direction::Redo), (CardMove{PictureOf("2C"), {1, 0}}));
        QVERIFY(f.game.RedoAvailable());
        QCOMPARE(f.game.UndoRedo(Direction::Redo), (CardMove{PictureOf("2D"), {1, 1}}));
        QCOMPARE(f.Text(), both);
        QVERIFY(!f.game.RedoAvailable());
        QCOMPARE(f.history().HistoryPos(), int16_t(2));
        // Told once when the first undo offered redo, once when the last redo took it away.
        QCOMPARE(f.redoHeard, (QList<bool>{true, false}));
    }

    void redoAfterAnUndoMovesTheCursorOn()
    {
        Fixture f;
        f.PlaceA();
        f.game.UndoRedo(Direction::Undo);
        QVERIFY(f.game.UndoRedo(Direction::Redo).has_value());
        QCOMPARE(f.history().HistoryPos(), int16_t(1));
    }

    void placingAfterAnUndoDropsTheRedoTail()
    {
        Fixture f;
        f.PlaceA();
        f.game.UndoRedo(Direction::Undo);
        // The cursor stands at 0 with A's record beyond it. C's record takes its place, so there
        // is nothing left to redo and the cursor goes to 1.
        f.PlaceC();
        QVERIFY(!f.game.RedoAvailable());
        // A record lists the target before the source: to (3, 0), from (4, 0).
        QCOMPARE(f.history().Records(), (std::vector<MoveRecord>{{3, 0, 4, 0}}));
        QCOMPARE(f.history().HistoryPos(), int16_t(1));
        QCOMPARE(f.redoHeard, (QList<bool>{true, false}));
    }

    void threePlacementsTwoUndosOnePlacement()
    {
        Fixture f;
        f.PlaceA();
        f.PlaceB();
        f.PlaceC();
        f.game.UndoRedo(Direction::Undo);
        f.game.UndoRedo(Direction::Undo);
        // The two undos left the cursor at 1, with B and C beyond it. Placing B by hand is the
        // very move redo would make, yet it counts as a new one: C is dropped and two records
        // remain.
        f.PlaceB();
        QCOMPARE(f.history().Records(), (std::vector<MoveRecord>{{1, 0, 0, 2}, {1, 1, 0, 3}}));
        QCOMPARE(f.history().HistoryPos(), int16_t(2));
        QVERIFY(!f.game.RedoAvailable());
    }

    void redoOfAWinningMoveIsJustAMove()
    {
        // Undo and redo never judge the position: the history only carries cards.
        GameModel game;
        game.Deal(gridtext::Parse("1C 2C 3C 4C 5C 6C 7C 8C . ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                                  "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H . 8H ."),
                  1);
        QCOMPARE(game.PlaceCard({{8, 3}, {7, 3}})->Outcome, GameOutcome::Won);
        QVERIFY(!game.inPlay());
        game.UndoRedo(Direction::Undo);
        QVERIFY(game.inPlay());
        // The four rows are complete again after this, but unlike the placement above it does not
        // end play.
        QCOMPARE(game.UndoRedo(Direction::Redo), (CardMove{PictureOf("8H"), {7, 3}}));
        QVERIFY(!game.RedoAvailable());
        QVERIFY(game.inPlay());
    }

    void undoAfterTheEndPlaysOn_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<Cell>("from");
        QTest::addColumn<Cell>("to");
        QTest::addColumn<GameOutcome>("outcome");
        // The 8 of clubs steps left from column 8 to column 7 and completes the one unfinished
        // row.
        QTest::newRow("a win") << "1C 2C 3C 4C 5C 6C 7C . 8C ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                                  "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . ."
                               << Cell{8, 0} << Cell{7, 0} << GameOutcome::Won;
        // Once the 3 of hearts has moved, the gaps are columns 4 and 5 of each row. One follows an
        // eight, which has no successor, the other follows a gap, so no card fits.
        QTest::newRow("a dead end") << "1C 2C 3C 8C . . 4C 5C 6C 7C/1S 2S 3S 8S . . 4S 5S 6S 7S/"
                                       "1D 2D 3D 8D . . 4D 5D 6D 7D/1H 2H . 8H . 3H 4H 5H 6H 7H"
                                    << Cell{5, 3} << Cell{2, 3} << GameOutcome::Lost;
    }
    void undoAfterTheEndPlaysOn()
    {
        QFETCH(QString, grid);
        QFETCH(Cell, from);
        QFETCH(Cell, to);
        QFETCH(GameOutcome, outcome);
        GameModel game;
        QList<bool> inPlayHeard; // whenever play began or ended
        bool inPlay = false;
        // Set before the deal, unlike in Fixture, so the first true in the list is the deal
        // starting play.
        game.onChange([&](const GameChange&) {
            if (game.inPlay() != inPlay)
                inPlayHeard << (inPlay = game.inPlay());
        });
        game.Deal(gridtext::Parse(grid), 7);
        // Read before the move, while the card still stands on its source cell.
        const int16_t picture = quindro::PictureOf(game.grid().at(from));
        QCOMPARE(game.PlaceCard({from, to})->Outcome, outcome);
        QCOMPARE(inPlayHeard, (QList<bool>{true, false}));
        QCOMPARE(game.UndoRedo(Direction::Undo), (CardMove{picture, from}));
        QCOMPARE(gridtext::Format(game.grid()), gridtext::Format(gridtext::Parse(grid)));
        QVERIFY(game.inPlay());
        QVERIFY(game.RedoAvailable());
        QCOMPARE(inPlayHeard, (QList<bool>{true, false, true}));
        // The same move again ends the game again.
        QCOMPARE(game.PlaceCard({from, to})->Outcome, outcome);
        QCOMPARE(inPlayHeard, (QList<bool>{true, false, true, false}));
        // The number given to the deal outlasts the end, the undo and the second end.
        QCOMPARE(game.TableNumber(), 7);
    }

    void resetEmptiesEverything()
    {
        Fixture f;
        f.PlaceA();
        f.PlaceB();
        f.game.UndoRedo(Direction::Undo);
        // The undo left one record on each side of the cursor, so the reset has both kinds to
        // clear. It must also notify, or the listener would go on offering redo.
        f.game.ResetHistory();
        QCOMPARE(f.history().HistoryPos(), int16_t(0));
        QVERIFY(!f.game.RedoAvailable());
        QVERIFY(f.history().Records().empty());
        QCOMPARE(f.redoHeard, (QList<bool>{true, false}));
    }

    void theHistoryKeepsCellsAndGivesTheMoveBackAndForth()
    {
        MoveHistory history;
        // AppendMove takes the target first: the card went from (7, 2) to (3, 1). Undo therefore
        // gives the move from (3, 1) to (7, 2), and redo the same pair turned round.
        history.AppendMove({3, 1}, {7, 2});
        QCOMPARE(history.UndoRedo(Direction::Undo), (std::optional<GridMove>{{{3, 1}, {7, 2}}}));
        QCOMPARE(history.UndoRedo(Direction::Undo), std::nullopt);
        QCOMPARE(history.UndoRedo(Direction::Redo), (std::optional<GridMove>{{{7, 2}, {3, 1}}}));
        QCOMPARE(history.UndoRedo(Direction::Redo), std::nullopt);
    }

    void fullHistoryForgetsTheOldestMove()
    {
        // Filler records only need to be told apart; the last one is the real placement.
        MoveHistory history;
        // 32767 is the largest int16_t, the type of the cursor. Even turns store {0, 0, 1, 0} and
        // odd ones {1, 0, 0, 0}, so neighbouring records differ.
        for (int i = 0; i < 32767; ++i)
            history.AppendMove({int16_t(i % 2), 0}, {int16_t(1 - i % 2), 0});
        QCOMPARE(history.HistoryPos(), int16_t(32767));
        history.AppendMove({1, 0}, {0, 2});
        QCOMPARE(history.HistoryPos(), int16_t(32767));
        QCOMPARE(int(history.Records().size()), 32767);
        QCOMPARE(history.Records().back(), (MoveRecord{1, 0, 0, 2}));
        // The record of turn 0 has been pushed out and that of turn 1 now leads.
        QCOMPARE(history.Records().front(), (MoveRecord{1, 0, 0, 0}));
        // The newest move is the first to come back.
        QCOMPARE(history.UndoRedo(Direction::Undo), (std::optional<GridMove>{{{1, 0}, {0, 2}}}));
    }

    void aFullHistoryStillTakesBackTheLastPlacement()
    {
        // An ace carried down column 0 and back until the history is full, then a two onto it.
        constexpr auto AceAndTwo = "1C . . . . . . . . ./. . . . . . . . . ./"
                                   "2C . . . . . . . . ./. . . . . . . . . .";
        GameModel game;
        game.Deal(gridtext::Parse(AceAndTwo), 1);
        // 32768 moves are one more than the history holds. The number is also even, so the ace
        // ends on (0, 0), where it was dealt, and the two can go to its right.
        for (int i = 0; i < 32768; ++i)
            game.PlaceCard(i % 2 ? GridMove{{0, 1}, {0, 0}} : GridMove{{0, 0}, {0, 1}});
        QCOMPARE(game.history().HistoryPos(), int16_t(32767));
        game.PlaceCard({{0, 2}, {1, 0}});
        QCOMPARE(game.history().HistoryPos(), int16_t(32767));
        QCOMPARE(game.UndoRedo(Direction::Undo), (CardMove{PictureOf("2C"), {0, 2}}));
        QCOMPARE(gridtext::Format(game.grid()), gridtext::Format(gridtext::Parse(AceAndTwo)));
    }
};

QTEST_GUILESS_MAIN(TestMoveHistory)
#include "tst_movehistory.moc"
