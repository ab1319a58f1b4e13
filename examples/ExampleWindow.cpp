/*
 * Builds a window of sample widgets and wraps their texts in adapters, through which the texts are
 * then read and written. An adapter for a single text goes into m_texts and one for several
 * captions into m_listed; either is then passed to addControl as well. texts() and changeTexts()
 * walk m_texts first and m_listed second, so construction order decides the order of the texts.
 * The welcome label has to stay the first adapter made, because setWelcome() takes the head of
 * m_texts.
 */
#include "ExampleWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The argument must really be a Collection that counts from 1, as the cast is unchecked. With one
// counting from 0, such as m_controls, Item(Count()) would be null and the property call would go
// through it.
QStringList Captions(QObject* collection)
{
    auto* items = static_cast<Collection*>(collection);
    QStringList captions;
    for (int K = 1; K <= items->Count(); ++K)
        captions << items->Item(K)->property("Caption").toString();
    return captions;
}

} // namespace

ExampleWindow::ExampleWindow()
{
    setWindowTitle("Settings");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    setCentralWidget(central);

    // A label on its own, and a control array of two labels sharing the name lblLine.
    const char* labels[] = {"Welcome", "First line", "Second line"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(labels[i], central);
        layout->addWidget(label);
        // i = 0 gives lblWelcome outside any array; i = 1 and 2 give lblLine with indexes 0 and 1.
        // The window is the adapter's parent and so deletes it.
        m_texts << new TextControl("Label", i == 0 ? "lblWelcome" : "lblLine",
                                   i == 0 ? Control::NotInAnArray : i - 1, label, "text", this);
        addControl(m_texts.last());
    }
    // Both helpers register adapters as well as build widgets, so swapping these calls would also
    // reorder texts().
    layout->addWidget(buildPlayerFrame(central));
    layout->addWidget(buildButtons(central));

    auto* tabStrip = new QTabBar(central);
    for (const char* caption : {"Cards", "Rules", "Scores"})
        tabStrip->addTab(caption);
    layout->addWidget(tabStrip);
    // The adapter makes its entries from the tabs present now, so the tabs have to be added before
    // this line.
    m_listed << new TabStripControl("tabPages", tabStrip, this);
    addControl(m_listed.last());

    auto* tabbedDialog = new QTabWidget(central);
    for (const char* caption : {"General", "Sound"})
        tabbedDialog->addTab(new QWidget(tabbedDialog), caption);
    layout->addWidget(tabbedDialog);
    // Unlike the tab strip's adapter, this one asks the widget for its tabs at every call.
    m_listed << new TabbedDialogControl("sstOptions", tabbedDialog, this);
    addControl(m_listed.last());

    QToolBar* toolbar = addToolBar("tools");
    for (const char* caption : {"Open", "Save"})
        toolbar->addAction(caption);
    // Created after the actions, since it makes one entry for each action it finds in the toolbar
    // at this moment.
    m_listed << new ToolbarControl("tbrMain", toolbar, this);
    addControl(m_listed.last());

    // The menu comes last, as in a window's description: its title, then an array of items.
    buildMenu();
}

QWidget* ExampleWindow::buildPlayerFrame(QWidget* parent)
{
    auto* frame = new QGroupBox("Player", parent);
    auto* layout = new QVBoxLayout(frame);
    // A group box keeps its caption in the property "title"; it has no "text".
    m_texts << new TextControl("Frame", "fraPlayer", Control::NotInAnArray, frame, "title", this);
    addControl(m_texts.last());

    auto* name = new QLineEdit("Your name", frame);
    layout->addWidget(name);
    m_texts << new TextControl("TextBox", "txtName", Control::NotInAnArray, name, "text", this);
    addControl(m_texts.last());

    // The levels are one control array of option buttons.
    const char* levels[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(levels[i], frame);
        // Starts with Normal chosen. Radio buttons with the same parent exclude one another, so
        // the three need no button group.
        option->setChecked(i == 1);
        layout->addWidget(option);
        m_texts << new TextControl("OptionButton", "optLevel", i, option, "text", this);
        addControl(m_texts.last());
    }
    // The first pair is spelled out so that the list has an element type, to which the braced
    // second entry converts.
    for (const auto& [name, caption] : {std::pair("chkSound", "Sound"), {"chkHints", "Hints"}}) {
        auto* check = new QCheckBox(caption, frame);
        layout->addWidget(check);
        m_texts << new TextControl("CheckBox", name, Control::NotInAnArray, check, "text", this);
        addControl(m_texts.last());
    }
    return frame;
}

QWidget* ExampleWindow::buildButtons(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    for (const auto& [name, caption] : {std::pair("cmdStart", "Start"), {"cmdClose", "Close"}}) {
        auto* button = new QPushButton(caption, row);
        layout->addWidget(button);
        m_texts << new TextControl("CommandButton", name, Control::NotInAnArray, button, "text",
                                   this);
        addControl(m_texts.last());
    }
    return row;
}

void ExampleWindow::buildMenu()
{
    QMenu* menu = menuBar()->addMenu("Game");
    // The title shown in the menu bar is the text of the menu's own action, so that action is the
    // target rather than the menu.
    m_texts << new TextControl("Menu", "mnuGame", Control::NotInAnArray, menu->menuAction(), "text",
                               this);
    addControl(m_texts.last());
    const char* items[] = {"New", "Open...", "-", "Quit"};
    for (int i = 0; i < 4; ++i) {
        // The action starts with no text, and the caption goes in through the adapter's virtual
        // setText(). That is how "-" at index 2 becomes a separator instead of a command labelled
        // with a dash.
        m_texts << new MenuItemControl("mnuGameItem", i, menu->addAction(QString()), this);
        m_texts.last()->setText(items[i]);
        addControl(m_texts.last());
    }
}

// With the controls built above this gives 24 texts: 17 from m_texts, then 3 tabs of the strip, 2
// of the dialog and 2 toolbar buttons.
QStringList ExampleWindow::texts() const
{
    QStringList t;
    for (const TextControl* control : m_texts)
        t << control->text();
    for (Control* control : m_listed) {
        // The dialog has to be picked out first: its Tabs property is a number, while the branch
        // below expects Tabs or Buttons to hold a collection object. Its captions also count from
        // 0, not 1.
        if (auto* dialog = qobject_cast<TabbedDialogControl*>(control)) {
            for (int K = 0; K < dialog->tabs(); ++K)
                t << dialog->TabCaption(K);
        } else {
            const char* items = qobject_cast<ToolbarControl*>(control) ? "Buttons" : "Tabs";
            t << Captions(control->property(items).value<QObject*>());
        }
    }
    return t;
}

void ExampleWindow::changeTexts()
{
    // This also turns the menu separator into an ordinary command, because "changed" is not "-".
    // Setting "-" again restores it.
    for (TextControl* control : m_texts)
        control->setText("changed");
    for (Control* control : m_listed) {
        if (auto* dialog = qobject_cast<TabbedDialogControl*>(control)) {
            for (int K = 0; K < dialog->tabs(); ++K)
                dialog->setTabCaption(K, "changed");
            continue;
        }
        const char* items = qobject_cast<ToolbarControl*>(control) ? "Buttons" : "Tabs";
        auto* collection = static_cast<Collection*>(control->property(items).value<QObject*>());
        for (int K = 1; K <= collection->Count(); ++K)
            collection->Item(K)->setProperty("Caption", "changed");
    }
}

void ExampleWindow::setWelcome(const QString& text)
{
    m_texts.first()->setText(text);
}
