// Language files as people edit them: what Save wrote for a window of every control kind, put
// through the converters, editors and scripts people use on Linux (dos2unix, unix2mac, vim, git
// with eol=lf, sed, Python, iconv, truncate), then loaded into a fresh copy of the window. Every
// text must come back, changed only as the tool changes the line breaks inside texts, and every
// record must be applied.
#include <QtTest>

#include <QProcess>
#include <QTemporaryDir>

#include "Files.h"
#include "LanguageFile.h"
#include "TestWindow.h"

using namespace verbaris;
using testwindow::Everything;

namespace {

// What a tool does to the line breaks inside a text.
enum class Breaks
{
    Kept,
    CrLfToLf,  // dos2unix, vim's ff=unix, git's eol=lf, sed
    AllToLf,   // Python's universal newlines
    VimUnix,   // vim's ff=unix
    VimMac,    // vim's ff=mac
    CrLfToCr,  // dos2unix, then unix2mac
    LfToCrLf,  // dos2unix, then unix2dos
    FirstHalf, // dos2unix on the first half of the records only
};

// Vim reads a file as DOS when each of its LFs follows a CR, as Unix otherwise, and keeps a
// CR that ends no line as part of it; written with Mac line ends, such a CR becomes an LF.
QString Broken(QString text, Breaks breaks, bool dos)
{
    switch (breaks) {
    case Breaks::Kept:
    case Breaks::FirstHalf:
        return text;
    case Breaks::VimUnix:
        return dos ? text.replace("\r\n", "\n") : text;
    case Breaks::VimMac:
        if (dos)
            return text.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r");
        for (QChar& c : text)
            c = c == u'\r' ? u'\n' : c == u'\n' ? u'\r' : c;
        return text;
    case Breaks::CrLfToLf:
        return text.replace("\r\n", "\n");
    case Breaks::AllToLf:
        return text.replace("\r\n", "\n").replace('\r', '\n');
    case Breaks::CrLfToCr:
        return text.replace("\r\n", "\n").replace('\n', '\r');
    case Breaks::LfToCrLf:
        return text.replace("\r\n", "\n").replace("\n", "\r\n");
    }
    Q_UNREACHABLE();
}

// The window's 22 texts in its control order: frame, label, two label array members, button,
// two menu items, text box, three text boxes of an array, option button, check box, data
// control, three tabs of a tab strip, three of a tabbed dialog, two toolbar buttons.
void SetTexts(Everything& e, const QStringList& t)
{
    QCOMPARE(t.size(), 22);
    e.frame->caption = t[0];
    e.label->caption = t[1];
    e.label0->caption = t[2];
    e.label2->caption = t[3];
    e.button->caption = t[4];
    e.menu->caption = t[5];
    e.separator->caption = t[6];
    e.text->text = t[7];
    e.text0->text = t[8];
    e.text1->text = t[9];
    e.text2->text = t[10];
    e.option->caption = t[11];
    e.check->caption = t[12];
    e.data->caption = t[13];
    for (int i = 0; i < 3; ++i)
        e.tabstrip->items.items[i]->caption = t[14 + i];
    e.sstab->captions = t.mid(17, 3);
    e.toolbar->items.items[0]->caption = t[20];
    e.toolbar->items.items[1]->caption = t[21];
}

QStringList Texts(const QString& language)
{
    static const QHash<QString, QStringList> texts{
        {"Italian", {"Impostazioni", "Città",        "Perché no?", "Sì, grazie",
                     "Annulla",      "&File",        "-",          "Prima riga\r\nseconda riga",
                     "€ 5,00",       "“Virgolette”", "l'àncora",   "Veloce",
                     "Suono",        "Punteggi",     "Generale",   "Audio",
                     "Carte",        "Più",          "Meno",       "Così",
                     "Gioca",        "Esci"}},
        {"Hungarian", {"Beállítások", "Árvíztűrő tükörfúrógép",
                       "Első sor",    "Második sor",
                       "Mégse",       "&Fájl",
                       "-",           "Őszi szél\r\nfúj",
                       "ű",           "Ő",
                       "Időzítő",     "Gyors",
                       "Hang",        "Pontszámok",
                       "Általános",   "Hang",
                       "Kártyák",     "Több",
                       "Kevesebb",    "Igen",
                       "Osztás",      "Kilépés"}},
        {"Chinese",
         {"设置",
          "欢迎使用",
          "第一行",
          "第二行",
          "取消",
          "文件(&F)",
          "-",
          "第一行\r\n第二行",
          "单元格",
          "表格",
          "日本語のテキスト",
          "快速",
          "声音",
          "分数",
          "常规",
          "音频",
          "纸牌",
          "更多",
          "更少",
          "确定",
          "发牌",
          "退出"}},
        {"Arabic",
         {"الإعدادات",
          "مرحبا بكم",
          "السطر الأول",
          "السطر الثاني",
          "إلغاء",
          "&ملف",
          "-",
          "السطر الأول\r\nالسطر الثاني",
          "\u200fنص",
          "١٢٣",
          "عربي English مختلط",
          "سريع",
          "صوت",
          "النتائج",
          "عام",
          "الصوت",
          "البطاقات",
          "المزيد",
          "أقل",
          "نعم",
          "وزع",
          "خروج"}},
        {"hard texts",
         {QString::fromUtf8("\U0001F600 \U0001F44D\U0001F3FD"),
          "e\u0301 n\u0303 a\u0308",
          "«quoted» \"double\" 'single'",
          "a, b, c",
          "3 lives",
          "",
          "0",
          "line\r\nbreak\r\n",
          "\r\nled by a break",
          "lone\rcr",
          "lone\nlf",
          "ID=",
          "\ttab and  spaces ",
          "007",
          QString(10000, 'x'),
          "-",
          "&Save",
          "42",
          QString::fromUtf8("\U00010348"),
          "trail\r\n",
          "\u00a0nbsp",
          "\r\n"}},
    };
    return texts.value(language);
}

bool Run(const QString& command, const QString& folder, const QString& file)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("F", file);
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-euc", command});
    if (!shell.waitForFinished(60000) || shell.exitStatus() != QProcess::NormalExit ||
        shell.exitCode() != 0) {
        qWarning().noquote() << command << "failed:" << shell.readAllStandardError();
        return false;
    }
    return true;
}

// Python reads the file as text (universal newlines) and writes it back as Python does.
const QString ReadAsText = "/usr/bin/python3 -c 'import sys; p = sys.argv[1]; "
                           "b = open(p, \"rb\").read(); "
                           "e = \"utf-8-sig\" if b.startswith(b\"\\xef\\xbb\\xbf\") else "
                           "(\"utf-8\" if b.decode(\"utf-8\", \"replace\").encode() == b else "
                           "\"cp1252\"); ";

} // namespace

class TestEditedFiles : public QObject
{
    Q_OBJECT

private slots:
    void everyTextComesBack_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("command"); // on the saved file $F
        QTest::addColumn<int>("breaks");
        QTest::addColumn<QByteArray>("begins"); // the edited file's first bytes, or empty
        QTest::addColumn<QString>("ends");      // what follows a record's last DLE, or empty
        const QString crlf = "\r\n", lf = "\n", cr = "\r";
        const QList<std::tuple<const char*, QString, Breaks, QByteArray, QString>> edits{
            {"as saved", "true", Breaks::Kept, {}, crlf},
            {"dos2unix", "dos2unix -q -f \"$F\"", Breaks::CrLfToLf, "\x10", lf},
            {"dos2unix then unix2mac", "dos2unix -q -f \"$F\"; unix2mac -q -f \"$F\"",
             Breaks::CrLfToCr, "\x10", cr},
            {"dos2unix then unix2dos", "dos2unix -q -f \"$F\"; unix2dos -q -f \"$F\"",
             Breaks::LfToCrLf, "\x10", crlf},
            {"vim set to unix line ends",
             "vim -u NONE -N -i NONE -es -c 'set ff=unix' -c wq \"$F\"",
             Breaks::VimUnix,
             {},
             {}},
            {"vim set to mac line ends",
             "vim -u NONE -N -i NONE -es -c 'set ff=mac' -c wq \"$F\"",
             Breaks::VimMac,
             {},
             {}},
            {"Python's open(p, 'w')",
             ReadAsText + "t = open(p, encoding=e).read(); open(p, \"w\").write(t)' \"$F\"",
             Breaks::AllToLf, "\x10", lf},
            {"git checkout with eol=lf",
             "git init -q r; cp \"$F\" r/l.vcb; cd r; echo '*.vcb text eol=lf' >.gitattributes; "
             "git add .gitattributes l.vcb; git -c user.name=t -c user.email=t@t commit -qm t; "
             "rm l.vcb; git checkout l.vcb; cp l.vcb \"$F\"",
             Breaks::CrLfToLf,
             {},
             lf},
            {"sed dropping the CR before each LF",
             "sed -i 's/\\r$//' \"$F\"",
             Breaks::CrLfToLf,
             {},
             lf},
            {"the last line end cut off", "truncate -s -2 \"$F\"", Breaks::Kept, {}, crlf},
            {"iconv to UTF-16",
             "if head -c 3 \"$F\" | grep -q \"$(printf '\\357\\273\\277')\"; then from=UTF-8; "
             "else from=WINDOWS-1252; fi; iconv -f $from -t UTF-16 \"$F\" >u; mv u \"$F\"",
             Breaks::Kept, "\xff\xfe", crlf},
            {"Python writing UTF-16BE after its mark",
             ReadAsText +
                 "t = open(p, encoding=e, newline=\"\").read(); "
                 "open(p, \"w\", encoding=\"utf-16-be\", newline=\"\").write(\"\\ufeff\" + t)' "
                 "\"$F\"",
             Breaks::Kept, "\xfe\xff", crlf},
            {"iconv from Windows-1252 to UTF-8 without a mark",
             "if head -c 3 \"$F\" | grep -qv \"$(printf '\\357\\273\\277')\"; then "
             "iconv -f WINDOWS-1252 -t UTF-8 \"$F\" >u; mv u \"$F\"; fi",
             Breaks::Kept,
             {},
             crlf},
            {"Python writing UTF-8 with a mark",
             ReadAsText + "t = open(p, encoding=e, newline=\"\").read(); "
                          "open(p, \"w\", encoding=\"utf-8-sig\", newline=\"\").write(t)' \"$F\"",
             Breaks::Kept, "\xef\xbb\xbf", crlf},
            {"dos2unix on the first half of the records",
             "/usr/bin/python3 -c 'import sys; b = open(sys.argv[1], \"rb\").read(); "
             "i = b.index(b\"\\x10ID=\\x10TEXTBOX\\x10\"); open(\"a\", \"wb\").write(b[:i]); "
             "open(\"b\", \"wb\").write(b[i:])' \"$F\"; dos2unix -q -f a; cat a b >\"$F\"",
             Breaks::FirstHalf,
             {},
             {}},
        };
        for (const char* language : {"Italian", "Hungarian", "Chinese", "Arabic", "hard texts"})
            for (const auto& [edit, command, breaks, begins, ends] : edits)
                QTest::addRow("%s, %s", language, edit)
                    << QString(language) << command << int(breaks) << begins << ends;
    }
    void everyTextComesBack()
    {
        QFETCH(QString, language);
        QFETCH(QString, command);
        QFETCH(int, breaks);
        QFETCH(QByteArray, begins);
        QFETCH(QString, ends);
        const QStringList texts = Texts(language);
        Everything saved;
        SetTexts(saved, texts);
        const file::SaveResult result = file::SaveText(&saved.window);
        QVERIFY2(!result.failure, qPrintable(result.failure ? result.failure->description : ""));
        QTemporaryDir dir;
        const QString path = dir.filePath("Lan-XX.vcb");
        files::Write(path, result.bytes);
        QVERIFY(Run(command, dir.path(), path));
        const QByteArray edited = files::Read(path);
        QVERIFY2(edited.startsWith(begins), edited.left(8).toHex(' ').constData());
        // The records end as the tool leaves them.
        const QString text = file::DecodeFile(edited);
        const QChar DLE(0x10);
        if (!ends.isEmpty()) {
            QVERIFY(text.contains(DLE + ends + DLE + "ID=" + DLE));
            if (ends != "\r\n")
                QVERIFY(!text.contains(DLE + QString("\r\n") + DLE + "ID=" + DLE));
        }
        // Vim takes the file for a DOS one when each LF follows a CR.
        const bool dos = !QString::fromUtf8(result.bytes).remove("\r\n").contains('\n');

        QStringList expected;
        for (int i = 0; i < int(texts.size()); ++i) {
            // The first half: the records before the first text box's, the first seven texts.
            const bool converted = Breaks(breaks) != Breaks::FirstHalf || i < 7;
            const Breaks tool = Breaks(breaks) == Breaks::FirstHalf && converted ? Breaks::CrLfToLf
                                                                                 : Breaks(breaks);
            expected << Broken(texts[i], tool, dos);
        }
        Everything wanted;
        SetTexts(wanted, expected);
        Everything fresh;
        file::LoadReport report;
        QVERIFY(!file::ApplyFile(&fresh.window, file::FileText(edited), &report));
        QCOMPARE(fresh.texts(), wanted.texts());
        QCOMPARE(file::Told(report).description, QString("17 of 17 records applied"));
        QCOMPARE(file::Told(report).number, 0);
    }
};

QTEST_GUILESS_MAIN(TestEditedFiles)
#include "tst_editedfiles.moc"
