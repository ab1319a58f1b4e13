#pragma once

#include <QObject>
#include <QTimer>

namespace quindro {

// A timer that ticks only while events are pumped. It keeps the interval it was asked for but
// never ticks faster than the layer's frame pacing; with no pacing it ticks at every pump.
class Timer : public QObject
{
    Q_OBJECT

public:
    explicit Timer(int intervalMs, QObject* parent = nullptr);

    int interval() const { return m_interval; }
    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void tick();

private:
    int m_interval;
    QTimer m_timer;
};

} // namespace quindro
