/*
 * Turns library files into named classes and makes objects of those classes on request.
 * RegisterLibrary loads a file and calls its DllRegisterServer, which calls back into
 * RegisterClass to file class names in m_classes. CreateObject then looks a name up there, takes
 * the library from the cache in Load, asks it for a class factory and asks the factory for the
 * instance, so a class must be registered before it can be made. Calls into a library run inside
 * Guarded, and a pointer it hands back passes InterfaceProblem before use. Failures come back as
 * text through error, which must not be null.
 */
#include "ComponentLayer.h"

#include "InterfaceCheck.h"
#include "LibraryFileCheck.h"

#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <exception>
#include <optional>

namespace quindro {

namespace {
// The cast to unsigned makes a code with its top bit set print as eight hex digits instead of a
// negative number. The prefix is added after toUpper, so it stays a lower-case "0x". A code that
// the table lacks gives the number alone.
QString Hex(verbaris::HRESULT hr)
{
    const struct
    {
        verbaris::HRESULT hr;
        const char* name;
    } known[] = {
        {verbaris::S_FALSE, "S_FALSE"},
        {verbaris::E_INVALIDARG, "E_INVALIDARG"},
        {verbaris::E_NOINTERFACE, "E_NOINTERFACE"},
        {verbaris::E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {verbaris::CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
        {verbaris::CO_E_NOTINITIALIZED, "CO_E_NOTINITIALIZED"},
        {verbaris::RPC_E_WRONG_THREAD, "RPC_E_WRONG_THREAD"},
    };
    const QString number = "0x" + QString::number(uint32_t(hr), 16).toUpper();
    for (const auto& k : known)
        if (k.hr == hr)
            return number + " (" + k.name + ")";
    return number;
}

// The virtual functions of an interface the game asks for; one for any other, whose table is
// then only known to begin in the library.
int FunctionsOf(const char* iid)
{
    // Invoke, Control and Release.
    return iid && std::strcmp(iid, verbaris::IID_iLanguage) == 0 ? 3 : 1;
}

// A call into the library that throws is a failure of the library, told as such.
template <class Call> bool Guarded(const char* what, QString* error, Call call)
{
    // True means only that the call returned: callers keep the HRESULT in a variable captured by
    // reference and must still test it. The error text is written only when something was thrown.
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        *error = QString("%1 threw an exception: %2").arg(what, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        *error = QString("%1 threw an exception.").arg(what);
    }
    return false;
}

// The library's class factory for the class, when it gives one that can be its own.
verbaris::IClassFactory* ClassFactory(decltype(&DllGetClassObject) getClassObject,
                                      const QByteArray& classId, QString* error)
{
    void* factory = nullptr;
    verbaris::HRESULT hr = verbaris::S_OK;
    if (!Guarded("DllGetClassObject", error, [&] {
            hr = getClassObject(classId.constData(), verbaris::IID_IClassFactory, &factory);
        }))
        return nullptr;
    // Only S_OK is accepted. S_FALSE, a success code by COM convention, is refused like a failure,
    // so the pointer is used only after a plain S_OK.
    if (hr != verbaris::S_OK) {
        *error = "DllGetClassObject failed: " + Hex(hr);
        return nullptr;
    }
    if (!factory) {
        *error = "DllGetClassObject gave no class factory, though it answered S_OK.";
        return nullptr;
    }
    // An entry point serves as the address that tells InterfaceProblem which loaded image the
    // factory has to belong to.
    const void* code = reinterpret_cast<const void*>(getClassObject);
    // This has to come before CreateInstance is called on the factory, since a virtual call
    // through a stray pointer would jump to an arbitrary address. The 1 limits the check to the
    // first entry of the function table.
    if (const std::optional<QString> problem = InterfaceProblem(factory, 1, code)) {
        *error = "DllGetClassObject gave no usable class factory. " + *problem;
        return nullptr;
    }
    return static_cast<verbaris::IClassFactory*>(factory);
}

// A new instance from the factory, when it gives one that can be the library's own.
void* Instance(verbaris::IClassFactory& factory, const char* iid, QWidget* parent, const void* code,
               QString* error)
{
    void* object = nullptr;
    verbaris::HRESULT hr = verbaris::S_OK;
    if (!Guarded("CreateInstance", error,
                 [&] { hr = factory.CreateInstance(parent, iid, &object); }))
        return nullptr;
    if (hr != verbaris::S_OK) {
        *error = "CreateInstance failed: " + Hex(hr);
        return nullptr;
    }
    if (!object) {
        *error = "CreateInstance gave no instance, though it answered S_OK.";
        return nullptr;
    }
    // The number of table entries checked depends on the interface asked for: three for
    // IID_iLanguage, one for another or a null iid.
    if (const std::optional<QString> problem = InterfaceProblem(object, FunctionsOf(iid), code)) {
        *error = "CreateInstance gave no usable instance. " + *problem;
        return nullptr;
    }
    // The pointer is untyped, so the caller must cast it to the very interface that iid names.
    return object;
}

// The entry points of a component library the file does not export, in a sentence; nothing
// when it exports them all.
std::optional<QString> MissingEntryPoints(QLibrary& library)
{
    const QStringList all{"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject",
                          "DllCanUnloadNow"};
    QStringList missing;
    for (const QString& name : all)
        if (!library.resolve(name.toLatin1().constData()))
            missing << name;
    // Takes its list by value because takeLast shortens it, and needs at least one name. One name
    // comes back as it is; three names A, B and C give "A, B and C".
    const auto listed = [](QStringList names) {
        const QString last = names.takeLast();
        return names.isEmpty() ? last : names.join(", ") + " and " + last;
    };
    // Must stay ahead of the calls to listed, which cannot take an empty list.
    if (missing.isEmpty())
        return std::nullopt;
    if (missing.size() == all.size())
        return "The file is no component library: it exports none of " + listed(all) + ".";
    return "The file is no component library: it does not export " + listed(missing) + ".";
}
} // namespace

ComponentLayer::Library* ComponentLayer::Load(const QString& path, QString* error)
{
    // The absolute path is the cache key, so a relative and an absolute spelling of one path share
    // an entry. Symbolic links are not resolved, so a link and its target count as two.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (auto found = m_libraries.find(key); found != m_libraries.end())
        return &found->second;
    // A damaged file is refused before the loader maps it, and the message names the file
    // itself rather than the variants of its name that QLibrary goes on to try.
    if (const std::optional<QString> problem = LibraryFileProblem(key)) {
        *error = key + "\n" + *problem;
        return nullptr;
    }
    // QLibrary is a QObject and cannot be moved. Holding it by pointer lets the Library record
    // move into the map below.
    Library lib{std::make_unique<QLibrary>(key)};
    if (!lib.library->load()) {
        *error = key + "\nThe file cannot be loaded: " + lib.library->errorString();
        return nullptr;
    }
    if (const std::optional<QString> missing = MissingEntryPoints(*lib.library)) {
        *error = key + "\n" + *missing;
        return nullptr;
    }
    // Neither lookup should come back null here, as MissingEntryPoints has just resolved the same
    // names.
    lib.getClassObject =
        reinterpret_cast<decltype(&DllGetClassObject)>(lib.library->resolve("DllGetClassObject"));
    lib.canUnloadNow =
        reinterpret_cast<decltype(&DllCanUnloadNow)>(lib.library->resolve("DllCanUnloadNow"));
    // Only a library that passed every check is stored, so a failed file is tried afresh on the
    // next call. The returned pointer stays valid as more libraries are added, because std::map
    // does not move its elements.
    return &m_libraries.emplace(key, std::move(lib)).first->second;
}

bool ComponentLayer::RegisterLibrary(const QString& path, QString* error)
{
    Library* lib = Load(path, error);
    if (!lib)
        return false;
    auto registerServer =
        reinterpret_cast<decltype(&DllRegisterServer)>(lib->library->resolve("DllRegisterServer"));
    if (!registerServer) {
        *error = lib->library->errorString();
        return false;
    }
    // RegisterClass reads this path while DllRegisterServer runs, so it must be set before the
    // call. It is cleared afterwards even when the library throws, since Guarded catches the
    // exception, and from then on RegisterClass answers E_INVALIDARG.
    m_registering = lib->library->fileName();
    // The registrar carries this object as the context for the two static callbacks. It is a
    // local, so its address is good only until this function returns.
    const verbaris::Registrar registrar{this, &RegisterClass, &UnregisterClass};
    verbaris::HRESULT hr = verbaris::S_OK;
    const bool returned =
        Guarded("DllRegisterServer", error, [&] { hr = registerServer(&registrar); });
    m_registering.clear();
    // After an exception Guarded has already written the reason, and hr still holds its initial
    // S_OK. The code is therefore reported only when the call returned; the file name is then put
    // in front of either text.
    if (returned && hr != verbaris::S_OK)
        *error = "DllRegisterServer failed: " + Hex(hr);
    if (!returned || hr != verbaris::S_OK) {
        *error = lib->library->fileName() + "\n" + *error;
        return false;
    }
    return true;
}

verbaris::HRESULT ComponentLayer::RegisterClass(void* context, const char* className,
                                                const char* classId)
{
    auto* self = static_cast<ComponentLayer*>(context);
    if (!className || !classId || self->m_registering.isEmpty())
        return verbaris::E_INVALIDARG;
    // Registering a name again replaces its entry, so repeated registration is harmless and the
    // latest library to claim a name supplies the class.
    self->m_classes[QString::fromUtf8(className)] = {QString::fromUtf8(classId),
                                                     self->m_registering};
    return verbaris::S_OK;
}

verbaris::HRESULT ComponentLayer::UnregisterClass(void* context, const char* className,
                                                  const char* classId)
{
    auto* self = static_cast<ComponentLayer*>(context);
    const auto found =
        className ? self->m_classes.find(QString::fromUtf8(className)) : self->m_classes.end();
    // Name and id must both match. A library that gives the right name with another id gets
    // S_FALSE, and the entry stays.
    if (found == self->m_classes.end() || found->second.classId != QString::fromUtf8(classId))
        return verbaris::S_FALSE;
    self->m_classes.erase(found);
    return verbaris::S_OK;
}

void* ComponentLayer::CreateObject(const QString& className, const char* iid, QWidget* parent,
                                   QString* error)
{
    const auto entry = m_classes.find(className);
    if (entry == m_classes.end()) {
        *error = "class not registered: " + className;
        return nullptr;
    }
    // Registration has normally loaded the library already, making this a cache lookup. If loading
    // does fail, Load has put the path in the message, so it is returned without the prefix added
    // further down.
    Library* lib = Load(entry->second.libraryPath, error);
    if (!lib)
        return nullptr;
    const QByteArray classId = entry->second.classId.toUtf8();
    verbaris::IClassFactory* factory = ClassFactory(lib->getClassObject, classId, error);
    // Instance runs only when there is a factory. Whichever of the two steps fails has filled in
    // error by the time made is null.
    void* made = factory ? Instance(*factory, iid, parent,
                                    reinterpret_cast<const void*>(lib->getClassObject), error)
                         : nullptr;
    // What the library did wrong, told under its file's name as a damaged file is.
    if (!made)
        *error = lib->library->fileName() + "\n" + *error;
    return made;
}

} // namespace quindro
