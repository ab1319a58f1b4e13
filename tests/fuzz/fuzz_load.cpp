// libFuzzer: arbitrary bytes as a language file, loaded through the component's Load into the
// game's own host controls and into a window of every type. Each must end as the step-by-step
// reading leaves a twin window, and what was applied must save and load back into a fresh
// window to the same texts. The same bytes also make a window of their own, with texts of any
// characters, DLE among them: what Save writes of it must load back, or Save must refuse it for
// a reason the window has, and its quick walk must write what the checked one writes. That
// window is then written to disk on one of Save's paths (a new file, a replaced one, one written
// in place for its other hard link, through a symbolic link, through a dangling one), now and
// then with a stale temporary file beside it, a write that fails half way, or one cut short as
// a kill would, whose journal the next Load must turn back into the old file. The file's bytes
// are also read with other line ends and as UTF-8 after a mark. The checker reads every input
// as Load counts its records, and finds nothing wrong in what Save wrote. A window whose
// Controls give no item somewhere neither saves nor loads past that place.
#include "FileCheck.h"
#include "FileText.h"
#include "GameControls.h"
#include "InPlaceWrite.h"
#include "LanguageFile.h"
#include "LiteralLoad.h"
#include "RandomWindow.h"
#include "TestWindow.h"
#include "Verbaris/Verbaris.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sys/xattr.h>
#include <unistd.h>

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

// Saves on a memory file system where there is one: a sync there costs nothing.
QString FolderTemplate()
{
    return QFileInfo("/dev/shm").isDir() ? "/dev/shm/fuzz_load-XXXXXX" : QString();
}

struct Component
{
    QTemporaryDir folder{FolderTemplate()};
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
// then may Save refuse, the windows here having no two controls under one key. Whatever its
// texts, the window saves the same controls: the checker finds the keys of its first file.
template <class W> void SaveAndCompare(W& loaded, W& fresh)
{
    using namespace verbaris::file;
    const SaveResult saved = SaveText(WindowOf(loaded));
    if (saved.failure) {
        if (saved.failure->number != 380 || !Saved(loaded).join(QString()).contains(QChar(0x10)))
            std::abort();
        return;
    }
    static const CheckedFile first = [] {
        W untouched;
        return CheckFile(SaveText(WindowOf(untouched)).bytes);
    }();
    const CheckedFile checked = CheckFile(saved.bytes);
    if (!Missing(checked, first, "the first").isEmpty() ||
        !Missing(first, checked, "this").isEmpty())
        std::abort();
    ApplyFile(WindowOf(fresh), FileText(saved.bytes));
    if (Texts(fresh) != Texts(loaded))
        std::abort();
}

// Loads the file through the component into one window and step by step into its twin, and
// stops the run when they differ. Gives the number of records Load tells it read.
template <class W> qsizetype LoadAndCompare(W& loaded, W& twin, const QString& text)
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
    // "22 of 23 records applied; ..."
    bool told = false;
    const qsizetype records = error.description.section(' ', 2, 2).toLongLong(&told);
    if (!told || error.description.section(' ', 1, 1) != "of")
        std::abort();
    return records;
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

QByteArray Contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// The window's file written into a folder of its own on one of Save's paths, maybe failing as
// a disk or a kill would; what is left must be the old file or the new one.
void SaveToDisk(QObject* window, const verbaris::file::SaveResult& saved, Choices& choices)
{
    using namespace verbaris::file;
    const QString folder = component->folder.filePath("save");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + "/Lan-XX.vcb";
    const int shape = int(choices.bounded(5)); // new, replaced, in place, link, dangling link
    const QString final = shape >= 3 ? folder + "/target.vcb" : path;
    const QByteArray old = QByteArray("old ") + QByteArray::number(choices.bounded(1000));
    if (shape == 1 || shape == 2 || shape == 3)
        Put(final, old);
    // An attribute the user set, which a replacing Save must carry over.
    const bool attributed =
        shape == 1 && choices.bounded(2) == 0 &&
        ::setxattr(QFile::encodeName(final).constData(), "user.fuzz", "kept", 4, 0) == 0;
    if (shape == 2 && ::link(QFile::encodeName(path).constData(),
                             QFile::encodeName(folder + "/other.vcb").constData()) != 0)
        std::abort();
    if (shape >= 3)
        QFile::link("target.vcb", path);
    if (choices.bounded(4) == 0)
        Put(folder + "/." + QFileInfo(final).fileName() + ".verbaris-tmp-stale000", "left");
    const bool existed = shape >= 1 && shape <= 3;
    const int fault = int(choices.bounded(4)); // none, replacing fails, in place fails, killed
    const qsizetype at = qsizetype(choices.bounded(quint32(saved.bytes.size()) + 2));
    testing::FailReplacingWritesAfter(fault == 1 ? at : -1);
    testing::FailInPlaceWritesAfter(fault == 2 ? at : -1);
    testing::AbandonInPlaceWritesAfter(fault == 3 ? at : -1);
    bool written = false, abandoned = false;
    try {
        if (fault == 0 && choices.bounded(2) == 0) {
            verbaris::ErrorInfo error;
            written = component->language->Invoke(verbaris::DispIdSave, window, path, &error) ==
                      verbaris::S_OK;
        } else if (fault == 0 && choices.bounded(2) == 0) {
            WriteFile(path, saved.text);
            written = true;
        } else {
            WriteBytes(path, saved.bytes);
            written = true;
        }
    } catch (const verbaris::Failure& failure) {
        if (failure.number != 57 && failure.number != 61)
            std::abort();
    } catch (const testing::Abandoned&) {
        abandoned = true;
    }
    testing::FailReplacingWritesAfter(-1);
    testing::FailInPlaceWritesAfter(-1);
    testing::AbandonInPlaceWritesAfter(-1);
    const QString journal = folder + "/." + QFileInfo(final).fileName() + ".verbaris-journal";
    if (abandoned) {
        if (!QFile::exists(journal))
            std::abort();
        // A damaged journal is dropped, and the file read as it is.
        const bool damaged = choices.bounded(4) == 0;
        if (damaged) {
            QFile f(journal);
            if (!f.open(QIODevice::Append) || f.write("x") != 1)
                std::abort();
        }
        const QByteArray torn = Contents(final);
        if (ReadBytes(path) != (damaged ? torn : old) || Contents(final) != (damaged ? torn : old))
            std::abort();
    }
    const QByteArray left = Contents(final);
    if (written ? left != saved.bytes
                : !abandoned && (existed ? left != old : QFile::exists(final)))
        std::abort();
    char attribute[8] = {};
    if (attributed &&
        (::getxattr(QFile::encodeName(final).constData(), "user.fuzz", attribute, 8) != 4 ||
         QByteArray(attribute) != "kept"))
        std::abort();
    // Nothing else is left beside them: no temporary file, the stale one removed, no journal.
    QStringList expected;
    if (shape >= 3 || existed || written)
        expected << "Lan-XX.vcb";
    if (shape == 2)
        expected << "other.vcb";
    if (shape == 3 || (shape == 4 && written))
        expected << "target.vcb";
    expected.sort();
    if (Entries(folder) != expected)
        std::abort();
}

// What the file's reading makes of other line ends, and of its texts as UTF-8 after a mark.
void ReadVariants(QObject* window, const QByteArray& bytes)
{
    using namespace verbaris::file;
    QByteArray lf = bytes;
    lf.replace("\r\n", "\n");
    QByteArray cr = bytes;
    cr.replace("\r\n", "\r");
    for (const QByteArray& variant : {lf, cr, Utf8Bom + DecodeFile(bytes).toUtf8()})
        ApplyFile(window, FileText(variant));
    ApplyText(window, DecodeFile(bytes));
    ReadFile(component->path);
}

// What the checker makes of a file Save wrote: a record for each written control, a key for
// each place a text goes (one for an item list without items; controls that Save let share a
// record share it), every line end CR LF, and nothing wrong.
void CheckSaved(const QList<randomwindow::Spec>& specs, const QByteArray& bytes)
{
    const verbaris::file::CheckedFile checked = verbaris::file::CheckFile(bytes);
    qsizetype records = 0;
    QSet<QString> keys;
    for (const randomwindow::Spec& spec : specs) {
        if (!randomwindow::Written(spec.type))
            continue;
        ++records;
        const QString control = spec.type.toUpper() + " " + spec.name;
        if (!randomwindow::ItemList(spec.type))
            keys << control +
                        (randomwindow::InArray(spec.index) ? " " + spec.index.toString() : "");
        else if (spec.texts.isEmpty())
            keys << control;
        for (qsizetype K = 0; randomwindow::ItemList(spec.type) && K < spec.texts.size(); ++K)
            keys << control + " item " + QString::number(K);
    }
    if (checked.records != records || checked.keys.size() != keys.size() ||
        checked.lineEnds != (records > 0 ? "CR LF" : "none"))
        std::abort();
    for (const verbaris::file::Finding& finding : checked.findings)
        if (finding.error)
            std::abort();
}

// Controls that give no item at one place: Save fails there (or before, at a text no file can
// carry), and Load gives the controls before it their texts, as a window of those alone would
// have them, and then fails, should the file hold any record.
void ThroughAHole(const QList<randomwindow::Spec>& specs, QByteArrayView bytes, Choices& choices)
{
    const int hole = int(choices.bounded(quint32(specs.size()) + 1));
    randomwindow::Built window(specs, false);
    window.window.controls.items.insert(hole, nullptr);
    const verbaris::file::SaveResult saved = verbaris::file::SaveText(&window.window);
    const QList<randomwindow::Spec> before = specs.first(hole);
    if (!saved.failure ||
        saved.failure->number != (randomwindow::HoldsDleOrHalfAPair(before) ? 380 : 9))
        std::abort();
    const QByteArray file(bytes.data(), bytes.size());
    const std::optional<verbaris::Failure> failure =
        verbaris::file::ApplyFile(&window.window, verbaris::file::FileText(file));
    if (bool(failure) != (verbaris::file::CheckFile(file).records > 0) ||
        (failure && failure->number != 9))
        std::abort();
    randomwindow::Built alone(before, false);
    verbaris::file::ApplyFile(&alone.window, verbaris::file::FileText(file));
    if (window.texts().first(alone.texts().size()) != alone.texts())
        std::abort();
}

// A window made from the bytes: saved, then loaded into a fresh copy.
void SaveAndLoadBack(QByteArrayView bytes)
{
    Choices choices(bytes);
    const QList<randomwindow::Spec> specs = randomwindow::RandomWindow(choices);
    if (choices.bounded(8) == 0)
        return ThroughAHole(specs, bytes, choices);
    randomwindow::Built window(specs, false);
    const verbaris::file::SaveResult saved = verbaris::file::SaveText(&window.window);
    const bool cannot = randomwindow::HoldsDleOrHalfAPair(specs);
    // The quick walk writes what the checked one writes, or leaves the window to it.
    const verbaris::file::SaveResult checked = verbaris::file::CheckedSaveText(&window.window);
    if (bool(saved.failure) != bool(checked.failure) ||
        (!saved.failure && (saved.bytes != checked.bytes || saved.text != checked.text)))
        std::abort();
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
    CheckSaved(specs, saved.bytes);
    SaveToDisk(&window.window, saved, choices);
    ReadVariants(&fresh.window, saved.bytes);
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
    const qsizetype records = LoadAndCompare(loaded, twin, text);
    if (verbaris::file::CheckFile(bytes).records != records)
        std::abort();
    SaveAndCompare(loaded, fresh);
    SaveAndLoadBack(bytes);
    return 0;
}
