// The game as a client of a real Wayland compositor (run by with_weston.sh): weston places the
// windows, its pointer and keys reach the game, its frame callbacks pace the circling, and what
// it shows is read back from the screen.
#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QWindow>

#include "FrmAbout.h"
#include "GameDriver.h"
#include "PaintCounter.h"
#include "WestonScreen.h"

using namespace quindro;
using driver::FindLegalMove;
using driver::Game;

namespace {

// Out of the way of every window, so that the pointer's own picture is in no screenshot.
const QPoint Aside(1279, 1023);

// The cards' places, to see whether the circling moved them.
QList<QPointF> Places(frmMain& w)
{
    QList<QPointF> places;
    for (int i = 0; i < CardCount; ++i)
        places << QPointF(w.imgCard(i).left(), w.imgCard(i).top());
    return places;
}

// Where on the screen a point of the table is, the window being at corner.
QPoint OnScreen(Game& g, QPoint corner, QPointF tablePos)
{
    return corner + g.WindowPos(tablePos);
}

// The middle of the biggest patch of the unlock button's green on the screen.
std::optional<QPoint> UnlockButton(const QImage& screen)
{
    QPoint sum;
    int n = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qGreen(p) > 150 && qRed(p) < 80 && qBlue(p) < 80) {
                sum += QPoint(x, y);
                ++n;
            }
        }
    if (n < 100)
        return std::nullopt;
    return sum / n;
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "wayland",
                 "needs a Wayland compositor: run it under tests/with_weston.sh");
    }

    // The pointer picks a card up through the compositor, the marker arms its drop cell, the
    // release lands it; then a real question, answered with a real click on its button.
    void aDragWithTheMarkerThenAQuestionAnswered()
    {
        Game g;
        g.StartAndDeal();
        services::testing::SetMessageAnswerer({}); // the real box
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        const auto corner = weston::WhereIs(*g.w);
        QVERIFY(corner);
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const Surface& card = g.w->imgCard(move->picture);
        const QPointF grab(35, 48);
        const QPointF target(CellWidth * move->target.Column, CellHeight * move->target.Row);

        QVERIFY(weston::PointerAt(OnScreen(g, *corner, QPointF(card.left(), card.top()) + grab)));
        QVERIFY(weston::Xdotool({"mousedown", "1"}));
        QTRY_VERIFY(g.w->hold().DragActive);
        QCOMPARE(g.w->held().picture(), move->picture);
        QVERIFY(weston::PointerAt(OnScreen(g, *corner, target + grab)));
        QVERIFY(weston::PointerAt(OnScreen(g, *corner, target + grab + QPointF(2, 0))));
        QTRY_VERIFY(g.w->hold().TargetReady);
        QVERIFY(g.w->marker().isVisible());
        QCOMPARE(g.w->marker().picClear().pos(), target);
        QVERIFY(weston::Xdotool({"mouseup", "1"}));
        QTRY_VERIFY(!g.w->hold().DragActive);
        QCOMPARE(g.w->grid().at(move->target.Column, move->target.Row), move->picture + 1);
        QVERIFY(!g.w->marker().isVisible());
        // The landed card, as the compositor shows it: its black outline on the cell's corner.
        QVERIFY(weston::PointerAt(Aside));
        QTRY_COMPARE(weston::Screenshot().pixel(OnScreen(g, *corner, target + QPointF(0, 20))),
                     qRgb(0, 0, 0));

        // "Nuova Partita" during a game asks first; "No", clicked where the compositor shows the
        // box, keeps the game. The box runs its own loop: it is answered from inside it.
        const int32_t table = g.w->TableNumber();
        QString asked;
        bool clicked = false;
        bool closedByClick = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            poll.stop();
            asked = box->text();
            QAbstractButton* no = box->button(QMessageBox::No);
            if (const auto boxCorner = weston::WhereIs(*box)) {
                weston::PointerAt(*boxCorner + no->mapTo(box, no->rect().center()));
                clicked = weston::Xdotool({"click", "1"});
                closedByClick = QTest::qWaitFor([&] { return !box->isVisible(); }, 5000);
            }
            if (box->isVisible())
                no->click(); // so that the test goes on to report it
        });
        poll.start(50);
        g.w->mnuPartita(0).trigger();
        QCOMPARE(asked, QString("Iniziare una nuova Partita?"));
        QVERIFY(clicked);
        QVERIFY(closedByClick);
        QCOMPARE(g.w->TableNumber(), table);
        QCOMPARE(g.w->grid().at(move->target.Column, move->target.Row), move->picture + 1);
    }

    // Clear outside its rounded outline: the corner shows what lies behind the window.
    void theAboutWindowIsRoundOnTheScreen()
    {
        QWidget owner;
        owner.setAutoFillBackground(true);
        owner.setPalette(QPalette(QColor(0, 79, 0)));
        owner.resize(900, 700);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        FrmAbout about(&owner);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const auto corner = weston::WhereIs(about);
        QVERIFY(corner);
        QVERIFY(weston::PointerAt(Aside));
        about.hide();
        QTest::qWait(200);
        const QImage behind = weston::Screenshot();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        const auto again = weston::WhereIs(about);
        QVERIFY(weston::PointerAt(Aside));
        QTRY_COMPARE(weston::Screenshot().pixel(*again + QPoint(5, 0)), qRgb(255, 255, 255));
        const QImage shown = weston::Screenshot();
        for (const QPoint outside : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
            QCOMPARE(shown.pixel(*again + outside), behind.pixel(*again + outside));
        QCOMPARE(shown.pixel(*again + QPoint(2, 2)), qRgb(255, 255, 255));
    }

    // Minimised, the compositor asks for no frame: the circling draws nothing and waits.
    void theCirclingWaitsWhileMinimised()
    {
        Game g;
        services::testing::SetFramePacingMs(std::nullopt); // the compositor's own pace
        PaintCounter counter;
        g.w->picTable().viewport()->installEventFilter(&counter);
        QElapsedTimer clock;
        int paintsShown = -1;
        int paintsHidden = -1;
        QList<QPointF> before;
        bool moved = true;
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          counter.paints = 0;
                          clock.start();
                      });
        g.script.when([&] { return clock.elapsed() > 500; },
                      [&] {
                          paintsShown = counter.paints;
                          g.w->showMinimized();
                          clock.start();
                      });
        // Qt takes the window for hidden once the compositor has held its frame back a while.
        g.script.when([&] { return !g.w->windowHandle()->isExposed() || clock.elapsed() > 3000; },
                      [&] {
                          QTest::qWait(50); // a frame under way when it went
                          counter.paints = 0;
                          before = Places(*g.w);
                          clock.start();
                      });
        g.script.when([&] { return clock.elapsed() > 700; },
                      [&] {
                          paintsHidden = counter.paints;
                          moved = Places(*g.w) != before;
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        g.w->Form_Load();
        QVERIFY(g.script.done());
        QVERIFY2(paintsShown >= 15, qPrintable(QString::number(paintsShown)));
        QCOMPARE(paintsHidden, 0);
        QVERIFY(!moved);
    }

    // Behind weston's lock screen (run with WESTON_IDLE_TIME), no frame is asked for: the
    // circling waits, and once unlocked it goes on from where it was.
    void theCirclingWaitsBehindALockedScreen()
    {
        QVERIFY2(qEnvironmentVariableIntValue("WESTON_IDLE_TIME") > 0,
                 "needs a compositor that locks: WESTON_IDLE_TIME=2 with_weston.sh");
        Game g; // unpaced up to the circling, done before the compositor locks
        PaintCounter counter;
        g.w->picTable().viewport()->installEventFilter(&counter);
        QElapsedTimer clock;
        int paintsLocked = -1;
        int paintsUnlocked = -1;
        QList<QPointF> before;
        bool movedLocked = true;
        bool movedUnlocked = false;
        bool unlocked = false;
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          services::testing::SetFramePacingMs(std::nullopt);
                          clock.start();
                      });
        // No input from here on: the compositor locks its screen.
        g.script.when([&] { return !g.w->windowHandle()->isExposed() || clock.elapsed() > 15000; },
                      [&] {
                          QTest::qWait(50);
                          counter.paints = 0;
                          before = Places(*g.w);
                          clock.start();
                      });
        g.script.when(
            [&] { return clock.elapsed() > 700; },
            [&] {
                paintsLocked = counter.paints;
                movedLocked = Places(*g.w) != before;
                // Any input wakes it to its unlock dialog, whose button unlocks.
                weston::EnterAt(QPoint(600, 500));
                weston::PointerAt(QPoint(610, 510));
                std::optional<QPoint> button;
                if (QTest::qWaitFor(
                        [&] { return (button = UnlockButton(weston::Screenshot())).has_value(); },
                        5000)) {
                    weston::PointerAt(*button);
                    weston::Xdotool({"click", "1"});
                }
                clock.start();
            });
        g.script.when([&] { return g.w->windowHandle()->isExposed() || clock.elapsed() > 5000; },
                      [&] {
                          unlocked = g.w->windowHandle()->isExposed();
                          counter.paints = 0;
                          clock.start();
                      });
        g.script.when([&] { return clock.elapsed() > 500; },
                      [&] {
                          paintsUnlocked = counter.paints;
                          movedUnlocked = Places(*g.w) != before;
                          g.answers = {services::Answer::Yes};
                          g.w->close();
                      });
        g.w->Form_Load();
        QVERIFY(g.script.done());
        QCOMPARE(paintsLocked, 0);
        QVERIFY(!movedLocked);
        QVERIFY(unlocked);
        QVERIFY2(paintsUnlocked >= 10, qPrintable(QString::number(paintsUnlocked)));
        QVERIFY(movedUnlocked);
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
