#include "KeyboardPlay.h"

#include "FocusFrame.h"
#include "HeldCard.h"
#include "Hint.h"
#include "Services.h"
#include "ShownHint.h"
#include "TableGate.h"
#include "TablePointer.h"
#include "TableSurface.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace quindro {

KeyboardPlay::KeyboardPlay(QWidget& window, const Table& table, const PlayerTurn& turn,
                           QObject* parent)
    : QObject(parent), m_table(table), m_turn(turn), m_frame(new FocusFrame(table.view)),
      m_hint(new ShownHint(table.marker, table.held, this))
{
    // The view would take the arrows to scroll, and Space and Return pass it by: both are asked
    // first, and whatever they do not handle goes on to the window.
    window.installEventFilter(this);
    table.view.installEventFilter(this);

    auto* pointer = new TablePointer(table.view, table.grid, this);
    connect(pointer, &TablePointer::used, this, &KeyboardPlay::hideFrame);
    connect(pointer, &TablePointer::gapClicked, this, &KeyboardPlay::fillGap);
    connect(&table.gate, &TableGate::closed, this, &KeyboardPlay::tableClosed);
    connect(&services::Modals(), &services::ModalNotice::opening, m_hint, &ShownHint::end);
    connect(m_hint, &ShownHint::ended, this, [this] { m_frame->setVisible(m_frameBeforeHint); });
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (const std::optional<GameKey> key = GameKeyOf(*keyEvent)) {
            if (!keyEvent->isAutoRepeat() || Repeats(*key))
                press(*key);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

Cell KeyboardPlay::focus() const
{
    return m_frame->cell();
}

bool KeyboardPlay::frameShown() const
{
    return m_frame->isVisible();
}

void KeyboardPlay::press(GameKey key)
{
    // A key ends a hint on show; any key but another hint keeps the frame where the hint put it.
    const std::optional<GridMove> hinted = m_hint->move();
    if (hinted) {
        m_hint->end();
        if (key != GameKey::Hint)
            m_frame->setVisible(true);
    }
    if (!mayPlay())
        return;
    switch (key) {
    case GameKey::Left:
        step(-1, 0);
        break;
    case GameKey::Right:
        step(1, 0);
        break;
    case GameKey::Up:
        step(0, -1);
        break;
    case GameKey::Down:
        step(0, 1);
        break;
    case GameKey::Play:
        playFocused(hinted);
        break;
    case GameKey::Hint:
        showHint();
        break;
    }
}

void KeyboardPlay::step(int dc, int dr)
{
    Cell cell = focus();
    // The first arrow only shows where the frame stands.
    if (frameShown()) {
        cell.Column = int16_t(std::clamp(cell.Column + dc, 0, GridColumns - 1));
        cell.Row = int16_t(std::clamp(cell.Row + dr, 0, GridRows - 1));
    }
    m_frame->ShowAt(cell);
}

void KeyboardPlay::playFocused(std::optional<GridMove> hinted)
{
    if (!frameShown())
        return;
    const Cell cell = focus();
    // Right after a hint, the move on show: for an ace it may name another gap of column 0.
    if (hinted && hinted->From == cell) {
        m_table.mover.play(*hinted);
        return;
    }
    const TableGrid& grid = m_table.grid;
    const std::optional<GridMove> move =
        grid.at(cell) != 0 ? MoveOfCard(grid, cell) : MoveIntoGap(grid, cell);
    if (move)
        m_table.mover.play(*move);
}

void KeyboardPlay::fillGap(Cell gap)
{
    if (!mayPlay())
        return;
    if (const std::optional<GridMove> move = MoveIntoGap(m_table.grid, gap))
        m_table.mover.play(*move);
}

void KeyboardPlay::showHint()
{
    const std::optional<GridMove> move = SuggestMove(m_table.grid, HintBudget());
    if (!move)
        return;
    m_frameBeforeHint = frameShown();
    m_frame->ShowAt(move->From);
    m_hint->show(*move);
}

void KeyboardPlay::hideFrame()
{
    m_frame->setVisible(false);
    m_frameBeforeHint = false;
}

void KeyboardPlay::tableClosed()
{
    m_hint->end();
    // The cards are taken away: a deal, a win or a dead end. The next arrow shows it again.
    if (m_table.gate.isClosedFor(TableGate::Reason::OutOfPlay) ||
        m_table.gate.isClosedFor(TableGate::Reason::Dealing))
        hideFrame();
}

} // namespace quindro
