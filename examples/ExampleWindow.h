#pragma once

#include "HostAdapters.h"

#include <QMainWindow>
#include <QStringList>

// The settings window of a small card game: a menu with a separator, a toolbar, a frame of
// player settings (a text box, an array of option buttons, check boxes), push buttons, a tab
// strip, a tabbed dialog and a few labels, one pair of them a control array. It offers
// Verbaris its Controls.
class ExampleWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject* Controls READ Controls CONSTANT)

public:
    ExampleWindow();

    QObject* Controls() { return &m_controls; }

    // Every text the window shows, in a fixed order, a separator as "-".
    QStringList texts() const;
    // Gives every text a new value.
    void changeTexts();
    // The text of the first label, as a player reads it.
    void setWelcome(const QString& text);

private:
    void addControl(QObject* control) { m_controls.append(control); }
    void buildMenu();
    QWidget* buildPlayerFrame(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);

    Collection m_controls{0, this}; // Item(i) counts from 0
    QList<TextControl*> m_texts;    // every control with a text of its own, in window order
    QList<Control*> m_listed;       // the toolbar, tab strip and tabbed dialog
};
