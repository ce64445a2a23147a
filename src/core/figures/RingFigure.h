#pragma once

#include <cstdint>

// A figure of numbers on concentric rings, ring r holding stepsPerRing · r of
// them at even steps round it: the square spiral (8 cells a ring round its
// centre cell) and the hexagon (6 numbers a ring). A number's direction is its
// place on its ring, so directions are compared in whole steps, never as
// angles in floating point.

// Where a number lies: its ring, and its steps counter-clockwise from the ray
// at 0 degrees, 0 .. stepsPerRing · ring - 1. The spiral's centre is ring 0 and
// has no direction.
struct TurnPlace {
    std::int64_t ring = 0;
    std::int64_t step = 0;
    friend bool operator==(const TurnPlace&, const TurnPlace&) = default;
};

struct RingFigure {
    std::int64_t stepsPerRing = 0;
    // The outermost ring the figure shows; the rays start at ring 1.
    std::int64_t lastRing = 0;
    TurnPlace (*placeOf)(std::int64_t number) = nullptr;
    std::int64_t (*numberAt)(TurnPlace place) = nullptr;
};
