#pragma once

#include <cstdint>
#include <optional>

// What a calculation yields: the simulation fills it, the display and every
// output read it. Each value is set as soon as it is computed, so after a
// fault the ones computed before it are there.
struct CalculationResult {
    std::optional<double> finalValue;           // b3/a3 in double precision; none when a3 = 0
    std::optional<std::uint32_t> plotInterval; // the interval actually used
    std::optional<float> upper, lower;          // the band's edges around the final value
    std::optional<float> settlingTime;          // 0 when the output never left the band
    std::optional<float> endTime;
    std::optional<bool> settled;                // the run reached T and responseSettled says so
};
