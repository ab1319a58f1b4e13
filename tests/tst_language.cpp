/*
 * Checks the language library from both sides: directly through its exported entry points, as a
 * host program would, and through the game's Language menu. A language file is a run of records
 * whose fields are split by the character 16 (DLE); Load carries their captions onto a window's
 * controls and Save writes a window's captions back out. Direct tests get an instance from
 * Create(), call Invoke() on it and end it with Release(), since the library counts living
 * instances. Game tests fill a program folder first, build a Game on it and then choose a
 * language. The failure reporter, the message box runner and the dialog language outlive a single
 * test, so tests that touch them put them back or reset them first.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <atomic>

#include "ComponentLayer.h"
#include "DialogLanguage.h"
#include "Files.h"
#include "GameDriver.h"
#include "HostControls.h"
#include "LanguageComponent.h"
#include "PaintCounter.h"
#include "TestWindow.h"
#include "Verbaris/Verbaris.h"

using namespace quindro;
using driver::Game;

using files::Read;
using files::Write;

namespace {

QString LibraryPath()
{
    return QUINDRO_BIN_DIR "/libVerbaris.so";
}

// A dealt game whose Language menu's English says only the message, once, and changes no
// text; the game plays on.
void ChoosingEnglishSaysOnly(Game& g, const QString& message)
{
    // The deal comes first because the two card checks need cards on the table: one before the
    // failed choice of language, one after the game is started anew.
    g.StartAndDeal();
    QCOMPARE(g.CardsOffTheirCells(), QString());
    // Item 2 of the Language menu is English and item 0 Italian; item 1 between them is the
    // separator.
    g.w->mnuLang(2).trigger();
    QCOMPARE(g.asked.size(), 1);
    QCOMPARE(g.asked[0].text, message);
    QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
    g.w->mnuPartita_Click(0);
    QCOMPARE(g.CardsOffTheirCells(), QString());
}

// A library that is not Verbaris, or a faulty one (tests/component_stand_in.cpp).
QString StandIn(const QString& fault)
{
    static const QHash<QString, QString> files{
        {"none", STAND_IN_none},
        {"some", STAND_IN_some},
        {"register_fails", STAND_IN_register_fails},
        {"register_throws", STAND_IN_register_throws},
        {"factory_fails", STAND_IN_factory_fails},
        {"null_factory", STAND_IN_null_factory},
        {"wild_factory", STAND_IN_wild_factory},
        {"data_factory", STAND_IN_data_factory},
        {"create_throws", STAND_IN_create_throws},
        {"null_instance", STAND_IN_null_instance},
        {"wild_instance", STAND_IN_wild_instance},
        {"stray_control", STAND_IN_stray_control},
        {"load_throws", STAND_IN_load_throws},
    };
    return files.value(fault);
}

// The old reporter is a bare function pointer without a context, so what it is told has to land in
// a variable at namespace scope. init() empties the list before each test row.
QStringList reported;
void Report(const QString& message)
{
    reported << message;
}

// The reporter with a context: the failures it was given, in the list it was given.
void ReportTo(void* context, const verbaris::ErrorInfo& failure)
{
    *static_cast<QStringList*>(context)
        << failure.description + " - " + QString::number(failure.number);
}

// Direct access to the library's exported functions, beside the route through ComponentLayer. Both
// name the same file, so they share one loaded copy: a reporter set here also hears of failures in
// instances made by Create(), and canUnloadNow() counts those instances too.
struct Library
{
    // The old form of the reporter, still exported for the programs built on it.
    using LegacyReporter = void (*)(void (*)(const QString&));

    QLibrary lib{LibraryPath()};
    decltype(&DllGetClassObject) getClassObject = nullptr;
    decltype(&DllCanUnloadNow) canUnloadNow = nullptr;
    LegacyReporter setReporter = nullptr;
    decltype(&VerbarisSetFailureReporterWithContext) setContextReporter = nullptr;
    Library()
    {
        // resolve() loads the library on first use and gives null for a symbol it cannot find; the
        // pointers are called without a further check. Taking the types from the declarations in
        // Verbaris.h by decltype keeps the casts in step when a signature changes.
        getClassObject =
            reinterpret_cast<decltype(getClassObject)>(lib.resolve("DllGetClassObject"));
        canUnloadNow = reinterpret_cast<decltype(canUnloadNow)>(lib.resolve("DllCanUnloadNow"));
        setReporter = reinterpret_cast<LegacyReporter>(lib.resolve("VerbarisSetFailureReporter"));
        setContextReporter = reinterpret_cast<decltype(setContextReporter)>(
            lib.resolve("VerbarisSetFailureReporterWithContext"));
    }
};

// An instance made the way the game makes one: registered and created by class name.
verbaris::_iLanguage* Create(ComponentLayer& layer, QWidget* parent)
{
    // A failed registration is only logged. The creation that follows is then expected to give
    // null, so a caller sees the cause in the test output and the failure in its own check.
    QString error;
    if (!layer.RegisterLibrary(LibraryPath(), &error))
        qWarning() << error;
    // The cast is right only because the interface asked for is IID_iLanguage; the two must change
    // together. The caller owns the result and ends it with Release(). With a null parent the
    // instance belongs to no window, which is enough for calls that pass their window to Invoke().
    return static_cast<verbaris::_iLanguage*>(
        layer.CreateObject(verbaris::ClassName, verbaris::IID_iLanguage, parent, &error));
}

// A program folder of its own: the library and both shipped language files, any of them
// replaceable.
struct ProgramFolder
{
    // The folder is deleted from disk together with this object, so declare a ProgramFolder before
    // the Game that uses it: locals are destroyed in reverse order and the folder then outlives
    // the game.
    QTemporaryDir dir;
    ProgramFolder()
    {
        for (const char* file : {"libVerbaris.so", "Lan-IT.vcb", "Lan-US.vcb"})
            QFile::copy(QUINDRO_BIN_DIR "/" + QString(file), dir.filePath(file));
    }
    QString path() const { return dir.path(); }
    void write(const QString& file, const QByteArray& bytes)
    {
        // QFile::copy carries the permissions of the shipped file over to the copy. Removing the
        // copy first makes the replacement a new file that does not depend on them; when there is
        // no such file, remove() just returns false.
        QFile::remove(dir.filePath(file));
        Write(dir.filePath(file), bytes);
    }
    void remove(const QString& file) { QFile::remove(dir.filePath(file)); }
};

// Builds one record for a control with an index, such as a menu item. With DLE written as |,
// MenuRecord("a", 0, "Game") gives |ID=|MENU|a|0|Game| and a CR LF line end. A control without an
// index has no index field at all, as in the lblHello records further down.
QByteArray MenuRecord(const QByteArray& name, int index, const QByteArray& caption)
{
    return "\x10ID=\x10MENU\x10" + name + "\x10" + QByteArray::number(index) + "\x10" + caption +
           "\x10\r\n";
}

// Applies the named files in turn through the Language menu: "IT" and "US".
void Apply(frmMain& w, const QStringList& files)
{
    // Anything but "IT" chooses English, so a misspelt name does not fail here. The handler is
    // called directly, without going through the menu action.
    for (const QString& file : files)
        w.mnuLang_Click(file == "IT" ? 0 : 2);
}

// Opens the menu as the player does and grabs what it draws.
QImage OpenAndGrab(QMenu& menu)
{
    // popup() returns at once, where exec() would block until the menu closes. If the menu never
    // appears the result is a null image, which callers can tell by isNull().
    menu.popup(QPoint(20, 20));
    if (!QTest::qWaitForWindowExposed(&menu))
        return {};
    QImage shot = menu.grab().toImage();
    menu.hide();
    return shot;
}

// The grey most pixels of a row have: its background.
int BackgroundGray(const QImage& shot, const QRect& row)
{
    // Counts the pixels of the row by grey value and picks the commonest. A row with 900 pixels of
    // grey 240 and 60 of grey 30 gives 240. A tie goes to whichever value the hash yields first,
    // and an empty row gives 0.
    QHash<int, int> counts;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            ++counts[qGray(shot.pixel(x, y))];
    int background = 0;
    // The starting value 0 is no special case: if the row has no pixel of grey 0, its count reads
    // as 0 and the first entry replaces it; if it has some, they compete with their true count.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    return background;
}

// The grey the menu draws its texts in, light or dark as the style has it: the pixel of a text
// item's row that stands out most from that row's background.
int TextGray(QMenu& menu, const QImage& shot)
{
    // Only the first item that is not a separator is measured, since the return stands inside the
    // loop. A menu made of nothing but separators gives 0.
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        // An item may reach beyond the grabbed image, and pixel() needs coordinates inside it, so
        // the row is clipped first.
        const QRect row = menu.actionGeometry(action) & shot.rect();
        const int background = BackgroundGray(shot, row);
        // Smoothed letter edges lie between background and ink, so the farthest grey is the full
        // ink. On a background of 240, pixels of 200, 90 and 20 leave 20; on a dark background the
        // same search finds the lightest pixel.
        int text = background;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                if (std::abs(qGray(shot.pixel(x, y)) - background) > std::abs(text - background))
                    text = qGray(shot.pixel(x, y));
        return text;
    }
    return 0;
}

// What is drawn as text is, in the texts' own grey, inside each separator row of the menu;
// empty when nothing is. A plain separator line stays close to the background on every style,
// light or dark.
QString TextInSeparatorRows(QMenu& menu, const QImage& shot)
{
    QStringList found;
    const int text = TextGray(menu, shot);
    const QList<QAction*> actions = menu.actions();
    // The index runs over the text items as well, so the number in the result is the item's place
    // in the whole menu and not its rank among the separators.
    for (int i = 0; i < int(actions.size()); ++i) {
        if (!actions[i]->isSeparator())
            continue;
        const QRect row = menu.actionGeometry(actions[i]) & shot.rect();
        const int background = BackgroundGray(shot, row);
        int inked = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x) {
                const int gray = qGray(shot.pixel(x, y));
                // A pixel counts when it is near the ink and far from the background. With ink 0
                // and background 240, a pixel of 30 counts (30 from the ink, 210 from the
                // background), while a line pixel of 200 does not (200 and 40). If ink and
                // background differ by 50 or less, no pixel can meet both conditions.
                inked += std::abs(gray - text) < 50 && std::abs(gray - background) > 100;
            }
        if (inked > 0)
            found << QString("item %1: %2 pixels in the texts' grey").arg(i).arg(inked);
    }
    return found.join("; ");
}

int Separators(const QMenu& menu)
{
    int n = 0;
    for (const QAction* action : menu.actions())
        n += action->isSeparator();
    return n;
}

// Whether the bar has folded some of its menus into its overflow button.
bool Collapsed(QMenuBar& bar)
{
    // This is the name Qt itself gives to the overflow button inside a menu bar. A bar without
    // such a child counts as not folded.
    const auto* extension = bar.findChild<QToolButton*>("qt_menubar_ext_button");
    return extension && extension->isVisible();
}

// Every top-level menu where the bar shows it, in order.
QList<QRect> MenuPlaces(QMenuBar& bar)
{
    QList<QRect> places;
    for (QAction* action : bar.actions())
        places << bar.actionGeometry(action);
    return places;
}

// The texts of a box's buttons as the player reads them, mnemonic marks aside, in a fixed
// order: OK, Yes, No.
QStringList ButtonTexts(const QMessageBox& box)
{
    // button() gives null for a button the box does not have, so a plain message yields one text
    // and a question yields two. The order comes from the list in the loop and not from the
    // screen, where it varies with the platform's style.
    QStringList texts;
    for (const QMessageBox::StandardButton which :
         {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No})
        if (const QAbstractButton* button = box.button(which))
            texts << button->text().remove('&');
    return texts;
}

CaptionControl* FindControl(frmMain& w, const QString& name, int index)
{
    // Goes through the window's own control collection, the view a language file has of it, so
    // Caption() can differ from the text its menu action shows. Entries that are not a
    // CaptionControl are skipped, and null is returned when no name and index match; callers use
    // the result without a check.
    auto* controls = static_cast<ControlCollection*>(w.Controls());
    for (int i = 0; i < controls->Count(); ++i)
        if (auto* c = qobject_cast<CaptionControl*>(controls->Item(i)))
            if (c->Name() == name && c->Index() == QVariant(index))
                return c;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only fills the rows
// for the test of the same name, which then runs once per row and reads its values with QFETCH. A
// failing QVERIFY or QCOMPARE returns from the slot at once, so cleanup that must happen goes
// before the checks or into a scope guard.
class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and before each row of a test with data, so messages
    // from one row cannot be counted in the next.
    void init() { reported.clear(); }

    void theLibraryExportsOnlyItsEntryPoints()
    {
        QLibrary lib(LibraryPath());
        QVERIFY2(lib.load(), qPrintable(lib.errorString()));
        for (const char* name :
             {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"})
            QVERIFY2(lib.resolve(name), name);
        // A C++ function in its mangled form. Finding it would mean that the library's inner
        // functions had become visible to its users beside the entry points.
        QVERIFY(!lib.resolve("_ZN8verbaris4file8SaveTextEP7QObject"));
    }

    void registrationAndCreation()
    {
        ComponentLayer layer;
        QString error;
        // This must come before RegisterLibrary: the point is that an unregistered class name is
        // refused with an error that says so.
        QVERIFY(!layer.CreateObject(verbaris::ClassName, verbaris::IID_iLanguage, nullptr, &error));
        QVERIFY(error.contains("not registered"));

        QVERIFY2(layer.RegisterLibrary(LibraryPath(), &error), qPrintable(error));
        // The class is registered now, so this request gets as far as CreateInstance and fails on
        // the interface name; the error names the step that refused.
        QVERIFY(!layer.CreateObject(verbaris::ClassName, "IUnknownThing", nullptr, &error));
        QVERIFY(error.contains("CreateInstance"));

        Library lib;
        // Starts as null and has to stay so: neither of the two refused requests may leave a
        // pointer behind.
        void* factory = nullptr;
        QCOMPARE(lib.getClassObject("{00000000-0000-0000-0000-000000000000}",
                                    verbaris::IID_IClassFactory, &factory),
                 verbaris::CLASS_E_CLASSNOTAVAILABLE);
        QCOMPARE(lib.getClassObject(verbaris::ClassId, "IDispatch", &factory),
                 verbaris::E_NOINTERFACE);
        QVERIFY(!factory);

        QWidget host;
        // The count belongs to the loaded library and not to this test, so an instance an earlier
        // test forgot to release would make this line fail. It turns to S_FALSE while the instance
        // lives and back to S_OK after Release().
        QCOMPARE(lib.canUnloadNow(), verbaris::S_OK);
        verbaris::_iLanguage* instance = Create(layer, &host);
        QVERIFY(instance);
        QCOMPARE(lib.canUnloadNow(), verbaris::S_FALSE);
        QCOMPARE(instance->Control()->parentWidget(), &host);
        // A dispatch id the interface does not serve is answered with an error code and has no
        // effect.
        QCOMPARE(instance->Invoke(0x60030001, &host, QString(), nullptr),
                 verbaris::DISP_E_MEMBERNOTFOUND);
        instance->Release();
        QCOMPARE(lib.canUnloadNow(), verbaris::S_OK);
    }

    void releaseAfterTheWindowIsGone()
    {
        ComponentLayer layer;
        Library lib;
        auto host = std::make_unique<QWidget>();
        // The control and the instance have separate lifetimes. The control is a child widget and
        // dies with its parent; the instance lives until Release(), so afterwards Control() is
        // null while the library still answers that it cannot be unloaded.
        verbaris::_iLanguage* instance = Create(layer, host.get());
        QCOMPARE(instance->Control()->parentWidget(), host.get());
        host.reset(); // takes its child control with it
        QCOMPARE(instance->Control(), nullptr);
        QCOMPARE(lib.canUnloadNow(), verbaris::S_FALSE);

        // The interface still serves any window.
        QTemporaryDir dir;
        // A record without an index: kind, name and caption only. It is loaded into a window that
        // was never the instance's parent, which shows that Load works on the window passed to
        // Invoke().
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
        // On the window's own thread Release() deletes the control before it returns, so no event
        // loop has to run before the checks. Compare the end of
        // anotherThreadTouchesNothingWhileTheWindowPaints, where the deletion comes later.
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
        // The size limits are lifted first. Otherwise Qt itself could clamp the resize to 40 by
        // 30, and the test would not show that the control holds its 16 by 16 on its own.
        control->setMinimumSize(0, 0);
        control->setMaximumSize(100, 100);
        host.show();
        control->show();
        // Both widgets are shown by now because Qt holds back the resize event of a hidden widget
        // until it is shown; here the control gets the event at once.
        control->resize(40, 30);
        QCOMPARE(control->size(), QSize(16, 16));
        QVERIFY(control->findChild<QLabel*>("Image1"));
        QVERIFY(!control->findChild<QLabel*>("Image1")->pixmap().isNull());
        instance->Release();
    }

    void anotherThreadTouchesNothingWhileTheWindowPaints()
    {
        Game g;
        g.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        ComponentLayer layer;
        Library lib;
        lib.setReporter(&Report);
        // A failing check leaves the function early, so the guard sees to it that the library does
        // not keep calling Report in later tests.
        const auto restore = qScopeGuard([&] { lib.setReporter(nullptr); });
        verbaris::_iLanguage* instance = Create(layer, g.w.get());
        QVERIFY(instance);
        QTemporaryDir dir;
        const QString english = QUINDRO_BIN_DIR "/Lan-US.vcb";
        const QString saved = dir.filePath("saved.vcb");
        PaintCounter painted;
        g.w->installEventFilter(&painted);

        // The worker calls as a careless host would, while this thread paints the window.
        QList<verbaris::HRESULT> results;
        void* madeThere = nullptr;
        // Filled in beforehand so that the checks below can tell "left alone" from "set to
        // nothing": a call refused for its thread must not write here.
        verbaris::ErrorInfo error{7, "as the host left it"};
        // The flag is atomic because both threads use it while the worker runs. The results list,
        // the error and madeThere are plain variables, since this thread reads them only after
        // wait() has returned.
        std::atomic<bool> done = false;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            // Two calls in each of 200 rounds make 400 results, and the CreateInstance below adds
            // one: the 401 that is checked afterwards.
            for (int i = 0; i < 200; ++i) {
                results << instance->Invoke(verbaris::DispIdLoad, g.w.get(), english, &error);
                results << instance->Invoke(verbaris::DispIdSave, g.w.get(), saved, nullptr);
            }
            void* factory = nullptr;
            lib.getClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory);
            // Getting the class factory works from any thread, as its use here requires; it is
            // CreateInstance that refuses the wrong one. Its code joins the others and madeThere
            // must stay null.
            results << static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
                nullptr, verbaris::IID_iLanguage, &madeThere);
            done = true;
        }));
        worker->start();
        // repaint() paints at once instead of queuing, so painting and the worker's calls really
        // overlap. The loop ends only through the flag the worker sets as its last act.
        while (!done) {
            g.w->repaint();
            QCoreApplication::processEvents();
        }
        worker->wait();

        QCOMPARE(results.size(), 401);
        // The refusal has to be complete: one code for each call, and below no changed text, no
        // saved file, no report and no message box.
        QCOMPARE(results.count(verbaris::RPC_E_WRONG_THREAD), 401);
        QVERIFY(!madeThere);
        QVERIFY(painted.paints > 0);
        QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
        QCOMPARE(g.w->label("lblExitGame").text(), QString("Uscire dal Gioco?"));
        QVERIFY(!QFile::exists(saved));
        QCOMPARE(reported, QStringList{});
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QMessageBox*>(top));
        QCOMPARE(error.number, 7);
        QCOMPARE(error.description, QString("as the host left it"));

        // On the window's own thread the same instance works.
        QCOMPARE(instance->Invoke(verbaris::DispIdLoad, g.w.get(), english, &error),
                 verbaris::S_OK);
        QCOMPARE(g.w->mnuPartita(0).text(), QString("New Game"));

        // Released from another thread, it ends on the window's thread.
        QPointer<QWidget> control = instance->Control();
        QThread* endedOn = nullptr;
        // The connection has no receiver object, so the lambda runs directly in whichever thread
        // destroys the control, and that is the thread it records.
        connect(control, &QObject::destroyed, [&] { endedOn = QThread::currentThread(); });
        std::unique_ptr<QThread> releaser(QThread::create([&] { instance->Release(); }));
        releaser->start();
        // wait() blocks this thread without running its event loop. The control must therefore
        // still exist on the next line, even though Release() has already returned in the other
        // thread.
        releaser->wait();
        QVERIFY(control);
        // QTRY_VERIFY runs the event loop while it waits, which lets the deferred deletion happen
        // here, on the thread that owns the widget.
        QTRY_VERIFY(!control);
        QCOMPARE(endedOn, QThread::currentThread());
    }

    // Told to the reporter of old, to the reporter with a context, or in the ErrorInfo given:
    // then the call fails and nothing is shown or reported.
    void saveFailuresAreReportedAndKeepTheOldFile_data()
    {
        QTest::addColumn<bool>("missingCaption");
        QTest::addColumn<QString>("target");  // "file", "folder", "nowhere", "dle" (a file)
        QTest::addColumn<QString>("message"); // %1: the path
        QTest::addColumn<QString>("how");     // "reporter", "context", "ErrorInfo"
        const struct
        {
            const char* name;
            bool missingCaption;
            const char* target;
            const char* message;
        } failures[] = {
            {"a label without a caption", true, "file",
             "Object doesn't support this property or method - 438"},
            {"the path is a folder", false, "folder", "Path/File access error: %1 - 75"},
            {"the folder is missing", false, "nowhere", "Path not found: %1 - 76"},
            {"a caption holding DLE", false, "dle",
             "Invalid property value: the Caption of Label lblHello holds the character DLE "
             "(16), which a language file cannot carry - 380"},
        };
        // Each failure is tried with each way of telling it: four by three, twelve rows. The
        // expected message is the same in all of them and has the form "description - number".
        for (const auto& f : failures)
            for (const char* how : {"reporter", "context", "ErrorInfo"})
                QTest::addRow("%s, %s", f.name, how)
                    << f.missingCaption << f.target << f.message << how;
    }
    void saveFailuresAreReportedAndKeepTheOldFile()
    {
        QFETCH(bool, missingCaption);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QString, how);
        QTemporaryDir dir;
        // For "folder" the target is the temporary folder itself, for "nowhere" a file in a
        // subfolder that does not exist. The other two share a file that already has content, to
        // prove that a failed Save leaves it as it was.
        const QString path = target == "folder"    ? dir.path()
                             : target == "nowhere" ? dir.filePath("no/such.vcb")
                                                   : dir.filePath("old.vcb");
        // The temporary path is known only now, so it is filled in here and not in the table.
        // Messages without %1 stay as they are, though Qt logs a warning about the missing place
        // marker.
        message = message.arg(path);
        if (target == "file" || target == "dle")
            Write(path, "what the user had");
        testwindow::Everything e;
        if (missingCaption)
            e.window.add<testwindow::Control>("Label", "lblBroken");
        // DLE separates the fields of a record, so "Hel", DLE, "lo" would be read back as two
        // fields. Save has to refuse such a caption and not write a record that means something
        // else.
        if (target == "dle")
            e.label->caption = QString("Hel") + QChar(0x10) + "lo";

        Library lib;
        reported.clear();
        QStringList toContext;
        // A reporter set and none given the failure: an ErrorInfo takes it instead.
        if (how == "context")
            lib.setContextReporter(&ReportTo, &toContext);
        else
            lib.setReporter(&Report);
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        verbaris::ErrorInfo error;
        const verbaris::HRESULT hr = instance->Invoke(verbaris::DispIdSave, &e.window, path,
                                                      how == "ErrorInfo" ? &error : nullptr);
        instance->Release();
        // Both reporters are taken off before the first check. A failing check would return at
        // once and leave the library with a pointer to toContext, which is gone by then.
        lib.setReporter(nullptr);
        lib.setContextReporter(nullptr, nullptr);
        if (how == "ErrorInfo") {
            QCOMPARE(hr, verbaris::DISP_E_EXCEPTION);
            QCOMPARE(error.description + " - " + QString::number(error.number), message);
            QCOMPARE(reported, QStringList{});
        } else {
            // A failure handed to a reporter counts as dealt with, so the call itself succeeds.
            // Only with an ErrorInfo does the failure come back as DISP_E_EXCEPTION.
            QCOMPARE(hr, verbaris::S_OK);
            QCOMPARE(how == "context" ? toContext : reported, QStringList{message});
            QCOMPARE(how == "context" ? reported : toContext, QStringList{});
        }
        const bool kept = target == "file" || target == "dle";
        if (kept)
            QCOMPARE(Read(path), QByteArray("what the user had"));
        // Hidden files are counted too, so a half-written helper file left by the failed Save
        // would show up: one file where there was an old one, otherwise none.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kept ? 1 : 0);
    }

    // Given an ErrorInfo, a failing Save shows no box, with no reporter set either; without,
    // the box of old comes.
    void aFailingSaveShowsItsBoxOnlyWithoutAnErrorInfo_data()
    {
        QTest::addColumn<bool>("withErrorInfo");
        QTest::newRow("with an ErrorInfo") << true;
        QTest::newRow("without") << false;
    }
    void aFailingSaveShowsItsBoxOnlyWithoutAnErrorInfo()
    {
        QFETCH(bool, withErrorInfo);
        QTemporaryDir dir;
        const QString path = dir.filePath("no/such.vcb");
        testwindow::Everything e;
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        QStringList boxes;
        // Without an ErrorInfo the box opens inside Invoke() and blocks there in its own event
        // loop. The timer still fires in that loop, notes the text and closes the box; without it
        // the test would hang. No reporter is set here, which relies on earlier tests having
        // removed theirs.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        closer.start(10);
        verbaris::ErrorInfo error;
        const verbaris::HRESULT hr = instance->Invoke(verbaris::DispIdSave, &e.window, path,
                                                      withErrorInfo ? &error : nullptr);
        instance->Release();
        QCOMPARE(hr, withErrorInfo ? verbaris::DISP_E_EXCEPTION : verbaris::S_OK);
        const QString message = "Path not found: " + path + " - 76";
        QCOMPARE(boxes, withErrorInfo ? QStringList{} : QStringList{message});
        // In the row without an ErrorInfo the local struct is never passed on, so it keeps its
        // initial 0.
        QCOMPARE(error.number, withErrorInfo ? 76 : 0);
    }

    void saveReplacesAnExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        // The window has no controls, so the new content is empty. Anything left of the 5000 old
        // bytes would mean the file was written over and not replaced.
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
        // The label starts out as "Hello" in this test window, so finding that text afterwards
        // means the failed Load changed nothing.
        QCOMPARE(
            instance->Invoke(verbaris::DispIdLoad, &e.window, "/nonexistent/Lan-XX.vcb", &error),
            verbaris::DISP_E_EXCEPTION);
        QCOMPARE(error.number, 53);
        QCOMPARE(e.label->caption, QString("Hello"));
        instance->Release();
    }

    void loadTellsItsCallerWhatItDid_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("caption");
        const QByteArray hello = "\x10ID=\x10LABEL\x10lblHello\x10Hi\x10\n";
        // The literal is split before the 2 because a hex escape takes in every hex digit that
        // follows: "\x102" would be one character, not DLE and a 2. This row also shows that a
        // bare LF ends a record, and that the last record needs no line end at all.
        QTest::newRow("every record, LF line ends")
            << hello + "\x10ID=\x10LABEL\x10lblRow\x10" + "2\x10Two\x10" << int(verbaris::S_OK) << 0
            << "2 of 2 records applied"
            << "Hi";
        // A partly applied file still succeeds, but it gives a number and a description that name
        // the skipped line. Callers who look at the result alone do not learn of it.
        QTest::newRow("a record for a control the window lacks")
            << hello + "\x10ID=\x10LABEL\x10lblTitel\x10Title\x10\n"
            << int(verbaris::S_OK) << 730
            << "1 of 2 records applied; line 2 skipped: no control LABEL lblTitel on the window"
            << "Hi";
        // The same skipped record becomes a failure when no record at all could be applied. The
        // text also switches to the singular, "0 of 1 record".
        QTest::newRow("nothing applied")
            << QByteArray("\x10ID=\x10LABEL\x10lblTitel\x10Title\x10\r\n")
            << int(verbaris::DISP_E_EXCEPTION) << 730
            << "0 of 1 record applied; line 1 skipped: no control LABEL lblTitel on the window"
            << "Hello";
        QTest::newRow("text and no record")
            << QByteArray("LABEL lblHello Hi\r\n") << int(verbaris::DISP_E_EXCEPTION) << 321
            << "0 of 0 records applied; line 1 holds text outside any record"
            << "Hello";
        // An empty file holds nothing that could fail, so it is a success with 0 of 0 records. The
        // row above has 0 of 0 as well but fails, because its text belongs to no record.
        QTest::newRow("an empty file")
            << QByteArray() << int(verbaris::S_OK) << 0 << "0 of 0 records applied"
            << "Hello";
    }
    void loadTellsItsCallerWhatItDid()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, result);
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(QString, caption);
        QTemporaryDir dir;
        const QString path = dir.filePath("Lan-XX.vcb");
        Write(path, file);
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        testwindow::Everything e;
        // Filled with other values because Load must overwrite both fields on success too: number
        // becomes 0 and the description gives the count.
        verbaris::ErrorInfo error{7, "as the host left it"};
        QCOMPARE(int(instance->Invoke(verbaris::DispIdLoad, &e.window, path, &error)), result);
        QCOMPARE(error.number, number);
        QCOMPARE(error.description, description);
        QCOMPARE(e.label->caption, caption);
        // Without an ErrorInfo the result is the same.
        QCOMPARE(int(instance->Invoke(verbaris::DispIdLoad, &e.window, path, nullptr)), result);
        instance->Release();
    }

    void italianFileIsWhatSaveWritesForTheFreshWindow()
    {
        // The window is Italian as built, so saving it untouched must give the shipped Italian
        // file byte for byte. A caption, control or order changed in the window therefore needs
        // the same change in Lan-IT.vcb, and in Lan-US.vcb for the key comparison further down.
        Game g;
        QVERIFY2(g.w->languageComponent(), qPrintable(LanguageComponent::LastError()));
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.vcb");
        g.w->languageComponent()->Save(g.w.get(), path);
        const QByteArray shipped = Read(QUINDRO_BIN_DIR "/Lan-IT.vcb");
        // Counts the records by their opening mark. The number appears again as "23 of 23" in
        // bothShippedFilesApplyWhole.
        QCOMPARE(shipped.count("\x10ID=\x10"), 23);
        QCOMPARE(Read(path), shipped);
    }

    void bothShippedFilesApplyWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Italian") << "Lan-IT.vcb";
        QTest::newRow("English") << "Lan-US.vcb";
    }
    void bothShippedFilesApplyWhole()
    {
        QFETCH(QString, file);
        Game g;
        ComponentLayer layer;
        verbaris::_iLanguage* instance = Create(layer, nullptr);
        verbaris::ErrorInfo error;
        QCOMPARE(
            instance->Invoke(verbaris::DispIdLoad, g.w.get(), QUINDRO_BIN_DIR "/" + file, &error),
            verbaris::S_OK);
        QCOMPARE(error.description, QString("23 of 23 records applied"));
        QCOMPARE(error.number, 0);
        instance->Release();
    }

    void englishFileHasTheSameKeys()
    {
        // Reduces a file to its records' kind, name and index and leaves the captions out. The
        // lists are compared as they stand, so the order of the records must agree as well.
        auto keys = [](const QByteArray& file) {
            QList<QByteArray> k;
            for (const QByteArray& record : file.split('\n')) {
                const QList<QByteArray> fields = record.split('\x10');
                // Splitting at DLE leaves an empty first field and the rest of the line end as the
                // last. A record with an index has 7 fields: empty, ID=, MENU, mnuPartita, 3, the
                // caption, CR. One without has 6, and its key ends in a bare slash. The empty
                // piece after the final LF has one field and is passed over.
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
        // The language file has a caption for this label too, so switching blanks the table
        // number. It stays blank until the next deal writes it again, which the last lines of this
        // test check.
        QCOMPARE(g.w->label("lblTable").text(), QString(" "));
        const QString caption = g.w->windowTitle();

        // The answer has to be in place before the menu item is triggered, because the question is
        // asked and answered inside trigger(). With No the game stays as it is, so the title must
        // not change.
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
        // A label left to QLabel's automatic format would take this caption for rich text, fetch
        // the image and show the word in bold. The tags must come out as literal characters, so
        // both the text and the label's format are checked.
        const QByteArray hostile = "\x10ID=\x10LABEL\x10lblExitGame\x10<img "
                                   "src=\"file:///etc/passwd\"><b>Bold</b>\x10\r\n";
        Write(dir.filePath("Lan-IT.vcb"), hostile);
        QFile::copy(QUINDRO_BIN_DIR "/libVerbaris.so", dir.filePath("libVerbaris.so"));
        services::testing::SetProgramFolder(dir.path());
        // The window is made directly here and not through Game, so the program folder is set by
        // hand beforehand.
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
        // The same number that loadReportsAFileItCannotRead gets from the library directly; here
        // it has to come through to the player's message.
        QVERIFY(g.asked[0].text.contains("53"));
        QCOMPARE(g.w->mnuPartita(0).text(), QString("Nuova Partita"));
    }

    void separatorsAreDrawnAsPlainLines_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("files");
        // The styles are those installed on the machine, so the number of rows varies. Each gets
        // four rows, because applying a file rewrites the separators' captions and could turn one
        // into a text item.
        for (const QString& style : QStyleFactory::keys()) {
            const QByteArray s = style.toUtf8();
            QTest::newRow(s + ", at start-up") << style << QStringList{};
            QTest::newRow(s + ", after Italiano") << style << QStringList{"IT"};
            QTest::newRow(s + ", after English") << style << QStringList{"US"};
            QTest::newRow(s + ", after English and Italiano") << style << QStringList{"US", "IT"};
        }
    }
    void separatorsAreDrawnAsPlainLines()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, files);
        Game g;
        Apply(*g.w, files);
        QVERIFY(g.asked.isEmpty());
        std::unique_ptr<QStyle> look(QStyleFactory::create(style));
        // The pairs are the menu and its number of separators: three in the game menu, items 2, 4
        // and 6, and one in the Language menu, item 1. The controls checked after the loop are
        // these same four.
        for (const auto& [menu, separators] : {std::pair(0, 3), std::pair(1, 1)}) {
            QMenu& open = g.w->topMenu(menu);
            open.setStyle(look.get());
            QCOMPARE(Separators(open), separators);
            const QImage shot = OpenAndGrab(open);
            QVERIFY(!shot.isNull());
            QCOMPARE(TextInSeparatorRows(open, shot), QString());
            // setStyle() does not take ownership of the style. The menu has to let go of it before
            // look deletes it at the end of the test.
            open.setStyle(nullptr);
        }
        // For a language file the separators still read "-".
        for (int i : {2, 4, 6})
            QCOMPARE(FindControl(*g.w, "mnuPartita", i)->Caption(), QString("-"));
        QCOMPARE(FindControl(*g.w, "mnuLang", 1)->Caption(), QString("-"));
    }

    void aDashCaptionMakesASeparatorAndATextUndoesIt()
    {
        ProgramFolder folder;
        // Three changes in one file: text item 3 becomes a dash, separator 4 becomes a text, and
        // the first top-level menu gets a dash that must not make it a separator. Choosing Italian
        // below has to undo all three.
        folder.write("Lan-US.vcb", MenuRecord("mnuPartita", 3, "-") +
                                       MenuRecord("mnuPartita", 4, "Between") +
                                       MenuRecord("a", 0, "-"));
        Game g(folder.path());
        g.w->mnuLang_Click(2);
        QVERIFY(g.asked.isEmpty());
        QVERIFY(g.w->mnuPartita(3).isSeparator());
        QCOMPARE(FindControl(*g.w, "mnuPartita", 3)->Caption(), QString("-"));
        QVERIFY(!g.w->mnuPartita(4).isSeparator());
        QCOMPARE(g.w->mnuPartita(4).text(), QString("Between"));
        QCOMPARE(FindControl(*g.w, "mnuPartita", 4)->Caption(), QString("Between"));
        QCOMPARE(g.w->mnuPartita(3).shortcut(), QKeySequence("Ctrl+Z")); // kept for Italiano
        const QImage shot = OpenAndGrab(g.w->topMenu(0));
        QCOMPARE(TextInSeparatorRows(g.w->topMenu(0), shot), QString());
        // A top-level menu stays a menu: a separator in the bar would take it away.
        QVERIFY(!g.w->topMenu(0).menuAction()->isSeparator());
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("-"));

        g.w->mnuLang_Click(0);
        QVERIFY(!g.w->mnuPartita(3).isSeparator());
        QCOMPARE(g.w->mnuPartita(3).text(), QString("Annulla mossa"));
        QVERIFY(g.w->mnuPartita(4).isSeparator());
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("Partita"));
    }

    void anOverlongMenuCaptionCannotTakeTheBarAway()
    {
        const QByteArray overlong(200, 'G');
        ProgramFolder folder;
        QByteArray us = Read(folder.dir.filePath("Lan-US.vcb"));
        // replace() changes nothing if the shipped record is not exactly this one, and the test
        // would then run with the normal caption. The check on the next line rules that out.
        us.replace(MenuRecord("a", 0, "Game"), MenuRecord("a", 0, overlong));
        QVERIFY(us.contains(overlong));
        folder.write("Lan-US.vcb", us);
        Game g(folder.path());
        g.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        QMenuBar& bar = *g.w->menuBar();
        // Taken before the switch, as the layout that must come back exactly once Italian is
        // chosen again.
        const QList<QRect> italian = MenuPlaces(bar);
        QVERIFY(!Collapsed(bar));

        g.w->mnuLang_Click(2);
        QVERIFY(g.asked.isEmpty());
        QTest::qWait(20);
        // Shown elided, every menu still in the bar.
        QVERIFY(!Collapsed(bar));
        const QString shown = g.w->topMenu(0).menuAction()->text();
        // 0x2026 is the ellipsis character. The action shows the shortened text while the control
        // keeps all 200 characters, as checked below, so shortening is a matter of display and the
        // caption itself is not lost.
        QVERIFY2(shown.size() < 200 && shown.endsWith(QChar(0x2026)), qPrintable(shown));
        for (const QRect& place : MenuPlaces(bar))
            QVERIFY(!place.isEmpty() && bar.rect().contains(place));
        QCOMPARE(FindControl(*g.w, "a", 0)->Caption(), QString(overlong));

        g.w->mnuLang_Click(0);
        QTest::qWait(20);
        QVERIFY(!Collapsed(bar));
        QCOMPARE(g.w->topMenu(0).menuAction()->text(), QString("Partita"));
        QCOMPARE(MenuPlaces(bar), italian);
    }

    void dialogButtonsSpeakTheLastAppliedLanguage_data()
    {
        QTest::addColumn<QStringList>(
            "files"); // "IT", "US", "IT?" and "US?" for a file that is not there
        QTest::addColumn<QStringList>("yesNo");
        const QStringList si{QString::fromUtf8("Sì"), "No"};
        const QStringList yes{"Yes", "No"};
        QTest::newRow("no file applied") << QStringList{} << si;
        QTest::newRow("Italiano") << QStringList{"IT"} << si;
        QTest::newRow("English") << QStringList{"US"} << yes;
        QTest::newRow("English, then Italiano") << QStringList{"US", "IT"} << si;
        QTest::newRow("Italiano, English, Italiano, English")
            << QStringList{"IT", "US", "IT", "US"} << yes;
        QTest::newRow("English, then an Italian file not there") << QStringList{"US", "IT?"} << yes;
        QTest::newRow("an English file not there") << QStringList{"US?"} << si;
    }
    void dialogButtonsSpeakTheLastAppliedLanguage()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, yesNo);
        ProgramFolder folder;
        // Clears the language an earlier row may have left behind. Without this the rows where no
        // file is applied would depend on the order of the tests.
        services::testing::ResetDialogLanguage();
        Game g(folder.path());
        QList<QStringList> shown;
        // Stands in for showing the box: it notes the buttons of the real QMessageBox and answers
        // at once, OK when there is one button and No to a question. The No keeps the restart at
        // the end from dealing again.
        services::testing::SetMessageBoxRunner([&](QMessageBox& box) {
            shown << ButtonTexts(box);
            return int(box.buttons().size() == 1 ? QMessageBox::Ok : QMessageBox::No);
        });
        // The runner refers to the local list shown, so it must be removed before that list goes,
        // even when a check fails.
        const auto restore = qScopeGuard([] { services::testing::SetMessageBoxRunner({}); });
        QList<QStringList> expected;
        // Builds the expected boxes while applying the files. For "US", "IT?" English applies
        // without a box, then Lan-IT.vcb is removed and choosing Italian brings a box with OK; the
        // restart question follows with Yes and No, as the failed file leaves the language
        // English.
        for (const QString& file : files) {
            if (file.endsWith('?')) {
                folder.remove(file.startsWith("IT") ? "Lan-IT.vcb" : "Lan-US.vcb");
                expected << QStringList{"OK"}; // the box telling so
            }
            Apply(*g.w, {file.left(2)});
        }
        g.w->mnuPartita_Click(1); // the restart question
        expected << yesNo;
        QCOMPARE(shown, expected);
        QVERIFY(g.asked.isEmpty()); // every box was a real one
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
        // Each length must be below the size of the real library: left() returns the whole content
        // when asked for more, and the copy would then load normally.
        for (int bytes : {40, 1000, 4096, 10000, 15000, 20000})
            QTest::addRow("cut to %d bytes", bytes)
                << "cut" << bytes
                << QString("The file is damaged: it is cut short (%1 bytes).").arg(bytes);
        QTest::newRow("another library")
            << "stand-in none" << 0
            << "The file is no component library: it exports none of DllRegisterServer, "
               "DllUnregisterServer, DllGetClassObject and DllCanUnloadNow.";
        QTest::newRow("a library with half the entry points")
            << "stand-in some" << 0
            << "The file is no component library: it does not export DllRegisterServer and "
               "DllUnregisterServer.";
        // Faulty ones: what they answer, throw or hand back costs only the languages.
        QTest::newRow("registration fails")
            << "stand-in register_fails" << 0 << "DllRegisterServer failed: 0x80004005";
        QTest::newRow("registration throws")
            << "stand-in register_throws" << 0
            << "DllRegisterServer threw an exception: no registry here";
        QTest::newRow("no class factory, with a failure code")
            << "stand-in factory_fails" << 0
            << "DllGetClassObject failed: 0x80040111 (CLASS_E_CLASSNOTAVAILABLE)";
        QTest::newRow("no class factory, with S_OK")
            << "stand-in null_factory" << 0
            << "DllGetClassObject gave no class factory, though it answered S_OK.";
        QTest::newRow("a wild class factory")
            << "stand-in wild_factory" << 0
            << "DllGetClassObject gave no usable class factory. It handed back a pointer to "
               "memory that cannot be read.";
        QTest::newRow("a class factory whose functions are data")
            << "stand-in data_factory" << 0
            << "DllGetClassObject gave no usable class factory. It handed back an object whose "
               "functions lie outside the library's code.";
        QTest::newRow("creating the instance throws")
            << "stand-in create_throws" << 0 << "CreateInstance threw an exception: std::bad_alloc";
        QTest::newRow("no instance, with S_OK")
            << "stand-in null_instance" << 0
            << "CreateInstance gave no instance, though it answered S_OK.";
        QTest::newRow("a wild instance")
            << "stand-in wild_instance" << 0
            << "CreateInstance gave no usable instance. It handed back an object whose "
               "functions are not the library's.";
        QTest::newRow("a stray control")
            << "stand-in stray_control" << 0 << "Its control is not a widget of the window.";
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
        else if (kind.startsWith("stand-in"))
            QVERIFY(QFile::copy(StandIn(kind.section(' ', 1)), library));
        // The language files are present in every row, so the library is the only thing that can
        // be at fault.
        for (const char* file : {"Lan-IT.vcb", "Lan-US.vcb"})
            QFile::copy(QUINDRO_BIN_DIR "/" + QString(file), dir.filePath(file));

        // The folder has to be complete before this line, because the component is looked for
        // while the game is being made: the next lines already read the outcome.
        Game g(dir.path());
        QVERIFY(!g.w->languageComponent());
        QCOMPARE(LanguageComponent::LastError(), library + "\n" + reason);
        // The player's message is the Italian and English notice followed by exactly what
        // LastError() holds: the library's path, a line break and the reason.
        ChoosingEnglishSaysOnly(g, QString::fromUtf8("Il componente della lingua non è "
                                                     "disponibile: la lingua non si può "
                                                     "cambiare.\n"
                                                     "The language component is not available: "
                                                     "the language cannot be switched.\n\n") +
                                       library + "\n" + reason);
    }

    // A component that is made but throws from its Load: the choice of a language says once
    // that it failed, and the game goes on in its texts.
    void aComponentThatThrowsCostsOnlyTheLanguages()
    {
        QTemporaryDir dir;
        const QString library = dir.filePath("libVerbaris.so");
        QVERIFY(QFile::copy(StandIn("load_throws"), library));
        for (const char* file : {"Lan-IT.vcb", "Lan-US.vcb"})
            QFile::copy(QUINDRO_BIN_DIR "/" + QString(file), dir.filePath(file));
        Game g(dir.path());
        // Unlike the rows above, the component exists here and fails only when it is used. That is
        // why the message says it failed and not that it is unavailable.
        QVERIFY(g.w->languageComponent());
        ChoosingEnglishSaysOnly(g, QString::fromUtf8("Il componente della lingua ha fallito: la "
                                                     "lingua non si può cambiare.\n"
                                                     "The language component failed: the "
                                                     "language cannot be switched.\n\n") +
                                       library + "\nLoad threw an exception.");
    }

    void withoutTheLibraryTheGamePlaysInItalian()
    {
        // The language files are missing too, but the single message speaks of the component: its
        // absence is noticed before any file is looked for.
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

// Supplies main() with a QApplication, which the widgets here need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
