#include "QuickSave.h"

#include "ControlKind.h"
#include "Cp1252.h"
#include "HostModel.h"
#include "RecordCursor.h"

#include <QBitArray>
#include <QHashFunctions>
#include <QObject>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace verbaris::file {

namespace {

constexpr QStringView Dle(u"\x10");
constexpr QStringView LineEnd(u"\r\n");

// A set of 64-bit digests, open addressing: the keys a window's records are found by.
class Digests
{
public:
    explicit Digests(qsizetype expected)
    {
        int bits = 4;
        while ((qsizetype(1) << bits) < expected * 2)
            ++bits;
        m_slots.assign(size_t(1) << bits, 0);
        m_shift = 64 - bits;
    }
    // False when the digest was there already.
    bool insert(quint64 digest) { return find(digest, true); }
    bool contains(quint64 digest) { return !find(digest, false); }

private:
    // False when found; else true, the digest added when asked.
    bool find(quint64 digest, bool add)
    {
        digest += digest == 0; // zero stands for a free slot
        const size_t mask = m_slots.size() - 1;
        // The high bits of a product with the golden ratio: digests that differ anywhere land
        // apart.
        for (size_t i = size_t((digest * 0x9E3779B97F4A7C15ull) >> m_shift);; i = (i + 1) & mask) {
            if (m_slots[i] == digest)
                return false;
            if (m_slots[i] == 0) {
                if (add)
                    m_slots[i] = digest;
                return true;
            }
        }
    }

    std::vector<quint64> m_slots;
    int m_shift;
};

// What a file needs of the texts it carries.
struct Scan
{
    bool carriable = true; // no DLE, no half of a surrogate pair
    bool ascii = true;

    void add(QStringView text)
    {
        // Most texts are plain ASCII: two passes of Qt's vectorised searches see to them.
        if (QtPrivate::isAscii(text)) {
            carriable &= !text.contains(QChar(0x10));
            return;
        }
        const qsizetype n = text.size();
        const char16_t* c = text.utf16();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = c[i];
            if (u < 0x80) {
                carriable &= u != 0x10;
                continue;
            }
            ascii = false;
            if ((u & 0xF800) != 0xD800)
                continue;
            // A high surrogate followed by a low one is a pair; anything else is half of one.
            if (u >= 0xDC00 || i + 1 >= n || (c[i + 1] & 0xFC00) != 0xDC00)
                carriable = false;
            else
                ++i;
        }
    }
};

class Walk
{
public:
    explicit Walk(int n) : m_groups(2 * qsizetype(n)) {}

    bool control(QObject* C);
    // Room for the output so far `times` over.
    void expect(qsizetype times) { m_output.reserve(m_output.size() * qMax(qsizetype(1), times)); }
    SaveResult result();

private:
    bool text(const QObject* object, const char* member, QString& out)
    {
        std::optional<QString> value = host::Text(object, member);
        if (!value)
            return false;
        out = std::move(*value);
        m_scan.add(out);
        return m_scan.carriable;
    }
    bool items(QObject* C, const ControlKind& kind);
    // Appends the pieces in one step; the output grows by doubling, where appending a whole
    // expression at once would make it grow to that size alone, again and again.
    void put(std::initializer_list<QStringView> pieces)
    {
        qsizetype add = 0;
        for (QStringView piece : pieces)
            add += piece.size();
        const qsizetype at = m_output.size();
        if (m_output.capacity() < at + add)
            m_output.reserve(std::max(2 * m_output.capacity(), at + add));
        m_output.resize(at + add);
        char16_t* out = reinterpret_cast<char16_t*>(m_output.data()) + at;
        for (QStringView piece : pieces) {
            if (piece.isEmpty())
                continue; // an empty text may have no characters to point to
            std::memcpy(out, piece.utf16(), size_t(piece.size()) * sizeof(char16_t));
            out += piece.size();
        }
    }
    // The decimal digits of an index or item number, in a buffer of the caller's.
    static QStringView Number(int n, char16_t (&buffer)[12])
    {
        char16_t* end = buffer + 12;
        char16_t* at = end;
        unsigned value = unsigned(n); // no index or item number is negative
        do
            *--at = char16_t(u'0' + value % 10);
        while (value /= 10);
        return QStringView(at, end - at);
    }
    // A control outside any array, or one with items, has its type and name to itself; array
    // members share them, each with an index of its own.
    bool unique(const QString& T, const QString& name, std::optional<int> index);

    Digests m_groups;
    quint64 m_run = ~quint64(0); // the group of the array the last control belonged to
    QBitArray m_runIndexes{32768};
    std::vector<int> m_runSeen; // the bits set in it
    Scan m_scan;
    QString m_output;
    QString m_lastType, m_lastT; // the type seen last: controls of one type come in runs
    const ControlKind* m_lastKind = nullptr;
    QString m_name, m_value;
};

bool Walk::unique(const QString& T, const QString& name, std::optional<int> index)
{
    // The lowest bit tells the groups of array members from the others.
    const quint64 group = qHashMulti(0, T, name) & ~quint64(1);
    if (index && group == m_run) {
        // The next member of the array that the last control began: its index is all to see.
        if (m_runIndexes.testBit(*index))
            return false;
        m_runIndexes.setBit(*index);
        m_runSeen.push_back(*index);
        return true;
    }
    m_run = ~quint64(0);
    for (int seen : m_runSeen)
        m_runIndexes.clearBit(seen);
    m_runSeen.clear();
    if (m_groups.contains(group))
        return false;
    if (!index)
        return m_groups.insert(group | 1) && m_groups.insert(group);
    // An array met again after other controls: the checked walk sees to it.
    if (!m_groups.insert(group | 1))
        return false;
    m_run = group;
    m_runIndexes.setBit(*index);
    m_runSeen.push_back(*index);
    return true;
}

bool Walk::items(QObject* C, const ControlKind& kind)
{
    if (kind.items == Items::TabCaption) {
        const std::optional<int> tabs = host::Integer(C, kind.collection);
        if (!tabs)
            return false;
        for (int K = kind.firstItem; K < *tabs + kind.firstItem; ++K) {
            std::optional<QString> caption = host::TabCaption(C, K);
            if (!caption)
                return false;
            m_scan.add(*caption);
            char16_t digits[12];
            put({Number(K, digits), Dle, *caption, Dle});
        }
        return m_scan.carriable;
    }
    QObject* list = host::Object(C, kind.collection);
    const std::optional<int> count = host::Count(list);
    if (!count)
        return false;
    for (int K = kind.firstItem; K < *count + kind.firstItem; ++K) {
        QObject* entry = host::Item(list, K);
        if (!entry || !text(entry, "Caption", m_value))
            return false;
        char16_t digits[12];
        put({Number(K, digits), Dle, m_value, Dle});
    }
    return true;
}

bool Walk::control(QObject* C)
{
    const QString typeName = host::TypeName(C);
    if (!m_lastKind || typeName != m_lastType) {
        m_lastType = typeName;
        m_lastT = typeName.toUpper();
        m_lastKind = &KindOf(m_lastT);
    }
    const ControlKind& kind = *m_lastKind;
    if (!kind.written)
        return true;
    if (!text(C, "Name", m_name))
        return false;
    const std::optional<int> index = WritesItemList(kind) ? std::nullopt : host::Index(C);
    if ((index && *index > 32767) || !unique(m_lastT, m_name, index))
        return false;
    if (WritesItemList(kind)) {
        put({Marker, m_lastT, Dle, m_name, Dle});
        if (!items(C, kind))
            return false;
        put({LineEnd});
        return true;
    }
    if (!text(C, kind.text, m_value))
        return false;
    char16_t digits[12];
    if (index)
        put({Marker, m_lastT, Dle, m_name, Dle, Number(*index, digits), Dle, m_value, Dle,
             LineEnd});
    else
        put({Marker, m_lastT, Dle, m_name, Dle, m_value, Dle, LineEnd});
    return true;
}

SaveResult Walk::result()
{
    QByteArray bytes = m_scan.ascii ? m_output.toLatin1() : EncodeFile(m_output);
    return {std::move(m_output), std::move(bytes), std::nullopt};
}

} // namespace

std::optional<SaveResult> QuickSaveText(QObject* Frm)
{
    const host::MemberCache members;
    QObject* controls = host::Object(Frm, "Controls");
    const std::optional<int> n = host::Count(controls);
    if (!n)
        return std::nullopt;
    Walk walk(*n);
    for (int i = 0; i < *n; ++i) {
        QObject* C = host::Item(controls, i);
        if (!C || !walk.control(C))
            return std::nullopt;
        // Room for all of them at the length of the first ones, instead of doubling into it.
        if (i == 63)
            walk.expect(qsizetype(*n) * 11 / 10 / 64);
    }
    return walk.result();
}

} // namespace verbaris::file
