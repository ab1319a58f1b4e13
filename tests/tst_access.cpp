/*
 * Drives the real game window and checks what a screen reader would read from it and hear from it.
 * Tests with a Listener declare it before the Game, so it is there while the window is built and
 * outlives it. The usual course is to deal, arrange a known grid, clear the listener, act through
 * keys, mouse or menu, and then sort what was heard with Renamed, Announced and Focused. The
 * clearing has to follow the preparation, since events pile up in the listener until then.
 * Expected names are whole strings, in Italian and English.
 */
#include <QtTest>

#include <QAccessible>
#include <QCryptographicHash>
#include <QLabel>
#include <QTemporaryDir>

#include "AccessListener.h"
#include "CardNames.h"
#include "DialogLanguage.h"
#include "Files.h"
#include "FocusFrame.h"
#include "GameDriver.h"
#include "LanguageComponent.h"
#include "Positions.h"
#include "ShownHint.h"
#include "TableAccess.h"

using namespace quindro;
using accesslistener::Heard;
using accesslistener::Listener;
using driver::Game;
using gridtext::Picture;
using services::DialogLanguage;

namespace {

// Three legal moves: 4C right of 3C, 2C right of 1C, 2H right of 1H; only the last keeps a win,
// so the hint offers it.
constexpr auto ThreeWays = "3C . 3H 4C 5C 6C 7C 8C 1C ./1S 2S 3S 4S 5S 6S 7S 8S 2C 2H/"
                           "1D 2D 3D 4D 5D 6D 7D 8D . ./1H . . 4H 5H 6H 7H 8H . .";

// The announcer follows the forty cells among the table's children.
constexpr int Announcer = 40;

// Cells are numbered from zero, ten to a row: column 9, row 1 gives 1 * 10 + 9 = 19. A Cell is
// written column first, as in Child({9, 1}), while cellAt of the accessible table takes the row
// first.
int Child(Cell c)
{
    return c.Row * 10 + c.Column;
}

QAccessibleInterface* TableOf(Game& g)
{
    // The interface belongs to Qt's cache, so callers must not delete it. They may compare its
    // pointer, and those of its children, with pointers got by another route.
    return QAccessible::queryAccessibleInterface(&g.w->picTable());
}

// A row of the table as a screen reader reads it, the names joined by " | ".
QString RowNames(Game& g, int row)
{
    QStringList names;
    QAccessibleTableInterface* table = TableOf(g)->tableInterface();
    for (int c = 0; c < 10; ++c)
        names << table->cellAt(row, c)->text(QAccessible::Name);
    return names.join(" | ");
}

// The cells whose names the table said had changed, as "child: name", in child order.
QStringList Renamed(const Listener& ear, Game& g)
{
    // Keying by child number does two jobs. Cells come out in numeric order, 7 before 19, where
    // sorted text would put 19 first, and a cell renamed more than once keeps the last name told.
    // The filter below admits children 0 to 39, so there are at most 40 entries.
    QMap<int, QString> renamed;
    for (const Heard& h : ear.about(&g.w->picTable(), QAccessible::NameChanged))
        if (h.child >= 0 && h.child < Announcer)
            renamed[h.child] = h.name;
    QStringList out;
    for (auto it = renamed.begin(); it != renamed.end(); ++it)
        out << QString("%1: %2").arg(it.key()).arg(it.value());
    return out;
}

// What the announcer said as it showed, one entry per showing.
QStringList Announced(const Listener& ear, Game& g)
{
    // Nothing is merged here, unlike in Renamed: a sentence shown twice gives two entries, so a
    // test expecting one entry also proves that it was not repeated.
    QStringList said;
    for (const Heard& h : ear.about(&g.w->picTable(), QAccessible::ObjectShow))
        if (h.child == Announcer)
            said << h.name;
    return said;
}

// The cells told as focused, in order; the table's view itself may be told too, by Qt, when it
// takes the keyboard.
QList<int> Focused(const Listener& ear, Game& g)
{
    // The announcer's number is not negative, so it passes this filter. Focus landing on it by
    // mistake would appear in the list as 40 and fail the comparison.
    QList<int> cells;
    for (const Heard& h : ear.about(&g.w->picTable(), QAccessible::Focus))
        if (h.child >= 0)
            cells << h.child;
    return cells;
}

void LoadLanguage(Game& g, int index)
{
    // Goes through the menu's own handler, as a player's choice does. The tests use index 0 for
    // Italiano and 2 for English.
    g.w->mnuLang_Click(index);
}

// The things a player can do in whatThePlayerDoesIsTold. Undo, Redo and HintEnds need something
// done first, which that test does before it clears the listener. Win and DeadEnd are moves by
// Space like KeyMove, but from other positions and cells.
enum class Action
{
    KeyMove,
    GapClick,
    Drag,
    Undo,
    Redo,
    Hint,
    HintEnds,
    Win,
    DeadEnd,
};

} // namespace

// QtTest keeps the values of a data row as QVariant, which needs these types declared. The macro
// specialises a Qt template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(DialogLanguage)

// The table as a screen reader meets it, on the real window with assistive technology on: the
// grid and its names, the focus that follows the frame, and what each thing the player does
// changes and says.
class TestAccess : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each data row. The dialog language is reset
    // without naming a Game, so it outlives any one window, and a row that loads English would
    // otherwise affect the rows after it.
    void init() { services::testing::ResetDialogLanguage(); }
    void cleanup() { services::testing::ResetDialogLanguage(); }

    // Cards are numbered from 1, eight to a suit, in the order clubs, spades, diamonds, hearts,
    // and 0 is an empty cell. For 15, (15 - 1) / 8 = 1 gives spades and (15 - 1) % 8 = 6 gives the
    // seventh card. The rows take the ends of the range and the places where one suit follows
    // another.
    void cardsAreNamedInTheGamesOwnWords_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<DialogLanguage>("language");
        QTest::addColumn<QString>("name");
        const auto it = DialogLanguage::Italian;
        const auto en = DialogLanguage::English;
        QTest::newRow("1: the ace of clubs") << 1 << it << "Asso di Fiori";
        QTest::newRow("8: the eight of clubs") << 8 << en << "Eight of Clubs";
        QTest::newRow("9: spades begin") << 9 << it << "Asso di Picche";
        QTest::newRow("15 in Italian") << 15 << it << "Sette di Picche";
        QTest::newRow("15 in English") << 15 << en << "Seven of Spades";
        QTest::newRow("20: diamonds") << 20 << it << "Quattro di Quadri";
        QTest::newRow("22: diamonds in English") << 22 << en << "Six of Diamonds";
        QTest::newRow("25: hearts begin") << 25 << en << "Ace of Hearts";
        QTest::newRow("30") << 30 << it << "Sei di Cuori";
        QTest::newRow("32: the last") << 32 << it << "Otto di Cuori";
        QTest::newRow("an empty cell") << 0 << it << "Vuoto";
        QTest::newRow("an empty cell in English") << 0 << en << "Empty";
    }
    void cardsAreNamedInTheGamesOwnWords()
    {
        QFETCH(int, card);
        QFETCH(DialogLanguage, language);
        QFETCH(QString, name);
        QCOMPARE(access::CellName(card, language), name);
    }

    void everyCardHasANameOfItsOwn()
    {
        for (const DialogLanguage language : {DialogLanguage::Italian, DialogLanguage::English}) {
            // A set drops duplicates, so two cards sharing a name would leave fewer than 33
            // entries: 32 cards and the empty cell.
            QSet<QString> names;
            for (int card = 0; card <= 32; ++card)
                names << access::CellName(card, language);
            QCOMPARE(names.size(), 33);
        }
    }

    void theTableIsAGridOfNamedCells_data()
    {
        QTest::addColumn<QList<int>>("languages"); // Language menu items chosen, in order
        QTest::addColumn<bool>("lastFails");       // the last one's file is missing
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row0");
        QTest::addColumn<QString>("row3");
        const QString it0 = "Tre di Fiori | Vuoto | Tre di Cuori | Quattro di Fiori | Cinque di "
                            "Fiori | Sei di Fiori | Sette di Fiori | Otto di Fiori | Asso di "
                            "Fiori | Vuoto";
        const QString it3 = "Asso di Cuori | Vuoto | Vuoto | Quattro di Cuori | Cinque di Cuori | "
                            "Sei di Cuori | Sette di Cuori | Otto di Cuori | Vuoto | Vuoto";
        const QString en0 = "Three of Clubs | Empty | Three of Hearts | Four of Clubs | Five of "
                            "Clubs | Six of Clubs | Seven of Clubs | Eight of Clubs | Ace of "
                            "Clubs | Empty";
        const QString en3 = "Ace of Hearts | Empty | Empty | Four of Hearts | Five of Hearts | Six "
                            "of Hearts | Seven of Hearts | Eight of Hearts | Empty | Empty";
        QTest::newRow("the window's own Italian")
            << QList<int>{} << false << "Tavolo" << it0 << it3;
        QTest::newRow("after English") << QList<int>{2} << false << "Table" << en0 << en3;
        QTest::newRow("after English and Italiano")
            << QList<int>{2, 0} << false << "Tavolo" << it0 << it3;
        // The English file loads and only the second choice fails, so the table must keep its
        // English names. Falling back to the window's first Italian would fail here.
        QTest::newRow("English, then an Italian file that is missing")
            << QList<int>{2, 0} << true << "Table" << en0 << en3;
    }
    // Loads the row's languages one after another, then walks the whole grid through the
    // accessible interfaces and compares each cell with the game's own grid.
    void theTableIsAGridOfNamedCells()
    {
        QFETCH(QList<int>, languages);
        QFETCH(bool, lastFails);
        QFETCH(QString, table);
        QFETCH(QString, row0);
        QFETCH(QString, row3);
        Listener ear;
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        ear.clear();
        QTemporaryDir empty;
        for (int i = 0; i < languages.size(); ++i) {
            // The program folder is switched just before the last load, so that earlier languages
            // are still found. The temporary folder is empty and holds no language file.
            if (lastFails && i == languages.size() - 1)
                services::testing::SetProgramFolder(empty.path());
            // Cleared before each load, so that only the last choice counts at the end. In the row
            // with English and Italiano the forty names told by the first load are thrown away.
            ear.clear();
            LoadLanguage(g, languages[i]);
        }

        QAccessibleInterface* iface = TableOf(g);
        QCOMPARE(iface->role(), QAccessible::Table);
        QCOMPARE(iface->text(QAccessible::Name), table);
        QAccessibleTableInterface* grid = iface->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->columnCount(), 10);
        // Forty cells and the announcer. The announcer is a child of the table but lies outside
        // the 4 by 10 grid.
        QCOMPARE(iface->childCount(), 41);
        QCOMPARE(RowNames(g, 0), row0);
        QCOMPARE(RowNames(g, 3), row3);
        // The expected language is taken from the expected table name, not from the last menu
        // choice, which differs from it when the last load fails.
        const DialogLanguage spoken =
            table == "Table" ? DialogLanguage::English : DialogLanguage::Italian;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 10; ++c) {
                QAccessibleInterface* cell = grid->cellAt(r, c);
                // A cell must be one and the same object whichever way it is reached, by row and
                // column or by child number, and indexOfChild must lead back. At row 2, column 3
                // all three routes agree on 23.
                QCOMPARE(cell, iface->child(r * 10 + c));
                QCOMPARE(iface->indexOfChild(cell), r * 10 + c);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->parent(), iface);
                QCOMPARE(cell->tableCellInterface()->rowIndex(), r);
                QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
                QCOMPARE(cell->text(QAccessible::Name),
                         access::CellName(g.w->grid().at(c, r), spoken));
                // Where the card is drawn, on the desktop.
                const QPoint middle = g.w->picTable().viewport()->mapToGlobal(
                    g.w->picTable().mapFromScene(QPointF(71 * c + 35, 96 * r + 48)));
                // The point is the middle of a 71 by 96 cell: for column 9, row 3 it is (674, 336)
                // in the scene. It goes through the view and its viewport to the desktop because
                // accessible rectangles are in screen coordinates.
                QVERIFY(cell->rect().contains(middle));
                QCOMPARE(cell->rect().size(), QSize(71, 96));
                QCOMPARE(iface->childAt(middle.x(), middle.y()), cell);
            }
        // A language applied tells every cell's new name; a failed one tells nothing.
        const int told = int(Renamed(ear, g).size());
        // The condition reads as (languages.isEmpty() || lastFails) ? 0 : 40. With no language
        // chosen, the clear after Arrange has already removed the names told by the deal.
        QCOMPARE(told, languages.isEmpty() || lastFails ? 0 : 40);
    }

    void theFocusFrameIsTheAccessibleFocus_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("focused"); // the cells told, in order
        QTest::newRow("the first arrow shows the frame on the top-left cell")
            << QList<int>{Qt::Key_Right} << QList<int>{0};
        QTest::newRow("each arrow after it tells its new cell")
            << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
            << QList<int>{0, 1, 2, 12};
        // The first Left only shows the frame on cell 0. The second Left and the Up would leave
        // the grid, so nothing is told, and Down then goes from 0 to 10.
        QTest::newRow("an arrow against the edge moves nothing and tells nothing")
            << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down}
            << QList<int>{0, 10};
        QTest::newRow("down to the last row and no further")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
            << QList<int>{0, 10, 20, 30};
        // The hint's card is the two of hearts in column 9, row 1, so the focus jumps from cell 0
        // to 19 without passing through the cells between.
        QTest::newRow("the hint puts the focus on its card")
            << QList<int>{Qt::Key_Down, Qt::Key_H} << QList<int>{0, Child({9, 1})};
    }
    // Checks both sides of the focus: the events told on the way, and the state that can be asked
    // for afterwards. Each row must expect at least one cell, since the last one is taken below.
    void theFocusFrameIsTheAccessibleFocus()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, focused);
        Listener ear;
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        ear.clear();
        for (const int key : keys)
            g.Key(Qt::Key(key));
        QCOMPARE(Focused(ear, g), focused);

        QAccessibleInterface* table = TableOf(g);
        const int last = focused.last();
        QCOMPARE(table->focusChild(), table->child(last));
        // Exactly one cell may claim the focus. A cell that kept the state after the frame moved
        // on would fail here, even with the right events told.
        for (int i = 0; i < 40; ++i)
            QCOMPARE(table->child(i)->state().focused, i == last);
        for (int i = 0; i < 40; ++i)
            QVERIFY(table->child(i)->state().focusable);
    }

    // Down shows the frame on cell 0 and Right takes it to cell 1. The press must make that cell
    // give up the focus without handing it to another.
    void theMouseTakesTheFocusFromTheCell()
    {
        Listener ear;
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        g.Key(Qt::Key_Down);
        g.Key(Qt::Key_Right);
        ear.clear();
        // A press on the table hides the frame: the cell it stood on is no longer focused.
        QTest::mousePress(g.handle(), Qt::RightButton, {}, g.CellPoint({1, 0}));
        QTest::mouseRelease(g.handle(), Qt::RightButton, {}, g.CellPoint({1, 0}));
        QVERIFY(!g.w->keyboard().frameShown());
        QAccessibleInterface* table = TableOf(g);
        QList<int> unfocused;
        for (const Heard& h : ear.about(&g.w->picTable(), QAccessible::StateChanged))
            if (h.child >= 0)
                unfocused << h.child;
        QCOMPARE(unfocused, QList<int>{1});
        QVERIFY(!table->child(1)->state().focused);
        // Hiding the frame leaves no focused child at all, so null is the right answer here, not
        // the cell last visited.
        QCOMPARE(table->focusChild(), nullptr);
        // The next arrow shows the frame where it was, and tells it again.
        g.Key(Qt::Key_Down);
        // One arrow after the press gives 1, not 11: it brings the frame back where it was and
        // does not move it down a row.
        QCOMPARE(Focused(ear, g), QList<int>{1});
    }

    void whatThePlayerDoesIsTold_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("renamed");
        QTest::addColumn<QStringList>("announced");
        // The two cells touched by the move: 19 is column 9, row 1, which the two of hearts
        // leaves, and 31 is column 1, row 3, the gap it fills. Spoken positions count from one, so
        // that gap is "colonna 2, riga 4".
        const QStringList moved{"19: Vuoto", "31: Due di Cuori"};
        const QStringList back{"19: Due di Cuori", "31: Vuoto"};
        const QString placed = "Due di Cuori in colonna 2, riga 4";
        QTest::newRow("a move by Space")
            << QString(ThreeWays) << Action::KeyMove << false << moved << QStringList{placed};
        QTest::newRow("a move by Space, in English")
            << QString(ThreeWays) << Action::KeyMove << true
            << QStringList{"19: Empty", "31: Two of Hearts"}
            << QStringList{"Two of Hearts to column 2, row 4"};
        QTest::newRow("a click on the gap")
            << QString(ThreeWays) << Action::GapClick << false << moved << QStringList{placed};
        QTest::newRow("a drag") << QString(ThreeWays) << Action::Drag << false << moved
                                << QStringList{placed};
        QTest::newRow("undo") << QString(ThreeWays) << Action::Undo << false << back
                              << QStringList{"Mossa annullata: Due di Cuori torna in colonna 10, "
                                             "riga 2"};
        QTest::newRow("undo, in English")
            << QString(ThreeWays) << Action::Undo << true
            << QStringList{"19: Two of Hearts", "31: Empty"}
            << QStringList{"Move undone: Two of Hearts back to column 10, row 2"};
        QTest::newRow("redo") << QString(ThreeWays) << Action::Redo << false << moved
                              << QStringList{"Mossa ripristinata: " + placed};
        // A hint renames the gap alone. The card it proposes keeps its name, so cell 19 is missing
        // from the list.
        QTest::newRow("a hint") << QString(ThreeWays) << Action::Hint << false
                                << QStringList{"31: Vuoto, suggerito: Due di Cuori"}
                                << QStringList{"Suggerimento: " + placed};
        QTest::newRow("a hint, in English")
            << QString(ThreeWays) << Action::Hint << true
            << QStringList{"31: Empty, hint: Two of Hearts"}
            << QStringList{"Hint: Two of Hearts to column 2, row 4"};
        // The gap gets its plain name back and nothing is said, so a hint that goes away does not
        // interrupt the player.
        QTest::newRow("the hint's end") << QString(ThreeWays) << Action::HintEnds << false
                                        << QStringList{"31: Vuoto"} << QStringList{};
        // The eight of clubs goes one cell left, from 8 to 7. The move and its outcome are
        // expected as one sentence in a single showing, not as two announcements.
        QTest::newRow("a win") << QString(positions::NearlyWon) << Action::Win << false
                               << QStringList{"7: Otto di Fiori", "8: Vuoto"}
                               << QStringList{"Otto di Fiori in colonna 8, riga 1. Hai vinto!"};
        QTest::newRow("a win, in English")
            << QString(positions::NearlyWon) << Action::Win << true
            << QStringList{"7: Eight of Clubs", "8: Empty"}
            << QStringList{"Eight of Clubs to column 8, row 1. You won!"};
        // Cell 35 is column 5, row 3, and 32 is column 2 of the same row, spoken as column 3, row
        // 4.
        QTest::newRow("a dead end")
            << QString(positions::NearlyLost) << Action::DeadEnd << false
            << QStringList{"32: Tre di Cuori", "35: Vuoto"}
            << QStringList{"Tre di Cuori in colonna 3, riga 4. Nessuna mossa rimasta."};
    }
    // Runs in two stages around the clearing of the listener: the first switch brings the game to
    // the state the action needs, and the second performs the action whose events are compared.
    void whatThePlayerDoesIsTold()
    {
        QFETCH(QString, grid);
        QFETCH(Action, action);
        QFETCH(bool, english);
        QFETCH(QStringList, renamed);
        QFETCH(QStringList, announced);
        Listener ear;
        Game g;
        g.StartAndDeal();
        if (english)
            LoadLanguage(g, 2);
        g.Arrange(grid);
        g.tick = 0.5; // a win's celebration runs on this clock

        const Cell hearts2{9, 1};
        const Cell gap{1, 3};
        // Waits for the card's glide to finish, so that a later step, or the comparison, does not
        // come while the move is still under way.
        auto keyMove = [&] {
            g.FocusOn(hearts2);
            g.Key(Qt::Key_Space);
            g.WaitForGlide();
        };
        switch (action) {
        case Action::Undo:
            keyMove();
            break;
        case Action::Redo:
            // Redo needs a move made and then undone. Both happen before the clear, so the
            // announcements of the move and of its undoing are not counted.
            keyMove();
            g.w->mnuPartita(3).trigger();
            break;
        case Action::HintEnds:
            g.Key(Qt::Key_H);
            // Makes sure a hint stands before Escape is asked to end it. QVERIFY leaves the test
            // at once if there is none.
            QVERIFY(g.w->keyboard().hint().move());
            break;
        default:
            break;
        }

        ear.clear();
        switch (action) {
        case Action::KeyMove:
            keyMove();
            break;
        case Action::GapClick:
            g.ClickCell(gap);
            g.WaitForGlide();
            break;
        case Action::Drag:
            // The target is the gap's top-left corner in the scene: (71 * 1, 96 * 3) = (71, 288).
            g.Drag(Picture("2H"), QPointF(71 * gap.Column, 96 * gap.Row));
            break;
        case Action::Undo:
            g.w->mnuPartita(3).trigger();
            break;
        case Action::Redo:
            g.w->mnuPartita(5).trigger();
            break;
        case Action::Hint:
            g.Key(Qt::Key_H);
            break;
        case Action::HintEnds:
            g.Key(Qt::Key_Escape);
            break;
        case Action::Win:
            g.FocusOn({8, 0});
            g.Key(Qt::Key_Space);
            g.WaitForGlide();
            break;
        case Action::DeadEnd:
            g.FocusOn({5, 3});
            g.Key(Qt::Key_Space);
            g.WaitForGlide();
            break;
        }
        // Renamed sorts by child number, so the expected lists put the lower cell first whether it
        // was filled or emptied.
        QCOMPARE(Renamed(ear, g), renamed);
        QCOMPARE(Announced(ear, g), announced);
        // The announcer says it still, to whoever reads it later, and speaks for the table.
        QAccessibleInterface* announcer = TableOf(g)->child(Announcer);
        QCOMPARE(announcer->role(), QAccessible::Notification);
        QCOMPARE(announcer->parent(), TableOf(g));
        // The end of a hint announces nothing, so there is no last sentence to compare with in
        // that row.
        if (!announced.isEmpty())
            QCOMPARE(announcer->text(QAccessible::Name), announced.last());
    }

    // The listener is not cleared here, so the names told from the window's creation on are
    // included. Renamed keeps the last for each cell, which must match the grid as dealt.
    void aDealRenamesEveryCellAndSaysItsTable()
    {
        Listener ear;
        Game g;
        g.StartAndDeal(4321.0f);
        // Built row by row, the same order in which Renamed lists the cells, so the lists can be
        // compared whole.
        QStringList expected;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 10; ++c)
                expected << QString("%1: %2")
                                .arg(r * 10 + c)
                                .arg(access::CellName(g.w->grid().at(c, r),
                                                      DialogLanguage::Italian));
        QCOMPARE(Renamed(ear, g), expected);
        const int32_t table = g.w->TableNumber();
        QVERIFY(table >= 1 && table <= 65535);
        QCOMPARE(Announced(ear, g), QStringList{QString("Tavolo %1 distribuito").arg(table)});
        // Before the announcement the announcer is not there to be seen.
        Game fresh;
        // A second window that has dealt nothing shows the announcer's first state, beside the one
        // that has already spoken.
        QVERIFY(TableOf(fresh)->child(Announcer)->state().invisible);
        QVERIFY(!TableOf(g)->child(Announcer)->state().invisible);
    }

    // The accessible name puts a word before the number while the label's text stays bare. With a
    // blank label there is no number to introduce, and the name is the single space itself.
    void theTableNumberIsReadAsATableNumber()
    {
        Listener ear;
        Game g;
        QLabel& number = g.w->label("lblTable");
        // Asks afresh on each call, so every check sees the name as it stands at that moment.
        auto read = [&] {
            return QAccessible::queryAccessibleInterface(&number)->text(QAccessible::Name);
        };
        QCOMPARE(read(), QString(" "));
        g.StartAndDeal();
        const QString digits = QString::number(g.w->TableNumber());
        // The caption stays the language file's business: plain digits.
        QCOMPARE(number.text(), digits);
        QCOMPARE(read(), "Tavolo " + digits);
        ear.clear();
        LoadLanguage(g, 2); // the file blanks the label
        QCOMPARE(number.text(), QString(" "));
        QCOMPARE(read(), QString(" "));
        QVERIFY(!ear.about(&number, QAccessible::NameChanged).isEmpty());
        // Once digits return, the word before them is the English one: the name follows the
        // language loaded last as well as the label's text.
        number.setText(digits);
        QCOMPARE(read(), "Table " + digits);
    }

    // Has no Listener and never asks for an accessible interface. It goes through a hint, a move,
    // undo, redo and a language change, and the announcer must have recorded nothing.
    void nothingIsMadeWhileNoAssistiveTechnologyIsOn()
    {
        Game g;
        g.StartAndDeal();
        g.Arrange(ThreeWays);
        g.Key(Qt::Key_H);
        g.Key(Qt::Key_Escape);
        g.FocusOn({9, 1});
        g.Key(Qt::Key_Space);
        g.WaitForGlide();
        g.w->mnuPartita(3).trigger();
        g.w->mnuPartita(5).trigger();
        LoadLanguage(g, 2);
        QVERIFY(!QAccessible::isActive());
        QCOMPARE(g.w->access().announcement(), QString());
        QVERIFY(!g.w->access().announcedYet());
    }

    // Saving walks the window's components, and accessibility must add nothing to what is written.
    // The interfaces are therefore made first and the file is saved after.
    void saveStillWritesTheShippedItalianFile()
    {
        Listener ear;
        Game g;
        // Asked for once, so that every interface of the window is made.
        QVERIFY(TableOf(g));
        QVERIFY(QAccessible::queryAccessibleInterface(&g.w->label("lblTable")));
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.vcb");
        g.w->languageComponent()->Save(g.w.get(), path);
        // The digest covers every byte of the saved file, so even one extra property or a changed
        // line ending fails. A deliberate change to what Save writes needs a new digest.
        QCOMPARE(QCryptographicHash::hash(files::Read(path), QCryptographicHash::Sha256).toHex(),
                 QByteArray("924d39894aee87229b03d99e3811afbf9a7d10e64af96e07fb0d93d6effe1722"));
    }
};

// Creates the application object that widgets need and runs the test class. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestAccess)
#include "tst_access.moc"
