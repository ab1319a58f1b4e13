#pragma once

#include <deque>
#include <functional>

#include <QtTest>

#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include "CardInfo.h"
#include "Deal.h"
#include "FrmAbout.h"
#include "GridText.h"
#include "KeyboardPlay.h"
#include "LegalMoves.h"
#include "OpenBox.h"
#include "MoveRules.h"
#include "Services.h"
#include "Surface.h"
#include "TableSurface.h"
#include "frmMain.h"

// Drives the real main window headless: no pacing, a clock the test moves, dialogs answered
// from a queue, the splash closed at once, and steps run from inside the game's own pumps.
namespace driver {

using namespace quindro;

struct LegalMove
{
    int picture;
    Cell target;
};

// A card that may drop into a gap right of its predecessor, by the game's rule: the first such
// legal move.
inline std::optional<LegalMove> FindLegalMove(const TableGrid& g)
{
    for (const GridMove& m : LegalMoves(g))
        if (m.To.Column > 0)
            return LegalMove{PictureOf(g.at(m.From)), m.To};
    return std::nullopt;
}

// A position on the table where the card would find no drop cell: the first from the top-left
// corner on, or from the bottom-right corner back.
inline QPointF FarNowhereFor(const TableGrid& g, int picture)
{
    for (int y = 288; y >= 0; y -= 48)
        for (int x = 639; x >= 0; x -= 35)
            if (!FindDropTarget(g, picture, x, y))
                return QPointF(x, y);
    return {};
}
inline QPointF NowhereFor(const TableGrid& g, int picture)
{
    for (int y = 0; y <= 288; y += 48)
        for (int x = 0; x <= 639; x += 35)
            if (!FindDropTarget(g, picture, x, y))
                return QPointF(x, y);
    return {};
}

// The picture in the first or, if that is a gap, the second cell of the top row.
inline int FirstCard(const TableGrid& g)
{
    return PictureOf(g.at(0, 0) ? g.at(0, 0) : g.at(1, 0));
}

// Each card number once and eight gaps, or, before the first deal, nothing at all.
inline QString GridFault(const TableGrid& grid, bool dealt = true)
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

// The open menu and its highlighted item, as "title > item", or "none".
inline QString OpenMenu()
{
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return "none";
    return menu->title() + " > " + (menu->activeAction() ? menu->activeAction()->text() : "-");
}

// Presses each key where the keyboard is, the open menu if there is one, and notes what is
// open after it.
inline QStringList PressKeys(QWidget& window, const QList<Qt::Key>& keys)
{
    QStringList seen;
    for (const Qt::Key key : keys) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : &window, key);
        seen << OpenMenu();
    }
    return seen;
}

// Runs each step's action once its condition holds, from inside whatever loop is pumping.
class Script : public QObject
{
public:
    Script()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_steps.empty() || !m_steps.front().first())
                return;
            auto action = std::move(m_steps.front().second);
            m_steps.pop_front();
            action();
        });
        m_timer.start(0);
    }
    void when(std::function<bool()> condition, std::function<void()> action)
    {
        m_steps.emplace_back(std::move(condition), std::move(action));
    }
    bool done() const { return m_steps.empty(); }

private:
    QTimer m_timer;
    std::deque<std::pair<std::function<bool()>, std::function<void()>>> m_steps;
};

// What the window looked like at each pump.
struct Sample
{
    bool menusOn, tableEnabled, glide, effectRun, deckReady, dragActive;
};

struct Game
{
    std::optional<TableGrid> arranged; // the next deal, when a test lays it out
    std::unique_ptr<frmMain> w;
    QList<services::MessageRequest> asked;
    std::deque<services::Answer> answers;
    double clock = 0;
    double tick = 0.05; // seconds per clock reading
    bool ended = false;
    int splashes = 0;
    std::function<void()> onSplash;
    Script script;
    QList<Sample> samples;
    QTimer sampler;

    explicit Game(const QString& programFolder = QUINDRO_BIN_DIR)
    {
        services::testing::SetFramePacingMs(0);
        services::testing::SetProgramFolder(programFolder);
        services::testing::SetElapsedClock([this] { return clock += tick; });
        services::testing::SetMessageAnswerer([this](const services::MessageRequest& r) {
            asked << r;
            if (!answers.empty()) {
                const services::Answer a = answers.front();
                answers.pop_front();
                return a;
            }
            return r.buttons == services::Buttons::Ok ? services::Answer::Ok : services::Answer::No;
        });
        services::testing::SetModalRunner([this](QDialog& dialog) {
            ++splashes;
            if (onSplash)
                onSplash();
            dialog.close();
        });
        services::testing::SetEndProgram([this] { ended = true; });
        // A table number deals as always, unless the test has laid out the next deal itself.
        w = std::make_unique<frmMain>([this](TableGrid& grid, DrawSource& random, int32_t n) {
            DealGrid(grid, random, n);
            if (arranged)
                grid = *std::exchange(arranged, std::nullopt);
        });
        QObject::connect(&sampler, &QTimer::timeout, [this] {
            samples << Sample{w->menusOn(),
                              w->picTable().isEnabled(),
                              w->glide().running(),
                              w->motion().EffectRun(),
                              w->motion().DeckReady(),
                              w->hold().DragActive};
        });
    }
    ~Game()
    {
        w.reset();
        services::testing::SetFramePacingMs(std::nullopt);
        services::testing::SetProgramFolder({});
        services::testing::SetElapsedClock({});
        services::testing::SetTimeOfDay(std::nullopt);
        services::testing::SetMessageAnswerer({});
        services::testing::SetModalRunner({});
        services::testing::SetEndProgram({});
    }

    bool Circling() const
    {
        return w->motion().EffectRun() && w->motion().DeckReady() && w->menusOn();
    }

    // Start-up to the idle circling, then a new game chosen from the menu inside it. The seed
    // is the time of day the start-up reads, which decides the new game's table number.
    void StartAndDeal(float seed = 1234.0f)
    {
        services::testing::SetTimeOfDay(seed);
        script.when([this] { return Circling(); }, [this] { w->mnuPartita(0).trigger(); });
        w->Form_Load();
    }

    void StartSampling() { sampler.start(0); }

    // Runs the action from the game's own pumping rather than from the script's step, so that a
    // box it opens runs its loop while the script's next steps go on.
    void Later(std::function<void()> action) { QTimer::singleShot(0, w.get(), std::move(action)); }

    // The quit question asked from the idle circling, the real box, and the steps run while it
    // is up; the game ends afterwards, whatever the steps answered.
    void WhileTheQuitQuestionIsUp(std::function<void(QMessageBox&)> steps)
    {
        script.when([this] { return Circling(); },
                    [this] {
                        services::testing::SetMessageAnswerer({});
                        Later([this] { w->close(); });
                    });
        script.when([] { return OpenBox<QMessageBox>() != nullptr; },
                    [steps] { steps(*OpenBox<QMessageBox>()); });
        script.when([] { return !OpenBox<QMessageBox>(); }, [this] { End(); });
        w->Form_Load();
    }

    // Ends a game still running, from the game's pumping: its next close request is answered Yes.
    void End()
    {
        Later([this] {
            if (ended)
                return;
            services::testing::SetMessageAnswerer(
                [](const services::MessageRequest&) { return services::Answer::Yes; });
            w->close();
        });
    }

    QPoint WindowPos(QPointF tablePos)
    {
        TableSurface& view = w->picTable();
        return view.viewport()->mapTo(w.get(), view.mapFromScene(tablePos));
    }
    QPoint CardPoint(int picture, QPointF inside = {35, 48})
    {
        const Surface& card = w->imgCard(picture);
        return WindowPos(QPointF(card.left(), card.top()) + inside);
    }
    QWindow* handle() { return w->windowHandle(); }

    // Picks a card up by its middle, carries its corner to (left, top) and lets go there.
    void Drag(int picture, QPointF to, Qt::MouseButton release = Qt::LeftButton)
    {
        const QPointF grab(35, 48);
        QTest::mousePress(handle(), Qt::LeftButton, {}, CardPoint(picture, grab));
        QTest::mouseMove(handle(), WindowPos(to + grab));
        // The search runs on the position before each move's step: one more small move.
        QTest::mouseMove(handle(), WindowPos(to + grab + QPointF(1, 0)));
        QTest::mouseMove(handle(), WindowPos(to + grab));
        if (release == Qt::LeftButton) {
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, WindowPos(to + grab));
        } else {
            QTest::mousePress(handle(), release, Qt::NoModifier, WindowPos(to + grab));
            QTest::mouseRelease(handle(), release, Qt::NoModifier, WindowPos(to + grab));
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, WindowPos(to + grab));
        }
    }

    void WaitForGlide() { QTRY_VERIFY_WITH_TIMEOUT(!w->glide().running(), 5000); }

    // A game of the same table number on the grid given, as the player gets it: "Ricomincia",
    // answered Yes, deals it, and the cards glide onto its cells. The question is not counted
    // among those the test sees.
    void Arrange(const QString& text)
    {
        arranged = gridtext::Parse(text);
        answers.push_front(services::Answer::Yes);
        const qsizetype before = asked.size();
        w->mnuPartita(1).trigger();
        if (asked.size() > before)
            asked.removeAt(before);
    }

    // A bare key, to the window or to the widget given.
    void Key(Qt::Key key, QWidget* to = nullptr) { QTest::keyClick(to ? to : w.get(), key); }

    // Walks the focus frame onto the cell with the arrows, showing it first.
    void FocusOn(Cell cell)
    {
        const KeyboardPlay& keys = w->keyboard();
        if (!keys.frameShown())
            Key(Qt::Key_Down);
        for (int i = 0; i < GridColumns && keys.focus().Column != cell.Column; ++i)
            Key(keys.focus().Column < cell.Column ? Qt::Key_Right : Qt::Key_Left);
        for (int i = 0; i < GridRows && keys.focus().Row != cell.Row; ++i)
            Key(keys.focus().Row < cell.Row ? Qt::Key_Down : Qt::Key_Up);
    }

    // The middle of a cell, in the window.
    QPoint CellPoint(Cell cell)
    {
        return WindowPos(QPointF(CellWidth * cell.Column + 35, CellHeight * cell.Row + 48));
    }
    void ClickCell(Cell cell) { QTest::mouseClick(handle(), Qt::LeftButton, {}, CellPoint(cell)); }

    // What the table shows, one pixel per table pixel.
    QImage TableShot()
    {
        return w->picTable().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Every card on the corner of the cell the grid gives it.
    QString CardsOffTheirCells()
    {
        QStringList off;
        for (int r = 0; r < GridRows; ++r)
            for (int c = 0; c < GridColumns; ++c)
                if (const int n = w->grid().at(c, r)) {
                    const Surface& card = w->imgCard(PictureOf(n));
                    if (card.left() != float(CellWidth * c) || card.top() != float(CellHeight * r))
                        off << QString("%1 at %2,%3").arg(n).arg(card.left()).arg(card.top());
                }
        return off.join("; ");
    }
};

} // namespace driver
