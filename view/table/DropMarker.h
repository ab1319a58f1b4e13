#pragma once

#include <cstdint>

#include <QColor>
#include <QPoint>
#include <QObject>

#include "Timer.h"

namespace quindro {

class Surface;
class TableSurface;

// The pulsing yellow box behind the cards that shows where a held card would drop.
class DropMarker : public QObject
{
    Q_OBJECT

public:
    explicit DropMarker(TableSurface& table, QObject* parent = nullptr);

    // Shows the marker on cell (xx, yy), behind every card; a marker already showing moves
    // there and keeps its pulse.
    void ShowAt(int16_t xx, int16_t yy);
    // One frame of the pulse.
    void AnimCard();
    void HideMarker();
    // Draws the marker anew for a screen of another ratio, at the phase it shows.
    void setDevicePixelRatio(qreal dpr);

    bool isVisible() const;
    float MarkerPhase() const { return m_phase; }
    // The colour of the arrow heads at a phase.
    static QColor FrameColor(float phase);
    // How far the side (a) and the top and bottom (b) arrow heads lie inside the edges.
    static QPoint ArrowInsets(float phase);

    Surface& picClear() { return *m_picClear; }
    const Surface& picClear() const { return *m_picClear; }
    Timer& tmrAnimPosCard() { return m_timer; }
    const Timer& tmrAnimPosCard() const { return m_timer; }

private:
    void DrawFrame();

    Surface* m_picClear;
    Timer m_timer;
    float m_phase = 0;
    bool m_framed = false; // a frame has been drawn
};

} // namespace quindro
