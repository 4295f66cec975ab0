// ZeroZedozo track evaluation helpers and 2D math: the sprite matrix TMATRIX (a full
// transform, its scale and rotation parts, a colour and a visible flag), the 32-level matrix
// stack the player composes casts with, and the colour and point helpers.
#pragma once

#include "scene/csl_data.h"

namespace ZeroZedozo {

struct TMATRIX {
    float full[3][3];  // row-major; a point is (m00 x + m01 y + m02, m10 x + m11 y + m12)
    float scale[3][3];
    float rotation[3][3];
    TCOLOR color;
    bool visible;
};

constexpr int kMatrixStackDepth = 32;

class CMatrixStack {
public:
    CMatrixStack();
    virtual ~CMatrixStack();
    CMatrixStack(const CMatrixStack&) = delete;
    CMatrixStack& operator=(const CMatrixStack&) = delete;

    void Initialize();
    void Push();     // nothing at depth 32
    void Pop();      // nothing at depth 0
    void Restore();  // the parent's state (the identity at depth 0), the stack unchanged
    void GetCurrent(TMATRIX* out) const { *out = *m_pCurrent; }
    void SetCurrent(const TMATRIX* in) { *m_pCurrent = *in; }
    void Transrate(float x, float y);
    void Rotate(float degrees);
    void Scale(float x, float y);

    TMATRIX* m_pCurrent;
    TMATRIX* m_pStack;
    int32_t m_depth;
};

float CalcLinear(float t, float length, float to, float from);
float CalcHermite(float t, float length, float to, float from, float startSlope, float endSlope);
void ColorCharacter(TCOLOR* out, const TCOLOR* a, const TCOLOR* b);
void PointMultiply(TPOINTF* p, const TMATRIX* m);
void MatrixMultiply(TMATRIX* out, const TMATRIX* a, const TMATRIX* b);
void MatrixMakeIdentity(TMATRIX* m);

}  // namespace ZeroZedozo
