#pragma once

#include <QIcon>

namespace quindro {

// The program's icon: two cards fanned on green felt. The window needs only the small sizes;
// the installed icons are drawn at every size at build time.
QIcon GameIcon();
QImage GameIconImage(int size);

} // namespace quindro
