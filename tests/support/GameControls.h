#pragma once

#include "HostControls.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QWidget>

// The main window's controls as a language file reaches them, made from the game's own host
// controls over real labels, a frame and menu actions, in the order frmMain lists them, but
// without the game around them. reset() brings back the first texts, so that a fuzzer can use
// one window for every input.
namespace gamecontrols {

using namespace quindro;

class Window : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* Controls READ Controls)

public:
    Window() : m_controls(new ControlCollection(this))
    {
        m_frame = new QGroupBox("Frame1", &m_client);
        m_frame->setObjectName("Frame1");
        add(new CaptionControl("Frame", "Frame1", std::nullopt, m_frame, "title", this));
        for (const char* name :
             {"lblReinitGame", "lblNewGame", "lblExitGame", "lblYouWin", "lblGameOver"})
            addLabel(name, m_frame);
        addLabel("lblTable", &m_client);
        addLabel("lblTitle", &m_client);
        for (const char* timer : {"tmrClick", "tmrAnimPosCard", "tmrReturnCard"})
            add(new HostControl("Timer", timer, std::nullopt, this));
        for (const char* picture : {"picTable", "picClear", "picBaseCard"})
            add(new HostControl("PictureBox", picture, std::nullopt, this));
        for (int i = 0; i < 32; ++i)
            add(new HostControl("PictureBox", "imgCard", int16_t(i), this));
        for (int i = 0; i < 9; ++i)
            add(new HostControl("Image", "imgSeme", int16_t(i), this));
        add(new HostControl("iLanguage", "iLanguage1", std::nullopt, this));
        addMenu("a", "Partita", "mnuPartita",
                {"Nuova Partita", "Ricomincia", "-", "Annulla mossa", "-", "Ripristina mossa", "-",
                 "Esci"});
        addMenu("b", "Language", "mnuLang", {"Italiano", "-", "English"});
        addMenu("h", "?", "mnuHelp", {"About"});
    }

    QObject* Controls() const { return m_controls; }

    void reset()
    {
        m_frame->setTitle("Frame1");
        for (int i = 0; i < m_labels.size(); ++i)
            m_labels[i]->setText(m_labelTexts[i]);
        for (int i = 0; i < m_actions.size(); ++i) {
            m_actions[i]->setText(m_actionTexts[i]);
            m_actions[i]->setSeparator(m_actionTexts[i] == "-");
        }
    }

    // What the player would see: every caption, and which menu items are separator lines.
    QStringList texts() const
    {
        QStringList t{m_frame->title()};
        for (const QLabel* label : m_labels)
            t << label->text();
        for (const QAction* action : m_actions)
            t << action->text() + (action->isSeparator() ? " [separator]" : "");
        return t;
    }

private:
    void add(QObject* control) { m_controls->append(control); }
    void addLabel(const char* name, QWidget* parent)
    {
        m_labels << new QLabel(name, parent);
        m_labelTexts << name;
        add(new CaptionControl("Label", name, std::nullopt, m_labels.last(), "text", this));
    }
    void addMenu(const char* topName, const char* caption, const char* itemName,
                 const QStringList& items)
    {
        m_menus << new QMenu(caption, &m_client);
        m_actions << m_menus.last()->menuAction();
        m_actionTexts << caption;
        add(new MenuControl(topName, 0, m_actions.last(), this));
        for (int i = 0; i < int(items.size()); ++i) {
            m_actions << m_menus.last()->addAction(items[i]);
            m_actionTexts << items[i];
            m_actions.last()->setSeparator(items[i] == "-");
            add(new MenuControl(itemName, int16_t(i), m_actions.last(), this));
        }
    }

    QWidget m_client;
    QGroupBox* m_frame = nullptr;
    QList<QLabel*> m_labels;
    QList<QMenu*> m_menus;
    QList<QAction*> m_actions;
    QStringList m_labelTexts, m_actionTexts;
    ControlCollection* m_controls;
};

} // namespace gamecontrols
