/*
 * Checks that the texts of a window's controls survive being saved as records framed by the
 * character DLE and loaded again. Small builders make record text by hand, file::SaveText turns a
 * test window into such text, and file::ApplyText or file::ApplyFile puts text or bytes back into
 * a window. A window's texts() flattens its captions into a list, so that a before and an after
 * can be compared in one step. The random tests run one text through two readers, on two fresh
 * windows, and demand equal lists. The last part covers encodings, file errors and size, with real
 * files in temporary folders.
 */
#include <QtTest>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "Cp1252.h"
#include "HostModel.h"
#include "LanguageFile.h"
#include "LiteralLoad.h"
#include "TestWindow.h"
#include "Unprivileged.h"

using namespace verbaris;
using testwindow::Everything;

namespace {

// DLE, character 16, stands before and after each field of a record. Being a QString, it makes
// every sum that starts with it a string concatenation rather than pointer arithmetic on literals.
const QString D = QStringLiteral("\x10");

// Builds a record with one field after the name: Plain("LABEL", "lblHello", "Hi") gives
// <DLE>ID=<DLE>LABEL<DLE>lblHello<DLE>Hi<DLE><CRLF>. The value goes in as it is, so a DLE inside
// it splits the field.
QString Plain(const QString& type, const QString& name, const QString& value)
{
    return D + "ID=" + D + type + D + name + D + value + D + "\r\n";
}
// Puts a number field before the text, as for a member of a control array. The result equals that
// of Items() with a single pair, so only the type and the control it meets tell an array index
// from an item number.
QString Indexed(const QString& type, const QString& name, int index, const QString& value)
{
    return D + "ID=" + D + type + D + name + D + QString::number(index) + D + value + D + "\r\n";
}
// Builds one record with a run of number and text pairs. With no pairs it ends right after the DLE
// behind the name, which is what emptyToolbarWritesNoItems expects of a toolbar without buttons.
QString Items(const QString& type, const QString& name, const QList<std::pair<int, QString>>& items)
{
    QString r = D + "ID=" + D + type + D + name + D;
    for (const auto& [k, v] : items)
        r += QString::number(k) + D + v + D;
    return r + "\r\n";
}

// A random file of good, doubled, faulty and cut records over the window's names.
QString RandomRecords(QRandomGenerator& random)
{
    // The keys mix controls outside arrays, array members and controls with item lists. The
    // lower-case "label" matches no control, since types are compared by case.
    static const QList<std::pair<QString, QString>> keys{
        {"FRAME", "fraMain"},       {"LABEL", "lblHello"},       {"LABEL", "lblRow"},
        {"COMMANDBUTTON", "cmdOk"}, {"MENU", "mnuFile"},         {"TEXTBOX", "txtNote"},
        {"TEXTBOX", "txtCell"},     {"OPTIONBUTTON", "optFast"}, {"label", "lblHello"},
        {"TABSTRIP", "tabPages"},   {"SSTAB", "sstOptions"},     {"TOOLBAR", "tbrMain"}};
    // Each value probes something different: "7 up" and "0" start with a digit and can be taken
    // for an index, "-" is a separator caption, two hold line ends, and "x\x10y" breaks its own
    // record in two.
    static const QStringList values{"", "Hi", "7 up", "-", "a\r\nb", "\r\nlead", "0", "x\x10y"};
    QString text;
    // The upper bound is exclusive, so a file holds 1 to 11 records.
    const int records = int(random.bounded(1, 12));
    for (int r = 0; r < records; ++r) {
        const auto& [type, name] = keys[random.bounded(int(keys.size()))];
        const QString value = values[random.bounded(int(values.size()))];
        switch (random.bounded(6)) {
        case 0:
            text += Plain(type, name, value);
            break;
        case 1:
            // Indexes run from 0 to 3, while lblRow has only the members 0 and 2. Some records
            // therefore hit a member and others miss.
            text += Indexed(type, name, int(random.bounded(4)), value);
            break;
        case 2:
            // Both numbers are drawn separately, so a record can name one item twice or list its
            // items in falling order.
            text +=
                Items(type, name, {{int(random.bounded(4)), value}, {int(random.bounded(4)), "v"}});
            break;
        case 3:
            // A header with no field after the name, the same text as an empty item list.
            text += D + "ID=" + D + type + D + name + D + "\r\n";
            break;
        case 4:
            // Loose text with a stray DLE. After a cut record, this DLE can close the field that
            // was left open.
            text += "noise" + D;
            break;
        default:
            // Keeps 1 to 19 characters of a good record. The header of LABEL lblHello takes 20
            // characters, so that record breaks off inside its type or name at the latest; that of
            // MENU mnuFile takes 18, so one character beyond it can remain. The next record then
            // follows with no line end between them.
            text += Plain(type, name, value).left(int(random.bounded(1, 20)));
            break;
        }
    }
    return text;
}

// Makes the control characters of a file visible in a failure message. The text is taken by value
// because replace() changes it in place.
QString Shown(QString text)
{
    return text.replace(D, "<DLE>").replace("\r\n", "<CRLF>");
}

// A label whose caption setter loads another window, as a host might chain its windows.
class ChainedLabel : public testwindow::Control
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    // The file is kept as text and applied anew at each setting of the caption.
    ChainedLabel(QString n, QObject& next, QString file)
        : Control("Label", n), m_next(next), m_file(file)
    {
    }
    QString caption() const { return m_caption; }
    // Runs a complete load of the other window before it returns. When an outer load sets this
    // caption, the inner one starts and finishes in the middle of it, so state that the two share
    // would get mixed up. The result of the inner load is dropped; the test judges it by the texts
    // of the inner window.
    void setCaption(const QString& c)
    {
        m_caption = c;
        file::ApplyText(&m_next, m_file);
    }

private:
    // Held by reference and not owned, so the other window must outlive this label.
    QObject& m_next;
    QString m_file;
    QString m_caption;
};

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot whose name ends in
// _data fills the table for the test of the same name, which then runs once per row and reads its
// columns with QFETCH. The class has no fields, so the tests share no state through it.
class TestLanguageFile : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesEveryTypeInControlOrder()
    {
        Everything e;
        // The exact text pins down several rules at once. Members of an array carry their own
        // index, so lblRow goes from 0 to 2 with no record for 1. Line ends inside a text box are
        // written raw. Items of the tab strip and the toolbar count from 1, those of the tabbed
        // dialog from 0.
        const QString expected =
            Plain("FRAME", "fraMain", "Main frame") + Plain("LABEL", "lblHello", "Hello") +
            Indexed("LABEL", "lblRow", 0, "Row zero") + Indexed("LABEL", "lblRow", 2, "Row two") +
            Plain("COMMANDBUTTON", "cmdOk", "OK") + Indexed("MENU", "mnuFile", 0, "File") +
            Indexed("MENU", "mnuFile", 1, "-") +
            Plain("TEXTBOX", "txtNote", "first line\r\nsecond line") +
            Indexed("TEXTBOX", "txtCell", 0, "cell 0") +
            Indexed("TEXTBOX", "txtCell", 1, "cell 1") +
            Indexed("TEXTBOX", "txtCell", 2, "cell 2") + Plain("OPTIONBUTTON", "optFast", "Fast") +
            Plain("CHECKBOX", "chkSound", "Sound") + Plain("DATA", "datScores", "Scores") +
            Items("TABSTRIP", "tabPages", {{1, "One"}, {2, "Two"}, {3, "Three"}}) +
            Items("SSTAB", "sstOptions", {{0, "General"}, {1, "Sound"}, {2, "Cards"}}) +
            Items("TOOLBAR", "tbrMain", {{1, "Deal"}, {2, "Undo"}});
        QCOMPARE(file::SaveText(&e.window).text, expected);
    }

    void saveThenLoadRestoresEveryText()
    {
        Everything e;
        const QStringList original = e.texts();
        const QString saved = file::SaveText(&e.window).text;
        // Every text is overwritten before the load, so a record that failed to apply would leave
        // an "x" behind and show up in the comparison.
        e.frame->caption = e.label->caption = e.label0->caption = e.label2->caption = "x";
        e.button->caption = e.menu->caption = e.separator->caption = "x";
        e.text->text = e.text0->text = e.text1->text = e.text2->text = "x";
        e.option->caption = e.check->caption = e.data->caption = "x";
        // The sum is a new list, but it holds the same item pointers, so the change reaches the
        // items of both controls.
        for (auto* item : e.tabstrip->items.items + e.toolbar->items.items)
            item->caption = "x";
        // The tabbed dialog keeps its captions as plain strings. Three are assigned so that the
        // number of tabs stays as it was.
        e.sstab->captions = {"x", "x", "x"};
        // Without this check the test would also pass if the overwriting had changed nothing.
        QVERIFY(e.texts() != original);
        file::ApplyText(&e.window, saved);
        QCOMPARE(e.texts(), original);
    }

    void emptyToolbarWritesNoItems()
    {
        testwindow::Window w;
        w.add<testwindow::Listed>("Toolbar", "tbrEmpty", QStringList{});
        // The control still gets its record, which consists of the header alone.
        QCOMPARE(file::SaveText(&w).text, D + "ID=" + D + "TOOLBAR" + D + "tbrEmpty" + D + "\r\n");
    }

    // Types outside the type table are passed over without a failure, so the result is an empty
    // text rather than an error.
    void windowWithoutTableTypesSavesNothing()
    {
        testwindow::Window w;
        w.add<testwindow::Control>("Timer", "tmrA");
        w.add<testwindow::Control>("PictureBox", "picA");
        QCOMPARE(file::SaveText(&w).text, QString());
    }

    void saveFailsOnAMissingProperty()
    {
        testwindow::Window w;
        // A bare Control of type Label has no Caption property. Its type is one that Save writes,
        // so the missing property must end in a failure instead of a silently skipped control.
        w.add<testwindow::Control>("Label", "lblNoCaption");
        const file::SaveResult saved = file::SaveText(&w);
        // The failure is optional and has to be checked before its number is read.
        QVERIFY(saved.failure);
        QCOMPARE(saved.failure->number, 438);
    }

    void saveRefusesWhatLoadWouldNotGiveBack_data()
    {
        // Written as "target=text". The test splits it at the first equals sign and looks the
        // target up among the captions, or adds a control for it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("failure"); // empty: Save succeeds
        // The two tails give the two kinds of refusal: a text holds a character that no record can
        // carry, or a text would come back different because another control shares the type and
        // name.
        const QString carry = ", which a language file cannot carry";
        const QString shared = " would not load back as saved: another control of the same "
                               "type and name takes its record";
        QTest::newRow("DLE in a caption")
            << "label=a\x10z"
            << "the Caption of Label lblHello holds the character DLE (16)" + carry;
        QTest::newRow("DLE in an array member's caption")
            << "label2=\x10"
            << "the Caption of Label lblRow(2) holds the character DLE (16)" + carry;
        QTest::newRow("DLE in a text box")
            << "text=\r\n\x10"
            << "the Text of TextBox txtNote holds the character DLE (16)" + carry;
        // The literal is split because a hex escape takes all the hex digits that follow: "\x10do"
        // would be read as the escape \x10d and the letter "o".
        QTest::newRow("DLE in a toolbar button")
            << "toolbar2=Un\x10"
               "do"
            << "the Caption of button 2 of Toolbar tbrMain holds the character DLE (16)" + carry;
        QTest::newRow("DLE in a tab of a tab strip")
            << "tabstrip1=\x10"
            << "the Caption of tab 1 of TabStrip tabPages holds the character DLE (16)" + carry;
        QTest::newRow("DLE in a tab of a tabbed dialog")
            << "sstab1=x\x10"
            << "the TabCaption(1) of SSTab sstOptions holds the character DLE (16)" + carry;
        QTest::newRow("half a surrogate pair")
            << "check=x" + QString(QChar(0xd83d))
            << "the Caption of CheckBox chkSound holds half of a surrogate pair (U+D83D)" + carry;
        QTest::newRow("the other half alone")
            << "frame=" + QString(QChar(0xde00)) + "!"
            << "the Caption of Frame fraMain holds half of a surrogate pair (U+DE00)" + carry;
        // The refusal hangs on the texts being different: the row further down that gives the twin
        // the same caption, "Hello", saves without complaint.
        QTest::newRow("two labels outside arrays under one name")
            << "twin=Second"
            << "the Caption of Label lblHello" + shared;
        // The message names lblRow(0), the array member, and not the added control: a plain record
        // for lblRow would also reach the members of the array.
        QTest::newRow("a control outside an array beside an array of its name")
            << "besideRow=Beside"
            << "the Caption of Label lblRow(0)" + shared;
        // A text led by a digit, one field, reaches no member of the array.
        QTest::newRow("a number outside an array beside an array of its name")
            << "besideRow=0" << QString();
        // Both labels would write an indexed record for lblRow(0). On loading, the last indexed
        // record wins, so the first label would get "Other" in place of its own text.
        QTest::newRow("two members of one array under one index")
            << "row0twin=Other"
            << "the Caption of Label lblRow(0)" + shared;
        // Toolbars have no index to tell them apart, so button 1 of both is addressed by the same
        // type, name and item number.
        QTest::newRow("two toolbars under one name")
            << "toolbarTwin=Other"
            << "the Caption of button 1 of Toolbar tbrMain" + shared;
        QTest::newRow("a pair of surrogates is a character like any other")
            << "label=" + QString::fromUtf8("\U0001F600") << QString();
        QTest::newRow("two labels under one name with one caption") << "twin=Hello" << QString();
        // Led by a digit, this text could be mistaken for an index. It may be saved because a load
        // gives such a text to a control outside any array when no other record claims it.
        QTest::newRow("a caption led by a digit outside any array") << "label=3 lives" << QString();
        QTest::newRow("a number outside any array") << "button=42" << QString();
    }
    void saveRefusesWhatLoadWouldNotGiveBack()
    {
        QFETCH(QString, change);
        QFETCH(QString, failure);
        Everything e;
        const QString what = change.section('=', 0, 0);
        // Takes all that follows the first equals sign, so the text may hold further ones.
        // "label=3 lives" splits into "label" and "3 lives".
        const QString text = change.section('=', 1);
        // The map holds pointers straight into the controls of e, so writing through one changes
        // the window. The names follow the counting of the controls: toolbar2 is items[1], since
        // buttons count from 1, but sstab1 is captions[1], since those tabs count from 0.
        const QHash<QString, QString*> captions{{"label", &e.label->caption},
                                                {"label2", &e.label2->caption},
                                                {"text", &e.text->text},
                                                {"check", &e.check->caption},
                                                {"frame", &e.frame->caption},
                                                {"button", &e.button->caption},
                                                {"toolbar2", &e.toolbar->items.items[1]->caption},
                                                {"tabstrip1", &e.tabstrip->items.items[0]->caption},
                                                {"sstab1", &e.sstab->captions[1]}};
        if (captions.contains(what))
            *captions[what] = text;
        else if (what == "twin")
            e.window.add<testwindow::Captioned>("Label", "lblHello", text);
        else if (what == "besideRow" || what == "lastBesideRow")
            e.window.add<testwindow::Captioned>("Label", "lblRow", text);
        else if (what == "row0twin")
            e.window.add<testwindow::Captioned>("Label", "lblRow", text, 0);
        else
            e.window.add<testwindow::Listed>("Toolbar", "tbrMain", QStringList{text});
        // Adds one more label, so that the control outside the array is not the last one on the
        // window.
        if (what == "besideRow")
            e.window.add<testwindow::Captioned>("Label", "lblAfter", "After");
        const file::SaveResult saved = file::SaveText(&e.window);
        // Every refusal in this test carries the number 380; a success is compared as 0.
        QCOMPARE(saved.failure ? saved.failure->number : 0, failure.isEmpty() ? 0 : 380);
        QCOMPARE(saved.failure ? saved.failure->description : QString(),
                 failure.isEmpty() ? QString() : "Invalid property value: " + failure);
        // A text that Save accepts must make the whole trip through bytes. The fresh window starts
        // with its first texts and has none of the changes, so what differs there can only have
        // come from the saved bytes.
        if (failure.isEmpty()) {
            Everything fresh;
            file::ApplyFile(&fresh.window, file::FileText(saved.bytes));
            QCOMPARE(fresh.texts(), e.texts());
        }
    }

    // Sets out which values of an index mean membership in an array: whole numbers from 0 to
    // 32767. No value, a negative number or a text gives a plain record with no number field.
    void anArrayIndexCountsFromZero_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QString>("record");
        const QString plain = Plain("LABEL", "lblPlain", "Hello");
        QTest::newRow("no index") << QVariant() << plain;
        QTest::newRow("-1: not in an array") << QVariant(-1) << plain;
        QTest::newRow("-32768: not in an array") << QVariant(-32768) << plain;
        QTest::newRow("not a number") << QVariant("first") << plain;
        QTest::newRow("0") << QVariant(0) << Indexed("LABEL", "lblPlain", 0, "Hello");
        QTest::newRow("32767") << QVariant(32767) << Indexed("LABEL", "lblPlain", 32767, "Hello");
    }
    void anArrayIndexCountsFromZero()
    {
        QFETCH(QVariant, index);
        QFETCH(QString, record);
        testwindow::Window w;
        auto* label = w.add<testwindow::Captioned>("Label", "lblPlain", "Hello", index);
        const file::SaveResult saved = file::SaveText(&w);
        QVERIFY(!saved.failure);
        QCOMPARE(saved.text, record);
        // The caption is changed so that the load has something to restore. This also shows that
        // the form chosen by Save, plain or indexed, finds the same control again.
        label->caption = "changed";
        file::ApplyText(&w, saved.text);
        QCOMPARE(label->caption, QString("Hello"));
    }

    // 32767 is the highest index that fits into 16 bits with a sign, and the test above saves it.
    // 40000 must fail with number 6 instead of wrapping round to another index.
    void anIndexBeyondSixteenBitsFailsSave()
    {
        testwindow::Window w;
        w.add<testwindow::Captioned>("Label", "lblWide", "Hello", 40000);
        const file::SaveResult saved = file::SaveText(&w);
        QVERIFY(saved.failure);
        QCOMPARE(saved.failure->number, 6);
    }

    void load_data()
    {
        QTest::addColumn<QString>("file");
        // The positions follow the order of the controls: 0 is fraMain, 1 lblHello, 2 and 3
        // lblRow(0) and lblRow(2), 5 the first menu, 7 txtNote, 8 to 10 txtCell, 11 to 13 optFast,
        // chkSound and datScores. Positions 14 to 16 are the tab strip, the tabbed dialog and the
        // toolbar, with their items joined by "|".
        QTest::addColumn<QStringList>("changes"); // index in texts() = new text

        QTest::newRow("empty file changes nothing") << QString() << QStringList{};
        QTest::newRow("plain record with empty value")
            << Plain("LABEL", "lblHello", "") << QStringList{"1="};
        QTest::newRow("text box value with CR LF")
            << Plain("TEXTBOX", "txtNote", "a\r\nb\r\n") << QStringList{"7=a\r\nb\r\n"};
        QTest::newRow("menu separator") << Indexed("MENU", "mnuFile", 0, "-") << QStringList{"5=-"};
        QTest::newRow("lower-case type matches nothing")
            << Plain("label", "lblHello", "Hi") << QStringList{};
        QTest::newRow("name compared case-sensitively")
            << Plain("LABEL", "LBLHELLO", "Hi") << QStringList{};
        // Plain and indexed records settle duplicates in opposite ways: here the first one counts,
        // while in the next row the last one does. A reader that treated both alike would fail one
        // of the two rows.
        QTest::newRow("first plain record wins")
            << Plain("LABEL", "lblHello", "First") + Plain("LABEL", "lblHello", "Second")
            << QStringList{"1=First"};
        QTest::newRow("last indexed record wins")
            << Indexed("LABEL", "lblRow", 2, "First") + Indexed("LABEL", "lblRow", 2, "Second")
            << QStringList{"3=Second"};
        QTest::newRow("indexed record reaches only its member")
            << Indexed("LABEL", "lblRow", 0, "Zero!") << QStringList{"2=Zero!"};
        QTest::newRow("array of text boxes")
            << Indexed("TEXTBOX", "txtCell", 1, "one") + Indexed("TEXTBOX", "txtCell", 2, "two")
            << QStringList{"9=one", "10=two"};
        // The reader looks for the start of a record wherever it stands, so "more junk" directly
        // before one does no harm.
        QTest::newRow("text before and between records is skipped")
            << "junk line\r\n" + Plain("LABEL", "lblHello", "Hi") + "more junk" +
                   Plain("CHECKBOX", "chkSound", "Noise")
            << QStringList{"1=Hi", "12=Noise"};
        // An item that the record leaves out keeps its text, here the middle tab "Sound".
        QTest::newRow("tabbed dialog counts from 0")
            << Items("SSTAB", "sstOptions", {{0, "A"}, {2, "C"}}) << QStringList{"15=A|Sound|C"};
        QTest::newRow("tab strip counts from 1")
            << Items("TABSTRIP", "tabPages", {{1, "A"}, {3, "C"}}) << QStringList{"14=A|Two|C"};
        QTest::newRow("a record of any type applies to a matching control")
            << Plain("TIMER", "tmrTick", "ignored") + Plain("DATA", "datScores", "Hi")
            << QStringList{"13=Hi"};

        // Faulty records are skipped and the rest applies.
        QTest::newRow("plain value led by a digit on a control outside an array")
            << Plain("LABEL", "lblHello", "3 lives") + Plain("LABEL", "lblHello", "Later")
            << QStringList{"1=Later"};
        // In the row above, the same text gave way to a later plain record although it came first.
        // With no rival it is applied.
        QTest::newRow("a plain value led by a digit, alone")
            << Plain("LABEL", "lblHello", "3 lives") << QStringList{"1=3 lives"};
        QTest::newRow("a plain value that is a number")
            << Plain("LABEL", "lblHello", "42") + Plain("FRAME", "fraMain", "7")
            << QStringList{"0=7", "1=42"};
        QTest::newRow("a text box outside an array, its text led by a digit")
            << Plain("TEXTBOX", "txtNote", "3\r\nlines") << QStringList{"7=3\r\nlines"};
        // An index or an item number without its text: the line end and the next record stay
        // out of every caption.
        QTest::newRow("a value led by a digit is no text for an array member")
            << Plain("LABEL", "lblRow", "2") + Plain("LABEL", "lblHello", "Hi")
            << QStringList{"1=Hi"};
        // Read step by step, "1" would be taken as the item number and the text would run to the
        // next DLE, which opens the following record. Button 1 would then be captioned with a bare
        // line end.
        QTest::newRow("a value led by a digit is no text for a toolbar")
            << Plain("TOOLBAR", "tbrMain", "1") + Plain("LABEL", "lblHello", "Hi")
            << QStringList{"1=Hi"};
        // A second field makes the number an index, and lblHello is in no array, so nothing
        // changes.
        QTest::newRow("a value led by a digit and a second field is indexed")
            << Indexed("LABEL", "lblHello", 3, "lives") << QStringList{};
        // Glued together by hand because Indexed() takes only whole numbers.
        QTest::newRow("index that is no number")
            << D + "ID=" + D + "LABEL" + D + "lblRow" + D + "2x" + D + "Bad" + D + "\r\n" +
                   Indexed("LABEL", "lblRow", 0, "Good")
            << QStringList{"2=Good"};
        QTest::newRow("plain record for a toolbar sets a Text it lacks")
            << Plain("TOOLBAR", "tbrMain", "Oops") + Items("TOOLBAR", "tbrMain", {{2, "Redo"}})
            << QStringList{"16=Deal|Redo"};
        // The empty item list must not draw its items from the records behind it; both of those
        // apply normally.
        QTest::newRow("item list with no items")
            << D + "ID=" + D + "TOOLBAR" + D + "tbrMain" + D + "\r\n" +
                   Plain("LABEL", "lblHello", "After") + Items("TOOLBAR", "tbrMain", {{1, "First"}})
            << QStringList{"1=After", "16=First|Undo"};
        // Items are applied one by one: the missing button 9 is passed over, and button 2 of the
        // same record still gets its text.
        QTest::newRow("item the control lacks")
            << Items("TOOLBAR", "tbrMain", {{9, "Nine"}, {2, "Two"}}) +
                   Items("SSTAB", "sstOptions", {{7, "Seven"}, {1, "One"}})
            << QStringList{"16=Deal|Two", "15=General|One|Cards"};
        QTest::newRow("index the array lacks")
            << Indexed("LABEL", "lblRow", 5, "Five") << QStringList{};
        QTest::newRow("last record cut short")
            << Plain("LABEL", "lblHello", "Whole") + D + "ID=" + D + "CHECKBOX" + D + "chkSound" +
                   D + "Hal"
            << QStringList{"1=Whole"};
        // The cut record has neither a complete name nor a text, and the record before it is
        // unaffected.
        QTest::newRow("cut short inside its name")
            << Plain("OPTIONBUTTON", "optFast", "Quick") + D + "ID=" + D + "LABEL" + D + "lblHe"
            << QStringList{"11=Quick"};
    }
    void load()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, changes);
        Everything e;
        // Expected texts start as those of the untouched window, and only the listed positions are
        // replaced. A record that changes some other control by mistake therefore fails the test
        // too.
        QStringList expected = e.texts();
        for (const QString& change : changes)
            expected[change.section('=', 0, 0).toInt()] = change.section('=', 1);
        file::ApplyText(&e.window, file);
        QCOMPARE(e.texts(), expected);
    }

    void loadTellsWhatItApplied_data()
    {
        QTest::addColumn<QString>("file");
        // True in the two rows where the file holds something and none of it reaches the window.
        // An empty or blank file is no failure, nor is a file that was applied in part.
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        const QString hello = Plain("LABEL", "lblHello", "Hi");
        const QString row = Indexed("LABEL", "lblRow", 2, "Two");
        QTest::newRow("every record") << hello + row << false << 0 << "2 of 2 records applied";
        // The noun follows the total: "1 of 1 record", but "0 of 0 records".
        QTest::newRow("one record") << hello << false << 0 << "1 of 1 record applied";
        QTest::newRow("an empty file") << QString() << false << 0 << "0 of 0 records applied";
        // Spaces, tabs and line ends do not count as text outside a record; the next row shows
        // that other characters do, and that the line named is the one they stand on.
        QTest::newRow("blank lines only")
            << QString("\r\n \n\t\r") << false << 0 << "0 of 0 records applied";
        QTest::newRow("text and no record")
            << QString("\r\nnot a record\r\n") << true << 321
            << "0 of 0 records applied; line 2 holds text outside any record";
        // When records are skipped, the number and the reason are those of the first one, while
        // the count covers the whole file.
        QTest::newRow("a name the window lacks")
            << hello + Plain("LABEL", "lblTitel", "Title") + row << false << 730
            << "2 of 3 records applied; line 2 skipped: no control LABEL lblTitel on the window";
        // Number 13 is for a type known neither to the window nor to the type table. The next row
        // has a type that the window does hold and gets 730, the number for a missing name.
        QTest::newRow("a type in lower case")
            << Plain("label", "lblHello", "Hi") + row << false << 13
            << "1 of 2 records applied; line 1 skipped: no control of type label on the window, "
               "nor in the type table";
        QTest::newRow("a type of the window's outside the type table")
            << Plain("TIMER", "tmrOther", "x") + hello << false << 730
            << "1 of 2 records applied; line 1 skipped: no control TIMER tmrOther on the window";
        QTest::newRow("an index the array lacks")
            << hello + Indexed("LABEL", "lblRow", 5, "Five") << false << 340
            << "1 of 2 records applied; line 2 skipped: LABEL lblRow has no element 5";
        QTest::newRow("an index for a control in no array")
            << Indexed("LABEL", "lblHello", 1, "One") + row << false << 340
            << "1 of 2 records applied; line 1 skipped: LABEL lblHello is in no control array";
        // A record counts as applied only if all its items are found. Button 1 exists and button 9
        // does not, so the count is 0 of 1, but the load is not called failed.
        QTest::newRow("a button the toolbar lacks")
            << Items("TOOLBAR", "tbrMain", {{1, "One"}, {9, "Nine"}}) << false << 340
            << "0 of 1 record applied; line 1 skipped: TOOLBAR tbrMain has no button 9";
        QTest::newRow("a number without its text")
            << Plain("LABEL", "lblRow", "2") + hello << false << 340
            << "1 of 2 records applied; line 1 skipped: a text led by a digit reads as an index, "
               "and every LABEL lblRow is in an array";
        QTest::newRow("a second plain record")
            << hello + row + Plain("LABEL", "lblHello", "Again") << false << 457
            << "2 of 3 records applied; line 3 skipped: an earlier record gives LABEL lblHello "
               "its text (line 1)";
        QTest::newRow("a text led by a digit after a plain record")
            << hello + Plain("LABEL", "lblHello", "3 lives") << false << 457
            << "1 of 2 records applied; line 2 skipped: an earlier record gives LABEL lblHello "
               "its text (line 1)";
        // A text led by a digit yields to a plain record on either side of it. The message says
        // "later" or "earlier" and gives the line of the record that won.
        QTest::newRow("a text led by a digit before a plain record")
            << Plain("LABEL", "lblHello", "3 lives") + row + hello << false << 457
            << "2 of 3 records applied; line 1 skipped: a later record gives LABEL lblHello its "
               "text (line 3)";
        QTest::newRow("a text led by a digit, alone")
            << Plain("LABEL", "lblHello", "3 lives") << false << 0 << "1 of 1 record applied";
        QTest::newRow("a plain record for a toolbar")
            << Plain("TOOLBAR", "tbrMain", "Oops") + hello << false << 438
            << "1 of 2 records applied; line 1 skipped: TOOLBAR tbrMain has no Text to set";
        QTest::newRow("a record cut short")
            << hello + D + "ID=" + D + "LABEL" + D + "lblRow" + D + "2" + D + "Tw" << false << 321
            << "1 of 2 records applied; line 2 skipped: the file ends inside the record";
        QTest::newRow("an index that is no number")
            << D + "ID=" + D + "LABEL" + D + "lblRow" + D + "2x" + D + "Bad" + D + "\r\n" + hello
            << false << 321
            << "1 of 2 records applied; line 1 skipped: \"2x\" is no index or item number from 0 "
               "to 32767";
        // The text ends at the DLE after "a". A line end has to follow there, but "b" does, so the
        // whole record is skipped and "a" is not applied either.
        QTest::newRow("a DLE inside a text")
            << D + "ID=" + D + "LABEL" + D + "lblHello" + D + "a" + D + "b" + D + "\r\n" + row
            << false << 321
            << "1 of 2 records applied; line 1 skipped: no line end after the DLE that closes "
               "its text";
        // The closing DLE is left out, so the text runs up to the DLE that opens the next record.
        // What follows is "ID=" and no line end. That DLE must still count as the start of the
        // next record, which is applied.
        QTest::newRow("a record run into the next")
            << D + "ID=" + D + "LABEL" + D + "lblHello" + D + "Hi\r\n" + row << false << 321
            << "1 of 2 records applied; line 1 skipped: no line end after the DLE that closes "
               "its text";
        QTest::newRow("a line end inside a name")
            << D + "ID=" + D + "LABEL" + D + "lbl\r\nHello" + D + "Hi" + D + "\r\n" + row << false
            << 321
            << "1 of 2 records applied; line 1 skipped: a line ends inside its type or name: the "
               "record is cut short";
        QTest::newRow("lines counted in LF, CR and CR LF")
            << hello + "\n\r\r\n" + Indexed("LABEL", "lblRow", 7, "x") << false << 340
            << "1 of 2 records applied; line 5 skipped: LABEL lblRow has no element 7";
        QTest::newRow("a line break inside a text counts as a line")
            << Plain("TEXTBOX", "txtNote", "a\r\nb\nc") + Plain("LABEL", "nobody", "x") << false
            << 730
            << "1 of 2 records applied; line 4 skipped: no control LABEL nobody on the window";
        QTest::newRow("nothing applied")
            << Plain("LABEL", "lblTitel", "Title") + Indexed("LABEL", "lblRow", 5, "x") << true
            << 730
            << "0 of 2 records applied; line 1 skipped: no control LABEL lblTitel on the window";
        QTest::newRow("the first skipped is the first in the file")
            << Plain("LABEL", "lblHello", "3 lives") + Plain("LABEL", "nobody", "x") + hello
            << false << 457
            << "1 of 3 records applied; line 1 skipped: a later record gives LABEL lblHello its "
               "text (line 3)";
    }
    void loadTellsWhatItApplied()
    {
        QFETCH(QString, file);
        QFETCH(bool, failed);
        QFETCH(int, number);
        QFETCH(QString, description);
        Everything e;
        file::LoadReport report;
        // Skipped records are no failure of the call itself: ApplyFile returns nothing in all
        // these rows, even where the outcome is marked as failed. What happened is told through
        // the report alone.
        QVERIFY(!file::ApplyFile(&e.window, file::FileText::FromText(file), &report));
        const file::LoadOutcome told = file::Told(report);
        QCOMPARE(told.description, description);
        QCOMPARE(told.number, number);
        QCOMPARE(told.failed, failed);
    }

    void invalidTextIsTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("description");
        // A valid record that follows the broken one and must still be applied. The literal is
        // split after \x10 because the digit "2" would otherwise become part of the escape.
        const QByteArray row = "\x10ID=\x10LABEL\x10lblRow\x10"
                               "2\x10Two\x10\r\n";
        // The byte E9 opens a sequence of three bytes in UTF-8, but the letter "t" follows it, so
        // the text is invalid.
        QTest::newRow("UTF-8 after the mark")
            << "\xef\xbb\xbf\x10ID=\x10LABEL\x10lblHello\x10\xe9t\xe9\x10\r\n" + row
            << "1 of 2 records applied; line 1 skipped: it is not valid UTF-8";
        // UTF-16 with the low byte first. The text of the record is the single unit D83D, written
        // 3D D8, the first half of a surrogate pair without its second.
        static const char utf16[] =
            "\xff\xfe\x10\0I\0D\0=\0\x10\0L\0A\0B\0E\0L\0\x10\0l\0b\0l\0H\0e\0"
            "l\0l\0o\0\x10\0\x3d\xd8\x10\0\r\0\n\0";
        // The length is passed because the text is full of zero bytes, at the first of which a
        // plain C string would end. One is taken off for the terminator that the compiler adds.
        QTest::newRow("UTF-16")
            << QByteArray(utf16, sizeof(utf16) - 1)
            << "0 of 1 record applied; line 1 skipped: it is not valid UTF-16LE";
    }
    void invalidTextIsTold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, description);
        Everything e;
        file::LoadReport report;
        file::ApplyFile(&e.window, file::FileText(bytes), &report);
        QCOMPARE(file::Told(report).description, description);
        QCOMPARE(file::Told(report).number, 380);
        // The skipped record must leave the caption as it was, with no half-decoded text in it.
        QCOMPARE(e.label->caption, QString("Hello"));
    }

    void loadOfAWindowItCannotWalk_data()
    {
        QTest::addColumn<QString>("window"); // "bare": no Controls; "gap": Item(1) gives none
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("caption");
        const QString record = Plain("LABEL", "lblFirst", "New");
        // Without a record to place, the window's controls are not needed, so a window that has
        // none to offer gives no error.
        QTest::newRow("no Controls, no records") << "bare" << QString("junk") << 0 << "Old";
        QTest::newRow("no Controls") << "bare" << record << 438 << "Old";
        // The load fails at the gap, yet the first control already has its new text: what was
        // applied before the failure stays.
        QTest::newRow("a missing item after the first") << "gap" << record << 9 << "New";
    }
    void loadOfAWindowItCannotWalk()
    {
        QFETCH(QString, window);
        QFETCH(QString, file);
        QFETCH(int, error);
        QFETCH(QString, caption);
        testwindow::Window w;
        auto* first = w.add<testwindow::Captioned>("Label", "lblFirst", "Old");
        // Makes the second item of the collection an empty one, which the walk meets after the
        // first label.
        w.controls.items << nullptr;
        // A plain QObject has no Controls property. In the rows that load into it, the label on w
        // is never touched and keeps "Old".
        QObject bare;
        const std::optional<Failure> failure =
            file::ApplyText(window == "bare" ? &bare : static_cast<QObject*>(&w), file);
        QCOMPARE(failure ? failure->number : 0, error);
        QCOMPARE(first->caption, caption);
    }

    void aLoadInsideALoadLeavesBothWindowsRight()
    {
        using testwindow::Captioned;
        using testwindow::TextBox;
        // The inner window shares one class with the outer window and has a class of its own.
        testwindow::Window inner;
        auto* innerLabel = inner.add<Captioned>("Label", "lblInner", "old");
        auto* innerBox = inner.add<TextBox>("txtInner", "old");
        // Declared after the inner window and therefore destroyed before it, as the chained label
        // refers to that window.
        testwindow::Window outer;
        auto* before = outer.add<Captioned>("Label", "lblBefore", "old");
        auto* chained = outer.add<ChainedLabel>("lblChained", inner,
                                                Plain("LABEL", "lblInner", "inner") +
                                                    Plain("TEXTBOX", "txtInner", "typed"));
        // The controls behind the chained label are the real test: their texts are set after the
        // inner load has come and gone, so the outer load must still know its own records and
        // controls.
        auto* after = outer.add<Captioned>("Label", "lblAfter", "old");
        auto* afterBox = outer.add<TextBox>("txtAfter", "old");
        const std::optional<Failure> failure = file::ApplyText(
            &outer, Plain("LABEL", "lblBefore", "one") + Plain("LABEL", "lblChained", "two") +
                        Plain("LABEL", "lblAfter", "three") + Plain("TEXTBOX", "txtAfter", "four"));
        QVERIFY(!failure);
        QCOMPARE((QStringList{innerLabel->caption, innerBox->text}),
                 (QStringList{"inner", "typed"}));
        // The chained label must hold its own text too, and not one from the file that it loaded.
        QCOMPARE((QStringList{before->caption, chained->caption(), after->caption, afterBox->text}),
                 (QStringList{"one", "two", "three", "four"}));
    }

    void indexedReadingMatchesTheLiteralScan()
    {
        // The seed is fixed, so the same files come up on every run and a failure can be repeated.
        QRandomGenerator random(20261218);
        for (int round = 0; round < 3000; ++round) {
            const QString text = RandomRecords(random);
            // Two separate windows, since each reader must start from the same untouched texts.
            Everything literal, indexed;
            literal::Apply(&literal.window, text);
            file::ApplyText(&indexed.window, text);
            // The two readers are compared by their effect on a window, not by how they split the
            // file into records.
            if (indexed.texts() != literal.texts())
                QFAIL(qPrintable("differs on: " + Shown(text)));
        }
    }

    void readingMatchesTheStepsOnFragments()
    {
        // Files glued from the pieces records are made of, so that markers overlap, records
        // run into each other, lose their ends, or carry numbers, CR LF and DLE in odd places.
        const QStringList pieces{D + "ID=" + D, D,          "\r\n",    D + "\r\n", "LABEL",
                                 "TEXTBOX",     "TABSTRIP", "SSTAB",   "TOOLBAR",  "MENU",
                                 "lblHello",    "lblRow",   "txtNote", "txtCell",  "tabPages",
                                 "sstOptions",  "tbrMain",  "mnuFile", "0",        "1",
                                 "2",           "3",        "32768",   "007",      "x",
                                 "ID=",         "-1"};
        QRandomGenerator random(77031);
        // Unlike RandomRecords(), which starts from whole records, this puts together single
        // pieces. Among them are 32768, one above the highest index, 007 with its leading zeros,
        // and -1.
        for (int round = 0; round < 20000; ++round) {
            QString text;
            // Gives 1 to 39 pieces, enough for several records to run into each other.
            const int count = int(random.bounded(1, 40));
            for (int p = 0; p < count; ++p)
                text += pieces[random.bounded(int(pieces.size()))];
            Everything reference, library;
            literal::Apply(&reference.window, text);
            file::ApplyText(&library.window, text);
            if (library.texts() != reference.texts())
                QFAIL(qPrintable("differs on: " +
                                 QString(text).replace(D, "<DLE>").replace("\r\n", "<CRLF>")));
        }
    }

    void digitLedPlainValuesTakeNothingAway()
    {
        // A record led by a digit without a second field now reaches a control outside any
        // array when nothing else does. Against the steps as they read before, on random files
        // of good, doubled, faulty and cut records: every text either is the same, or was left
        // alone before and is a control's outside any array (not a tab strip, tabbed dialog
        // or toolbar).
        const QSet<int> outside{0, 1, 4, 7, 11, 12, 13};
        const QStringList initial = Everything().texts();
        QRandomGenerator random(4711);
        int gained = 0;
        for (int round = 0; round < 5000; ++round) {
            const QString text = RandomRecords(random);
            Everything before, now;
            // Both windows go through the same literal reader with the same file; the set of rules
            // is the only difference. What differs afterwards is thus the work of the rule for
            // texts led by a digit.
            literal::Apply(&before.window, text, literal::Rules::Steps);
            literal::Apply(&now.window, text, literal::Rules::WithDigitLed);
            const QStringList was = before.texts(), is = now.texts();
            for (int i = 0; i < int(is.size()); ++i) {
                if (is[i] == was[i])
                    continue;
                // A difference is allowed only if the control is outside any array and the older
                // rules had left its first text in place. Anything else would mean that the new
                // rule took a text away or replaced one.
                if (!outside.contains(i) || was[i] != initial[i])
                    QFAIL(qPrintable(QString("text %1 changed on: ").arg(i) + Shown(text)));
                ++gained;
            }
        }
        // The rule was met, not just never triggered.
        QVERIFY2(gained > 500, qPrintable(QString::number(gained)));
    }

    void filesCarryEveryText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // All these characters have a byte in Windows-1252, so no mark is written. U+0081 goes to
        // the byte of the same number.
        QTest::newRow("Windows-1252, one byte per character")
            << QString::fromUtf8("caf\u00e9 \u20ac \u201cquoted\u201d \u0081 \u00ff")
            << QByteArray("caf\xe9 \x80 \x93quoted\x94 \x81 \xff");
        // A single character outside Windows-1252 turns the whole file into UTF-8, so the "é" now
        // takes two bytes as well. The literal is split because the "c" of "caf" is a hex digit.
        QTest::newRow("UTF-8 after its mark, for one character outside it")
            << QString::fromUtf8("caf\u00e9 \u0151 \u4e2d")
            << QByteArray("\xef\xbb\xbf"
                          "caf\xc3\xa9 \xc5\x91 \xe4\xb8\xad");
        QTest::newRow("beyond the Basic Multilingual Plane")
            << QString::fromUtf8("\U0001F600!") << QByteArray("\xef\xbb\xbf\xf0\x9f\x98\x80!");
        // As Windows-1252 the text would be the bytes C3 A9, which are also valid UTF-8 for "é"
        // and would be read back as that. Writing marked UTF-8 removes the doubt.
        QTest::newRow("Windows-1252 that would read back as UTF-8")
            << QString::fromUtf8("\u00c3\u00a9") << QByteArray("\xef\xbb\xbf\xc3\x83\xc2\xa9");
        // In Windows-1252 the byte 85 stands for the ellipsis, so the control character U+0085 has
        // no byte of its own there.
        QTest::newRow("a control character Windows-1252 leaves out")
            << QString(QChar(0x85)) << QByteArray("\xef\xbb\xbf\xc2\x85");
        // The first mark belongs to the file and is dropped on reading, the second is the first
        // character of the text and must stay.
        QTest::newRow("a mark inside a UTF-8 file stays a character")
            << QChar(0xfeff) + QString::fromUtf8("\u4e2d")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbf\xe4\xb8\xad");
    }
    void filesCarryEveryText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("t.vcb");
        file::WriteFile(path, text);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are checked as well as the text that is read back; a writer and a reader that
        // made the same mistake would otherwise cancel each other out.
        QCOMPARE(f.readAll(), bytes);
        QCOMPARE(file::ReadFile(path), text);
    }

    void theEncodingIsToldByTheMarkOrTheBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QStringList>("captions"); // lblHello, chkSound
        // The type follows from the name, so a row gives only a name and the raw bytes of the
        // text.
        const auto record = [](QByteArray name, QByteArray value) {
            return "\x10ID=\x10" + QByteArray(name == "lblHello" ? "LABEL" : "CHECKBOX") + "\x10" +
                   name + "\x10" + value + "\x10\r\n";
        };
        const QByteArray cafe = "Caf\xc3\xa9 \xe2\x82\xac";
        const QString cafeText = QString::fromUtf8("Caf\u00e9 \u20ac");
        // Pure ASCII reads the same in both encodings and is reported as Windows-1252.
        QTest::newRow("ASCII, no mark: Windows-1252")
            << record("lblHello", "Hi") << int(file::Encoding::Cp1252)
            << QStringList{"Hi", "Sound"};
        QTest::newRow("valid UTF-8 without the mark")
            << record("lblHello", cafe) << int(file::Encoding::Utf8Unmarked)
            << QStringList{cafeText, "Sound"};
        // Without a mark the decision is for the whole file: one invalid byte in the second record
        // makes the first one read as Windows-1252 too, so C3 A9 becomes two characters instead of
        // "é".
        QTest::newRow("UTF-8 without the mark and one byte that is none: Windows-1252")
            << record("lblHello", cafe) + record("chkSound", "\xe9t\xe9")
            << int(file::Encoding::Cp1252)
            << QStringList{QString::fromUtf8("Caf\u00c3\u00a9 \u00e2\u201a\u00ac"),
                           QString::fromUtf8("\u00e9t\u00e9")};
        QTest::newRow("Windows-1252 that happens to be valid UTF-8 reads as UTF-8")
            << record("lblHello", "\xc3\xa9") << int(file::Encoding::Utf8Unmarked)
            << QStringList{QString::fromUtf8("\u00e9"), "Sound"};
        QTest::newRow("UTF-8 after its mark")
            << "\xef\xbb\xbf" + record("lblHello", cafe) << int(file::Encoding::Utf8)
            << QStringList{cafeText, "Sound"};
        // With the mark the encoding is settled, and invalid bytes no longer change it. They cost
        // only the record they stand in.
        QTest::newRow("invalid UTF-8 after the mark skips its record alone")
            << "\xef\xbb\xbf" + record("lblHello", "Caf\xe9") + record("chkSound", cafe)
            << int(file::Encoding::Utf8) << QStringList{"Hello", cafeText};
        // The bytes ED A0 BD follow the pattern of a three-byte sequence and would give D83D,
        // which UTF-8 does not allow.
        QTest::newRow("an encoded half of a surrogate pair is no UTF-8")
            << "\xef\xbb\xbf" + record("lblHello", "\xed\xa0\xbd") + record("chkSound", "ok")
            << int(file::Encoding::Utf8) << QStringList{"Hello", "ok"};
        const QString utf16Text = D + "ID=" + D + "LABEL" + D + "lblHello" + D +
                                  QString::fromUtf8("Gr\u00fc\u00df \u4e2d \U0001F600") + D +
                                  "\r\n";
        QByteArray le("\xff\xfe"), be("\xfe\xff");
        // The loop goes over UTF-16 units, so the character beyond the Basic Multilingual Plane
        // comes as two. Each unit is split into two bytes, low byte first for le and high byte
        // first for be.
        for (QChar c : utf16Text) {
            le += char(c.unicode() & 0xff);
            le += char(c.unicode() >> 8);
            be += char(c.unicode() >> 8);
            be += char(c.unicode() & 0xff);
        }
        const QString utf16Caption = QString::fromUtf8("Gr\u00fc\u00df \u4e2d \U0001F600");
        QTest::newRow("UTF-16LE after its mark")
            << le << int(file::Encoding::Utf16LE) << QStringList{utf16Caption, "Sound"};
        QTest::newRow("UTF-16BE after its mark")
            << be << int(file::Encoding::Utf16BE) << QStringList{utf16Caption, "Sound"};
        // A lone high surrogate (D83D) in the check box's record.
        QByteArray lone = le;
        // The length of 2 is given because the second byte is zero and would otherwise be lost as
        // the end of the string.
        for (const char* unit : {"\x10\x00", "I\x00", "D\x00", "=\x00", "\x10\x00"})
            lone += QByteArray(unit, 2);
        for (char c : QByteArray("CHECKBOX\x10"
                                 "chkSound\x10"))
            lone += QByteArray(1, c) + '\0';
        // Four units in 8 bytes: the lone half, the closing DLE, CR and LF. The record is complete
        // in form, so only its text can be the reason to skip it.
        lone += QByteArray("\x3d\xd8\x10\x00\r\x00\n\x00", 8);
        QTest::newRow("UTF-16 with half a surrogate pair skips its record alone")
            << lone << int(file::Encoding::Utf16LE) << QStringList{utf16Caption, "Sound"};
        // The extra byte cannot form a unit. It comes after the last record and must not spoil it.
        QTest::newRow("UTF-16 of an odd number of bytes: the odd byte is outside the records")
            << le + "x" << int(file::Encoding::Utf16LE) << QStringList{utf16Caption, "Sound"};
    }
    void theEncodingIsToldByTheMarkOrTheBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QStringList, captions);
        const file::FileText text(bytes);
        QCOMPARE(int(text.encoding()), encoding);
        Everything e;
        file::ApplyFile(&e.window, text);
        QCOMPARE((QStringList{e.label->caption, e.check->caption}), captions);
        // The whole file as text reads the same, record for record.
        Everything literal;
        // Decodes the file in one go and applies it with the literal reader, as a check on
        // ApplyFile, which is given the raw bytes.
        literal::Apply(&literal.window, file::DecodeFile(bytes));
        QCOMPARE(literal.texts(), e.texts());
    }

    void decodingMarksExactlyTheBytesThatAreNoUtf8()
    {
        // Random bytes after the mark: the whole file as text holds a half of a surrogate pair
        // just where Qt finds the bytes invalid UTF-8.
        QRandomGenerator random(1603);
        // Whole sequences at the edges of what is allowed, and bytes and pieces that are not.
        const QList<QByteArray> pieces{"a",
                                       QByteArray(1, '\0'),
                                       "\x10",
                                       "\x7f",
                                       "\xc2\x80",
                                       "\xdf\xbf",
                                       "\xe0\xa0\x80",
                                       "\xed\x9f\xbf",
                                       "\xee\x80\x80",
                                       "\xef\xbb\xbf",
                                       "\xf0\x90\x80\x80",
                                       "\xf4\x8f\xbf\xbf",
                                       "\x80",
                                       "\xbf",
                                       "\xc0\xaf",
                                       "\xc1\xbf",
                                       "\xe0\x9f\xbf",
                                       "\xed\xa0\x80",
                                       "\xed\xbf\xbf",
                                       "\xf0\x8f\xbf\xbf",
                                       "\xf4\x90\x80\x80",
                                       "\xf5",
                                       "\xff",
                                       "\xe4\xb8",
                                       "\xf0\x9f\x98"};
        // Count how often each outcome came up, for the check at the end.
        int invalid = 0, validBeyondAscii = 0;
        for (int round = 0; round < 20000; ++round) {
            QByteArray bytes;
            const int length = int(random.bounded(1, 5));
            // Pieces can also complete each other: E4 B8 is cut short alone, but followed by the
            // piece 80 it is a valid character. The expected answer therefore comes from Qt for
            // the whole run of bytes, not from the pieces.
            for (int i = 0; i < length; ++i)
                bytes += pieces[random.bounded(int(pieces.size()))];
            // The mark in front fixes the encoding as UTF-8. Without it, invalid bytes would make
            // the file read as Windows-1252 and nothing would be marked.
            const QString text = file::DecodeFile("\xef\xbb\xbf" + bytes);
            const bool marked = literal::HoldsHalfAPair(text);
            if (marked != !bytes.isValidUtf8())
                QFAIL(qPrintable("disagree on " + bytes.toHex(' ')));
            // (Led by a character, Qt keeps a mark the bytes begin with.)
            if (!marked && text != QString::fromUtf8("a" + bytes).mid(1))
                QFAIL(qPrintable("decoded otherwise: " + bytes.toHex(' ')));
            // The flag counts as 0 or 1.
            invalid += marked;
            validBeyondAscii += !marked && !file::IsAscii(bytes);
        }
        // Both ways were taken often enough to count.
        QVERIFY2(
            invalid > 5000 && validBeyondAscii > 300,
            qPrintable(
                QString("%1 invalid, %2 valid beyond ASCII").arg(invalid).arg(validBeyondAscii)));
    }

    void fileFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("readError");
        QTest::addColumn<int>("writeError");
        // The path lies in a folder that does not exist. Reading reports the missing file with 53,
        // writing the missing folder with 76.
        QTest::newRow("missing file, missing folder") << "missing-folder" << 53 << 76;
        QTest::newRow("a directory") << "directory" << 75 << 75;
    }
    void fileFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, readError);
        QFETCH(int, writeError);
        QTemporaryDir dir;
        const QString path = kind == "directory" ? dir.path() : dir.filePath("none/x.vcb");
        // ReadFile and WriteFile report trouble by throwing, unlike ApplyText, which returns it.
        // The helper turns a thrown Failure into its number and gives 0 if the call went through,
        // so a missing error shows as a wrong number.
        auto number = [](auto&& call) {
            try {
                call();
            } catch (const host::Failure& f) {
                return f.number;
            }
            return 0;
        };
        QCOMPARE(number([&] { file::ReadFile(path); }), readError);
        QCOMPARE(number([&] { file::WriteFile(path, "x"); }), writeError);
    }

    void hugeFileIsReadWhole()
    {
        // 100 MB of text with one record at its very end.
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.vcb");
        {
            // The file object lives in a block of its own, so it is closed, and its buffer written
            // out, before the file is read below.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // With the two bytes of the line end, each line is exactly 1 MiB, which makes 100 MiB
            // in all.
            const QByteArray line(1024 * 1024 - 2, 'x');
            for (int i = 0; i < 100; ++i)
                f.write(line + "\r\n");
            f.write(cp1252::Encode(Plain("LABEL", "lblHello", "At the end")));
        }
        Everything e;
        // The label can get its text only if the file was read to its last line and the reader
        // passed over all the filler before it.
        file::ApplyText(&e.window, file::ReadFile(path));
        QCOMPARE(e.label->caption, QString("At the end"));
    }

    void unreadableFile()
    {
        // Root reads every file: the probe runs as a user whom the file's rights stop.
        QTemporaryDir dir;
        // A QTemporaryDir can be entered by its owner alone. Opening it up lets the other user get
        // as far as the file, so that the file's own rights are what stops the reading.
        unprivileged::OpenToAll(dir.path());
        const QString path = dir.filePath("locked.vcb");
        file::WriteFile(path, "x");
        // Takes away all rights. This has to come after the writing, which needs them.
        QFile::setPermissions(path, {});
        const unprivileged::Probe probe;
        // Refused access has its own number, 70, apart from the 53 and 75 that fileFailures()
        // expects of a missing file and a directory.
        QCOMPARE(probe.run({"read", path}), 70);
    }
};

// Starts the tests with a core application only, so no display is needed. The .moc file is
// included below because classes with Q_OBJECT are defined in this source file, and their
// generated code has to see those definitions.
QTEST_GUILESS_MAIN(TestLanguageFile)
#include "tst_languagefile.moc"
