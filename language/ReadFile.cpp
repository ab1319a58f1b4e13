#include "LanguageFile.h"

#include "Descriptor.h"
#include "SystemErrors.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbaris::file {

// Opened without blocking, so that a FIFO or a device fails at once instead of waiting.
QByteArray ReadBytes(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw FromErrno(errno);
    const Descriptor file(fd);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxFileSize)
        throw errors::PathFileAccess();
    // Exactly the size the file has now: one allocation of that size, however the file changes
    // meanwhile.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw errno == EIO ? errors::DeviceIO() : errors::PathFileAccess();
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

QString ReadFile(const QString& path)
{
    return DecodeFile(ReadBytes(path));
}

} // namespace verbaris::file
