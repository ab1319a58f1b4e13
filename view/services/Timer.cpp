#include "Timer.h"

#include <algorithm>

#include "Services.h"

namespace quindro {

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), m_interval(intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::start()
{
    // Unpaced, as in the tests, a timer ticks at every pass of the event loop: what happens
    // then depends on the order of events alone, never on how fast the machine is.
    const int pacing = services::FramePacingMs();
    m_timer.start(pacing > 0 ? std::max(m_interval, pacing) : 0);
}

void Timer::stop()
{
    m_timer.stop();
}

} // namespace quindro
