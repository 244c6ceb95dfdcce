#pragma once

#include <QtGlobal>

namespace quorvel {

/// The SplitMix64 generator. Unlike the standard distributions it gives the same values with every compiler
/// and library, so that a hand-painted copy always looks the same.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed)
        : m_state(seed)
    {
    }

    quint64 next();
    /// A value from `low` to `high`, both included.
    double uniform(double low, double high);

private:
    quint64 m_state;
};

} // namespace quorvel
