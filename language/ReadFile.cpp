#include "LanguageFile.h"

#include "Descriptor.h"
#include "Journal.h"
#include "LockedFile.h"
#include "SystemErrors.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbaris::file {

namespace {

// A Save killed while it wrote the file in place left its journal: the old text is put back
// when this process may write the file, and is what Load reads either way.
std::optional<QByteArray> Recovered(LockedFile& file)
{
    if (!journal::Exists(file) || ::flock(file.fd(), LOCK_EX) != 0)
        return std::nullopt;
    const Descriptor writable(::open(QFile::encodeName(file.path()).constData(),
                                     O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return journal::Recover(file, writable.fd());
}

} // namespace

QByteArray ReadBytes(const QString& path)
{
    LockedFile file = LockedFile::Open(path, LockedFile::Access::Read);
    if (std::optional<QByteArray> old = Recovered(file))
        return *old;
    const struct stat& st = file.st();
    if (st.st_size > MaxFileSize)
        throw errors::PathFileAccess();
    // Exactly the size the file has now: one allocation of that size, however the file changes
    // meanwhile.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + done, size_t(bytes.size() - done));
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
