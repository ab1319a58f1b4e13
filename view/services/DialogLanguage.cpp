#include "DialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace quindro::services {

namespace {

struct State
{
    DialogLanguage language = DialogLanguage::Italian;
    // Owned by the application, so that it goes with it.
    QPointer<QTranslator> italian;
    bool installed = false;
};

State& state()
{
    static State s;
    return s;
}

// Qt's own Italian for its standard buttons; English is what Qt speaks without one.
QTranslator* ItalianTranslator()
{
    State& s = state();
    if (!s.italian) {
        s.installed = false;
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Without Qt's translations installed the buttons stay in English.
        if (!translator->load(QLocale(QLocale::Italian), "qtbase", "_",
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return nullptr;
        }
        s.italian = translator;
    }
    return s.italian;
}

} // namespace

void SetDialogLanguage(DialogLanguage language)
{
    state().language = language;
    ApplyDialogLanguage();
}

DialogLanguage CurrentDialogLanguage()
{
    return state().language;
}

void ApplyDialogLanguage()
{
    State& s = state();
    const bool wanted = s.language == DialogLanguage::Italian;
    if (wanted == s.installed || !QCoreApplication::instance())
        return;
    QTranslator* italian = ItalianTranslator();
    if (!italian)
        return;
    if (wanted)
        QCoreApplication::installTranslator(italian);
    else
        QCoreApplication::removeTranslator(italian);
    s.installed = wanted;
}

namespace testing {
void ResetDialogLanguage()
{
    State& s = state();
    if (s.installed && s.italian)
        QCoreApplication::removeTranslator(s.italian);
    s.installed = false;
    s.language = State().language;
}
} // namespace testing

} // namespace quindro::services
