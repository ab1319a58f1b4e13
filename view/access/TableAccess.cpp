/*
 * Turns what happens on the card table into accessibility events and answers what a cell is
 * called, where it lies and whether it has focus. Game changes, hints and focus-frame moves come
 * in, and name, focus and show events go out for the view's numbered children. A reader may ask
 * back while an event is being sent, so grid, hint and announcement must already hold their new
 * state. Events are sent only while accessibility is active, though the current hint is remembered
 * regardless.
 */
#include "TableAccess.h"

#include "AccessFactory.h"
#include "AccessibleTable.h"
#include "AccessibleTableNumber.h"
#include "Announcements.h"
#include "CardNames.h"
#include "FocusFrame.h"
#include "TableSurface.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace quindro {

using services::CurrentDialogLanguage;
using services::DialogLanguage;

namespace {

template <typename Ours> void DropUnless(QObject& object)
{
    // The query builds an interface if none is cached, so the factory and the mark must be in
    // place first. Deleting a generic one lets the next query build ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object);
    if (made && !dynamic_cast<Ours*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void Tell(QObject& view, QAccessible::Event type, int child)
{
    QAccessibleEvent event(&view, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

} // namespace

TableAccess::TableAccess(TableSurface& view, const TableGrid& grid, FocusFrame& frame,
                         QLabel& tableNumber)
    : QObject(&view), m_view(view), m_grid(grid), m_frame(frame), m_tableNumber(tableNumber)
{
    InstallAccessFactory();
    new TableNumberMark(tableNumber);
    // Qt makes and keeps an interface for a widget as it builds it, with accessibility on or
    // off; made before these were marked, it would stay the generic one.
    DropUnless<AccessibleTable>(view);
    DropUnless<AccessibleTableNumber>(tableNumber);
    // The frame goes with the view's scene, before or after this object.
    m_frame.setWatcher([self = QPointer<TableAccess>(this)] {
        if (self)
            self->frameChanged();
    });
    view.installEventFilter(this);
}

TableAccess* TableAccess::of(const QObject* view)
{
    // Finds the object through the parent given in the constructor; null when the view has none.
    return view->findChild<TableAccess*>(QString(), Qt::FindDirectChildrenOnly);
}

void TableAccess::follow(const GameChange& change)
{
    if (!QAccessible::isActive())
        return;
    // The grid must already show the result, since the card is looked up at m.To, for an undo too,
    // where m.To is the cell it returned to.
    const GridMove m = change.Move;
    const DialogLanguage language = CurrentDialogLanguage();
    switch (change.What) {
    case GameChange::Kind::Dealt:
        allCellsChanged();
        announce(access::DealtText(change.TableNumber, language));
        break;
    case GameChange::Kind::Placed:
        cellsChanged({m.From, m.To});
        announce(access::PlacedText(m_grid.at(m.To), m.To, change.Outcome, language));
        break;
    case GameChange::Kind::Undone:
        cellsChanged({m.To, m.From}); // as the move was played
        announce(access::UndoneText(m_grid.at(m.To), m.To, language));
        break;
    case GameChange::Kind::Redone:
        cellsChanged({m.From, m.To});
        announce(access::RedoneText(m_grid.at(m.To), m.To, language));
        break;
    case GameChange::Kind::HistoryReset:
        break;
    }
}

void TableAccess::hintShown(GridMove m)
{
    // Kept even while accessibility is off, so that a reader started during the hint still gets
    // the gap's hinted name.
    m_hint = m;
    if (!QAccessible::isActive())
        return;
    cellsChanged({m.To});
    // The hinted card has not moved, so it is read from m.From, unlike in follow().
    announce(access::HintText(m_grid.at(m.From), m.To, CurrentDialogLanguage()));
}

void TableAccess::hintEnded()
{
    // Cleared before the event, so that a reader asking again gets the plain name.
    const std::optional<GridMove> ended = std::exchange(m_hint, std::nullopt);
    if (ended && QAccessible::isActive())
        cellsChanged({ended->To});
}

void TableAccess::languageChanged()
{
    if (!QAccessible::isActive())
        return;
    // Child -1 stands for the view itself, not one of its cells.
    Tell(m_view, QAccessible::NameChanged, -1);
    allCellsChanged();
    QAccessibleEvent label(&m_tableNumber, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&label);
}

QString TableAccess::tableName() const
{
    return access::TableName(CurrentDialogLanguage());
}

QString TableAccess::cellName(Cell cell) const
{
    const int card = m_grid.at(cell);
    // A gap filled while the hint still stands is named by its new card.
    if (m_hint && m_hint->To == cell && card == 0)
        return access::HintedGapName(m_grid.at(m_hint->From), CurrentDialogLanguage());
    return access::CellName(card, CurrentDialogLanguage());
}

std::optional<Cell> TableAccess::focus() const
{
    if (!m_frame.isVisible())
        return std::nullopt;
    return m_frame.cell();
}

bool TableAccess::isFocus(Cell cell) const
{
    return focus() == cell;
}

QRect TableAccess::cellRect(Cell cell) const
{
    // Only the corner is mapped; the size is used as it is, which fits a view drawn unscaled.
    const Point corner = CellCorner(cell);
    const QPoint inView = m_view.mapFromScene(QPointF(corner.X, corner.Y));
    return QRect(m_view.viewport()->mapToGlobal(inView), QSize(CellWidth, CellHeight));
}

bool TableAccess::eventFilter(QObject* watched, QEvent* event)
{
    // Qt tells the view itself as focused when it takes the keyboard back, from a closed menu
    // or dialog: the frame's cell takes the focus again after it.
    if (watched == &m_view && event->type() == QEvent::FocusIn && QAccessible::isActive() &&
        focus())
        QTimer::singleShot(0, this, [this] {
            // Forgetting the told cell keeps frameChanged() from returning early, as the frame
            // itself has not moved.
            m_told.reset();
            frameChanged();
        });
    return QObject::eventFilter(watched, event);
}

void TableAccess::frameChanged()
{
    if (!QAccessible::isActive()) {
        m_told.reset();
        return;
    }
    const std::optional<Cell> now = focus();
    if (now == m_told)
        return;
    // A move from column 3, row 1 to column 4, row 1, counted from 0, sends just a focus event for
    // child 14. Only a hidden frame needs the state change, sent for the cell that lost it.
    const std::optional<Cell> before = std::exchange(m_told, now);
    if (now) {
        Tell(m_view, QAccessible::Focus, tablechildren::IndexOf(*now));
    } else if (before) {
        QAccessible::State focused;
        focused.focused = true;
        QAccessibleStateChangeEvent event(&m_view, focused);
        event.setChild(tablechildren::IndexOf(*before));
        QAccessible::updateAccessibility(&event);
    }
}

void TableAccess::cellsChanged(std::initializer_list<Cell> cells)
{
    for (const Cell cell : cells)
        Tell(m_view, QAccessible::NameChanged, tablechildren::IndexOf(cell));
}

void TableAccess::allCellsChanged()
{
    // Stops short of the announcer, whose index is CellCount.
    for (int i = 0; i < tablechildren::CellCount; ++i)
        Tell(m_view, QAccessible::NameChanged, i);
}

void TableAccess::announce(const QString& text)
{
    m_announcement = text;
    m_announcedYet = true;
    // The new name first, so that a reader holding the old one asks again.
    Tell(m_view, QAccessible::NameChanged, tablechildren::Announcer);
    Tell(m_view, QAccessible::ObjectShow, tablechildren::Announcer);
}

} // namespace quindro
