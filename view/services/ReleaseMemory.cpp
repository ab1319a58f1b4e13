#include "ReleaseMemory.h"

#include <QFont>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quindro::services {

void ReleaseUnusedMemory()
{
    // Qt keeps every font it has drawn with until the program ends; a font engine holds about
    // 150 kB for each font file (the file's shaping tables copied, the hinting of each size).
    // This is the call Qt makes itself when the application ends: a font still in use finds its
    // cache gone and loads afresh.
    QFont::cleanup();
#if defined(__GLIBC__)
    // What was freed stays with the process until handed back.
    malloc_trim(0);
#endif
}

} // namespace quindro::services
