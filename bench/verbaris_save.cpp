// Save against its floor, on windows of 1,000, 10,000 and 100,000 labels in arrays of ten. The
// floor is the least a Save can do: read the same texts through the same host model, write the
// same bytes to a temporary file beside the target, sync it and rename it over the target.
// Save and floor take turns, ROUNDS times (after one round not counted); each prints its
// figures per round and the median of the rounds' ratios:
//   save_<n>_ms <median> <least> <most>
//   floor_<n>_ms <median> <least> <most>
//   save_<n>_ratio <median> <least> <most>
//   save_<n>_rounds <rounds> <rounds within 1.3>
//   save_<n>_text_ms        the walk alone: reading the window and making the file's bytes
//   save_<n>_ratio_to_synced_floor   against the floor that also syncs the folder afterwards
#include "HostModel.h"
#include "LanguageFile.h"
#include "TestWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr double Target = 1.3;

// Reads what Save reads of every control, as Save reaches it.
qsizetype ReadTexts(QObject* window)
{
    const verbaris::host::MemberCache members;
    QObject* controls = verbaris::host::Object(window, "Controls");
    const int n = verbaris::host::Count(controls).value_or(0);
    qsizetype characters = 0;
    for (int i = 0; i < n; ++i) {
        QObject* C = verbaris::host::Item(controls, i);
        characters += verbaris::host::TypeName(C).size();
        characters += verbaris::host::Text(C, "Name").value_or(QString()).size();
        characters += verbaris::host::Index(C).value_or(0) >= 0;
        characters += verbaris::host::Text(C, "Caption").value_or(QString()).size();
    }
    return characters;
}

// The floor's write: the bytes to a new file, synced, renamed over the target; with
// syncFolder, the folder synced after, as Save must for a power cut to keep the new name.
void WriteAndRename(const QString& target, const QByteArray& bytes, bool syncFolder = false)
{
    const QByteArray temporary = QFile::encodeName(target + ".floor");
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() ||
        ::fsync(fd) != 0 || ::close(fd) != 0 ||
        ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        std::abort();
    if (!syncFolder)
        return;
    const int folder = ::open(QFile::encodeName(QFileInfo(target).path()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0 || ::close(folder) != 0)
        std::abort();
}

void Save(QObject* window, const QString& path)
{
    const verbaris::file::SaveResult saved = verbaris::file::SaveText(window);
    if (saved.failure)
        std::abort();
    verbaris::file::WriteBytes(path, saved.bytes);
}

double Milliseconds(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

void Print(const char* what, int n, std::vector<double> values, int digits)
{
    std::sort(values.begin(), values.end());
    const size_t k = values.size();
    const double median = k % 2 ? values[k / 2] : (values[k / 2 - 1] + values[k / 2]) / 2;
    std::printf("%s_%d_%s %.*f %.*f %.*f\n", "save", n, what, digits, median, digits,
                values.front(), digits, values.back());
}

void Measure(int n, int rounds, const QString& folder)
{
    testwindow::Window window;
    for (int i = 0; i < n; ++i)
        window.add<testwindow::Captioned>("Label", "lbl" + QString::number(i / 10),
                                          "text number " + QString::number(i), i % 10);
    const QString path = folder + "/Lan-XX.vcb";
    const QString floorPath = folder + "/Floor.vcb";
    Save(&window, path);
    const QByteArray bytes = verbaris::file::SaveText(&window).bytes;
    std::vector<double> saves, floors, ratios, texts, syncedRatios;
    qsizetype read = 0;
    for (int round = 0; round <= rounds; ++round) {
        const double save = Milliseconds([&] { Save(&window, path); });
        const double text =
            Milliseconds([&] { read += verbaris::file::SaveText(&window).bytes.size(); });
        const double floor = Milliseconds([&] {
            read += ReadTexts(&window);
            WriteAndRename(floorPath, bytes);
        });
        const double synced = Milliseconds([&] {
            read += ReadTexts(&window);
            WriteAndRename(floorPath, bytes, true);
        });
        if (round == 0)
            continue;
        syncedRatios.push_back(save / synced);
        saves.push_back(save);
        floors.push_back(floor);
        texts.push_back(text);
        ratios.push_back(save / floor);
    }
    if (read == 0)
        std::abort();
    Print("ms", n, saves, 2);
    std::printf("floor_%d_ms", n);
    std::sort(floors.begin(), floors.end());
    const size_t k = floors.size();
    std::printf(" %.2f %.2f %.2f\n",
                k % 2 ? floors[k / 2] : (floors[k / 2 - 1] + floors[k / 2]) / 2, floors.front(),
                floors.back());
    Print("ratio", n, ratios, 2);
    Print("text_ms", n, texts, 2);
    Print("ratio_to_synced_floor", n, syncedRatios, 2);
    std::printf(
        "save_%d_rounds %d %ld\n", n, rounds,
        long(std::count_if(ratios.begin(), ratios.end(), [](double r) { return r <= Target; })));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    // Beside the build, on the disk a user's files are on: not a memory file system.
    QTemporaryDir folder(QCoreApplication::applicationDirPath() + "/save-bench-XXXXXX");
    for (int n : {1000, 10000, 100000})
        Measure(n, n == 100000 ? std::max(3, rounds / 3) : rounds, folder.path());
    return 0;
}
