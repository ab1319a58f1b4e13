// What Save writes, Load reads back: random windows of every control kind, with random texts
// of digits, DLE, CR, LF, Windows-1252 and other characters (non-BMP ones among them), saved to
// a file and loaded into a fresh copy of the window. Either every text comes back, or Save
// refused for a reason the window really has and left the old file as it was.
#include <QtTest>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "Cp1252.h"
#include "Files.h"
#include "LanguageFile.h"
#include "RandomWindow.h"

using namespace verbaris;

using namespace randomwindow;

class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void whatSaveWritesLoadReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("window.vcb");
        const QByteArray old = "what the user had\r\n";
        QRandomGenerator random(2112);
        int saved = 0, refusedForCharacters = 0, refusedForSharing = 0, inUtf8 = 0;
        for (int round = 0; round < 1000; ++round) {
            const QList<Spec> specs = RandomWindow(random);
            Built window(specs, false);
            files::Write(path, old);
            const file::SaveResult result = file::SaveText(&window.window);
            if (result.failure) {
                QCOMPARE(result.failure->number, 380);
                const bool characters = HoldsDleOrHalfAPair(specs);
                if (!characters && !ShareARecord(specs))
                    QFAIL(qPrintable("refused a window it can carry: " +
                                     result.failure->description + " on " + Shown(specs)));
                ++(characters ? refusedForCharacters : refusedForSharing);
                // The description names a control of the window.
                QVERIFY2(std::any_of(specs.begin(), specs.end(),
                                     [&](const Spec& spec) {
                                         return result.failure->description.contains(" " +
                                                                                     spec.name);
                                     }),
                         qPrintable(result.failure->description));
                // Nothing is written when Save refuses; the old file is as it was.
                QCOMPARE(files::Read(path), old);
                continue;
            }
            if (HoldsDleOrHalfAPair(specs))
                QFAIL(qPrintable("saved what it cannot carry: " + Shown(specs)));
            file::WriteBytes(path, result.bytes);
            const QByteArray bytes = files::Read(path);
            QCOMPARE(bytes, result.bytes);
            if (FitsWindows1252(specs)) {
                QCOMPARE(bytes, cp1252::Encode(result.text));
            } else {
                QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
                ++inUtf8;
            }

            Built fresh(specs, true);
            QVERIFY(!file::ApplyFile(&fresh.window, file::FileText(file::ReadBytes(path))));
            if (fresh.texts() != window.texts())
                QFAIL(qPrintable("not read back: " + fresh.texts().join('|') + " on " +
                                 Shown(specs)));
            ++saved;
        }
        // Every way through was taken often enough to count.
        QVERIFY2(saved > 400 && inUtf8 > 100 && saved - inUtf8 > 100 && refusedForCharacters > 50 &&
                     refusedForSharing > 50,
                 qPrintable(QString("%1 saved (%2 in UTF-8), %3 refused for their characters, "
                                    "%4 for sharing a record")
                                .arg(saved)
                                .arg(inUtf8)
                                .arg(refusedForCharacters)
                                .arg(refusedForSharing)));
    }
};

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
