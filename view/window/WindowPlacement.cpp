/*
 * Subtracts the centres, then clamps: a 700-wide frame on a 600-wide area starting at 0 gives -50,
 * hence 0.
 */
#include "WindowPlacement.h"

#include <algorithm>

namespace quindro {

QPoint WindowPlacement(const QRect& available, const QSize& frame)
{
    const QPoint centred = available.center() - QRect(QPoint(), frame).center();
    return {std::max(centred.x(), available.left()), std::max(centred.y(), available.top())};
}

} // namespace quindro
