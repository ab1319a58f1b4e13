// The library's four entry points: registration with the host's component layer, and the
// class object that creates the control.
#include "Callers.h"
#include "LanguageInstance.h"

#include <cstring>
#include <new>

namespace {

// It holds no state, so one instance can serve every request for the class object.
class LanguageFactory : public verbaris::IClassFactory
{
public:
    verbaris::HRESULT CreateInstance(QWidget* parent, const char* iid, void** object) override
    {
        // The out pointer is cleared before the remaining checks, so that each later refusal
        // leaves the caller with null and not with a stale address.
        if (!object)
            return verbaris::E_INVALIDARG;
        *object = nullptr;
        if (!iid || std::strcmp(iid, verbaris::IID_iLanguage) != 0)
            return verbaris::E_NOINTERFACE;
        // The control is a widget: without a QApplication, or off its thread, none can be made.
        if (const verbaris::HRESULT hr = verbaris::WidgetsCanBeMade(); hr != verbaris::S_OK)
            return hr;
        // The new control is converted to _iLanguage before it becomes a void*: a void* keeps no
        // type, and the caller reads it back as the interface it asked for.
        try {
            *object = static_cast<verbaris::_iLanguage*>(new LanguageInstance(parent));
        } catch (const std::bad_alloc&) {
            return verbaris::E_OUTOFMEMORY;
        }
        return verbaris::S_OK;
    }
};

LanguageFactory factory;

} // namespace

extern "C" {

verbaris::HRESULT DllRegisterServer(const verbaris::Registrar* registrar)
{
    // The function pointer is tested along with the struct because it is called directly below;
    // what the registrar answers goes back to the host unchanged.
    if (!registrar || !registrar->RegisterClass)
        return verbaris::E_INVALIDARG;
    return registrar->RegisterClass(registrar->context, verbaris::ClassName, verbaris::ClassId);
}

verbaris::HRESULT DllUnregisterServer(const verbaris::Registrar* registrar)
{
    if (!registrar || !registrar->UnregisterClass)
        return verbaris::E_INVALIDARG;
    return registrar->UnregisterClass(registrar->context, verbaris::ClassName, verbaris::ClassId);
}

verbaris::HRESULT DllGetClassObject(const char* classId, const char* iid, void** object)
{
    if (!object)
        return verbaris::E_INVALIDARG;
    *object = nullptr;
    if (!classId || std::strcmp(classId, verbaris::ClassId) != 0)
        return verbaris::CLASS_E_CLASSNOTAVAILABLE;
    if (!iid || std::strcmp(iid, verbaris::IID_IClassFactory) != 0)
        return verbaris::E_NOINTERFACE;
    *object = static_cast<verbaris::IClassFactory*>(&factory);
    return verbaris::S_OK;
}

verbaris::HRESULT DllCanUnloadNow()
{
    // Only live controls count here. A class object handed out earlier does not turn the answer
    // into S_FALSE.
    return LanguageInstance::liveInstances() == 0 ? verbaris::S_OK : verbaris::S_FALSE;
}

} // extern "C"
