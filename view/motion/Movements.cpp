/*
 * Tracks nested movements through guards that register themselves while they live. Each guard
 * notes the generation at its start, and overtakeAll raises the number, which outdates the open
 * guards without touching them.
 */
#include "Movements.h"

#include <algorithm>

namespace quindro {

Movements::Guard::Guard(Movements& movements, Kind kind)
    : m_movements(movements), m_kind(kind), m_generation(movements.m_generation)
{
    m_movements.m_open.push_back(this);
}

Movements::Guard::~Guard()
{
    auto& open = m_movements.m_open;
    // Searches by address, so removal does not depend on the guard being the last one opened.
    open.erase(std::find(open.begin(), open.end(), this));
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

void Movements::overtakeAll()
{
    ++m_generation;
    // Stays off until setEffectRun(true), so a later circling needs it set again.
    m_effectRun = false;
}

bool Movements::underway(Kind kind) const
{
    return std::any_of(m_open.begin(), m_open.end(), [kind](const Guard* guard) {
        return guard->kind() == kind && !guard->overtaken();
    });
}

} // namespace quindro
