// What a Save keeps of what the user set on the file, and what it leaves beside it: ACLs, a
// folder's default ACL, extended attributes, a private file in an open folder, symbolic links
// (dangling ones included), and the temporary files of earlier Saves that were killed.
#include "Files.h"
#include "LanguageFile.h"
#include "Traced.h"
#include "Unprivileged.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace verbaris;
using files::Read;
using files::Write;
using unprivileged::AsRoot;

namespace {

struct stat Stat(const QString& path)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// What a tool prints, for the rights the tools of the system see.
QString Run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qWarning() << program << args << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// getfacl without the file's name, which is all that differs between two files.
QString Acl(const QString& path)
{
    return Run("getfacl", {"--omit-header", "--absolute-names", path});
}

int WriteError(const QString& path, const QByteArray& bytes)
{
    try {
        file::WriteBytes(path, bytes);
    } catch (const Failure& f) {
        return f.number;
    }
    return 0;
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

class TestSaveRights : public QObject
{
    Q_OBJECT

private slots:
    void whatTheUserSetSurvivesTheReplacement_data()
    {
        QTest::addColumn<QStringList>("setUp"); // commands on the file, %1 its path
        QTest::newRow("a named user's ACL")
            << QStringList{"chmod 640 %1", "setfacl -m u:nobody:rw %1"};
        QTest::newRow("a named group's ACL and a mask")
            << QStringList{"chmod 600 %1", "setfacl -m g:nogroup:r,m::r %1"};
        QTest::newRow("a user attribute") << QStringList{"setfattr -n user.translator -v Anna %1",
                                                         "setfattr -n user.checked -v 2024 %1"};
        QTest::newRow("an ACL and an attribute")
            << QStringList{"setfacl -m u:nobody:r %1", "setfattr -n user.note -v kept %1"};
    }
    void whatTheUserSetSurvivesTheReplacement()
    {
        QFETCH(QStringList, setUp);
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old");
        for (const QString& command : setUp)
            Run("sh", {"-ec", command.arg(path)});
        const QString acl = Acl(path);
        const QString attributes = Run("getfattr", {"--absolute-names", "-d", path});
        const ino_t inode = Stat(path).st_ino;
        const mode_t mode = Stat(path).st_mode;

        QCOMPARE(WriteError(path, "new"), 0);
        QVERIFY(Stat(path).st_ino != inode); // replaced, not written over
        QCOMPARE(Read(path), QByteArray("new"));
        QCOMPARE(Acl(path), acl);
        QCOMPARE(Run("getfattr", {"--absolute-names", "-d", path}), attributes);
        QCOMPARE(Stat(path).st_mode, mode);
        QCOMPARE(Entries(dir.path()), QStringList{"lang.vcb"});
    }

    // A folder's default ACL is for new files: it gives a file that replaces one without an
    // ACL nothing the old one lacked, while a new file takes it as usual.
    void aDefaultAclOnTheFolderWidensNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old");
        ::chmod(QFile::encodeName(path).constData(), 0600);
        Run("setfacl", {"-d", "-m", "u:nobody:rwx,g::rwx,o::rwx", dir.path()});
        const QString before = Acl(path);
        QVERIFY(!before.contains("nobody"));

        QCOMPARE(WriteError(path, "new"), 0);
        QCOMPARE(Acl(path), before);
        QCOMPARE(Stat(path).st_mode & 07777, mode_t(0600));
        QCOMPARE(Run("getfattr", {"--absolute-names", "-m", "-", "-d", path}), QString());

        const QString fresh = dir.filePath("new.vcb");
        QCOMPARE(WriteError(fresh, "new"), 0);
        QVERIFY2(Acl(fresh).contains("user:nobody:rw"), qPrintable(Acl(fresh)));
    }

    // A file of 600 in a folder every user may write: while its new text is being written,
    // nobody else may open it, and afterwards it is 600 again, its owner's.
    void aPrivateFileInAnOpenFolderStaysPrivate()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old");
        ::chmod(QFile::encodeName(path).constData(), 0600);
        const unprivileged::Probe probe;
        const QStringList writer =
            AsRoot() ? QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"}
                     : QStringList{};
        if (AsRoot())
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        // The Save waits two seconds once its new file is made and locked (the second lock it
        // takes, after the old file's), before that file has any of the old one's rights: it
        // is looked at meanwhile.
        QProcess save;
        traced::WithoutLeakCheck(save);
        save.start("strace", QStringList{"-qq", "-o", "/dev/null", "-e",
                                         "inject=flock:delay_exit=2000000:when=2", "--"} +
                                 (AsRoot() ? QStringList{"setpriv"} + writer : QStringList{}) +
                                 QStringList{probe.path(), "write-size", path, "300000"});
        QString temporary;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(temporary = Entries(dir.path()).filter("verbaris-tmp-").value(0)).isEmpty(), 5000);
        const QString inFolder = dir.filePath(temporary);
        QCOMPARE(Stat(inFolder).st_mode & 07777, mode_t(0600));
        if (AsRoot()) {
            QCOMPARE(Stat(inFolder).st_uid, uid_t(65534));
            QProcess other;
            other.start("setpriv", {"--reuid=daemon", "--regid=daemon", "--clear-groups", "--",
                                    "cat", inFolder});
            QVERIFY(other.waitForFinished(10000));
            QVERIFY(other.exitCode() != 0);
        }
        QVERIFY(save.waitForFinished(30000));
        QCOMPARE(save.exitCode(), 0);
        QCOMPARE(Read(path), QByteArray(300000, 'n'));
        QCOMPARE(Stat(path).st_mode & 07777, mode_t(0600));
        if (AsRoot())
            QCOMPARE(Stat(path).st_uid, uid_t(65534));
        QCOMPARE(Entries(dir.path()), QStringList{"lang.vcb"});
    }

    void symbolicLinksAreWrittenThrough_data()
    {
        QTest::addColumn<QString>("link");  // what the link names, relative to the folder
        QTest::addColumn<bool>("existing"); // whether that file is there before
        QTest::addColumn<int>("error");
        QTest::newRow("to a file") << "real.vcb" << true << 0;
        QTest::newRow("to a file in another folder") << "sub/real.vcb" << true << 0;
        QTest::newRow("dangling: the file it names is made") << "real.vcb" << false << 0;
        QTest::newRow("dangling, into another folder") << "sub/real.vcb" << false << 0;
        QTest::newRow("dangling, into a folder that is missing") << "gone/real.vcb" << false << 76;
        QTest::newRow("a loop") << "lang.vcb" << false << 75;
    }
    void symbolicLinksAreWrittenThrough()
    {
        QFETCH(QString, link);
        QFETCH(bool, existing);
        QFETCH(int, error);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("sub");
        const QString path = dir.filePath("lang.vcb");
        const QString target = dir.filePath(link);
        if (existing)
            Write(target, "old");
        QCOMPARE(
            ::symlink(QFile::encodeName(link).constData(), QFile::encodeName(path).constData()), 0);
        QCOMPARE(WriteError(path, "new"), error);
        QVERIFY(S_ISLNK(Stat(path).st_mode)); // the link stays a link
        QCOMPARE(QFile::symLinkTarget(path), QFileInfo(target).absoluteFilePath());
        if (error == 0) {
            QCOMPARE(Read(target), QByteArray("new"));
            QCOMPARE(file::ReadFile(path), QString("new"));
        }
        QStringList expected{"lang.vcb", "sub"};
        if (!link.contains('/') && link != "lang.vcb" && (existing || error == 0))
            expected << "real.vcb";
        expected.sort();
        QCOMPARE(Entries(dir.path()), expected);
    }

    void staleTemporariesAreRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("locked"); // held by a live process
        QTest::addColumn<bool>("removed");
        QTest::newRow("a killed Save's") << ".lang.vcb.verbaris-tmp-k3x9q2ab" << false << true;
        QTest::newRow("a killed Save's journal in the making")
            << ".lang.vcb.verbaris-tmp-00000000" << false << true;
        QTest::newRow("one a live Save holds")
            << ".lang.vcb.verbaris-tmp-live0001" << true << false;
        QTest::newRow("another file's") << ".other.vcb.verbaris-tmp-k3x9q2ab" << false << false;
        QTest::newRow("the user's own") << ".lang.vcb.bak" << false << false;
        QTest::newRow("not quite ours") << ".lang.vcb.verbaris-tmp-K3X9Q2AB" << false << false;
    }
    void staleTemporariesAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(bool, locked);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        Write(path, "old");
        Write(dir.filePath(name), "left behind");
        QProcess holder;
        if (locked) {
            // flock(1) holds the lock as a live Save holds its own temporary file's.
            holder.start("flock", {dir.filePath(name), "sleep", "30"});
            QVERIFY(holder.waitForStarted());
            QTest::qWait(200);
        }
        QCOMPARE(WriteError(path, "new"), 0);
        QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
        QCOMPARE(Read(path), QByteArray("new"));
        holder.kill();
        holder.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestSaveRights)
#include "tst_saverights.moc"
