#include "Beside.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace verbaris::file {

namespace {

constexpr int RandomLetters = 8;
// Room left in a name of at most 255 bytes for what Save adds to the file's own.
constexpr qsizetype LongestOwnName = 200;

// The file's own name as the names beside it carry it.
QByteArray Stem(const QString& final)
{
    const QByteArray name = QFile::encodeName(QFileInfo(final).fileName());
    if (name.size() <= LongestOwnName)
        return "." + name + ".verbaris-";
    return ".verbaris-" +
           QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(16) + "-";
}

QByteArray RandomSuffix()
{
    static constexpr char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QByteArray suffix(RandomLetters, Qt::Uninitialized);
    for (char& c : suffix)
        c = letters[QRandomGenerator::global()->bounded(36)];
    return suffix;
}

bool IsOurSuffix(const char* s)
{
    if (std::strlen(s) != RandomLetters)
        return false;
    for (; *s; ++s)
        if (!((*s >= '0' && *s <= '9') || (*s >= 'a' && *s <= 'z')))
            return false;
    return true;
}

// Removes the entry when nobody holds it locked, and it is still the file that was checked.
void RemoveIfUnlocked(int folder, const char* entry)
{
    int fd = ::openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fd = ::openat(folder, entry, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    const Descriptor file(fd);
    struct stat opened, named;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return;
    if (::fstatat(folder, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        ::unlinkat(folder, entry, 0);
}

} // namespace

QByteArray FolderOf(const QString& final)
{
    return QFile::encodeName(QFileInfo(final).absolutePath());
}

QByteArray TemporaryPrefix(const QString& final)
{
    return Stem(final) + "tmp-";
}

QByteArray JournalPath(const QString& final)
{
    return FolderOf(final) + "/" + Stem(final) + "journal";
}

Descriptor CreateTemporary(const QString& final, mode_t mode, QByteArray& name)
{
    const QByteArray start = FolderOf(final) + "/" + TemporaryPrefix(final);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = start + RandomSuffix();
        Descriptor file(
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            return file;
        }
        // Where locks are not to be had, no Save can take it for stale either.
        if (::flock(file.fd(), LOCK_EX) != 0)
            return file;
        // A Save cleaning up may have taken it for stale between its creation and the lock.
        struct stat st;
        if (::fstat(file.fd(), &st) == 0 && st.st_nlink > 0)
            return file;
    }
    errno = EEXIST;
    return Descriptor(-1);
}

void RemoveStaleTemporaries(const QString& final)
{
    const QByteArray prefix = TemporaryPrefix(final);
    DIR* folder = ::opendir(FolderOf(final).constData());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) == 0 &&
            IsOurSuffix(entry->d_name + prefix.size()))
            RemoveIfUnlocked(::dirfd(folder), entry->d_name);
    }
    ::closedir(folder);
}

int SyncFolder(const QByteArray& folder, int fd)
{
    Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.isOpen())
        return ::syncfs(fd) == 0 ? 0 : errno;
    // Some file systems cannot sync a folder, and keep its entries safe without.
    if (::fsync(dir.fd()) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

} // namespace verbaris::file
