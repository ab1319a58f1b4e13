#include "InPlaceWrite.h"

#include "Descriptor.h"
#include "Journal.h"
#include "SystemErrors.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace verbaris::file {

namespace {

qsizetype failAfter = -1;
qsizetype abandonAfter = -1;

// The new content; a test may have it fail or stop part of the way.
int WriteNew(int fd, QByteArrayView bytes)
{
    if (abandonAfter >= 0 && abandonAfter < bytes.size()) {
        WriteAllAt(fd, bytes.first(abandonAfter), 0);
        throw testing::Abandoned();
    }
    if (failAfter < 0 || failAfter >= bytes.size())
        return WriteAllAt(fd, bytes, 0);
    if (const int error = WriteAllAt(fd, bytes.first(failAfter), 0))
        return error;
    return EIO;
}

QByteArray ReadOld(const LockedFile& file)
{
    if (!file.readable())
        throw errors::PermissionDenied(); // nothing of the old text could be kept
    QByteArray old(qsizetype(file.st().st_size), Qt::Uninitialized);
    if (const int error = ReadAllAt(file.fd(), old.data(), old.size(), 0))
        throw FromErrno(error);
    return old;
}

// Puts the old text back after a failed write, as far as it goes: the failure reported is the
// write's. The journal goes only once the old text is whole again.
[[noreturn]] void Fail(const LockedFile& file, const QByteArray& old, int error)
{
    if (WriteAllAt(file.fd(), old, 0) == 0 && ::ftruncate(file.fd(), off_t(old.size())) == 0 &&
        (::fdatasync(file.fd()) == 0 || errno == EINVAL))
        journal::Drop(file);
    throw FromErrno(error);
}

// Takes the disk space of the whole new content, holes of the old one included. A file it had
// to lengthen is cut back to its old size when the space is not there.
void Reserve(const LockedFile& file, off_t size)
{
    if (size == 0)
        return;
    const int error = ::posix_fallocate(file.fd(), 0, size);
    if (error == 0)
        return;
    struct stat st;
    if (::fstat(file.fd(), &st) == 0 && st.st_size != file.st().st_size) {
        // The failure reported is the reservation's, whatever the cut meets.
        [[maybe_unused]] const int cut = ::ftruncate(file.fd(), file.st().st_size);
    }
    journal::Drop(file);
    throw FromErrno(error);
}

} // namespace

void WriteInPlace(const LockedFile& file, const QByteArray& bytes)
{
    const QByteArray old = ReadOld(file);
    journal::Keep(file, old);
    const off_t size = off_t(bytes.size());
    Reserve(file, size);
    if (const int error = WriteNew(file.fd(), bytes))
        Fail(file, old, error);
    if (size < file.st().st_size && ::ftruncate(file.fd(), size) != 0)
        Fail(file, old, errno);
    // A network file system may tell of a failed write only now.
    if (::fdatasync(file.fd()) != 0 && errno != EINVAL)
        Fail(file, old, errno);
    if (const int error = journal::Drop(file))
        throw FromErrno(error);
}

void testing::FailInPlaceWritesAfter(qsizetype bytes)
{
    failAfter = bytes;
}

void testing::AbandonInPlaceWritesAfter(qsizetype bytes)
{
    abandonAfter = bytes;
}

} // namespace verbaris::file
