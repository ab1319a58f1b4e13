/*
 * Turns a label into a link that mouse, keyboard and assistive technology can open, all by
 * emitting the same activated signal, so whoever connects to it handles one event. The first label
 * built installs a factory, through which Qt gets an AccessibleLink when assistive technology asks
 * about a LinkLabel.
 */
#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quindro {

namespace {

class AccessibleLink : public QAccessibleWidget
{
public:
    explicit AccessibleLink(LinkLabel& link) : QAccessibleWidget(&link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        // An accessible name set on the widget wins; otherwise the visible caption is the name.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link().text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            emit link().activated();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    LinkLabel& link() const { return *static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* LinkInterface(const QString&, QObject* object)
{
    // Null for other objects leaves them to Qt's other factories and its default.
    if (auto* link = qobject_cast<LinkLabel*>(object))
        return new AccessibleLink(*link);
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    static const bool factory = [] {
        QAccessible::installFactory(&LinkInterface);
        return true;
    }();
    Q_UNUSED(factory);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit activated();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down opens the link once; its repeats are swallowed here.
        if (!event->isAutoRepeat())
            emit activated();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // A dotted line in the link's own colour, as links have long shown the keyboard's focus:
    // plain on the pale gradient, whatever the style.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel pen draws a row and a column beyond the rectangle's size, so a label of 76 x 17
    // needs a rectangle of 75 x 16 to keep its frame inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace quindro
