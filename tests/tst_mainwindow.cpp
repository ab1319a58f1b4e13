/*
 * Plays the whole game through its main window, with mouse events, menu actions and keys, and
 * checks the grid, the card positions, the history and the menu states afterwards. The driver's
 * Game owns the window and stands in for the surroundings: it supplies the clock, answers
 * questions from a list and records what was asked. Start-up, celebration and gathering run inside
 * the call that began them, so a case reaches into them with script steps, each a condition and an
 * action, set up before that call. Samples taken along the way show states that are gone by the
 * time the call returns. Each case builds its own Game, so nothing carries over.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QMenuBar>

#include "CardInfo.h"
#include "GameDriver.h"
#include "Positions.h"
#include "MoveRules.h"
#include "WindowPlacement.h"

using namespace quindro;
using driver::FindLegalMove;
using driver::FirstCard;
using driver::Game;
using driver::NowhereFor;
using driver::OpenMenu;
using driver::PressKeys;

using gridtext::Picture;
using positions::NearlyLost;
using positions::NearlyWon;

namespace {

// How a game ends: the last move of a position one move from its end.
struct Ending
{
    // Grid text exactly as gridtext::Format writes it, because the cases compare it directly with
    // the formatted grid after an undo.
    const char* position;
    const char* card;
    Cell to;
    const char* message;
};

// 8C goes to the cell at column 7 of the first row, which completes the game.
const Ending WinEnding{NearlyWon, "8C", {7, 0}, "Complimenti hai Vinto!!!"};
// 3H goes to column 2 of the last row, after which no move is left.
const Ending DeadEnd{NearlyLost, "3H", {2, 3}, "Non ci sono piu Mosse!! GAME OVER"};

// Top-left corner of a cell in table coordinates. The ten columns fill 710 pixels and the four
// rows 384, so a cell is 71 by 96 and cell 7,0 starts at 497, 0.
QPointF Corner(Cell c)
{
    return QPointF(CellWidth * c.Column, CellHeight * c.Row);
}

// Every card where the gathers at the end of a game leave them, or which one is not.
QString OffThePile(frmMain& w)
{
    QStringList off;
    // Lists the pictures that are off the pile, so an empty string means success and a failed
    // comparison names the cards.
    for (int i = 0; i < 32; ++i)
        if (QPointF(w.imgCard(i).left(), w.imgCard(i).top()) != QPointF(24, 146))
            off << QString::number(i);
    return off.join(' ');
}

// Where every card is, to see that nothing jumped.
QList<QPointF> CardPlaces(frmMain& w)
{
    QList<QPointF> places;
    for (int i = 0; i < 32; ++i)
        places << QPointF(w.imgCard(i).left(), w.imgCard(i).top());
    return places;
}

} // namespace

// Lets test data columns carry an Ending. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Ending)

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowLayout()
    {
        // The window is shown without Form_Load, so these are the states before any card moves:
        // table off, restart and redo off, undo on even though there is nothing to undo.
        Game g;
        g.w->show();
        QTest::qWait(20);
        QCOMPARE(g.w->client().size(), QSize(732, 445));
        QCOMPARE(g.w->picTable().geometry(), QRect(9, 32, 714, 388));
        // The frame takes two pixels on each side: 714 by 388 outside leaves 710 by 384 for ten
        // columns and four rows.
        QCOMPARE(g.w->picTable().viewport()->size(), QSize(710, 384));
        QCOMPARE(g.w->label("lblTable").geometry(), QRect(665, 424, 57, 17));
        QCOMPARE(g.w->label("lblTable").text(), QString(" "));
        QCOMPARE(g.w->label("lblTitle").width(), 732);
        QVERIFY(g.w->windowTitle().startsWith("Quindro v1.0.1 - "));
        QVERIFY(!g.w->windowIcon().isNull());
        QVERIFY(!g.w->picTable().isEnabled());
        QVERIFY(!g.w->mnuPartita(1).isEnabled());
        QVERIFY(g.w->mnuPartita(3).isEnabled());
        QVERIFY(!g.w->mnuPartita(5).isEnabled());
        QCOMPARE(g.w->mnuPartita(3).shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(g.w->mnuPartita(5).shortcut(), QKeySequence("Ctrl+X"));
        QVERIFY(g.w->mnuPartita(2).isSeparator());

        g.w->resize(600, g.w->height());
        QTest::qWait(20);
        // The table stays centred even when it is wider than the window: half of 600 less half of
        // 714 gives -57, so both sides are cut alike.
        QCOMPARE(g.w->picTable().x(), 300 - 357);
        QCOMPARE(g.w->label("lblTitle").width(), 600);
        // The label keeps ten pixels to the right edge, as before the resize, where 665 + 57 + 10
        // = 732.
        QCOMPARE(g.w->label("lblTable").x(), 600 - 57 - 10);
        QVERIFY(!g.w->picTable().isEnabled()); // a resize keeps the table as it was
    }

    void startUpRefusesToCloseUntilTheCardsHaveGathered()
    {
        Game g;
        g.StartSampling();
        // Both flags start as true, so a callback that did not run fails the test just as a close
        // that succeeded would.
        bool closedDuringSplash = true;
        bool closedDuringGather = true;
        g.onSplash = [&] { closedDuringSplash = g.w->close(); };
        // Visible, deck not ready and menus off together pick out the gathering between the splash
        // and the circling.
        g.script.when(
            [&] { return g.w->isVisible() && !g.w->motion().DeckReady() && !g.w->menusOn(); },
            [&] { closedDuringGather = g.w->close(); });
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          // The two refused closes before this were silent: no question has been
                          // recorded yet.
                          QVERIFY(g.asked.isEmpty());
                          g.answers = {services::Answer::No};
                          QVERIFY(!g.w->close());
                          QCOMPARE(g.asked.size(), 1);
                          QCOMPARE(g.asked[0].text, QString("Uscire dal Gioco?"));
                          QCOMPARE(g.asked[0].icon, services::Icon::Critical);
                          QCOMPARE(g.asked[0].buttons, services::Buttons::YesNo);
                          // Answering No must leave the circling running, or the second close
                          // would be tried on a window already at rest.
                          QVERIFY(g.w->motion().EffectRun());
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        // Returns only when the circling has ended, here through the second close, so the script
        // above has to be complete before this call.
        g.w->Form_Load();
        QCOMPARE(g.splashes, 1);
        QVERIFY(!closedDuringSplash);
        QVERIFY(!closedDuringGather);
        QVERIFY(g.script.done());
        // One question for the No and one for the Yes.
        QCOMPARE(g.asked.size(), 2);
        QVERIFY(g.ended);
        QVERIFY(!g.w->motion().EffectRun());
        // Menus were off while the cards gathered, on while they circled; the table stayed off.
        bool sawGatherWithMenusOff = false;
        // The deal never starts in this case, so the table must be off in each sample, from the
        // first to the last.
        for (const driver::Sample& s : g.samples) {
            QVERIFY(!s.tableEnabled);
            if (!s.deckReady)
                sawGatherWithMenusOff |= !s.menusOn;
            if (s.effectRun)
                QVERIFY(s.menusOn);
        }
        QVERIFY(sawGatherWithMenusOff);
    }

    void newGameFromTheCirclingDealsEveryCard()
    {
        Game g;
        g.StartSampling();
        g.StartAndDeal();
        QVERIFY(g.script.done());
        QVERIFY(g.asked.isEmpty()); // the first game starts at once
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QCOMPARE(g.w->label("lblTable").text(), QString::number(g.w->TableNumber()));
        QVERIFY(g.w->TableNumber() >= 1 && g.w->TableNumber() <= 65535);
        QVERIFY(g.w->GameStarted());
        QVERIFY(g.w->picTable().isEnabled());
        QVERIFY(g.w->menusOn());
        QVERIFY(g.w->mnuPartita(1).isEnabled());
        QVERIFY(!g.w->motion().EffectRun());
        // While cards glide out to their cells, neither a card nor a menu may be used, since
        // either would act on a deal half done.
        for (const driver::Sample& s : g.samples)
            if (s.glide)
                QVERIFY(!s.tableEnabled && !s.menusOn);
        // The circling that ran the deal never moves a card again.
        const QString before = gridtext::Format(g.w->grid());
        QTest::qWait(50);
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QCOMPARE(gridtext::Format(g.w->grid()), before);
    }

    void legalDropLandsAndIsRecorded()
    {
        Game g;
        g.StartAndDeal();
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const Surface& card = g.w->imgCard(move->picture);
        // Read before the drag: card refers to the live surface, whose position changes with the
        // drop.
        const Cell from = CellOfPosition(card.left(), card.top());
        g.Drag(move->picture,
               QPointF(CellWidth * move->target.Column, CellHeight * move->target.Row));
        QCOMPARE(int(g.w->grid().at(move->target)), move->picture + 1);
        QCOMPARE(int(g.w->grid().at(from)), 0);
        // A record names the target first and the source second, each as column and row, which is
        // the reverse of a GridMove.
        QCOMPARE(g.w->history().Records(),
                 (std::vector<MoveRecord>{
                     {move->target.Column, move->target.Row, from.Column, from.Row}}));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(!g.w->marker().isVisible());
        // A card dropped on its target is set down at once, so no glide is left running when Drag
        // returns.
        QVERIFY(!g.w->glide().running());
        QVERIFY(!g.w->hold().DragActive);
    }

    void markerShowsWhileTheCardIsOverItsDropCell()
    {
        Game g;
        g.StartAndDeal();
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const QPointF target(CellWidth * move->target.Column, CellHeight * move->target.Row);
        // The card is gripped near the middle of its 71 by 96 pixels, and the grip is added to
        // each position so that the corner lands where it is meant to.
        const QPointF grab(35, 48);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(move->picture, grab));
        QTest::mouseMove(g.handle(), g.WindowPos(target + grab));
        // Two pixels on, the card is still over the same cell. The marker has to stay on the
        // cell's corner and not follow the card, as the next comparison shows.
        QTest::mouseMove(g.handle(), g.WindowPos(target + grab + QPointF(2, 0)));
        QVERIFY(g.w->marker().isVisible());
        QCOMPARE(g.w->marker().picClear().left(), float(target.x()));
        QVERIFY(g.w->marker().tmrAnimPosCard().isRunning());
        // The marker lies beneath the held card, so it does not cover the card's face.
        QVERIFY(g.w->marker().picClear().zValue() < g.w->imgCard(move->picture).zValue());
        const QPointF away = NowhereFor(g.w->grid(), move->picture);
        QTest::mouseMove(g.handle(), g.WindowPos(away + grab));
        QTest::mouseMove(g.handle(), g.WindowPos(away + grab + QPointF(1, 0)));
        QVERIFY(!g.w->marker().isVisible());
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(away + grab));
        // The card was let go where it may not lie, so it is given time to get home before the
        // window is destroyed.
        g.WaitForGlide();
    }

    void missedDropGlidesBackAndRecordsNothing()
    {
        Game g;
        g.StartAndDeal();
        const int picture = FirstCard(g.w->grid());
        const Surface& card = g.w->imgCard(picture);
        // Copied now, because card keeps changing while it is dragged and glides.
        const QPointF home(card.left(), card.top());
        const QPointF nowhere = NowhereFor(g.w->grid(), picture);
        QSignalSpy ticks(&g.w->glide(), &Glide::stepped);
        // Started after the deal, so that the glides sampled are those of the missed drop and not
        // those of dealing.
        g.StartSampling();
        g.Drag(picture, nowhere);
        g.WaitForGlide();
        for (const driver::Sample& s : g.samples)
            if (s.glide)
                QVERIFY(!s.tableEnabled);
        QCOMPARE(QPointF(card.left(), card.top()), home);
        QVERIFY(g.w->history().Records().empty());
        QVERIFY(g.w->picTable().isEnabled());
        // At least one step shows that the card travelled home and did not jump.
        QVERIFY(ticks.count() >= 1);
    }

    void anotherButtonEndsTheHoldAndTheCardGoesHome()
    {
        Game g;
        g.StartAndDeal();
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const Surface& card = g.w->imgCard(move->picture);
        const QPointF home(card.left(), card.top());
        const QString dealt = gridtext::Format(g.w->grid());
        // The target would accept the card, so the button is the only thing that sets this drag
        // apart from a legal drop. A grid or history that changed would mean the button was
        // ignored.
        g.Drag(move->picture,
               QPointF(CellWidth * move->target.Column, CellHeight * move->target.Row),
               Qt::RightButton);
        QVERIFY(!g.w->hold().DragActive);
        QVERIFY(!g.w->hold().TargetReady);
        g.WaitForGlide();
        QCOMPARE(QPointF(card.left(), card.top()), home);
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QVERIFY(g.w->history().Records().empty());
    }

    void rightPressDoesNothingAndTheHeldCardStaysOnTheTable()
    {
        Game g;
        g.StartAndDeal();
        // A card at the right end of the last row, so that a move right or down leaves the table
        // soon. A grid value of 0 at column 9 is a gap, and column 8 is used then; the picture
        // number is one less than the value.
        const int picture =
            g.w->grid().at(9, 3) ? g.w->grid().at(9, 3) - 1 : g.w->grid().at(8, 3) - 1;
        QTest::mousePress(g.handle(), Qt::RightButton, {}, g.CardPoint(picture));
        QVERIFY(!g.w->hold().DragActive);
        QTest::mouseRelease(g.handle(), Qt::RightButton, {}, g.CardPoint(picture));

        const Surface& card = g.w->imgCard(picture);
        const QPoint start = g.CardPoint(picture);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, start);
        QVERIFY(g.w->hold().DragActive);
        const float top = card.top();
        // 200 to the right and 300 down would carry even a card in column 8 past 710 and 384, so
        // this move is refused in both directions.
        QTest::mouseMove(g.handle(), start + QPoint(200, 300)); // past both edges: no step
        QCOMPARE(card.top(), top);
        // The two directions are judged apart: the 300 down is still refused, while the 30 to the
        // left is within the table.
        QTest::mouseMove(g.handle(), start + QPoint(-30, 300)); // left still follows
        QCOMPARE(card.top(), top);
        QVERIFY(card.left() + CellWidth <= 714);
        QVERIFY(card.left() >= 0);
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, start);
        g.WaitForGlide();
    }

    void undoAndRedoFollowTheirMenuStates()
    {
        Game g;
        g.StartAndDeal();
        QAction& undo = g.w->mnuPartita(3);
        QAction& redo = g.w->mnuPartita(5);
        const QString dealt = gridtext::Format(g.w->grid());
        // Undo stays enabled with an empty history, so triggering it must be harmless and must not
        // switch redo on.
        undo.trigger(); // nothing to undo
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QVERIFY(!redo.isEnabled());

        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        g.Drag(move->picture,
               QPointF(CellWidth * move->target.Column, CellHeight * move->target.Row));
        const QString placed = gridtext::Format(g.w->grid());
        undo.trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(redo.isEnabled());
        redo.trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), placed);
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(!redo.isEnabled());

        // From the keyboard too, but not while the menus are off or a card is held.
        g.w->activateWindow();
        // Shortcuts reach the active window only, so the key presses have to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(g.w.get()));
        QTest::keyClick(g.w.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QTest::keyClick(g.w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(gridtext::Format(g.w->grid()), placed);
        // With the menus off, neither the shortcut nor the action itself may change the grid, so
        // both are tried.
        g.w->MenuOnOff(false);
        QTest::keyClick(g.w.get(), Qt::Key_Z, Qt::ControlModifier);
        undo.trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), placed);
        g.w->MenuOnOff(true);
        // A press without a release leaves the card held. Undo must wait, as it would otherwise
        // move cards while one of them is in the player's hand.
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(move->picture));
        undo.trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), placed);
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.CardPoint(move->picture));
        g.WaitForGlide();
        // The same undo works again once the card is down, so it was put off and not lost.
        undo.trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
    }

    void restartAsksAndDealsTheSameTable()
    {
        Game g;
        g.StartAndDeal();
        const QString dealt = gridtext::Format(g.w->grid());
        const int32_t table = g.w->TableNumber();
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        g.Drag(move->picture,
               QPointF(CellWidth * move->target.Column, CellHeight * move->target.Row));

        g.answers = {services::Answer::No};
        g.w->mnuPartita(1).trigger();
        QCOMPARE(g.asked.last().text, QString("Ricominciare questa Partita?"));
        QCOMPARE(g.asked.last().icon, services::Icon::Information);
        // The move made above is still on the table, which proves that No left the game alone.
        QVERIFY(gridtext::Format(g.w->grid()) != dealt);

        g.answers = {services::Answer::Yes};
        g.w->mnuPartita(1).trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QCOMPARE(g.w->TableNumber(), table);
        // The restart also empties the history, so an undo cannot bring back moves of the game
        // that was given up.
        QVERIFY(g.w->history().Records().empty());
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->menusOn());
        QVERIFY(g.w->picTable().isEnabled());
    }

    void newGameDuringAGameAsksFirst()
    {
        Game g;
        g.StartAndDeal();
        const QString dealt = gridtext::Format(g.w->grid());
        g.answers = {services::Answer::No};
        g.w->mnuPartita(0).trigger();
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.asked[0].text, QString("Iniziare una nuova Partita?"));
        // Refused, so the grid is as it was dealt.
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        g.answers = {services::Answer::Yes};
        g.w->mnuPartita(0).trigger();
        QVERIFY(gridtext::Format(g.w->grid()) != dealt);
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void aWinningDropCelebratesUntilANewGame()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(NearlyWon);
        bool celebrated = false;
        // The win message is recorded before the celebration starts, so both conditions together
        // hold only inside it. The question for the new game is then the second one asked.
        g.script.when([&] { return g.w->motion().EffectRun() && !g.asked.isEmpty(); },
                      [&] {
                          celebrated = true;
                          QCOMPARE(g.asked.last().text, QString("Complimenti hai Vinto!!!"));
                          QCOMPARE(g.asked.last().icon, services::Icon::Exclamation);
                          QVERIFY(!g.w->picTable().isEnabled());
                          g.answers = {services::Answer::Yes};
                          g.w->mnuPartita(0).trigger();
                      });
        // The call lasts through the celebration and the new deal made inside it, so the checks
        // that follow see the new game.
        g.Drag(Picture("8C"), QPointF(7 * CellWidth, 0));
        QVERIFY(celebrated);
        QCOMPARE(g.asked.size(), 2);
        QCOMPARE(g.asked[1].text, QString("Iniziare una nuova Partita?"));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
        QVERIFY(g.w->history().Records().empty());
    }

    void anUndisturbedCelebrationEndsGatheredAtTheLeft()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(NearlyWon);
        g.tick = 0.5;
        // Connected after the deal, so the count starts from nothing and would show a glide of the
        // dropped card or of the cards after the win.
        QSignalSpy none(&g.w->glide(), &Glide::stepped);
        g.Drag(Picture("8C"), QPointF(7 * CellWidth, 0));
        QCOMPARE(none.count(), 0); // the drop lands where it is let go, and nothing glides after
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(g.w->imgCard(i).left(), 24.0f);
            QCOMPARE(g.w->imgCard(i).top(), 146.0f);
        }
        QVERIFY(!g.w->picTable().isEnabled());
        // EffectRun stays set after the cards have come to rest on the pile, so it does not tell
        // whether they are moving. Cases that need to know that ask motion().moving().
        QVERIFY(g.w->motion().EffectRun());
        // A win leaves the game marked as started, unlike a dead end, so the next new game asks
        // first.
        QVERIFY(g.w->GameStarted());
        QCOMPARE(g.asked.size(), 1);
        // Seven circlings of ten seconds, read on the injected clock.
        QVERIFY(g.clock >= 70.0);
    }

    void aDeadEndShowsTheMessageAndGathersTheCards()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(NearlyLost);
        g.Drag(Picture("3H"), QPointF(2 * CellWidth, 3 * CellHeight));
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.asked[0].text, QString("Non ci sono piu Mosse!! GAME OVER"));
        QCOMPARE(g.asked[0].icon, services::Icon::Critical);
        QCOMPARE(g.asked[0].buttons, services::Buttons::Ok);
        // The dead end closes the game, which is why the new game below starts without a question
        // and the count of questions stays at 1.
        QVERIFY(!g.w->GameStarted());
        for (int i = 0; i < 32; ++i)
            QCOMPARE(QPointF(g.w->imgCard(i).left(), g.w->imgCard(i).top()), QPointF(24, 146));
        QVERIFY(!g.w->picTable().isEnabled()); // no card can be taken from the pile

        g.w->mnuPartita(0).trigger(); // after a dead end the next game starts at once
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void aNewGameDuringTheGameOverGatherEndsIt()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(NearlyLost);
        // The message has been shown and the game is over, yet Drag has not returned: this is the
        // gathering. No answer is prepared, because a new game asks nothing at this point.
        g.script.when([&] { return !g.asked.isEmpty() && !g.w->GameStarted(); },
                      [&] { g.w->mnuPartita(0).trigger(); });
        g.Drag(Picture("3H"), QPointF(2 * CellWidth, 3 * CellHeight));
        QVERIFY(g.script.done());
        // The gathering that was overtaken must not go on and pull the freshly dealt cards onto
        // the pile.
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
    }

    void undoAfterTheGameHasEndedPlaysOn_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("after a win's celebration") << WinEnding;
        QTest::newRow("after a dead end's gather") << DeadEnd;
    }
    void undoAfterTheGameHasEndedPlaysOn()
    {
        QFETCH(Ending, ending);
        Game g;
        g.StartAndDeal();
        g.Arrange(ending.position);
        g.tick = 0.5; // a celebration passes quickly
        // Taken before the last move, so the picture after the undo can be compared pixel by
        // pixel, including how the cards lie.
        const QImage before = g.TableShot();
        g.Drag(Picture(ending.card), Corner(ending.to));
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.asked[0].text, QString(ending.message));
        QCOMPARE(OffThePile(*g.w), QString());
        QVERIFY(!g.w->picTable().isEnabled());

        // Every card comes back onto its cell at once, as the table stood before the last move.
        g.w->mnuPartita(3).trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ending.position));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QCOMPARE(g.TableShot(), before);
        QVERIFY(g.w->picTable().isEnabled());
        QVERIFY(g.w->mnuPartita(5).isEnabled());
        // The cards are put back directly, so no glide is left that could hold up the next action.
        QVERIFY(!g.w->glide().running());

        // Redo makes the move again at once and judges nothing, as any redo: the table stays open.
        g.w->mnuPartita(5).trigger();
        // Still one question: redo brings back the ending position without showing its message
        // again.
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
        QVERIFY(!g.w->mnuPartita(5).isEnabled());
        g.w->mnuPartita(3).trigger();
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ending.position));

        // The game is on again: a new game asks first, and the move ends the game again.
        g.answers = {services::Answer::No};
        g.w->mnuPartita(0).trigger();
        QCOMPARE(g.asked.size(), 2);
        QCOMPARE(g.asked[1].text, QString("Iniziare una nuova Partita?"));
        QCOMPARE(gridtext::Format(g.w->grid()), QString(ending.position));
        g.Drag(Picture(ending.card), Corner(ending.to));
        QCOMPARE(g.asked.size(), 3);
        QCOMPARE(g.asked[2].text, QString(ending.message));
        QCOMPARE(OffThePile(*g.w), QString());
        // One record and not two: the undone move does not stay in the history beside the one that
        // replaces it.
        QCOMPARE(int(g.w->history().Records().size()), 1);
    }

    void undoAndRedoWaitWhileTheEndMovesTheCards_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("during the celebration") << WinEnding;
        QTest::newRow("during the dead end's gather") << DeadEnd;
    }
    void undoAndRedoWaitWhileTheEndMovesTheCards()
    {
        QFETCH(Ending, ending);
        Game g;
        g.StartAndDeal();
        g.Arrange(ending.position);
        g.tick = 0.5;
        bool tried = false;
        // The message has been recorded and the cards are moving, which holds for the celebration
        // as well as for the gathering, so one condition serves both rows.
        g.script.when([&] { return !g.asked.isEmpty() && g.w->motion().moving(); },
                      [&] {
                          const QString grid = gridtext::Format(g.w->grid());
                          const QList<QPointF> places = CardPlaces(*g.w);
                          // Both actions are tried in the middle of the movement. An undo let
                          // through here would set cards on cells while the running movement still
                          // steers them to the pile.
                          g.w->mnuPartita(3).trigger();
                          g.w->mnuPartita(5).trigger();
                          QCOMPARE(gridtext::Format(g.w->grid()), grid);
                          QCOMPARE(CardPlaces(*g.w), places); // no card jumped to a cell
                          QVERIFY(!g.w->mnuPartita(5).isEnabled());
                          QVERIFY(!g.w->picTable().isEnabled());
                          tried = true;
                      });
        g.Drag(Picture(ending.card), Corner(ending.to));
        // Without this, a condition that was never met would let the case pass with none of the
        // checks above made.
        QVERIFY(tried);
        // The end ran on as if nothing had been asked.
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(OffThePile(*g.w), QString());
        QVERIFY(!g.w->mnuPartita(5).isEnabled());
        QVERIFY(!g.w->picTable().isEnabled());
    }

    void aMoveRightAfterANewGameInsideAMovementUndoes_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::newRow("the idle circling") << "idle";
        QTest::newRow("the celebration") << "win";
        QTest::newRow("the dead end's gather") << "dead end";
    }
    void aMoveRightAfterANewGameInsideAMovementUndoes()
    {
        // The movement that the new deal overtook stays open below it until the deal's command
        // returns, while the player may already play: it must not hold back undo.
        QFETCH(QString, inside);
        Game g;
        QString dealt;
        QString placed;
        QString undone;
        // Runs inside the movement and only notes the three grids; they are judged after the outer
        // call has returned.
        auto play = [&] {
            // Needed for the row with the win, where the game still counts as started and the new
            // game asks. The other two rows start without a question.
            g.answers = {services::Answer::Yes};
            g.w->mnuPartita(0).trigger();
            dealt = gridtext::Format(g.w->grid());
            const auto move = FindLegalMove(g.w->grid());
            // Leaves placed empty, and the check after the run fails on that.
            if (!move)
                return;
            g.Drag(move->picture, Corner(move->target));
            placed = gridtext::Format(g.w->grid());
            g.w->mnuPartita(3).trigger();
            undone = gridtext::Format(g.w->grid());
        };
        if (inside == "idle") {
            // The circling happens within Form_Load, so the step has to be set before it.
            // StartAndDeal would be over before play could run.
            g.script.when([&] { return g.Circling(); }, play);
            g.w->Form_Load();
        } else {
            const Ending& ending = inside == "win" ? WinEnding : DeadEnd;
            g.StartAndDeal();
            g.Arrange(ending.position);
            g.script.when([&] { return !g.asked.isEmpty() && g.w->motion().moving(); }, play);
            g.Drag(Picture(ending.card), Corner(ending.to));
        }
        QVERIFY(g.script.done());
        QVERIFY(!placed.isEmpty());
        // The drop must have changed the grid, or an undo that did nothing would look like one
        // that worked.
        QVERIFY(placed != dealt);
        QCOMPARE(undone, dealt);
        QVERIFY(g.w->mnuPartita(5).isEnabled());
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
    }

    void idleCirclingEndsAfterAThousandSeconds()
    {
        Game g;
        // A large step on the injected clock brings the thousand seconds to an end without waiting
        // for them.
        g.tick = 5;
        g.w->Form_Load();
        QVERIFY(g.clock >= 1000);
        QVERIFY(!g.w->picTable().isEnabled());
        QVERIFY(g.w->menusOn());
        const float left = g.w->imgCard(0).left();
        QTest::qWait(30);
        // The circling is over, so the first card stands still through real time. The menus stay
        // on, for a new game can still be chosen.
        QCOMPARE(g.w->imgCard(0).left(), left);
    }

    // Faults the random play found, each kept as a case of its own.

    void aSecondPressWhileHoldingKeepsTheFirstPickUp()
    {
        Game g;
        g.StartAndDeal();
        const int picture = FirstCard(g.w->grid());
        const Surface& card = g.w->imgCard(picture);
        const QPointF home(card.left(), card.top());
        const QPointF nowhere = NowhereFor(g.w->grid(), picture);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
        QTest::mouseMove(g.handle(), g.WindowPos(nowhere + QPointF(35, 48)));
        QTest::mouseMove(g.handle(), g.WindowPos(nowhere + QPointF(36, 48)));
        // A press whose release went astray: Qt itself never sends two, so call the handler.
        g.w->imgCard_MouseDown(picture, 1, 35 * 15, 48 * 15);
        // The origin must still be the cell the card came from. If the second press replaced it
        // with the dragged position, the missed drop would glide back there and leave the card off
        // its cell.
        QCOMPARE(QPoint(g.w->hold().OrigLeft, g.w->hold().OrigTop), home.toPoint());
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(nowhere + QPointF(35, 48)));
        g.WaitForGlide();
        QCOMPARE(QPointF(card.left(), card.top()), home);
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void aNewGameDuringAGlideBackKeepsTheTableOffUntilDealt()
    {
        Game g;
        g.StartAndDeal();
        const int picture = FirstCard(g.w->grid());
        // A card on its way home, dropped where it may not go, when the new game is chosen.
        g.Drag(picture, driver::FarNowhereFor(g.w->grid(), picture));
        QVERIFY(g.w->glide().running());
        g.StartSampling();
        g.answers = {services::Answer::Yes};
        g.w->mnuPartita(0).trigger();
        // The glide that was interrupted must not switch the table on as it finishes, since the
        // new deal is still under way.
        for (const driver::Sample& s : g.samples)
            QVERIFY(!s.tableEnabled); // no card can be taken up from the pile or the fan
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());
        QVERIFY(!g.w->hold().DragActive);
    }

    void resizingWhileHoldingKeepsTheHold()
    {
        Game g;
        g.StartAndDeal();
        const int picture = FirstCard(g.w->grid());
        const Surface& card = g.w->imgCard(picture);
        const QPointF home(card.left(), card.top());
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
        // The table is centred, so each width shifts it under the pointer. The last width is the
        // original one.
        for (int width : {760, 740, 732}) {
            g.w->resize(width, g.w->height());
            QTest::qWait(5);
        }
        QVERIFY(g.w->picTable().isEnabled());
        // CardPoint is asked again for each event, because the card's place in the window has
        // changed with the resizes.
        QTest::mouseMove(g.handle(), g.CardPoint(picture) + QPoint(30, 40));
        QTest::mouseMove(g.handle(), g.CardPoint(picture) + QPoint(31, 40));
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
        QVERIFY(!g.w->hold().DragActive);
        g.WaitForGlide();
        QCOMPARE(QPointF(card.left(), card.top()), home);
        QVERIFY(g.w->picTable().isEnabled());
    }

    void circlingWaitsWhileTheWindowIsHidden()
    {
        Game g;
        QPointF before;
        int waited = 0;
        auto where = [&] { return QPointF(g.w->imgCard(7).left(), g.w->imgCard(7).top()); };
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          g.w->hide();
                          // Read after hiding, so a step made before the window vanished does not
                          // count as movement.
                          before = where();
                      });
        // The condition counts its own checks, which lets more than twenty of them pass before the
        // window is shown again.
        g.script.when([&] { return ++waited > 20; },
                      [&] {
                          QCOMPARE(where(), before); // nothing moved while nobody could see it
                          g.w->show();
                      });
        // Met only when the circling has taken up again, so a movement that stayed stopped would
        // not reach the close.
        g.script.when([&] { return where() != before; },
                      [&] {
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        g.w->Form_Load();
        QVERIFY(g.script.done());
        QVERIFY(g.ended);
    }

    void faceLabelsPrintAtTheirCornerInTheCardFont_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("ace of clubs") << 0 << "A" << QColor(Qt::black);
        // Pictures run through eight values for each suit: 14 is 8 + 6, the seventh card of the
        // second suit, and 31 is 24 + 7, the eighth of the fourth.
        QTest::newRow("seven of spades") << 14 << "7" << QColor(Qt::black);
        QTest::newRow("eight of hearts") << 31 << "8" << QColor(255, 0, 0);
    }
    void faceLabelsPrintAtTheirCornerInTheCardFont()
    {
        // Courier New, 14.25 points bold at 96 dpi, top-left corner at (2, 0).
        QFETCH(int, picture);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        Game g;
        g.StartAndDeal();
        const QImage face = g.w->imgCard(picture).canvas().image();
        QImage expected(71, 96, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QFont font("Courier New");
        // 14.25 points at 96 dpi are 14.25 * 96 / 72 = 19 pixels. Set in pixels, the size does not
        // depend on the screen the test runs on.
        font.setPixelSize(19);
        font.setBold(true);
        QPainter p(&expected);
        p.setFont(font);
        p.setPen(colour);
        // drawText takes the baseline, so the ascent is added to bring the top of the text to 0.
        p.drawText(2, p.fontMetrics().ascent(), label);
        p.end();
        // Inside the border, above the corner suit and left of the pips.
        const QRect corner(1, 1, 14, 15);
        // Both sides are brought to one format first, so that only the pixels decide.
        QCOMPARE(face.copy(corner).convertToFormat(QImage::Format_RGB32), expected.copy(corner));
    }

    void windowPlacementKeepsTheCornerOnTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("expected");
        const QSize window(732, 463);
        // (1280 - 732) / 2 = 274 across, and (1024 - 463) / 2 = 280.5 down, rounded to 280.
        QTest::newRow("1280x1024: centred")
            << QRect(0, 0, 1280, 1024) << window << QPoint(274, 280);
        // 640 is 92 short of the width, so centring would put the corner at -46 and it is pinned
        // to 0. Down, 17 pixels are spare and give 8.
        QTest::newRow("640x480: centred down, pinned left")
            << QRect(0, 0, 640, 480) << window << QPoint(0, 8);
        // Only 453 pixels are left for a height of 463, so the top is pinned to the panel's lower
        // edge at 27 and not to 0.
        QTest::newRow("640x480 under a 27-pixel panel")
            << QRect(0, 27, 640, 453) << window << QPoint(0, 27);
        QTest::newRow("a small second screen on the right")
            << QRect(1280, 0, 640, 480) << window << QPoint(1280, 8);
        QTest::newRow("exactly the window's size")
            << QRect(0, 0, 732, 463) << window << QPoint(0, 0);
        QTest::newRow("wide enough, too low") << QRect(0, 0, 800, 400) << window << QPoint(34, 0);
        // Integer halving rounds towards zero: the middle of -1024 to -1 is -512, and taking off
        // 731 / 2 = 365 gives -877. Working from the spare width instead, -1024 + 146, would give
        // -878.
        QTest::newRow("a screen left of the first")
            << QRect(-1024, 0, 1024, 768) << window << QPoint(-877, 152);
    }
    void windowPlacementKeepsTheCornerOnTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, frame);
        QFETCH(QPoint, expected);
        QCOMPARE(WindowPlacement(available, frame), expected);
    }

    void f10OpensTheFirstMenuAndTheKeysWalkIt_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::newRow("idle circling") << "idle circling";
        QTest::newRow("play") << "play";
        QTest::newRow("a card held") << "a card held";
    }
    void f10OpensTheFirstMenuAndTheKeysWalkIt()
    {
        QFETCH(QString, moment);
        Game g;
        QStringList walk;
        QStringList choose;
        // Without an active window both lists stay empty and the comparisons below fail. The walk
        // comes first because the second run changes the language, and the expected entries carry
        // the Italian titles.
        auto keys = [&] {
            g.w->activateWindow();
            if (!QTest::qWaitForWindowActive(g.w.get()))
                return;
            walk = PressKeys(*g.w, {Qt::Key_F10, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right,
                                    Qt::Key_Down, Qt::Key_Left, Qt::Key_Escape});
            choose = PressKeys(*g.w, {Qt::Key_F10, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
        };
        // During the circling the keys have to be pressed from a script step, which then closes
        // the window so that Form_Load can return.
        if (moment == "idle circling") {
            g.script.when([&] { return g.Circling(); },
                          [&] {
                              keys();
                              g.answers = {services::Answer::Yes};
                              g.w->close();
                          });
            g.w->Form_Load();
            QVERIFY(g.ended);
        } else {
            g.StartAndDeal();
            if (moment == "a card held") {
                // Pressed and not released, so the keys are tried while the card is in hand.
                QTest::mousePress(g.handle(), Qt::LeftButton, {},
                                  g.CardPoint(FirstCard(g.w->grid())));
                QVERIFY(g.w->hold().DragActive);
            }
            keys();
        }
        // Down skips "Ricomincia" until a game has started, as it is off.
        const QString second = moment == "idle circling" ? "Annulla mossa" : "Ricomincia";
        // One entry for each of the seven keys. Left from the second menu returns to the first
        // entry of the first, and Escape leaves no menu open.
        QCOMPARE(walk, (QStringList{"Partita > Nuova Partita", "Partita > " + second,
                                    "Partita > Nuova Partita", "Language > Italiano",
                                    "Language > English", "Partita > Nuova Partita", "none"}));
        QCOMPARE(choose, (QStringList{"Partita > Nuova Partita", "Language > Italiano",
                                      "Language > English", "none"}));
        // Return on the English entry took effect: the first menu's title has changed from
        // Partita.
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("Game"));
    }

    void f10DoesNothingWhileTheMenusAreOff()
    {
        Game g;
        g.w->show();
        g.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.w.get()));
        g.w->MenuOnOff(false);
        // The menus are switched on again below and the same key works, so it is the switch that
        // held it back and not a missing focus.
        QCOMPARE(PressKeys(*g.w, {Qt::Key_F10}), QStringList{"none"});
        g.w->MenuOnOff(true);
        QCOMPARE(PressKeys(*g.w, {Qt::Key_F10, Qt::Key_Escape}),
                 (QStringList{"Partita > Nuova Partita", "none"}));
    }

    void aboutStaysUntilContinua()
    {
        Game g;
        g.StartAndDeal();
        // Start-up has already counted a splash of its own, so the about entry is measured as one
        // more than before.
        const int before = g.splashes;
        g.w->mnuHelp_Click(0);
        QCOMPARE(g.splashes, before + 1);
    }
};

// This test shows real widgets, so it needs a full application object, unlike a test of the rules
// alone.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
