#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "GameModel.h"
#include "HeldCard.h"
#include "PlayerTurn.h"
#include "RandomSource.h"

class QLabel;
class QWidget;

namespace quindro {

class Choreography;
class DropMarker;
class Glide;
class GlidedMove;
class KeyboardPlay;
class Surface;
class TableGate;
class TableSurface;

// What the flow asks of the window it runs in.
class FlowWindow
{
public:
    // Switches the three top menus on or off.
    virtual void MenuOnOff(bool OnOf) = 0;
    virtual bool menusOn() const = 0;
    // The text of a message box: the caption of the hidden label named.
    virtual QString Caption(const char* labelName) const = 0;

protected:
    ~FlowWindow() = default;
};

// The game's flow: it owns the game and its random source, and runs the start-up, the deal, the
// restart, undo and redo, the landing of every move, the end of a game and the play that resumes
// after an undo. It gives the one answer to "may the player act now" (PlayerTurn) that every
// input asks: the keys, the click on a gap, the mouse on a card, undo and redo. The window's
// handlers hand over to it; the motion moves what it tells it to; the game's announcements reach
// the table here (the cards on their cells, the table open while a game is in play) and every
// other follower through changed().
class GameFlow : public QObject, public PlayerTurn
{
    Q_OBJECT

public:
    // The window's controls the game is played on; all of them outlive the flow.
    struct Table
    {
        QWidget& window; // takes the game's keys
        TableSurface& picTable;
        std::vector<Surface*>& imgCard;
        DropMarker& marker;
        TableGate& gate;
    };
    // Fills the grid with the deal of a table number; DealGrid, unless a test lays out its own.
    using Dealer = std::function<void(TableGrid& grid, DrawSource& random, int32_t numTable)>;

    GameFlow(FlowWindow& window, const Table& table, Dealer deal = {}, QObject* parent = nullptr);
    ~GameFlow() override;

    // Read-only views of the game and of the table's movers, for the window and the tests.
    const GameModel& game() const { return m_game; }
    const HeldCard& held() const { return *m_held; }
    const Glide& glide() const { return *m_glide; }
    const Choreography& motion() const { return *m_motion; }
    const KeyboardPlay& keyboard() const { return *m_keys; }
    // The keyboard's frame and hint, for the window to show to assistive technology.
    KeyboardPlay& keyboard() { return *m_keys; }

    bool mayAct(Act act) const override;

    // The start-up's share, in its order: the seed from the time of day, then, once the window
    // shows, the stack at the left; after the splash the gather in the middle with the menus off,
    // then the idle circling, from which this returns only when it ends.
    void SeedFromTimeOfDay();
    void InitPosCard();
    void Start();

    // The commands of the game menu.
    void NewGame();
    void Restart();
    void UndoRedo(Direction direction);
    // Deals numTable afresh: the cards gather, stack, fan out and are dealt.
    void ReInitPartita(int32_t numTable);

    // The mouse on card picture Index: Button 1 the primary; X and Y in 1/15 pixel.
    void press(int Index, int Button, float X, float Y);
    void drag(int Index, int Button, float X, float Y);
    void release(int Index, int Button);
    // Whatever takes the pointer or the window away: a held card goes home.
    void interrupt();
    // The table's scene takes the mouse from card picture Index.
    void grabLost(int Index);

    // The close request may be asked only once the first gather has ended.
    bool mayClose() const;
    // A confirmed exit: the animations and timers stop, and the program ends at once.
    void Exit();

signals:
    // The game has changed: the window's menus and number, and assistive technology, follow.
    void changed(const GameChange& change);

private:
    void MischiaCard(int32_t numTable);
    void Land(int picture, GridMove m);
    void WinGame();
    void GameOver();
    void ResumePlay();
    void follow(const GameChange& change);
    void putOnCell(Cell cell);

    FlowWindow& m_window;
    Table m_table;
    Dealer m_deal;
    GameModel m_game;
    RandomSource m_random;
    Glide* m_glide;
    Choreography* m_motion;
    HeldCard* m_held;
    GlidedMove* m_mover;
    KeyboardPlay* m_keys;
};

} // namespace quindro
