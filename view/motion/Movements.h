#pragma once

#include <vector>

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
        Kind kind() const { return m_kind; }

    private:
        Movements& m_movements;
        Kind m_kind;
        int m_generation;
    };

    // A new deal begins: every movement open now ends when it resumes, and the circlings stop.
    void overtakeAll();
    // Whether the circlings may go on: set before the idle circling and the celebration.
    void setEffectRun(bool run) { m_effectRun = run; }
    bool effectRun() const { return m_effectRun; }
    // How many movements are open, one inside another, overtaken ones included.
    int depth() const { return int(m_open.size()); }
    // Whether a movement of this kind is under way: open, and not overtaken.
    bool underway(Kind kind) const;

private:
    bool m_effectRun = false;
    int m_generation = 0;
    std::vector<const Guard*> m_open;
};

} // namespace quindro
