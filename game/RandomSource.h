#pragma once

#include <cstdint>

namespace quindro {

// What the deal and the table-number draw need of a generator; tests put their own draws behind it.
class DrawSource
{
public:
    virtual ~DrawSource() = default;
    // From now on the draws depend on numTable alone.
    virtual void ResetAndSeed(int32_t numTable) = 0;
    // 0 <= d < 1.
    virtual double Draw() = 0;
};

// The game's one generator: SplitMix64. It is tiny, has no bad seeds, passes BigCrush, and its
// whole state is one 64-bit word, so "reset then fold in the table number" is a plain assignment.
// Every 64-bit output appears once per period of 2^64, so successive pairs reach every cell.
class RandomSource : public DrawSource
{
public:
    // Once at start-up; secondsSinceMidnight as the seconds clock reads it.
    void SeedFromTimeOfDay(float secondsSinceMidnight);
    void ResetAndSeed(int32_t numTable) override;
    double Draw() override;

    uint64_t state() const { return m_state; }

private:
    uint64_t Next();

    uint64_t m_state = 0;
};

} // namespace quindro
