#pragma once

#include <optional>

#include <QString>

namespace quindro {

// Why the file at path cannot be loaded as a shared library of this program, in a sentence for
// the player; nothing when it can. It reads the ELF header and every program header, so that a
// file cut short is refused before the dynamic loader maps it: mapping past the end of a file
// ends the program with SIGBUS.
std::optional<QString> LibraryFileProblem(const QString& path);

} // namespace quindro
