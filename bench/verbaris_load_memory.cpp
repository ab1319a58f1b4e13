// The peak memory of a Verbaris Load (reading the file and applying it to a window that exists
// already) against the size of the file, for files of 1,000, 10,000 and 100,000 distinct
// controls: in arrays of ten, and each outside any array. Every allocation of the process is
// counted here, through malloc itself, so the figure is the heap's own, to the byte, and does
// not depend on what the allocator keeps back from the system. The resident high-water mark of
// the largest file is printed beside it.
//   bench_verbaris_load_memory   prints "key value" lines for bench/run.sh
#include "FileText.h"
#include "LanguageFile.h"
#include "ProcStatus.h"
#include "TestWindow.h"

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* p);
}

namespace {

std::atomic<long long> heap{0};
std::atomic<long long> peak{0};

void Taken(void* p)
{
    if (!p)
        return;
    const long long now = heap += static_cast<long long>(malloc_usable_size(p));
    long long high = peak;
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
}

void Given(void* p)
{
    if (p)
        heap -= static_cast<long long>(malloc_usable_size(p));
}

} // namespace

// Every allocation of the process goes through these: Qt's, the standard library's, ours.
#define COUNTED extern "C" __attribute__((visibility("default")))

COUNTED void* malloc(size_t size)
{
    void* p = __libc_malloc(size);
    Taken(p);
    return p;
}

COUNTED void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    Taken(p);
    return p;
}

COUNTED void* realloc(void* p, size_t size)
{
    const long long before = p ? static_cast<long long>(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, size);
    if (q || size == 0) {
        heap -= before;
        Taken(q);
    }
    return q;
}

COUNTED void free(void* p)
{
    Given(p);
    __libc_free(p);
}

COUNTED void* memalign(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    Taken(p);
    return p;
}

COUNTED void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

COUNTED int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

COUNTED void* valloc(size_t size)
{
    void* p = __libc_valloc(size);
    Taken(p);
    return p;
}

COUNTED void* pvalloc(size_t size)
{
    void* p = __libc_pvalloc(size);
    Taken(p);
    return p;
}

namespace {

QByteArray Record(const QString& name, int index, const QString& value)
{
    const QString D("\x10");
    const QString at = index < 0 ? QString() : QString::number(index) + D;
    return (D + "ID=" + D + "LABEL" + D + name + D + at + value + D + "\r\n").toLatin1();
}

struct Figures
{
    qint64 fileBytes;
    long long peakBytes; // above what the process held before the Load
    qint64 residentKb;   // the same as the resident high-water mark shows it
    bool applied;
};

// A window of `controls` labels and a file giving each a new text, then one Load of it.
Figures Measure(int controls, bool inArrays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lan-XX.vcb");
    testwindow::Window window;
    qint64 fileBytes = 0;
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        for (int i = 0; i < controls; ++i) {
            const QString name =
                inArrays ? "lbl" + QString::number(i / 10) : "lbl" + QString::number(i);
            const int index = inArrays ? i % 10 : -1;
            window.add<testwindow::Captioned>("Label", name, "old", index < 0 ? QVariant() : index);
            fileBytes += f.write(Record(name, index, "new " + QString::number(i)));
        }
    }
    // 5 resets the resident high-water mark to the present use.
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const qint64 residentBefore = StatusKb("VmRSS");
    const long long before = heap;
    peak = before;

    // What iLanguage::Load does.
    const std::optional<verbaris::Failure> failure = verbaris::file::ApplyFile(
        &window, verbaris::file::FileText(verbaris::file::ReadBytes(path)));

    const long long peakBytes = peak - before;
    const qint64 residentKb = StatusKb("VmHWM") - residentBefore;
    const auto* last = static_cast<testwindow::Captioned*>(window.controls.items.last());
    return {fileBytes, peakBytes, residentKb,
            !failure && last->caption == "new " + QString::number(controls - 1)};
}

} // namespace

int main()
{
    for (const bool inArrays : {true, false}) {
        const char* shape = inArrays ? "arrays" : "plain";
        for (const int controls : {1000, 10000, 100000}) {
            const Figures f = Measure(controls, inArrays);
            if (!f.applied) {
                std::fprintf(stderr, "the file of %d controls was not applied\n", controls);
                return 1;
            }
            std::printf("verbaris_load_%s_%d_file_kb %.1f\n", shape, controls,
                        f.fileBytes / 1024.0);
            std::printf("verbaris_load_%s_%d_peak_kb %.1f\n", shape, controls,
                        f.peakBytes / 1024.0);
            std::printf("verbaris_load_%s_%d_per_byte %.2f\n", shape, controls,
                        double(f.peakBytes) / double(f.fileBytes));
            if (controls == 100000)
                std::printf("verbaris_load_%s_%d_resident_per_byte %.2f\n", shape, controls,
                            f.residentKb * 1024.0 / double(f.fileBytes));
        }
    }
    return 0;
}
