#pragma once

// The language of the standard buttons of message boxes ("Sì" or "Yes"), taken from Qt's own
// translations. It follows the language file applied last; before any, the window's own
// Italian.
namespace quindro::services {

enum class DialogLanguage
{
    Italian,
    English
};

void SetDialogLanguage(DialogLanguage language);
// The language applied last, which the game's own spoken texts follow too.
DialogLanguage CurrentDialogLanguage();

// Puts the current language in force for the boxes made from now on. Needs the application.
void ApplyDialogLanguage();

namespace testing {
// Back to the start of the program: no language file applied, nothing in force yet.
void ResetDialogLanguage();
} // namespace testing

} // namespace quindro::services
