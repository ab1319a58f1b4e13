#include "GameFlow.h"

#include "CardInfo.h"
#include "Choreography.h"
#include "Deal.h"
#include "DropMarker.h"
#include "Glide.h"
#include "GlidedMove.h"
#include "KeyboardPlay.h"
#include "Services.h"
#include "Surface.h"
#include "TableGate.h"
#include "Timings.h"

namespace quindro {

GameFlow::GameFlow(FlowWindow& window, const Table& table, Dealer deal, QObject* parent)
    : QObject(parent), m_window(window), m_table(table),
      m_deal(deal ? std::move(deal) : Dealer(&DealGrid)),
      m_glide(new Glide(table.imgCard, table.gate, this)),
      m_motion(new Choreography(table.picTable, table.imgCard, *m_glide, this)),
      m_held(new HeldCard(table.picTable, table.imgCard, m_game.grid(), table.marker, this)),
      m_mover(new GlidedMove(
          table.imgCard, m_game.grid(), [this](int picture, GridMove m) { Land(picture, m); },
          this)),
      m_keys(new KeyboardPlay(table.window,
                              {table.picTable, table.imgCard, m_game.grid(), *m_held, table.gate,
                               table.marker, *m_mover},
                              *this, this))
{
    // The input asks for glides; the table's glide carries them out.
    connect(m_held, &HeldCard::glideRequested, m_glide, &Glide::StartGlide);
    connect(m_mover, &GlidedMove::glideRequested, m_glide, &Glide::StartGlide);
    connect(m_glide, &Glide::landed, m_mover, &GlidedMove::landed);
    // Out of play, before the first deal and once a game has ended, the table takes no input.
    table.gate.closeWhile(TableGate::Reason::OutOfPlay, [this] { return !m_game.inPlay(); });
    m_game.onChange([this](const GameChange& change) {
        follow(change);
        emit changed(change);
    });
    // A modal box takes the pointer: the release of a held card would never come, so the hold
    // ends first and the card goes home. Whatever closes the table takes the mouse from it too.
    connect(&services::Modals(), &services::ModalNotice::opening, this, &GameFlow::interrupt);
    connect(&table.gate, &TableGate::closed, this, &GameFlow::interrupt);
}

GameFlow::~GameFlow() = default;

bool GameFlow::mayAct(Act act) const
{
    switch (act) {
    case Act::Play:
        // The table is open only in play, and never while a glide runs or the cards are dealt.
        return m_window.menusOn() && !m_held->active() && m_table.gate.isOpen();
    case Act::Carry:
        return m_held->active() && !m_glide->running();
    case Act::TakeBack:
        // While the cards are dealt, gathered or celebrate they are not where the grid puts
        // them.
        return m_window.menusOn() && !m_held->active() && !m_glide->running() &&
               !m_motion->moving();
    }
    return false;
}

void GameFlow::SeedFromTimeOfDay()
{
    m_random.SeedFromTimeOfDay(services::SecondsSinceMidnight());
}

void GameFlow::InitPosCard()
{
    m_motion->InitPosCard();
}

void GameFlow::Start()
{
    m_window.MenuOnOff(false);
    m_motion->Mazzo(m_motion->CentreLeft());
    m_window.MenuOnOff(true);
    m_motion->Circle(timings::IdleCirclingSeconds, circlings::Idle);
}

void GameFlow::NewGame()
{
    if (m_game.GameStarted() &&
        services::MessageBox(m_window.Caption("lblNewGame"), services::Icon::Information,
                             services::Buttons::YesNo) == services::Answer::No)
        return;
    const int32_t table = NewTableNumber(m_random);
    m_window.MenuOnOff(false);
    ReInitPartita(table);
    m_window.MenuOnOff(true);
}

void GameFlow::Restart()
{
    if (services::MessageBox(m_window.Caption("lblReinitGame"), services::Icon::Information,
                             services::Buttons::YesNo) == services::Answer::No)
        return;
    m_window.MenuOnOff(false);
    ReInitPartita(m_game.TableNumber());
    m_window.MenuOnOff(true);
}

void GameFlow::UndoRedo(Direction direction)
{
    // The shortcuts reach here even while the menus are off.
    if (mayAct(Act::TakeBack))
        m_game.UndoRedo(direction);
}

void GameFlow::ReInitPartita(int32_t numTable)
{
    m_held->end(HeldCard::Home::AtOnce);
    m_motion->BeginDeal();
    m_mover->cancel();
    // No card may be picked up from the pile while it gathers and fans out.
    m_table.gate.close(TableGate::Reason::Dealing);
    m_motion->Mazzo(Choreography::StackLeft);
    m_game.ResetHistory();
    m_motion->InitPosCard();
    m_motion->CardOnTable();
    MischiaCard(numTable);
    m_table.gate.open(TableGate::Reason::Dealing);
}

void GameFlow::MischiaCard(int32_t numTable)
{
    TableGrid dealt;
    m_deal(dealt, m_random, numTable);
    // The game takes the deal once every card lies on its cell.
    if (m_motion->PresentDeal(dealt))
        m_game.Deal(dealt, numTable);
}

void GameFlow::press(int Index, int Button, float X, float Y)
{
    // A second press while a card is held (its release never came) keeps the first pick-up:
    // taking the origin again from where the card was dragged would lose its cell.
    if (Button == 1 && mayAct(Act::Play))
        m_held->pickUp(Index, X, Y);
}

void GameFlow::drag(int Index, int Button, float X, float Y)
{
    if (Index != m_held->picture() || !mayAct(Act::Carry))
        return;
    if (Button == 0) {
        // The button went up where this window never heard of it.
        m_held->end(HeldCard::Home::Glide);
        return;
    }
    if (Button == 1)
        m_held->drag(X, Y);
}

void GameFlow::release(int Index, int Button)
{
    if (!m_held->active() || Index != m_held->picture())
        return;
    // A release while a glide runs ends the hold and nothing else.
    if (!mayAct(Act::Carry)) {
        m_held->end(HeldCard::Home::Stays);
        return;
    }
    if (const std::optional<GridMove> drop = m_held->release(Button))
        Land(Index, *drop);
}

void GameFlow::interrupt()
{
    m_held->end(HeldCard::Home::Glide);
}

void GameFlow::grabLost(int Index)
{
    m_held->grabLost(Index);
}

void GameFlow::Land(int picture, GridMove m)
{
    // A drop, or a move made by a key, a click or a hint once its card has glided there.
    const std::optional<Placement> placed = m_game.PlaceCard(m);
    if (!placed) {
        const Point home = CellCorner(m.From);
        m_glide->StartGlide(int16_t(picture), int16_t(home.X), int16_t(home.Y));
        return;
    }
    if (placed->Outcome == GameOutcome::Won)
        WinGame();
    else if (placed->Outcome == GameOutcome::Lost)
        GameOver();
}

void GameFlow::WinGame()
{
    m_table.marker.tmrAnimPosCard().stop();
    m_glide->cancel();
    services::MessageBox(m_window.Caption("lblYouWin"), services::Icon::Exclamation,
                         services::Buttons::Ok);
    // A deal or an undo while the box was up has taken the win away.
    if (!m_game.inPlay())
        m_motion->Celebrate();
}

void GameFlow::GameOver()
{
    services::MessageBox(m_window.Caption("lblGameOver"), services::Icon::Critical,
                         services::Buttons::Ok);
    // The game is out of play: the gathered pile stays out of reach.
    m_motion->Mazzo(Choreography::StackLeft);
}

void GameFlow::ResumePlay()
{
    // The cards come off the pile or the celebration's gather onto their cells.
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c)
            putOnCell({c, r});
}

void GameFlow::follow(const GameChange& change)
{
    switch (change.What) {
    case GameChange::Kind::Placed:
    case GameChange::Kind::Redone:
        putOnCell(change.Move.To);
        break;
    case GameChange::Kind::Undone:
        if (change.Resumed)
            ResumePlay();
        else
            putOnCell(change.Move.To);
        break;
    case GameChange::Kind::Dealt:
    case GameChange::Kind::HistoryReset:
        break;
    }
    m_table.gate.reconsider();
}

void GameFlow::putOnCell(Cell cell)
{
    if (const int16_t n = m_game.grid().at(cell)) {
        const Point corner = CellCorner(cell);
        m_table.imgCard[PictureOf(n)]->move(float(corner.X), float(corner.Y));
    }
}

bool GameFlow::mayClose() const
{
    return m_motion->DeckReady();
}

void GameFlow::Exit()
{
    m_motion->StopCirclings();
    services::PumpEvents();
    m_table.marker.tmrAnimPosCard().stop();
    m_glide->cancel();
    services::PumpEvents();
    services::EndProgram();
}

} // namespace quindro
