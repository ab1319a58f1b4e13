// Building the main window: its controls, menus and the list a language file walks.
#include "frmMain.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "BlankCaption.h"
#include "CardFaces.h"
#include "GameIcon.h"
#include "HostControls.h"
#include "KeyboardPlay.h"
#include "LanguageComponent.h"
#include "Maker.h"
#include "MenuCaption.h"
#include "PixelRatioRedraw.h"
#include "PixelRatioWatch.h"
#include "Services.h"
#include "ShownHint.h"
#include "Surface.h"
#include "TableAccess.h"
#include "TableGate.h"
#include "TableSurface.h"
#include "Timings.h"

namespace quindro {

namespace {

// Builds everything the main window shows and the list through which its captions can be reached
// by name. The constructor runs BuildControls first, which creates the widgets, the game flow and,
// through BuildMenus, the menus; then it creates the language component, and BuildControlList
// registers all of these in one ControlCollection. AddCardControls completes that list from
// Form_Load, once the remaining cards exist. Object names tie the parts together: label() and
// Caption() find a label by the name it was given here, and the list entries carry the same names.
const QColor WindowGreen(0, 79, 0);
const QColor TableGreen(0, 128, 0);

// name becomes the label's object name, the key Caption() searches for; caption is only the
// starting text.
struct MessageLabel
{
    const char* name;
    const char* caption;
};

// In the order of the window's description.
constexpr MessageLabel MessageLabels[] = {
    {"lblReinitGame", "Ricominciare questa Partita?"},
    {"lblNewGame", "Iniziare una nuova Partita?"},
    {"lblExitGame", "Uscire dal Gioco?"},
    {"lblYouWin", "Complimenti hai Vinto!!!"},
    {"lblGameOver", "Non ci sono piu Mosse!! GAME OVER"},
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QFont& font,
                  QColor color)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Captions can come from a language file: never interpret them.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The palette is copied, changed and set back because palette() gives read-only access;
    // WindowText is the role a label draws its text with.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

} // namespace

// The order matters: the gate, marker and cards need the table, the flow needs all of these, and
// game() and the keyboard are reached through the flow.
void frmMain::BuildControls(GameFlow::Dealer deal)
{
    setWindowTitle("Quindro v1.0.1 - " + maker::Name + ", " + maker::WebCaption);
    setWindowIcon(GameIcon());
    setFont(services::Font("Tahoma", 8.25));

    m_client = new QWidget(this);
    m_client->setObjectName("client");
    // A plain child widget doesn't paint its own Window colour unless it fills its background.
    m_client->setAutoFillBackground(true);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, WindowGreen);
    m_client->setPalette(pal);
    // Resizes of the client area reach frmMain::eventFilter, which queues Form_Resize, so that
    // runs only from the event loop, after the controls it moves have been made.
    m_client->installEventFilter(this);
    setCentralWidget(m_client);

    m_frame1 = new QGroupBox("Frame1", m_client);
    m_frame1->setObjectName("Frame1");
    // Hiding the frame hides the labels inside it: they only store texts that Caption() reads for
    // message boxes.
    m_frame1->setVisible(false);
    for (const MessageLabel& m : MessageLabels) {
        QLabel* label = MakeLabel(m_frame1, m.name, m.caption, font(), Qt::black);
        label->setAlignment(Qt::AlignLeft);
    }

    m_lblTitle = MakeLabel(m_client, "lblTitle", "Quindro v1.0",
                           services::Font("Tahoma", 15.75, true, true), QColor(255, 255, 192));
    m_lblTitle->setGeometry(-8, 0, 729, 33);

    m_picTable =
        new TableSurface(GridColumns * CellWidth, GridRows * CellHeight, TableGreen, m_client);
    m_picTable->setObjectName("picTable");
    m_picTable->move(8, 32);
    m_picTable->canvas().setDrawStyle(Qt::DashDotDotLine);
    m_gate = new TableGate(*m_picTable, this);

    // Only card 0 exists at this point; Form_Load has the others made before it calls
    // AddCardControls.
    m_imgCard = {new Surface(*m_picTable, CellWidth, CellHeight, Qt::white, 0)};
    m_imgCard[0]->setVisible(false);
    m_marker = new DropMarker(*m_picTable, this);
    m_picBaseCard = new Surface(*m_picTable, CellWidth, CellHeight, Qt::white);
    m_picBaseCard->setVisible(false);
    m_picBaseCard->setAcceptedMouseButtons(Qt::NoButton);
    m_picBaseCard->canvas().setFont(services::Font("Courier New", 14.25, true));

    m_lblTable =
        MakeLabel(m_client, "lblTable", " ", services::Font("Tahoma", 8.25, true), Qt::white);
    m_lblTable->resize(57, 17);
    PaintNothingWhileBlank(*m_lblTable);

    m_imgSeme = MakeSuitImages();
    // Sharp on every screen: drawn again whenever the window's pixel ratio changes.
    auto* ratio = new services::PixelRatioWatch(*this, services::DevicePixelRatio());
    // The members are read at each change, so cards added to m_imgCard after this connection are
    // redrawn too.
    connect(ratio, &services::PixelRatioWatch::changed, this, [this](qreal dpr) {
        RedrawAtPixelRatio({*m_picTable, *m_picBaseCard, m_imgSeme, m_imgCard, *m_marker}, dpr);
    });
    // m_topMenus is still empty here, and menusOn() reads its first entry, so the flow must not
    // ask for the menu state before BuildMenus has run.
    m_flow = new GameFlow(*this, {*this, *m_picTable, m_imgCard, *m_marker, *m_gate},
                          std::move(deal), this);
    KeyboardPlay& keys = m_flow->keyboard();
    m_access = new TableAccess(*m_picTable, game().grid(), keys.frame(), *m_lblTable);
    connect(&keys.hint(), &ShownHint::shown, m_access, &TableAccess::hintShown);
    connect(&keys.hint(), &ShownHint::ended, m_access, &TableAccess::hintEnded);
    // The menu items, the table number and assistive technology follow the game.
    connect(m_flow, &GameFlow::changed, this, &frmMain::followGame);
    // Connected after followGame on purpose of order: Qt calls slots in connection order, so the
    // table number label already has its new text when follow runs.
    connect(m_flow, &GameFlow::changed, m_access, &TableAccess::follow);

    BuildMenus();
    // The menu bar's height is added so that the client area itself gets ClientHeight; its size
    // hint is only right once the menus are in it.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

// An item's position in its list is the Index its handler receives, and the "-" entries count.
// "Annulla mossa" is at position 3, so it arrives as mnuPartita_Click(3), which is UndoItem.
// Adding or moving an entry means changing PartitaItem or the indices in mnuLang_Click as well.
void frmMain::BuildMenus()
{
    struct Item
    {
        const char* caption;
        QKeySequence shortcut;
        bool enabled;
    };
    auto addMenu = [this](const char* caption, const std::vector<Item>& items,
                          std::vector<QAction*>& array, void (frmMain::*handler)(int)) {
        QMenu* menu = menuBar()->addMenu(caption);
        m_topMenus.push_back(menu);
        for (int i = 0; i < int(items.size()); ++i) {
            auto* action = new QAction(menu);
            SetItemCaption(*action, items[i].caption);
            action->setShortcut(items[i].shortcut);
            // Restart and redo start disabled; followGame enables restart at the first deal and
            // sets redo from RedoAvailable().
            action->setEnabled(items[i].enabled);
            menu->addAction(action);
            array.push_back(action);
            // handler and i are captured by value because the connection outlives both the loop
            // and this function.
            connect(action, &QAction::triggered, this, [this, handler, i] { (this->*handler)(i); });
        }
    };
    addMenu("Partita",
            {{"Nuova Partita", {}, true},
             {"Ricomincia", {}, false},
             {"-", {}, true},
             {"Annulla mossa", QKeySequence(Qt::CTRL | Qt::Key_Z), true},
             {"-", {}, true},
             {"Ripristina mossa", QKeySequence(Qt::CTRL | Qt::Key_X), false},
             {"-", {}, true},
             {"Esci", {}, true}},
            m_mnuPartita, &frmMain::mnuPartita_Click);
    addMenu("Language", {{"Italiano", {}, true}, {"-", {}, true}, {"English", {}, true}}, m_mnuLang,
            &frmMain::mnuLang_Click);
    addMenu("?", {{"About", {}, true}}, m_mnuHelp, &frmMain::mnuHelp_Click);
}

// Runs after the language component has been created, since that component's own control joins the
// list when there is one.
void frmMain::BuildControlList()
{
    m_controls = new ControlCollection(this);
    auto add = [this](QObject* control) { m_controls->append(control); };
    auto caption = [this](const char* type, QObject* widget, const char* property) {
        // The entry takes its name from the widget's object name, so that must be set beforehand;
        // property names the Qt property holding the caption, "title" for a group box and "text"
        // for a label.
        return new CaptionControl(type, widget->objectName(), std::nullopt, widget, property, this);
    };
    auto plain = [this](const char* type, const QString& name, std::optional<int16_t> index = {}) {
        return new HostControl(type, name, index, this);
    };

    add(caption("Frame", m_frame1, "title"));
    for (const MessageLabel& m : MessageLabels)
        add(caption("Label", &label(m.name), "text"));
    add(caption("Label", m_lblTable, "text"));
    add(caption("Label", m_lblTitle, "text"));
    for (const char* timer : {"tmrClick", "tmrAnimPosCard", "tmrReturnCard"})
        add(plain("Timer", timer));
    for (const char* picture : {"picTable", "picClear", "picBaseCard"})
        add(plain("PictureBox", picture));
    add(plain("PictureBox", "imgCard", int16_t(0))); // 1..31 are made at start-up
    for (int i = 0; i < int(m_imgSeme.size()); ++i)
        add(plain("Image", "imgSeme", int16_t(i)));
    if (m_iLanguage1)
        add(m_iLanguage1->control());

    const std::vector<std::pair<const char*, std::vector<QAction*>*>> menus{
        {"mnuPartita", &m_mnuPartita}, {"mnuLang", &m_mnuLang}, {"mnuHelp", &m_mnuHelp}};
    const char* topNames[] = {"a", "b", "h"};
    // menus, topNames and m_topMenus are matched by position, so all three must keep the order in
    // which BuildMenus adds the menus.
    for (int m = 0; m < 3; ++m) {
        add(new MenuControl(topNames[m], 0, m_topMenus[m]->menuAction(), this));
        const std::vector<QAction*>& items = *menus[m].second;
        for (int i = 0; i < int(items.size()); ++i)
            add(new MenuControl(menus[m].first, int16_t(i), items[i], this));
    }
}

// Starts at 1 because BuildControlList has already added card 0; with 32 cards it appends indices
// 1 to 31.
void frmMain::AddCardControls()
{
    for (int i = 1; i < int(m_imgCard.size()); ++i)
        m_controls->append(new HostControl("PictureBox", "imgCard", int16_t(i), this));
}

QObject* frmMain::Controls() const
{
    return m_controls;
}

// Searches all descendants, so message labels inside the hidden frame are found too; the name must
// belong to an existing label.
QLabel& frmMain::label(const char* name)
{
    auto* found = findChild<QLabel*>(name);
    Q_ASSERT(found);
    return *found;
}

// Returns the label's current text rather than the built-in one, so a caption replaced at run time
// shows up in the next message box.
QString frmMain::Caption(const char* labelName) const
{
    const auto* found = findChild<const QLabel*>(labelName);
    Q_ASSERT(found);
    return found->text();
}

} // namespace quindro
