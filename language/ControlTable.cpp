#include "ControlTable.h"

namespace verbaris::file {

namespace {

// Count is the host's word: a wrong one must not take the memory of millions of controls.
qsizetype Expected(qsizetype controls)
{
    // Limits the estimate to 0 through 1048576. It only sizes the first allocation; more controls
    // than that still fit, since the containers grow.
    return qBound(qsizetype(0), controls, qsizetype(1) << 20);
}

size_t HashOf(quint32 group, int index)
{
    // The group seeds the hash, so index 0 of many different groups doesn't pile up in one slot.
    return qHash(index, size_t(group) * 0x9E3779B97F4A7C15ull);
}

bool Same(const QString& a, QStringView b)
{
    return a == b;
}

// Qt's comparison of UTF-16 with Latin-1 is made for long texts; names are short.
bool Same(const QString& a, QLatin1StringView b)
{
    if (a.size() != b.size())
        return false;
    const QChar* chars = a.constData();
    for (qsizetype i = 0; i < b.size(); ++i)
        if (chars[i].unicode() != static_cast<unsigned char>(b.data()[i]))
            return false;
    return true;
}

} // namespace

// Reserves slots as if every control had its own group: 100 controls give 151 slots, and no growth
// is needed up to 100 groups.
ControlTable::ControlTable(qsizetype controls) : m_groupSlots(Expected(controls))
{
    m_members.reserve(Expected(controls));
}

// FNV-1a over the UTF-16 units of the name, the same from a QString and from ASCII bytes; the
// names are the window's, and a name a file gives is only looked up.
size_t ControlTable::hashOf(quint32 type, QStringView name)
{
    size_t h = 0xcbf29ce484222325ull ^ (size_t(type) * 0x9E3779B97F4A7C15ull);
    for (QChar c : name)
        h = (h ^ c.unicode()) * 0x100000001b3ull;
    return h;
}

size_t ControlTable::hashOf(quint32 type, QLatin1StringView name)
{
    size_t h = 0xcbf29ce484222325ull ^ (size_t(type) * 0x9E3779B97F4A7C15ull);
    for (char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

quint32 ControlTable::typeOf(const QString& typeName)
{
    // The controls of a window mostly come in runs of one type.
    if (m_lastTypeName && typeName == m_lastTypeName->first)
        return m_lastTypeName->second;
    const quint32 type = findType(typeName);
    m_lastTypeName = {typeName, type};
    return type;
}

quint32 ControlTable::findType(const QString& typeName)
{
    if (const auto found = m_typeOfName.constFind(typeName); found != m_typeOfName.constEnd())
        return *found;
    // "Label" and "LABEL" are one type in a file.
    const QString upper = typeName.toUpper();
    quint32 type = quint32(m_types.indexOf(upper));
    if (type == quint32(-1)) {
        type = quint32(m_types.size());
        m_types.append(upper);
        m_kinds.append(&KindOf(upper));
    }
    m_typeOfName.insert(typeName, type);
    return type;
}

void ControlTable::growGroupSlots()
{
    // With 16 slots the 11th group no longer fits; the 10 present then move to 31 slots. Every
    // group is placed anew, because its slot depends on the slot count.
    Slots grown(2 * qsizetype(m_groups.size()));
    for (quint32 g = 0; g < m_groups.size(); ++g) {
        qsizetype at = grown.first(hashOf(m_groups[g].type, m_groups[g].name));
        while (grown[at] >= 0)
            at = grown.next(at);
        grown[at] = qint32(g);
    }
    m_groupSlots = std::move(grown);
}

std::optional<quint32> ControlTable::findGroup(QStringView type, QStringView name) const
{
    const qsizetype t = m_types.indexOf(type);
    if (t < 0)
        return std::nullopt;
    return findGroupOf(quint32(t), name);
}

std::optional<quint32> ControlTable::findGroup(QLatin1StringView type, QLatin1StringView name) const
{
    for (qsizetype t = 0; t < m_types.size(); ++t)
        if (Same(m_types[t], type))
            return findGroupOf(quint32(t), name);
    return std::nullopt;
}

template <class View> std::optional<quint32> ControlTable::findGroupOf(quint32 t, View name) const
{
    for (qsizetype at = m_groupSlots.first(hashOf(t, name)); m_groupSlots[at] >= 0;
         at = m_groupSlots.next(at)) {
        const Group& g = m_groups[m_groupSlots[at]];
        if (g.type == t && Same(g.name, name))
            return quint32(m_groupSlots[at]);
    }
    return std::nullopt;
}

quint32 ControlTable::groupOf(quint32 type, const QString& name)
{
    if (const std::optional<quint32> found = findGroupOf(type, QStringView(name)))
        return *found;
    if (!m_groupSlots.roomFor(qsizetype(m_groups.size()) + 1))
        growGroupSlots();
    const quint32 g = quint32(m_groups.size());
    m_groups.push_back(Group{name, type, false, false, false});
    qsizetype at = m_groupSlots.first(hashOf(type, name));
    while (m_groupSlots[at] >= 0)
        at = m_groupSlots.next(at);
    m_groupSlots[at] = qint32(g);
    return g;
}

quint32 ControlTable::add(QObject* C, const QString& typeName, const QString& name,
                          std::optional<int> index)
{
    const quint32 g = groupOf(typeOf(typeName), name);
    // Item lists take their items whatever their index; the others, numbered texts of it.
    const bool numbered = index && !WritesItemList(kind(m_groups[g]));
    m_members.append(Member{C, g, numbered ? *index : -1});
    if (numbered)
        m_groups[g].inArray = true;
    else
        m_groups[g].outside = true;
    return g;
}

void ControlTable::noteItemCount(quint32 group, int count)
{
    int& most = m_itemCount[group];
    most = qMax(most, count);
}

void ControlTable::indexMembers()
{
    // Counting first lets the list and its slots be made to size, so neither grows while it is
    // filled.
    qsizetype indexed = 0;
    for (const Member& m : m_members)
        indexed += m.index >= 0;
    m_numbered.reserve(indexed);
    m_numberedSlots = Slots(indexed);
    // Members of one group and index take the same texts: one entry serves them all.
    for (const Member& m : m_members) {
        if (m.index < 0)
            continue;
        qsizetype at = m_numberedSlots.first(HashOf(m.group, m.index));
        for (; m_numberedSlots[at] >= 0; at = m_numberedSlots.next(at)) {
            const Numbered& n = m_numbered[m_numberedSlots[at]];
            if (n.group == m.group && n.index == m.index)
                break;
        }
        // A free slot means the walk met no equal entry; a taken one means it stopped at a
        // duplicate, which adds nothing.
        if (m_numberedSlots[at] < 0) {
            m_numberedSlots[at] = qint32(m_numbered.size());
            m_numbered.append(Numbered{m.group, m.index});
        }
    }
}

const ControlTable::Numbered* ControlTable::numbered(quint32 group, int N) const
{
    for (qsizetype at = m_numberedSlots.first(HashOf(group, N)); m_numberedSlots[at] >= 0;
         at = m_numberedSlots.next(at)) {
        const Numbered& n = m_numbered[m_numberedSlots[at]];
        if (n.group == group && n.index == N)
            return &n;
    }
    return nullptr;
}

ControlTable::Numbered* ControlTable::numbered(quint32 group, int N)
{
    return const_cast<Numbered*>(std::as_const(*this).numbered(group, N));
}

const ControlTable::ItemTexts* ControlTable::findItemTexts(quint32 group) const
{
    // Uses find so that asking about a group without item texts doesn't create an entry, as
    // itemTexts does.
    const auto found = m_itemTexts.find(group);
    return found == m_itemTexts.end() ? nullptr : &found->second;
}

} // namespace verbaris::file
