#include "RandomSource.h"

#include <bit>

namespace quindro {

namespace {
// The fixed state every deal starts from, before its table number is folded in.
constexpr uint64_t ResetState = 0x51ED270B27A9E1C3ull;
constexpr uint64_t Gamma = 0x9E3779B97F4A7C15ull;
} // namespace

void RandomSource::SeedFromTimeOfDay(float secondsSinceMidnight)
{
    m_state = ResetState ^ (uint64_t(std::bit_cast<uint32_t>(secondsSinceMidnight)) * Gamma);
}

void RandomSource::ResetAndSeed(int32_t numTable)
{
    m_state = ResetState;
    m_state ^= uint64_t(uint32_t(numTable)) * Gamma;
}

uint64_t RandomSource::Next()
{
    uint64_t z = (m_state += Gamma);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double RandomSource::Draw()
{
    // The top 53 bits fill a double's mantissa exactly: 0 <= d < 1.
    return double(Next() >> 11) * 0x1.0p-53;
}

} // namespace quindro
