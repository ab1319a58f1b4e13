#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "Choreography.h"
#include "DropMarker.h"
#include "GameFlow.h"
#include "GameModel.h"
#include "Glide.h"
#include "HeldCard.h"
#include "KeyboardPlay.h"
#include "SuitImages.h"
#include "TableAccess.h"
#include "TableGate.h"
#include "TableGrid.h"
#include "Timer.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;

namespace quindro {

class ControlCollection;
class LanguageComponent;
class Surface;
class TableSurface;

// The main window: the table, the menus and the other controls, and the handlers of their
// events, each handing over to the game's flow (GameFlow).
class frmMain : public QMainWindow, public FlowWindow
{
    Q_OBJECT
    // What a language file reaches, by name.
    Q_PROPERTY(QObject* Controls READ Controls)

public:
    static constexpr int ClientWidth = 732;
    static constexpr int ClientHeight = 445;

    // deal lays out each table; DealGrid unless a test lays out its own.
    explicit frmMain(GameFlow::Dealer deal = {});
    ~frmMain() override;

    // The start-up; returns only when the idle circling has ended.
    void Form_Load();

    void mnuPartita_Click(int Index);
    void mnuLang_Click(int Index);
    void mnuHelp_Click(int Index);
    void imgCard_MouseDown(int Index, int Button, float X, float Y);
    void imgCard_MouseMove(int Index, int Button, float X, float Y);
    void imgCard_MouseUp(int Index, int Button, float X, float Y);

    void MenuOnOff(bool OnOf) override;
    void ReInitPartita(int32_t numTable);

    QObject* Controls() const;

    // The controls, as the player reaches them.
    QWidget& client() { return *m_client; }
    TableSurface& picTable() { return *m_picTable; }
    QAction& mnuPartita(int index) { return *m_mnuPartita[index]; }
    QAction& mnuLang(int index) { return *m_mnuLang[index]; }
    QMenu& topMenu(int which) { return *m_topMenus[which]; } // a, b, h
    QLabel& label(const char* name);
    LanguageComponent* languageComponent() { return m_iLanguage1.get(); }
    // What the game and the table show, read only.
    const Surface& imgCard(int index) const { return *m_imgCard[index]; }
    const GameFlow& flow() const { return *m_flow; }
    const GameModel& game() const { return m_flow->game(); }
    const quindro::TableGrid& grid() const { return game().grid(); }
    const MoveHistory& history() const { return game().history(); }
    const Hold& hold() const { return held().hold(); }
    const HeldCard& held() const { return m_flow->held(); }
    const KeyboardPlay& keyboard() const { return m_flow->keyboard(); }
    const TableAccess& access() const { return *m_access; }
    const Choreography& motion() const { return m_flow->motion(); }
    const Glide& glide() const { return m_flow->glide(); }
    const TableGate& gate() const { return *m_gate; }
    const DropMarker& marker() const { return *m_marker; }
    bool GameStarted() const { return game().GameStarted(); }
    int32_t TableNumber() const { return game().TableNumber(); }
    bool menusOn() const override;
    QString Caption(const char* labelName) const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls(GameFlow::Dealer deal);
    void BuildMenus();
    void BuildControlList();
    void AddCardControls();
    void Form_Resize();
    bool Form_QueryUnload();
    void followGame(const GameChange& change);
    void ConnectInterruptions();
    void ShowAbout(bool splash);

    bool m_resizePending = false;

    // The controls.
    QWidget* m_client = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_lblTable = nullptr;
    QGroupBox* m_frame1 = nullptr;
    TableSurface* m_picTable = nullptr;
    Surface* m_picBaseCard = nullptr;
    std::vector<Surface*> m_imgCard;
    SuitImages m_imgSeme;
    DropMarker* m_marker = nullptr;
    TableGate* m_gate = nullptr;
    GameFlow* m_flow = nullptr;
    TableAccess* m_access = nullptr;
    Timer m_tmrClick;
    std::vector<QMenu*> m_topMenus;
    std::vector<QAction*> m_mnuPartita;
    std::vector<QAction*> m_mnuLang;
    std::vector<QAction*> m_mnuHelp;
    ControlCollection* m_controls = nullptr;
    std::unique_ptr<LanguageComponent> m_iLanguage1;
};

} // namespace quindro
