// A program with QtCore alone, as a batch tool is, built against the installed package: it may
// ask for the language control, and is told why it cannot have one instead of being ended.
// Prints what it was told; exit status 0 when that was the documented error each time.
#include <Verbaris/Verbaris.h>

#include <QCoreApplication>

#include <cstdio>

namespace {

verbaris::HRESULT Create(const char* when)
{
    void* factory = nullptr;
    if (DllGetClassObject(verbaris::ClassId, verbaris::IID_IClassFactory, &factory) !=
        verbaris::S_OK)
        return verbaris::S_FALSE;
    void* object = nullptr;
    const verbaris::HRESULT hr = static_cast<verbaris::IClassFactory*>(factory)->CreateInstance(
        nullptr, verbaris::IID_iLanguage, &object);
    std::printf("%s: 0x%08x%s\n", when, unsigned(hr), object ? ", and an instance" : "");
    return object ? verbaris::S_OK : hr;
}

} // namespace

int main(int argc, char** argv)
{
    const verbaris::HRESULT before = Create("without an application");
    QCoreApplication app(argc, argv);
    const verbaris::HRESULT within = Create("with a QCoreApplication");
    const bool told = before == verbaris::CO_E_NOTINITIALIZED &&
                      within == verbaris::CO_E_NOTINITIALIZED &&
                      DllCanUnloadNow() == verbaris::S_OK;
    return told ? 0 : 1;
}
