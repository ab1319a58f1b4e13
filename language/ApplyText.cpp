/*
 * Applies the texts of a language file to the controls of a window. ApplyFile gathers the controls
 * into a ControlTable, Reading::take files the start offset of each usable text under its group,
 * settle decides the texts led by a digit, and apply hands the winning texts to a TextSink. The
 * table is the shared state: it must be filled and indexed before the first record is taken, and
 * settle must follow the last one. Records that lose or do not fit stay out of the applied count,
 * and the earliest of them is explained in the LoadReport.
 */
#include "LanguageFile.h"

#include "ControlTable.h"
#include "HostModel.h"
#include "RecordCursor.h"

#include <QObject>

namespace verbaris::file {

namespace {

// The window's own controls.
class HostSink final : public TextSink
{
public:
    // The result matters: false makes Reading::apply fall back on the numbered texts that came
    // after the plain record.
    bool setText(QObject* C, const char* member, const QString& text) override
    {
        return host::SetText(C, member, text);
    }
    void setItem(QObject* C, const ControlKind& kind, int K, const QString& text) override
    {
        // For a collection, kind.collection names an object whose item K carries the caption;
        // otherwise the control itself takes the caption by tab number.
        if (kind.items == Items::Collection)
            host::SetText(host::Item(host::Object(C, kind.collection), K), "Caption", text);
        else
            host::SetTabCaption(C, K, text);
    }
};

QString ItemWord(const ControlKind& kind)
{
    // qstrcmp accepts a null pointer, so a kind without a collection simply ends up as a button.
    if (kind.items == Items::TabCaption || qstrcmp(kind.collection, "Tabs") == 0)
        return QStringLiteral("tab");
    return QStringLiteral("button");
}

// One pass over the file gives each group the texts it takes, and tells of every record whether
// it is applied; then every control takes its own texts.
class Reading
{
public:
    Reading(const FileText& file, ControlTable& table)
        : m_file(file), m_bytes(file.bytes()), m_table(table)
    {
    }

    void take(const Record& record);
    // After the last record: the texts led by a digit that no plain record outdid.
    void settle();
    void apply(TextSink& sink);
    LoadReport report(qsizetype firstOutside) const;

private:
    struct Skip
    {
        // Byte offset of the record's marker, which report turns into a line number.
        qsizetype at;
        int32_t number;
        QString why;
        qsizetype earlier; // the record whose text prevails, or -1
    };

    void takeOne(const Record& record, quint32 g);
    void takePlain(const Record& record, quint32 g);
    void takePairs(const Record& record, quint32 g);
    void putNumbered(const ControlTable::Group& group, ControlTable::Numbered& members,
                     quint32 start);
    // The outcome of a record that reached the group's controls.
    void reached(const Record& record, const ControlTable::Group& group);
    // Notes a skipped record; the text of why is made only for the first one.
    template <class Why> void skip(qsizetype at, int32_t number, Why&& why, qsizetype earlier = -1)
    {
        // Records are taken in file order, but settle comes back to older ones, so offsets have to
        // be compared. With a skip noted at offset 90, one that settle finds at 40 replaces it.
        if (!m_first || at < m_first->at)
            m_first = Skip{at, number, why(), earlier};
    }
    // The TYPE and NAME of the record being taken.
    QString control() const;
    QString text(quint32 start) const;
    void applyItems(TextSink& sink, QObject* C, const ControlKind& kind, const LastTexts& texts);

    // Held by reference, as is the table: both must outlive the Reading.
    const FileText& m_file;
    QByteArrayView m_bytes;
    ControlTable& m_table;
    // Points at the caller's record, so control() may rely on it only while take runs.
    const Record* m_record = nullptr; // being taken
    // Set by settle, when no record is being taken; from then on control() names this group
    // instead.
    const ControlTable::Group* m_settling = nullptr;
    // Counts of records, not of controls or texts. Once settle has run, a record is either applied
    // or skipped; a partly applied one is among the skipped.
    qsizetype m_records = 0, m_applied = 0, m_partly = 0;
    std::optional<Skip> m_first;
};

void Reading::take(const Record& record)
{
    ++m_records;
    if (!record.whole())
        return skip(record.marker, skips::Malformed, [&] { return FaultText(m_file, record); });
    // Comes after the whole() test because it relies on the record's offsets. The check spans
    // type, name and texts, so one bad byte sequence costs the whole record.
    if (!m_file.valid(record.type, record.last))
        return skip(record.marker, skips::InvalidText, [&] {
            return "it is not valid " + EncodingName(m_file.encoding()).section(' ', 0, 0);
        });
    m_record = &record;
    // The key is the type, one separator and the name. With type at 10, p1 at 15 and p2 at 20 it
    // is 10 bytes long: the type is its first 5, the name its last 4. An ASCII key is looked up as
    // it stands, without decoding it into new strings.
    const QByteArrayView key = m_bytes.sliced(record.type, record.p2 - record.type);
    const qsizetype typeSize = record.p1 - record.type;
    const std::optional<quint32> g =
        IsAscii(key) ? m_table.findGroup(QLatin1StringView(key.first(typeSize)),
                                         QLatin1StringView(key.sliced(typeSize + 1)))
                     : m_table.findGroup(m_file.text(record.type, record.p1),
                                         m_file.text(record.p1 + 1, record.p2));
    if (!g) {
        // A type known from the type table or seen on the window means that only the name failed
        // to match; any other type is reported as unknown.
        if (InTypeTable(KindOf(m_bytes.sliced(record.type, typeSize))) ||
            m_table.hasType(m_file.text(record.type, record.p1)))
            return skip(record.marker, skips::NoSuchControl,
                        [&] { return "no control " + control() + " on the window"; });
        return skip(record.marker, skips::UnknownType, [&] {
            return "no control of type " + m_file.text(record.type, record.p1) +
                   " on the window, nor in the type table";
        });
    }
    switch (record.shape) {
    case Shape::NoItems:
        ++m_applied;
        return;
    case Shape::One:
        return takeOne(record, *g);
    case Shape::Pairs:
        return takePairs(record, *g);
    }
}

void Reading::takeOne(const Record& record, quint32 g)
{
    const ControlTable::Group& group = m_table.group(g);
    const ControlKind& kind = m_table.kind(group);
    const QByteArrayView one = m_bytes.sliced(record.fields(), record.last - record.fields());
    // A lone text that begins with a digit could also be an item or element number that lost its
    // text, so it goes through stricter tests than a plain one.
    if (!StartsWithDigit(one))
        return takePlain(record, g);
    if (WritesItemList(kind))
        return skip(record.marker, skips::Malformed,
                    [&] { return "a " + ItemWord(kind) + " number without its text"; });
    if (!group.outside)
        return skip(record.marker, skips::NoElement, [&] {
            return "a text led by a digit reads as an index, and every " + control() +
                   " is in an array";
        });
    // The text of a control outside any array, when no plain record gives it one: known only
    // at the end.
    if (group.plain != NoText)
        return skip(
            record.marker, skips::TakenBefore,
            [&] { return "an earlier record gives " + control() + " its text"; }, group.plain);
    // Among texts led by a digit the first prevails, as with plain ones.
    if (m_table.digitPlain(g) != NoText)
        return skip(
            record.marker, skips::TakenBefore,
            [&] { return "an earlier record gives " + control() + " its text"; },
            m_table.digitPlain(g));
    // Not counted as applied yet: a plain record further on may still outdo it, and settle does
    // the counting.
    m_table.setDigitPlain(g, quint32(record.fields()));
}

// A control takes the first plain record of its name and nothing after it.
void Reading::takePlain(const Record& record, quint32 g)
{
    ControlTable::Group& group = m_table.group(g);
    const ControlKind& kind = m_table.kind(group);
    if (!group.canText)
        return skip(record.marker, skips::NoMember,
                    [&] { return control() + " has no " + QLatin1String(kind.text) + " to set"; });
    if (group.plain != NoText)
        return skip(
            record.marker, skips::TakenBefore,
            [&] { return "an earlier record gives " + control() + " its text"; }, group.plain);
    // Only the offset is kept. Setting it also closes the "before" phase: numbered texts of this
    // group that follow are filed under "after".
    group.plain = quint32(record.fields());
    ++m_applied;
}

void Reading::takePairs(const Record& record, quint32 g)
{
    ControlTable::Group& group = m_table.group(g);
    const ControlKind& kind = m_table.kind(group);
    PairReader pairs(m_bytes, record);
    // Remembers the first number that has no place, for the message, while the loop goes on so
    // that the other pairs still land.
    std::optional<int> missing;
    bool some = false;
    for (std::optional<PairReader::Pair> pair = pairs.next(); pair; pair = pairs.next()) {
        const int N = pair->number;
        if (WritesItemList(kind)) {
            ControlTable::ItemTexts& texts = m_table.itemTexts(g);
            (group.plain == NoText ? texts.before : texts.after).put(N, quint32(pair->from));
            // With firstItem 1 and three items, numbers 1 to 3 pass and 4 is missing. The text has
            // been put by then, so the range affects what is reported, not what is stored.
            const bool has = N >= kind.firstItem && N < kind.firstItem + m_table.itemCount(g);
            some = some || has;
            if (!has && !missing)
                missing = N;
        } else if (ControlTable::Numbered* members = m_table.numbered(g, N)) {
            putNumbered(group, *members, quint32(pair->from));
            some = true;
        } else if (!missing) {
            missing = N;
        }
    }
    // One missing number makes the record a skipped one even if other pairs landed. With elements
    // 0 and 1 present, a record for 0, 5 and 7 stores the text of 0, adds one to m_partly and is
    // reported for element 5.
    if (missing) {
        m_partly += some;
        if (WritesItemList(kind))
            return skip(record.marker, skips::NoElement, [&] {
                return control() + " has no " + ItemWord(kind) + " " + QString::number(*missing);
            });
        if (!group.inArray)
            return skip(record.marker, skips::NoElement,
                        [&] { return control() + " is in no control array"; });
        return skip(record.marker, skips::NoElement,
                    [&] { return control() + " has no element " + QString::number(*missing); });
    }
    reached(record, group);
}

// Numbered texts before the group's first plain record count; after it, only should the
// control lack the member that record sets.
void Reading::reached(const Record& record, const ControlTable::Group& group)
{
    const ControlKind& kind = m_table.kind(group);
    // The record is reported as outdone although its texts are already stored as "after": apply
    // still uses them for a control of the group that refuses the plain text.
    if (group.plain != NoText && group.canText)
        return skip(
            record.marker, skips::TakenBefore,
            [&] { return "an earlier record gives " + control() + " its text"; }, group.plain);
    if (!WritesItemList(kind) && !group.canText)
        return skip(record.marker, skips::NoMember,
                    [&] { return control() + " has no " + QLatin1String(kind.text) + " to set"; });
    ++m_applied;
}

// A later text overwrites an earlier one of the same phase. If an element gets A, then B, then the
// group's plain P, then C, before holds B and after holds C. The control is sent B, then P, and C
// only if P is refused.
void Reading::putNumbered(const ControlTable::Group& group, ControlTable::Numbered& members,
                          quint32 start)
{
    (group.plain == NoText ? members.before : members.after) = start;
}

void Reading::settle()
{
    m_table.forEachDigitPlain([&](quint32 g, quint32 start) {
        const ControlTable::Group& group = m_table.group(g);
        const ControlKind& kind = m_table.kind(group);
        // The table keeps only where the text starts, so the record's marker is found by searching
        // backwards from there.
        const qsizetype marker = m_bytes.lastIndexOf(MarkerBytes, start);
        m_settling = &group;
        // A plain record seen earlier was dealt with in takeOne, so one present now came later. It
        // wins here just as it does in apply.
        if (group.plain != NoText)
            skip(
                marker, skips::TakenBefore,
                [&] { return "a later record gives " + control() + " its text"; }, group.plain);
        else if (!group.canText)
            skip(marker, skips::NoMember,
                 [&] { return control() + " has no " + QLatin1String(kind.text) + " to set"; });
        else
            ++m_applied;
    });
}

QString Reading::control() const
{
    // Must be tested first: m_record still points at the last record taken, which is not the one
    // being settled.
    if (m_settling)
        return m_table.typeName(*m_settling) + " " + m_settling->name;
    return m_file.text(m_record->type, m_record->p1) + " " +
           m_file.text(m_record->p1 + 1, m_record->p2);
}

LoadReport Reading::report(qsizetype firstOutside) const
{
    LoadReport report;
    report.records = m_records;
    report.applied = m_applied;
    report.partly = m_partly;
    const qsizetype start = m_file.start();
    // Offsets become line numbers only here, for the few places reported, rather than for each
    // record as it is read.
    if (m_first) {
        QString why = m_first->why;
        if (m_first->earlier >= 0)
            why += QString(" (line %1)").arg(LineOf(m_bytes, start, m_first->earlier));
        report.firstSkipped =
            LoadReport::Skip{LineOf(m_bytes, start, m_first->at), m_first->number, why};
    }
    if (firstOutside >= 0)
        report.firstOutsideLine = LineOf(m_bytes, start, firstOutside);
    return report;
}

QString Reading::text(quint32 start) const
{
    // A text runs from its stored offset to the next DLE byte, so the start alone is enough to
    // find it again.
    return m_file.text(start, IndexOf(m_bytes, DleByte, start));
}

void Reading::applyItems(TextSink& sink, QObject* C, const ControlKind& kind,
                         const LastTexts& texts)
{
    texts.forEach([&](int K, quint32 start) { sink.setItem(C, kind, K, text(start)); });
}

// A control takes the first plain record of its name and nothing after it; the numbered texts
// before that record and, should the control lack the member the plain record sets, those
// after it.
void Reading::apply(TextSink& sink)
{
    for (const ControlTable::Member& member : m_table.members()) {
        const ControlTable::Group& group = m_table.group(member.group);
        const ControlKind& kind = m_table.kind(group);
        QObject* C = member.control;
        // False both when the group has no plain text and when the sink refuses it; either way the
        // caller goes on to the "after" texts.
        const auto plain = [&](quint32 start) {
            return start != NoText && sink.setText(C, kind.text, text(start));
        };
        if (WritesItemList(kind)) {
            const ControlTable::ItemTexts* items = m_table.findItemTexts(member.group);
            // The order of the calls decides what stays: items first, then the plain text, then
            // the later items only if the plain text did not take.
            if (items)
                applyItems(sink, C, kind, items->before);
            if (!plain(group.plain) && items)
                applyItems(sink, C, kind, items->after);
            continue;
        }
        if (member.index < 0) {
            // A negative index marks a control outside any array. It takes no numbered texts, and
            // a text led by a digit serves only when there is no plain one.
            plain(group.plain != NoText ? group.plain : m_table.digitPlain(member.group));
            continue;
        }
        // Dereferenced without a test, so the table must hold an entry for every gathered member
        // whose index is 0 or more.
        const ControlTable::Numbered& numbered = *m_table.numbered(member.group, member.index);
        if (numbered.before != NoText)
            sink.setText(C, kind.text, text(numbered.before));
        if (!plain(group.plain) && numbered.after != NoText)
            sink.setText(C, kind.text, text(numbered.after));
    }
}

// Walks Controls. A control that cannot be had stops the walk with a failure; those before it
// still take their texts.
std::optional<Failure> Gather(const QObject* controls, int n, ControlTable& table)
{
    for (int i = 0; i < n; ++i) {
        QObject* C = host::Item(controls, i);
        // The kind of failure tells a collection that lacks this item from an object that has no
        // items at all.
        if (!C)
            return host::HasItems(controls) ? errors::SubscriptOutOfRange()
                                            : errors::NoSuchMember();
        const std::optional<QString> name = host::Name(C);
        // Records address controls by type and name, so one without a name is passed over and does
        // not end the walk.
        if (!name)
            continue;
        const quint32 g = table.add(C, host::TypeName(C), *name, host::Index(C));
        ControlTable::Group& group = table.group(g);
        const ControlKind& kind = table.kind(group);
        // The flag belongs to the group: one control that can take the text sets it, and the rest
        // are then not asked. Others in the group may still refuse, which is why apply looks at
        // the result of setText.
        if (!group.canText && host::CanSetText(C, kind.text))
            group.canText = true;
        // The same field is read in two ways: as the name of a collection to count, or as the name
        // of a member that holds the number of tabs. A count that cannot be had becomes 0, so
        // every item number is then reported missing.
        if (kind.items == Items::Collection)
            table.noteItemCount(g, host::Count(host::Object(C, kind.collection)).value_or(0));
        else if (kind.items == Items::TabCaption)
            table.noteItemCount(g, host::Integer(C, kind.collection).value_or(0));
    }
    return std::nullopt;
}

} // namespace

std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file, TextSink& sink,
                                 LoadReport* report)
{
    // Not used by name below; declared first so that it lives through all the host calls that
    // follow.
    const host::MemberCache members;
    RecordCursor cursor(file.bytes(), file.start());
    std::optional<Record> record = cursor.next();
    // The window is not touched when the file has no record: n is then 0 and the result is no
    // failure, whatever Frm is.
    QObject* controls = record ? host::Object(Frm, "Controls") : nullptr;
    const std::optional<int> n = record ? host::Count(controls) : 0;
    ControlTable table(n.value_or(0));
    Reading reading(file, table);
    std::optional<Failure> failure = n ? std::nullopt : std::optional(errors::NoSuchMember());
    if (record && n) {
        // A failure here is kept for the caller but does not end the work: the records are still
        // taken and applied to the controls gathered so far.
        failure = Gather(controls, *n, table);
        // Belongs between the last add and the first take, which looks up groups and elements.
        table.indexMembers();
        for (; record; record = cursor.next())
            reading.take(*record);
        reading.settle();
        reading.apply(sink);
    } else {
        // Nothing to apply, or nowhere to apply it: the records are still told of.
        for (; record; record = cursor.next())
            reading.take(*record);
    }
    // Filled in on failure too. By now the cursor has run to the end, so firstOutside covers the
    // whole file.
    if (report)
        *report = reading.report(cursor.firstOutside());
    return failure;
}

std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file, LoadReport* report)
{
    HostSink sink;
    return ApplyFile(Frm, file, sink, report);
}

std::optional<Failure> ApplyText(QObject* Frm, const QString& text)
{
    // The temporary FileText lives until the call returns, long enough for the references and
    // views that Reading keeps into it.
    return ApplyFile(Frm, FileText::FromText(text));
}

} // namespace verbaris::file
