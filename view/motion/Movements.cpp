#include "Movements.h"

namespace quindro {

Movements::Guard::Guard(Movements& movements, Kind kind)
    : m_movements(movements), m_kind(kind), m_generation(movements.m_generation)
{
    ++m_movements.m_depth;
    ++m_movements.m_open[int(kind)];
}

Movements::Guard::~Guard()
{
    --m_movements.m_depth;
    --m_movements.m_open[int(m_kind)];
}

bool Movements::Guard::overtaken() const
{
    return m_generation != m_movements.m_generation;
}

bool Movements::Guard::goOn() const
{
    if (overtaken())
        return false;
    const bool circles = m_kind == Kind::Circling || m_kind == Kind::Celebration;
    return !circles || m_movements.m_effectRun;
}

} // namespace quindro
