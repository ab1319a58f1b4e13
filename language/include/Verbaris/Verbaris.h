#pragma once

// Verbaris: a control that re-texts any window from a language file, and writes such a file
// from a live window. Hosts create it by class name through the four entry points below and
// call its two methods by member id.

#include <cstdint>

#include <QString>

#include "Verbaris/verbaris_export.h"

class QObject;
class QWidget;

namespace verbaris {

inline constexpr char ClassName[] = "Vocabra.iLanguage";
inline constexpr char ClassId[] = "{6b1f3c52-8e0d-4c1a-9a53-2f4f6c0e7d91}";
inline constexpr char IID_IClassFactory[] = "IClassFactory";
inline constexpr char IID__iLanguage[] = "_iLanguage";

// Member ids in _iLanguage.
constexpr int32_t DispIdLoad = 0x60030002;
constexpr int32_t DispIdSave = 0x60030003;

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_INVALIDARG = int32_t(0x80070057);
constexpr HRESULT E_NOINTERFACE = int32_t(0x80004002);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = int32_t(0x80020003);
constexpr HRESULT DISP_E_EXCEPTION = int32_t(0x80020009);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = int32_t(0x80040111);

// Why a call failed: a run-time error number and its description.
struct ErrorInfo
{
    int32_t number = 0;
    QString description;
};

// The automation interface of the control: Load(Frm, PtLv) and Save(Frm, PtLv).
class _iLanguage
{
public:
    // DISP_E_EXCEPTION with error filled in when the member failed; Save reports its own
    // failures to the user and always returns S_OK.
    virtual HRESULT Invoke(int32_t memberId, QObject* Frm, const QString& PtLv,
                           ErrorInfo* error) = 0;
    // The control as it sits on the host window.
    virtual QWidget* Control() = 0;
    // Ends the instance; the control leaves the window.
    virtual void Release() = 0;

protected:
    ~_iLanguage() = default;
};

class IClassFactory
{
public:
    // A new instance as a child control of parent, through the interface iid.
    virtual HRESULT CreateInstance(QWidget* parent, const char* iid, void** object) = 0;

protected:
    ~IClassFactory() = default;
};

// What the host's component layer offers a library registering its classes.
struct Registrar
{
    void* context;
    HRESULT (*RegisterClass)(void* context, const char* className, const char* classId);
    HRESULT (*UnregisterClass)(void* context, const char* className, const char* classId);
};

} // namespace verbaris

extern "C" {
VERBARIS_EXPORT verbaris::HRESULT DllRegisterServer(const verbaris::Registrar* registrar);
VERBARIS_EXPORT verbaris::HRESULT DllUnregisterServer(const verbaris::Registrar* registrar);
VERBARIS_EXPORT verbaris::HRESULT DllGetClassObject(const char* classId, const char* iid,
                                                    void** object);
VERBARIS_EXPORT verbaris::HRESULT DllCanUnloadNow();
// For tests: where Save's failure message goes instead of a message box; null restores it.
VERBARIS_EXPORT void VerbarisSetFailureReporter(void (*reporter)(const QString& message));
}
