#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "Deal.h"
#include "GameDriver.h"
#include "Glide.h"
#include "LegalMoves.h"
#include "Solver.h"
#include "TableGate.h"

using namespace quindro;
using driver::Game;
using driver::GridFault;

namespace {

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

int RunSeconds()
{
    return EnvInt("RANDOM_PLAY_SECONDS", 20);
}

// After its time is up a run lets go, asks to leave and plays out whatever celebration or deal is
// under way, in well under this.
constexpr int WindDownSeconds = 120;

// The deal of the table number with the history's applied moves made on it.
TableGrid Replayed(int32_t table, const MoveHistory& history)
{
    TableGrid grid;
    RandomSource random;
    DealGrid(grid, random, table);
    for (int i = 0; i < history.HistoryPos(); ++i) {
        const MoveRecord& m = history.Records()[i];
        ApplyMove(grid, {{m.FromX, m.FromY}, {m.ToX, m.ToY}});
    }
    return grid;
}

// Qt's own warnings of a long run, counted instead of printed one by one.
struct WarningTally
{
    static inline QMap<QString, int> counts;
    static inline QtMessageHandler passOn = nullptr;
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtWarningMsg && type != QtDebugMsg) {
            passOn(type, context, message);
            return;
        }
        // One line for each kind of message, whatever its numbers.
        static const QRegularExpression numbers("[0-9]+");
        ++counts[QString(message).replace(numbers, "#").left(90)];
    }
};

} // namespace

// What a run reached: the player of random play must have seen the whole game.
struct Reach
{
    int steps = 0;
    int deals = 0;
    int wins = 0;
    int deadEnds = 0;
    int deepestHistory = 0;
    int deepestNesting = 0;
    int redosFromTheMenu = 0;
    int realBoxes = 0;
    int interruptedHolds = 0;
};

// Random presses, moves, releases, menu commands, shortcuts, resizes, close requests and
// interruptions of a held card on the real window, headless, from the splash on; a share of the
// drags aims at legal cells, some follow a winning line the solver found. Everything that decides
// a step comes from the seed and the state of the game, never from the clock, so a seed with a
// number of steps replays a run exactly.
class RandomPlayer : public QObject
{
public:
    // The run ends after seconds, or after maxSteps steps, or once maxDeals deals were played.
    RandomPlayer(quint32 seed, int seconds, int maxSteps, int maxDeals = 0)
        : m_random(seed), m_seconds(seconds), m_maxSteps(maxSteps), m_maxDeals(maxDeals)
    {
        g.tick = 0.02;
    }

    Game g;
    Reach reach;
    QStringList steps;
    QString failure;

    void Run()
    {
        services::testing::SetMessageAnswerer(
            [this](const services::MessageRequest& r) { return Answer(r); });
        // A real box, when one is up, is answered from inside its own loop.
        connect(&m_boxes, &QTimer::timeout, this, [this] { AnswerRealBox(); });
        m_boxes.start(0);
        // Several drivers, so that one busy inside a nested deal leaves the others acting.
        for (auto& driver : m_drivers) {
            connect(&driver, &QTimer::timeout, this, [this] { Step(); });
            driver.start(0);
        }
        m_clock.start();
        // The time of day the start-up seeds the table numbers from, the run's first draw.
        services::testing::SetTimeOfDay(float(m_random.bounded(86400)));
        g.w->Form_Load();
        QTRY_VERIFY_WITH_TIMEOUT(g.ended, (m_seconds + WindDownSeconds) * 1000);
        for (auto& driver : m_drivers)
            driver.stop();
        m_boxes.stop();
    }

private:
    int Pick(int n) { return int(m_random.bounded(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }
    frmMain& w() { return *g.w; }

    void Log(const QString& what) { steps << QString("%1 %2").arg(reach.steps).arg(what); }

    void Fail(const QString& why)
    {
        if (failure.isEmpty())
            failure = QString("step %1: %2; last steps: %3")
                          .arg(reach.steps)
                          .arg(why, steps.mid(std::max(0, int(steps.size()) - 12)).join(", "));
    }

    void Count(const QString& text)
    {
        if (text == w().label("lblYouWin").text())
            ++reach.wins;
        if (text == w().label("lblGameOver").text())
            ++reach.deadEnds;
    }

    services::Answer Answer(const services::MessageRequest& r)
    {
        Count(r.text);
        if (r.buttons == services::Buttons::Ok)
            return services::Answer::Ok;
        if (r.text == w().label("lblExitGame").text())
            return m_finishing ? services::Answer::Yes : services::Answer::No;
        return Pick(3) ? services::Answer::Yes : services::Answer::No;
    }

    void AnswerRealBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++reach.realBoxes;
        Count(box->text());
        const bool exit = box->text() == w().label("lblExitGame").text();
        QAbstractButton* button = box->button(QMessageBox::Ok);
        if (!button)
            button = box->button(exit      ? (m_finishing ? QMessageBox::Yes : QMessageBox::No)
                                 : Pick(3) ? QMessageBox::Yes
                                           : QMessageBox::No);
        button->click();
    }

    // The next question goes through a real box now and then: a box takes the pointer.
    void WithRealBoxes(bool real)
    {
        if (real) {
            services::testing::SetMessageAnswerer({});
        } else {
            services::testing::SetMessageAnswerer(
                [this](const services::MessageRequest& r) { return Answer(r); });
        }
    }

    bool AtRest()
    {
        return !w().motion().moving() && !w().glide().running() && !w().held().active() &&
               !QApplication::activeModalWidget();
    }

    void Check()
    {
        if (g.ended)
            return; // the exit stops every timer mid-way; the real program is gone by then
        frmMain& win = w();
        // A deal fills the whole grid at once; from then on it is never partly empty.
        m_dealt = m_dealt || !(win.grid() == TableGrid{});
        const QString grid = GridFault(win.grid(), m_dealt);
        if (!grid.isEmpty())
            Fail(grid);
        const Hold& hold = win.hold();
        if (hold.TargetReady && !hold.DragActive)
            Fail("a drop cell armed with no card held");
        if (hold.DragActive && !win.picTable().isEnabled())
            Fail("a card held on a closed table");
        if (win.glide().running() && win.picTable().isEnabled())
            Fail("the table is open during a glide");
        if (win.motion().movements().underway(Movements::Kind::Celebration) &&
            win.picTable().isEnabled())
            Fail("the table is open during the celebration");
        if (!win.menusOn() && !win.motion().moving() && !win.glide().running())
            Fail("menus off with nothing under way");
        const MoveHistory& h = win.history();
        if (h.RedoAvailable() != (h.HistoryPos() < int(h.Records().size())))
            Fail("redo availability disagrees with the cursor");
        if (win.mnuPartita(5).isEnabled() != h.RedoAvailable())
            Fail("the redo item disagrees with the history");
        reach.deepestHistory = std::max(reach.deepestHistory, int(h.HistoryPos()));
        reach.deepestNesting = std::max(reach.deepestNesting, win.motion().movements().depth());
        if (!AtRest() || win.TableNumber() == 0)
            return;
        if (!(win.grid() == Replayed(win.TableNumber(), h)))
            Fail("the grid is not the deal replayed through the history");
        if (win.picTable().isEnabled()) {
            const QString off = g.CardsOffTheirCells();
            if (!off.isEmpty())
                Fail("at rest off their cells: " + off);
        }
    }

    void Choose(QAction& item, const QString& name)
    {
        if (!w().menusOn() || !item.isEnabled())
            return;
        Log(name);
        if (&item == &w().mnuPartita(5))
            ++reach.redosFromTheMenu;
        item.trigger();
    }

    QPoint RandomPoint()
    {
        if (Pick(3) > 0)
            return g.CardPoint(Pick(32), QPointF(Pick(71), Pick(96)));
        return QPoint(Pick(w().width()), Pick(w().height()));
    }

    bool Playable()
    {
        return w().picTable().isEnabled() && !w().glide().running() && !w().held().active();
    }

    // A button left down by an earlier step would keep the drag from following the pointer.
    void LetGoOfEveryButton()
    {
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton})
            QTest::mouseRelease(g.handle(), b, {}, QPoint(1, 1));
    }

    // A player who means to move a card first makes the window big enough to see every cell.
    void SeeTheWholeTable()
    {
        if (w().size() == m_fullSize)
            return;
        Log("full size");
        w().resize(m_fullSize);
        QCoreApplication::processEvents();
    }

    // A legal move as the mouse makes it: the card's corner carried onto the target's corner.
    void DragMove(const GridMove& m, const QString& why)
    {
        const int picture = w().grid().at(m.From) - 1;
        Log(QString("%1 %2 %3,%4").arg(why).arg(picture).arg(m.To.Column).arg(m.To.Row));
        LetGoOfEveryButton();
        g.Drag(picture, QPointF(CellWidth * m.To.Column, CellHeight * m.To.Row));
    }

    void LegalDrag()
    {
        const MoveList moves = LegalMoves(w().grid());
        if (moves.empty() || !Playable())
            return;
        DragMove(moves[Pick(moves.size())], "legal");
    }

    // The next move of a winning line, searched again whenever play left it.
    bool WinningDrag()
    {
        if (!Playable())
            return false;
        if (!(w().grid() == m_lineFrom) || m_line.empty()) {
            m_line.clear();
            const SolveResult result = Solve(w().grid(), SolverBudget{150'000});
            if (result.Verdict != SolveVerdict::Winnable || result.Line.empty())
                return false;
            m_line = {result.Line.begin(), result.Line.end()};
            m_lineFrom = w().grid();
        }
        const GridMove next = m_line.front();
        m_line.pop_front();
        ApplyMove(m_lineFrom, next);
        DragMove(next, "winning");
        return true;
    }

    // A card held over its drop cell, then something else happens before its release.
    void InterruptAHold()
    {
        const MoveList moves = LegalMoves(w().grid());
        if (moves.empty() || !Playable())
            return;
        const GridMove m = moves[Pick(moves.size())];
        const int picture = w().grid().at(m.From) - 1;
        const QPointF grab(35, 48);
        const QPointF over = QPointF(CellWidth * m.To.Column, CellHeight * m.To.Row) + grab;
        LetGoOfEveryButton();
        if (!Playable())
            return;
        QTest::mousePress(g.handle(), Qt::LeftButton, {}, g.CardPoint(picture, grab));
        QTest::mouseMove(g.handle(), g.WindowPos(over));
        QTest::mouseMove(g.handle(), g.WindowPos(over + QPointF(1, 0)));
        ++reach.interruptedHolds;
        const int what = Pick(7);
        Log(QString("hold %1 then %2").arg(picture).arg(what));
        WithRealBoxes(Chance(50));
        switch (what) {
        case 0:
            w().close();
            break;
        case 1:
            Choose(w().mnuPartita(0), "new game");
            break;
        case 2:
            Choose(w().mnuPartita(1), "restart");
            break;
        case 3:
            w().topMenu(Pick(3)).popup(w().mapToGlobal(QPoint(10, 10)));
            QCoreApplication::processEvents();
            for (int i = 0; i < 3; ++i)
                w().topMenu(i).close();
            break;
        case 4:
            w().hide();
            QCoreApplication::processEvents();
            w().show();
            break;
        case 5:
            if (QGraphicsItem* grabber = w().picTable().scene()->mouseGrabberItem())
                grabber->ungrabMouse();
            break;
        default:
            w().mnuHelp_Click(0);
            break;
        }
        WithRealBoxes(false);
        QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, g.WindowPos(over));
    }

    void Act()
    {
        frmMain& win = w();
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                                  Qt::RightButton, Qt::MiddleButton};
        // Between games a deal comes soon; during one, now and then.
        const bool outOfPlay = win.gate().isClosedFor(TableGate::Reason::OutOfPlay);
        if (outOfPlay && win.menusOn() && Pick(1000) < (AtRest() ? 300 : 3)) {
            WithRealBoxes(Chance(25));
            Choose(win.mnuPartita(Pick(5) ? 0 : 1), "deal");
            WithRealBoxes(false);
            return;
        }
        if (!outOfPlay && Playable()) {
            SeeTheWholeTable();
            if (m_aimsToWin && Chance(60) && WinningDrag())
                return;
            // A deal not played to win is played out to its dead end.
            if (Chance(m_aimsToWin ? 35 : 60)) {
                LegalDrag();
                return;
            }
        }
        const Qt::MouseButton button = buttons[Pick(5)];
        const int roll = Pick(100);
        if (roll < 6) {
            Log("press");
            QTest::mousePress(g.handle(), button, {}, RandomPoint());
        } else if (roll < 16) {
            Log("move");
            QTest::mouseMove(g.handle(), RandomPoint());
        } else if (roll < 22) {
            Log("release");
            QTest::mouseRelease(g.handle(), button, {}, RandomPoint());
        } else if (roll < 28) {
            InterruptAHold();
        } else if (roll < 33) {
            Choose(win.mnuPartita(3), "undo");
        } else if (roll < 38) {
            Choose(win.mnuPartita(5), "redo");
        } else if (roll < 39) {
            static const int items[] = {0, 1, 7};
            const int item = items[Pick(3)];
            WithRealBoxes(Chance(25));
            Choose(win.mnuPartita(item), QString("menu %1").arg(item));
            WithRealBoxes(false);
        } else if (roll < 41) {
            Choose(win.mnuLang(Pick(3)), "language");
        } else if (roll < 42) {
            if (win.menusOn()) {
                Log("about");
                win.mnuHelp_Click(0);
            }
        } else if (roll < 45) {
            Log("resize");
            win.resize(500 + Pick(400), 300 + Pick(300));
        } else if (roll < 47) {
            Log("close");
            WithRealBoxes(Chance(50));
            win.close();
            WithRealBoxes(false);
        } else if (roll < 53) {
            Log("shortcut");
            QTest::keyClick(&win, Pick(2) ? Qt::Key_Z : Qt::Key_X, Qt::ControlModifier);
        } else if (roll < 55) {
            Log("time passes");
            g.clock += Pick(4) * 5.0; // celebrations and the idle circling end
        } else if (roll < 56) {
            Log("hide");
            win.hide();
            QCoreApplication::processEvents();
            win.show();
        } else {
            Log("wait");
            QCoreApplication::processEvents();
        }
    }

    void Step()
    {
        // Nothing reaches the window before its splash (it takes no input while it shows its
        // first frame), while a box has the input, or while it is hidden: hiding and showing
        // again is one step. An open menu (a press on the bar opens one) is closed first.
        if (QApplication::activeModalWidget() || g.splashes == 0 || !w().isVisible())
            return;
        if (QWidget* menu = QApplication::activePopupWidget()) {
            Log("close the menu");
            menu->close();
            return;
        }
        if (m_finishing) {
            // Asked again until the game lets it go: it refuses before the cards have gathered.
            if (!g.ended)
                w().close();
            return;
        }
        if (reach.steps == 0)
            m_fullSize = w().size();
        const bool outOfTime = m_clock.elapsed() > m_seconds * 1000;
        const bool dealtEnough = m_maxDeals > 0 && reach.deals > m_maxDeals;
        if (outOfTime || dealtEnough || (m_maxSteps > 0 && reach.steps >= m_maxSteps)) {
            m_finishing = true;
            // Let go of anything held, then ask to leave, and say Yes this time.
            QTest::mouseRelease(g.handle(), Qt::LeftButton, {}, QPoint(1, 1));
            w().close();
            return;
        }
        const int32_t table = w().TableNumber();
        ++reach.steps;
        Act();
        if (w().TableNumber() != table || (w().TableNumber() != 0 && reach.deals == 0)) {
            ++reach.deals;
            m_aimsToWin = Chance(50);
        }
        Check();
    }

    QRandomGenerator m_random;
    int m_seconds;
    int m_maxSteps;
    int m_maxDeals;
    QElapsedTimer m_clock;
    std::array<QTimer, 3> m_drivers;
    QTimer m_boxes;
    bool m_finishing = false;
    bool m_dealt = false;
    bool m_aimsToWin = false;
    QSize m_fullSize;
    std::deque<GridMove> m_line;
    TableGrid m_lineFrom;
};

class TestRandomPlay : public QObject
{
    Q_OBJECT

public:
    // Before the application: QtTest reads its watchdog once, and its own 300 s would end a run
    // asked for longer. A run that hangs still ends with a stack trace, soon after it should have
    // ended, and within CTest's time for the runs CTest makes.
    static void initMain()
    {
        const int watchdogSeconds = RunSeconds() + WindDownSeconds + 60;
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(watchdogSeconds * 1000));
    }

private slots:
    void randomPlay()
    {
        const quint32 seed =
            quint32(EnvInt("RANDOM_PLAY_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
        const int seconds = RunSeconds();
        const int maxSteps = EnvInt("RANDOM_PLAY_STEPS", 0);
        qInfo("random play seed %u, %d s", seed, seconds);
        WarningTally::counts.clear();
        WarningTally::passOn = qInstallMessageHandler(WarningTally::Handler);
        RandomPlayer player(seed, seconds, maxSteps);
        player.Run();
        qInstallMessageHandler(WarningTally::passOn);

        const Reach& r = player.reach;
        qInfo("reached: %d steps, %d deals, %d wins, %d dead ends, deepest history %d, "
              "deepest nesting %d, %d redos from the menu, %d real boxes, %d interrupted holds",
              r.steps, r.deals, r.wins, r.deadEnds, r.deepestHistory, r.deepestNesting,
              r.redosFromTheMenu, r.realBoxes, r.interruptedHolds);
        for (auto it = WarningTally::counts.cbegin(); it != WarningTally::counts.cend(); ++it)
            qInfo("Qt said %d times: %s", it.value(), qPrintable(it.key()));
        if (!player.failure.isEmpty()) {
            QFile list(QDir::temp().filePath(QString("random-play-%1.txt").arg(seed)));
            if (list.open(QIODevice::WriteOnly))
                list.write(player.steps.join('\n').toUtf8());
            qInfo("every step in %s; RANDOM_PLAY_SEED=%u RANDOM_PLAY_STEPS=%d replays them",
                  qPrintable(list.fileName()), seed, r.steps);
        }
        QVERIFY2(player.failure.isEmpty(),
                 qPrintable(player.failure + QString(" (seed %1)").arg(seed)));
        QVERIFY(r.steps > 100);
        if (seconds >= 60 && maxSteps == 0) {
            // A full run has seen the whole game.
            QVERIFY(r.wins >= 1);
            QVERIFY(r.deadEnds >= 1);
            QVERIFY(r.deepestHistory >= 20);
            QVERIFY(r.redosFromTheMenu >= 1);
            QVERIFY(r.realBoxes >= 1);
        }
    }

    void aSeedReplaysTheSameSteps()
    {
        WarningTally::passOn = qInstallMessageHandler(WarningTally::Handler);
        QStringList first;
        QString firstGrid;
        for (int run = 0; run < 2; ++run) {
            RandomPlayer player(20261218, 600, 0, 3);
            player.Run();
            QVERIFY2(player.failure.isEmpty(), qPrintable(player.failure));
            qInfo("%d deals, deepest history %d", player.reach.deals, player.reach.deepestHistory);
            QVERIFY(player.reach.deepestHistory >= 10);
            const QString grid = gridtext::Format(player.g.w->grid());
            if (run == 0) {
                first = player.steps;
                firstGrid = grid;
            } else {
                QCOMPARE(player.steps, first);
                QCOMPARE(grid, firstGrid);
            }
        }
        qInstallMessageHandler(WarningTally::passOn);
    }
};

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
