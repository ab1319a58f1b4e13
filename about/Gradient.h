#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QImage>

class QWidget;

namespace quindro {

// Colour values as stored: red in the lowest byte, then green, then blue. A value with the top
// bit set names a system colour by its index in the low byte.
using ColorValue = uint32_t;

constexpr ColorValue Rgb(int r, int g, int b)
{
    return ColorValue(r | g << 8 | b << 16);
}
constexpr ColorValue SystemColor(int index)
{
    return 0x80000000u | ColorValue(index);
}

// The RGB value of a colour value, system colours in their current look; -1 when unknown.
int64_t RealColor(ColorValue color);

// Red, green and blue with the 8-bit channel in the high byte of each 16-bit value.
struct Channels
{
    uint16_t Red;
    uint16_t Green;
    uint16_t Blue;
    friend bool operator==(const Channels&, const Channels&) = default;
};

// Fails for a colour that does not translate.
std::optional<Channels> ColorToChannels(ColorValue color);

// Fills a rectangle of the image as two triangles (0, 1, 2) and (0, 2, 3) over the corners
// top-left, top-right, bottom-right, bottom-left, each shading linearly between its vertices.
void GradientQuad(QImage& image, int x, int y, int width, int height,
                  const std::array<Channels, 4>& corners);

// The four-corner gradient over the whole window, as its background; false if it failed and
// the window keeps its plain background.
bool GradientForm(QWidget& window, QImage& background, ColorValue col1, ColorValue col2,
                  ColorValue col3, ColorValue col4);

} // namespace quindro
