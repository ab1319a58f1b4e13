#pragma once

#include <QFile>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

// The process's address space held to what it uses now and a little more (RLIMIT_AS), as a
// machine out of memory would: an allocation beyond fails. The old limit comes back with the
// object. Blocks above 128 KiB are mapped afresh for every allocation from then on (glibc
// otherwise keeps freed ones in its heap once it has seen large ones), so that what earlier
// work let go of cannot feed them. AddressSanitizer reserves terabytes of it for itself and ends
// the process on the first allocation that fails, so under it no limit can be tried (Sanitized()).
namespace addressspace {

inline constexpr bool Sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// Bytes mapped now: the first figure of /proc/self/statm, in pages.
inline rlim_t InUse()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) *
           rlim_t(sysconf(_SC_PAGESIZE));
}

class Limit
{
public:
    explicit Limit(rlim_t headroom)
    {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        malloc_trim(0);
        getrlimit(RLIMIT_AS, &m_old);
        const rlimit limited{InUse() + headroom, m_old.rlim_max};
        m_set = setrlimit(RLIMIT_AS, &limited) == 0;
    }
    ~Limit() { setrlimit(RLIMIT_AS, &m_old); }
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;

    bool set() const { return m_set; }

private:
    rlimit m_old;
    bool m_set = false;
};

} // namespace addressspace
