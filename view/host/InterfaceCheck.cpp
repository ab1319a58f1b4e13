/*
 * Decides whether an object pointer can belong to a given library without calling anything through
 * it. ImageOf finds the library's loaded segments from one address inside it. InterfaceProblem
 * then follows the pointer to its function table and the table to its functions, testing each
 * address against those segments. Memory behind the pointer is read through SafeRead, so a bad
 * address becomes a message instead of a crash.
 */
#include "InterfaceCheck.h"

#include <cstdint>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quindro {

namespace {

struct Segment
{
    uintptr_t from, to;
    bool code;
};

struct Image
{
    uintptr_t base;
    std::vector<Segment> segments;
};

int CollectSegments(dl_phdr_info* info, size_t, void* data)
{
    // Called by dl_iterate_phdr for one loaded object after another. Returning 0 goes on to the
    // next; returning 1 ends the walk once the object loaded at the wanted base has been
    // collected.
    auto* image = static_cast<Image*>(data);
    if (info->dlpi_addr != image->base)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD)
            image->segments.push_back({info->dlpi_addr + header.p_vaddr,
                                       info->dlpi_addr + header.p_vaddr + header.p_memsz,
                                       (header.p_flags & PF_X) != 0});
    }
    return 1;
}

// The loaded segments of the library that holds the address.
std::optional<Image> ImageOf(const void* inLibrary)
{
    Dl_info info;
    if (!dladdr(inLibrary, &info) || !info.dli_fbase)
        return std::nullopt;
    Image image{reinterpret_cast<uintptr_t>(info.dli_fbase), {}};
    dl_iterate_phdr(&CollectSegments, &image);
    if (image.segments.empty())
        return std::nullopt;
    return image;
}

bool Inside(const Image& image, uintptr_t from, size_t size, bool code)
{
    // Comparing size with the room left avoids the overflow that from + size could cause. In a
    // segment from 0x1000 to 0x2000, a table at 0x1ff8 has 8 bytes of room: one 8-byte entry fits,
    // three do not.
    for (const Segment& s : image.segments)
        if ((!code || s.code) && from >= s.from && from <= s.to && size <= s.to - from)
            return true;
    return false;
}

// Reads memory the way the kernel would for another process: an address not mapped, or not
// readable, fails instead of ending this one.
bool SafeRead(const void* from, void* to, size_t size)
{
    iovec local{to, size};
    iovec remote{const_cast<void*>(from), size};
    // A partial read counts as a failure too, as the byte count must equal size.
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == ssize_t(size);
}

} // namespace

std::optional<QString> InterfaceProblem(const void* object, int functions, const void* inLibrary)
{
    const std::optional<Image> image = ImageOf(inLibrary);
    if (!image)
        return QString("The library's own code cannot be found in memory.");
    // The first word of an object with virtual functions is the address of its table. A null
    // pointer passes the alignment test but fails in SafeRead.
    uintptr_t table = 0;
    if (reinterpret_cast<uintptr_t>(object) % alignof(void*) != 0 ||
        !SafeRead(object, &table, sizeof table))
        return QString("It handed back a pointer to memory that cannot be read.");
    std::vector<uintptr_t> entries(static_cast<size_t>(functions));
    // The table is data, so any segment of the image will do for it, while the functions
    // themselves must lie in an executable one.
    if (!Inside(*image, table, entries.size() * sizeof(uintptr_t), false) ||
        !SafeRead(reinterpret_cast<const void*>(table), entries.data(),
                  entries.size() * sizeof(uintptr_t)))
        return QString("It handed back an object whose functions are not the library's.");
    for (uintptr_t entry : entries)
        if (!Inside(*image, entry, 1, true))
            return QString("It handed back an object whose functions lie outside the library's "
                           "code.");
    return std::nullopt;
}

} // namespace quindro
