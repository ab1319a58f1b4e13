#pragma once

#include <array>

namespace quindro {

// The long movements under way, each pumping events between its frames, so that others (and a
// whole new deal) can run inside it. A new deal overtakes every movement open at that moment:
// each ends when it resumes, and the circlings also end when EffectRun is cleared.
class Movements
{
public:
    enum class Kind
    {
        Gather,
        Fan,
        Deal,
        Circling,
        Celebration
    };

    // Open while a movement runs; its loop asks goOn() after every frame.
    class Guard
    {
    public:
        Guard(Movements& movements, Kind kind);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

        // No deal has run since the movement began, and a circling's EffectRun still holds.
        bool goOn() const;
        bool overtaken() const;

    private:
        Movements& m_movements;
        Kind m_kind;
        int m_generation;
    };

    explicit Movements(const bool& effectRun) : m_effectRun(effectRun) {}

    // A new deal begins: every movement open now ends when it resumes.
    void overtakeAll() { ++m_generation; }
    // How many movements are open, one inside another.
    int depth() const { return m_depth; }
    // Whether a movement of this kind is open, at any depth.
    bool isOpen(Kind kind) const { return m_open[int(kind)] > 0; }

private:
    const bool& m_effectRun;
    int m_generation = 0;
    int m_depth = 0;
    std::array<int, 5> m_open{};
};

} // namespace quindro
