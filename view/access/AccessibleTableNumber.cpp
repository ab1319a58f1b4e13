/*
 * Marks a label with a child object and reads out its caption as a table number, in the dialog
 * language current at each call.
 */
#include "AccessibleTableNumber.h"

#include "Announcements.h"

#include <QLabel>

namespace quindro {

// The label owns the mark, which goes when the label does.
TableNumberMark::TableNumberMark(QLabel& label) : QObject(&label) {}

bool TableNumberMark::isOn(const QObject* label)
{
    return label->findChild<TableNumberMark*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

AccessibleTableNumber::AccessibleTableNumber(QLabel& label)
    : QAccessibleWidget(&label, QAccessible::StaticText)
{
}

QString AccessibleTableNumber::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const auto* label = static_cast<const QLabel*>(widget());
    return access::TableNumberName(label->text(), services::CurrentDialogLanguage());
}

} // namespace quindro
