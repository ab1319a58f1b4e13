/*
 * Gives a window's controls and menus a uniform name and caption that can be read and set as
 * properties. CaptionControl passes the caption through to a named property of its target, while
 * MenuControl handles separators and menus too wide for the bar. Targets are held weakly, so a
 * control may outlive what it stands for.
 */
#include "HostControls.h"

#include "MenuCaption.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace quindro {

HostControl::HostControl(QString typeName, QString name, std::optional<int16_t> index,
                         QObject* parent)
    : QObject(parent), m_typeName(std::move(typeName)), m_name(std::move(name)), m_index(index)
{
}

CaptionControl::CaptionControl(QString typeName, QString name, std::optional<int16_t> index,
                               QObject* target, const char* property, QObject* parent)
    : HostControl(std::move(typeName), std::move(name), index, parent), m_target(target),
      m_property(property)
{
    // A misspelt name would not fail later: setProperty would quietly create a dynamic property
    // that nothing shows.
    Q_ASSERT(target->metaObject()->indexOfProperty(property) >= 0);
}

QString CaptionControl::Caption() const
{
    // Once the target has been destroyed, the caption reads as empty and setting it does nothing.
    return m_target ? m_target->property(m_property).toString() : QString();
}

void CaptionControl::setCaption(const QString& caption)
{
    if (m_target)
        m_target->setProperty(m_property, caption);
}

namespace {

// The width of a caption depends on the font of the bar that shows it; a menu not yet on a bar is
// measured with the application's font for menu bars.
QFont BarFont(const QAction& menu)
{
    for (QObject* shownOn : menu.associatedObjects())
        if (const auto* bar = qobject_cast<QMenuBar*>(shownOn))
            return bar->font();
    return QApplication::font("QMenuBar");
}

} // namespace

// The action must not be null, as its text is read here. Both texts start equal, so Caption
// returns the original title until one is set.
MenuControl::MenuControl(QString name, std::optional<int16_t> index, QAction* action,
                         QObject* parent)
    : CaptionControl("Menu", std::move(name), index, action, "text", parent),
      m_caption(action->text()), m_shown(m_caption)
{
}

QAction* MenuControl::action() const
{
    return qobject_cast<QAction*>(target());
}

bool MenuControl::isTopLevel() const
{
    return action() && action()->menu();
}

QString MenuControl::Caption() const
{
    const QAction* item = action();
    if (!item)
        return {};
    if (!isTopLevel())
        return ItemCaption(*item);
    // Unless someone else has retitled the menu since.
    return item->text() == m_shown ? m_caption : item->text();
}

void MenuControl::setCaption(const QString& caption)
{
    QAction* item = action();
    if (!item)
        return;
    if (!isTopLevel()) {
        SetItemCaption(*item, caption);
        return;
    }
    // The whole caption is kept beside the elided one, so that Caption gives back what was set and
    // not the shortened text on the bar.
    m_caption = caption;
    m_shown = FitMenuBarCaption(caption, BarFont(*item));
    item->setText(m_shown);
}

} // namespace quindro
