#pragma once

#include <QAccessibleWidget>
#include <QObject>

class QLabel;

namespace quindro {

// Marks a label as the table number: a child object the accessible factory looks for.
class TableNumberMark : public QObject
{
    Q_OBJECT

public:
    explicit TableNumberMark(QLabel& label);
    static bool isOn(const QObject* label);
};

// The table-number label, read as "Tavolo 55722" while it shows a number.
class AccessibleTableNumber : public QAccessibleWidget
{
public:
    explicit AccessibleTableNumber(QLabel& label);
    QString text(QAccessible::Text t) const override;
};

} // namespace quindro
