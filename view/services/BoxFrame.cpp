/*
 * Draws a window's frame and title bar around an embedded dialog and swallows the input its
 * controls leave unused. Keys and pointer events they ignore climb the parent chain to the frame,
 * where event() accepts them. margins() fixes both where the dialog is placed and what
 * paintEvent() draws, so the two agree. The caller reports focus through noteFocus(), and
 * keyboardHolder() and firstHolder() answer from that where focus should return.
 */
#include "BoxFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionTitleBar>

namespace quindro::services {

bool IsPointerEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

BoxFrame::BoxFrame(QWidget& shade, QDialog& dialog, bool titled)
    : QWidget(&shade), m_dialog(dialog), m_titled(titled)
{
    setObjectName("BoxFrame");
    setAutoFillBackground(titled);
}

QMargins BoxFrame::margins() const
{
    if (!m_titled)
        return {};
    // With a border of 4 and a title of 24, the margins are 4, 28, 4, 4, so a 300 by 200 dialog
    // needs a 308 by 232 frame.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    return {border, border + titleHeight(), border, border};
}

QWidget* BoxFrame::keyboardHolder() const
{
    // The pointer clears itself if the widget is destroyed, and the ancestor test drops one moved
    // elsewhere; null sends the caller to firstHolder().
    if (m_lastFocus && isAncestorOf(m_lastFocus))
        return m_lastFocus;
    return nullptr;
}

bool BoxFrame::focusNextPrevChild(bool next)
{
    // Round the box's own controls, in their order, never out to the owner's.
    QWidget* from = QApplication::focusWidget();
    if (!from || !isAncestorOf(from))
        from = this;
    QWidget* w = from;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (Takes(*w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != from);
    // The starting widget is itself tested last, so a lone control keeps the focus and this is
    // reached only when nothing in the whole circle takes it.
    return false;
}

QWidget* BoxFrame::firstHolder(QWidget* chosen) const
{
    if (chosen && isAncestorOf(chosen))
        return chosen;
    for (QPushButton* button : m_dialog.findChildren<QPushButton*>())
        if (button->isDefault() && Takes(*button))
            return button;
    for (QWidget* w = m_dialog.nextInFocusChain(); w != &m_dialog; w = w->nextInFocusChain())
        if (Takes(*w))
            return w;
    // Never null, so callers can set focus on the result unchecked.
    return &m_dialog;
}

bool BoxFrame::event(QEvent* event)
{
    switch (event->type()) {
    // Accepting this makes Qt deliver the key as a plain press instead of matching shortcuts. The
    // box's own button mnemonics are bypassed too, hence clickMnemonic() below.
    case QEvent::ShortcutOverride:
        // Every key is the box's: none may run a shortcut of the window it lies in.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (clickMnemonic(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        [[fallthrough]];
    case QEvent::KeyRelease:
        // What the box leaves unhandled goes no further: the window's own keys wait.
        event->accept();
        return true;
    default:
        if (!IsPointerEvent(event->type()))
            return QWidget::event(event);
        event->accept();
        return true;
    }
}

void BoxFrame::paintEvent(QPaintEvent*)
{
    if (!m_titled)
        return;
    QPainter p(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = margins().left();
    frame.state |= QStyle::State_Active;
    style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &p, this);
    QStyleOptionTitleBar bar;
    bar.initFrom(this);
    const int border = margins().left();
    bar.rect = QRect(border, border, width() - 2 * border, titleHeight());
    bar.text = m_dialog.windowTitle();
    // Only the label is drawn, no close button, since the frame swallows clicks.
    bar.subControls = QStyle::SC_TitleBarLabel;
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint;
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &p, this);
}

bool BoxFrame::Takes(const QWidget& w)
{
    // isVisible() needs every parent shown too, so the dialog must be shown before firstHolder()
    // is asked.
    return (w.focusPolicy() & Qt::TabFocus) && !w.focusProxy() && w.isVisible() && w.isEnabled();
}

int BoxFrame::titleHeight() const
{
    QStyleOptionTitleBar bar;
    bar.initFrom(this);
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint;
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, this);
}

// Alt and a button's underlined letter press that button, as in a window of its own, where the
// letter is a shortcut of that window.
bool BoxFrame::clickMnemonic(const QKeyEvent& key) const
{
    if (!(key.modifiers() & Qt::AltModifier))
        return false;
    // A button labelled "&Yes" has the shortcut Alt+Y; Alt+Shift+Y does not match, while the
    // keypad flag is ignored.
    const QKeyCombination pressed(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key()));
    for (QAbstractButton* button : m_dialog.findChildren<QAbstractButton*>()) {
        const QKeySequence mnemonic = button->shortcut();
        if (!mnemonic.isEmpty() && mnemonic[0] == pressed && button->isVisible() &&
            button->isEnabled()) {
            // Returns at once and clicks shortly after, so this key event is finished before the
            // button's action runs.
            button->animateClick();
            return true;
        }
    }
    return false;
}

} // namespace quindro::services
