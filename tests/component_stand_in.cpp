// Shared libraries that are not Verbaris, for the game to refuse or to survive, one built for
// each fault (the macro STAND_IN_<fault>):
//   none            exports no entry point of a component library
//   some            exports only the two that create classes
//   register_fails  DllRegisterServer answers a failure code
//   register_throws DllRegisterServer throws
//   factory_fails   DllGetClassObject answers a failure code
//   null_factory    DllGetClassObject answers S_OK and gives nothing
//   wild_factory    DllGetClassObject gives a pointer into memory nobody mapped
//   data_factory    DllGetClassObject gives an object whose functions are the library's data
//   create_throws   CreateInstance throws
//   null_instance   CreateInstance answers S_OK and gives nothing
//   wild_instance   CreateInstance gives garbage from the library's data
//   stray_control   the instance's control is no widget at all
//   load_throws     a sound instance whose Load and Save throw
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <QWidget>

#include "Verbaris/Verbaris.h"

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

#if !defined(STAND_IN_none) && !defined(STAND_IN_some)
class StandInInstance final : public verbaris::_iLanguage
{
public:
    explicit StandInInstance(QWidget* parent) : m_control(new QWidget(parent)) {}
    verbaris::HRESULT Invoke(int32_t, QObject*, const QString&, verbaris::ErrorInfo*) override
    {
        throw std::runtime_error("the stand-in cannot load");
    }
    QWidget* Control() override
    {
#ifdef STAND_IN_stray_control
        return reinterpret_cast<QWidget*>(uintptr_t(0x1234));
#else
        return m_control;
#endif
    }
    void Release() override
    {
        delete m_control;
        delete this;
    }

private:
    QWidget* m_control;
};

class StandInFactory final : public verbaris::IClassFactory
{
public:
    verbaris::HRESULT CreateInstance(QWidget* parent, const char*, void** object) override
    {
#if defined(STAND_IN_create_throws)
        (void)parent;
        (void)object;
        throw std::bad_alloc();
#elif defined(STAND_IN_null_instance)
        (void)parent;
        *object = nullptr;
#elif defined(STAND_IN_wild_instance)
        (void)parent;
        static uintptr_t garbage[4];
        std::memset(garbage, 0x5a, sizeof garbage);
        *object = garbage;
#else
        *object = static_cast<verbaris::_iLanguage*>(new StandInInstance(parent));
#endif
        return verbaris::S_OK;
    }
};

[[maybe_unused]] StandInFactory factory;
#endif

#ifdef STAND_IN_data_factory
// A table of "functions" that are the library's data.
const uintptr_t notCode[4] = {0, 0, 0, 0};
const void* const fakeTable[1] = {&notCode[0]};
const void* const fakeFactory[1] = {&fakeTable[0]};
#endif

} // namespace

#if defined(STAND_IN_none)
EXPORTED int StandInAnswer()
{
    return 42;
}
#else
#ifndef STAND_IN_some
EXPORTED verbaris::HRESULT DllRegisterServer(const verbaris::Registrar* registrar)
{
#if defined(STAND_IN_register_fails)
    (void)registrar;
    return int32_t(0x80004005);
#elif defined(STAND_IN_register_throws)
    (void)registrar;
    throw std::runtime_error("no registry here");
#else
    return registrar->RegisterClass(registrar->context, verbaris::ClassName, verbaris::ClassId);
#endif
}
EXPORTED verbaris::HRESULT DllUnregisterServer(const verbaris::Registrar*)
{
    return verbaris::S_OK;
}
#endif
EXPORTED verbaris::HRESULT DllGetClassObject(const char*, const char*, void** object)
{
#if defined(STAND_IN_some) || defined(STAND_IN_factory_fails)
    *object = nullptr;
    return verbaris::CLASS_E_CLASSNOTAVAILABLE;
#elif defined(STAND_IN_null_factory)
    *object = nullptr;
#elif defined(STAND_IN_wild_factory)
    *object = reinterpret_cast<void*>(uintptr_t(0x10));
#elif defined(STAND_IN_data_factory)
    *object = const_cast<void**>(fakeFactory);
#else
    *object = static_cast<verbaris::IClassFactory*>(&factory);
#endif
    return verbaris::S_OK;
}
EXPORTED verbaris::HRESULT DllCanUnloadNow()
{
    return verbaris::S_OK;
}
#endif
