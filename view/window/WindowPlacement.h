#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quindro {

// Where a window whose frame has the given size opens on a screen's available area: centred on
// it, but with its top-left corner never outside it, so that on a small screen the first menu
// and the table's first column stay within reach.
QPoint WindowPlacement(const QRect& available, const QSize& frame);

} // namespace quindro
