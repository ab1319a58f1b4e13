// Built with nothing but `pkg-config --cflags --libs verbaris`: the public header compiles on
// its own, and the library links and hands out its class factory.
#include <Verbaris/Verbaris.h>

#include <cstdio>

int main()
{
    void* factory = nullptr;
    const verbaris::HRESULT hr =
        DllGetClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory);
    if (hr != verbaris::S_OK || !factory || DllCanUnloadNow() != verbaris::S_OK) {
        std::fprintf(stderr, "DllGetClassObject gave 0x%08x\n", unsigned(hr));
        return 1;
    }
    std::printf("class factory of %s found\n", verbaris::ClassName);
    return 0;
}
