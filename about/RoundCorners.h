#pragma once

#include <QRegion>

class QWidget;

namespace quindro {

// A rounded rectangle from (left, top) to (right, bottom), those two edges excluded, with
// corners that are quarter arcs of an ellipse of the given size.
QRegion RoundedRegion(int left, int top, int right, int bottom, int ellipseWidth,
                      int ellipseHeight);

// Gives the window or button that outline: nothing outside it is drawn or takes the mouse. A
// window on a platform that does not cut windows to their masks (services::MasksShapeWindows)
// turns translucent, to paint itself inside its mask alone; call it before the window is shown.
void RoundCorners(QWidget& widget, int left, int top, int right, int bottom, int ellipseWidth,
                  int ellipseHeight);

} // namespace quindro
