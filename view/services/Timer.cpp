#include "Timer.h"

#include <QElapsedTimer>

#include "FramePace.h"
#include "Services.h"

#include <algorithm>
#include <cmath>

namespace quindro {

namespace {

double NowMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), m_interval(intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

double Timer::periodMs() const
{
    // Unpaced, as in the tests, a timer ticks at every pass of the event loop: what happens
    // then depends on the order of events alone, never on how fast the machine is.
    const double pacing = services::FramePacingMs();
    return pacing > 0 ? std::max(double(m_interval), pacing) : 0;
}

void Timer::start()
{
    ++m_starts;
    m_running = true;
    m_due = NowMs();
    scheduleNext();
}

void Timer::stop()
{
    m_running = false;
    m_timer.stop();
}

void Timer::scheduleNext()
{
    const double now = NowMs();
    m_due = services::NextFrameDue(m_due, now, periodMs());
    m_timer.start(int(std::lround(m_due - now)));
}

void Timer::fire()
{
    const int starts = m_starts;
    emit tick();
    // Unless the tick stopped it, or started it afresh.
    if (m_running && starts == m_starts)
        scheduleNext();
}

} // namespace quindro
