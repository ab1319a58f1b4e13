// Load and Save through the library when memory runs out (an address-space limit): each fails
// with error 7, throws nothing out of the library, and leaves the window and the file as they
// were.
#include "AddressSpace.h"
#include "Files.h"
#include "TestWindow.h"
#include "Verbaris/Verbaris.h"

#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using files::Read;
using files::Write;

namespace {

// Reaches the library at run time: it resolves the exported entry point, asks it for a class
// factory and has that create the language object. If the entry point or the factory cannot be
// had, language stays null, so the tests check it before use.
struct Component
{
    QLibrary library{VERBARIS_LIBRARY};
    verbaris::_iLanguage* language = nullptr;
    // decltype takes the signature from the header without needing the function at link time.
    decltype(&VerbarisSetFailureReporterWithContext) setReporter = nullptr;

    Component()
    {
        const auto get =
            reinterpret_cast<decltype(&DllGetClassObject)>(library.resolve("DllGetClassObject"));
        setReporter = reinterpret_cast<decltype(setReporter)>(
            library.resolve("VerbarisSetFailureReporterWithContext"));
        void* factory = nullptr;
        void* object = nullptr;
        if (get && get(verbaris::ClassId, verbaris::IID_IClassFactory, &factory) == verbaris::S_OK)
            static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
                nullptr, verbaris::IID_iLanguage, &object);
        language = static_cast<verbaris::_iLanguage*>(object);
    }
    ~Component()
    {
        // Gives back the reference that CreateInstance handed out.
        if (language)
            language->Release();
    }
};

// The context is the list given to setReporter, so the error numbers collect there in the order
// they are reported.
void ReportTo(void* context, const verbaris::ErrorInfo& failure)
{
    *static_cast<QList<int>*>(context) << failure.number;
}

// A record of about `size` bytes for the window's label.
QByteArray BigFile(qsizetype size)
{
    // Byte 0x10 parts the fields. A hex escape runs on through any hex digits that follow; I, L
    // and l are none, so each escape ends where it should.
    return "\x10ID=\x10LABEL\x10lblHello\x10" + QByteArray(size, 'x') + "\x10\r\n";
}

// Hidden entries count too, so a leftover temporary file would show up as a difference.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestOutOfMemory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init before each test function, and a skip here keeps that function from
        // running.
        if (addressspace::Sanitized())
            QSKIP("AddressSanitizer ends the process at an allocation that fails");
    }

    void loadWithoutMemory()
    {
        Component c;
        QVERIFY(c.language);
        QTemporaryDir dir;
        const QString path = dir.filePath("big.vcb");
        // 33 MiB of text, about four times the 8 MiB given to the limit below.
        Write(path, BigFile(33 * 1024 * 1024));
        testwindow::Everything e;
        const QStringList before = e.texts();
        verbaris::ErrorInfo error;
        verbaris::HRESULT hr;
        {
            // The block confines the limit to the one call: the comparisons after it allocate
            // memory themselves.
            const addressspace::Limit limit(8 * 1024 * 1024);
            QVERIFY(limit.set());
            hr = c.language->Invoke(verbaris::DispIdLoad, &e.window, path, &error);
        }
        QCOMPARE(hr, verbaris::DISP_E_EXCEPTION);
        QCOMPARE(error.number, 7);
        QCOMPARE(error.description, QString("Out of memory"));
        QCOMPARE(e.texts(), before);
        // With memory again, the same file loads.
        QCOMPARE(c.language->Invoke(verbaris::DispIdLoad, &e.window, path, &error), verbaris::S_OK);
        QCOMPARE(e.label->caption.size(), 33 * 1024 * 1024);
    }

    void saveWithoutMemory_data()
    {
        QTest::addColumn<QString>("file"); // "replaced" or "in place" (a second hard link)
        QTest::addColumn<QString>("how");  // "ErrorInfo" or "reporter"
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::newRow("a large text, replaced, ErrorInfo")
            << "replaced"
            << "ErrorInfo" << 1000 << 20 * 1024 * 1024;
        QTest::newRow("a large text, replaced, reporter") << "replaced"
                                                          << "reporter" << 1000 << 20 * 1024 * 1024;
        // The sizes are turned round here: the 40 MiB of old text are what must be held while the
        // 1000 new characters are written.
        QTest::newRow("a large old text kept while writing in place")
            << "in place"
            << "ErrorInfo" << 40 * 1024 * 1024 << 1000;
    }
    void saveWithoutMemory()
    {
        QFETCH(QString, file);
        QFETCH(QString, how);
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        Component c;
        QVERIFY(c.language);
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.vcb");
        const QByteArray old(oldSize, 'o');
        Write(path, old);
        // With a second name on the same file, swapping in a new file would leave the other name
        // on the old one, so this row makes Save write into the existing file.
        if (file == "in place")
            QCOMPARE(::link(QFile::encodeName(path).constData(),
                            QFile::encodeName(dir.filePath("other.vcb")).constData()),
                     0);
        // Taken after the link, so other.vcb belongs to the expected entries.
        const QStringList entries = Entries(dir.path());
        testwindow::Everything e;
        e.label->caption = QString(newSize, 'n');
        QList<int> reported;
        // Set for both values of how, so the ErrorInfo rows can show that the reporter stays
        // silent.
        c.setReporter(&ReportTo, &reported);
        verbaris::ErrorInfo error;
        verbaris::HRESULT hr;
        {
            const addressspace::Limit limit(8 * 1024 * 1024);
            QVERIFY(limit.set());
            // With an ErrorInfo the failure comes back as DISP_E_EXCEPTION; with null the call
            // returns S_OK and the reporter alone hears of error 7.
            hr = c.language->Invoke(verbaris::DispIdSave, &e.window, path,
                                    how == "ErrorInfo" ? &error : nullptr);
        }
        // Taken off before the comparisons, which leave the function when they fail: the library
        // would then still hold a pointer to the local list.
        c.setReporter(nullptr, nullptr);
        if (how == "ErrorInfo") {
            QCOMPARE(hr, verbaris::DISP_E_EXCEPTION);
            QCOMPARE(error.number, 7);
            QCOMPARE(reported, QList<int>{});
        } else {
            QCOMPARE(hr, verbaris::S_OK);
            QCOMPARE(reported, QList<int>{7});
        }
        // The old bytes must survive whole, with no extra file beside them.
        QCOMPARE(Read(path), old);
        QCOMPARE(Entries(dir.path()), entries);
        // With memory again, the same Save goes through.
        QCOMPARE(c.language->Invoke(verbaris::DispIdSave, &e.window, path, &error), verbaris::S_OK);
        QVERIFY(Read(path).contains(QByteArray(newSize, 'n')));
    }
};

QTEST_MAIN(TestOutOfMemory)
#include "tst_outofmemory.moc"
