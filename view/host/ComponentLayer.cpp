/*
 * Loads component libraries on demand and makes objects from the classes they register.
 * RegisterLibrary calls a library's DllRegisterServer, which calls back into RegisterClass to
 * record a class name, its id and the library's path. CreateObject looks the name up, gets the
 * library from Load, asks it for a class factory and has that make the object. A class must
 * therefore be registered before it can be created, and failures come back as text through error.
 */
#include "ComponentLayer.h"

#include "LibraryFileCheck.h"

#include <QFileInfo>
#include <QStringList>

#include <optional>

namespace quindro {

namespace {
// The cast to unsigned makes a negative code print as its bit pattern: -1 gives 0xFFFFFFFF, with
// no minus sign.
QString Hex(verbaris::HRESULT hr)
{
    return "0x" + QString::number(uint32_t(hr), 16).toUpper();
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
    // Works on its own copy, since takeLast shortens the list, and needs at least one name: A, B,
    // C becomes "A, B and C", and A alone stays "A".
    const auto listed = [](QStringList names) {
        const QString last = names.takeLast();
        return names.isEmpty() ? last : names.join(", ") + " and " + last;
    };
    if (missing.isEmpty())
        return std::nullopt;
    if (missing.size() == all.size())
        return "The file is no component library: it exports none of " + listed(all) + ".";
    return "The file is no component library: it does not export " + listed(missing) + ".";
}
} // namespace

ComponentLayer::Library* ComponentLayer::Load(const QString& path, QString* error)
{
    // The absolute path is the key, so a relative and an absolute spelling of one path share an
    // entry and the library is loaded once.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (auto found = m_libraries.find(key); found != m_libraries.end())
        return &found->second;
    // A damaged file is refused before the loader maps it, and the message names the file
    // itself rather than the variants of its name that QLibrary goes on to try.
    if (const std::optional<QString> problem = LibraryFileProblem(key)) {
        *error = key + "\n" + *problem;
        return nullptr;
    }
    Library lib{std::make_unique<QLibrary>(key)};
    if (!lib.library->load()) {
        *error = key + "\nThe file cannot be loaded: " + lib.library->errorString();
        return nullptr;
    }
    if (const std::optional<QString> missing = MissingEntryPoints(*lib.library)) {
        *error = key + "\n" + *missing;
        return nullptr;
    }
    // Both names are known to resolve here, because MissingEntryPoints has just looked them up.
    lib.getClassObject =
        reinterpret_cast<decltype(&DllGetClassObject)>(lib.library->resolve("DllGetClassObject"));
    lib.canUnloadNow =
        reinterpret_cast<decltype(&DllCanUnloadNow)>(lib.library->resolve("DllCanUnloadNow"));
    // Only a library that passed every check is kept, so a failed one is tried afresh next time.
    // Map nodes do not move, so the returned pointer stays good when other libraries are added.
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
    // Tells RegisterClass which file the classes come from. It is set only around the call to
    // registerServer, and the registrar hands this object back to the static callbacks as their
    // context.
    m_registering = lib->library->fileName();
    const verbaris::Registrar registrar{this, &RegisterClass, &UnregisterClass};
    const verbaris::HRESULT hr = registerServer(&registrar);
    m_registering.clear();
    if (hr != verbaris::S_OK) {
        *error = "DllRegisterServer failed: " + Hex(hr);
        return false;
    }
    return true;
}

verbaris::HRESULT ComponentLayer::RegisterClass(void* context, const char* className,
                                                const char* classId)
{
    auto* self = static_cast<ComponentLayer*>(context);
    // An empty m_registering means that no RegisterLibrary call is under way, so there would be no
    // path to record for the class.
    if (!className || !classId || self->m_registering.isEmpty())
        return verbaris::E_INVALIDARG;
    // Registering a name again replaces its entry, so a library may be registered repeatedly and
    // the latest id and path win.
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
    // The id must match as well as the name, so a class registered under the same name with
    // another id is left in place.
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
    // Normally finds the library kept since registration, and loads it from the recorded path
    // otherwise.
    Library* lib = Load(entry->second.libraryPath, error);
    if (!lib)
        return nullptr;
    void* factoryPointer = nullptr;
    const QByteArray classId = entry->second.classId.toUtf8();
    verbaris::HRESULT hr =
        lib->getClassObject(classId.constData(), verbaris::IID_IClassFactory, &factoryPointer);
    if (hr != verbaris::S_OK || !factoryPointer) {
        *error = "DllGetClassObject failed: " + Hex(hr);
        return nullptr;
    }
    void* object = nullptr;
    // The result is a bare pointer to the interface named by iid, so the caller must cast it to
    // that very type.
    hr =
        static_cast<verbaris::IClassFactory*>(factoryPointer)->CreateInstance(parent, iid, &object);
    if (hr != verbaris::S_OK || !object) {
        *error = "CreateInstance failed: " + Hex(hr);
        return nullptr;
    }
    return object;
}

} // namespace quindro
