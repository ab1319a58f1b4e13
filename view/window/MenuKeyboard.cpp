/*
 * Gives the menu bar a keyboard entry: a shortcut on the window opens the first menu and
 * highlights its first usable item.
 */
#include "MenuKeyboard.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace quindro {

namespace {

QAction* FirstSelectable(const QMenu& menu)
{
    for (QAction* item : menu.actions())
        if (!item->isSeparator() && item->isVisible() && item->isEnabled())
            return item;
    return nullptr;
}

} // namespace

MenuKeyboard::MenuKeyboard(QMenuBar& bar, QWidget& window) : QObject(&window), m_bar(bar)
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    connect(f10, &QShortcut::activated, this, &MenuKeyboard::openFirstMenu);
}

void MenuKeyboard::openFirstMenu()
{
    // Menus switched off by MenuOnOff have disabled actions, so the shortcut does nothing then.
    const QList<QAction*> menus = m_bar.actions();
    if (menus.isEmpty() || !menus.front()->isEnabled() || !menus.front()->menu())
        return;
    QMenu* first = menus.front()->menu();
    m_bar.setActiveAction(menus.front());
    // Activating the bar's action may not have opened the menu; only an open one gets a highlight.
    if (first->isVisible())
        first->setActiveAction(FirstSelectable(*first));
}

} // namespace quindro
