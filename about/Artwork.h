#pragma once

#include <QPixmap>

namespace quindro {

// The maker's logo, 250 x 76; its name ends left of x = 224, where the headlines beside it start.
QPixmap MakerLogo();

// Small decorative pictures: a suit on a card (0..3) or a fan of cards (4).
QPixmap DecorativeIcon(int kind, int size);

} // namespace quindro
