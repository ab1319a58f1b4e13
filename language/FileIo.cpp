#include "LanguageFile.h"

#include "Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbaris::file {

namespace {

Failure FromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return errors::FileNotFound();
    case EACCES:
    case EPERM:
        return errors::PermissionDenied();
    default:
        return errors::PathFileAccess();
    }
}

// Opened without blocking, so that a FIFO or a device fails at once instead of waiting.
QByteArray ReadRegularFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw FromErrno(errno);
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxFileSize)
        throw errors::PathFileAccess();
    // Exactly the size the file has now: one allocation, however the file changes meanwhile.
    const QByteArray bytes = file.read(st.st_size);
    if (file.error() != QFileDevice::NoError)
        throw errors::PathFileAccess();
    return bytes;
}

struct Target
{
    bool exists = false;
    struct stat st = {};
};

Target Inspect(const QString& path)
{
    Target target;
    target.exists = ::stat(QFile::encodeName(path).constData(), &target.st) == 0;
    if (target.exists) {
        if (!S_ISREG(target.st.st_mode))
            throw errors::PathFileAccess(); // a folder, device, FIFO or socket is left alone
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
            throw FromErrno(errno);
        return target;
    }
    if (errno == ENOTDIR)
        throw errors::PathNotFound();
    if (errno != ENOENT)
        throw FromErrno(errno);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw errors::PathNotFound();
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        throw FromErrno(errno);
    return target;
}

void WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw errors::PathFileAccess();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw errors::PathFileAccess();
}

// The temporary file takes the old file's owner and mode before it replaces it; false when
// the owner cannot be given to it.
bool KeepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// False when no temporary file can be made beside the file, or it cannot keep the owner.
bool Replace(const QString& path, const Target& target, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (target.exists)
            return false;
        throw errors::PathFileAccess();
    }
    if (target.exists && !KeepOwnerAndMode(file.handle(), target.st)) {
        file.cancelWriting();
        return false;
    }
    // Until commit the old content stays whole: a failure leaves it as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw errors::PathFileAccess();
    return true;
}

} // namespace

QString ReadFile(const QString& path)
{
    return cp1252::Decode(ReadRegularFile(path));
}

void WriteFile(const QString& path, const QString& text)
{
    const QByteArray bytes = cp1252::Encode(text);
    const Target target = Inspect(path);
    // Replacing would cut the other links off the new content.
    if (target.exists && target.st.st_nlink > 1) {
        WriteInPlace(path, bytes);
        return;
    }
    if (!Replace(path, target, bytes))
        WriteInPlace(path, bytes);
}

} // namespace verbaris::file
