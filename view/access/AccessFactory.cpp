/*
 * Gives Qt an accessible interface for a table view that has a TableAccess and for a label that
 * carries the mark, once the factory function is installed.
 */
#include "AccessFactory.h"

#include "AccessibleTable.h"
#include "AccessibleTableNumber.h"
#include "TableAccess.h"
#include "TableSurface.h"

#include <QAccessible>
#include <QLabel>

namespace quindro {

namespace {

QAccessibleInterface* GameInterface(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<TableSurface*>(object))
        if (TableAccess* access = TableAccess::of(view))
            return new AccessibleTable(*view, *access);
    if (auto* label = qobject_cast<QLabel*>(object); label && TableNumberMark::isOn(label))
        return new AccessibleTableNumber(*label);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void InstallAccessFactory()
{
    // The static's initializer runs on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(&GameInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace quindro
