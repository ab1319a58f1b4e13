#include "LockedFile.h"

#include "SystemErrors.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verbaris::file {

namespace {

// As the kernel allows in one path.
constexpr int MostLinks = 40;
// A path renamed over again and again while a Save waits: it gives up rather than wait on.
constexpr int MostRelocks = 1000;

int Lock(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new file is made in a folder that exists and may be written.
void CheckFolder(const QString& final)
{
    const QString folder = QFileInfo(final).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw errors::PathNotFound();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        throw FromErrno(errno);
}

} // namespace

QString FinalPath(const QString& path)
{
    QString current = path;
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    for (int depth = 0; depth <= MostLinks; ++depth) {
        const ssize_t n =
            ::readlink(QFile::encodeName(current).constData(), target.data(), size_t(PATH_MAX));
        if (n < 0)
            return current; // no link: a file, or nothing yet
        const QString next = QFile::decodeName(target.left(n));
        current = next.startsWith('/') ? next : QFileInfo(current).path() + "/" + next;
    }
    throw errors::PathFileAccess();
}

LockedFile LockedFile::Open(const QString& path, Access access)
{
    const QString final = FinalPath(path);
    if (access == Access::Write)
        return OpenForWriting(final);
    const QByteArray native = QFile::encodeName(final);
    for (int attempt = 0; attempt < MostRelocks; ++attempt) {
        // Without blocking, so that a FIFO or a device fails at once instead of waiting.
        Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!file.isOpen())
            throw FromErrno(errno);
        LockedFile locked(final, std::move(file), true);
        locked.refresh();
        if (!S_ISREG(locked.m_st.st_mode))
            throw errors::PathFileAccess();
        if (Lock(locked.fd(), LOCK_SH) != 0)
            return locked; // a file system without locks: read as it is
        struct stat named;
        if (::stat(native.constData(), &named) == 0 && SameFile(named, locked.m_st))
            return locked;
    }
    throw errors::PathFileAccess();
}

LockedFile LockedFile::OpenForWriting(const QString& final)
{
    const QByteArray native = QFile::encodeName(final);
    for (int attempt = 0; attempt < MostRelocks; ++attempt) {
        struct stat named;
        if (::lstat(native.constData(), &named) != 0) {
            if (errno == ENOTDIR)
                throw errors::PathNotFound();
            if (errno != ENOENT)
                throw FromErrno(errno);
            CheckFolder(final);
            return LockedFile(final, Descriptor(-1), false);
        }
        // A folder, device, FIFO or socket is left alone, and never opened.
        if (!S_ISREG(named.st_mode))
            throw errors::PathFileAccess();
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        bool readable = true;
        Descriptor file(::open(native.constData(), O_RDWR | flags));
        if (!file.isOpen() && errno == EACCES) {
            readable = false;
            file = Descriptor(::open(native.constData(), O_WRONLY | flags));
        }
        if (!file.isOpen()) {
            if (errno == ENOENT || errno == ELOOP)
                continue; // replaced meanwhile: look again
            throw FromErrno(errno);
        }
        LockedFile locked(final, std::move(file), readable);
        if (Lock(locked.fd(), LOCK_EX) != 0 && errno != ENOLCK && errno != EOPNOTSUPP)
            throw FromErrno(errno);
        locked.refresh();
        if (::lstat(native.constData(), &named) == 0 && SameFile(named, locked.m_st)) {
            if (!S_ISREG(locked.m_st.st_mode))
                throw errors::PathFileAccess();
            return locked;
        }
    }
    throw errors::PathFileAccess();
}

void LockedFile::refresh()
{
    if (m_file.isOpen() && ::fstat(m_file.fd(), &m_st) != 0)
        throw FromErrno(errno);
}

} // namespace verbaris::file
