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
        add(new CaptionControl("Frame", "Frame1", std::nullopt, m_frame, "title", this), "Frame1");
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
        reset();
    }

    QObject* Controls() const { return m_controls; }

    // Through the controls themselves, as a Load would set them: a separator has no text of
    // its own then.
    void reset()
    {
        for (const auto& [control, caption] : m_first)
            control->setCaption(caption);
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

    // What the controls give Save: a top-level menu's whole caption, however the bar shows it.
    QStringList captions() const
    {
        QStringList c;
        for (const auto& first : m_first)
            c << first.first->Caption();
        return c;
    }

private:
    void add(QObject* control) { m_controls->append(control); }
    void add(CaptionControl* control, const QString& caption)
    {
        add(static_cast<QObject*>(control));
        m_first.append({control, caption});
    }
    void addLabel(const char* name, QWidget* parent)
    {
        m_labels << new QLabel(name, parent);
        add(new CaptionControl("Label", name, std::nullopt, m_labels.last(), "text", this), name);
    }
    void addMenu(const char* topName, const char* caption, const char* itemName,
                 const QStringList& items)
    {
        m_menus << new QMenu(caption, &m_client);
        m_actions << m_menus.last()->menuAction();
        add(new MenuControl(topName, 0, m_actions.last(), this), caption);
        for (int i = 0; i < int(items.size()); ++i) {
            m_actions << m_menus.last()->addAction(items[i]);
            add(new MenuControl(itemName, int16_t(i), m_actions.last(), this), items[i]);
        }
    }

    QWidget m_client;
    QGroupBox* m_frame = nullptr;
    QList<QLabel*> m_labels;
    QList<QMenu*> m_menus;
    QList<QAction*> m_actions;
    QList<std::pair<CaptionControl*, QString>> m_first;
    ControlCollection* m_controls;
};

} // namespace gamecontrols
