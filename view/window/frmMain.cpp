#include "frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "CardFaces.h"
#include "DialogLanguage.h"
#include "FirstFrame.h"
#include "FrmAbout.h"
#include "LanguageComponent.h"
#include "MenuKeyboard.h"
#include "ReleaseMemory.h"
#include "Services.h"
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

frmMain::frmMain(GameFlow::Dealer deal) : m_tmrClick(timings::ClickTimerMs)
{
    BuildControls(std::move(deal));
    m_iLanguage1 = LanguageComponent::Create(this);
    BuildControlList();
    new MenuKeyboard(*menuBar(), *this);
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    // The history, EffectRun and DeckReady start empty and cleared in their owners.
    m_flow->SeedFromTimeOfDay();

    DrawTableGrid(*m_picTable);
    BuildTopCardFace(*m_picBaseCard, m_imgSeme, m_imgCard);
    AddCardControls();
    for (Surface* card : m_imgCard) {
        connect(card, &Surface::mouseDown, this, &frmMain::imgCard_MouseDown);
        connect(card, &Surface::mouseMove, this, &frmMain::imgCard_MouseMove);
        connect(card, &Surface::mouseUp, this, &frmMain::imgCard_MouseUp);
    }
    ConnectInterruptions();
    m_flow->InitPosCard();

    if (const QScreen* screen = this->screen())
        move(WindowPlacement(screen->availableGeometry(), frameGeometry().size()));
    // The first frame shows the grid and the top of the stack: the rest is made after it.
    services::ShowFirstFrame(*this);
    BuildHiddenCardFaces(*m_picBaseCard, m_imgSeme, m_imgCard);

    ShowAbout(true);
    m_flow->Start();
}

void frmMain::followGame(const GameChange& change)
{
    m_mnuPartita[RedoItem]->setEnabled(game().RedoAvailable());
    if (change.What == GameChange::Kind::Dealt) {
        m_lblTable->setText(QString::number(change.TableNumber));
        // Enabled by the first game and never disabled again.
        m_mnuPartita[RestartItem]->setEnabled(true);
    }
}

void frmMain::ConnectInterruptions()
{
    // An open menu takes the pointer: the release of a held card would never come.
    for (QMenu* menu : m_topMenus)
        connect(menu, &QMenu::aboutToShow, m_flow, &GameFlow::interrupt);
    for (Surface* card : m_imgCard)
        connect(card, &Surface::mouseGrabLost, m_flow, &GameFlow::grabLost);
}

bool frmMain::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowBlocked: // a modal window of any kind
    case QEvent::Hide:
        m_flow->interrupt();
        break;
    case QEvent::WindowStateChange:
        if (isMinimized())
            m_flow->interrupt();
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
    const bool closing = !held().active();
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
    if (!m_flow->mayClose())
        return false;
    if (services::MessageBox(Caption("lblExitGame"), services::Icon::Critical,
                             services::Buttons::YesNo) != services::Answer::Yes)
        return false;
    m_flow->Exit();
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
        m_flow->NewGame();
        break;
    case RestartItem:
        m_flow->Restart();
        break;
    case UndoItem:
        m_flow->UndoRedo(Direction::Undo);
        break;
    case RedoItem:
        m_flow->UndoRedo(Direction::Redo);
        break;
    case ExitItem:
        close();
        break;
    default:
        break;
    }
}

void frmMain::ReInitPartita(int32_t numTable)
{
    m_flow->ReInitPartita(numTable);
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
    {
        FrmAbout about(this, splash);
        services::ShowModal(about);
    }
    // Its pictures went with it; the fonts of its texts and the heap it used go back too.
    services::ReleaseUnusedMemory();
}

void frmMain::imgCard_MouseDown(int Index, int Button, float X, float Y)
{
    m_flow->press(Index, Button, X, Y);
}

void frmMain::imgCard_MouseMove(int Index, int Button, float X, float Y)
{
    m_flow->drag(Index, Button, X, Y);
}

void frmMain::imgCard_MouseUp(int Index, int Button, float, float)
{
    m_flow->release(Index, Button);
}

} // namespace quindro
