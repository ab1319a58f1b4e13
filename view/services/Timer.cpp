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
    m_timer.start(std::max(m_interval, services::FramePacingMs()));
}

void Timer::stop()
{
    m_timer.stop();
}

} // namespace quindro
