/*
 * Lets assistive technology walk a window's children in visual order instead of creation order.
 * ReadInReadingOrder installs a factory once, marks the window with a child object and drops an
 * accessible interface made earlier, so that the next query reaches the factory, which answers for
 * marked windows with a ReadInOrder.
 */
#include "ReadingOrder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>

#include <algorithm>
#include <tuple>

namespace quindro {

namespace {

// Marks a window to be read in reading order: a child object the factory looks for.
class ReadingOrderMark : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

// Works the order out afresh for each call, so it follows children that move, come or go.
// childCount, child and indexOfChild must all use ReadingOrder, or their indexes would disagree.
class ReadInOrder : public QAccessibleWidget
{
public:
    ReadInOrder(QWidget& window, QAccessible::Role role) : QAccessibleWidget(&window, role) {}

    int childCount() const override { return int(ReadingOrder(*widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> order = ReadingOrder(*widget());
        if (index < 0 || index >= int(order.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(order[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<QWidget*> order = ReadingOrder(*widget());
        const auto at = std::find(order.begin(), order.end(), child->object());
        return at == order.end() ? -1 : int(at - order.begin());
    }
};

QAccessibleInterface* ReadingOrderInterface(const QString&, QObject* object)
{
    auto* window = qobject_cast<QWidget*>(object);
    if (!window || !window->findChild<ReadingOrderMark*>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    return new ReadInOrder(*window, window->isWindow() ? QAccessible::Dialog : QAccessible::Pane);
}

} // namespace

std::vector<QWidget*> ReadingOrder(const QWidget& window)
{
    std::vector<QWidget*> order;
    for (QObject* child : window.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Separate windows and menus are children as objects but not part of this window's
        // surface.
        if (widget && !widget->isWindow() && !qobject_cast<QMenu*>(widget))
            order.push_back(widget);
    }
    auto key = [](const QWidget* w) {
        // False sorts before true, which puts buttons last. Only an equal y makes a row: a label
        // at (65, 163) is read before a picture at (16, 165).
        return std::tuple(qobject_cast<const QAbstractButton*>(w) != nullptr, w->y(), w->x());
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](const QWidget* a, const QWidget* b) { return key(a) < key(b); });
    return order;
}

void ReadInReadingOrder(QWidget& window)
{
    static const bool factory = [] {
        QAccessible::installFactory(&ReadingOrderInterface);
        return true;
    }();
    Q_UNUSED(factory);
    // Owned by the window, and needed before the query below, since the factory looks for it.
    new ReadingOrderMark(&window);
    // Qt keeps the interface it made for the window while building it: made again, it is ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&window);
    if (made && !dynamic_cast<ReadInOrder*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace quindro

#include "ReadingOrder.moc"
