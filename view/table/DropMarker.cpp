/*
 * Pulses four arrow heads on a box lying behind the cards. Each timer tick runs AnimCard, which
 * moves the phase on and has DrawFrame turn it into a colour and insets; ShowAt starts the timer
 * and HideMarker stops it. The phase and the last frame outlive hiding, so the next showing goes
 * on from there.
 */
#include "DropMarker.h"

#include <algorithm>

#include "Rounding.h"
#include "TableGrid.h"
#include "Surface.h"
#include "TableSurface.h"
#include "Timings.h"

namespace quindro {

namespace {
const QColor Yellow(255, 255, 0);
const QColor Black(0, 0, 0);
constexpr double HeightPerWidth = 96.0 / 71.0;
} // namespace

DropMarker::DropMarker(TableSurface& table, QObject* parent)
    : QObject(parent), m_picClear(new Surface(table, CellWidth, CellHeight, Yellow)),
      m_timer(timings::MarkerTimerMs)
{
    m_picClear->setVisible(false);
    m_picClear->setAcceptedMouseButtons(Qt::NoButton);
    connect(&m_timer, &Timer::tick, this, &DropMarker::AnimCard);
}

bool DropMarker::isVisible() const
{
    return m_picClear->isVisible();
}

void DropMarker::ShowAt(int16_t xx, int16_t yy)
{
    m_picClear->move(float(CellWidth * xx), float(CellHeight * yy));
    // A marker on show is only moved: starting the timer again would put off its next tick at each
    // move.
    if (!m_picClear->isVisible()) {
        m_picClear->sendToBack();
        m_picClear->setVisible(true);
        m_timer.start();
    }
}

QColor DropMarker::FrameColor(float phase)
{
    // Phase -5 gives 56, a strong red; from phase 20 the product reaches 256 and is capped, which
    // leaves white.
    const int g = std::min(255, int(RoundHalfEven((12 + phase) * 8)));
    return QColor(255, g, g);
}

QPoint DropMarker::ArrowInsets(float phase)
{
    return {RoundHalfEven(phase), RoundHalfEven(HeightPerWidth * phase)};
}

void DropMarker::AnimCard()
{
    m_phase += 1;
    // After 25 comes -5, so a full cycle takes 31 ticks.
    if (m_phase > timings::MarkerPhaseLast)
        m_phase = timings::MarkerPhaseFirst;
    DrawFrame();
    m_framed = true;
}

void DropMarker::setDevicePixelRatio(qreal dpr)
{
    m_picClear->canvas().setDevicePixelRatio(dpr);
    // The frame on show, at its phase; before the first frame the marker is its plain yellow.
    if (m_framed)
        DrawFrame();
    m_picClear->refresh();
}

void DropMarker::DrawFrame()
{
    const QColor color = FrameColor(m_phase);
    Canvas& canvas = m_picClear->canvas();
    canvas.clear();
    canvas.box(0, 0, 70, 95, Black);
    const int a = ArrowInsets(m_phase).x();
    const int b = ArrowInsets(m_phase).y();
    // Each head shrinks to a point towards the middle: at phase 10 the top one runs from 25 to 45
    // on row 14 and ends at 35 on row 24.
    for (int i = 0; i <= 10; ++i) {
        canvas.line(25 + i, b + i, 45 - i, b + i, color);
        canvas.line(25 + i, 95 - i - b, 45 - i, 95 - i - b, color);
        canvas.line(a + i, 38 + i, a + i, 58 - i, color);
        canvas.line(70 - i - a, 38 + i, 70 - i - a, 58 - i, color);
    }
    m_picClear->refresh();
}

void DropMarker::HideMarker()
{
    m_picClear->setVisible(false);
    m_timer.stop();
}

} // namespace quindro
