// libFuzzer: arbitrary bytes as a language file, loaded through the component's Load into the
// game's own host controls and into a window of every type. Each must end as the step-by-step
// reading leaves a twin window, and what was applied must save and load back into a fresh
// window to the same texts. The same bytes also make a window of their own, with texts of any
// characters, DLE among them: what Save writes of it must load back, or Save must refuse it for
// a reason the window has.
#include "FileText.h"
#include "GameControls.h"
#include "LanguageFile.h"
#include "LiteralLoad.h"
#include "RandomWindow.h"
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

// The texts Save reads.
QStringList Saved(const testwindow::Everything& e)
{
    return e.texts();
}

QStringList Saved(const gamecontrols::Window& w)
{
    return w.captions();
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
                nullptr, verbaris::IID_iLanguage, &object) == verbaris::S_OK)
            language = static_cast<verbaris::_iLanguage*>(object);
        if (!language)
            std::abort();
    }
};

Component* component = nullptr;

// Saves what a window was given and loads it into a fresh copy of it, which must end the same.
// A value the steps read on past a field's DLE, up to the record's end, holds that DLE: only
// then may Save refuse, the windows here having no two controls under one key.
template <class W> void SaveAndCompare(W& loaded, W& fresh)
{
    const verbaris::file::SaveResult saved = verbaris::file::SaveText(WindowOf(loaded));
    if (saved.failure) {
        if (saved.failure->number != 380 || !Saved(loaded).join(QString()).contains(QChar(0x10)))
            std::abort();
        return;
    }
    verbaris::file::ApplyFile(WindowOf(fresh), verbaris::file::FileText(saved.bytes));
    if (Texts(fresh) != Texts(loaded))
        std::abort();
}

// Loads the file through the component into one window and step by step into its twin, and
// stops the run when they differ.
template <class W> void LoadAndCompare(W& loaded, W& twin, const QString& text)
{
    verbaris::ErrorInfo error;
    const verbaris::HRESULT loadedAs = component->language->Invoke(
        verbaris::DispIdLoad, WindowOf(loaded), component->path, &error);
    // A regular file within the limit always loads, but for one that holds text and applies
    // none of it, which its description tells.
    if (loadedAs != verbaris::S_OK &&
        !(loadedAs == verbaris::DISP_E_EXCEPTION && error.description.startsWith("0 of ")))
        std::abort();
    literal::Apply(WindowOf(twin), text);
    if (Texts(loaded) != Texts(twin))
        std::abort();
}

// Choices for a random window, taken from the fuzzer's bytes; zero once they run out.
class Choices
{
public:
    explicit Choices(QByteArrayView bytes) : m_bytes(bytes) {}
    quint32 bounded(quint32 n) { return n == 0 ? 0 : next() % n; }
    quint32 bounded(quint32 low, quint32 high) { return low + bounded(high - low); }

private:
    quint32 next()
    {
        quint32 value = 0;
        for (int i = 0; i < 2 && m_at < m_bytes.size(); ++i)
            value = value << 8 | static_cast<unsigned char>(m_bytes[m_at++]);
        return value;
    }
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// A window made from the bytes: saved, then loaded into a fresh copy.
void SaveAndLoadBack(QByteArrayView bytes)
{
    Choices choices(bytes);
    const QList<randomwindow::Spec> specs = randomwindow::RandomWindow(choices);
    randomwindow::Built window(specs, false);
    const verbaris::file::SaveResult saved = verbaris::file::SaveText(&window.window);
    const bool cannot = randomwindow::HoldsDleOrHalfAPair(specs);
    if (saved.failure) {
        if (saved.failure->number != 380 || (!cannot && !randomwindow::ShareARecord(specs)))
            std::abort();
        return;
    }
    if (cannot)
        std::abort();
    randomwindow::Built fresh(specs, true);
    verbaris::file::ApplyFile(&fresh.window, verbaris::file::FileText(saved.bytes));
    if (fresh.texts() != window.texts())
        std::abort();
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
    const QString text = verbaris::file::DecodeFile(bytes);
    game->loaded.reset();
    game->twin.reset();
    LoadAndCompare(game->loaded, game->twin, text);
    game->twin.reset();
    SaveAndCompare(game->loaded, game->twin);
    testwindow::Everything loaded, twin, fresh;
    LoadAndCompare(loaded, twin, text);
    SaveAndCompare(loaded, fresh);
    SaveAndLoadBack(bytes);
    return 0;
}
