#include "HostModel.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace verbaris::host {

namespace {

QVariant Read(const QObject* object, const char* member)
{
    if (!object || object->metaObject()->indexOfProperty(member) < 0)
        throw errors::NoSuchMember();
    return object->property(member);
}

void RequireMethod(const QObject* object, const char* signature)
{
    if (!object || object->metaObject()->indexOfMethod(signature) < 0)
        throw errors::NoSuchMember();
}

} // namespace

QString TypeName(const QObject* control)
{
    if (control->metaObject()->indexOfProperty("TypeName") >= 0)
        return control->property("TypeName").toString();
    const QString className = QString::fromLatin1(control->metaObject()->className());
    return className.section("::", -1);
}

QString Name(const QObject* control)
{
    return Read(control, "Name").toString();
}

int16_t Index(const QObject* control)
{
    if (!control || control->metaObject()->indexOfProperty("Index") < 0)
        throw errors::NotAnArray();
    const QVariant index = control->property("Index");
    if (!index.isValid() || index.isNull())
        throw errors::NotAnArray();
    return int16_t(index.toInt());
}

QString Text(const QObject* object, const char* member)
{
    return Read(object, member).toString();
}

void SetText(QObject* object, const char* member, const QString& value)
{
    const int at = object ? object->metaObject()->indexOfProperty(member) : -1;
    if (at < 0 || !object->metaObject()->property(at).isWritable())
        throw errors::NoSuchMember();
    object->setProperty(member, value);
}

int Integer(const QObject* object, const char* member)
{
    bool ok = false;
    const int value = Read(object, member).toInt(&ok);
    if (!ok)
        throw errors::NoSuchMember();
    return value;
}

QObject* Object(const QObject* object, const char* member)
{
    auto* found = Read(object, member).value<QObject*>();
    if (!found)
        throw errors::NoSuchMember();
    return found;
}

int Count(const QObject* collection)
{
    return Integer(collection, "Count");
}

QObject* Item(const QObject* collection, int i)
{
    RequireMethod(collection, "Item(int)");
    QObject* item = nullptr;
    QMetaObject::invokeMethod(const_cast<QObject*>(collection), "Item", Qt::DirectConnection,
                              Q_RETURN_ARG(QObject*, item), Q_ARG(int, i));
    if (!item)
        throw errors::SubscriptOutOfRange();
    return item;
}

QString TabCaption(QObject* control, int K)
{
    RequireMethod(control, "TabCaption(int)");
    if (K < 0 || K >= Integer(control, "Tabs"))
        throw errors::SubscriptOutOfRange();
    QString caption;
    QMetaObject::invokeMethod(control, "TabCaption", Qt::DirectConnection,
                              Q_RETURN_ARG(QString, caption), Q_ARG(int, K));
    return caption;
}

void SetTabCaption(QObject* control, int K, const QString& value)
{
    RequireMethod(control, "setTabCaption(int,QString)");
    if (K < 0 || K >= Integer(control, "Tabs"))
        throw errors::SubscriptOutOfRange();
    QMetaObject::invokeMethod(control, "setTabCaption", Qt::DirectConnection, Q_ARG(int, K),
                              Q_ARG(QString, value));
}

} // namespace verbaris::host
