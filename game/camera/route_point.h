// Route point records: one control point with its parameter, and a route of up to ten.
#pragma once

#include "framework/kf_vorn/kf_types.h"

struct SPoint {
    SPoint() : parameter(0.0f), position{0.0f, 0.0f, 0.0f, 1.0f} {}
    SPoint(const SPoint& o) = default;
    SPoint& operator=(const SPoint& o) = default;

    float parameter;
    KfVectorQXGL position;
};
static_assert(sizeof(SPoint) == 5 * 4, "five words");

constexpr int kMovePoints = 10;

struct SMovePoint {
    SMovePoint() : count(0) {}

    SPoint points[kMovePoints];
    int count;
};
