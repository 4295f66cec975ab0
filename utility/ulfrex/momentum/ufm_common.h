// What the command classes share beyond the base: the angle conversions of the data, colour
// bytes, the camera of the current scene environment, and the leaf's scene node.
#pragma once

#include <cmath>
#include <cstdint>

#include "scene/kernel/ryk_env.h"
#include "scene/kernel/ryk_spangle.h"
#include "utility/ulfrex/ufk_mombase.h"
#include "utility/ulfrex/ufk_util.h"

// Degrees and radians of the data into integer angles (65536 to a turn), by a single-precision
// product truncated towards zero; a product no 32-bit integer holds (or none at all) is 0.
constexpr float kUfmDegreeToAngle = 182.04444885253906f;
constexpr float kUfmRadianToAngle = 10430.378f;
constexpr float kUfmAngleToDegree = 0.0054931640625f;

inline int UfmDegreesToAngle(float degrees) { return _ufkFloatToInt(degrees * kUfmDegreeToAngle); }
inline int UfmRadiansToAngle(float radians) { return _ufkFloatToInt(radians * kUfmRadianToAngle); }

// A colour component as the words of the data and the primitive records store it: x 255,
// truncated, its low 8 bits (values outside 0 to 1 are not clamped); 0 for a product no 64-bit
// integer holds (NaN and the infinities among them).
inline uint8_t UfmColorByte(float component) {
    const float v = component * 255.0f;
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18f) return 0;
    return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

// Red in the top byte, then green, blue, alpha.
inline uint32_t UfmPackColor(const RyColorReal& c) {
    return uint32_t(UfmColorByte(c.r)) << 24 | uint32_t(UfmColorByte(c.g)) << 16 | uint32_t(UfmColorByte(c.b)) << 8 |
           UfmColorByte(c.a);
}

// The camera the commands mean: the current environment's, or null.
inline RykCamera* UfmCamera() { return _gpCurrentEnv ? _gpCurrentEnv->m_pCamera : nullptr; }

inline RykSpangleBase* UfmNode(const _ufkMomBase* m) { return m->m_pLeafStatus->node; }

// A texture and one of its surfaces onto the node, the texture again after the surface (a node
// may take the surface number against the texture it holds).
inline void UfmShowSurface(RykSpangleBase* node, RykEssenceBase* texture, unsigned surface) {
    node->AttachResource(texture);
    node->SetTextureSurfaceNumber(surface);
    node->AttachResource(texture);
}

inline void UfmPosition(RyVector* out, const RyMatrix* m) { *out = {m->m[12], m->m[13], m->m[14], 1.0f}; }
