#include "LanguageFile.h"

#include "ControlKind.h"
#include "HostModel.h"
#include "LastTexts.h"
#include "RecordCursor.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace verbaris::file {

namespace {

// What the file says to the controls of one TYPE and NAME. A control takes the first plain
// record of its name and nothing after it; the numbered texts before that record and, should
// the control lack the member the plain record sets, those after it.
struct Group
{
    const ControlKind* kind;
    LastTexts before;
    std::optional<QStringView> plain;
    LastTexts after;

    void take(int number, QStringView text) { (plain ? after : before).put(number, text); }
};

// An item list: pairs of number and text until a text's DLE is followed by CR LF.
void TakePairs(Group& group, FieldReader& fields, int number)
{
    for (;;) {
        const std::optional<FieldReader::Field> text = fields.next();
        if (!text)
            return;
        group.take(number, text->text);
        if (text->endsRecord)
            return;
        const std::optional<FieldReader::Field> next = fields.next();
        const std::optional<int> n = next ? FieldNumber(next->text) : std::nullopt;
        if (!n)
            return;
        number = *n;
    }
}

void Take(Group& group, const Record& record, RecordCursor& cursor)
{
    const QStringView buffer = cursor.buffer();
    if (WritesItemList(*group.kind) && buffer.mid(record.fields, 2) == u"\r\n")
        return; // an item list without items
    if (!record.endedProperly())
        return;
    if (!StartsWithDigit(*record.rest)) {
        // Only the first counts: a control either takes it, or lacks the member it sets and
        // then takes no later one either.
        if (!group.plain)
            group.plain = *record.rest;
        return;
    }
    FieldReader fields(buffer, record.fields);
    // There is a first field: the DLE that ends the record closes it at the latest.
    const std::optional<FieldReader::Field> first = fields.next();
    const std::optional<int> number = FieldNumber(first->text);
    if (!number)
        return;
    if (group.kind->items != Items::None) {
        TakePairs(group, fields, *number);
        return;
    }
    if (const std::optional<QStringView> text = cursor.upToRecordEnd(first->end + 1))
        group.take(*number, *text);
}

void SetItem(QObject* C, const ControlKind& kind, int K, QStringView text)
{
    if (kind.items == Items::Collection)
        host::SetText(host::Item(host::Object(C, kind.collection), K), "Caption", text.toString());
    else
        host::SetTabCaption(C, K, text.toString());
}

void ApplyNumbered(QObject* C, const ControlKind& kind, const LastTexts& texts)
{
    if (kind.items == Items::Collection || kind.items == Items::TabCaption) {
        texts.forEach([&](int K, QStringView text) { SetItem(C, kind, K, text); });
        return;
    }
    const std::optional<int> index = host::Index(C);
    const std::optional<QStringView> text = index ? texts.value(*index) : std::nullopt;
    if (text)
        host::SetText(C, kind.text, text->toString());
}

void Apply(QObject* C, const Group& group)
{
    ApplyNumbered(C, *group.kind, group.before);
    if (group.plain && host::SetText(C, group.kind->text, group.plain->toString()))
        return;
    ApplyNumbered(C, *group.kind, group.after);
}

// The window's controls by TYPE and NAME, in the window's order.
struct Groups
{
    QList<QString> keys; // what the views of groupOf point into
    QHash<QStringView, qsizetype> groupOf;
    QList<Group> groups;
    QList<std::pair<QObject*, qsizetype>> members;

    void add(QObject* C, const QString& T, const QString& name)
    {
        keys.append(T + DLE + name);
        auto found = groupOf.constFind(keys.last());
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(keys.last(), groups.size());
            groups.append(Group{&KindOf(T), {}, {}, {}});
        }
        members.append({C, *found});
    }
};

// Walks Controls. A control that cannot be had stops the walk with a failure; those before it
// still take their texts.
std::optional<Failure> Gather(const QObject* controls, int n, Groups& groups)
{
    for (int i = 0; i < n; ++i) {
        QObject* C = host::Item(controls, i);
        if (!C)
            return host::HasItems(controls) ? errors::SubscriptOutOfRange()
                                            : errors::NoSuchMember();
        if (const std::optional<QString> name = host::Name(C))
            groups.add(C, host::TypeName(C).toUpper(), *name);
    }
    return std::nullopt;
}

} // namespace

std::optional<Failure> ApplyText(QObject* Frm, const QString& buffer)
{
    const host::MemberCache members;
    RecordCursor cursor(buffer);
    std::optional<Record> record = cursor.next();
    if (!record)
        return std::nullopt;
    QObject* controls = host::Object(Frm, "Controls");
    const std::optional<int> n = host::Count(controls);
    if (!n)
        return errors::NoSuchMember();

    Groups groups;
    const std::optional<Failure> failure = Gather(controls, *n, groups);
    // One pass over the file: each record goes to the group of its TYPE and NAME.
    for (; record; record = cursor.next())
        if (const auto found = groups.groupOf.constFind(record->key);
            found != groups.groupOf.constEnd())
            Take(groups.groups[*found], *record, cursor);
    for (const auto& [C, group] : groups.members)
        Apply(C, groups.groups[group]);
    return failure;
}

} // namespace verbaris::file
