/*
 * Shades a window's background between four corner colours. GradientForm translates each stored
 * colour through RealColor and ColorToChannels, gives up if one fails, and otherwise fills an
 * image through GradientQuad, which splits it into two triangles that FillTriangle colours pixel
 * by pixel. The finished image goes to the caller, whose paint event has to draw it.
 */
#include "Gradient.h"

#include <cmath>

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace quindro {

namespace {

// An index not listed here gives nullopt, which RealColor turns into -1.
std::optional<QPalette::ColorRole> RoleOf(int systemIndex)
{
    switch (systemIndex) {
    case 0x01:
        return QPalette::Window; // desktop
    case 0x04:
        return QPalette::Window; // menu
    case 0x05:
        return QPalette::Base; // window
    case 0x07:
        return QPalette::WindowText; // menu text
    case 0x08:
        return QPalette::Text; // window text
    case 0x0D:
        return QPalette::Highlight;
    case 0x0E:
        return QPalette::HighlightedText;
    case 0x0F:
        return QPalette::Button; // button face
    case 0x10:
        return QPalette::Dark; // button shadow
    case 0x12:
        return QPalette::ButtonText;
    case 0x14:
        return QPalette::Light; // button highlight
    case 0x17:
        return QPalette::ToolTipText;
    case 0x18:
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

struct Vertex
{
    double x, y;
    Channels c;
};

// The weights add up to 1 and the channels carry 8 bits in their high byte, so dividing by 256
// returns to 0..255. Halfway between 255 and 240: (65280 + 61440) / 2 = 63360, which over 256 is
// 247.5 and rounds to 248.
uint8_t Mix(double w0, double w1, double w2, uint16_t a, uint16_t b, uint16_t c)
{
    return uint8_t(std::lround((w0 * a + w1 * b + w2 * c) / 256.0));
}

void FillTriangle(QImage& image, const Vertex& v0, const Vertex& v1, const Vertex& v2)
{
    // Twice the signed area. Dividing by it below makes the weights positive inside the triangle
    // whichever way its vertices run; zero means the vertices lie on one line, with nothing to
    // fill.
    const double area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (area == 0)
        return;
    const int x0 = std::max(0, int(std::floor(std::min({v0.x, v1.x, v2.x}))));
    const int x1 = std::min(image.width() - 1, int(std::ceil(std::max({v0.x, v1.x, v2.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({v0.y, v1.y, v2.y}))));
    const int y1 = std::min(image.height() - 1, int(std::ceil(std::max({v0.y, v1.y, v2.y}))));
    constexpr double Eps = 1e-9;
    for (int py = y0; py <= y1; ++py) {
        // Holds only for images of 32 bits a pixel, such as the Format_RGB32 one GradientForm
        // makes.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int px = x0; px <= x1; ++px) {
            const double w0 = ((v1.x - px) * (v2.y - py) - (v2.x - px) * (v1.y - py)) / area;
            const double w1 = ((v2.x - px) * (v0.y - py) - (v0.x - px) * (v2.y - py)) / area;
            const double w2 = 1.0 - w0 - w1;
            // The small tolerance keeps pixels on an edge whose weight rounding pushes just below
            // zero; without it, dots could stay unfilled along the diagonal.
            if (w0 < -Eps || w1 < -Eps || w2 < -Eps)
                continue;
            line[px] = qRgb(Mix(w0, w1, w2, v0.c.Red, v1.c.Red, v2.c.Red),
                            Mix(w0, w1, w2, v0.c.Green, v1.c.Green, v2.c.Green),
                            Mix(w0, w1, w2, v0.c.Blue, v1.c.Blue, v2.c.Blue));
        }
    }
}

} // namespace

int64_t RealColor(ColorValue color)
{
    if (!(color & 0x80000000u))
        return color <= 0xFFFFFFu ? int64_t(color) : -1;
    const auto role = RoleOf(int(color & 0xFFu));
    // Bits 8 to 30 must be clear in a system colour: 0x8000000F is the button face, 0x8000010F is
    // unknown.
    if (!role || (color & 0x7FFFFF00u))
        return -1;
    const QColor c = QApplication::palette().color(*role);
    return Rgb(c.red(), c.green(), c.blue());
}

std::optional<Channels> ColorToChannels(ColorValue color)
{
    // Written as hexadecimal, padded to six digits: blue, green, red. An untranslatable colour
    // (-1) has more digits than that and fails.
    const int64_t real = RealColor(color);
    const QString hex =
        QString::number(uint32_t(int32_t(real)), 16).toUpper().rightJustified(6, '0');
    if (hex.size() > 6)
        return std::nullopt;
    // Rgb(240, 250, 255) is written FFFAF0, so red is read from digit 4 as F0 and becomes 0xF000.
    auto channel = [&](int at) { return uint16_t((hex.mid(at, 2) + "00").toUInt(nullptr, 16)); };
    return Channels{channel(4), channel(2), channel(0)};
}

void GradientQuad(QImage& image, int x, int y, int width, int height,
                  const std::array<Channels, 4>& corners)
{
    const Vertex v0{double(x), double(y), corners[0]};
    const Vertex v1{double(x + width), double(y), corners[1]};
    const Vertex v2{double(x + width), double(y + height), corners[2]};
    const Vertex v3{double(x), double(y + height), corners[3]};
    FillTriangle(image, v0, v1, v2);
    FillTriangle(image, v0, v2, v3);
}

bool GradientForm(QWidget& window, QImage& background, ColorValue col1, ColorValue col2,
                  ColorValue col3, ColorValue col4)
{
    const int W = window.width();
    const int H = window.height();
    std::array<Channels, 4> corners{};
    const std::array<ColorValue, 4> colors{col1, col2, col3, col4};
    for (int i = 0; i < 4; ++i) {
        const auto c = ColorToChannels(colors[i]);
        if (!c)
            return false;
        corners[i] = *c;
    }
    // At the screen's resolution: the shading is computed for every device pixel.
    const qreal dpr = window.devicePixelRatioF();
    QImage image(qRound(W * dpr), qRound(H * dpr), QImage::Format_RGB32);
    image.fill(window.palette().color(QPalette::Window));
    GradientQuad(image, 0, 0, image.width(), image.height(), corners);
    // A window 407 wide at a ratio of 2 has an image 814 wide; the ratio makes it draw at 407
    // again.
    image.setDevicePixelRatio(dpr);
    background = image;
    window.update();
    return true;
}

} // namespace quindro
