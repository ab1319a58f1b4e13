#pragma once

#include <QObject>
#include <QTimer>

namespace quindro {

// A timer that ticks only while events are pumped. It keeps the interval it was asked for but
// never ticks faster than the layer's frame pacing, and its ticks keep to the pace on average
// even where that is not a whole number of milliseconds; with no pacing it ticks at every pump.
class Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(int intervalMs, QObject* parent = nullptr);

    int interval() const { return m_interval; }
    // The time between two ticks, in ms: the interval, or the frame pacing if that is longer;
    // 0, every pass of the event loop, when unpaced.
    double periodMs() const;
    void start();
    void stop();
    // From start to stop, during its own ticks too.
    bool isRunning() const { return m_running; }

signals:
    void tick();

private:
    void scheduleNext();
    void fire();

    int m_interval;
    bool m_running = false;
    int m_starts = 0;
    double m_due = 0; // ms on the layer's clock
    QTimer m_timer;
};

} // namespace quindro
