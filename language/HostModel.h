#pragma once

#include "Failure.h"

#include <QString>

#include <memory>
#include <optional>

class QObject;

// The members of a host window and its controls, reached by name at run time so that one
// component serves every window. A member the object lacks gives an empty result: the callers
// decide whether that is a failure (Save) or a record to skip (Load).
namespace verbaris::host {

using verbaris::Failure;
namespace errors = verbaris::errors;

// While one lives, each member is looked up once per class on this thread: the controls of an
// array share a class, and a window may hold thousands of them. Load and Save keep one for
// their call, so nothing is remembered between calls. Member names are the callers' literals.
class MemberCache
{
public:
    MemberCache();
    ~MemberCache();
    MemberCache(const MemberCache&) = delete;
    MemberCache& operator=(const MemberCache&) = delete;

    struct Found;

private:
    std::unique_ptr<Found> m_found;
    Found* m_outer; // a cache made inside another's call gives that one's lookups back
};

// The control's type name, such as "Label": its TypeName property, else its class name
// without namespaces.
QString TypeName(const QObject* control);
std::optional<QString> Name(const QObject* control);
// The control's place in its control array. Empty for a control outside any array: one without
// Index, or whose Index is empty, no whole number, or negative.
std::optional<int> Index(const QObject* control);

std::optional<QString> Text(const QObject* object, const char* member);
// False when the object has no such member or cannot write it.
bool SetText(QObject* object, const char* member, const QString& value);
// Whether SetText would write the member.
bool CanSetText(const QObject* object, const char* member);
std::optional<int> Integer(const QObject* object, const char* member);
// Null when the member is missing or holds no object.
QObject* Object(const QObject* object, const char* member);

// Collections: Count and Item(i).
std::optional<int> Count(const QObject* collection);
bool HasItems(const QObject* collection);
// Null when the collection has no Item(int) or no item i.
QObject* Item(const QObject* collection, int i);

// A tabbed dialog's TabCaption(K), K from 0 to Tabs - 1.
bool HasTabCaptions(const QObject* control);
std::optional<QString> TabCaption(QObject* control, int K);
bool SetTabCaption(QObject* control, int K, const QString& value);
// Whether SetTabCaption would write tab K.
bool CanSetTabCaption(const QObject* control, int K);

} // namespace verbaris::host
