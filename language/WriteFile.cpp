#include "LanguageFile.h"

#include "Attributes.h"
#include "Beside.h"
#include "Descriptor.h"
#include "InPlaceWrite.h"
#include "Journal.h"
#include "LockedFile.h"
#include "SystemErrors.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace verbaris::file {

namespace {

qsizetype failReplacingAfter = -1;

// The new file's content; a test may have it fail part of the way.
int WriteTemporary(int fd, QByteArrayView bytes)
{
    if (failReplacingAfter < 0 || failReplacingAfter >= bytes.size())
        return WriteAllAt(fd, bytes, 0);
    if (const int error = WriteAllAt(fd, bytes.first(failReplacingAfter), 0))
        return error;
    return ENOSPC;
}

// A new file: the usual mode (0666 less the umask, or the folder's default ACL). One that
// replaces another is made private to the writer until it has the old file's rights, so that
// nobody the old file kept out may open it meanwhile.
mode_t CreationMode(const LockedFile& target)
{
    return target.exists() ? 0600 : 0666;
}

// Writes a temporary file and renames it over the final one: until the rename, the old content
// stays whole, and once the folder is synced the new one stays. False when the file must be
// written in place: no new file can be made in its folder, or the new file cannot be given
// everything the old one has.
bool Replace(const LockedFile& target, const QByteArray& bytes)
{
    QByteArray temporary;
    Descriptor file = CreateTemporary(target.path(), CreationMode(target), temporary);
    if (!file.isOpen()) {
        if (target.exists() && (errno == EACCES || errno == EPERM))
            return false;
        throw FromErrno(errno);
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.constData());
        throw FromErrno(error);
    };
    if (target.exists() && !CarryOver(target.fd(), file.fd(), target.st())) {
        ::unlink(temporary.constData());
        return false;
    }
    if (const int error = WriteTemporary(file.fd(), bytes))
        fail(error);
    // Whole on the disk before it takes the old file's name.
    if (::fsync(file.fd()) != 0)
        fail(errno);
    if (::rename(temporary.constData(), QFile::encodeName(target.path()).constData()) != 0)
        fail(errno);
    // The new name on the disk too: a power cut now leaves the new file, not the old one.
    if (const int error = SyncFolder(FolderOf(target.path()), file.fd()))
        throw FromErrno(error);
    if (const int error = file.close())
        throw FromErrno(error);
    return true;
}

} // namespace

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    LockedFile target = LockedFile::Open(path, LockedFile::Access::Write);
    if (target.exists())
        journal::Recover(target, target.fd());
    RemoveStaleTemporaries(target.path());
    // Replacing would cut the other links off the new content.
    if (target.exists() && target.st().st_nlink > 1) {
        WriteInPlace(target, bytes);
        return;
    }
    if (!Replace(target, bytes))
        WriteInPlace(target, bytes);
}

void WriteFile(const QString& path, const QString& text)
{
    WriteBytes(path, EncodeFile(text));
}

void testing::FailReplacingWritesAfter(qsizetype bytes)
{
    failReplacingAfter = bytes;
}

} // namespace verbaris::file
