#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QRandomGenerator>

#include "GameDriver.h"

using namespace quindro;
using driver::Game;

namespace {

// Each card number once and eight gaps, or nothing at all before the first deal.
QString GridFault(const TableGrid& grid, bool dealt)
{
    std::array<int, 33> seen{};
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridColumns; ++c)
            ++seen[grid.at(c, r)];
    if (!dealt)
        return seen[0] == 40 ? QString() : "cards before the first deal";
    if (seen[0] != 8)
        return QString("%1 gaps").arg(seen[0]);
    for (int n = 1; n <= 32; ++n)
        if (seen[n] != 1)
            return QString("card %1 stands %2 times").arg(n).arg(seen[n]);
    return {};
}

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

} // namespace

// Thousands of random presses, moves, releases, menu commands, shortcuts, resizes and close
// requests on the real window, from the splash on, checking the game's invariants after each.
// RANDOM_PLAY_SEED replays a run; RANDOM_PLAY_SECONDS bounds it.
class TestRandomPlay : public QObject
{
    Q_OBJECT

    Game* g = nullptr;
    QRandomGenerator random;
    QElapsedTimer clock;
    int seconds = 20;
    int steps = 0;
    bool finishing = false;
    bool dealt = false;
    int m_depth = 0;
    QString failure;
    QStringList recent;

    int Pick(int n) { return int(random.bounded(n)); }

    void Fail(const QString& why)
    {
        if (failure.isEmpty())
            failure =
                QString("step %1: %2; last actions: %3").arg(steps).arg(why).arg(recent.join(", "));
    }

    void Check()
    {
        if (g->ended)
            return; // the exit stops every timer mid-way; the real program is gone by then
        frmMain& w = *g->w;
        // A deal fills the whole grid at once; from then on it is never partly empty.
        dealt = dealt || !(w.grid() == TableGrid{});
        const QString grid = GridFault(w.grid(), dealt);
        if (!grid.isEmpty())
            Fail(grid);
        Choreography& m = w.motion();
        if (w.glide().running() && w.picTable().isEnabled())
            Fail("the table is enabled during a glide");
        if (!w.menusOn() && !m.animating())
            Fail("menus off with nothing under way");
        const MoveHistory& h = w.history();
        if (h.HistoryPos() < 0 || h.HistoryPos() > int(h.Records().size()))
            Fail("history cursor outside its records");
        if (h.RedoAvailable() != (h.HistoryPos() < int(h.Records().size())))
            Fail("redo availability disagrees with the cursor");
        if (w.mnuPartita(5).isEnabled() != h.RedoAvailable())
            Fail("the redo item disagrees with the history");
        if (!m.animating() && !w.hold().DragActive && w.picTable().isEnabled() && dealt) {
            const QString off = g->CardsOffTheirCells();
            if (!off.isEmpty())
                Fail("at rest off their cells: " + off);
        }
    }

    // What a click on a menu item can do: nothing while its menu or the item is off.
    void Choose(QAction& item)
    {
        if (g->w->menusOn() && item.isEnabled()) {
            recent << item.text();
            if (recent.size() > 12)
                recent.removeFirst();
            item.trigger();
        }
    }

    QPoint RandomPoint()
    {
        if (Pick(3) > 0)
            return g->CardPoint(Pick(32), QPointF(Pick(71), Pick(96)));
        return QPoint(Pick(g->w->width()), Pick(g->w->height()));
    }

    void Act()
    {
        frmMain& w = *g->w;
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                                  Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton button = buttons[Pick(5)];
        const int action = Pick(20);
        recent << QString("%1%2%3")
                      .arg(action)
                      .arg("LRM"[button == Qt::LeftButton    ? 0
                                 : button == Qt::RightButton ? 1
                                                             : 2])
                      .arg(m_depth);
        if (recent.size() > 12)
            recent.removeFirst();
        ++m_depth;
        const auto leave = qScopeGuard([this] { --m_depth; });
        switch (action) {
        case 0:
        case 1:
        case 2:
            QTest::mousePress(g->handle(), button, {}, RandomPoint());
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            QTest::mouseMove(g->handle(), RandomPoint());
            break;
        case 8:
        case 9:
        case 10:
            QTest::mouseRelease(g->handle(), button, {}, RandomPoint());
            break;
        case 11:
        case 12: {
            static const int items[] = {0, 0, 1, 3, 3, 5, 5, 7};
            Choose(w.mnuPartita(items[Pick(8)]));
            break;
        }
        case 13:
            Choose(w.mnuLang(Pick(3)));
            break;
        case 14:
            if (w.menusOn())
                w.mnuHelp_Click(0);
            break;
        case 15:
            w.resize(500 + Pick(400), 300 + Pick(300));
            break;
        case 16:
            w.close();
            break;
        case 17:
            QTest::keyClick(&w, Pick(2) ? Qt::Key_Z : Qt::Key_X, Qt::ControlModifier);
            break;
        case 18:
            g->clock += Pick(4) * 5.0; // time passes: celebrations and the idle circling end
            break;
        default:
            QTest::qWait(0);
            break;
        }
    }

    void Step()
    {
        if (finishing)
            return;
        if (clock.elapsed() > seconds * 1000) {
            finishing = true;
            // Let go of anything held, then ask to leave, and say Yes this time.
            QTest::mouseRelease(g->handle(), Qt::LeftButton, {}, QPoint(1, 1));
            g->w->close();
            return;
        }
        ++steps;
        Act();
        Check();
    }

private slots:
    void randomPlay()
    {
        const quint32 seed =
            quint32(EnvInt("RANDOM_PLAY_SEED", int(QRandomGenerator::global()->bounded(1 << 30))));
        seconds = EnvInt("RANDOM_PLAY_SECONDS", 20);
        qInfo("random play seed %u, %d s (RANDOM_PLAY_SEED=%u replays it)", seed, seconds, seed);
        random.seed(seed);

        Game game;
        g = &game;
        game.tick = 0.02;
        services::testing::SetMessageAnswerer([&](const services::MessageRequest& r) {
            game.asked << r;
            if (r.buttons == services::Buttons::Ok)
                return services::Answer::Ok;
            if (r.text == game.w->label("lblExitGame").text())
                return finishing ? services::Answer::Yes : services::Answer::No;
            return Pick(2) ? services::Answer::Yes : services::Answer::No;
        });
        // Several drivers, so that one busy inside a nested deal leaves the others acting.
        std::vector<std::unique_ptr<QTimer>> drivers;
        for (int i = 0; i < 3; ++i) {
            drivers.push_back(std::make_unique<QTimer>());
            connect(drivers.back().get(), &QTimer::timeout, this, [this] { Step(); });
            drivers.back()->start(i);
        }
        clock.start();
        game.w->Form_Load();
        QTRY_VERIFY_WITH_TIMEOUT(game.ended, (seconds + 120) * 1000);
        drivers.clear();
        qInfo("%d random steps, %lld dialogs", steps, qlonglong(game.asked.size()));
        QVERIFY2(failure.isEmpty(), qPrintable(failure + QString(" (seed %1)").arg(seed)));
        QVERIFY(steps > 100);
        g = nullptr;
    }
};

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
