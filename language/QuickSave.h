#pragma once

#include "LanguageFile.h"

#include <optional>

class QObject;

namespace verbaris::file {

// Save's walk when nothing can go wrong: every member there, no text holding DLE or half of a
// surrogate pair, and no two controls that a file could not tell apart. Such a file loads back
// to the texts saved by construction, so it is not read back. Empty as soon as any of that is
// in doubt (a collision of two keys' digests included): the checked walk, which reads its
// output back, then decides, and names what is wrong.
std::optional<SaveResult> QuickSaveText(QObject* Frm);

} // namespace verbaris::file
