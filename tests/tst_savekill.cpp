// What a Save leaves when it is killed, or meets another Save of the same file: on each of its
// paths (the file replaced; written in place for its other hard link; written in place as a
// user who may write it but not replace it), a Save killed before each system call of its write
// path in turn (strace's fault injection) leaves the old text or the new one, or a journal that
// the next Load turns into one of them; and two Saves at once leave one whole version.
#include "Files.h"
#include "Traced.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

using files::Read;
using files::Write;

namespace {

// One call of the traced program: its name, and which call of that name it was (from 1).
struct Call
{
    QString name;
    int occurrence;
};

// Where the probe writes, set up for one of the paths a Save takes.
class Setup
{
public:
    Setup(const QString& kind, qsizetype oldSize) : m_kind(kind)
    {
        unprivileged::OpenToAll(m_dir.path());
        // The writer of a foreign file may make files beside it, but not give them its owner.
        if (kind == "foreign")
            QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7777));
        m_old = QByteArray(oldSize, 'o');
        Write(path(), m_old);
        if (kind == "linked")
            QCOMPARE(::link(QFile::encodeName(path()).constData(),
                            QFile::encodeName(m_dir.filePath("other.vcb")).constData()),
                     0);
        if (kind == "foreign")
            QFile::setPermissions(path(), QFile::Permissions(0x6666));
    }

    QString path() const { return m_dir.filePath("lang.vcb"); }
    const QByteArray& old() const { return m_old; }
    // Who writes: nobody for the foreign file, else the suite's own user.
    QStringList user() const
    {
        return m_kind == "foreign" ? QStringList{"-u", "nobody"} : QStringList{};
    }
    QStringList entries() const
    {
        return QDir(m_dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QStringList expectedEntries() const
    {
        return m_kind == "linked" ? QStringList{"lang.vcb", "other.vcb"} : QStringList{"lang.vcb"};
    }
    bool journalThere() const
    {
        return QFile::exists(m_dir.filePath(".lang.vcb.verbaris-journal"));
    }

private:
    QTemporaryDir m_dir;
    QString m_kind;
    QByteArray m_old;
};

// Runs the probe under strace; its exit code, or -1 when it did not exit (it was killed).
int Traced(const unprivileged::Probe& probe, const QStringList& strace, const QStringList& args)
{
    QProcess process;
    traced::WithoutLeakCheck(process);
    process.start("strace", strace + QStringList{"--", probe.path()} + args);
    if (!process.waitForFinished(60000))
        return -2;
    // strace ends as its program did: by the same signal, or with 128 and its number.
    const bool killed =
        process.exitStatus() == QProcess::CrashExit || process.exitCode() == 128 + SIGKILL;
    return killed ? -1 : process.exitCode();
}

// The calls of the probe's operation, from the trace of a run left alone.
QList<Call> WritePath(const unprivileged::Probe& probe, const QStringList& user,
                      const QStringList& args, const QString& log)
{
    if (Traced(probe, QStringList{"-qq", "-o", log} + user, args) != 0)
        return {};
    static const QRegularExpression line("^([a-z_0-9]+)\\(");
    QHash<QString, int> seen;
    QList<Call> calls;
    bool inside = false;
    for (const QByteArray& text : Read(log).split('\n')) {
        const QString call = QString::fromUtf8(text);
        if (call.contains("/verbaris-probe-end"))
            break;
        const QRegularExpressionMatch match = line.match(call);
        if (!match.hasMatch())
            continue;
        const int occurrence = ++seen[match.captured(1)];
        if (inside)
            calls.append({match.captured(1), occurrence});
        inside = inside || call.contains("/verbaris-probe-begin");
    }
    return calls;
}

QStringList Lines(const QString& log)
{
    return QString::fromUtf8(Read(log)).split('\n');
}

qsizetype IndexOf(const QStringList& lines, const QRegularExpression& pattern, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (pattern.match(lines[i]).hasMatch())
            return i;
    return -1;
}

// The descriptor the traced call at line i returned.
QString Result(const QString& line)
{
    return line.section("= ", -1).section(' ', 0, 0);
}

} // namespace

class TestSaveKill : public QObject
{
    Q_OBJECT

private slots:
    void aKilledSaveLeavesOneWholeVersion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::newRow("replaced") << "plain" << 300000 << 200000;
        QTest::newRow("in place for another hard link, shorter") << "linked" << 300000 << 200000;
        QTest::newRow("in place for another hard link, longer") << "linked" << 200000 << 300000;
        QTest::newRow("in place as a writer who is not the owner") << "foreign" << 300000 << 200000;
    }
    void aKilledSaveLeavesOneWholeVersion()
    {
        QFETCH(QString, kind);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        if (kind == "foreign" && !unprivileged::AsRoot())
            QSKIP("a file of another owner takes root to set up");
        const unprivileged::Probe probe;
        const QStringList save{"write-size", "", QString::number(newSize)};
        const QByteArray written(newSize, 'n');
        QTemporaryDir logs;
        QList<Call> calls;
        {
            Setup untouched(kind, oldSize);
            QStringList args = save;
            args[1] = untouched.path();
            calls = WritePath(probe, untouched.user(), args, logs.filePath("trace"));
            QCOMPARE(Read(untouched.path()), written);
        }
        QVERIFY2(calls.size() > 20, qPrintable(QString::number(calls.size())));
        int keptOld = 0, gotNew = 0, putBack = 0, leftBehind = 0;
        for (const Call& call : calls) {
            const QString where = QString("killed at %1 #%2").arg(call.name).arg(call.occurrence);
            Setup setup(kind, oldSize);
            QStringList args = save;
            args[1] = setup.path();
            const QString inject =
                QString("inject=%1:signal=SIGKILL:when=%2").arg(call.name).arg(call.occurrence);
            QCOMPARE(Traced(probe,
                            QStringList{"-qq", "-o", "/dev/null", "-e", "trace=" + call.name, "-e",
                                        inject} +
                                setup.user(),
                            args),
                     -1);
            const QByteArray left = Read(setup.path());
            // Replaced, the file is whole at every instant; in place, a journal stands by it.
            if (left != setup.old() && left != written) {
                QVERIFY2(kind != "plain" && setup.journalThere(), qPrintable(where));
                ++putBack;
            }
            leftBehind += setup.entries() != setup.expectedEntries();
            // The next Load puts it right and leaves nothing.
            QCOMPARE(Traced(probe, QStringList{"-qq", "-o", "/dev/null"} + setup.user(),
                            {"read", setup.path()}),
                     0);
            const QByteArray loaded = Read(setup.path());
            QVERIFY2(loaded == setup.old() || loaded == written, qPrintable(where));
            QVERIFY2(!setup.journalThere(), qPrintable(where));
            keptOld += loaded == setup.old();
            gotNew += loaded == written;
            // The next Save goes through and removes what the killed one left.
            QCOMPARE(Traced(probe, QStringList{"-qq", "-o", "/dev/null"} + setup.user(), args), 0);
            QCOMPARE(Read(setup.path()), written);
            QCOMPARE(setup.entries(), setup.expectedEntries());
        }
        qInfo("%lld kills: %d kept the old text, %d the new, %d needed the journal, %d left a "
              "file beside it",
              qlonglong(calls.size()), keptOld, gotNew, putBack, leftBehind);
        QVERIFY(keptOld > 0 && gotNew > 0);
        if (kind != "plain")
            QVERIFY(putBack > 0);
    }

    // A power cut keeps what was synced: the new file before it takes the name, the folder
    // after; in place, the journal and its folder before the file is touched.
    void theOrderOfTheSyncs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("replaced") << "plain";
        QTest::newRow("in place") << "linked";
    }
    void theOrderOfTheSyncs()
    {
        QFETCH(QString, kind);
        const unprivileged::Probe probe;
        Setup setup(kind, 5000);
        QTemporaryDir logs;
        const QString log = logs.filePath("trace");
        QCOMPARE(Traced(probe, {"-qq", "-o", log}, {"write-size", setup.path(), "3000"}), 0);
        const QStringList lines = Lines(log);
        const qsizetype begin = IndexOf(lines, QRegularExpression("verbaris-probe-begin"));
        const QRegularExpression folderOpened("^openat\\(.*O_DIRECTORY.*= \\d+$");
        const QRegularExpression renamed("^rename(at2?)?\\(");
        if (kind == "plain") {
            const qsizetype created =
                IndexOf(lines, QRegularExpression("^openat\\(.*verbaris-tmp-.*O_CREAT"), begin);
            const qsizetype rename = IndexOf(lines, renamed, created);
            QVERIFY(created > begin && rename > created);
            const QString temporary = Result(lines[created]);
            QVERIFY(IndexOf(lines, QRegularExpression("^fsync\\(" + temporary + "\\)"), created) <
                    rename);
            const qsizetype folder = IndexOf(lines, folderOpened, rename);
            QVERIFY(folder > rename);
            QVERIFY(IndexOf(lines, QRegularExpression("^fsync\\(" + Result(lines[folder]) + "\\)"),
                            folder) > folder);
            return;
        }
        const qsizetype opened =
            IndexOf(lines, QRegularExpression("^openat\\(.*lang.vcb\", O_RDWR"));
        QVERIFY(opened > begin);
        const QString file = Result(lines[opened]);
        const qsizetype touched = IndexOf(
            lines, QRegularExpression("^(fallocate|pwrite64|ftruncate)\\(" + file + ","), opened);
        const qsizetype kept =
            IndexOf(lines, QRegularExpression("^rename.*verbaris-journal\""), opened);
        QVERIFY(kept > opened && touched > kept);
        const qsizetype folder = IndexOf(lines, folderOpened, kept);
        QVERIFY(folder > kept && folder < touched);
        QVERIFY(IndexOf(lines, QRegularExpression("^fsync\\(" + Result(lines[folder]) + "\\)"),
                        folder) < touched);
        // The journal goes only once the new text is synced.
        const qsizetype synced =
            IndexOf(lines, QRegularExpression("^fdatasync\\(" + file + "\\)"), touched);
        const qsizetype dropped =
            IndexOf(lines, QRegularExpression("^unlink\\(.*verbaris-journal"), touched);
        QVERIFY(synced > touched && dropped > synced);
    }

    // A Save killed in place as it cut the file to its new size leaves it torn, its journal
    // beside it: what the next Load or Save does with that journal, and with one it cannot
    // believe.
    void theJournalPutsTheOldTextBack_data()
    {
        QTest::addColumn<QString>("change");  // done to the journal or the file after the kill
        QTest::addColumn<QString>("next");    // "load", "save", "load unwritable"
        QTest::addColumn<QString>("outcome"); // what the file holds: "old", "new", "torn"
        QTest::addColumn<bool>("journalLeft");
        QTest::newRow("Load puts it back") << ""
                                           << "load"
                                           << "old" << false;
        QTest::newRow("Save puts it back, then writes") << ""
                                                        << "save"
                                                        << "new" << false;
        QTest::newRow("Load without the right to write reads it from the journal")
            << ""
            << "load unwritable"
            << "old" << true;
        QTest::newRow("a damaged journal is removed") << "damage"
                                                      << "load"
                                                      << "torn" << false;
        QTest::newRow("the journal of a file the path no longer names is removed")
            << "replace the file"
            << "load"
            << "torn" << false;
        QTest::newRow("a journal others could have written is not believed")
            << "open the journal to all"
            << "load"
            << "torn" << true;
    }
    void theJournalPutsTheOldTextBack()
    {
        QFETCH(QString, change);
        QFETCH(QString, next);
        QFETCH(QString, outcome);
        QFETCH(bool, journalLeft);
        const unprivileged::Probe probe;
        Setup setup("linked", 300000);
        const QByteArray torn = QByteArray(200000, 'n') + QByteArray(100000, 'o');
        QCOMPARE(Traced(probe,
                        {"-qq", "-o", "/dev/null", "-e", "trace=ftruncate", "-e",
                         "inject=ftruncate:signal=SIGKILL:when=1"},
                        {"write-size", setup.path(), "200000"}),
                 -1);
        QCOMPARE(Read(setup.path()), torn);
        QVERIFY(setup.journalThere());
        const QString journal =
            QFileInfo(setup.path()).dir().filePath(".lang.vcb.verbaris-journal");
        if (change == "damage") {
            QFile f(journal);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() - 1);
            f.write("x");
        } else if (change == "replace the file") {
            QVERIFY(QFile::remove(setup.path()));
            Write(setup.path(), torn);
        } else if (change == "open the journal to all") {
            QFile::setPermissions(journal, QFile::Permissions(0x6666));
        }
        QTemporaryDir out;
        unprivileged::OpenToAll(out.path());
        QFile::setPermissions(out.path(), QFile::Permissions(0x7777));
        const QString copy = out.filePath("read");
        if (next == "save") {
            QCOMPARE(probe.run({"write-size", setup.path(), "1000"}, false), 0);
        } else if (next == "load unwritable") {
            // Root may write any file: the reader here is a user the file keeps out.
            QVERIFY(unprivileged::AsRoot());
            QCOMPARE(probe.run({"read-to", setup.path(), copy}), 0);
        } else {
            QCOMPARE(probe.run({"read-to", setup.path(), copy}, false), 0);
        }
        const QByteArray expected = outcome == "old"   ? setup.old()
                                    : outcome == "new" ? QByteArray(1000, 'n')
                                                       : torn;
        if (next != "save")
            QCOMPARE(Read(copy), expected); // what Load gave
        QCOMPARE(Read(setup.path()), next == "load unwritable" ? torn : expected);
        QCOMPARE(setup.journalThere(), journalLeft);
    }

    void concurrentSavesLeaveOneWholeVersion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("replaced") << "plain";
        QTest::newRow("in place for another hard link") << "linked";
    }
    void concurrentSavesLeaveOneWholeVersion()
    {
        QFETCH(QString, kind);
        const unprivileged::Probe probe;
        QRandomGenerator random(27);
        int firstWon = 0;
        for (int pair = 0; pair < 100; ++pair) {
            Setup setup(kind, int(random.bounded(1, 300000)));
            const int sizes[2] = {int(random.bounded(1, 300000)), int(random.bounded(1, 300000))};
            QProcess savers[2];
            for (int i = 0; i < 2; ++i)
                savers[i].start(probe.path(),
                                {"write-fill", setup.path(), QString::number(sizes[i]),
                                 i == 0 ? "a" : "b", QString::number(random.bounded(3000))});
            for (QProcess& saver : savers) {
                QVERIFY(saver.waitForFinished(60000));
                QCOMPARE(saver.readAllStandardOutput().trimmed(), QByteArray("0"));
            }
            const QByteArray left = Read(setup.path());
            const QString where = QString("pair %1: %2 bytes").arg(pair).arg(left.size());
            QVERIFY2(left == QByteArray(sizes[0], 'a') || left == QByteArray(sizes[1], 'b'),
                     qPrintable(where));
            QCOMPARE(setup.entries(), setup.expectedEntries());
            firstWon += left.startsWith('a');
        }
        qInfo("100 pairs: the first saver's text stayed %d times", firstWon);
    }
};

QTEST_GUILESS_MAIN(TestSaveKill)
#include "tst_savekill.moc"
