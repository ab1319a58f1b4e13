// libFuzzer: arbitrary bytes as a language file, loaded through the component's Load into the
// game's own host controls and into a window of every type. Each must end as the step-by-step
// reading leaves a twin window, and what was applied must write out again.
#include "Cp1252.h"
#include "GameControls.h"
#include "LanguageFile.h"
#include "LiteralLoad.h"
#include "TestWindow.h"
#include "Verbaris/Verbaris.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QStringList Texts(const testwindow::Everything& e)
{
    return e.texts();
}

QStringList Texts(const gamecontrols::Window& w)
{
    return w.texts();
}

QObject* WindowOf(testwindow::Everything& e)
{
    return &e.window;
}

QObject* WindowOf(gamecontrols::Window& w)
{
    return &w;
}

struct Component
{
    QTemporaryDir folder;
    QString path = folder.filePath("Lan-XX.vcb");
    verbaris::_iLanguage* language = nullptr;

    Component()
    {
        void* factory = nullptr;
        void* object = nullptr;
        if (DllGetClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory) ==
                verbaris::S_OK &&
            static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
                nullptr, verbaris::IID__iLanguage, &object) == verbaris::S_OK)
            language = static_cast<verbaris::_iLanguage*>(object);
        if (!language)
            std::abort();
    }
};

Component* component = nullptr;

// Loads the file through the component into one window and step by step into its twin, and
// stops the run when they differ.
template <class W> void LoadAndCompare(W& loaded, W& twin, const QString& text)
{
    verbaris::ErrorInfo error;
    if (component->language->Invoke(verbaris::DispIdLoad, WindowOf(loaded), component->path,
                                    &error) != verbaris::S_OK)
        std::abort(); // a regular file within the limit always loads
    literal::Apply(WindowOf(twin), text);
    if (Texts(loaded) != Texts(twin))
        std::abort();
    (void)verbaris::cp1252::Encode(verbaris::file::SaveText(WindowOf(loaded)).text);
}

// The game's controls sit on real widgets: made once, and reset for every input.
struct GameWindows
{
    gamecontrols::Window loaded, twin;
};
GameWindows* game = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    component = new Component;
    game = new GameWindows;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(component->path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    const QString text = verbaris::cp1252::Decode(bytes);
    game->loaded.reset();
    game->twin.reset();
    LoadAndCompare(game->loaded, game->twin, text);
    testwindow::Everything loaded, twin;
    LoadAndCompare(loaded, twin, text);
    return 0;
}
