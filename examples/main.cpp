// A small program with Verbaris on its window. It saves the window's texts to a language file,
// changes them and loads them back; translates the file on disk, as a translator's tool would,
// and loads the translation; then meets each failure a programmer will meet, and handles it.
// It prints each step, and ends with status 0 when every one came out as it should. With
// --show, the window then stays open, in the language of the translated file.
// First, to show that the installed header needs nothing before it.
#include <Verbaris/Verbaris.h>

#include "ExampleWindow.h"
#include "LanguageFileEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

QString Hex(verbaris::HRESULT hr)
{
    return QString("0x%1").arg(quint32(hr), 8, 16, QChar('0'));
}

// Each step says what happened, and whether that was what it should be.
struct Steps
{
    int wrong = 0;
    void check(bool right, const QString& what)
    {
        std::printf("%s %s\n", right ? "ok:" : "WRONG:", qPrintable(what));
        wrong += !right;
    }
};

// The control on the window, through the class factory. What a host meets here: no
// QApplication (CO_E_NOTINITIALIZED: the control is a widget), a call from another thread
// (RPC_E_WRONG_THREAD), an unknown interface id (E_NOINTERFACE).
verbaris::_iLanguage* CreateControl(QWidget* window, QString* why)
{
    void* factory = nullptr;
    verbaris::HRESULT hr =
        DllGetClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory);
    void* control = nullptr;
    if (hr == verbaris::S_OK)
        hr = static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
            window, verbaris::IID_iLanguage, &control);
    switch (hr) {
    case verbaris::S_OK:
        return static_cast<verbaris::_iLanguage*>(control);
    case verbaris::CO_E_NOTINITIALIZED:
        *why = "no QApplication, or it is gone: the control is a widget";
        break;
    case verbaris::RPC_E_WRONG_THREAD:
        *why = "not on the application's thread";
        break;
    default:
        *why = "the library refused: " + Hex(hr);
    }
    return nullptr;
}

// Load, as the program tells its user: empty when it went well.
QString Load(verbaris::_iLanguage* language, QObject* window, const QString& path)
{
    verbaris::ErrorInfo error;
    const verbaris::HRESULT hr = language->Invoke(verbaris::DispIdLoad, window, path, &error);
    if (hr == verbaris::S_OK)
        return {};
    if (hr == verbaris::DISP_E_EXCEPTION)
        return error.description + " - " + QString::number(error.number);
    return "the call was refused: " + Hex(hr);
}

// Save, as the program tells its user: empty when it went well.
QString Save(verbaris::_iLanguage* language, QObject* window, const QString& path)
{
    // Given an ErrorInfo, Save tells its failure there instead of in a message box.
    verbaris::ErrorInfo error;
    const verbaris::HRESULT hr = language->Invoke(verbaris::DispIdSave, window, path, &error);
    if (hr == verbaris::S_OK)
        return {};
    if (hr == verbaris::DISP_E_EXCEPTION)
        return error.description + " - " + QString::number(error.number);
    return "the call was refused: " + Hex(hr);
}

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SaveChangeAndLoad(Steps& steps, verbaris::_iLanguage* language, ExampleWindow& window,
                       const QString& path)
{
    const QStringList original = window.texts();
    QString failure = Save(language, &window, path);
    steps.check(failure.isEmpty() && QFile::exists(path),
                QString("saved %1 texts to a language file%2")
                    .arg(original.size())
                    .arg(failure.isEmpty() ? QString() : ": " + failure));
    window.changeTexts();
    failure = Load(language, &window, path);
    steps.check(failure.isEmpty() && window.texts() == original,
                "changed them and loaded them back: " +
                    (window.texts() == original ? QString("every text came back") : failure));
}

void Translate(Steps& steps, verbaris::_iLanguage* language, ExampleWindow& window,
               const QString& path)
{
    // "Dźwięk" is not in Windows-1252: the file becomes UTF-8.
    const QString sound = QString::fromUtf8("D\u017awi\u0119k");
    const QString edited = TranslateFile(path, {{"Welcome", "Benvenuto"},
                                                {"Open", "Apri"},
                                                {"Save", "Salva"},
                                                {"Sound", sound},
                                                {"Quit", "Esci"},
                                                {"Game", "Partita"}});
    const QString failure = edited.isEmpty() ? Load(language, &window, path) : edited;
    const QStringList texts = window.texts();
    steps.check(failure.isEmpty() && texts.contains("Benvenuto") && texts.count(sound) == 2 &&
                    texts.contains("Apri") && Bytes(path).startsWith("\xEF\xBB\xBF"),
                "translated the file on disk and loaded it: " +
                    (failure.isEmpty() ? texts.filter("Benvenuto").join("") + ", " + sound +
                                             ", in UTF-8 with its byte-order mark"
                                       : failure));
}

// What a programmer will meet, each handled as this program would.
void Failures(Steps& steps, verbaris::_iLanguage* language, ExampleWindow& window,
              const QString& folder, const QString& path)
{
    steps.check(Load(language, &window, folder + "/Lan-XX.vcb") == "File not found - 53",
                "a missing file: " + Load(language, &window, folder + "/Lan-XX.vcb"));
    steps.check(Load(language, &window, folder) == "Path/File access error - 75",
                "a folder for a file: " + Load(language, &window, folder));
    const QString nowhere = folder + "/no such folder/Lan-EN.vcb";
    const QString missing = Save(language, &window, nowhere);
    steps.check(missing == "Path not found: " + nowhere + " - 76",
                "a folder that does not exist: " + QString(missing).replace(nowhere, "<the file>"));

    // A text the file cannot carry: nothing is written, the file keeps the translation.
    const QByteArray before = Bytes(path);
    window.setWelcome(QString("Wel") + QChar(0x10) + "come");
    const QString refused = Save(language, &window, path);
    steps.check(refused.endsWith(" - 380") && Bytes(path) == before,
                "a text holding DLE: " + refused + "; the file is as it was");
    window.setWelcome("Benvenuto");

    QMainWindow plain;
    steps.check(Load(language, &plain, path) ==
                    "Object doesn't support this property or method - 438",
                "a window without Controls: " + Load(language, &plain, path));

    QString fromWorker;
    QThread* worker = QThread::create([&] { fromWorker = Load(language, &window, path); });
    worker->start();
    worker->wait();
    delete worker;
    steps.check(fromWorker == "the call was refused: 0x8001010e",
                "a call from a worker thread: " + fromWorker +
                    " (RPC_E_WRONG_THREAD: ask the application's thread to do it)");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ExampleWindow window;
    Steps steps;

    QString why;
    verbaris::_iLanguage* language = CreateControl(&window, &why);
    if (!language) {
        std::fprintf(stderr, "verbaris_example: no language control: %s\n", qPrintable(why));
        return 1;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("Lan-EN.vcb");
    SaveChangeAndLoad(steps, language, window, path);
    Translate(steps, language, window, path);
    Failures(steps, language, window, folder.path(), path);

    if (app.arguments().contains("--show")) {
        window.show();
        app.exec();
    }
    language->Release();
    steps.check(DllCanUnloadNow() == verbaris::S_OK, "released: the library may be unloaded");
    return steps.wrong == 0 ? 0 : 1;
}
