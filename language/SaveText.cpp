/*
 * Builds the text of a language file from the controls of a window. SaveText takes the result of
 * the quick walk if there is one and otherwise runs CheckedSaveText, which writes one record per
 * control, encodes the whole and reads the bytes back against the texts it saved. A Reader goes
 * through that walk and holds its state: the first failure, which makes the loops stop, and the
 * list of saved texts that the read-back compares.
 */
#include "LanguageFile.h"

#include "ControlKind.h"
#include "HostModel.h"
#include "QuickSave.h"
#include "RecordCursor.h"
#include "SaveCheck.h"

#include <QObject>

namespace verbaris::file {

namespace {

// Reads the members Save needs; the first one missing, or the first text a file cannot carry,
// becomes the failure that ends Save. Every text read is kept for the read-back.
class Reader
{
public:
    std::optional<Failure> failure;
    QList<SavedText> saved;

    QString text(const QObject* object, const char* member)
    {
        return orFail(host::Text(object, member), errors::NoSuchMember());
    }
    int count(const QObject* collection)
    {
        return orFail(host::Count(collection), errors::NoSuchMember());
    }
    int integer(const QObject* object, const char* member)
    {
        return orFail(host::Integer(object, member), errors::NoSuchMember());
    }
    QObject* object(const QObject* object, const char* member)
    {
        QObject* found = host::Object(object, member);
        if (!found)
            fail(errors::NoSuchMember());
        return found;
    }
    QObject* item(const QObject* collection, int i)
    {
        QObject* found = host::Item(collection, i);
        if (!found)
            fail(host::HasItems(collection) ? errors::SubscriptOutOfRange()
                                            : errors::NoSuchMember());
        return found;
    }
    QString tabCaption(QObject* control, int K)
    {
        return orFail(host::TabCaption(control, K), host::HasTabCaptions(control)
                                                        ? errors::SubscriptOutOfRange()
                                                        : errors::NoSuchMember());
    }
    // Keeps a text read from C, once it is known the file can carry it.
    const QString& keep(SavedText s)
    {
        // The text is appended even after a failure, so that there is always a last element to
        // return. The reference points into the list and holds only until the next call of keep.
        if (!failure)
            if (const std::optional<Failure> f = Uncarriable(s))
                fail(*f);
        saved.append(std::move(s));
        return saved.last().text;
    }
    void fail(const Failure& f)
    {
        // Later failures are often just the result of the first, so the first one stays.
        if (!failure)
            failure = f;
    }

private:
    template <class T> T orFail(const std::optional<T>& value, const Failure& f)
    {
        if (!value)
            fail(f);
        // An empty value lets the caller finish its expression; the loops test failure before they
        // go on.
        return value.value_or(T{});
    }
};

// The control as a failure names it.
struct Named
{
    QObject* C;
    // SavedText keeps the address of this kind beyond the loop turn that made it, so it must refer
    // to an object that outlives the walk, not to a local copy.
    const ControlKind& kind;
    QString typeName;
    QString name;
    std::optional<int> index;

    SavedText text(int K, const char* member, QString value) const
    {
        return {C, &kind, typeName, name, index, K, member, std::move(value)};
    }
};

QString ItemList(Reader& read, const Named& c)
{
    QString items;
    auto item = [&](int K, const QString& value) {
        items += QString::number(K) + DLE + read.keep(c.text(K, "Caption", value)) + DLE;
    };
    const ControlKind& kind = c.kind;
    if (kind.items == Items::TabCaption) {
        // For these kinds the collection member is itself the number of tabs. With 3 tabs and a
        // firstItem of 1, K runs over 1, 2 and 3; with 0, over 0, 1 and 2.
        const int tabs = read.integer(c.C, kind.collection);
        for (int K = kind.firstItem; K < tabs + kind.firstItem && !read.failure; ++K)
            item(K, read.tabCaption(c.C, K));
        return items;
    }
    QObject* list = read.object(c.C, kind.collection);
    // The failure is tested before the count: list is null when the collection was missing, and
    // read.object has then already recorded that.
    for (int K = kind.firstItem; !read.failure && K < read.count(list) + kind.firstItem; ++K) {
        QObject* entry = read.item(list, K);
        if (entry)
            item(K, read.text(entry, "Caption"));
    }
    return items;
}

QString Value(Reader& read, const Named& c)
{
    QString value;
    if (c.index) {
        // Files carry an index as a 16-bit number.
        if (*c.index > 32767)
            read.fail(errors::Overflow());
        // The index goes before the text as a field of its own: index 2 and text "Ok" give "2" DLE
        // "Ok" DLE, which Load reads as one number/text pair.
        value = QString::number(*c.index) + DLE;
    }
    const QString text = read.text(c.C, c.kind.text);
    return value + read.keep(c.text(-1, c.kind.text, text)) + DLE;
}

} // namespace

SaveResult CheckedSaveText(QObject* Frm)
{
    const host::MemberCache members;
    Reader read;
    QObject* controls = read.object(Frm, "Controls");
    const int n = controls ? read.count(controls) : 0;
    QString output;
    for (int i = 0; i < n && !read.failure; ++i) {
        QObject* C = read.item(controls, i);
        if (!C)
            break;
        const QString typeName = host::TypeName(C);
        const QString T = typeName.toUpper();
        const ControlKind& kind = KindOf(T);
        // Skipped before Name is read, so a control of a kind that is not written cannot make Save
        // fail over its name.
        if (!kind.written)
            continue;
        const QString name = read.text(C, "Name");
        const Named control{C, kind, typeName, name, host::Index(C)};
        // A name holding a DLE would end its field early, so it goes through the same check as the
        // texts.
        read.keep(control.text(-1, "Name", name));
        QString body = name + DLE;
        body += WritesItemList(kind) ? ItemList(read, control) : Value(read, control);
        // TYPE is written in upper case, while failures show typeName as the control gives it.
        output += Marker + T + DLE + body + "\r\n";
    }
    if (read.failure)
        return {output, {}, read.failure};
    QByteArray bytes = EncodeFile(output);
    // Must run before bytes is moved into the result. The bytes are returned even if this fails,
    // so failure has to be looked at before they are used.
    std::optional<Failure> failure = ReadBack(Frm, bytes, read.saved);
    return {output, std::move(bytes), failure};
}

SaveResult SaveText(QObject* Frm)
{
    if (std::optional<SaveResult> quick = QuickSaveText(Frm))
        return std::move(*quick);
    return CheckedSaveText(Frm);
}

} // namespace verbaris::file
