#include "LanguageFile.h"

#include "ControlKind.h"
#include "HostModel.h"

#include <QObject>

namespace verbaris::file {

namespace {

// Reads the members Save needs; the first one missing becomes the failure that ends Save.
class Reader
{
public:
    std::optional<Failure> failure;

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
    void fail(const Failure& f)
    {
        if (!failure)
            failure = f;
    }

private:
    template <class T> T orFail(const std::optional<T>& value, const Failure& f)
    {
        if (!value)
            fail(f);
        return value.value_or(T{});
    }
};

QString ItemList(Reader& read, QObject* C, const ControlKind& kind)
{
    QString items;
    auto item = [&items](int K, const QString& value) {
        items += QString::number(K) + DLE + value + DLE;
    };
    if (kind.items == Items::TabCaption) {
        const int tabs = read.integer(C, kind.collection);
        for (int K = kind.firstItem; K < tabs + kind.firstItem && !read.failure; ++K)
            item(K, read.tabCaption(C, K));
        return items;
    }
    QObject* list = read.object(C, kind.collection);
    for (int K = kind.firstItem; !read.failure && K < read.count(list) + kind.firstItem; ++K) {
        QObject* entry = read.item(list, K);
        if (entry)
            item(K, read.text(entry, "Caption"));
    }
    return items;
}

QString Value(Reader& read, QObject* C, const ControlKind& kind)
{
    QString value;
    if (const std::optional<int> index = host::Index(C)) {
        // Files carry an index as a 16-bit number.
        if (*index > 32767)
            read.fail(errors::Overflow());
        value = QString::number(*index) + DLE;
    }
    return value + read.text(C, kind.text) + DLE;
}

} // namespace

SaveResult SaveText(QObject* Frm)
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
        const QString T = host::TypeName(C).toUpper();
        const ControlKind& kind = KindOf(T);
        if (!kind.written)
            continue;
        QString body = read.text(C, "Name") + DLE;
        body += WritesItemList(kind) ? ItemList(read, C, kind) : Value(read, C, kind);
        output += Marker + T + DLE + body + "\r\n";
    }
    return {output, read.failure};
}

} // namespace verbaris::file
