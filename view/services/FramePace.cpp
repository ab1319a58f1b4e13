/*
 * Turns a refresh rate into a frame length, and steps a due time by it.
 */
#include "FramePace.h"

#include <algorithm>
#include <cmath>

#include "Timings.h"

namespace quindro::services {

double FramePaceFor(qreal hz)
{
    // The negated test also sends a NaN rate to the fallback.
    if (!(hz >= timings::SlowestScreenHz && hz <= timings::FastestScreenHz))
        return timings::UnknownRateFrameMs;
    const double refresh = 1000.0 / double(hz);
    // At 144 Hz, 16.67 / 6.94 rounds to 2 refreshes, 13.9 ms.
    const double refreshes = std::max(1.0, std::round(timings::DesignFrameMs / refresh));
    return refreshes * refresh;
}

double NextFrameDue(double due, double now, double pace)
{
    const double next = due + pace;
    return next > now ? next : now + pace;
}

} // namespace quindro::services
