#pragma once

#include <optional>

#include <QString>

namespace quindro {

// Whether a pointer a component library handed back can be an interface of its own: readable,
// its table of virtual functions (the first `functions` of them) inside the library's image,
// and each of those functions in the library's code. A library that hands back a stray
// pointer is then refused before anything is called through it. `inLibrary` is any address of
// the library's code, such as one of its entry points. Nothing when it can be; else why not, in
// a sentence for the player.
std::optional<QString> InterfaceProblem(const void* object, int functions, const void* inLibrary);

} // namespace quindro
