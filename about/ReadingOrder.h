#pragma once

#include <QWidget>

#include <vector>

namespace quindro {

// The order in which assistive technology reads a window's children: as the eye reads the
// window, top to bottom and, along a row, left to right, with the buttons last, whatever order
// the children were made and stacked in.
std::vector<QWidget*> ReadingOrder(const QWidget& window);

// Gives the window an accessible interface whose children come in reading order. Painting and
// the keyboard's focus order stay as they are.
void ReadInReadingOrder(QWidget& window);

} // namespace quindro
