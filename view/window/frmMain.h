#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QMainWindow>

#include "Choreography.h"
#include "DropMarker.h"
#include "GameModel.h"
#include "Glide.h"
#include "HeldCard.h"
#include "RandomSource.h"
#include "SuitImages.h"
#include "TableGrid.h"
#include "Timer.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;

namespace quindro {

class ControlCollection;
class KeyboardPlay;
class LanguageComponent;
class Surface;
class TableAccess;
class TableGate;
class TableSurface;

// The main window: the table, the menus, the dialogs and the whole game flow.
class frmMain : public QMainWindow
{
    Q_OBJECT
    // What a language file reaches, by name.
    Q_PROPERTY(QObject* Controls READ Controls)

public:
    static constexpr int ClientWidth = 732;
    static constexpr int ClientHeight = 445;

    frmMain();
    ~frmMain() override;

    // The start-up; returns only when the idle circling has ended.
    void Form_Load();

    void mnuPartita_Click(int Index);
    void mnuLang_Click(int Index);
    void mnuHelp_Click(int Index);
    void imgCard_MouseDown(int Index, int Button, float X, float Y);
    void imgCard_MouseMove(int Index, int Button, float X, float Y);
    void imgCard_MouseUp(int Index, int Button, float X, float Y);

    void MenuOnOff(bool OnOf);
    void ReInitPartita(int32_t numTable);

    QObject* Controls() const;

    // For the tests that drive the window.
    QWidget& client() { return *m_client; }
    TableSurface& picTable() { return *m_picTable; }
    Surface& imgCard(int index) { return *m_imgCard[index]; }
    QAction& mnuPartita(int index) { return *m_mnuPartita[index]; }
    QAction& mnuLang(int index) { return *m_mnuLang[index]; }
    QMenu& topMenu(int which) { return *m_topMenus[which]; } // a, b, h
    QLabel& label(const char* name);
    GameModel& game() { return m_game; }
    const quindro::TableGrid& grid() const { return m_game.grid(); }
    const MoveHistory& history() const { return m_game.history(); }
    const Hold& hold() const { return m_held->hold(); }
    HeldCard& held() { return *m_held; }
    KeyboardPlay& keyboard() { return *m_keys; }
    TableAccess& access() { return *m_access; }
    Choreography& motion() { return *m_motion; }
    Glide& glide() { return *m_glide; }
    TableGate& gate() { return *m_gate; }
    DropMarker& marker() { return *m_marker; }
    RandomSource& random() { return m_random; }
    bool GameStarted() const { return m_gameStarted; }
    int32_t TableNumber() const { return m_game.TableNumber(); }
    bool menusOn() const;
    LanguageComponent* languageComponent() { return m_iLanguage1.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildInput();
    void BuildMenus();
    void BuildControlList();
    void AddCardControls();
    void Form_Resize();
    bool Form_QueryUnload();
    void NewGame();
    void Restart();
    void UndoOrRedo(Direction direction);
    // A drop lands, from the mouse or from a move made by a key, a click or a hint: the game
    // places the move, the card rests on its new cell, then a win celebrates and a dead end ends
    // the game.
    void LandDrop(int picture, GridMove m);
    void ConnectModel();
    void ConnectInterruptions();
    void GameOver();
    // After an undo that took back the end of a game: the cards come off the pile or the
    // celebration's gather onto their cells, and the game is on again.
    void ResumePlay();
    void ShowAbout(bool splash);
    QString Caption(const char* labelName);

    // The model.
    GameModel m_game;
    RandomSource m_random;
    bool m_gameStarted = false;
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
    Glide* m_glide = nullptr;
    Choreography* m_motion = nullptr;
    HeldCard* m_held = nullptr;
    KeyboardPlay* m_keys = nullptr;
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
