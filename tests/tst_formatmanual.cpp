// The manual page of the file format, verbaris-file(5), read as a program reads it: its type
// table, its list of Load's reasons and its examples must be what the library does.
#include <QtTest>

#include <QRegularExpression>

#include "ControlKind.h"
#include "LanguageFile.h"
#include "TestWindow.h"

using namespace verbaris;

namespace {

// Cuts the type table, one section and the example blocks out of the page's roff source and
// compares them with what the library reports, writes and loads. The tests share no window or
// page: each reads the source anew, takes its part by a marker text and builds the windows it
// needs. Examples pass through Record, which turns the printed notation into file text. An
// unreadable page comes back empty, and each test then fails on a position, a size or a set that
// does not match.
QString Page()
{
    QFile f(QUINDRO_FORMAT_MANUAL);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The lines between .EX and .EE that follow the comment holding `mark`.
QStringList ExampleAfter(const QString& page, const QString& mark)
{
    // A search that fails gives -1, which the next indexOf takes as the last character, so the
    // three results can be checked together below.
    const qsizetype at = page.indexOf(mark);
    const qsizetype from = page.indexOf("\n.EX\n", at);
    const qsizetype to = page.indexOf("\n.EE\n", from);
    if (at < 0 || from < 0 || to < 0)
        return {};
    // The opening marker is five characters long, and `to` stands on the newline before .EE, so
    // the last line brings no empty item after it.
    return page.mid(from + 5, to - from - 5).split('\n');
}

// The next example block after a position, however it is marked.
QStringList ExampleAt(const QString& page, qsizetype at)
{
    // A caller whose marker is missing passes -1; the search then starts at the last character and
    // the result is an empty list.
    const qsizetype from = page.indexOf("\n.EX\n", at);
    const qsizetype to = page.indexOf("\n.EE\n", from);
    return from < 0 || to < 0 ? QStringList() : page.mid(from + 5, to - from - 5).split('\n');
}

// "DLE ID= DLE LABEL DLE x DLE text DLE CR LF" as the bytes it stands for.
QString Record(QString shown)
{
    // Each DLE takes one space on either side with it, as those only separate the notation; spaces
    // inside a text stay.
    shown.replace(QRegularExpression("(^| )DLE( |$)"), QStringLiteral("\x10"));
    // CR LF must be tried before LF, which it also ends with: the other order would leave "CR " in
    // the record.
    if (shown.endsWith("CR LF"))
        return shown.chopped(5) + "\r\n";
    if (shown.endsWith("LF"))
        return shown.chopped(2) + "\n";
    return shown;
}

// From the named heading up to the next .SH; a missing heading gives an empty string.
QString Section(const QString& page, const QString& name)
{
    const qsizetype from = page.indexOf(".SH " + name);
    const qsizetype to = page.indexOf("\n.SH ", from + 1);
    return from < 0 ? QString() : page.mid(from, to - from);
}

// One file for each reason Load gives, loaded into testwindow::Everything.
const QList<std::pair<QByteArray, int>>& ReasonFiles()
{
    static const QByteArray D("\x10");
    static const QByteArray M = D + "ID=" + D;
    // Told gives one number for a load, so each file provokes one reason. The file for 380 starts
    // with a UTF-8 byte order mark, yet its E9 byte is not followed by a continuation byte.
    static const QList<std::pair<QByteArray, int>> files{
        {M + "label" + D + "lblHello" + D + "x" + D + "\n", 13},
        {M + "LABEL" + D + "lblHello" + D + "x", 321},
        {M + "LABEL" + D + "lblRow" + D + "9" + D + "x" + D + "\n", 340},
        {QByteArray("\xef\xbb\xbf") + M + "LABEL" + D + "lblHello" + D + "\xe9" + D + "\n", 380},
        {M + "TOOLBAR" + D + "tbrMain" + D + "x" + D + "\n", 438},
        {M + "LABEL" + D + "lblHello" + D + "a" + D + "\n" + M + "LABEL" + D + "lblHello" + D +
             "b" + D + "\n",
         457},
        {M + "LABEL" + D + "lblNobody" + D + "x" + D + "\n", 730},
    };
    return files;
}

} // namespace

class TestFormatManual : public QObject
{
    Q_OBJECT

private slots:
    void theTypeTableIsTheLibrarys()
    {
        const QString page = Page();
        // The line holding only "_" is the rule under the table's headings; the rows start three
        // characters after its position.
        const qsizetype from = page.indexOf("\n_\n");
        const qsizetype to = page.indexOf("\n.TE\n", from);
        QVERIFY(from > 0 && to > from);
        QStringList types;
        for (const QString& row : page.mid(from + 3, to - from - 3).split('\n')) {
            const QStringList cells = row.split('\t');
            types << cells[0];
            const file::ControlKind& kind = file::KindOf(cells[0]);
            // "K from 1", "K from 0" as the library counts items.
            if (file::WritesItemList(kind))
                QVERIFY2(cells[1].endsWith("K from " + QString::number(kind.firstItem)),
                         qPrintable(row));
            else
                QCOMPARE(cells[1], QString("plain or indexed"));
            // TabCaption is asked first, so such a kind is never held to "Caption of".
            QVERIFY2(cells[2].startsWith(QLatin1String(kind.items == file::Items::TabCaption
                                                           ? "TabCaption"
                                                       : file::WritesItemList(kind) ? "Caption of"
                                                                                    : kind.text)),
                     qPrintable(row));
        }
        // The loop sees only types the page lists; this comparison catches a missing, repeated or
        // misplaced one.
        QCOMPARE(types, file::WrittenTypes());
    }

    // Equal sets fail both ways: a number on the page that no file provokes, or a provoked one the
    // page leaves out.
    void everyReasonIsListedAndGiven()
    {
        QSet<int> listed;
        // An entry is a .TP paragraph whose tag is a bold number alone on its line.
        const QRegularExpression entry("\\n\\.TP\\n\\.B (\\d+)\\n");
        for (const QRegularExpressionMatch& m :
             entry.globalMatch(Section(Page(), "WHAT LOAD SKIPS AND REPORTS")))
            listed.insert(m.captured(1).toInt());
        QSet<int> given;
        for (const auto& [text, number] : ReasonFiles()) {
            // A fresh window for each file, so no earlier load can affect the reason given.
            testwindow::Everything e;
            file::LoadReport report;
            file::ApplyFile(&e.window, file::FileText(text), &report);
            QCOMPARE(file::Told(report).number, number);
            given.insert(number);
        }
        QCOMPARE(listed, given);
    }

    void theWorkedExampleIsWhatSaveWrites()
    {
        const QString page = Page();
        const QStringList hex = ExampleAfter(page, "The bytes Save writes for that label");
        QByteArray bytes = QByteArray::fromHex(hex.join(' ').remove(' ').toLatin1());
        // 1 + 3 + 1 + 5 + 1 + 11 + 1 + 17 + 1 + 2: four fields, each after a DLE, then the closing
        // DLE and CR LF.
        QCOMPARE(bytes.size(), 43);
        testwindow::Window w;
        w.add<testwindow::Captioned>("Label", "lblExitGame", "Uscire dal Gioco?");
        QCOMPARE(file::SaveText(&w).bytes, bytes);
        // And the record above it, written out.
        const QStringList shown = ExampleAt(page, page.indexOf("is the plain record"));
        QCOMPARE(Record(shown.value(0)).toLatin1(), bytes);
    }

    void theMenuAndToolbarRecordsAreWhatSaveWrites()
    {
        const QString page = Page();
        const QStringList shown = ExampleAt(page, page.indexOf("The fourth item of a menu array"));
        QCOMPARE(shown.size(), 2);
        testwindow::Window w;
        // Index 3 is the fourth item, as the array counts from 0.
        w.add<testwindow::Captioned>("Menu", "mnuPartita", "Annulla mossa", 3);
        w.add<testwindow::Listed>("Toolbar", "tbrMain", QStringList{"Nuova", "Esci"});
        // The records are compared as one text, so their order counts too: menu first, then
        // toolbar.
        QCOMPARE(file::SaveText(&w).text, Record(shown[0]) + Record(shown[1]));
    }

    void theEditedExampleLoadsAsTold()
    {
        const QString page = Page();
        const QStringList shown = ExampleAfter(page, "This file and what Load tells of it");
        QCOMPARE(shown.size(), 2);
        const QString told =
            ExampleAt(page, page.indexOf("sets the label's text and tells")).value(0);
        testwindow::Window w;
        auto* label = w.add<testwindow::Captioned>("Label", "lblExitGame", "Uscire dal Gioco?");
        for (int i = 0; i < 8; ++i)
            w.add<testwindow::Captioned>("Menu", "mnuPartita", "item", i);
        const QString text = Record(shown[0]) + Record(shown[1]);
        // Makes sure the example still shows a first record ending in a bare LF, with the second
        // right behind it.
        QVERIFY(text.contains("\x10\n\x10ID=\x10"));
        file::LoadReport report;
        // ApplyFile returns false here although the label's text is set: one file can be applied
        // in part and still have something to report.
        QVERIFY(!file::ApplyFile(&w, file::FileText(text.toLatin1()), &report));
        QCOMPARE(label->caption, QString("Exit the game?"));
        QCOMPARE(file::Told(report).description, told);
        // The number is taken from the report and looked up in the page's sentence, so the two
        // cannot drift apart.
        QVERIFY(
            page.contains("tells, with the number " + QString::number(file::Told(report).number)));
    }
};

// The windows here are test doubles, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestFormatManual)
#include "tst_formatmanual.moc"
