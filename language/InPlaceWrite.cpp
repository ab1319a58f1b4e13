#include "InPlaceWrite.h"

#include "Descriptor.h"
#include "SystemErrors.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace verbaris::file {

namespace {

qsizetype failAfter = -1;

// The new content; a test may have it fail part of the way.
int WriteNew(int fd, QByteArrayView bytes)
{
    if (failAfter < 0 || failAfter >= bytes.size())
        return WriteAllAt(fd, bytes, 0);
    if (const int error = WriteAllAt(fd, bytes.first(failAfter), 0))
        return error;
    return EIO;
}

// The first `size` bytes of the file; empty and false when they cannot be read.
bool ReadStart(int fd, qsizetype size, QByteArray& out)
{
    out = QByteArray(size, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// What the write is about to cover, and the old size, to put back after a failure.
struct OldContent
{
    off_t size;
    QByteArray start;
    bool kept;

    // As far as it goes: the failure reported is the write's, whatever this one meets.
    void putBack(int fd) const
    {
        if (!kept)
            return;
        if (WriteAllAt(fd, start, 0) == 0 && ::ftruncate(fd, size) == 0)
            ::fdatasync(fd);
    }
};

[[noreturn]] void Fail(int fd, const OldContent& old, int error)
{
    old.putBack(fd);
    throw FromErrno(error);
}

// Takes the disk space of the whole new content, holes of the old one included. A file it had
// to lengthen is cut back to its old size when the space is not there.
void Reserve(int fd, const OldContent& old, off_t size)
{
    if (size == 0)
        return;
    const int error = ::posix_fallocate(fd, 0, size);
    if (error == 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size != old.size) {
        // The failure reported is the reservation's, whatever the cut meets.
        [[maybe_unused]] const int cut = ::ftruncate(fd, old.size);
    }
    throw FromErrno(error);
}

} // namespace

void WriteInPlace(const QString& path, const QByteArray& bytes)
{
    const QByteArray native = QFile::encodeName(path);
    bool readable = true;
    int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        // Writable but not readable: nothing of the old content can be kept.
        readable = false;
        fd = ::open(native.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0)
        throw FromErrno(errno);
    Descriptor file(fd);
    struct stat st;
    if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode))
        throw errors::PathFileAccess();
    // Another Save writing the same file in place waits for this one.
    ::flock(file.fd(), LOCK_EX);

    const off_t size = off_t(bytes.size());
    OldContent old{st.st_size, {}, false};
    if (readable)
        old.kept = ReadStart(file.fd(), qsizetype(qMin(st.st_size, size)), old.start);
    Reserve(file.fd(), old, size);
    if (const int error = WriteNew(file.fd(), bytes))
        Fail(file.fd(), old, error);
    if (size < st.st_size && ::ftruncate(file.fd(), size) != 0)
        Fail(file.fd(), old, errno);
    // A network file system may tell of a failed write only now.
    if (::fdatasync(file.fd()) != 0 && errno != EINVAL)
        Fail(file.fd(), old, errno);
    if (const int error = file.close())
        throw FromErrno(error);
}

void testing::FailInPlaceWritesAfter(qsizetype bytes)
{
    failAfter = bytes;
}

} // namespace verbaris::file
