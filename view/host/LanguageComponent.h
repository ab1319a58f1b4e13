#pragma once

#include <memory>

#include <QString>

class QObject;
class QWidget;

namespace verbaris {
class _iLanguage;
}

namespace quindro {

// The window's instance of the language control "Vocabra.iLanguage", made from Verbaris in the
// program folder when the window is created, and called by member id.
class LanguageComponent
{
public:
    // Null when the library is missing, damaged or faulty (a failure, an exception, a stray
    // interface or control), or the class cannot be created; LastError says why. The game then
    // plays on without it, and says so when a language is chosen.
    static std::unique_ptr<LanguageComponent> Create(QWidget* window);
    static QString LastError();
    static QString UnavailableMessage();
    static QString LibraryPath();

    ~LanguageComponent();

    // The control as it sits on the window.
    QObject* control() const;

    struct Result
    {
        bool ok;
        QString message; // for the player, when not ok
    };
    // Whatever the library does short of corrupting memory ends in the result.
    Result Load(QObject* Frm, const QString& PtLv);
    void Save(QObject* Frm, const QString& PtLv);

private:
    explicit LanguageComponent(verbaris::_iLanguage* instance) : m_instance(instance) {}
    // Whether the instance's control is a widget of the window; it is kept then.
    bool OnWindow(QWidget* window);

    verbaris::_iLanguage* m_instance;
    QObject* m_control = nullptr;
};

} // namespace quindro
