#pragma once

// The four rounding modes of the floating-point environment, for cases that
// must come out the same whichever mode another part of the process set.
// Header only: model tests and page tests both use it.

#include <gtest/gtest.h>

#include <cfenv>

struct RoundingMode {
    int mode;
    const char* name;
};

inline constexpr RoundingMode kRoundingModes[] = {{FE_TONEAREST, "to nearest"},
                                                  {FE_UPWARD, "upward"},
                                                  {FE_DOWNWARD, "downward"},
                                                  {FE_TOWARDZERO, "toward zero"}};

// Restores the rounding mode a case switched to, also when the case fails.
class RoundingModeGuard {
public:
    explicit RoundingModeGuard(int mode) : m_previous(std::fegetround()) { std::fesetround(mode); }
    ~RoundingModeGuard() { std::fesetround(m_previous); }
    RoundingModeGuard(const RoundingModeGuard&) = delete;
    RoundingModeGuard& operator=(const RoundingModeGuard&) = delete;

private:
    int m_previous;
};

// Runs `body` once under each rounding mode; a failure names the mode.
template <typename Body>
void underEachRoundingMode(Body&& body) {
    for (const RoundingMode& mode : kRoundingModes) {
        SCOPED_TRACE(testing::Message() << "rounding " << mode.name);
        const RoundingModeGuard guard(mode.mode);
        body();
    }
}
