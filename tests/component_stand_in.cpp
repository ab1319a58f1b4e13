// A shared library that is not Verbaris, for the game to refuse by name: it exports no entry
// point of a component library, or (SOME_ENTRY_POINTS) only the two that create classes.
#include <cstdint>

#define EXPORTED extern "C" __attribute__((visibility("default")))

#ifdef SOME_ENTRY_POINTS
EXPORTED int32_t DllGetClassObject(const char*, const char*, void** object)
{
    *object = nullptr;
    return int32_t(0x80040111);
}
EXPORTED int32_t DllCanUnloadNow()
{
    return 0;
}
#else
EXPORTED int StandInAnswer()
{
    return 42;
}
#endif
