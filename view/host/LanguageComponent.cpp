/*
 * Makes a window's language control from the Verbaris library and forwards loading and saving of
 * language files to it. Create registers the library, makes the instance and confirms that its
 * control sits on the window; only then does a caller get a component on which Load and Save can
 * be used. The component layer and the last error are shared by all windows. Exceptions from the
 * instance are caught here and turned into results, messages or silence.
 */
#include "LanguageComponent.h"

#include <QWidget>

#include "ComponentLayer.h"
#include "Services.h"

namespace quindro {

namespace {

// Built on first use and kept until the program ends, so loaded libraries and registered classes
// outlast the window that first asked for them.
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
    void* object =
        Components().CreateObject(verbaris::ClassName, verbaris::IID_iLanguage, window, &error);
    if (!object) {
        lastError() = error;
        return nullptr;
    }
    // The instance is owned before OnWindow tests it, so a failed test releases it through the
    // destructor. The cast from void* fits because IID_iLanguage was the interface requested.
    std::unique_ptr<LanguageComponent> component(
        new LanguageComponent(static_cast<verbaris::_iLanguage*>(object)));
    if (!component->OnWindow(window)) {
        lastError() = LibraryPath() + "\nIts control is not a widget of the window.";
        return nullptr;
    }
    // A success wipes the reason left by an earlier failed attempt, even one made for another
    // window.
    lastError().clear();
    return component;
}

QString LanguageComponent::LastError()
{
    return lastError();
}

QString LanguageComponent::UnavailableMessage()
{
    return QString::fromUtf8("Il componente della lingua non è disponibile: la lingua non si "
                             "può cambiare.\n"
                             "The language component is not available: the language cannot "
                             "be switched.\n\n") +
           LastError();
}

LanguageComponent::~LanguageComponent()
{
    // Destructors are noexcept by default, so an exception leaving Release would terminate the
    // program.
    try {
        m_instance->Release();
    } catch (...) {
        // A library that fails even there has nothing more to lose.
    }
}

bool LanguageComponent::OnWindow(QWidget* window)
{
    QObject* made = nullptr;
    try {
        made = m_instance->Control();
    } catch (...) {
        return false;
    }
    // Compared, never followed: a stray pointer is no child of the window.
    m_control = window && window->findChildren<QWidget*>().contains(made) ? made : nullptr;
    return m_control != nullptr;
}

QObject* LanguageComponent::control() const
{
    return m_control;
}

LanguageComponent::Result LanguageComponent::Load(QObject* Frm, const QString& PtLv)
{
    const QString failed =
        QString::fromUtf8("Il componente della lingua ha fallito: la lingua non si può "
                          "cambiare.\n"
                          "The language component failed: the language cannot be switched.\n\n") +
        LibraryPath() + "\n";
    verbaris::ErrorInfo error;
    verbaris::HRESULT hr = verbaris::S_OK;
    try {
        hr = m_instance->Invoke(verbaris::DispIdLoad, Frm, PtLv, &error);
    } catch (...) {
        return {false, failed + "Load threw an exception."};
    }
    if (hr == verbaris::S_OK)
        return {true, {}};
    // DISP_E_EXCEPTION means the member ran and reported an error through ErrorInfo, which is told
    // below as a problem with the language file. Any other code is blamed on the component, with
    // the library's path and the hex code.
    if (hr != verbaris::DISP_E_EXCEPTION)
        return {false,
                failed + "Load failed: 0x" + QString::number(uint32_t(hr), 16).toUpper() + "."};
    return {false, QString::fromUtf8("Impossibile leggere il file della lingua.\n"
                                     "The language file cannot be read.\n\n") +
                       PtLv + "\n" + error.description + " - " + QString::number(error.number)};
}

void LanguageComponent::Save(QObject* Frm, const QString& PtLv)
{
    try {
        // The returned code is dropped and no ErrorInfo is passed, so a failed save goes unnoticed
        // by the caller.
        m_instance->Invoke(verbaris::DispIdSave, Frm, PtLv, nullptr);
    } catch (...) {
        // The caller, who never handles Save's failures, has nothing to be told here either.
    }
}

} // namespace quindro
