// What Load and Save do with the path they are given: only regular files are read or replaced,
// a replaced file keeps its owner and mode, and a failed replacement or write in place leaves
// the old content.
#include "Files.h"
#include "LanguageFile.h"
#include "Unprivileged.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace verbaris;
using unprivileged::AsRoot;

using files::Read;
using files::Write;

namespace {

struct stat Stat(const QString& path)
{
    struct stat st = {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

int ReadError(const QString& path)
{
    try {
        file::ReadFile(path);
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}

int WriteError(const QString& path, const QString& text)
{
    try {
        file::WriteFile(path, text);
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}

// A listening Unix socket at path, closed with the object.
struct Socket
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    explicit Socket(const QString& path)
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(),
                    std::min(sizeof(address.sun_path) - 1, size_t(native.size())));
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd, 1);
    }
    ~Socket() { ::close(fd); }
};

// Makes a path of the kind; the file type it must still have afterwards.
mode_t Make(const QString& kind, const QString& path, std::unique_ptr<Socket>& socket)
{
    if (kind == "FIFO") {
        ::mkfifo(QFile::encodeName(path).constData(), 0666);
        return S_IFIFO;
    }
    if (kind == "socket") {
        socket = std::make_unique<Socket>(path);
        return S_IFSOCK;
    }
    if (kind == "folder") {
        QDir().mkdir(path);
        return S_IFDIR;
    }
    // The null device: a node of our own as root, where a fault could not harm the system's.
    if (AsRoot())
        ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3));
    else
        QFile::link("/dev/null", path);
    return S_IFCHR;
}

// A folder that is a file system of 64 KiB of its own, in a mount namespace of its own: a
// script run there finds it as $DISK, a folder of the real disk as $OUT and the file probe as
// $PROBE. The mount ends with the script, whatever happens to it.
class SmallDisk
{
public:
    SmallDisk() { unprivileged::OpenToAll(m_out.path()); }

    QString out(const QString& file) const { return m_out.filePath(file); }

    // True when the script ran to its end.
    bool run(const QString& script)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISK", m_disk.path());
        env.insert("OUT", m_out.path());
        env.insert("PROBE", m_probe.path());
        process.setProcessEnvironment(env);
        // Root mounts in a namespace of its own; another user in a user namespace as well.
        QStringList args{"--mount", "--propagation", "private"};
        if (!AsRoot())
            args.prepend("--map-root-user");
        process.start("unshare",
                      args + QStringList{"--", "sh", "-ec",
                                         "mount -t tmpfs -o size=64k tmpfs \"$DISK\"\n" + script});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qWarning() << process.readAllStandardError();
            return false;
        }
        return true;
    }

private:
    QTemporaryDir m_disk, m_out;
    unprivileged::Probe m_probe;
};

} // namespace

class TestFileAccess : public QObject
{
    Q_OBJECT

private slots:
    void onlyRegularFilesAreReadOrWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "FIFO";
        QTest::newRow("socket") << "socket";
        QTest::newRow("folder") << "folder";
        QTest::newRow("device") << "device";
    }
    void onlyRegularFilesAreReadOrWritten()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Lan-US.vcb");
        std::unique_ptr<Socket> socket;
        const mode_t type = Make(kind, path, socket);
        QCOMPARE(Stat(path).st_mode & S_IFMT, type);

        // A FIFO nobody writes to would hold Load for ever if it waited.
        QCOMPARE(ReadError(path), 75);
        QCOMPARE(WriteError(path, "text"), 75);
        QCOMPARE(Stat(path).st_mode & S_IFMT, type);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"Lan-US.vcb"});
    }

    void aLinkToAnEndlessDeviceIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Lan-US.vcb");
        QVERIFY(QFile::link("/dev/zero", path));
        QCOMPARE(ReadError(path), 75);
    }

    void aFileAboveTheLimitIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.vcb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Sparse: it takes no disk, and reading it would take 384 MiB.
        QVERIFY(f.resize(128 * 1024 * 1024 + 1));
        f.close();
        QCOMPARE(ReadError(path), 75);
    }

    void aReplacedFileKeepsItsModeAndOwner()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old");
        ::chmod(QFile::encodeName(path).constData(), 0604);
        if (AsRoot())
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        const struct stat before = Stat(path);

        QCOMPARE(WriteError(path, "new"), 0);
        const struct stat after = Stat(path);
        QCOMPARE(Read(path), QByteArray("new"));
        QVERIFY(after.st_ino != before.st_ino); // replaced, not written over
        QCOMPARE(after.st_mode & 07777, mode_t(0604));
        if (AsRoot()) {
            QCOMPARE(after.st_uid, uid_t(65534));
            QCOMPARE(after.st_gid, gid_t(65534));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lang.vcb"});
    }

    void aNewFileTakesTheUsualMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.vcb");
        const mode_t mask = ::umask(022);
        QCOMPARE(WriteError(path, "new"), 0);
        ::umask(mask);
        QCOMPARE(Stat(path).st_mode & 07777, mode_t(0644));
    }

    void aHardLinkedFileIsWrittenInPlace()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        const QString other = dir.filePath("other-name.vcb");
        Write(path, "old old old");
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()),
                 0);
        const ino_t inode = Stat(path).st_ino;
        QCOMPARE(WriteError(path, "new"), 0);
        QCOMPARE(Stat(path).st_ino, inode);
        QCOMPARE(Stat(path).st_nlink, nlink_t(2));
        QCOMPARE(Read(other), QByteArray("new"));
    }

    void aFolderWithoutRoomForATemporaryFile()
    {
        // Only the probe's user is kept out of the folder; root never is.
        QTemporaryDir dir;
        unprivileged::OpenToAll(dir.path());
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old old old");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOther |
                                        QFileDevice::ReadOther | QFileDevice::WriteGroup);
        const ino_t inode = Stat(path).st_ino;
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
        const unprivileged::Probe probe;
        // Written in place, the file could be torn by a kill: without room for the journal
        // that would put it back, the writable file is refused as the new one is.
        QCOMPARE(probe.run({"write", path, "new"}), 70);
        QCOMPARE(probe.run({"write", dir.filePath("new.vcb"), "new"}), 70);
        unprivileged::OpenToAll(dir.path());
        QCOMPARE(Read(path), QByteArray("old old old"));
        QCOMPARE(Stat(path).st_ino, inode);
        QVERIFY(!QFile::exists(dir.filePath("new.vcb")));
    }

    void anUnwritableFileIsPermissionDenied()
    {
        QTemporaryDir dir;
        unprivileged::OpenToAll(dir.path());
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther);
        const unprivileged::Probe probe;
        QCOMPARE(probe.run({"write", path, "new"}), 70);
        QCOMPARE(Read(path), QByteArray("old"));
    }

    void aFailedSaveLeavesTheOldFileByteForByte_data()
    {
        QTest::addColumn<QString>("file"); // "linked": a second hard link; "foreign": the
                                           // writer is not its owner; "plain": neither
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("failAfter"); // the in-place write fails after so many bytes
        QTest::addColumn<int>("error");
        QTest::newRow("hard link, disk full") << "linked" << true << 20910 << 65536 << -1 << 61;
        // The journal of the old text needs its room before the file is touched.
        QTest::newRow("hard link, disk full, the new text fits the old space")
            << "linked" << true << 20910 << 10000 << -1 << 61;
        QTest::newRow("hard link, the write fails half way")
            << "linked" << false << 3000 << 10000 << 4096 << 57;
        QTest::newRow("hard link, a shorter write fails half way")
            << "linked" << false << 20910 << 3000 << 1000 << 57;
        QTest::newRow("foreign owner, written in place")
            << "foreign" << false << 3000 << 30000 << -1 << 0;
        QTest::newRow("foreign owner, disk full") << "foreign" << true << 3000 << 65536 << -1 << 61;
        QTest::newRow("foreign owner, the write fails half way")
            << "foreign" << false << 3000 << 10000 << 4096 << 57;
        QTest::newRow("replaced, disk full") << "plain" << true << 20910 << 65536 << -1 << 61;
    }
    void aFailedSaveLeavesTheOldFileByteForByte()
    {
        QFETCH(QString, file);
        QFETCH(bool, diskFull);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(int, failAfter);
        QFETCH(int, error);
        if (file == "foreign" && !AsRoot())
            QSKIP("a file of another owner takes root to set up");
        SmallDisk disk;
        QByteArray old;
        for (int i = 0; old.size() < oldSize; ++i)
            old += QByteArray::number(i) + ' ';
        old.truncate(oldSize);
        Write(disk.out("old"), old);
        QString script = "cp \"$OUT/old\" \"$DISK/lang.vcb\"\n";
        if (file == "linked")
            script += "ln \"$DISK/lang.vcb\" \"$DISK/other.vcb\"\n";
        // Root owns it; the writer, nobody, may write it and make files beside it.
        if (file == "foreign")
            script += "chmod 0666 \"$DISK/lang.vcb\"; chmod 0777 \"$DISK\"\n";
        if (diskFull)
            script += "cat /dev/zero > \"$DISK/filler\" 2>/dev/null || true\n";
        script += "stat -c '%.9Y' \"$DISK/lang.vcb\" > \"$OUT/written-before\"\n";
        const QString writer =
            file == "foreign" ? "setpriv --reuid=nobody --regid=nogroup --clear-groups -- " : "";
        script +=
            writer +
            (failAfter >= 0 ? QString("\"$PROBE\" write-failing %1 \"$DISK/lang.vcb\" %2")
                                  .arg(failAfter)
                                  .arg(newSize)
                            : QString("\"$PROBE\" write-size \"$DISK/lang.vcb\" %1").arg(newSize)) +
            " > \"$OUT/number\"\n";
        script += "stat -c '%.9Y' \"$DISK/lang.vcb\" > \"$OUT/written-after\"\n"
                  "stat -c '%h %U' \"$DISK/lang.vcb\" > \"$OUT/stat\"\n"
                  "cp \"$DISK/lang.vcb\" \"$OUT/after\"\n"
                  "ls -A \"$DISK\" > \"$OUT/list\"\n";
        if (file == "linked")
            script += "cp \"$DISK/other.vcb\" \"$OUT/other\"\n";
        QVERIFY(disk.run(script));

        QCOMPARE(Read(disk.out("number")).trimmed().toInt(), error);
        const QByteArray expected = error == 0 ? QByteArray(newSize, 'n') : old;
        QCOMPARE(Read(disk.out("after")), expected);
        const QByteArray stat = Read(disk.out("stat")).trimmed();
        QCOMPARE(stat, QByteArray(file == "linked" ? "2 root" : "1 root"));
        if (file == "linked")
            QCOMPARE(Read(disk.out("other")), expected);
        // Where the space was missing, nothing was written over the old text at all: a reader
        // never saw it torn.
        if (diskFull && error != 0)
            QCOMPARE(Read(disk.out("written-after")), Read(disk.out("written-before")));
        // No temporary file is left behind.
        QByteArray list = "lang.vcb\n";
        if (file == "linked")
            list = "lang.vcb\nother.vcb\n";
        if (diskFull)
            list = (file == "linked" ? "filler\nlang.vcb\nother.vcb\n" : "filler\nlang.vcb\n");
        QCOMPARE(Read(disk.out("list")), list);
    }

    // A read-only mount is told as such, not as a want of rights.
    void aReadOnlyFileSystemIsToldAsSuch_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("an existing file") << "lang.vcb";
        QTest::newRow("a new file") << "new.vcb";
    }
    void aReadOnlyFileSystemIsToldAsSuch()
    {
        QFETCH(QString, file);
        SmallDisk disk;
        QVERIFY(disk.run("echo old > \"$DISK/lang.vcb\"\n"
                         "mount -o remount,ro \"$DISK\"\n"
                         "\"$PROBE\" write \"$DISK/" +
                         file +
                         "\" new > \"$OUT/number\" 2> \"$OUT/description\"\n"
                         "cp \"$DISK/lang.vcb\" \"$OUT/after\"\n"
                         "ls -A \"$DISK\" > \"$OUT/list\"\n"));
        QCOMPARE(Read(disk.out("number")).trimmed().toInt(), 75);
        QCOMPARE(Read(disk.out("description")).trimmed(), QByteArray("Read-only file system"));
        QCOMPARE(Read(disk.out("after")), QByteArray("old\n"));
        QCOMPARE(Read(disk.out("list")), QByteArray("lang.vcb\n"));
    }

    void aFailedReplacementLeavesTheOldContentWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        const QByteArray old(3000, 'o');
        Write(path, old);
        const unprivileged::Probe probe;
        // Files are capped at 4096 bytes: the new content cannot be written whole.
        QCOMPARE(probe.run({"write-limited", "4096", path, "100000"}, false), 75);
        QCOMPARE(Read(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lang.vcb"});
    }
};

QTEST_GUILESS_MAIN(TestFileAccess)
#include "tst_fileaccess.moc"
