/*
 * Steps a 64-bit state and mixes it into draws, then maps draws evenly onto a range. A call to
 * uniform() may take several draws.
 */
#include "copies/SeededRandom.h"

namespace quorvel {

quint64 SeededRandom::next()
{
    m_state += 0x9E3779B97F4A7C15;
    quint64 mixed = m_state;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
    return mixed ^ (mixed >> 31);
}

double SeededRandom::uniform(double low, double high)
{
    // Multiply and reject: one of the steps 0 to 2^53, each as likely as any other.
    constexpr quint64 lastStep = quint64{1} << 53;
    constexpr quint64 stepCount = lastStep + 1;
    // This is 2^64 modulo stepCount, or 2^53 - 2047, so about one draw in 2048 is repeated.
    constexpr quint64 rejectedBelow = -stepCount % stepCount;

    __uint128_t product = 0;
    do {
        product = __uint128_t{next()} * stepCount;
    } while (static_cast<quint64>(product) < rejectedBelow);

    const auto step = static_cast<quint64>(product >> 64);
    // Returned directly, since (high - low) + low may round to another value.
    if (step == lastStep)
        return high;
    const double offset = (high - low) * (static_cast<double>(step) * 0x1p-53);
    return offset + low;
}

} // namespace quorvel
