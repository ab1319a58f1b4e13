// The game as a client of a real Wayland compositor (run by with_compositor.sh under weston,
// mutter or KWin): the compositor places the window, its pointer and keys reach the game, its
// frame callbacks pace the circling, and what it shows is read back from the screen. The boxes
// open over the main window and keep the keyboard whatever is clicked.
#include <QtTest>

#include <QAbstractButton>
#include <QMessageBox>
#include <QWindow>

#include "FrmAbout.h"
#include "GameDriver.h"
#include "OpenBox.h"
#include "Positions.h"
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

// A point of the table beneath the boxes, on the screen: its top-left region, which no box
// covers.
QPoint OnTheTable(Game& g, QPoint corner)
{
    return corner + g.WindowPos(QPointF(30, 30));
}

// What the screen shows of the box, a widget inside the window or a window of its own.
QImage ScreenOfBox(QWidget& box, QPoint boxCorner)
{
    return weston::Screenshot().copy(QRect(boxCorner, box.size()));
}

// A real click on the table beneath the box, with what the screen showed of the box before and
// after it.
std::pair<QImage, QImage> ClickBeneath(Game& g, QWidget& box, QPoint corner)
{
    QTest::qWait(300);
    const QPoint at = corner + box.mapTo(g.w.get(), QPoint());
    const QImage before = ScreenOfBox(box, at);
    weston::PointerAt(OnTheTable(g, corner));
    weston::Xdotool({"click", "1"});
    QTest::qWait(500);
    weston::PointerAt(Aside);
    QTest::qWait(200);
    return {before, ScreenOfBox(box, at)};
}

// Presses the keys through the X server, to the compositor and from it to the window it gives
// the keyboard; then lets them arrive.
void Keys(const QStringList& keys)
{
    for (const QString& key : keys)
        weston::Xdotool({"key", key});
    QTest::qWait(300);
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == "wayland",
                 "needs a Wayland compositor: run it under tests/with_compositor.sh");
    }
    void cleanup() { weston::KeepScreenOfAFailure(); }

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
            auto* box = OpenBox<QMessageBox>();
            if (!box || !box->window()->windowHandle() ||
                !box->window()->windowHandle()->isExposed())
                return;
            poll.stop();
            asked = box->text();
            QAbstractButton* no = box->button(QMessageBox::No);
            if (const auto boxCorner = weston::BoxCorner(*box)) {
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

    // The splash opens inside the main window over its middle, as the screen shows it, keeps its
    // round corners there, and goes after two seconds.
    void theSplashOpensOverTheMainWindow()
    {
        Game g;
        services::testing::SetModalRunner({});
        services::testing::SetFramePacingMs(16); // its timer keeps real time
        QList<QImage> shots;
        QRect frame;
        bool inside = false;
        QElapsedTimer shown;
        qint64 lasted = 0;
        std::optional<QPoint> corner;
        g.script.when([] { return OpenBox<FrmAbout>() != nullptr; },
                      [&] {
                          shown.start();
                          FrmAbout& about = *OpenBox<FrmAbout>();
                          // When its timer closes it, however long the screenshots take.
                          QObject::connect(&about.tmrExit(), &Timer::tick,
                                           [&] { lasted = shown.elapsed(); });
                          // What the screen shows while it is up, until it goes.
                          while (about.isVisible() && shots.size() < 6) {
                              QTest::qWait(250);
                              shots << weston::Screenshot();
                          }
                          inside = about.window() == g.w.get();
                          frame = QRect(about.mapTo(g.w.get(), QPoint()), about.size());
                      });
        g.script.when([] { return !OpenBox<FrmAbout>(); },
                      [&] {
                          services::testing::SetFramePacingMs(0);
                          // Where the window is on the screen, found once the splash has gone: it
                          // has not moved.
                          corner = weston::WhereIs(*g.w);
                          g.End();
                      });
        g.w->Form_Load();
        QVERIFY(inside);
        QCOMPARE(frame.size(), QSize(FrmAbout::Width, FrmAbout::Height));
        const QPoint middle(g.w->width() / 2, g.w->height() / 2);
        QVERIFY((frame.center() - middle).manhattanLength() <= 2);
        QVERIFY2(lasted >= 1900 && lasted < 3000, qPrintable(QString::number(lasted)));
        QVERIFY(corner);
        const QPoint splash = *corner + frame.topLeft();
        // The first screen that shows it: the compositor shows the window's first frames a
        // little after they are drawn.
        const auto showing = std::find_if(shots.begin(), shots.end(), [&](const QImage& s) {
            return s.pixel(splash + QPoint(5, 0)) == qRgb(255, 255, 255);
        });
        QVERIFY2(showing != shots.end(), qPrintable(QString::number(shots.size()) + " screens"));
        const QImage& shot = *showing;
        QCOMPARE(shot.pixel(splash + QPoint(200, 2)), qRgb(255, 255, 255));
        QVERIFY(shot.pixel(splash) != qRgb(255, 255, 255)); // round: the table shows there
        QVERIFY(shot.pixel(splash + QPoint(-3, 100)) != qRgb(255, 255, 255));
    }

    // The quit question over the main window; a real click on the table beneath leaves it on top
    // where it was, and Return, pressed through the compositor, answers it.
    void aQuestionStaysOnTopAfterAClickAndReturnAnswersIt()
    {
        Game g;
        std::optional<QPoint> corner;
        QImage before, after;
        QPoint offCentre(99, 99);
        bool focusInside = false, answered = false;
        QAbstractButton* clicked = nullptr;
        QAbstractButton* yes = nullptr;
        g.script.when([&] { return g.Circling(); }, [&] { corner = weston::WhereIs(*g.w); });
        g.WhileTheQuitQuestionIsUp([&](QMessageBox& box) {
            if (!corner)
                return;
            offCentre = box.mapTo(g.w.get(), box.rect().center()) -
                        QPoint(g.w->width() / 2, g.w->height() / 2);
            std::tie(before, after) = ClickBeneath(g, box, *corner);
            focusInside = box.isAncestorOf(QApplication::focusWidget());
            yes = box.button(QMessageBox::Yes);
            Keys({"Return"});
            answered = QTest::qWaitFor([&] { return !box.isVisible(); }, 3000);
            clicked = box.clickedButton();
            if (box.isVisible())
                box.button(QMessageBox::No)->click();
        });
        QVERIFY(corner);
        QVERIFY2(offCentre.manhattanLength() <= 40,
                 qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        QVERIFY(!before.isNull());
        QVERIFY(after == before);
        QVERIFY(focusInside);
        QVERIFY(answered);
        QCOMPARE(clicked, yes);
        QVERIFY(g.ended);
    }

    // The win box the same: over the table, on top after a click on it, answered by Return.
    void theWinBoxStaysOnTopAfterAClickAndReturnAnswersIt()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(positions::NearlyWon);
        g.tick = 0.5;
        services::testing::SetMessageAnswerer({});
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        const auto corner = weston::WhereIs(*g.w);
        QVERIFY(corner);
        QString text;
        QImage before, after;
        bool focusInside = false, answered = false;
        g.script.when([] { return OpenBox<QMessageBox>() != nullptr; },
                      [&] {
                          QMessageBox& box = *OpenBox<QMessageBox>();
                          text = box.text();
                          std::tie(before, after) = ClickBeneath(g, box, *corner);
                          focusInside = box.isAncestorOf(QApplication::focusWidget());
                          Keys({"Return"});
                          answered = QTest::qWaitFor([&] { return !box.isVisible(); }, 3000);
                          if (box.isVisible())
                              box.button(QMessageBox::Ok)->click();
                      });
        g.FocusOn({8, 0});
        g.Key(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(g.script.done(), 20000);
        QCOMPARE(text, QString("Complimenti hai Vinto!!!"));
        QVERIFY(!before.isNull());
        QVERIFY(after == before);
        QVERIFY(focusInside);
        QVERIFY(answered);
    }

    // The about window from the keyboard alone, through the compositor: after a click on the
    // window beneath, Tab and Return open its links and Return on "Continua" closes it.
    void theAboutWindowByKeyboard()
    {
        Game g;
        QStringList opened;
        services::testing::SetUrlOpener([&](const QUrl& url) { opened << url.toString(); });
        std::optional<QPoint> corner;
        QStringList focus;
        bool closed = false;
        auto focused = [&] {
            QWidget* f = QApplication::focusWidget();
            focus << (f ? f->objectName() : "nothing");
        };
        g.script.when([&] { return g.Circling(); },
                      [&] {
                          services::testing::SetModalRunner({});
                          corner = weston::WhereIs(*g.w);
                          if (!corner)
                              return;
                          weston::PointerAt(OnTheTable(g, *corner));
                          weston::Xdotool({"click", "1"});
                          weston::PointerAt(Aside);
                          g.Later([&] { g.w->mnuHelp_Click(0); });
                      });
        g.script.when([] { return OpenBox<FrmAbout>() != nullptr; },
                      [&] {
                          FrmAbout& about = *OpenBox<FrmAbout>();
                          QTest::qWait(300);
                          focused();
                          weston::PointerAt(OnTheTable(g, *corner));
                          weston::Xdotool({"click", "1"});
                          weston::PointerAt(Aside);
                          QTest::qWait(300);
                          focused();
                          for (const char* key : {"Tab", "Return", "Tab", "Return", "Tab"}) {
                              Keys({key});
                              focused();
                          }
                          Keys({"Return"});
                          closed = QTest::qWaitFor([&] { return !about.isVisible(); }, 3000);
                          if (!closed)
                              about.close();
                      });
        g.script.when([] { return !OpenBox<FrmAbout>(); }, [&] { g.End(); });
        g.w->Form_Load();
        QVERIFY(corner);
        QCOMPARE(focus, (QStringList{"Command1", "Command1", "Label4", "Label4", "Label1", "Label1",
                                     "Command1"}));
        QCOMPARE(opened, (QStringList{"https://fogliaverde.example/",
                                      "mailto:giochi@fogliaverde.example"}));
        QVERIFY(closed);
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
