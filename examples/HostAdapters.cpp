/*
 * Implements the adapters between named properties and the texts of Qt widgets and actions.
 * Targets are held in QPointers, which become null when the target is destroyed; from then on
 * reads give an empty string or a count of 0, and writes do nothing. Toolbar and tab strip
 * adapters build their entries once, in the constructor, while the tabbed dialog's adapter queries
 * its widget at each call.
 */
#include "HostAdapters.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

class ButtonCaption : public ItemCaption
{
public:
    ButtonCaption(QAction* action, QObject* parent) : ItemCaption(parent), m_action(action) {}
    QString caption() const override { return m_action ? m_action->text() : QString(); }
    void setCaption(const QString& caption) override
    {
        if (m_action)
            m_action->setText(caption);
    }

private:
    QPointer<QAction> m_action;
};

// Finds its tab by position, not identity: if tabs are moved or inserted later, it reads and
// writes whichever tab then stands at m_tab.
class TabText : public ItemCaption
{
public:
    TabText(QTabBar* tabBar, int tab, QObject* parent)
        : ItemCaption(parent), m_tabBar(tabBar), m_tab(tab)
    {
    }
    QString caption() const override { return m_tabBar ? m_tabBar->tabText(m_tab) : QString(); }
    void setCaption(const QString& caption) override
    {
        if (m_tabBar)
            m_tabBar->setTabText(m_tab, caption);
    }

private:
    QPointer<QTabBar> m_tabBar;
    int m_tab;
};

} // namespace

Control::Control(QString typeName, QString name, int index, QObject* parent)
    : QObject(parent), m_typeName(std::move(typeName)), m_name(std::move(name)), m_index(index)
{
}

// Only the pointer to the property name is kept, so the string must outlive the control, as a
// literal does.
TextControl::TextControl(QString typeName, QString name, int index, QObject* target,
                         const char* property, QObject* parent)
    : Control(std::move(typeName), std::move(name), index, parent), m_target(target),
      m_property(property)
{
}

QString TextControl::text() const
{
    return m_target ? m_target->property(m_property).toString() : QString();
}

void TextControl::setText(const QString& text)
{
    if (m_target)
        m_target->setProperty(m_property, text);
}

MenuItemControl::MenuItemControl(QString name, int index, QAction* action, QObject* parent)
    : TextControl("Menu", std::move(name), index, action, "text", parent)
{
}

QString MenuItemControl::text() const
{
    const auto* action = qobject_cast<QAction*>(target());
    // A separator's own text is empty after setText("-"), so the flag is what brings the "-" back.
    // A destroyed action falls through to the base, which gives an empty string.
    return action && action->isSeparator() ? QString("-") : TextControl::text();
}

void MenuItemControl::setText(const QString& text)
{
    auto* action = qobject_cast<QAction*>(target());
    if (!action)
        return;
    // The flag is set on every write, in both directions, so a former separator given a caption
    // becomes a command again.
    action->setSeparator(text == "-");
    action->setText(text == "-" ? QString() : text);
}

ToolbarControl::ToolbarControl(QString name, QToolBar* toolbar, QObject* parent)
    : Control("Toolbar", std::move(name), NotInAnArray, parent), m_buttons(1, this)
{
    // The collection counts from 1, so the first action is Item(1). Actions added to the toolbar
    // later get no entry.
    for (QAction* action : toolbar->actions())
        m_buttons.append(new ButtonCaption(action, this));
}

TabStripControl::TabStripControl(QString name, QTabBar* tabBar, QObject* parent)
    : Control("TabStrip", std::move(name), NotInAnArray, parent), m_tabs(1, this)
{
    // Qt's tab 0 becomes Item(1): three tabs are Item(1) to Item(3), holding positions 0 to 2.
    for (int tab = 0; tab < tabBar->count(); ++tab)
        m_tabs.append(new TabText(tabBar, tab, this));
}

TabbedDialogControl::TabbedDialogControl(QString name, QTabWidget* tabs, QObject* parent)
    : Control("SSTab", std::move(name), NotInAnArray, parent), m_tabs(tabs)
{
}

int TabbedDialogControl::tabs() const
{
    return m_tabs ? m_tabs->count() : 0;
}

QString TabbedDialogControl::TabCaption(int K) const
{
    // K goes to Qt unshifted, as both count from 0.
    return m_tabs ? m_tabs->tabText(K) : QString();
}

void TabbedDialogControl::setTabCaption(int K, const QString& caption)
{
    if (m_tabs)
        m_tabs->setTabText(K, caption);
}
