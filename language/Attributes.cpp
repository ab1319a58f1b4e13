#include "Attributes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>

#include <sys/xattr.h>
#include <unistd.h>

namespace verbaris::file {

namespace {

// The names of the file's extended attributes; empty where the file system has none. False
// when they cannot be listed.
bool Names(int fd, QList<QByteArray>& names)
{
    names.clear();
    QByteArray list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        if (size == 0)
            return true;
        list.resize(qsizetype(size));
        const ssize_t got = ::flistxattr(fd, list.data(), size_t(list.size()));
        if (got >= 0) {
            list.truncate(qsizetype(got));
            break;
        }
        if (errno != ERANGE)
            return false;
    }
    for (const QByteArray& name : list.split('\0'))
        if (!name.isEmpty())
            names.append(name);
    return true;
}

bool Value(int fd, const QByteArray& name, QByteArray& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        value.resize(qsizetype(size));
        const ssize_t got = ::fgetxattr(fd, name.constData(), value.data(), size_t(value.size()));
        if (got >= 0) {
            value.truncate(qsizetype(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool CopyAttributes(int oldFd, int newFd)
{
    QList<QByteArray> names, made;
    if (!Names(oldFd, names) || !Names(newFd, made))
        return false;
    QByteArray value;
    for (const QByteArray& name : names)
        if (!Value(oldFd, name, value) ||
            ::fsetxattr(newFd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    // What the new file was given on its own, such as an ACL from the folder's default one,
    // would let others in where the old file did not.
    for (const QByteArray& name : made)
        if (!names.contains(name) && ::fremovexattr(newFd, name.constData()) != 0)
            return false;
    return true;
}

} // namespace

bool CarryOver(int oldFd, int newFd, const struct stat& old)
{
    struct stat st;
    if (::fstat(newFd, &st) != 0)
        return false;
    if ((st.st_uid != old.st_uid || st.st_gid != old.st_gid) &&
        ::fchown(newFd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears some attributes (file capabilities).
    if (!CopyAttributes(oldFd, newFd) || ::fchmod(newFd, old.st_mode & 07777) != 0)
        return false;
    // The set-group-ID bit, for one, may be dropped without a word.
    return ::fstat(newFd, &st) == 0 && st.st_uid == old.st_uid && st.st_gid == old.st_gid &&
           (st.st_mode & 07777) == (old.st_mode & 07777);
}

} // namespace verbaris::file
