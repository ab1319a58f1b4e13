#pragma once

class QLabel;

namespace quindro {

// While the label's caption is blank, it paints nothing: a blank shows nothing on a transparent
// label anyway, and painting one would load the label's font before anything is written in it.
void PaintNothingWhileBlank(QLabel& label);

} // namespace quindro
