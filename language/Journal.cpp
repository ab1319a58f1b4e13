#include "Journal.h"

#include "Beside.h"
#include "SystemErrors.h"

#include <QCryptographicHash>
#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verbaris::file::journal {

namespace {

constexpr char Magic[] = "VERBARIS-JOURNAL 1";
// Far above any header: the five numbers and the digest.
constexpr qsizetype LongestHeader = 256;

QByteArray Digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// "VERBARIS-JOURNAL 1 <device> <inode> <size> <sha-256 of the text>\n", then the text.
QByteArray Header(const struct stat& st, const QByteArray& old)
{
    return QByteArray(Magic) + " " + QByteArray::number(quint64(st.st_dev)) + " " +
           QByteArray::number(quint64(st.st_ino)) + " " + QByteArray::number(old.size()) + " " +
           Digest(old) + "\n";
}

// The journal's text, when it is whole and names this file.
std::optional<QByteArray> TextFor(const QByteArray& journal, const struct stat& st)
{
    const qsizetype end = journal.indexOf('\n');
    if (end < 0 || end > LongestHeader)
        return std::nullopt;
    const QList<QByteArray> fields = journal.left(end).split(' ');
    if (fields.size() != 6 || fields[0] + " " + fields[1] != Magic ||
        fields[2].toULongLong() != quint64(st.st_dev) ||
        fields[3].toULongLong() != quint64(st.st_ino))
        return std::nullopt;
    bool ok = false;
    const qsizetype size = fields[4].toLongLong(&ok);
    if (!ok || size != journal.size() - end - 1)
        return std::nullopt;
    QByteArray text = journal.sliced(end + 1);
    if (Digest(text) != fields[5])
        return std::nullopt;
    return text;
}

// Only its writer may have made it: the caller, the file's owner or root, none of the others
// able to change it afterwards.
bool Believable(const struct stat& journal, const struct stat& file)
{
    return S_ISREG(journal.st_mode) && (journal.st_mode & 022) == 0 &&
           (journal.st_uid == ::geteuid() || journal.st_uid == file.st_uid || journal.st_uid == 0);
}

int PutBack(int fd, const QByteArray& text)
{
    if (const int error = WriteAllAt(fd, text, 0))
        return error;
    if (::ftruncate(fd, off_t(text.size())) != 0)
        return errno;
    return ::fdatasync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

} // namespace

void Keep(const LockedFile& file, const QByteArray& old)
{
    // Readable by whom the file's mode lets read the old text, so that a Load that may not
    // write the file still reads it whole; written by the writer alone.
    QByteArray temporary;
    Descriptor journal = CreateTemporary(file.path(), 0600 | (file.st().st_mode & 0044), temporary);
    if (!journal.isOpen())
        throw FromErrno(errno);
    const QByteArray header = Header(file.st(), old);
    int error = WriteAllAt(journal.fd(), header, 0);
    if (error == 0)
        error = WriteAllAt(journal.fd(), old, off_t(header.size()));
    if (error == 0 && ::fsync(journal.fd()) != 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), JournalPath(file.path()).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        throw FromErrno(error);
    }
    if ((error = SyncFolder(FolderOf(file.path()), journal.fd())) != 0) {
        ::unlink(JournalPath(file.path()).constData());
        throw FromErrno(error);
    }
}

int Drop(const LockedFile& file)
{
    if (::unlink(JournalPath(file.path()).constData()) != 0)
        return errno;
    return SyncFolder(FolderOf(file.path()), file.fd());
}

bool Exists(const LockedFile& file)
{
    struct stat st;
    return ::lstat(JournalPath(file.path()).constData(), &st) == 0;
}

std::optional<QByteArray> Recover(LockedFile& file, int writeFd)
{
    const QByteArray path = JournalPath(file.path());
    const Descriptor journal(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!journal.isOpen() || ::fstat(journal.fd(), &st) != 0 || !Believable(st, file.st()))
        return std::nullopt;
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    if (ReadAllAt(journal.fd(), bytes.data(), bytes.size(), 0) != 0)
        return std::nullopt;
    const std::optional<QByteArray> text = TextFor(bytes, file.st());
    if (!text) {
        // Made whole before the file was touched: a damaged one, or one of a file the path
        // no longer names, keeps nothing of this file.
        if (writeFd >= 0)
            Drop(file);
        return std::nullopt;
    }
    if (writeFd < 0)
        return text;
    if (const int error = PutBack(writeFd, *text))
        throw FromErrno(error);
    Drop(file);
    file.refresh();
    return text;
}

} // namespace verbaris::file::journal
