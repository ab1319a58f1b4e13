// A real window saving its texts through Verbaris, killed at random moments, again and again:
// each kill leaves one whole version of the file (after the next Load, for a file written in
// place), and nothing beside it once the next Save is done. Run under a private X server.
#include "Files.h"
#include "Unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <unistd.h>

using files::Read;
using files::Write;

class TestSaveKillWindow : public QObject
{
    Q_OBJECT

private slots:
    void aWindowKilledWhileSavingLeavesOneWholeVersion_data()
    {
        QTest::addColumn<bool>("linked"); // a second hard link: written in place
        QTest::newRow("replaced") << false;
        QTest::newRow("in place for another hard link") << true;
    }
    void aWindowKilledWhileSavingLeavesOneWholeVersion()
    {
        QFETCH(bool, linked);
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        const QByteArray old = "the user's own text\r\n";
        Write(path, old);
        if (linked)
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(dir.filePath("other.vcb")).constData()),
                     0);
        QTemporaryDir versions;
        const QString first = versions.filePath("first.vcb");
        const QString second = versions.filePath("second.vcb");
        const unprivileged::Probe probe;
        QRandomGenerator random(2027);
        int kills = 0, midway = 0, oldKept = 0, firstLeft = 0, secondLeft = 0;
        for (int round = 0; round < 25; ++round) {
            QProcess host;
            host.start(SAVE_KILL_HOST, {VERBARIS_LIBRARY, path, first, second});
            QVERIFY(host.waitForStarted());
            // Once it has saved twice, a random moment within the next Save or two, as long as
            // one took.
            QElapsedTimer clock;
            while (!host.readAllStandardOutput().contains("saved 0"))
                QVERIFY(host.waitForReadyRead(30000));
            clock.start();
            while (!host.readAllStandardOutput().contains("saved 1"))
                QVERIFY(host.waitForReadyRead(30000));
            const qint64 save = clock.nsecsElapsed();
            ::usleep(useconds_t(random.bounded(quint64(save) * 2 / 1000 + 1)));
            QCOMPARE(host.state(), QProcess::Running);
            ::kill(pid_t(host.processId()), SIGKILL);
            QVERIFY(host.waitForFinished(10000));
            ++kills;
            const QByteArray left = Read(path);
            const QByteArray a = Read(first), b = Read(second);
            QVERIFY(!a.isEmpty() && !b.isEmpty() && a != b);
            if (left != a && left != b && left != old) {
                // Only a write in place may be cut, and then its journal stands by it.
                QVERIFY2(linked && QFile::exists(dir.filePath(".lang.vcb.verbaris-journal")),
                         qPrintable(QString("round %1").arg(round)));
                ++midway;
            }
            QCOMPARE(probe.run({"read", path}, false), 0);
            const QByteArray loaded = Read(path);
            QVERIFY2(loaded == a || loaded == b || loaded == old,
                     qPrintable(QString("round %1: %2 bytes").arg(round).arg(loaded.size())));
            if (linked)
                QCOMPARE(Read(dir.filePath("other.vcb")), loaded);
            oldKept += loaded == old;
            firstLeft += loaded == a;
            secondLeft += loaded == b;
            // The next Save leaves nothing of the killed one beside the file.
            QCOMPARE(probe.run({"write", path, "after the kill"}, false), 0);
            QStringList expected{"lang.vcb"};
            if (linked)
                expected << "other.vcb";
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);
            Write(path, old); // in place: the other link keeps following
        }
        qInfo("%d kills: %d found torn and put back by the next Load; %d left the old text, "
              "%d the first version, %d the second",
              kills, midway, oldKept, firstLeft, secondLeft);
        QVERIFY(firstLeft + secondLeft > 0);
    }
};

QTEST_GUILESS_MAIN(TestSaveKillWindow)
#include "tst_savekillwindow.moc"
