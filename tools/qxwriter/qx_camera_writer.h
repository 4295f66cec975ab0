// Writers of camera-motion and light-motion files ("QVIF" with a "QVCA" camera or "QVLI" light
// and its motion): camera paths by eye and target keys, and lights of any record type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qxlib/Math/qxmath.h"

struct QxCameraKey {
    float frame;
    QXS_VECTOR eye;
    QXS_VECTOR target;
};

// An up-vector camera (field of view 8191, the wide aspect, near 1, far 10000) moved linearly
// between the keys, clamped from the first key's frame to the last one's.
std::vector<uint8_t> QxCameraMotionFile(const std::vector<QxCameraKey>& keys);
// A light of record `type` (the record of `size` bytes) with a motion of `frames` frames.
std::vector<uint8_t> QxLightMotionFile(uint32_t type, const void* record, size_t size, float frames = 10.0f);
