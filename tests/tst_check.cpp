// verbaris-check as a translator runs it: on the shipped files put through the tools people edit
// with (dos2unix, unix2mac, iconv, sed, truncate, Python), alone and against the file the game
// saves, with every line it prints and its exit status.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a shell command in a folder holding IT.vcb and US.vcb, the shipped files.
struct Run
{
    // The shell's exit code, which is that of the last command it ran, or -1 when the shell did
    // not finish.
    int status;
    // Standard output and standard error kept apart, each split into lines with the blank ones
    // left out.
    QStringList out, err;
};

// Waits for the command to end before returning, so an edit is on disk by the time a second call
// runs the check on it.
Run Shell(const QString& folder, const QString& command)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The path of the checker travels in a variable, so the rows can write "$CHECK" in quotes and
    // a path with spaces still reaches the shell as one word.
    environment.insert("CHECK", VERBARIS_CHECK);
    // No display of any kind: the checker needs none.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-c", command});
    // This fails both when the shell cannot start and when it runs past 60 seconds. The -1 matches
    // no row's status, so either case fails the test instead of hanging it.
    if (!shell.waitForFinished(60000))
        return {-1, {}, {}};
    // Output ending in a line feed would leave an empty last piece; skipping empty parts drops it,
    // so the rows list only the text lines. Blank lines inside the output vanish too, so no row
    // can test for them.
    const auto lines = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
    };
    return {shell.exitCode(), lines(shell.readAllStandardOutput()),
            lines(shell.readAllStandardError())};
}

} // namespace

class TestCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each row passes through C++ first, then the shell, then often sed, printf or Python. A
    // doubled backslash here is a single one for the shell, and within single quotes it reaches
    // the tool untouched.
    void aTranslatorsFile_data()
    {
        QTest::addColumn<QString>("edit"); // on US.vcb; then the check runs
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("out");
        QTest::addColumn<QStringList>("err");
        // The summary lines for the two files unedited. Rows reuse them where the edit changes
        // neither the number of records, the encoding nor the line ends reported.
        const QString us = "US.vcb: 23 records, Windows-1252, line ends CR LF";
        const QString it = "IT.vcb: 23 records, Windows-1252, line ends CR LF";
        const QString alone = "\"$CHECK\" US.vcb", both = "\"$CHECK\" US.vcb IT.vcb";
        QTest::newRow("both shipped files")
            << "true" << both << 0 << QStringList{us, it} << QStringList{};
        QTest::newRow("dos2unix") << "dos2unix -q -f US.vcb" << both << 0
                                  << QStringList{"US.vcb: 23 records, Windows-1252, line ends LF",
                                                 it}
                                  << QStringList{};
        QTest::newRow("dos2unix then unix2mac")
            << "dos2unix -q -f US.vcb; unix2mac -q -f US.vcb" << alone << 0
            << QStringList{"US.vcb: 23 records, Windows-1252, line ends CR"} << QStringList{};
        QTest::newRow("one record edited with LF")
            << "sed -i '5s/\\r$//' US.vcb" << alone << 0
            << QStringList{"US.vcb: 23 records, Windows-1252, line ends mixed (22 CR LF, 1 LF)"}
            << QStringList{};
        // The result goes to a second file first: redirecting onto US.vcb itself would empty it
        // before iconv could read it.
        QTest::newRow("iconv to UTF-16")
            << "iconv -f WINDOWS-1252 -t UTF-16 US.vcb >u; mv u US.vcb" << both << 0
            << QStringList{"US.vcb: 23 records, UTF-16LE with a byte-order mark, line ends CR LF",
                           it}
            << QStringList{};
        // The two bytes are the last record's CR LF. The record still counts, and the check passes
        // without a word.
        QTest::newRow("the last line end cut off")
            << "truncate -s -2 US.vcb" << alone << 0 << QStringList{us} << QStringList{};
        // With two files a changed name is reported from both sides, once as extra and once as
        // lacking, so one slip gives two lines.
        QTest::newRow("a name misspelt")
            << "sed -i 's/lblExitGame/lblExitGam/' US.vcb" << both << 1 << QStringList{us, it}
            << QStringList{"US.vcb:4: LABEL lblExitGam is not in IT.vcb",
                           "IT.vcb:4: LABEL lblExitGame is not in US.vcb"};
        // In sed, \x takes two hexadecimal digits, so \x107\x10 is a DLE, the digit 7 and a DLE.
        // The closing DLE keeps the pattern from matching a longer number that begins with 7.
        QTest::newRow("an index the other file lacks")
            << "sed -i 's/mnuPartita\\x107\\x10/mnuPartita\\x108\\x10/' US.vcb" << both << 1
            << QStringList{us, it}
            << QStringList{"US.vcb:17: MENU mnuPartita(8) is not in IT.vcb",
                           "IT.vcb:17: MENU mnuPartita(7) is not in US.vcb"};
        QTest::newRow("a type in lower case")
            << "sed -i '2s/LABEL/label/' US.vcb" << alone << 1 << QStringList{us}
            << QStringList{"US.vcb:2: type label is not in upper case: Load matches LABEL only"};
        QTest::newRow("a comment line above the records")
            << "sed -i '1i # English texts' US.vcb" << alone << 1 << QStringList{us}
            << QStringList{"US.vcb:1: text outside any record, which Load skips (is a marker DLE "
                           "\"ID=\" DLE missing or misspelt?)"};
        // The slice b[:i + 1] keeps the question mark and b[i + 2:] starts after the DLE, so
        // exactly one byte goes. The script uses double quotes throughout because the shell holds
        // it in single ones.
        QTest::newRow("a text's closing DLE deleted")
            << "/usr/bin/python3 -c 'b = open(\"US.vcb\", \"rb\").read(); i = "
               "b.index(b\"?\\x10\"); "
               "open(\"US.vcb\", \"wb\").write(b[:i + 1] + b[i + 2:])'"
            << alone << 1 << QStringList{"US.vcb: 23 records, Windows-1252, line ends CR LF"}
            << QStringList{"US.vcb:2: no line end after the DLE that closes its text"};
        QTest::newRow("a second plain record with another text")
            << "head -n 4 US.vcb | tail -n 1 | sed 's/?/!/' >>US.vcb" << alone << 1
            << QStringList{"US.vcb: 24 records, Windows-1252, line ends CR LF"}
            << QStringList{"US.vcb:24: LABEL lblExitGame again, with another text: Load takes "
                           "the text of line 4"};
        QTest::newRow("an index with a leading zero")
            << "sed -i 's/mnuPartita\\x103\\x10/mnuPartita\\x1003\\x10/' US.vcb" << alone << 0
            << QStringList{us}
            << QStringList{"US.vcb:13: note: \"03\" is written 3 in a file Save writes"};
        // The shell's printf reads at most three octal digits after the backslash, so \0200 is a
        // DLE followed by the digit 0.
        QTest::newRow("a toolbar counted from 0")
            << "printf '\\020ID=\\020TOOLBAR\\020tbrMain\\0200\\020Deal\\020\\r\\n' >>US.vcb"
            << alone << 1 << QStringList{"US.vcb: 24 records, Windows-1252, line ends CR LF"}
            << QStringList{"US.vcb:24: TOOLBAR tbrMain numbers its buttons from 1, not 0"};
        const QString one = "US.vcb: 24 records, Windows-1252, line ends CR LF";
        // The record becomes printf's format within single quotes, so it must hold no single quote
        // and no bare percent sign.
        const auto append = [](const char* record) {
            return QString("printf '%1' >>US.vcb").arg(record);
        };
        QTest::newRow("an unknown type")
            << append("\\020ID=\\020TIMER\\020tmrClick\\020x\\020\\r\\n") << alone << 1
            << QStringList{one}
            << QStringList{"US.vcb:24: unknown type TIMER; the type table has FRAME, LABEL, "
                           "COMMANDBUTTON, MENU, TEXTBOX, OPTIONBUTTON, CHECKBOX, DATA, TABSTRIP, "
                           "SSTAB, TOOLBAR"};
        QTest::newRow("a record of the type that has no text")
            << append("\\020ID=\\020LANGUAGE\\020iLanguage1\\020x\\020\\r\\n") << alone << 1
            << QStringList{one}
            << QStringList{
                   "US.vcb:24: no record of type LANGUAGE is written: Load gives it no text"};
        QTest::newRow("a text alone for a toolbar")
            << append("\\020ID=\\020TOOLBAR\\020tbrMain\\020Deal\\020\\r\\n") << alone << 1
            << QStringList{one}
            << QStringList{"US.vcb:24: a TOOLBAR record lists its buttons, each a number and a "
                           "text; a text alone sets Text, which a TOOLBAR does not have"};
        QTest::newRow("a button number without its text")
            << append("\\020ID=\\020TOOLBAR\\020tbrMain\\0201\\020\\r\\n") << alone << 1
            << QStringList{one} << QStringList{"US.vcb:24: a button number without its text"};
        QTest::newRow("a button twice in one record")
            << append("\\020ID=\\020TOOLBAR\\020tbrMain\\0201\\020a\\0201\\020b\\020\\r\\n")
            << alone << 0 << QStringList{one}
            << QStringList{"US.vcb:24: note: button 1 twice in the record: the last one counts",
                           "US.vcb:24: note: TOOLBAR tbrMain button 1 again, with another text: "
                           "Load takes this one, not line 24's"};
        // Unlike the plain record repeated above, a repeated array member takes the later text,
        // and that is a note with status 0.
        QTest::newRow("an array member again, with another text")
            << append("\\020ID=\\020MENU\\020mnuPartita\\0200\\020Play\\020\\r\\n") << alone << 0
            << QStringList{one}
            << QStringList{"US.vcb:24: note: MENU mnuPartita(0) again, with another text: Load "
                           "takes this one, not line 10's"};
        QTest::newRow("an index that is no number")
            << append("\\020ID=\\020MENU\\020mnuPartita\\0202x\\020Play\\020\\r\\n") << alone << 1
            << QStringList{one}
            << QStringList{"US.vcb:24: \"2x\" is no index or item number from 0 to 32767"};
        // Neither a closing DLE nor a line end follows the text, yet the summary counts the piece
        // as a 24th record.
        QTest::newRow("a record cut short")
            << append("\\020ID=\\020MENU\\020mnuPartita\\0202\\020Pl") << alone << 1
            << QStringList{"US.vcb: 24 records, Windows-1252, line ends CR LF"}
            << QStringList{"US.vcb:24: the file ends inside the record"};
        // The single > replaces the whole file, hence 1 record. The first three bytes are the
        // UTF-8 mark; \351 opens a three-byte sequence that the DLE after it breaks off.
        QTest::newRow("invalid UTF-8 after the mark")
            << "printf '\\357\\273\\277\\020ID=\\020LABEL\\020lblTitle\\020Caf\\351\\020\\r\\n' "
               ">US.vcb"
            << alone << 1
            << QStringList{"US.vcb: 1 record, UTF-8 with a byte-order mark, line ends CR LF"}
            << QStringList{"US.vcb:1: the record is not valid UTF-8: Load skips it"};
        QTest::newRow("no such file")
            << "rm US.vcb" << alone << 1 << QStringList{} << QStringList{"US.vcb: File not found"};
        // Wrong usage gives status 2, apart from the 1 for a file with errors, and the help goes
        // to standard error.
        QTest::newRow("no file named") << "true"
                                       << "\"$CHECK\"" << 2 << QStringList{}
                                       << QStringList{"usage: verbaris-check FILE [SAVED]",
                                                      "Checks a language file; with SAVED, a "
                                                      "file a program saved from its window, "
                                                      "also tells every name and index one has "
                                                      "and the other lacks."};
    }
    void aTranslatorsFile()
    {
        QFETCH(QString, edit);
        QFETCH(QString, check);
        QFETCH(int, status);
        QFETCH(QStringList, out);
        QFETCH(QStringList, err);
        // A new folder for each row, removed when the row ends, so no edit reaches the shipped
        // files or the next row.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QUINDRO_BIN_DIR "/Lan-IT.vcb", dir.filePath("IT.vcb")));
        QVERIFY(QFile::copy(QUINDRO_BIN_DIR "/Lan-US.vcb", dir.filePath("US.vcb")));
        // QFile::copy carries the permissions over, so a read-only shipped file would give a copy
        // that the rows appending with >> could not write. No edit touches IT.vcb, which stays as
        // copied.
        QFile::setPermissions(dir.filePath("US.vcb"), QFile::ReadOwner | QFile::WriteOwner);
        // Stops the row if the edit's last command fails, for instance when a tool is not
        // installed. A sed pattern that matches nothing still exits with 0; that shows only in the
        // comparisons below.
        QCOMPARE(Shell(dir.path(), edit).status, 0);
        const Run run = Shell(dir.path(), check);
        // The messages are compared first because QCOMPARE leaves the function at the first
        // mismatch, and they tell more about a failure than the bare status.
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.status, status);
    }
};

// Needs no GUI application, so the test itself runs without a display, like the checker it starts.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
