// The game in a real X window (run under Xvfb by with_xvfb.sh): real pointer input through the X
// server, real modal boxes, and a close request sent the way a window manager sends it.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QWindow>

#include <xcb/xcb.h>

#include "GameDriver.h"
#include "Glide.h"
#include "Positions.h"

using namespace quindro;
using driver::FindLegalMove;
using driver::Game;
using driver::NowhereFor;

namespace {

void Xdotool(const QStringList& arguments)
{
    QCOMPARE(QProcess::execute("xdotool", arguments), 0);
}

// Where the program last heard the pointer: X hands moves over in batches, and Qt folds a
// batch of moves into one.
class PointerSeen : public QObject
{
public:
    PointerSeen() { qApp->installEventFilter(this); }
    QPoint global;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        return false;
    }
};

// The pointer to a point of the table, through the X server, one move the program sees.
void PointerTo(Game& g, QPointF tablePos)
{
    static PointerSeen seen;
    const QPoint global = g.w->mapToGlobal(g.WindowPos(tablePos));
    Xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    QTRY_COMPARE(seen.global, global);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// What a window manager's close box does: a WM_DELETE_WINDOW message to the window.
void SendCloseRequest(QWidget& window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t* c = x11->connection();
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window.winId());
    message.type = Atom(c, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// Answers the next real message box with the given button, from inside its own loop.
void AnswerNextBox(QMessageBox::StandardButton answer, QString* text)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        box->button(answer)->click();
        poll->deleteLater();
    });
    poll->start(20);
}

// Carries a card by the real pointer, its corner onto to, and lets go there.
void RealDrag(Game& g, int picture, QPointF to)
{
    const QPointF grab(35, 48);
    const Surface& card = g.w->imgCard(picture);
    PointerTo(g, QPointF(card.left(), card.top()) + grab);
    Xdotool({"mousedown", "1"});
    QTRY_VERIFY(g.w->hold().DragActive);
    PointerTo(g, to + grab);
    PointerTo(g, to + grab + QPointF(2, 0));
    QTRY_VERIFY(g.w->hold().TargetReady);
    Xdotool({"mouseup", "1"});
}

// No window manager gives the window the keyboard, nor gives it back when a box has closed: do
// as a desktop would.
void GiveKeyboard(Game& g)
{
    Xdotool({"windowfocus", "--sync", QString::number(g.w->winId())});
    QTRY_VERIFY(g.w->isActiveWindow());
}

// A game on the window, exposed and with the keyboard, on the position.
void StartOn(Game& g, const char* position)
{
    g.StartAndDeal();
    QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
    GiveKeyboard(g);
    g.Arrange(position);
}

// Every card on the pile the end of a game leaves at the left.
bool Gathered(frmMain& w)
{
    for (int i = 0; i < 32; ++i)
        if (QPointF(w.imgCard(i).left(), w.imgCard(i).top()) != QPointF(24, 146))
            return false;
    return true;
}

QPointF Corner(Cell c)
{
    return QPointF(CellWidth * c.Column, CellHeight * c.Row);
}

// Ctrl+Z once the game has ended: the table as it stood before the last move, open, redo offered.
void UndoTheEnd(Game& g, const char* position, const QImage& before)
{
    Xdotool({"key", "ctrl+z"});
    QTRY_COMPARE(gridtext::Format(g.w->grid()), QString(position));
    QCOMPARE(g.CardsOffTheirCells(), QString());
    QCOMPARE(g.TableShot(), before);
    QVERIFY(g.w->picTable().isEnabled());
    QVERIFY(g.w->mnuPartita(5).isEnabled());
}

} // namespace

class TestRealWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }

    void aCloseRequestDuringADragAnsweredNoThenTheNextDrag()
    {
        Game g;
        g.StartAndDeal();
        services::testing::SetMessageAnswerer({}); // the real box, which takes the pointer
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const Surface& held = g.w->imgCard(move->picture);
        const QPointF home(held.left(), held.top());
        const QPointF grab(35, 48);
        const QPointF target(CellWidth * move->target.Column, CellHeight * move->target.Row);

        PointerTo(g, home + grab);
        Xdotool({"mousedown", "1"});
        QTRY_VERIFY(g.w->hold().DragActive);
        PointerTo(g, target + grab);
        PointerTo(g, target + grab + QPointF(2, 0));
        QTRY_VERIFY(g.w->hold().TargetReady);

        QString asked;
        AnswerNextBox(QMessageBox::No, &asked);
        SendCloseRequest(*g.w);
        QTRY_COMPARE(asked, QString("Uscire dal Gioco?"));
        QVERIFY(!g.ended);
        Xdotool({"mouseup", "1"});
        QTRY_VERIFY(!g.w->glide().running());
        QVERIFY(!g.w->hold().DragActive);
        QCOMPARE(QPointF(held.left(), held.top()), home);

        // The next drag carries its own card, and only that one.
        const int other =
            driver::FirstCard(g.w->grid()) == move->picture
                ? g.w->grid().at(9, 3) ? g.w->grid().at(9, 3) - 1 : g.w->grid().at(8, 3) - 1
                : driver::FirstCard(g.w->grid());
        const Surface& next = g.w->imgCard(other);
        const QPointF nextHome(next.left(), next.top());
        const QString dealt = gridtext::Format(g.w->grid());
        PointerTo(g, nextHome + grab);
        Xdotool({"mousedown", "1"});
        QTRY_VERIFY(g.w->hold().DragActive);
        QCOMPARE(g.w->held().picture(), other);
        PointerTo(g, nextHome + grab + QPointF(30, 20));
        const QPointF nowhere = NowhereFor(g.w->grid(), other);
        PointerTo(g, nowhere + grab);
        PointerTo(g, nowhere + grab + QPointF(1, 0));
        QTRY_COMPARE(QPointF(next.left(), next.top()), nowhere + QPointF(1, 0));
        QCOMPARE(QPointF(held.left(), held.top()), home);
        Xdotool({"mouseup", "1"});
        QTRY_VERIFY(!g.w->hold().DragActive);
        QTRY_VERIFY(!g.w->glide().running());
        QCOMPARE(QPointF(next.left(), next.top()), nextHome);
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QCOMPARE(g.CardsOffTheirCells(), QString());
    }

    void aNewGameFromTheKeyboardWhileACardIsHeldThenAPlainClick()
    {
        Game g;
        g.StartAndDeal();
        services::testing::SetMessageAnswerer({});
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        // No window manager gives the window the keyboard: do as a desktop would.
        Xdotool({"windowfocus", "--sync", QString::number(g.w->winId())});
        QTRY_VERIFY(g.w->isActiveWindow());
        const auto move = FindLegalMove(g.w->grid());
        QVERIFY(move);
        const Surface& held = g.w->imgCard(move->picture);
        const QPointF grab(35, 48);
        const QPointF target(CellWidth * move->target.Column, CellHeight * move->target.Row);
        PointerTo(g, QPointF(held.left(), held.top()) + grab);
        Xdotool({"mousedown", "1"});
        QTRY_VERIFY(g.w->hold().DragActive);
        PointerTo(g, target + grab);
        PointerTo(g, target + grab + QPointF(2, 0));
        QTRY_VERIFY(g.w->marker().isVisible());

        // F10 and Return choose "Nuova Partita"; the release comes while the deal glides.
        QString asked;
        AnswerNextBox(QMessageBox::Yes, &asked);
        bool released = false;
        g.script.when([&] { return !asked.isEmpty() && g.w->glide().running(); },
                      [&] {
                          Xdotool({"mouseup", "1"});
                          released = true;
                      });
        const int32_t before = g.w->TableNumber();
        Xdotool({"key", "F10"});
        QTRY_VERIFY(QApplication::activePopupWidget());
        Xdotool({"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(g.w->TableNumber() != before && g.w->picTable().isEnabled(),
                                 20000);
        QCOMPARE(asked, QString("Iniziare una nuova Partita?"));
        QVERIFY(released);
        QVERIFY(!g.w->hold().DragActive);
        QVERIFY(!g.w->hold().TargetReady);

        // One plain click on a card: it is picked up and put back, nothing else moves.
        const QString dealt = gridtext::Format(g.w->grid());
        const int clicked = driver::FirstCard(g.w->grid());
        const Surface& card = g.w->imgCard(clicked);
        PointerTo(g, QPointF(card.left(), card.top()) + grab);
        Xdotool({"click", "1"});
        QTRY_VERIFY(!g.w->hold().DragActive && !g.w->glide().running());
        QCOMPARE(gridtext::Format(g.w->grid()), dealt);
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QVERIFY(g.w->history().Records().empty());
    }

    void undoAfterADeadEndThenAMove()
    {
        Game g;
        StartOn(g, positions::NearlyLost);
        services::testing::SetMessageAnswerer({}); // the real box, which takes the pointer
        const QImage before = g.TableShot();
        QString asked;
        AnswerNextBox(QMessageBox::Ok, &asked);
        RealDrag(g, gridtext::Picture("3H"), Corner({2, 3}));
        QTRY_COMPARE(asked, QString("Non ci sono piu Mosse!! GAME OVER"));
        QTRY_VERIFY(Gathered(*g.w));
        QVERIFY(!g.w->picTable().isEnabled());

        GiveKeyboard(g);
        UndoTheEnd(g, positions::NearlyLost, before);

        // The mouse plays again: the move lands, and the game judges it again.
        asked.clear();
        AnswerNextBox(QMessageBox::Ok, &asked);
        RealDrag(g, gridtext::Picture("3H"), Corner({2, 3}));
        QTRY_COMPARE(asked, QString("Non ci sono piu Mosse!! GAME OVER"));
        QCOMPARE(g.w->history().Records(), (std::vector<MoveRecord>{{2, 3, 5, 3}}));
        QTRY_VERIFY(Gathered(*g.w));
    }

    void ctrlZDuringTheCelebrationDoesNothing()
    {
        Game g;
        StartOn(g, positions::NearlyWon);
        g.tick = 0.01; // seven thousand frames of circling: time enough for a key to arrive
        QSignalSpy undoAsked(&g.w->mnuPartita(3), &QAction::triggered);
        QString gridWhenAsked;
        QString offWhenAsked;
        bool celebratingWhenAsked = false;
        bool redoWhenAsked = true;
        g.script.when([&] { return !g.asked.isEmpty() && g.w->motion().EffectRun(); },
                      [&] {
                          Xdotool({"key", "ctrl+z"});
                      });
        g.script.when([&] { return !undoAsked.isEmpty(); },
                      [&] {
                          celebratingWhenAsked = g.w->motion().moving();
                          gridWhenAsked = gridtext::Format(g.w->grid());
                          offWhenAsked = g.CardsOffTheirCells();
                          redoWhenAsked = g.w->mnuPartita(5).isEnabled();
                      });
        RealDrag(g, gridtext::Picture("8C"), Corner({7, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(g.script.done() && Gathered(*g.w), 60000);
        QVERIFY(celebratingWhenAsked);
        QCOMPARE(gridWhenAsked, QString(positions::Won));
        QVERIFY(!offWhenAsked.isEmpty()); // the cards went on circling, none jumped to a cell
        QVERIFY(!redoWhenAsked);
        // The celebration ran to its end: seven circlings of ten seconds, the gather at the left.
        QVERIFY(g.clock >= 70.0);
        QCOMPARE(gridtext::Format(g.w->grid()), QString(positions::Won));
        QVERIFY(!g.w->mnuPartita(5).isEnabled());
        QVERIFY(!g.w->picTable().isEnabled());
        QCOMPARE(g.asked.size(), 1);
    }

    void undoAfterTheCelebration()
    {
        Game g;
        StartOn(g, positions::NearlyWon);
        g.tick = 0.5;
        const QImage before = g.TableShot();
        RealDrag(g, gridtext::Picture("8C"), Corner({7, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(!g.asked.isEmpty() && Gathered(*g.w), 30000);
        QVERIFY(!g.w->picTable().isEnabled());

        UndoTheEnd(g, positions::NearlyWon, before);

        // Redo puts the card back at once and celebrates nothing; the mouse then wins again.
        Xdotool({"key", "ctrl+x"});
        QTRY_COMPARE(gridtext::Format(g.w->grid()), QString(positions::Won));
        QCOMPARE(g.CardsOffTheirCells(), QString());
        QCOMPARE(g.asked.size(), 1);
        Xdotool({"key", "ctrl+z"});
        QTRY_COMPARE(gridtext::Format(g.w->grid()), QString(positions::NearlyWon));
        RealDrag(g, gridtext::Picture("8C"), Corner({7, 0}));
        QTRY_VERIFY_WITH_TIMEOUT(g.asked.size() == 2 && Gathered(*g.w), 30000);
        QCOMPARE(g.asked[1].text, QString("Complimenti hai Vinto!!!"));
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
