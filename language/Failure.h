#pragma once

#include <QString>

#include <cstdint>

// Why a call of the component failed: a run-time error number and its text, as the host sees
// them in ErrorInfo and in Save's message.
namespace verbaris {

struct Failure
{
    int32_t number;
    QString description;
};

namespace errors {
// Static text: made while memory is short, it must not need any.
inline Failure OutOfMemory()
{
    return {7, QStringLiteral("Out of memory")};
}
inline Failure Overflow()
{
    return {6, "Overflow"};
}
inline Failure SubscriptOutOfRange()
{
    return {9, "Subscript out of range"};
}
inline Failure FileNotFound()
{
    return {53, "File not found"};
}
inline Failure DeviceIO()
{
    return {57, "Device I/O error"};
}
inline Failure DiskFull()
{
    return {61, "Disk full"};
}
inline Failure PermissionDenied()
{
    return {70, "Permission denied"};
}
inline Failure PathFileAccess()
{
    return {75, "Path/File access error"};
}
// What a write on a read-only mount meets: no right of the file's would let it.
inline Failure ReadOnlyFileSystem()
{
    return {75, "Read-only file system"};
}
inline Failure PathNotFound()
{
    return {76, "Path not found"};
}
// A text the file cannot give back as it is; the detail names the control and the reason.
inline Failure InvalidPropertyValue(const QString& detail)
{
    return {380, "Invalid property value: " + detail};
}
// Something the component did not foresee went wrong inside it; the call did nothing more.
inline Failure Internal()
{
    return {51, "Internal error"};
}
inline Failure NoSuchMember()
{
    return {438, "Object doesn't support this property or method"};
}

// The failure with the file it met, for the programmer reading it: "Permission denied: /a/b".
inline Failure OnFile(Failure failure, const QString& path)
{
    failure.description += ": " + path;
    return failure;
}
} // namespace errors

// Why Load skipped a record: the number its report gives.
namespace skips {
inline constexpr int32_t UnknownType = 13;    // "Type mismatch"
inline constexpr int32_t Malformed = 321;     // "Invalid file format"
inline constexpr int32_t NoElement = 340;     // "Control array element doesn't exist"
inline constexpr int32_t InvalidText = 380;   // "Invalid property value"
inline constexpr int32_t NoMember = 438;      // "Object doesn't support this property or method"
inline constexpr int32_t TakenBefore = 457;   // "This key is already associated with an element"
inline constexpr int32_t NoSuchControl = 730; // "Control not found"
} // namespace skips

} // namespace verbaris
