#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "AddressSpace.h"
#include "DropMarker.h"
#include "FocusFrame.h"
#include "GameDriver.h"
#include "Positions.h"
#include "Glide.h"
#include "LegalMoves.h"
#include "ShownHint.h"
#include "Solver.h"
#include "TableGate.h"

using namespace quindro;
using driver::Game;
using driver::OpenMenu;
using driver::PressKeys;

using gridtext::Picture;
using positions::NearlyLost;
using positions::NearlyWon;

namespace {

// Three legal moves: 4C right of 3C, 2C right of 1C, 2H right of 1H. Only the last keeps a win.
constexpr auto ThreeWays = "3C . 3H 4C 5C 6C 7C 8C 1C ./1S 2S 3S 4S 5S 6S 7S 8S 2C 2H/"
                           "1D 2D 3D 4D 5D 6D 7D 8D . ./1H . . 4H 5H 6H 7H 8H . .";
// Three legal moves, only one of them keeping a win, which is some twenty moves away.
constexpr auto FarFromAWin = "1C 2C 3C 4S 5C 6C 7C 8C 6D 4D/1S 2S 3S . 5S 6S 8H 8S . ./"
                             "1D 2D 7S 4C 5D . 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 3D . .";
// The first ace in reading order outside column 0 is the diamond on row 1, though the spade on
// row 2 stands further left; the club and the heart already stand in column 0.
constexpr auto AcesApart = "1C 2C 3C 4C 5C 6C 7C 8C . ./. 2S 3S 4S 1D 5S 6S 7S 8S ./"
                           ". 1S 2D 3D 4D 5D 6D 7D 8D ./1H 2H 3H 4H 5H 6H 7H 8H . .";
// In every row the two gaps follow an eight: column 4 stands right of the eight, which has no
// successor, and column 5 stands right of a gap. The aces already fill column 0, so no gap can
// take a card.
constexpr auto NoMoveLeft = "1C 2C 3C 8C . . 4C 5C 6C 7C/1S 2S 3S 8S . . 4S 5S 6S 7S/"
                            "1D 2D 3D 8D . . 4D 5D 6D 7D/1H 2H 3H 8H . . 4H 5H 6H 7H";

// Table coordinates of a cell's top left corner. A cell is 71 by 96 pixels, so (1, 3) gives (71,
// 288) and (9, 1) gives (639, 96).
QPointF Corner(Cell c)
{
    return QPointF(CellWidth * c.Column, CellHeight * c.Row);
}

// Reads the place from the surface itself, not from the grid. Comparing it with Corner therefore
// catches a card whose grid entry moved while its picture stayed behind.
QPointF Where(const Surface& s)
{
    return QPointF(s.left(), s.top());
}

// Pixels of the cell that two pictures of the table show plainly apart: some channel differs by
// more than a third of its range.
int PlainlyDifferent(const QImage& a, const QImage& b, Cell cell)
{
    // Covers exactly the cell's own pixels: for (1, 0) that is x from 71 to 141 and y from 0 to
    // 95. Both images must show the whole table unscaled, since they are indexed by table
    // coordinates.
    int count = 0;
    for (int y = CellHeight * cell.Row; y < CellHeight * (cell.Row + 1); ++y)
        for (int x = CellWidth * cell.Column; x < CellWidth * (cell.Column + 1); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // A third of 255 is 85. Taking the largest of the three differences lets a change in
            // one channel count in full, where an average would thin it out: 90, 0, 0 counts here
            // although its mean is 30.
            if (std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()),
                          std::abs(p.blue() - q.blue())}) > 85)
                ++count;
        }
    return count;
}

// The open menu and its highlighted item, as "Partita > Nuova Partita", or "none".

enum class Refusal
{
    // theKeysDoNothing switches on these twice, first to bring the state about and later to end it
    // again, so a new value needs a case in both places as well as a data row.
    GlideRuns,
    MenusOff,
    CardHeld,
    NoDealInPlay,
};

// Each value is one way of ending a hint in theHintEnds. The data row says whether the frame
// outlives it; ArrowKey and HoldStarts get further checks after the common ones.
enum class HintEnd
{
    ThreeSeconds,
    ArrowKey,
    OtherKey,
    MouseMove,
    HoldStarts,
    NewDeal,
};

} // namespace

// Readable failures.
namespace quindro {
// Has to live in the namespace of Cell, because QCOMPARE finds it by argument-dependent lookup;
// elsewhere a failure would print no values. The returned buffer comes from QTest::toString, and
// Qt Test frees it.
char* toString(const Cell& c)
{
    return QTest::toString(QString("(%1, %2)").arg(c.Column).arg(c.Row));
}
// Found through the namespace of GridMove, the optional's template argument. An empty optional
// needs its own text, since reading its cells would be undefined.
char* toString(const std::optional<GridMove>& m)
{
    if (!m)
        return QTest::toString(QString("no move"));
    return QTest::toString(QString("(%1, %2) to (%3, %4)")
                               .arg(m->From.Column)
                               .arg(m->From.Row)
                               .arg(m->To.Column)
                               .arg(m->To.Row));
}
} // namespace quindro

// Qt Test stores data columns as QVariant, so a type used in addColumn and QFETCH has to be
// declared as a metatype. The macro must stand at global scope, outside the namespaces above.
Q_DECLARE_METATYPE(quindro::Cell)
Q_DECLARE_METATYPE(Refusal)
Q_DECLARE_METATYPE(HintEnd)

// Play without dragging, on the real window: the focus frame and its keys, the click on a gap,
// and the hint.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first and then runs the test of the same name once per row. The rows
    // cover the three keys that play a move and both widgets that may receive them.
    void aMoveByKeysGlidesThenLandsLikeADrop_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toTheView");
        QTest::newRow("Space, to the window") << int(Qt::Key_Space) << false;
        QTest::newRow("Return, to the window") << int(Qt::Key_Return) << false;
        QTest::newRow("Space, to the table's view") << int(Qt::Key_Space) << true;
        QTest::newRow("the keypad's Enter, to the table's view") << int(Qt::Key_Enter) << true;
    }
    void aMoveByKeysGlidesThenLandsLikeADrop()
    {
        QFETCH(int, key);
        QFETCH(bool, toTheView);
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        // The cast gives both branches of the conditional a common pointer type; the view and the
        // window are different widget classes.
        QWidget* to = toTheView ? static_cast<QWidget*>(&g.w->picTable()) : g.w.get();

        // A move made and taken back, so that redo is on offer.
        g.FocusOn({8, 1});
        g.Key(Qt::Key(key), to);
        g.WaitForGlide();
        QCOMPARE(int(g.w->grid().at(9, 0)), Picture("2C") + 1);
        g.w->mnuPartita(3).trigger();
        QCOMPARE(int(g.w->grid().at(8, 1)), Picture("2C") + 1);
        QVERIFY(g.w->mnuPartita(5).isEnabled());

        const Surface& card = g.w->imgCard(Picture("2H"));
        // The spy is made after the first move, so it does not count the steps of 2C's glide.
        QSignalSpy ticks(&g.w->glide(), &Glide::stepped);
        g.FocusOn({9, 1});
        QCOMPARE(g.w->keyboard().focus(), (Cell{9, 1}));
        g.Key(Qt::Key(key), to);
        // The card glides first; the grid changes when it lands.
        QVERIFY(g.w->glide().running());
        QCOMPARE(int(g.w->grid().at(9, 1)), Picture("2H") + 1);
        // A disabled widget gets no mouse input, which keeps a second card from being picked up
        // while this one is in flight. It has to be enabled again once the card has landed.
        QVERIFY(!g.w->picTable().isEnabled());
        g.WaitForGlide();
        // From (639, 96) to (71, 288): 100 path points, nine moving ticks and the landing.
        QCOMPARE(ticks.count(), 10);
        QCOMPARE(int(g.w->grid().at(1, 3)), Picture("2H") + 1);
        QCOMPARE(int(g.w->grid().at(9, 1)), 0);
        // A record names the destination first, column then row, and then the origin: 2H went to
        // (1, 3) from (9, 1). There is one record, not two, because the new move replaced the
        // undone one of 2C; that is also why redo is off again below.
        QCOMPARE(g.w->history().Records(), (std::vector<MoveRecord>{{1, 3, 9, 1}}));
        QCOMPARE(g.w->history().HistoryPos(), int16_t(1));
        QVERIFY(!g.w->mnuPartita(5).isEnabled());
        QCOMPARE(Where(card), QPointF(71, 288));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
        // A move by keys has to leave the same state as a finished drop: marker hidden and no
        // target armed.
        QVERIFY(!g.w->marker().isVisible());
        QVERIFY(!g.w->hold().TargetReady);
        // Undo takes it back as it takes back a drop.
        g.w->mnuPartita(3).trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void aWinByKeysCelebrates()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(NearlyWon);
        // With half a second per tick the driver's clock gets through the celebration quickly; in
        // real time it would take more than a minute.
        g.tick = 0.5;
        g.FocusOn({8, 0});
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.asked[0].text, QString("Complimenti hai Vinto!!!"));
        QCOMPARE(g.asked[0].icon, services::Icon::Exclamation);
        // The winning move is recorded like any other: 8, 0 is where the card stood and 7, 0 the
        // gap it filled.
        QCOMPARE(g.w->history().Records(), (std::vector<MoveRecord>{{7, 0, 8, 0}}));
        // The whole celebration ran: seven circlings of ten seconds, then the gather at the left.
        QVERIFY(g.clock >= 70.0);
        // All 32 cards, not just the one that moved, must end on the same spot.
        for (int i = 0; i < 32; ++i)
            QCOMPARE(Where(g.w->imgCard(i)), QPointF(24, 146));
        QVERIFY(!g.w->picTable().isEnabled());
        QVERIFY(!g.w->keyboard().frameShown());
    }

    void aDeadEndByKeysShowsTheGameOverMessage_data()
    {
        QTest::addColumn<Cell>("focus");
        // Both rows describe one move seen from its two ends, so both have to produce the record
        // 2, 3, 5, 3: the card at (5, 3) goes to the gap at (2, 3).
        QTest::newRow("Space on the card") << Cell{5, 3};
        QTest::newRow("Space on the gap it fills") << Cell{2, 3};
    }
    void aDeadEndByKeysShowsTheGameOverMessage()
    {
        QFETCH(Cell, focus);
        Game g;
        g.StartAndDeal();
        g.Arrange(NearlyLost);
        g.FocusOn(focus);
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.asked[0].text, QString("Non ci sono piu Mosse!! GAME OVER"));
        QCOMPARE(g.asked[0].icon, services::Icon::Critical);
        QCOMPARE(g.w->history().Records(), (std::vector<MoveRecord>{{2, 3, 5, 3}}));
        // The lost game is over for the window as well as on screen: no game started, the table
        // disabled and the frame gone.
        QVERIFY(!g.w->GameStarted());
        for (int i = 0; i < 32; ++i)
            QCOMPARE(Where(g.w->imgCard(i)), QPointF(24, 146));
        QVERIFY(!g.w->picTable().isEnabled());
        QVERIFY(!g.w->keyboard().frameShown());
        // The pile is out of reach of the keys too.
        const QString lost = gridtext::Format(g.w->grid());
        g.Key(Qt::Key_Down);
        g.Key(Qt::Key_Space);
        QVERIFY(!g.w->glide().running());
        QVERIFY(!g.w->keyboard().frameShown());
        // The pile exists only in the pictures. The grid keeps the final position, so this
        // comparison would show any move that the two keys had slipped through.
        QCOMPARE(gridtext::Format(g.w->grid()), lost);
        // Undo lays the table out again as it stood before the last move, and the keys play on.
        g.w->mnuPartita(3).trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), QString(NearlyLost));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
        // The frame was hidden when the game ended, and undo is not relied on to bring it back, so
        // the focus is set again before Space.
        g.FocusOn(focus);
        QVERIFY(g.w->keyboard().frameShown());
        g.Key(Qt::Key_Space);
        QVERIFY(g.w->glide().running());
        g.WaitForGlide();
        QCOMPARE(gridtext::Format(g.w->grid()), lost);
        // The list of questions keeps growing over the test, so the second dead end shows as entry
        // 1 and the first message remains entry 0.
        QCOMPARE(g.asked.size(), 2);
        QCOMPARE(g.asked[1].text, QString("Non ci sono piu Mosse!! GAME OVER"));
    }

    void aGapFillsBySpaceAndByAClick_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<Cell>("gap");
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("card"); // the card that fills it, "" for none
        QTest::addColumn<Cell>("from");
        // Each of the five cases is added twice, by key and by click, because both ways must pick
        // the same card for a gap.
        for (const bool click : {false, true}) {
            const char* how = click ? "by a click" : "by Space";
            // The gap at (1, 0) has 3C on its left, so it takes 4C, which stands at (3, 0) on the
            // gap's other side.
            QTest::addRow("the successor of its left neighbour, %s", how)
                << QString(ThreeWays) << Cell{1, 0} << click << "4C" << Cell{3, 0};
            QTest::addRow("column 0: the first ace in reading order outside it, %s", how)
                << QString(AcesApart) << Cell{0, 1} << click << "1D" << Cell{4, 1};
            // The ace is chosen without regard to the gap's row. Row 2 has an ace of its own, 1S
            // at (1, 2), yet 1D at (4, 1) comes first in reading order and is taken.
            QTest::addRow("column 0, lower down: the same ace, %s", how)
                << QString(AcesApart) << Cell{0, 2} << click << "1D" << Cell{4, 1};
            // The last two cases leave the card empty, and the test then ignores the origin. Cell
            // (8, 0) follows 8C, and (9, 0) follows the gap at (8, 0), so neither has a successor
            // to ask for.
            QTest::addRow("right of an eight: nothing, %s", how)
                << QString(AcesApart) << Cell{8, 0} << click << "" << Cell{};
            QTest::addRow("right of a gap: nothing, %s", how)
                << QString(AcesApart) << Cell{9, 0} << click << "" << Cell{};
        }
    }
    void aGapFillsBySpaceAndByAClick()
    {
        QFETCH(QString, grid);
        QFETCH(Cell, gap);
        QFETCH(bool, byClick);
        QFETCH(QString, card);
        QFETCH(Cell, from);
        Game g;
        g.StartAndDeal();
        g.Arrange(grid);
        if (byClick) {
            g.ClickCell(gap);
        } else {
            g.FocusOn(gap);
            g.Key(Qt::Key_Space);
        }
        // Where nothing fits, no glide may start and no record may appear; a record without a move
        // would give undo something to take back.
        if (card.isEmpty()) {
            QVERIFY(!g.w->glide().running());
            QCOMPARE(gridtext::Format(g.w->grid()), grid);
            QVERIFY(g.w->history().Records().empty());
            return;
        }
        // Checked before the wait, so that a card jumping straight to its cell would fail the test
        // even though its final place is right.
        QVERIFY(g.w->glide().running());
        g.WaitForGlide();
        const int picture = Picture(card.toLatin1().constData());
        QCOMPARE(int(g.w->grid().at(gap)), picture + 1);
        QCOMPARE(int(g.w->grid().at(from)), 0);
        QCOMPARE(g.w->history().Records(),
                 (std::vector<MoveRecord>{{gap.Column, gap.Row, from.Column, from.Row}}));
        // The grid and the picture are checked apart: the entries above say where the card is in
        // the game, this says where it is drawn.
        QCOMPARE(Where(g.w->imgCard(picture)), Corner(gap));
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void aPressOnACardStillStartsADrag()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        // 4C stands right of the gap it may fill: a press on it holds it, and fills nothing.
        const int picture = Picture("4C");
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
        QVERIFY(g.w->hold().DragActive);
        QCOMPARE(g.w->held().picture(), picture);
        // The release is at the point of the press, so the card goes back to its own cell. The
        // wait lets any glide home finish before the grid is compared.
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
        g.WaitForGlide();
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        QVERIFY(g.w->history().Records().empty());
        // A press on a gap and its release on a card is no click on the gap.
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CellPoint({1, 0}));
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.CellPoint({2, 0}));
        // The gap at (1, 0) would take 4C on a full click, so a glide here would mean that the
        // press alone, or the release alone, had counted as one.
        QVERIFY(!g.w->glide().running());
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        // Nor is a click of the other buttons.
        QTest::mouseClick(g.handle(), Qt::RightButton, {}, g.CellPoint({1, 0}));
        QTest::mouseClick(g.handle(), Qt::MiddleButton, {}, g.CellPoint({1, 0}));
        QVERIFY(!g.w->glide().running());
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
    }

    void theKeysDoNothing_data()
    {
        QTest::addColumn<Refusal>("when");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<Cell>("from");
        QTest::addColumn<Cell>("to");
        QTest::newRow("while a glide runs")
            << Refusal::GlideRuns << QString(ThreeWays) << Cell{9, 1} << Cell{1, 3};
        QTest::newRow("while the menus are off")
            << Refusal::MenusOff << QString(ThreeWays) << Cell{9, 1} << Cell{1, 3};
        QTest::newRow("while a card is held")
            << Refusal::CardHeld << QString(ThreeWays) << Cell{9, 1} << Cell{1, 3};
        // Out of play after the dead end its one move leads to; an undo plays on.
        QTest::newRow("with no deal in play")
            << Refusal::NoDealInPlay << QString(NearlyLost) << Cell{5, 3} << Cell{2, 3};
    }
    void theKeysDoNothing()
    {
        QFETCH(Refusal, when);
        QFETCH(QString, grid);
        QFETCH(Cell, from);
        QFETCH(Cell, to);
        Game g;
        g.StartAndDeal();
        g.Arrange(grid);
        g.FocusOn(from); // a card which may move
        const int card = g.w->grid().at(from);
        frmMain& w = *g.w;
        switch (when) {
        case Refusal::GlideRuns: {
            // 8S dropped where it may not go glides back.
            const int other = Picture("8S");
            g.Drag(other, driver::NowhereFor(w.grid(), other));
            QVERIFY(w.glide().running());
            break;
        }
        case Refusal::MenusOff:
            w.MenuOnOff(false);
            break;
        case Refusal::CardHeld:
            QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(Picture("5C")));
            QVERIFY(w.hold().DragActive);
            break;
        case Refusal::NoDealInPlay:
            g.Key(Qt::Key_Space);
            g.WaitForGlide();
            QCOMPARE(g.asked.size(), 1);
            QVERIFY(!w.game().inPlay());
            break;
        }
        const QString before = gridtext::Format(w.grid());
        const bool shown = w.keyboard().frameShown();
        const Cell focus = w.keyboard().focus();
        for (const Qt::Key key :
             {Qt::Key_Left, Qt::Key_Up, Qt::Key_Space, Qt::Key_Return, Qt::Key_H}) {
            g.Key(key);
            QCOMPARE(w.keyboard().frameShown(), shown);
            QCOMPARE(w.keyboard().focus(), focus);
            QVERIFY(!w.keyboard().hint().move());
            QCOMPARE(gridtext::Format(w.grid()), before);
        }
        QVERIFY(!w.hold().TargetReady);
        // Back in play, the frame's card moves as before.
        switch (when) {
        case Refusal::GlideRuns:
            g.WaitForGlide();
            break;
        case Refusal::MenusOff:
            w.MenuOnOff(true);
            break;
        case Refusal::CardHeld:
            QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.CardPoint(Picture("5C")));
            g.WaitForGlide();
            break;
        case Refusal::NoDealInPlay:
            w.mnuPartita(3).trigger();
            QVERIFY(w.game().inPlay());
            break;
        }
        QCOMPARE(w.history().HistoryPos(), int16_t(0));
        if (when != Refusal::NoDealInPlay)
            QVERIFY(w.history().Records().empty());
        QCOMPARE(gridtext::Format(w.grid()), grid);
        g.FocusOn(from);
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        QCOMPARE(int(w.grid().at(to)), card);
    }

    void theFirstArrowShowsTheFrameOnTheFirstCell_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Left") << int(Qt::Key_Left);
        QTest::newRow("Right") << int(Qt::Key_Right);
        QTest::newRow("Up") << int(Qt::Key_Up);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void theFirstArrowShowsTheFrameOnTheFirstCell()
    {
        QFETCH(int, key);
        Game g;
        g.StartAndDeal();
        QVERIFY(!g.w->keyboard().frameShown());
        // Space shows no frame: there is nothing to play from yet.
        g.Key(Qt::Key_Space);
        QVERIFY(!g.w->keyboard().frameShown());
        QVERIFY(!g.w->glide().running());
        // The first arrow spends itself on showing the frame. Even Right leaves it on (0, 0)
        // instead of going on to (1, 0).
        g.Key(Qt::Key(key));
        QVERIFY(g.w->keyboard().frameShown());
        QCOMPARE(g.w->keyboard().focus(), (Cell{0, 0}));
        QCOMPARE(g.w->keyboard().frame().pos(), QPointF(0, 0));
    }

    void theFrameStopsAtTheTablesEdges()
    {
        Game g;
        g.StartAndDeal();
        // The walks form one path: each starts where the one before ended, so their order matters
        // and a new one has to fit its neighbours.
        struct Walk
        {
            Qt::Key key;
            int times;
            Cell to;
        };
        // The first Down merely shows the frame. After that it stops at an edge without wrapping:
        // twelve steps right from (1, 0) end at (9, 0), and five steps down from (9, 2) end at (9,
        // 3).
        const Walk walks[] = {
            {Qt::Key_Down, 1, {0, 0}},  {Qt::Key_Left, 3, {0, 0}},   {Qt::Key_Up, 3, {0, 0}},
            {Qt::Key_Right, 1, {1, 0}}, {Qt::Key_Right, 12, {9, 0}}, {Qt::Key_Down, 2, {9, 2}},
            {Qt::Key_Down, 5, {9, 3}},  {Qt::Key_Right, 2, {9, 3}},  {Qt::Key_Left, 12, {0, 3}},
            {Qt::Key_Up, 1, {0, 2}},
        };
        for (const Walk& walk : walks) {
            for (int i = 0; i < walk.times; ++i)
                g.Key(walk.key);
            QCOMPARE(g.w->keyboard().focus(), walk.to);
            QCOMPARE(g.w->keyboard().frame().pos(), Corner(walk.to)); // where it is drawn, too
        }
        // To the table's view, the arrows move the frame and scroll nothing.
        QWidget& view = g.w->picTable();
        // Sent to the view itself, since a scroll area handles arrow keys by scrolling. From (0,
        // 2), Right and Down must lead to (1, 3).
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(g.w->keyboard().focus(), (Cell{1, 3}));
        // The two opposite corners of the table, 10 * 71 - 1 = 709 and 4 * 96 - 1 = 383, map to
        // themselves, which rules out both a scrolled and a scaled view.
        QCOMPARE(g.w->picTable().mapFromScene(QPointF(0, 0)), QPoint(0, 0));
        QCOMPARE(g.w->picTable().mapFromScene(QPointF(709, 383)), QPoint(709, 383));
    }

    void theFrameShowsPlainlyOnTheTableAndOnACard_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<bool>("gap");
        QTest::newRow("on a gap of the green table") << Cell{1, 3} << true;
        QTest::newRow("on a white card") << Cell{3, 0} << false;
    }
    void theFrameShowsPlainlyOnTheTableAndOnACard()
    {
        QFETCH(Cell, cell);
        QFETCH(bool, gap);
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        QCOMPARE(g.w->grid().at(cell) == 0, gap);
        const QImage plain = g.TableShot();
        g.FocusOn(cell);
        const QImage framed = g.TableShot();
        // At least a band three pixels wide all round the cell stands out: 69 * 94 - 63 * 88 is 942
        // pixels.
        QVERIFY2(PlainlyDifferent(framed, plain, cell) >= 900,
                 qPrintable(QString::number(PlainlyDifferent(framed, plain, cell))));
        // Nothing of the cell's neighbours changes.
        const Cell beside{int16_t(cell.Column + 1), cell.Row};
        QCOMPARE(PlainlyDifferent(framed, plain, beside), 0);
        if (gap) {
            // The drop marker on the same cell looks nothing like it: the hint shows it there, and
            // puts the frame on its card, 2H.
            g.tick = 0;
            g.Key(Qt::Key_H);
            QCOMPARE(g.w->keyboard().hint().move()->To, cell);
            QTest::qWait(30); // a few frames of its pulse
            const QImage marked = g.TableShot();
            QVERIFY(PlainlyDifferent(marked, plain, cell) > 1000);
            QVERIFY2(PlainlyDifferent(framed, marked, cell) > 2000,
                     qPrintable(QString::number(PlainlyDifferent(framed, marked, cell))));
            g.Key(Qt::Key_Escape);
            QVERIFY(!g.w->marker().isVisible());
        }
    }

    void theFrameHidesWhenTheMouseIsUsedOnTheTable_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("a click on a card") << "card";
        QTest::newRow("a click on a gap no card may fill") << "gap";
        QTest::newRow("a press of the right button") << "right";
        QTest::newRow("a turn of the wheel") << "wheel";
    }
    void theFrameHidesWhenTheMouseIsUsedOnTheTable()
    {
        QFETCH(QString, use);
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        // The cell (4, 2) is none of those the mouse touches below, so the focus found at the end
        // can only be the one set here.
        g.FocusOn({4, 2});
        QVERIFY(g.w->keyboard().frameShown());
        // The pointer passing over the table is no use of the mouse.
        QTest::mouseMove(g.handle(), g.CellPoint({6, 1}));
        QTest::mouseMove(g.handle(), g.CellPoint({1, 0}));
        QVERIFY(g.w->keyboard().frameShown());
        if (use == "card") {
            QTest::mouseClick(g.handle(), Qt::LeftButton, {}, g.CellPoint({6, 1}));
            g.WaitForGlide();
        } else if (use == "gap") {
            // The gap at (9, 2) stands right of another gap and takes no card, so the position
            // stays as it was.
            QTest::mouseClick(g.handle(), Qt::LeftButton, {}, g.CellPoint({9, 2}));
        } else if (use == "right") {
            QTest::mouseClick(g.handle(), Qt::RightButton, {}, g.CellPoint({6, 1}));
        } else {
            // Mouse and wheel events of a scroll area go to its viewport, not to the view. The
            // event stands for one notch towards the user, an angle of -120.
            QWidget* viewport = g.w->picTable().viewport();
            const QPointF at(100, 100);
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QVERIFY(!g.w->keyboard().frameShown());
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        // The next arrow shows it again where it was, without moving it.
        g.Key(Qt::Key_Right);
        QVERIFY(g.w->keyboard().frameShown());
        // As with the very first arrow, this press shows the frame and does not move it: Right
        // leaves it at (4, 2), not (5, 2).
        QCOMPARE(g.w->keyboard().focus(), (Cell{4, 2}));
        // A click away from the table leaves it alone.
        QTest::mouseClick(g.handle(), Qt::LeftButton, {}, QPoint(3, g.w->height() - 3));
        QVERIFY(g.w->keyboard().frameShown());
    }

    void theMenusKeepTheirKeys()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        g.w->activateWindow();
        // Keyboard shortcuts fire in the active window, so Ctrl+Z would be lost if the window were
        // not active yet.
        QVERIFY(QTest::qWaitForWindowActive(g.w.get()));
        g.FocusOn({9, 1});
        // Ctrl+Z and Ctrl+X undo and redo a move made by keys.
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        const QString moved = gridtext::Format(g.w->grid());
        QVERIFY(moved != QString(ThreeWays));
        QTest::keyClick(g.w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        QTest::keyClick(g.w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(gridtext::Format(g.w->grid()), moved);
        QTest::keyClick(g.w.get(), Qt::Key_Z, Qt::ControlModifier);
        // Shift with an arrow is no game key.
        QTest::keyClick(g.w.get(), Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(g.w->keyboard().focus(), (Cell{9, 1}));
        // F10, then the arrows and Return belong to the menu; the frame stays put.
        QCOMPARE(PressKeys(*g.w, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Left, Qt::Key_Down,
                                  Qt::Key_Up, Qt::Key_Escape}),
                 (QStringList{"Partita > Nuova Partita", "Language > Italiano",
                              "Partita > Nuova Partita", "Partita > Ricomincia",
                              "Partita > Nuova Partita", "none"}));
        QCOMPARE(g.w->keyboard().focus(), (Cell{9, 1}));
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        // Return in a menu chooses its item, and plays nothing.
        QCOMPARE(PressKeys(*g.w, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}),
                 (QStringList{"Partita > Nuova Partita", "Language > Italiano",
                              "Language > English", "none"}));
        // The title in English shows that Return did choose the menu item, while the unchanged
        // grid and the idle glide show that it did not also play 2H under the frame.
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("Game"));
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ThreeWays));
        QVERIFY(!g.w->glide().running());
    }

    void theHintShowsAMoveThatKeepsAWin_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<Cell>("from");
        QTest::addColumn<Cell>("to");
        QTest::newRow("one move left to win") << QString(NearlyWon) << Cell{8, 0} << Cell{7, 0};
        QTest::newRow("two moves lose, one keeps a win")
            << QString(ThreeWays) << Cell{9, 1} << Cell{1, 3};
        QTest::newRow("a win some twenty moves away")
            << QString(FarFromAWin) << Cell{9, 0} << Cell{8, 3};
    }
    void theHintShowsAMoveThatKeepsAWin()
    {
        QFETCH(QString, grid);
        QFETCH(Cell, from);
        QFETCH(Cell, to);
        const TableGrid position = gridtext::Parse(grid);
        // Every other legal move of the position loses: only a hint that looks ahead finds it.
        const MoveList legal = LegalMoves(position);
        // Asks the solver about every other legal move, so the row itself is tested: a second
        // winning move would make the expected hint a matter of luck. Any verdict but Unwinnable
        // fails.
        for (const GridMove& m : legal) {
            if (m == GridMove{from, to})
                continue;
            TableGrid after = position;
            ApplyMove(after, m);
            QCOMPARE(Solve(after, SolverBudget{1'000'000}).Verdict, SolveVerdict::Unwinnable);
        }
        Game g;
        g.StartAndDeal();
        g.Arrange(grid);
        g.tick = 0; // the hint's three seconds do not pass here
        g.Key(Qt::Key_H);
        // The hint is the move itself, from the card to the gap. The frame then marks its origin
        // and the drop marker its destination.
        QCOMPARE(g.w->keyboard().hint().move(), (std::optional<GridMove>{{from, to}}));
        QVERIFY(g.w->keyboard().frameShown());
        QCOMPARE(g.w->keyboard().focus(), from);
        QCOMPARE(g.w->keyboard().frame().pos(), Corner(from));
        QVERIFY(g.w->marker().isVisible());
        QCOMPARE(Where(g.w->marker().picClear()), Corner(to));
        QVERIFY(g.w->marker().tmrAnimPosCard().isRunning());
        // The marker pulses, and arms nothing.
        QSignalSpy pulses(&g.w->marker().tmrAnimPosCard(), &Timer::tick);
        // Lets the event loop run, without which the marker's timer could not tick.
        QTest::qWait(20);
        QVERIFY(!pulses.isEmpty());
        // The marker is shared with dragging, where it goes with a target ready for the drop. A
        // hint must leave that flag off, since no card is held.
        QVERIFY(!g.w->hold().TargetReady);
        QVERIFY(!g.w->hold().DragActive);
        QCOMPARE(gridtext::Format(g.w->grid()), grid);

        // Space plays the move on show.
        TableGrid expected = position;
        ApplyMove(expected, {from, to});
        g.tick = 0.5; // a win's celebration passes quickly
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        QCOMPARE(g.w->history().Records(),
                 (std::vector<MoveRecord>{{to.Column, to.Row, from.Column, from.Row}}));
        // A win is told by its message. Any other move must leave the game in play, the grid as
        // worked out beforehand, and a position the solver can still win.
        if (EvaluateEnd(expected) == GameOutcome::Won) {
            QCOMPARE(g.asked.size(), 1);
            QCOMPARE(g.asked[0].text, QString("Complimenti hai Vinto!!!"));
        } else {
            QCOMPARE(gridtext::Format(g.w->grid()), gridtext::Format(expected));
            QCOMPARE(Solve(expected, SolverBudget{1'000'000}).Verdict, SolveVerdict::Winnable);
            QVERIFY(g.asked.isEmpty());
        }
    }

    // An ace may go into either gap of column 0; the hint names the lower one here, while the
    // card's own move on its own would take the first.
    void spaceRightAfterAHintPlaysTheHintedMove()
    {
        const QString grid = "1C 2C 3C 4C 5C 6C . 8C . ./1D 2S 3S 4S 5S 6S 7S 8S . 1H/"
                             ". 2D 3D 4D 5D 6D 7D 8D . 7C/. 2H 3H 4H 5H 6H 7H 8H . 1S";
        const GridMove hinted{{9, 1}, {0, 3}};
        QCOMPARE(MoveOfCard(gridtext::Parse(grid), hinted.From),
                 (std::optional<GridMove>{{hinted.From, {0, 2}}}));
        Game g;
        g.StartAndDeal();
        g.Arrange(grid);
        g.tick = 0;
        g.Key(Qt::Key_H);
        QCOMPARE(g.w->keyboard().hint().move(), std::optional<GridMove>(hinted));
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        QCOMPARE(g.w->history().Records(), (std::vector<MoveRecord>{{0, 3, 9, 1}}));
        QCOMPARE(int(g.w->grid().at(0, 3)), Picture("1H") + 1);
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    // H when the hint's searches find no memory: no hint, no frame, no marker, and the game
    // plays on; with memory again, H gives its hint.
    void aHintWithoutMemoryShowsNothingAndTheGamePlaysOn()
    {
        if (addressspace::Sanitized())
            QSKIP("AddressSanitizer ends the process at an allocation that fails");
        Game g;
        g.StartAndDeal();
        g.Arrange(FarFromAWin);
        g.tick = 0;
        {
            const addressspace::Limit limit(512 * 1024);
            QVERIFY(limit.set());
            g.Key(Qt::Key_H);
        }
        QVERIFY(!g.w->keyboard().hint().move());
        QVERIFY(!g.w->marker().isVisible());
        QVERIFY(!g.w->keyboard().frameShown());
        QCOMPARE(gridtext::Format(g.w->grid()), QString(FarFromAWin));
        g.Key(Qt::Key_H);
        QCOMPARE(g.w->keyboard().hint().move(), (std::optional<GridMove>{{{9, 0}, {8, 3}}}));
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        QCOMPARE(g.w->history().Records(), (std::vector<MoveRecord>{{8, 3, 9, 0}}));
    }

    void theHintEnds_data()
    {
        QTest::addColumn<HintEnd>("end");
        QTest::addColumn<bool>("frameStays");
        QTest::newRow("after three seconds") << HintEnd::ThreeSeconds << false;
        QTest::newRow("at an arrow key") << HintEnd::ArrowKey << true;
        QTest::newRow("at any other key") << HintEnd::OtherKey << false;
        QTest::newRow("at a move of the mouse") << HintEnd::MouseMove << false;
        QTest::newRow("when a hold starts") << HintEnd::HoldStarts << false;
        QTest::newRow("when a new deal starts") << HintEnd::NewDeal << false;
    }
    void theHintEnds()
    {
        QFETCH(HintEnd, end);
        QFETCH(bool, frameStays);
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        g.tick = 0; // the clock moves only when the test says so
        g.clock = 100;
        // The pointer rests beside the table: a move to the same place would be no move.
        QTest::mouseMove(g.handle(), QPoint(4, g.w->height() - 4));
        g.Key(Qt::Key_H);
        QVERIFY(g.w->keyboard().hint().move());
        QVERIFY(g.w->marker().isVisible());
        // Some event loop time with the clock standing still must not end the hint; its end
        // depends on the clock, not on the pulses.
        QTest::qWait(30);
        QVERIFY(g.w->marker().isVisible());
        switch (end) {
        case HintEnd::ThreeSeconds:
            // The hint was shown at 100, so at 102.9 it must still stand and at 103 it must be
            // gone. Each wait gives the timer a chance to notice the new time.
            g.clock = 102.9;
            QTest::qWait(30);
            QVERIFY(g.w->marker().isVisible());
            QVERIFY(g.w->keyboard().frameShown());
            g.clock = 103;
            QTest::qWait(30);
            break;
        case HintEnd::ArrowKey:
            g.Key(Qt::Key_Left);
            break;
        case HintEnd::OtherKey:
            // A key with no part in the game ends the hint and hides the frame too, whereas an
            // arrow keeps the frame and moves it.
            g.Key(Qt::Key_A);
            break;
        case HintEnd::MouseMove:
            QTest::mouseMove(g.handle(), QPoint(6, g.w->height() - 4));
            break;
        case HintEnd::HoldStarts:
            QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(Picture("2C")));
            QVERIFY(g.w->hold().DragActive);
            break;
        case HintEnd::NewDeal:
            // The answer is queued before the menu item is triggered, because the question is
            // asked during that call.
            g.answers = {services::Answer::Yes};
            g.w->mnuPartita(0).trigger();
            break;
        }
        QVERIFY(!g.w->keyboard().hint().move());
        QVERIFY(!g.w->marker().isVisible());
        QVERIFY(!g.w->marker().tmrAnimPosCard().isRunning());
        QVERIFY(!g.w->hold().TargetReady);
        // The frame came up with the hint, so by default it goes with it; the arrow key is the one
        // exception among the rows.
        QCOMPARE(g.w->keyboard().frameShown(), frameStays);
        if (end == HintEnd::ArrowKey)
            QCOMPARE(g.w->keyboard().focus(), (Cell{8, 1})); // one left of the hint's card
        if (end == HintEnd::HoldStarts) {
            // The hold owns the marker from here: over 2C's drop cell it arms it, and drops there.
            const QPointF over = Corner({9, 0}) + QPointF(35, 48);
            QTest::mouseMove(g.handle(), g.WindowPos(over));
            QTest::mouseMove(g.handle(), g.WindowPos(over + QPointF(1, 0)));
            QVERIFY(g.w->marker().isVisible());
            QCOMPARE(Where(g.w->marker().picClear()), Corner({9, 0}));
            QVERIFY(g.w->hold().TargetReady);
            QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(over));
            QCOMPARE(int(g.w->grid().at(9, 0)), Picture("2C") + 1);
            QVERIFY(!g.w->marker().isVisible());
        }
    }

    void theHintDoesNothingWithNoLegalMove()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(NoMoveLeft);
        QVERIFY(LegalMoves(g.w->grid()).empty());
        QVERIFY(g.w->picTable().isEnabled()); // still in play: only the keys decide
        g.Key(Qt::Key_H);
        QVERIFY(!g.w->keyboard().hint().move());
        QVERIFY(!g.w->marker().isVisible());
        QVERIFY(!g.w->keyboard().frameShown());
        QVERIFY(!g.w->glide().running());
        // Nor does Space on any cell.
        for (const Cell c : {Cell{0, 0}, Cell{4, 0}, Cell{5, 3}, Cell{3, 2}}) {
            // One of each kind: an ace in column 0, a gap after an eight, a gap after a gap, and
            // an eight with nowhere to go.
            g.FocusOn(c);
            g.Key(Qt::Key_Space);
            QVERIFY(!g.w->glide().running());
        }
        QCOMPARE(gridtext::Format(g.w->grid()), QString(NoMoveLeft));
        QVERIFY(g.w->history().Records().empty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it; without that its meta-object would be missing at link time.
QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
