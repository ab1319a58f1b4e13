#pragma once

#include <QApplication>
#include <QDialog>
#include <QWidget>

// The box or window the game shows modally now, whether it is a window of its own or drawn
// inside the main window (on Wayland): the newest one on show of that kind, or null.
template <typename Box> Box* OpenBox()
{
    if (auto* modal = qobject_cast<Box*>(QApplication::activeModalWidget()))
        return modal;
    // Inside a window, the newest lies on top: its shade is the window's last child.
    auto stacking = [](QWidget* box) {
        QWidget* shade = box;
        while (!shade->parentWidget()->isWindow())
            shade = shade->parentWidget();
        return shade->parentWidget()->children().indexOf(shade);
    };
    Box* found = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* box = qobject_cast<Box*>(w); box && box->isVisible() && !box->isWindow())
            if (!found || stacking(box) > stacking(found))
                found = box;
    return found;
}
