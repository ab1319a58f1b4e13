#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QTemporaryDir>

#include "ComponentLayer.h"
#include "GameDriver.h"
#include "LanguageComponent.h"
#include "TestWindow.h"
#include "Verbaris/Verbaris.h"

using namespace quindro;
using driver::Game;

namespace {

QString LibraryPath()
{
    return QUINDRO_BIN_DIR "/libVerbaris.so";
}

QStringList reported;
void Report(const QString& message)
{
    reported << message;
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Library
{
    QLibrary lib{LibraryPath()};
    decltype(&DllGetClassObject) getClassObject = nullptr;
    decltype(&DllCanUnloadNow) canUnloadNow = nullptr;
    decltype(&VerbarisSetFailureReporter) setReporter = nullptr;
    Library()
    {
        getClassObject =
            reinterpret_cast<decltype(getClassObject)>(lib.resolve("DllGetClassObject"));
        canUnloadNow = reinterpret_cast<decltype(canUnloadNow)>(lib.resolve("DllCanUnloadNow"));
        setReporter =
            reinterpret_cast<decltype(setReporter)>(lib.resolve("VerbarisSetFailureReporter"));
    }
};

// An instance made the way the game makes one: registered and created by class name.
verbaris::_iLanguage* Create(ComponentLayer& layer, QWidget* parent)
{
    QString error;
    if (!layer.RegisterLibrary(LibraryPath(), &error))
        qWarning() << error;
    return static_cast<verbaris::_iLanguage*>(
        layer.CreateObject(verbaris::ClassName, verbaris::IID__iLanguage, parent, &error));
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init() { reported.clear(); }

    void theLibraryExportsOnlyItsEntryPoints()
    {
        QLibrary lib(LibraryPath());
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        for (const char* name :
             {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
            QVERIFY2(lib.resolve(name), name);
        QVERIFY(!lib.resolve("_ZN8verbaris4file8SaveTextEP7QObject"));
    }

    void registrationAndCreation()
    {
        ComponentLayer layer;
        QString error;
        QVERIFY(!layer.IsRegistered(verbaris::ClassName));
        QVERIFY(
            !layer.CreateObject(verbaris::ClassName, verbaris::IID__iLanguage, nullptr, &error));
        QVERIFY(error.contains("not registered"));

        QVERIFY2(layer.RegisterLibrary(LibraryPath(), &error), qPrintable(error));
        QVERIFY(layer.IsRegistered(verbaris::ClassName));
        QVERIFY(!layer.CreateObject(verbaris::ClassName, "IUnknownThing", nullptr, &error));
        QVERIFY(error.contains("CreateInstance"));

        Library lib;
        void* factory = nullptr;
        QCOMPARE(lib.getClassObject("{00000000-0000-0000-0000-000000000000}",
                                    verbaris::IID_IClassFactory, &factory),
                 verbaris::CLASS_E_CLASSNOTAVAILABLE);
        QCOMPARE(lib.getClassObject(verbaris::ClassId, "IDispatch", &factory),
                 verbaris::E_NOINTERFACE);
        QVERIFY(!factory);

        QWidget host;
        QCOMPARE(lib.canUnloadNow(), verbaris::S_OK);
        verbaris::_iLanguage* instance = Create(layer, &host);
        QVERIFY(instance);
        QCOMPARE(lib.canUnloadNow(), verbaris::S_FALSE);
        QCOMPARE(instance->Control()->parentWidget(), &host);
        QCOMPARE(instance->Invoke(0x60030001, &host, QString(), nullptr),
                 verbaris::DISP_E_MEMBERNOTFOUND);
        instance->Release();
        QCOMPARE(lib.canUnloadNow(), verbaris::S_OK);

        QVERIFY(layer.UnregisterLibrary(LibraryPath(), &error));
        QVERIFY(!layer.IsRegistered(verbaris::ClassName));
    }

    void releaseAfterTheWindowIsGone()
    {
        ComponentLayer layer;
        Library lib;
        auto host = std::make_unique<QWidget>();
        verbaris::_iLanguage* instance = Create(layer, host.get());
        QCOMPARE(instance->Control()->parentWidget(), host.get());
        host.reset(); // takes its child control with it
        QCOMPARE(instance->Control(), nullptr);
        QCOMPARE(lib.canUnloadNow(), verbaris::S_FALSE);

        // The interface still serves any window.
        QTemporaryDir dir;
        Write(dir.filePath("t.vcb"), "\x10ID=\x10LABEL\x10lblHello\x10Hi\x10\r\n");
        testwindow::Everything e;
        QCOMPARE(instance->Invoke(verbaris::DispIdLoad, &e.window, dir.filePath("t.vcb"), nullptr),
                 verbaris::S_OK);
        QCOMPARE(e.label->caption, QString("Hi"));
        instance->Release();
        QCOMPARE(lib.canUnloadNow(), verbaris::S_OK);
    }

    void releaseEndsTheControl()
    {
        ComponentLayer layer;
        QWidget host;
        verbaris::_iLanguage* instance = Create(layer, &host);
        QPointer<QWidget> control = instance->Control();
        instance->Release();
        QVERIFY(control.isNull());
        QVERIFY(host.findChildren<QWidget*>().isEmpty());
    }

    void theControlKeepsItsSize()
    {
        ComponentLayer layer;
        QWidget host;
        verbaris::_iLanguage* instance = Create(layer, &host);
        QWidget* control = instance->Control();
        QCOMPARE(control->size(), QSize(16, 16));
        control->setMinimumSize(0, 0);
        control->setMaximumSize(100, 100);
        host.show();
        control->show();
        control->resize(40, 30);
        QCOMPARE(control->size(), QSize(16, 16));
        QVERIFY(control->findChild<QLabel*>("Image1"));
        QVERIFY(!control->findChild<QLabel*>("Image1")->pixmap().isNull());
        instance->Release();
    }

    void saveFailuresAreReportedAndKeepTheOldFile_data()
    {
        QTest::addColumn<bool>("missingCaption");
        QTest::addColumn<QString>("target"); // "file", "folder", "nowhere"
        QTest::addColumn<QString>("message");
        QTest::newRow("a label without a caption")
            << true << "file"
            << "Object doesn't support this property or method - 438";
        QTest::newRow("the path is a folder") << false << "folder"
                                              << "Path/File access error - 75";
        QTest::newRow("the folder is missing") << false << "nowhere"
                                               << "Path not found - 76";
    }
    void saveFailuresAreReportedAndKeepTheOldFile()
    {
        QFETCH(bool, missingCaption);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = target == "folder"    ? dir.path()
                             : target == "nowhere" ? dir.filePath("no/such.vcb")
                                                   : dir.filePath("old.vcb");
        if (target == "file")
            Write(path, "what the user had");
        testwindow::Everything e;
        if (missingCaption)
            e.window.add<testwindow::Control>("Label", "lblBroken");

        Library lib;
        lib.setReporter(&Report);
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        QCOMPARE(instance->Invoke(verbaris::DispIdSave, &e.window, path, nullptr), verbaris::S_OK);
        instance->Release();
        lib.setReporter(nullptr);
        QCOMPARE(reported, QStringList{message});
        if (target == "file")
            QCOMPARE(Read(path), QByteArray("what the user had"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 target == "file" ? 1 : 0);
    }

    void saveReplacesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        Write(path, QByteArray(5000, 'x'));
        testwindow::Window empty;
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        instance->Invoke(verbaris::DispIdSave, &empty, path, nullptr);
        instance->Release();
        QCOMPARE(Read(path), QByteArray());
    }

    void loadReportsAFileItCannotRead()
    {
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        testwindow::Everything e;
        verbaris::ErrorInfo error;
        QCOMPARE(
            instance->Invoke(verbaris::DispIdLoad, &e.window, "/nonexistent/Lan-XX.vcb", &error),
            verbaris::DISP_E_EXCEPTION);
        QCOMPARE(error.number, 53);
        QCOMPARE(e.label->caption, QString("Hello"));
        instance->Release();
    }

    void italianFileIsWhatSaveWritesForTheFreshWindow()
    {
        Game g;
        QVERIFY2(g.w->languageComponent(), qPrintable(LanguageComponent::LastError()));
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.vcb");
        g.w->languageComponent()->Save(g.w.get(), path);
        const QByteArray shipped = Read(QUINDRO_BIN_DIR "/Lan-IT.vcb");
        QCOMPARE(shipped.count("\x10ID=\x10"), 23);
        QCOMPARE(Read(path), shipped);
    }

    void englishFileHasTheSameKeys()
    {
        auto keys = [](const QByteArray& file) {
            QList<QByteArray> k;
            for (const QByteArray& record : file.split('\n')) {
                const QList<QByteArray> fields = record.split('\x10');
                if (fields.size() >= 4)
                    k << fields[2] + "/" + fields[3] + "/" + (fields.size() == 7 ? fields[4] : "");
            }
            return k;
        };
        const QByteArray it = Read(QUINDRO_BIN_DIR "/Lan-IT.vcb");
        const QByteArray us = Read(QUINDRO_BIN_DIR "/Lan-US.vcb");
        QCOMPARE(keys(us), keys(it));
        QVERIFY(us != it);
    }

    void switchingToEnglishAndBack()
    {
        Game g;
        g.StartAndDeal();
        QVERIFY(g.w->languageComponent());
        QVERIFY(!qobject_cast<QWidget*>(g.w->languageComponent()->control())->isVisible());
        g.w->mnuLang(2).trigger();
        QVERIFY(g.asked.isEmpty());
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("Game"));
        QCOMPARE(g.w->mnuPartita(0).text(), QString("New Game"));
        QCOMPARE(g.w->mnuPartita(3).shortcut(), QKeySequence("Ctrl+Z"));
        QVERIFY(g.w->mnuPartita(2).isSeparator());
        QVERIFY(!g.w->mnuPartita(5).isEnabled());
        QCOMPARE(g.w->label("lblTable").text(), QString(" "));
        const QString caption = g.w->windowTitle();

        g.answers = {services::Answer::No};
        g.w->mnuPartita(0).trigger();
        QCOMPARE(g.asked.last().text, QString("Start a new game?"));
        QCOMPARE(g.w->windowTitle(), caption);

        g.w->mnuLang(0).trigger();
        QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("Partita"));
        g.answers = {services::Answer::No};
        g.w->mnuPartita(1).trigger();
        QCOMPARE(g.asked.last().text, QString("Ricominciare questa Partita?"));
        g.answers = {services::Answer::Yes};
        g.w->mnuPartita(1).trigger(); // the next deal writes the table number again
        QCOMPARE(g.w->label("lblTable").text(), QString::number(g.w->TableNumber()));
    }

    void languageFileTextsAreShownAsPlainText()
    {
        QTemporaryDir dir;
        const QByteArray hostile = "\x10ID=\x10LABEL\x10lblExitGame\x10<img "
                                   "src=\"file:///etc/passwd\"><b>Bold</b>\x10\r\n";
        Write(dir.filePath("Lan-IT.vcb"), hostile);
        QFile::copy(QUINDRO_BIN_DIR "/libVerbaris.so", dir.filePath("libVerbaris.so"));
        services::testing::SetProgramFolder(dir.path());
        frmMain w;
        QVERIFY(w.languageComponent());
        w.mnuLang_Click(0);
        services::testing::SetProgramFolder({});
        QCOMPARE(w.label("lblExitGame").text(),
                 QString("<img src=\"file:///etc/passwd\"><b>Bold</b>"));
        QCOMPARE(w.label("lblExitGame").textFormat(), Qt::PlainText);
    }

    void aMissingLanguageFileIsReported()
    {
        QTemporaryDir dir;
        QFile::copy(QUINDRO_BIN_DIR "/libVerbaris.so", dir.filePath("libVerbaris.so"));
        Game g; // made with the real folder; the language files go missing after
        services::testing::SetProgramFolder(dir.path());
        g.w->mnuLang_Click(2);
        QCOMPARE(g.asked.size(), 1);
        QVERIFY(g.asked[0].text.contains("Lan-US.vcb"));
        QVERIFY(g.asked[0].text.contains("53"));
        QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
    }

    void aDamagedLibraryIsTreatedAsMissing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("bytes"); // the first bytes of the real library that are kept
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << 0 << "The file is missing.";
        QTest::newRow("a folder") << "folder" << 0 << "It is not a regular file.";
        QTest::newRow("empty") << "cut" << 0 << "The file is damaged: it is cut short (0 bytes).";
        QTest::newRow("text") << "text" << 0 << "The file is damaged: it is not an ELF file.";
        for (int bytes : {40, 1000, 4096, 10000, 15000, 20000})
            QTest::addRow("cut to %d bytes", bytes)
                << "cut" << bytes
                << QString("The file is damaged: it is cut short (%1 bytes).").arg(bytes);
    }
    void aDamagedLibraryIsTreatedAsMissing()
    {
        QFETCH(QString, kind);
        QFETCH(int, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString library = dir.filePath("libVerbaris.so");
        if (kind == "cut")
            Write(library, Read(LibraryPath()).left(bytes));
        else if (kind == "text")
            Write(library, "not a library\n");
        else if (kind == "folder")
            QDir(dir.path()).mkdir("libVerbaris.so");
        for (const char* file : {"Lan-IT.vcb", "Lan-US.vcb"})
            QFile::copy(QUINDRO_BIN_DIR "/" + QString(file), dir.filePath(file));

        Game g(dir.path());
        QVERIFY(!g.w->languageComponent());
        QCOMPARE(LanguageComponent::LastError(), library + "\n" + reason);
        g.StartAndDeal();
        QCOMPARE(g.CardsOffTheirCells(), QString());
        g.w->mnuLang(2).trigger();
        QCOMPARE(g.asked.size(), 1);
        QCOMPARE(g.asked[0].text,
                 QString::fromUtf8("Il componente della lingua non è disponibile.\n"
                                   "The language component is not available.\n\n") +
                     library + "\n" + reason);
        QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
    }

    void withoutTheLibraryTheGamePlaysInItalian()
    {
        QTemporaryDir empty;
        Game g(empty.path());
        QVERIFY(!g.w->languageComponent());
        QVERIFY(LanguageComponent::LastError().contains("libVerbaris.so"));
        g.StartAndDeal();
        QCOMPARE(g.CardsOffTheirCells(), QString());
        g.w->mnuLang(2).trigger();
        QCOMPARE(g.asked.size(), 1);
        QVERIFY(g.asked[0].text.contains("not available"));
        QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
