#include "frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "CardFaces.h"
#include "CardInfo.h"
#include "Deal.h"
#include "DialogLanguage.h"
#include "FirstFrame.h"
#include "FrmAbout.h"
#include "LanguageComponent.h"
#include "MenuKeyboard.h"
#include "ReleaseMemory.h"
#include "Services.h"
#include "SplashMode.h"
#include "Surface.h"
#include "TableAccess.h"
#include "TableGate.h"
#include "TableSurface.h"
#include "Timings.h"
#include "WindowPlacement.h"

namespace quindro {

namespace {
enum PartitaItem
{
    NewGameItem = 0,
    RestartItem = 1,
    UndoItem = 3,
    RedoItem = 5,
    ExitItem = 7
};
} // namespace

frmMain::frmMain() : m_tmrClick(timings::ClickTimerMs)
{
    BuildControls();
    ConnectModel();
    m_iLanguage1 = LanguageComponent::Create(this);
    BuildControlList();
    new MenuKeyboard(*menuBar(), *this);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    // The history, EffectRun and DeckReady start empty and cleared in their owners.
    m_random.SeedFromTimeOfDay(services::SecondsSinceMidnight());
    m_gameStarted = false;

    DrawTableGrid(*m_picTable);
    BuildTopCardFace(*m_picBaseCard, m_imgSeme, m_imgCard);
    AddCardControls();
    for (Surface* card : m_imgCard) {
        connect(card, &Surface::mouseDown, this, &frmMain::imgCard_MouseDown);
        connect(card, &Surface::mouseMove, this, &frmMain::imgCard_MouseMove);
        connect(card, &Surface::mouseUp, this, &frmMain::imgCard_MouseUp);
    }
    ConnectInterruptions();
    m_motion->InitPosCard();

    if (const QScreen* screen = this->screen())
        move(WindowPlacement(screen->availableGeometry(), frameGeometry().size()));
    // The first frame shows the grid and the top of the stack: the rest is made after it.
    services::ShowFirstFrame(*this);
    BuildHiddenCardFaces(*m_picBaseCard, m_imgSeme, m_imgCard);

    ShowAbout(true);

    MenuOnOff(false);
    m_motion->Mazzo(m_motion->CentreLeft());
    MenuOnOff(true);
    m_motion->Circle(timings::IdleCirclingSeconds, circlings::Idle);
}

void frmMain::ConnectModel()
{
    m_game.onChange([this](const GameChange&) {
        m_mnuPartita[RedoItem]->setEnabled(m_game.RedoAvailable());
        // Out of play, before the first deal and once a game has ended, the table takes no input.
        m_gate->setInPlay(m_game.inPlay());
    });
}

void frmMain::ConnectInterruptions()
{
    // A modal box or an open menu takes the pointer: the release of a held card would never
    // come, so the hold ends first and the card goes home.
    connect(&services::Modals(), &services::ModalNotice::opening, m_held,
            [this] { m_held->end(HeldCard::Home::Glide); });
    for (QMenu* menu : m_topMenus)
        connect(menu, &QMenu::aboutToShow, m_held, [this] { m_held->end(HeldCard::Home::Glide); });
    for (Surface* card : m_imgCard)
        connect(card, &Surface::mouseGrabLost, m_held, &HeldCard::grabLost);
    // Whatever closes the table takes the mouse from it.
    connect(m_gate, &TableGate::closed, m_held, [this] { m_held->end(HeldCard::Home::Glide); });
}

bool frmMain::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked: // a modal window of any kind
    case QEvent::Hide:
        m_held->end(HeldCard::Home::Glide);
        break;
    case QEvent::WindowStateChange:
        if (isMinimized())
            m_held->end(HeldCard::Home::Glide);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Handled once the window's own layout is done with the change: the handler pumps
    // events, and a resize arriving inside Qt's layout code would re-enter it.
    if (watched == m_client && event->type() == QEvent::Resize && !m_resizePending) {
        m_resizePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_resizePending = false;
                Form_Resize();
            },
            Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Resize()
{
    // A held card keeps the table open: closed, it would swallow the card's release.
    const bool closing = !m_held->active();
    if (closing)
        m_gate->close(TableGate::Reason::Resize);
    services::PumpEvents();
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    m_picTable->move(clientWidth / 2 - m_picTable->outerWidth() / 2, m_picTable->y());
    if (closing)
        m_gate->open(TableGate::Reason::Resize);
    m_lblTitle->resize(clientWidth, m_lblTitle->height());
    m_lblTable->move(clientWidth - m_lblTable->width() - 10,
                     clientHeight - m_lblTable->height() - 4);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}

bool frmMain::Form_QueryUnload()
{
    if (!m_motion->DeckReady())
        return false;
    if (services::MessageBox(Caption("lblExitGame"), services::Icon::Critical,
                             services::Buttons::YesNo) != services::Answer::Yes)
        return false;
    m_motion->StopCirclings();
    services::PumpEvents();
    m_marker->tmrAnimPosCard().stop();
    m_glide->cancel();
    services::PumpEvents();
    services::EndProgram();
    return true;
}

void frmMain::MenuOnOff(bool OnOf)
{
    for (QMenu* menu : m_topMenus)
        menu->menuAction()->setEnabled(OnOf);
}

bool frmMain::menusOn() const
{
    // The three switch together, only through MenuOnOff.
    return m_topMenus.front()->menuAction()->isEnabled();
}

void frmMain::mnuPartita_Click(int Index)
{
    switch (Index) {
    case NewGameItem:
        NewGame();
        break;
    case RestartItem:
        Restart();
        break;
    case UndoItem:
        UndoOrRedo(Direction::Undo);
        break;
    case RedoItem:
        UndoOrRedo(Direction::Redo);
        break;
    case ExitItem:
        close();
        break;
    default:
        break;
    }
}

void frmMain::NewGame()
{
    if (m_gameStarted && services::MessageBox(Caption("lblNewGame"), services::Icon::Information,
                                              services::Buttons::YesNo) == services::Answer::No)
        return;
    m_gameStarted = true;
    const int32_t table = NewTableNumber(m_random);
    MenuOnOff(false);
    ReInitPartita(table);
    m_mnuPartita[RestartItem]->setEnabled(true);
    MenuOnOff(true);
}

void frmMain::Restart()
{
    if (services::MessageBox(Caption("lblReinitGame"), services::Icon::Information,
                             services::Buttons::YesNo) == services::Answer::No)
        return;
    MenuOnOff(false);
    ReInitPartita(m_game.TableNumber());
    MenuOnOff(true);
}

void frmMain::UndoOrRedo(Direction direction)
{
    // The shortcuts reach here even while the menus are off, a card is on the move, or the cards
    // are dealt, gathered or celebrate.
    if (!menusOn() || m_held->active() || m_glide->running() || m_motion->moving())
        return;
    const bool ended = !m_game.inPlay();
    const std::optional<CardMove> moved = m_game.UndoRedo(direction);
    if (!moved)
        return;
    if (ended) {
        ResumePlay();
    } else {
        const Point corner = CellCorner(moved->To);
        m_imgCard[moved->Picture]->move(float(corner.X), float(corner.Y));
    }
    m_access->undoneOrRedone(m_game.history(), direction);
}

void frmMain::ResumePlay()
{
    const TableGrid& grid = m_game.grid();
    for (int16_t r = 0; r < GridRows; ++r)
        for (int16_t c = 0; c < GridColumns; ++c)
            if (const int16_t n = grid.at(c, r)) {
                const Point corner = CellCorner({c, r});
                m_imgCard[PictureOf(n)]->move(float(corner.X), float(corner.Y));
            }
    // A game played on asks before it is given up, as any game in progress.
    m_gameStarted = true;
}

void frmMain::ReInitPartita(int32_t numTable)
{
    m_held->end(HeldCard::Home::AtOnce);
    m_motion->BeginDeal();
    // No card may be picked up from the pile while it gathers and fans out.
    m_gate->close(TableGate::Reason::Dealing);
    m_motion->Mazzo(Choreography::StackLeft);
    m_game.ResetHistory();
    m_motion->InitPosCard();
    m_motion->CardOnTable();
    m_motion->MischiaCard(m_game, numTable, m_random);
    m_gate->open(TableGate::Reason::Dealing);
    m_lblTable->setText(QString::number(numTable));
    m_access->dealt(numTable);
}

void frmMain::mnuLang_Click(int Index)
{
    if (Index != 0 && Index != 2)
        return;
    const QString file = Index == 0 ? "Lan-IT.vcb" : "Lan-US.vcb";
    const QString path = services::ProgramFolder() + "/" + file;
    if (!m_iLanguage1) {
        services::MessageBox(LanguageComponent::UnavailableMessage(), services::Icon::Exclamation,
                             services::Buttons::Ok);
        return;
    }
    const LanguageComponent::Result result = m_iLanguage1->Load(this, path);
    if (!result.ok) {
        services::MessageBox(result.message, services::Icon::Exclamation, services::Buttons::Ok);
        return;
    }
    services::SetDialogLanguage(Index == 0 ? services::DialogLanguage::Italian
                                           : services::DialogLanguage::English);
    m_access->languageChanged();
}

void frmMain::mnuHelp_Click(int Index)
{
    if (Index == 0)
        ShowAbout(false);
}

void frmMain::ShowAbout(bool splash)
{
    SplashMode = splash;
    {
        FrmAbout about(this);
        services::ShowModal(about);
    }
    SplashMode = false;
    // Its pictures went with it; the fonts of its texts and the heap it used go back too.
    services::ReleaseUnusedMemory();
}

void frmMain::imgCard_MouseDown(int Index, int Button, float X, float Y)
{
    // A second press while a card is held (its release never came) keeps the first pick-up:
    // taking the origin again from where the card was dragged would lose its cell.
    if (Button != 1 || m_glide->running() || m_held->active())
        return;
    m_held->pickUp(Index, X, Y);
}

void frmMain::imgCard_MouseMove(int Index, int Button, float X, float Y)
{
    if (!m_held->active() || Index != m_held->picture() || m_glide->running())
        return;
    if (Button == 0) {
        // The button went up where this window never heard of it.
        m_held->end(HeldCard::Home::Glide);
        return;
    }
    if (Button == 1)
        m_held->drag(X, Y);
}

void frmMain::imgCard_MouseUp(int Index, int Button, float, float)
{
    if (!m_held->active() || Index != m_held->picture())
        return;
    if (const std::optional<GridMove> drop = m_held->release(Button))
        LandDrop(Index, *drop);
}

void frmMain::LandDrop(int picture, GridMove m)
{
    const std::optional<Placement> placed = m_game.PlaceCard(m);
    if (!placed) {
        const Point home = CellCorner(m.From);
        m_glide->StartGlide(int16_t(picture), int16_t(home.X), int16_t(home.Y));
        return;
    }
    const Point corner = CellCorner(placed->Move.To);
    m_imgCard[placed->Move.Picture]->move(float(corner.X), float(corner.Y));
    m_access->placed(m_game.history(), placed->Outcome);
    switch (placed->Outcome) {
    case GameOutcome::Won:
        m_motion->WinGame();
        break;
    case GameOutcome::Lost:
        GameOver();
        break;
    case GameOutcome::Playing:
        break;
    }
}

void frmMain::GameOver()
{
    services::MessageBox(Caption("lblGameOver"), services::Icon::Critical, services::Buttons::Ok);
    m_gameStarted = false;
    // The game is out of play: the gathered pile stays out of reach.
    m_motion->Mazzo(Choreography::StackLeft);
}

} // namespace quindro
