#pragma once

// The game's own accessible interfaces, for the objects marked to have them: the table's view
// and the table-number label. Installing it twice installs it once.
namespace quindro {

void InstallAccessFactory();

} // namespace quindro
