#pragma once

#include <map>
#include <memory>

#include <QLibrary>
#include <QString>

#include "Verbaris/Verbaris.h"

class QWidget;

namespace quindro {

// Controls created by class name from libraries loaded at run time: a library registers its
// classes through DllRegisterServer, and DllGetClassObject gives the object that makes them.
class ComponentLayer
{
public:
    ComponentLayer() = default;
    ComponentLayer(const ComponentLayer&) = delete;
    ComponentLayer& operator=(const ComponentLayer&) = delete;

    // Loads a component library and lets it register its classes. False, with the reason in
    // error, if it cannot be loaded, refuses or throws.
    bool RegisterLibrary(const QString& path, QString* error);

    // A new control of the class, as a child of parent, through the interface iid. Null, with
    // the reason in error, when the library fails, throws, or hands back no factory or
    // instance, or one that cannot be its own (see InterfaceProblem).
    void* CreateObject(const QString& className, const char* iid, QWidget* parent, QString* error);

private:
    struct Library
    {
        std::unique_ptr<QLibrary> library;
        decltype(&DllGetClassObject) getClassObject = nullptr;
        decltype(&DllCanUnloadNow) canUnloadNow = nullptr;
    };
    struct ClassEntry
    {
        QString classId;
        QString libraryPath;
    };

    static verbaris::HRESULT RegisterClass(void* context, const char* className,
                                           const char* classId);
    static verbaris::HRESULT UnregisterClass(void* context, const char* className,
                                             const char* classId);

    Library* Load(const QString& path, QString* error);

    std::map<QString, Library> m_libraries;
    std::map<QString, ClassEntry> m_classes;
    QString m_registering;
};

} // namespace quindro
