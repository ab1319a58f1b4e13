#pragma once

#include "TableChild.h"

namespace quindro {

// What the table has just told the player: a notification whose name is the last announcement.
// Each announcement shows it, and a screen reader speaks a notification as it shows. Hidden
// until the first one.
class Announcer : public TableChild
{
public:
    using TableChild::TableChild;

    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
};

} // namespace quindro
