#include "frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>

#include "CardFaces.h"
#include "Deal.h"
#include "FirstFrame.h"
#include "FrmAbout.h"
#include "LanguageComponent.h"
#include "Rounding.h"
#include "Services.h"
#include "SplashMode.h"
#include "Surface.h"
#include "TableSurface.h"
#include "Timings.h"

namespace quindro {

namespace {
constexpr float UnitsPerPixel = 15.0f;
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
    m_iLanguage1 = LanguageComponent::Create(this);
    BuildControlList();
}

frmMain::~frmMain() = default;

void frmMain::Form_Load()
{
    m_random.SeedFromTimeOfDay(services::SecondsSinceMidnight());
    m_gameStarted = false;
    m_motion->EffectRun = false;
    m_motion->DeckReady = false;
    m_history.ResetHistory();

    DrawTableGrid(*m_picTable);
    BuildTopCardFace(*m_picBaseCard, m_imgSeme, m_imgCard);
    AddCardControls();
    for (Surface* card : m_imgCard) {
        connect(card, &Surface::mouseDown, this, &frmMain::imgCard_MouseDown);
        connect(card, &Surface::mouseMove, this, &frmMain::imgCard_MouseMove);
        connect(card, &Surface::mouseUp, this, &frmMain::imgCard_MouseUp);
    }
    m_motion->InitPosCard();

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // The first frame shows the grid and the top of the stack: the rest is made after it.
    services::ShowFirstFrame(*this);
    BuildHiddenCardFaces(*m_picBaseCard, m_imgSeme, m_imgCard);

    ShowAbout(true);

    m_picTable->setEnabled(false);
    MenuOnOff(false);
    m_motion->Mazzo(m_motion->CentreLeft());
    MenuOnOff(true);
    m_motion->EffectRun = true;
    m_motion->Effect(timings::IdleCirclingSeconds, true, false, 0.01f, 50);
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
    // A held card keeps the table on: a disabled table would swallow its release.
    const bool wasEnabled = m_picTable->isEnabled();
    if (!m_hold.DragActive)
        m_picTable->setEnabled(false);
    const int changes = m_picTable->enabledChanges();
    services::PumpEvents();
    const int clientWidth = m_client->width();
    const int clientHeight = m_client->height();
    m_picTable->move(clientWidth / 2 - m_picTable->outerWidth() / 2, m_picTable->y());
    // Unless a handler run by the pump has decided the table's state since.
    if (wasEnabled && m_picTable->enabledChanges() == changes)
        m_picTable->setEnabled(true);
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
    if (!m_motion->DeckReady)
        return false;
    if (services::MessageBox(Caption("lblExitGame"), services::Icon::Critical,
                             services::Buttons::YesNo) != services::Answer::Yes)
        return false;
    m_motion->EffectRun = false;
    services::PumpEvents();
    m_marker->tmrAnimPosCard().stop();
    m_motion->tmrReturnCard.stop();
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
        UndoOrRedo(0);
        break;
    case RedoItem:
        UndoOrRedo(1);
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
    m_tableNumber = NewTableNumber(m_random);
    MenuOnOff(false);
    ReInitPartita(m_tableNumber);
    m_mnuPartita[RestartItem]->setEnabled(true);
    MenuOnOff(true);
}

void frmMain::Restart()
{
    if (services::MessageBox(Caption("lblReinitGame"), services::Icon::Information,
                             services::Buttons::YesNo) == services::Answer::No)
        return;
    MenuOnOff(false);
    ReInitPartita(m_tableNumber);
    MenuOnOff(true);
}

void frmMain::UndoOrRedo(int16_t direction)
{
    // The shortcuts reach here even while the menus are off or a card is on the move.
    if (!menusOn() || m_hold.DragActive || m_motion->glideRunning())
        return;
    if (const auto moved = m_history.UndoRedo(m_grid, direction)) {
        const Point corner = CellCorner(moved->To);
        m_imgCard[moved->Picture]->move(float(corner.X), float(corner.Y));
    }
    m_mnuPartita[RedoItem]->setEnabled(m_history.RedoAvailable());
}

void frmMain::ReInitPartita(int32_t numTable)
{
    m_hold.DragActive = false;
    if (m_marker->isVisible())
        m_marker->HideMarker();
    m_motion->BeginDeal();
    // No card may be picked up from the pile while it gathers and fans out.
    m_picTable->setEnabled(false);
    m_motion->Mazzo(CardMotion::StackLeft);
    m_history.ResetHistory();
    m_mnuPartita[RedoItem]->setEnabled(false);
    m_motion->InitPosCard();
    m_motion->CardOnTable();
    m_motion->MischiaCard(numTable, m_random);
    m_lblTable->setText(QString::number(numTable));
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
    if (!result.ok)
        services::MessageBox(result.message, services::Icon::Exclamation, services::Buttons::Ok);
}

void frmMain::mnuHelp_Click(int Index)
{
    if (Index == 0)
        ShowAbout(false);
}

void frmMain::ShowAbout(bool splash)
{
    SplashMode = splash;
    FrmAbout about(this);
    services::ShowModal(about);
    SplashMode = false;
}

void frmMain::imgCard_MouseDown(int Index, int Button, float X, float Y)
{
    // A second press while a card is held (its release never came) keeps the first pick-up:
    // taking the origin again from where the card was dragged would lose its cell.
    if (Button != 1 || m_motion->glideRunning() || m_hold.DragActive)
        return;
    m_hold.DragActive = true;
    DragOffsetX = RoundHalfEven(X / UnitsPerPixel);
    DragOffsetY = RoundHalfEven(Y / UnitsPerPixel);
    Surface& card = *m_imgCard[Index];
    card.bringToFront();
    m_hold.OrigLeft = RoundHalfEven(card.left());
    m_hold.OrigTop = RoundHalfEven(card.top());
}

void frmMain::imgCard_MouseMove(int Index, int Button, float X, float Y)
{
    if (!m_hold.DragActive || Button != 1 || m_motion->glideRunning())
        return;
    Surface& card = *m_imgCard[Index];
    m_hold.TargetReady = false;
    if (const auto target = FindDropTarget(m_grid, Index, card.left(), card.top()))
        m_marker->PrepareCard(target->Column, target->Row);

    float dx = X / UnitsPerPixel - DragOffsetX;
    float dy = Y / UnitsPerPixel - DragOffsetY;
    if (card.left() + dx < 0 || card.left() + dx + CellWidth > m_picTable->outerWidth())
        dx = 0;
    if (card.top() + dy < 0 || card.top() + dy + CellHeight > m_picTable->outerHeight())
        dy = 0;
    card.move(card.left() + dx, card.top() + dy);

    if (!m_hold.TargetReady && m_marker->isVisible())
        m_marker->HideMarker();
}

void frmMain::imgCard_MouseUp(int Index, int Button, float, float)
{
    if (!m_hold.DragActive)
        return;
    m_hold.DragActive = false;
    if (m_marker->isVisible())
        m_marker->HideMarker();
    if (m_motion->glideRunning())
        return;
    if (Button != 1) {
        // Another button ends the hold like a missed drop: the card goes home.
        m_hold.TargetReady = false;
        m_motion->StartGlide(int16_t(Index), m_hold.OrigLeft, m_hold.OrigTop);
        return;
    }
    if (m_hold.TargetReady)
        LandDrop(Index);
    else
        m_motion->StartGlide(int16_t(Index), m_hold.OrigLeft, m_hold.OrigTop);
}

void frmMain::LandDrop(int Index)
{
    const Placement placed = PlaceCard(m_grid, m_hold, m_history, Index);
    const Point corner = CellCorner(placed.Move.To);
    m_imgCard[Index]->move(float(corner.X), float(corner.Y));
    m_mnuPartita[RedoItem]->setEnabled(false);
    switch (placed.Outcome) {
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
    // The gathered pile stays out of reach until the next deal.
    m_picTable->setEnabled(false);
    m_motion->Mazzo(CardMotion::StackLeft);
}

} // namespace quindro
