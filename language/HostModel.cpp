/*
 * Reaches properties and methods of Qt objects by name through their meta-objects, and reports a
 * missing member as an empty result. Reads, writes and calls all go through Lookup, which consults
 * the cache of the innermost living MemberCache on the thread, or asks the meta-object directly
 * when there is none. The collection and tab functions are built on these same steps and check
 * that a member exists before they invoke it.
 */
#include "HostModel.h"

#include <QByteArrayView>
#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace verbaris::host {

struct MemberCache::Found
{
    // The key compares the member name by content but doesn't own it, so the name's characters
    // must outlive the cache.
    struct Key
    {
        const QMetaObject* type;
        QByteArrayView member;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.type, key.member);
        }
    };
    // An empty optional records that the class lacks the member, so misses are remembered too.
    QHash<Key, std::optional<QMetaProperty>> properties;
    QHash<Key, std::optional<QMetaMethod>> methods;
};

namespace {

// Points at the cache in use on this thread, null when none lives. It doesn't own what it points
// at.
thread_local MemberCache::Found* t_found = nullptr;

// Looks the member up in the object's class, once per class while a MemberCache lives.
template <class Member>
std::optional<Member> Lookup(QHash<MemberCache::Found::Key, std::optional<Member>>* cache,
                             const QObject* object, const char* member,
                             int (QMetaObject::*indexOf)(const char*) const,
                             Member (QMetaObject::*at)(int) const)
{
    // A null object counts as one that lacks the member, so the functions built on this need no
    // null check of their own.
    if (!object)
        return std::nullopt;
    const QMetaObject* type = object->metaObject();
    auto find = [&]() -> std::optional<Member> {
        const int index = (type->*indexOf)(member);
        return index < 0 ? std::nullopt : std::optional((type->*at)(index));
    };
    if (!cache)
        return find();
    // The key is the class, not the object: a thousand labels of one class share one search for
    // "Caption".
    const MemberCache::Found::Key key{type, QByteArrayView(member)};
    if (const auto found = cache->constFind(key); found != cache->constEnd())
        return *found;
    return *cache->insert(key, find());
}

std::optional<QMetaProperty> Property(const QObject* object, const char* member)
{
    return Lookup(t_found ? &t_found->properties : nullptr, object, member,
                  &QMetaObject::indexOfProperty, &QMetaObject::property);
}

// Empty means no such property. A property that exists but holds nothing gives an invalid QVariant
// inside the optional, which Index tells apart.
std::optional<QVariant> Read(const QObject* object, const char* member)
{
    const std::optional<QMetaProperty> property = Property(object, member);
    return property ? std::optional(property->read(object)) : std::nullopt;
}

std::optional<QMetaMethod> Method(const QObject* object, const char* signature)
{
    return Lookup(t_found ? &t_found->methods : nullptr, object, signature,
                  &QMetaObject::indexOfMethod, &QMetaObject::method);
}

bool HasMethod(const QObject* object, const char* signature)
{
    return Method(object, signature).has_value();
}

bool InTabRange(const QObject* control, int K)
{
    // With Tabs at 3, K may be 0, 1 or 2. A control without a readable Tabs has no valid tab.
    const std::optional<int> tabs = Integer(control, "Tabs");
    return tabs && K >= 0 && K < *tabs;
}

} // namespace

// m_outer takes the previous cache before the body replaces it. Nested caches must therefore end
// in reverse order, on the thread that made them.
MemberCache::MemberCache() : m_found(std::make_unique<Found>()), m_outer(t_found)
{
    t_found = m_found.get();
}

MemberCache::~MemberCache()
{
    // Runs before m_found is freed, so t_found is never left pointing at the destroyed cache.
    t_found = m_outer;
}

QString TypeName(const QObject* control)
{
    // The control must not be null here: the fallback below reads its meta-object directly.
    if (const std::optional<QVariant> typeName = Read(control, "TypeName"))
        return typeName->toString();
    const QString className = QString::fromLatin1(control->metaObject()->className());
    // Section -1 is the last part: "ui::Label" gives "Label", and a name without "::" stays whole.
    return className.section("::", -1);
}

std::optional<QString> Name(const QObject* control)
{
    const std::optional<QVariant> name = Read(control, "Name");
    return name ? std::optional(name->toString()) : std::nullopt;
}

std::optional<int> Index(const QObject* control)
{
    const std::optional<QVariant> index = Read(control, "Index");
    if (!index || !index->isValid() || index->isNull())
        return std::nullopt;
    bool ok = false;
    const int value = index->toInt(&ok);
    // A negative Index is how a host says "not in an array" without dropping the member.
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

std::optional<QString> Text(const QObject* object, const char* member)
{
    // A member that exists but holds nothing gives an empty string, not an empty optional.
    const std::optional<QVariant> text = Read(object, member);
    return text ? std::optional(text->toString()) : std::nullopt;
}

bool SetText(QObject* object, const char* member, const QString& value)
{
    if (!CanSetText(object, member))
        return false;
    // The optional can be dereferenced because CanSetText has just found the property.
    Property(object, member)->write(object, value);
    return true;
}

bool CanSetText(const QObject* object, const char* member)
{
    const std::optional<QMetaProperty> property = Property(object, member);
    return property && property->isWritable();
}

std::optional<int> Integer(const QObject* object, const char* member)
{
    const std::optional<QVariant> value = Read(object, member);
    bool ok = false;
    // A missing member leaves ok false, so the 0 is never returned as if it had been read.
    const int number = value ? value->toInt(&ok) : 0;
    return ok ? std::optional(number) : std::nullopt;
}

QObject* Object(const QObject* object, const char* member)
{
    const std::optional<QVariant> value = Read(object, member);
    return value ? value->value<QObject*>() : nullptr;
}

std::optional<int> Count(const QObject* collection)
{
    return Integer(collection, "Count");
}

bool HasItems(const QObject* collection)
{
    // Qt looks methods up by normalized signature, so these strings carry no spaces or argument
    // names.
    return HasMethod(collection, "Item(int)");
}

QObject* Item(const QObject* collection, int i)
{
    const std::optional<QMetaMethod> item = Method(collection, "Item(int)");
    if (!item)
        return nullptr;
    QObject* found = nullptr;
    // The direct connection runs the call before invoke returns, so found is filled by then; it
    // stays null if the call can't be made. The cast is needed because invoke takes a non-const
    // object.
    item->invoke(const_cast<QObject*>(collection), Qt::DirectConnection,
                 Q_RETURN_ARG(QObject*, found), Q_ARG(int, i));
    return found;
}

bool HasTabCaptions(const QObject* control)
{
    return HasMethod(control, "TabCaption(int)");
}

std::optional<QString> TabCaption(QObject* control, int K)
{
    // Both checks come before the call, so the control is never asked for a tab outside 0 to Tabs
    // - 1.
    if (!HasTabCaptions(control) || !InTabRange(control, K))
        return std::nullopt;
    QString caption;
    QMetaObject::invokeMethod(control, "TabCaption", Qt::DirectConnection,
                              Q_RETURN_ARG(QString, caption), Q_ARG(int, K));
    return caption;
}

bool CanSetTabCaption(const QObject* control, int K)
{
    // The signature says QString even for a setter that takes const QString&, since normalizing
    // drops the const reference.
    return HasMethod(control, "setTabCaption(int,QString)") && InTabRange(control, K);
}

bool SetTabCaption(QObject* control, int K, const QString& value)
{
    if (!CanSetTabCaption(control, K))
        return false;
    QMetaObject::invokeMethod(control, "setTabCaption", Qt::DirectConnection, Q_ARG(int, K),
                              Q_ARG(QString, value));
    return true;
}

} // namespace verbaris::host
