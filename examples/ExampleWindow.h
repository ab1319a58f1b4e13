#pragma once

#include "HostAdapters.h"

#include <QMainWindow>
#include <QStringList>

class QLabel;
class QLineEdit;
class QTabBar;
class QTabWidget;

// A window of labels (one of them a control array), a menu, a text box, a toolbar, a tab strip
// and a tabbed dialog, offering Verbaris its Controls.
class ExampleWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject* Controls READ Controls CONSTANT)

public:
    ExampleWindow();

    QObject* Controls() { return &m_controls; }

    // Every text the window shows, in a fixed order.
    QStringList texts() const;
    // Gives every text a new value.
    void changeTexts();

private:
    void addControl(QObject* control) { m_controls.append(control); }

    Collection m_controls{0, this}; // Item(i) counts from 0
    QList<QLabel*> m_labels;
    QList<QAction*> m_menuItems;
    QMenu* m_menu = nullptr;
    QLineEdit* m_text = nullptr;
    QToolBar* m_toolbar = nullptr;
    QTabBar* m_tabStrip = nullptr;
    QTabWidget* m_tabbedDialog = nullptr;
};
