#include "HostModel.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace verbaris::host {

namespace {

std::optional<QVariant> Read(const QObject* object, const char* member)
{
    if (!object || object->metaObject()->indexOfProperty(member) < 0)
        return std::nullopt;
    return object->property(member);
}

bool HasMethod(const QObject* object, const char* signature)
{
    return object && object->metaObject()->indexOfMethod(signature) >= 0;
}

bool InTabRange(const QObject* control, int K)
{
    const std::optional<int> tabs = Integer(control, "Tabs");
    return tabs && K >= 0 && K < *tabs;
}

} // namespace

QString TypeName(const QObject* control)
{
    if (const std::optional<QVariant> typeName = Read(control, "TypeName"))
        return typeName->toString();
    const QString className = QString::fromLatin1(control->metaObject()->className());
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
    const std::optional<QVariant> text = Read(object, member);
    return text ? std::optional(text->toString()) : std::nullopt;
}

bool SetText(QObject* object, const char* member, const QString& value)
{
    const int at = object ? object->metaObject()->indexOfProperty(member) : -1;
    if (at < 0 || !object->metaObject()->property(at).isWritable())
        return false;
    object->setProperty(member, value);
    return true;
}

std::optional<int> Integer(const QObject* object, const char* member)
{
    const std::optional<QVariant> value = Read(object, member);
    bool ok = false;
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
    return HasMethod(collection, "Item(int)");
}

QObject* Item(const QObject* collection, int i)
{
    if (!HasItems(collection))
        return nullptr;
    QObject* item = nullptr;
    QMetaObject::invokeMethod(const_cast<QObject*>(collection), "Item", Qt::DirectConnection,
                              Q_RETURN_ARG(QObject*, item), Q_ARG(int, i));
    return item;
}

bool HasTabCaptions(const QObject* control)
{
    return HasMethod(control, "TabCaption(int)");
}

std::optional<QString> TabCaption(QObject* control, int K)
{
    if (!HasTabCaptions(control) || !InTabRange(control, K))
        return std::nullopt;
    QString caption;
    QMetaObject::invokeMethod(control, "TabCaption", Qt::DirectConnection,
                              Q_RETURN_ARG(QString, caption), Q_ARG(int, K));
    return caption;
}

bool SetTabCaption(QObject* control, int K, const QString& value)
{
    if (!HasMethod(control, "setTabCaption(int,QString)") || !InTabRange(control, K))
        return false;
    QMetaObject::invokeMethod(control, "setTabCaption", Qt::DirectConnection, Q_ARG(int, K),
                              Q_ARG(QString, value));
    return true;
}

} // namespace verbaris::host
