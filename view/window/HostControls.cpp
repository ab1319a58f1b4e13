/*
 * Wraps the window's objects as named, optionally indexed controls, so that code knowing only a
 * name can read or write a caption. The base keeps the identity; the caption type forwards to a Qt
 * property of its target, and the menu type builds on that for actions.
 */
#include "HostControls.h"

#include <QAction>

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
    // Qt's setProperty accepts an undeclared name and merely stores a dynamic property, so a
    // misspelt name would change nothing visible.
    Q_ASSERT(target->metaObject()->indexOfProperty(property) >= 0);
}

QString CaptionControl::Caption() const
{
    return m_target ? m_target->property(m_property).toString() : QString();
}

void CaptionControl::setCaption(const QString& caption)
{
    if (m_target)
        m_target->setProperty(m_property, caption);
}

MenuControl::MenuControl(QString name, std::optional<int16_t> index, QObject* action,
                         QObject* parent)
    : CaptionControl("Menu", std::move(name), index, action, "text", parent)
{
}

void MenuControl::setCaption(const QString& caption)
{
    CaptionControl::setCaption(caption);
    // The caption "-" turns the action into a separator; any other caption turns it back into an
    // ordinary item.
    if (auto* action = qobject_cast<QAction*>(target()))
        action->setSeparator(caption == QLatin1String("-"));
}

} // namespace quindro
