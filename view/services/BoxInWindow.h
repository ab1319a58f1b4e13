#pragma once

class QDialog;
class QWidget;

namespace quindro::services {

// Runs the dialog modally inside its owner's window instead of as a window of its own, and
// returns its result once it has closed. Over the owner lies a clear shade that takes every
// click, wheel turn and close request meant for the owner; the dialog sits centred on the owner
// above it, in a frame with its title unless it is frameless, and keeps the keyboard while it is
// up: no shortcut or key of the owner runs, Tab and the arrows go round the dialog's own
// controls, and the focus comes back to it whatever is clicked. It looks as it would on its own
// (the owner's fonts and colours do not reach it), and it follows the owner when the owner is
// resized. Afterwards the dialog is a window of its own again, with its old parent.
int RunInsideWindow(QDialog& dialog, QWidget& owner);

// The dialog's frame while it is up inside its owner; null when it is not.
QWidget* FrameInsideWindow(const QDialog& dialog);

} // namespace quindro::services
