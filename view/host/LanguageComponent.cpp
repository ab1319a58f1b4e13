/*
 * Creates a window's language control through the component layer and wraps its numbered calls in
 * ordinary methods. Create registers the library, then makes the object, and leaves the reason for
 * a failure in a text shared by all windows. Load and Save pass the form and path on to the
 * instance, which is released with the wrapper.
 */
#include "LanguageComponent.h"

#include <QWidget>

#include "ComponentLayer.h"
#include "Services.h"

namespace quindro {

namespace {

// One layer serves every window, so the library loaded for the first is found again by later ones.
ComponentLayer& Components()
{
    static ComponentLayer layer;
    return layer;
}

QString& lastError()
{
    static QString error;
    return error;
}

} // namespace

QString LanguageComponent::LibraryPath()
{
    return services::ProgramFolder() + "/libVerbaris.so";
}

std::unique_ptr<LanguageComponent> LanguageComponent::Create(QWidget* window)
{
    QString error;
    // The library in the program folder registers its class each time a window asks for it.
    if (!Components().RegisterLibrary(LibraryPath(), &error)) {
        lastError() = error;
        return nullptr;
    }
    // Asking for IID_iLanguage is what makes the cast to _iLanguage below valid; the two must
    // change together.
    void* object =
        Components().CreateObject(verbaris::ClassName, verbaris::IID_iLanguage, window, &error);
    if (!object) {
        lastError() = error;
        return nullptr;
    }
    // A success wipes the reason left by an earlier failed attempt.
    lastError().clear();
    return std::unique_ptr<LanguageComponent>(
        new LanguageComponent(static_cast<verbaris::_iLanguage*>(object)));
}

QString LanguageComponent::LastError()
{
    return lastError();
}

QString LanguageComponent::UnavailableMessage()
{
    return QString::fromUtf8("Il componente della lingua non è disponibile.\n"
                             "The language component is not available.\n\n") +
           LastError();
}

LanguageComponent::~LanguageComponent()
{
    m_instance->Release();
}

QObject* LanguageComponent::control() const
{
    return m_instance->Control();
}

// On failure the message holds both languages, the path, and the component's own description and
// number.
LanguageComponent::Result LanguageComponent::Load(QObject* Frm, const QString& PtLv)
{
    verbaris::ErrorInfo error;
    if (m_instance->Invoke(verbaris::DispIdLoad, Frm, PtLv, &error) == verbaris::S_OK)
        return {true, {}};
    return {false, QString::fromUtf8("Impossibile leggere il file della lingua.\n"
                                     "The language file cannot be read.\n\n") +
                       PtLv + "\n" + error.description + " - " + QString::number(error.number)};
}

void LanguageComponent::Save(QObject* Frm, const QString& PtLv)
{
    m_instance->Invoke(verbaris::DispIdSave, Frm, PtLv, nullptr);
}

} // namespace quindro
