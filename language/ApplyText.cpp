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
    bool setText(QObject* C, const char* member, const QString& text) override
    {
        return host::SetText(C, member, text);
    }
    void setItem(QObject* C, const ControlKind& kind, int K, const QString& text) override
    {
        if (kind.items == Items::Collection)
            host::SetText(host::Item(host::Object(C, kind.collection), K), "Caption", text);
        else
            host::SetTabCaption(C, K, text);
    }
};

// Where a text ends: a plain record's REST and an indexed record's VALUE at the next DLE CR LF,
// a text of a list of pairs at its DLE.
enum class Ends
{
    AtRecordEnd,
    AtDle
};

Ends TextEnd(const ControlKind& kind)
{
    return kind.items == Items::None ? Ends::AtRecordEnd : Ends::AtDle;
}

// One pass over the file gives each group the texts it takes; then every control takes its own.
class Reading
{
public:
    // The cursor stands after the first record.
    Reading(const FileText& file, const RecordCursor& cursor, ControlTable& table)
        : m_file(file), m_bytes(file.bytes()), m_cursor(cursor), m_table(table)
    {
    }

    std::optional<Record> next() { return m_cursor.next(); }
    void take(const Record& record);
    void apply(TextSink& sink);

private:
    void takePairs(ControlTable::Group& group, quint32 g, FieldReader& fields, int number);
    void putNumbered(const ControlTable::Group& group, quint32 g, int N, quint32 start);
    QString text(quint32 start, Ends ends);
    void applyItems(TextSink& sink, QObject* C, const ControlKind& kind, const LastTexts& texts);

    const FileText& m_file;
    QByteArrayView m_bytes;
    RecordCursor m_cursor;
    ControlTable& m_table;
    QString m_type, m_name; // kept from record to record
};

void Reading::take(const Record& record)
{
    m_file.textInto(m_type, record.type, record.p1);
    m_file.textInto(m_name, record.p1 + 1, record.p2);
    const std::optional<quint32> g = m_table.findGroup(m_type, m_name);
    if (!g)
        return;
    ControlTable::Group& group = m_table.group(*g);
    const ControlKind& kind = m_table.kind(group);
    if (WritesItemList(kind) && m_bytes.sliced(record.fields()).startsWith("\r\n"))
        return; // an item list without items
    if (!record.endedProperly())
        return;
    const QByteArrayView rest = m_bytes.sliced(record.fields(), record.restEnd - record.fields());
    if (!StartsWithDigit(rest)) {
        // Only the first counts: a control either takes it, or lacks the member it sets and
        // then takes no later one either.
        if (group.plain == NoText)
            group.plain = quint32(record.fields());
        return;
    }
    // What Save writes for a text led by a digit: no control outside an array takes it as a
    // number, so reading it as plain takes nothing away from them.
    if (!WritesItemList(kind) && !rest.contains(DleByte) && m_table.digitPlain(*g) == NoText)
        m_table.setDigitPlain(*g, quint32(record.fields()));
    FieldReader fields(m_bytes, record.fields());
    // There is a first field: the DLE that ends the record closes it at the latest.
    const FieldReader::Field first = *fields.next();
    const std::optional<int> number =
        FieldNumber(m_bytes.sliced(first.from, first.end - first.from));
    if (!number)
        return;
    if (kind.items == Items::None) {
        if (m_cursor.recordEnd(first.end + 1) >= 0)
            putNumbered(group, *g, *number, quint32(first.end + 1));
        return;
    }
    takePairs(group, *g, fields, *number);
}

// An item list: pairs of number and text until a text's DLE is followed by CR LF.
void Reading::takePairs(ControlTable::Group& group, quint32 g, FieldReader& fields, int number)
{
    const bool items = WritesItemList(m_table.kind(group));
    for (;;) {
        const std::optional<FieldReader::Field> text = fields.next();
        if (!text)
            return;
        if (items) {
            ControlTable::ItemTexts& texts = m_table.itemTexts(g);
            (group.plain == NoText ? texts.before : texts.after).put(number, quint32(text->from));
        } else {
            putNumbered(group, g, number, quint32(text->from));
        }
        if (text->endsRecord)
            return;
        const std::optional<FieldReader::Field> next = fields.next();
        const std::optional<int> n =
            next ? FieldNumber(m_bytes.sliced(next->from, next->end - next->from)) : std::nullopt;
        if (!n)
            return;
        number = *n;
    }
}

// A numbered text for the members of the group whose index is N.
void Reading::putNumbered(const ControlTable::Group& group, quint32 g, int N, quint32 start)
{
    if (ControlTable::Numbered* members = m_table.numbered(g, N))
        (group.plain == NoText ? members->before : members->after) = start;
}

QString Reading::text(quint32 start, Ends ends)
{
    const qsizetype end =
        ends == Ends::AtDle ? m_bytes.indexOf(DleByte, start) : m_cursor.recordEnd(start);
    return m_file.text(start, end);
}

void Reading::applyItems(TextSink& sink, QObject* C, const ControlKind& kind,
                         const LastTexts& texts)
{
    texts.forEach(
        [&](int K, quint32 start) { sink.setItem(C, kind, K, text(start, Ends::AtDle)); });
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
        const auto plain = [&](quint32 start) {
            return start != NoText && sink.setText(C, kind.text, text(start, Ends::AtRecordEnd));
        };
        if (WritesItemList(kind)) {
            const ControlTable::ItemTexts* items = m_table.findItemTexts(member.group);
            if (items)
                applyItems(sink, C, kind, items->before);
            if (!plain(group.plain) && items)
                applyItems(sink, C, kind, items->after);
            continue;
        }
        if (member.index < 0) {
            plain(group.plain != NoText ? group.plain : m_table.digitPlain(member.group));
            continue;
        }
        const ControlTable::Numbered& numbered = *m_table.numbered(member.group, member.index);
        const Ends ends = TextEnd(kind);
        if (numbered.before != NoText)
            sink.setText(C, kind.text, text(numbered.before, ends));
        if (!plain(group.plain) && numbered.after != NoText)
            sink.setText(C, kind.text, text(numbered.after, ends));
    }
}

// Walks Controls. A control that cannot be had stops the walk with a failure; those before it
// still take their texts.
std::optional<Failure> Gather(const QObject* controls, int n, ControlTable& table)
{
    for (int i = 0; i < n; ++i) {
        QObject* C = host::Item(controls, i);
        if (!C)
            return host::HasItems(controls) ? errors::SubscriptOutOfRange()
                                            : errors::NoSuchMember();
        if (const std::optional<QString> name = host::Name(C))
            table.add(C, host::TypeName(C), *name, host::Index(C));
    }
    return std::nullopt;
}

} // namespace

std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file, TextSink& sink)
{
    const host::MemberCache members;
    RecordCursor cursor(file.bytes(), file.start());
    std::optional<Record> record = cursor.next();
    if (!record)
        return std::nullopt;
    QObject* controls = host::Object(Frm, "Controls");
    const std::optional<int> n = host::Count(controls);
    if (!n)
        return errors::NoSuchMember();

    ControlTable table(*n);
    Reading reading(file, cursor, table);
    const std::optional<Failure> failure = Gather(controls, *n, table);
    table.indexMembers();
    for (; record; record = reading.next())
        reading.take(*record);
    reading.apply(sink);
    return failure;
}

std::optional<Failure> ApplyFile(QObject* Frm, const FileText& file)
{
    HostSink sink;
    return ApplyFile(Frm, file, sink);
}

std::optional<Failure> ApplyText(QObject* Frm, const QString& text)
{
    return ApplyFile(Frm, FileText::FromText(text));
}

} // namespace verbaris::file
