#include "LanguageFile.h"

#include "Descriptor.h"
#include "InPlaceWrite.h"
#include "SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbaris::file {

namespace {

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

// The file a chain of symbolic links ends at: that file is the one replaced, the links stay.
QString FinalPath(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// A new file beside the final one, with the usual mode for a new file (0666 less the umask).
int CreateTemporary(const QString& final, QByteArray& name)
{
    const QFileInfo info(final);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(info.absolutePath() + "/." + info.fileName() + "." +
                                 QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The temporary file takes the old file's owner and mode before it replaces it; false when
// the owner cannot be given to it.
bool KeepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes a temporary file and renames it over the final one: until the rename, the old content
// stays whole. False when the file must be written in place: no new file can be made in its
// folder, or the new file cannot be given the old one's owner.
bool Replace(const QString& path, const Target& target, const QByteArray& bytes)
{
    const QString final = target.exists ? FinalPath(path) : path;
    QByteArray temporary;
    Descriptor file(CreateTemporary(final, temporary));
    if (!file.isOpen()) {
        if (target.exists && (errno == EACCES || errno == EPERM))
            return false;
        throw FromErrno(errno);
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.constData());
        throw FromErrno(error);
    };
    if (target.exists && !KeepOwnerAndMode(file.fd(), target.st)) {
        ::unlink(temporary.constData());
        return false;
    }
    if (const int error = WriteAllAt(file.fd(), bytes, 0))
        fail(error);
    // Whole on the disk before it takes the old file's name.
    if (::fsync(file.fd()) != 0)
        fail(errno);
    if (const int error = file.close())
        fail(error);
    if (::rename(temporary.constData(), QFile::encodeName(final).constData()) != 0)
        fail(errno);
    return true;
}

} // namespace

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    const Target target = Inspect(path);
    // Replacing would cut the other links off the new content.
    if (target.exists && target.st.st_nlink > 1) {
        WriteInPlace(path, bytes);
        return;
    }
    if (!Replace(path, target, bytes))
        WriteInPlace(path, bytes);
}

void WriteFile(const QString& path, const QString& text)
{
    WriteBytes(path, EncodeFile(text));
}

} // namespace verbaris::file
