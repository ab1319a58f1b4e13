#include "HostModel.h"

#include <QByteArrayView>
#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <array>

namespace verbaris::host {

// A property as looked up once: what each read or write would otherwise ask it again.
struct FoundProperty
{
    explicit FoundProperty(const QMetaProperty& p)
        : property(p), index(p.propertyIndex()), type(p.metaType()), writable(p.isWritable())
    {
    }
    QMetaProperty property;
    int index; // among all of the class's properties
    QMetaType type;
    bool writable;
};

struct MemberCache::Found
{
    // Member names are the callers' literals: known by their address, which is cheaper to hash
    // than their letters. The same name at another address only takes an entry of its own.
    struct Key
    {
        const QMetaObject* type;
        const char* member;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.type, key.member);
        }
    };
    template <class Member> struct Recent
    {
        Key key{nullptr, nullptr};
        std::optional<Member> found;
    };
    // Looked at before the hash: the controls of a window mostly share a few classes.
    template <class Member> struct Table
    {
        QHash<Key, std::optional<Member>> all;
        std::array<Recent<Member>, 8> recent;
    };
    Table<FoundProperty> properties;
    Table<QMetaMethod> methods;
};

namespace {

// Points at the cache in use on this thread, null when none lives. It doesn't own what it points
// at.
thread_local MemberCache::Found* t_found = nullptr;

// Looks the member up in the object's class, once per class while a MemberCache lives.
template <class Member, class Meta>
std::optional<Member> Lookup(MemberCache::Found::Table<Member>* cache, const QObject* object,
                             const char* member, int (QMetaObject::*indexOf)(const char*) const,
                             Meta (QMetaObject::*at)(int) const)
{
    if (!object)
        return std::nullopt;
    const QMetaObject* type = object->metaObject();
    auto find = [&]() -> std::optional<Member> {
        const int index = (type->*indexOf)(member);
        return index < 0 ? std::nullopt : std::optional(Member((type->*at)(index)));
    };
    if (!cache)
        return find();
    const MemberCache::Found::Key key{type, member};
    const auto slot = (quintptr(member) >> 2 ^ quintptr(type) >> 4) % cache->recent.size();
    MemberCache::Found::Recent<Member>& recent = cache->recent[slot];
    if (recent.key == key)
        return recent.found;
    auto found = cache->all.constFind(key);
    if (found == cache->all.constEnd())
        found = cache->all.insert(key, find());
    recent = {key, *found};
    return *found;
}

std::optional<FoundProperty> Property(const QObject* object, const char* member)
{
    return Lookup<FoundProperty>(t_found ? &t_found->properties : nullptr, object, member,
                                 &QMetaObject::indexOfProperty, &QMetaObject::property);
}

std::optional<QVariant> Read(const QObject* object, const char* member)
{
    const std::optional<FoundProperty> found = Property(object, member);
    return found ? std::optional(found->property.read(object)) : std::nullopt;
}

// A property of type T read as QMetaProperty::read reads it, without a QVariant to make and
// convert: the names, texts and indexes a window has are mostly QString and int properties.
// Empty when the object has no such member; a member of another type comes through QVariant.
template <class T> bool ReadDirect(const QObject* object, const FoundProperty& property, T& value)
{
    if (property.type != QMetaType::fromType<T>())
        return false;
    QVariant direct; // where a host that answers on its own (status set) puts the value
    int status = -1;
    void* argv[] = {&value, &direct, &status};
    QMetaObject::metacall(const_cast<QObject*>(object), QMetaObject::ReadProperty, property.index,
                          argv);
    if (status != -1)
        value = direct.value<T>();
    else if (argv[0] != &value) // the host gave a pointer to its own
        value = *static_cast<const T*>(argv[0]);
    return true;
}

std::optional<QString> ReadString(const QObject* object, const char* member)
{
    const std::optional<FoundProperty> property = Property(object, member);
    if (!property)
        return std::nullopt;
    QString value;
    if (!ReadDirect(object, *property, value))
        return property->property.read(object).toString();
    return value;
}

std::optional<QMetaMethod> Method(const QObject* object, const char* signature)
{
    return Lookup<QMetaMethod>(t_found ? &t_found->methods : nullptr, object, signature,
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
    if (std::optional<QString> typeName = ReadString(control, "TypeName"))
        return *std::move(typeName);
    const QString className = QString::fromLatin1(control->metaObject()->className());
    return className.section("::", -1);
}

std::optional<QString> Name(const QObject* control)
{
    return ReadString(control, "Name");
}

std::optional<int> Index(const QObject* control)
{
    const std::optional<FoundProperty> property = Property(control, "Index");
    if (!property)
        return std::nullopt;
    if (int direct = -1; ReadDirect(control, *property, direct))
        return direct < 0 ? std::nullopt : std::optional(direct);
    const std::optional<QVariant> index = property->property.read(control);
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
    return ReadString(object, member);
}

bool SetText(QObject* object, const char* member, const QString& value)
{
    const std::optional<FoundProperty> property = Property(object, member);
    if (!property || !property->writable)
        return false;
    if (property->type != QMetaType::fromType<QString>()) {
        property->property.write(object, value);
        return true;
    }
    // As QMetaProperty::write writes a value of the property's own type.
    QVariant carried(value);
    int status = -1;
    int flags = 0;
    void* argv[] = {carried.data(), &carried, &status, &flags};
    QMetaObject::metacall(object, QMetaObject::WriteProperty, property->index, argv);
    return true;
}

bool CanSetText(const QObject* object, const char* member)
{
    const std::optional<FoundProperty> property = Property(object, member);
    return property && property->writable;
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
    if (item->returnMetaType() != QMetaType::fromType<QObject*>()) {
        item->invoke(const_cast<QObject*>(collection), Qt::DirectConnection,
                     Q_RETURN_ARG(QObject*, found), Q_ARG(int, i));
        return found;
    }
    // As QMetaMethod::invoke calls a method on the caller's thread, without its checks of
    // types already known to fit. A slot or method of a dynamic object goes the long way.
    void* argv[] = {&found, &i};
    QMetaObject::metacall(const_cast<QObject*>(collection), QMetaObject::InvokeMetaMethod,
                          item->methodIndex(), argv);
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
