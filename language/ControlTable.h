#pragma once

#include "ControlKind.h"
#include "LastTexts.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <optional>
#include <unordered_map>

class QObject;

// What one Load knows of the window: its controls in the window's order, grouped by TYPE and
// NAME, the members of arrays also by their index, and for each the texts the file gives them,
// kept as positions in the file. Made small: a file may name a hundred thousand controls, and
// the table must stay within a few bytes per byte of file.
namespace verbaris::file {

inline constexpr quint32 NoText = 0xFFFFFFFF;

// Open addressing over entries numbered from 0, at most two thirds of the slots taken.
class Slots
{
public:
    explicit Slots(qsizetype keys = 0) : m_slots(qMax(qsizetype(16), keys * 3 / 2 + 1), -1) {}
    qsizetype size() const { return m_slots.size(); }
    bool roomFor(qsizetype keys) const { return keys * 3 / 2 < m_slots.size(); }
    // The slots to look at for a hash, in order, until one is free (-1).
    qsizetype first(size_t hash) const { return qsizetype(hash % size_t(m_slots.size())); }
    qsizetype next(qsizetype at) const { return at + 1 == m_slots.size() ? 0 : at + 1; }
    qint32& operator[](qsizetype at) { return m_slots[at]; }
    qint32 operator[](qsizetype at) const { return m_slots[at]; }

private:
    QList<qint32> m_slots;
};

class ControlTable
{
public:
    // The controls of one TYPE and NAME.
    struct Group
    {
        QString name;
        quint32 type : 29;
        quint32 canText : 1;    // a member can take the text of a plain record
        quint32 outside : 1;    // a member is outside any array
        quint32 inArray : 1;    // a member is in an array
        quint32 plain = NoText; // the text of the first plain record
    };
    // The numbered texts of the members of one group with one index.
    struct Numbered
    {
        quint32 group;
        qint32 index;
        quint32 before = NoText; // the last one before the group's first plain record
        quint32 after = NoText;  // the last one after it
    };
    struct Member
    {
        QObject* control;
        quint32 group;
        qint32 index; // -1 outside any array, and for item lists, which take every item
    };
    // An item list's texts before and after the group's first plain record.
    struct ItemTexts
    {
        LastTexts before, after;
    };

    explicit ControlTable(qsizetype controls);

    // Adds a control of the window, in the window's order; index for a member of an array.
    // Gives its group.
    quint32 add(QObject* C, const QString& typeName, const QString& name, std::optional<int> index);
    // After the last add: array members become reachable by their index.
    void indexMembers();

    // The group of a TYPE and NAME, if the window has one.
    std::optional<quint32> findGroup(QStringView type, QStringView name) const;
    // The same for an ASCII TYPE and NAME as a file holds them.
    std::optional<quint32> findGroup(QLatin1StringView type, QLatin1StringView name) const;
    // The texts for the members of the group whose index is N; null when it has none.
    Numbered* numbered(quint32 group, int N);
    const Numbered* numbered(quint32 group, int N) const;

    const ControlKind& kind(const Group& group) const { return *m_kinds[group.type]; }
    Group& group(quint32 g) { return m_groups[g]; }
    const Group& group(quint32 g) const { return m_groups[g]; }
    const QList<Member>& members() const { return m_members; }

    // REST of the group's first record led by a digit that holds no second field: the plain
    // record of a control outside any array, when the file has no other plain record for it.
    quint32 digitPlain(quint32 group) const { return m_digitPlain.value(group, NoText); }
    void setDigitPlain(quint32 group, quint32 start) { m_digitPlain.insert(group, start); }
    template <class F> void forEachDigitPlain(F&& f) const
    {
        for (auto at = m_digitPlain.constBegin(); at != m_digitPlain.constEnd(); ++at)
            f(at.key(), at.value());
    }
    // Whether a control of the window has the TYPE, given in upper case.
    bool hasType(const QString& type) const { return m_types.contains(type); }
    // The group's TYPE, in upper case.
    const QString& typeName(const Group& group) const { return m_types[group.type]; }
    ItemTexts& itemTexts(quint32 group) { return m_itemTexts[group]; }
    const ItemTexts* findItemTexts(quint32 group) const;
    // The most items a member of an item-list group has.
    int itemCount(quint32 group) const { return m_itemCount.value(group, 0); }
    void noteItemCount(quint32 group, int count);

private:
    quint32 typeOf(const QString& typeName);
    quint32 findType(const QString& typeName);
    quint32 groupOf(quint32 type, const QString& name);
    template <class View> std::optional<quint32> findGroupOf(quint32 type, View name) const;
    static size_t hashOf(quint32 type, QStringView name);
    static size_t hashOf(quint32 type, QLatin1StringView name);
    void growGroupSlots();

    QHash<QString, quint32> m_typeOfName; // as the controls give it
    std::optional<std::pair<QString, quint32>> m_lastTypeName;
    QList<QString> m_types; // upper case, as files carry it
    QList<const ControlKind*> m_kinds;
    // Grown piece by piece: no copy of the whole table while it grows.
    std::deque<Group> m_groups;
    Slots m_groupSlots;
    QList<Member> m_members;
    QList<Numbered> m_numbered;
    Slots m_numberedSlots;
    // Few groups have these.
    QHash<quint32, quint32> m_digitPlain;
    std::unordered_map<quint32, ItemTexts> m_itemTexts;
    QHash<quint32, int> m_itemCount;
};

} // namespace verbaris::file
