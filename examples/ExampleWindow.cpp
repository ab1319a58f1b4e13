#include "ExampleWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

ExampleWindow::ExampleWindow()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    setCentralWidget(central);

    // A label on its own, and a control array of two labels sharing the name lblLine.
    for (const char* caption : {"Welcome", "First line", "Second line"}) {
        m_labels << new QLabel(caption, central);
        layout->addWidget(m_labels.last());
    }
    addControl(
        new TextControl("Label", "lblWelcome", Control::NotInAnArray, m_labels[0], "text", this));
    for (int i = 1; i < m_labels.size(); ++i)
        addControl(new TextControl("Label", "lblLine", i - 1, m_labels[i], "text", this));

    m_text = new QLineEdit("Your name", central);
    layout->addWidget(m_text);
    addControl(new TextControl("TextBox", "txtName", Control::NotInAnArray, m_text, "text", this));

    m_toolbar = addToolBar("tools");
    for (const char* caption : {"Open", "Save"})
        m_toolbar->addAction(caption);
    addControl(new ToolbarControl("tbrMain", m_toolbar, this));

    m_tabStrip = new QTabBar(central);
    for (const char* caption : {"Cards", "Rules", "Scores"})
        m_tabStrip->addTab(caption);
    layout->addWidget(m_tabStrip);
    addControl(new TabStripControl("tabPages", m_tabStrip, this));

    m_tabbedDialog = new QTabWidget(central);
    for (const char* caption : {"General", "Sound"})
        m_tabbedDialog->addTab(new QWidget(m_tabbedDialog), caption);
    layout->addWidget(m_tabbedDialog);
    addControl(new TabbedDialogControl("sstOptions", m_tabbedDialog, this));

    // The menu comes last, as in a window's description: its title, then an array of items.
    m_menu = menuBar()->addMenu("File");
    addControl(new TextControl("Menu", "mnuFile", Control::NotInAnArray, m_menu->menuAction(),
                               "text", this));
    for (const char* caption : {"New", "Quit"})
        m_menuItems << m_menu->addAction(caption);
    for (int i = 0; i < m_menuItems.size(); ++i)
        addControl(new TextControl("Menu", "mnuFileItem", i, m_menuItems[i], "text", this));
}

QStringList ExampleWindow::texts() const
{
    QStringList t;
    for (QLabel* label : m_labels)
        t << label->text();
    t << m_text->text() << m_menu->title();
    for (QAction* item : m_menuItems)
        t << item->text();
    for (QAction* button : m_toolbar->actions())
        t << button->text();
    for (int tab = 0; tab < m_tabStrip->count(); ++tab)
        t << m_tabStrip->tabText(tab);
    for (int tab = 0; tab < m_tabbedDialog->count(); ++tab)
        t << m_tabbedDialog->tabText(tab);
    return t;
}

void ExampleWindow::changeTexts()
{
    for (QLabel* label : m_labels)
        label->setText("changed");
    m_text->setText("changed");
    m_menu->setTitle("changed");
    for (QAction* action : m_menuItems + m_toolbar->actions())
        action->setText("changed");
    for (int tab = 0; tab < m_tabStrip->count(); ++tab)
        m_tabStrip->setTabText(tab, "changed");
    for (int tab = 0; tab < m_tabbedDialog->count(); ++tab)
        m_tabbedDialog->setTabText(tab, "changed");
}
