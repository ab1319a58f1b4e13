#pragma once

#include <cstdint>

#include <QString>

class QObject;

// The members of a host window and its controls, reached by name at run time so that one
// component serves every window. Each function throws Failure when the member is missing.
namespace verbaris::host {

struct Failure
{
    int32_t number;
    QString description;
};

namespace errors {
inline Failure SubscriptOutOfRange()
{
    return {9, "Subscript out of range"};
}
inline Failure FileNotFound()
{
    return {53, "File not found"};
}
inline Failure PermissionDenied()
{
    return {70, "Permission denied"};
}
inline Failure PathFileAccess()
{
    return {75, "Path/File access error"};
}
inline Failure PathNotFound()
{
    return {76, "Path not found"};
}
inline Failure NotAnArray()
{
    return {343, "Object not an array"};
}
inline Failure NoSuchMember()
{
    return {438, "Object doesn't support this property or method"};
}
} // namespace errors

// The control's type name, such as "Label": its TypeName property, else its class name.
QString TypeName(const QObject* control);
QString Name(const QObject* control);
// Fails with 343 on a control outside any control array.
int16_t Index(const QObject* control);

QString Text(const QObject* object, const char* member);
void SetText(QObject* object, const char* member, const QString& value);
int Integer(const QObject* object, const char* member);
QObject* Object(const QObject* object, const char* member);

// Collections: Count and Item(i).
int Count(const QObject* collection);
QObject* Item(const QObject* collection, int i);

// A tabbed dialog's TabCaption(K).
QString TabCaption(QObject* control, int K);
void SetTabCaption(QObject* control, int K, const QString& value);

} // namespace verbaris::host
