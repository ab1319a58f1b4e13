/*
 * Drives the real main window with simulated mouse events and breaks into a drag, a deal or a
 * winning drop at a chosen moment. The main test holds a card over a legal target, runs one
 * Interruption, and then compares grid, card positions, history and mouse grab with what they were
 * or must be. The others use the driver's script, which runs an action once its condition holds,
 * to act while the program is still inside a deal or a celebration. Answers to questions are set
 * before the action that asks them, since the question comes up within that call.
 */
#include <QtTest>

#include <QAction>
#include <QDialog>
#include <QGraphicsScene>
#include <QMenu>
#include <QTemporaryDir>

#include "GameDriver.h"
#include "Glide.h"
#include "TableGate.h"

using namespace quindro;
using driver::FindLegalMove;
using driver::Game;
using driver::GridFault;
using driver::LegalMove;

namespace {

// Everything that can come between a press on a card and its release.
enum class Interruption
{
    ExitAnsweredNo,
    NewGameAnsweredYes,
    NewGameAnsweredNo,
    RestartAnsweredYes,
    RestartAnsweredNo,
    About,
    LanguageFileMissing,
    MessageBox,
    AnyModalWindow,
    MenuOpens,
    WindowHidden,
    WindowMinimised,
    GrabTakenAway,
    ReleaseLostElsewhere,
};

} // namespace

// Lets the enum travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// outside every namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(Interruption)

// A card held over its drop cell, with the marker up, and then something else happens: the hold
// ends there, the card glides home (or, when a deal takes the cards, goes with them), and no later
// press, move or release acts on it.
class TestInterruptions : public QObject
{
    Q_OBJECT

    // Picks the card up and carries it over its drop cell.
    static QPointF HoldOverItsDropCell(Game& g, const LegalMove& move)
    {
        // The pointer keeps this offset from the card's corner, so moving it to target + grab puts
        // the corner on the cell's corner. For column 2, row 1 the pointer goes to 2 * CellWidth +
        // 35, CellHeight + 48.
        const QPointF grab(35, 48);
        const QPointF target(CellWidth * move.target.Column, CellHeight * move.target.Row);
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(move.picture, grab));
        QTest::mouseMove(g.handle(), g.WindowPos(target + grab));
        // One more move, a pixel on, reaches the table with the card already over the cell. The
        // returned point leaves that pixel out; callers use it for the late release.
        QTest::mouseMove(g.handle(), g.WindowPos(target + grab + QPointF(1, 0)));
        return target + grab;
    }

    // A QVERIFY that fails in here leaves only this function: the test is marked failed, but the
    // caller runs on.
    static void Interrupt(Game& g, Interruption what, const QString& emptyFolder)
    {
        frmMain& w = *g.w;
        switch (what) {
        case Interruption::ExitAnsweredNo:
            g.answers = {services::Answer::No};
            // close() returns false when the window refused to close, which is what the answer No
            // must bring about.
            QVERIFY(!w.close());
            break;
        case Interruption::NewGameAnsweredYes:
            g.answers = {services::Answer::Yes};
            w.mnuPartita(0).trigger();
            break;
        case Interruption::NewGameAnsweredNo:
            g.answers = {services::Answer::No};
            w.mnuPartita(0).trigger();
            break;
        case Interruption::RestartAnsweredYes:
            g.answers = {services::Answer::Yes};
            w.mnuPartita(1).trigger();
            break;
        case Interruption::RestartAnsweredNo:
            g.answers = {services::Answer::No};
            w.mnuPartita(1).trigger();
            break;
        case Interruption::About:
            w.mnuHelp_Click(0);
            break;
        case Interruption::LanguageFileMissing:
            // An empty folder makes the language file impossible to find. The caller sets the real
            // program folder again after every interruption.
            services::testing::SetProgramFolder(emptyFolder);
            w.mnuLang(2).trigger();
            break;
        case Interruption::MessageBox:
            services::MessageBox("?", services::Icon::Exclamation, services::Buttons::Ok);
            break;
        case Interruption::AnyModalWindow: {
            QDialog dialog(&w);
            dialog.setModal(true);
            // show() returns at once where exec() would wait for an answer; processing events lets
            // the main window learn that it is blocked.
            dialog.show();
            QCoreApplication::processEvents();
            dialog.close();
            break;
        }
        case Interruption::MenuOpens:
            // popup() does not wait for a choice either, so the menu can be closed from here.
            w.topMenu(0).popup(w.mapToGlobal(QPoint(0, 0)));
            QCoreApplication::processEvents();
            w.topMenu(0).close();
            break;
        case Interruption::WindowHidden:
            w.hide();
            QCoreApplication::processEvents();
            // The window has to be visible again for the mouse events that the test sends
            // afterwards.
            w.show();
            break;
        case Interruption::WindowMinimised:
            w.showMinimized();
            QCoreApplication::processEvents();
            w.showNormal();
            break;
        case Interruption::GrabTakenAway: {
            QGraphicsItem* grabber = w.picTable().scene()->mouseGrabberItem();
            QVERIFY(grabber);
            // The item loses the mouse without any release, as when something else grabs it.
            grabber->ungrabMouse();
            break;
        }
        case Interruption::ReleaseLostElsewhere:
            // The button went up outside every window of the program: the next move says so.
            w.imgCard_MouseMove(w.held().picture(), 0, 35 * 15, 48 * 15);
            break;
        }
    }

private slots:
    void theHoldEndsAndNothingActsOnItLater_data()
    {
        QTest::addColumn<Interruption>("what");
        // True where the cards are dealt anew, so that neither the old grid nor the old place of
        // the card can be expected back.
        QTest::addColumn<bool>("deals");
        QTest::newRow("exit question answered No") << Interruption::ExitAnsweredNo << false;
        QTest::newRow("new game answered Yes") << Interruption::NewGameAnsweredYes << true;
        QTest::newRow("new game answered No") << Interruption::NewGameAnsweredNo << false;
        QTest::newRow("restart answered Yes") << Interruption::RestartAnsweredYes << true;
        QTest::newRow("restart answered No") << Interruption::RestartAnsweredNo << false;
        QTest::newRow("about window") << Interruption::About << false;
        QTest::newRow("language file missing") << Interruption::LanguageFileMissing << false;
        QTest::newRow("a message box") << Interruption::MessageBox << false;
        QTest::newRow("a modal window of any kind") << Interruption::AnyModalWindow << false;
        QTest::newRow("a menu opens") << Interruption::MenuOpens << false;
        QTest::newRow("window hidden") << Interruption::WindowHidden << false;
        QTest::newRow("window minimised") << Interruption::WindowMinimised << false;
        QTest::newRow("the grab is taken away") << Interruption::GrabTakenAway << false;
        QTest::newRow("the release is lost elsewhere")
            << Interruption::ReleaseLostElsewhere << false;
    }
    void theHoldEndsAndNothingActsOnItLater()
    {
        QFETCH(Interruption, what);
        QFETCH(bool, deals);
        QTemporaryDir empty;
        Game g;
        g.StartAndDeal();
        // A game in progress, so that a new game asks first.
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        // A reference to the live card, which the drag moves; its home is therefore copied before
        // the press.
        const Surface& card = g.w->imgCard(move->picture);
        const QPointF home(card.left(), card.top());
        const QString dealt = gridtext::Format(g.w->grid());
        const QPointF over = HoldOverItsDropCell(g, *move);
        // The hold must be complete first, or the checks that it has ended would pass without
        // having tested anything.
        QVERIFY(g.w->hold().DragActive);
        QVERIFY(g.w->hold().TargetReady);
        QVERIFY(g.w->marker().isVisible());

        // Listens before the interruption, since the glide may already land while that call
        // processes events.
        QSignalSpy landed(&g.w->glide(), &Glide::landed);
        Interrupt(g, what, empty.path());
        services::testing::SetProgramFolder(QUINDRO_BIN_DIR);
        // Checked before waiting for the glide: the hold ends with the interruption, not when the
        // card arrives.
        QVERIFY(!g.w->hold().DragActive);
        QVERIFY(!g.w->hold().TargetReady);
        QVERIFY(!g.w->marker().isVisible());
        // An item that kept the grab would receive the next press wherever the pointer is.
        QCOMPARE(g.w->picTable().scene()->mouseGrabberItem(), nullptr);
        g.WaitForGlide();
        if (!deals) {
            // It went home along a glide, as a missed drop does, not in one jump.
            QCOMPARE(landed.count(), 1);
            QCOMPARE(landed[0][0].toInt(), move->picture);
            QCOMPARE(QPointF(card.left(), card.top()), home);
            QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        }
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->picTable().isEnabled());

        // The release that was on its way, then a plain click on another card.
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(over));
        // Taken after the late release, so the comparison below is about the click; the empty
        // history spans the release as well.
        const QString after = gridtext::Format(g.w->grid());
        // Picks a card other than the one that was held. Cells hold the picture index plus one,
        // and 0 for a gap: a cell with 12 shows picture 11. If 9,3 is a gap, its left neighbour
        // serves.
        const int other =
            driver::FirstCard(g.w->grid()) == move->picture
                ? g.w->grid().at(9, 3) ? g.w->grid().at(9, 3) - 1 : g.w->grid().at(8, 3) - 1
                : driver::FirstCard(g.w->grid());
        QTest::mouseClick(g.handle(), Qt::LeftButton, {}, g.CardPoint(other));
        g.WaitForGlide();
        QCOMPARE(gridtext::Format(g.w->grid()), after);
        QCOMPARE(GridFault(g.w->grid()), QString());
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->history().Records().empty());
        QVERIFY(!g.w->hold().DragActive);
    }

    void aNewGameChosenWhileACardIsHeldThenAClickMovesNothing()
    {
        // A hold the new deal overtakes: its release comes during the deal, then a click.
        Game g;
        g.StartAndDeal();
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const QPointF over = HoldOverItsDropCell(g, *move);
        g.answers = {services::Answer::Yes};
        bool releasedDuringTheDeal = false;
        // A running glide is the sign that the deal is under way.
        g.script.when([&] { return g.w->glide().running(); },
                      [&] {
                          QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(over));
                          releasedDuringTheDeal = true;
                      });
        g.w->mnuPartita(0).trigger();
        // The flag is set by the time trigger() returns, which shows that the deal processes
        // events inside that call.
        QVERIFY(releasedDuringTheDeal);
        QCOMPARE(g.CardsOffTheirCells(), QString());
        const QString dealt = gridtext::Format(g.w->grid());
        // The 32 cards have pictures 0 to 31; both ends and two between are tried.
        for (int picture : {0, 9, 20, 31}) {
            QTest::mouseClick(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
            g.WaitForGlide();
            QCOMPARE(gridtext::Format(g.w->grid()), dealt);
            QCOMPARE(g.CardsOffTheirCells(), QString());
        }
        QVERIFY(g.w->history().Records().empty());
    }

    void aWinReleasesTheSceneBeforeItsCelebration()
    {
        // A new game chosen during the celebration deals inside the winning release: the next
        // press must reach the card under the pointer, not the card that won.
        Game g;
        g.StartAndDeal();
        // Only 8C is out of place, at column 8 of row 0 with its gap at column 7. Dropping it
        // there completes the fourth row and wins.
        g.Arrange("1C 2C 3C 4C 5C 6C 7C . 8C ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                  "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .");
        bool pressed = false;
        g.script.when([&] { return g.w->motion().EffectRun(); },
                      [&] {
                          g.answers = {services::Answer::Yes};
                          g.w->mnuPartita(0).trigger();
                      });
        // Waits for the new deal to finish: the celebration is over and the table takes input
        // again.
        g.script.when([&] { return !g.w->motion().EffectRun() && g.w->picTable().isEnabled(); },
                      [&] {
                          const int picture = driver::FirstCard(g.w->grid());
                          QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
                          // Kept in a variable because a QVERIFY here would leave only the lambda.
                          // The held picture is compared too, since a press passed to the winning
                          // card would also start a drag.
                          pressed = g.w->hold().DragActive && g.w->held().picture() == picture;
                          QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture));
                      });
        g.Drag(gridtext::ParseCard("8C") - 1, QPointF(7 * CellWidth, 0));
        // Both scripted steps must have run by the time the drag returns, as the new deal happens
        // within its release.
        QVERIFY(g.script.done());
        QVERIFY(pressed);
        g.WaitForGlide();
        QCOMPARE(GridFault(g.w->grid()), QString());
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void theTableStaysOffThroughTheWholeCelebration()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange("1C 2C 3C 4C 5C 6C 7C . 8C ./1S 2S 3S 4S 5S 6S 7S 8S . ./"
                  "1D 2D 3D 4D 5D 6D 7D 8D . ./1H 2H 3H 4H 5H 6H 7H 8H . .");
        g.tick = 0.5;
        int samples = 0;
        bool everOpen = false;
        // Declared after the variables its handler uses, so it is destroyed before them.
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, [&] {
            if (g.w->motion().EffectRun()) {
                ++samples;
                everOpen |= g.w->picTable().isEnabled() || g.w->gate().isOpen();
            }
        });
        // An interval of 0 fires whenever the event loop is otherwise idle, which samples the
        // celebration as often as possible.
        sampler.start(0);
        g.Drag(gridtext::ParseCard("8C") - 1, QPointF(7 * CellWidth, 0));
        // Without enough samples, a table never seen open would prove nothing.
        QVERIFY(samples > 10);
        QVERIFY(!everOpen);
        // The won game leaves the table off after the celebration too, until something else turns
        // it on.
        QVERIFY(!g.w->picTable().isEnabled());
    }
};

QTEST_MAIN(TestInterruptions)
#include "tst_interruptions.moc"
