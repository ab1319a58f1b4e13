#pragma once

#include <QIcon>

namespace quindro {

// The program's icon: two cards fanned on green felt, drawn at the sizes desktops ask for.
QIcon GameIcon();
QImage GameIconImage(int size);

} // namespace quindro
