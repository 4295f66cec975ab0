// Value types of the scene kernel. They are the Kf value types under the kernel's names: the
// same layouts and member operations, so kernel, effect and game code hand them to each other
// without conversion.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/zv_base.h"
#include "framework/zv_chunk.h"

// x, y, z and a fourth float; arithmetic on x, y, z, whole copies carry w.
using RyVector = KfVectorQXGL;
// 16 floats, translation in 12-14, rotation columns in 0-2, 4-6 and 8-10.
using RyMatrix = KfMatrixQXGL;
// x, y, z and the scalar part w.
using RyQuaternion = KfQuaternionQXGL;
// Three integer angles (65,536 to a turn) and a fourth word; sums wrap.
using RyRotation = KfRotationWIN;
// Red, green, blue, alpha.
using RyColorReal = KfColorQXGL;

// A loaded chunk: the framework's 16-byte chunk header.
struct RyChunk : ZvChunk {};
static_assert(sizeof(RyChunk) == 16, "chunk header");

// Four characters with the first in the most significant byte, as the kernel's registries and
// matching ids read chunk tags ("DDS " is 0x44445320).
constexpr uint32_t RykTag(const char (&s)[5]) { return ZvChunkTag(s); }
