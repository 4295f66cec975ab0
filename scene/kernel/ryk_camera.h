// The kernel camera: a right-handed look-at view from position, target and up vector, rebuilt
// lazily after a setter. The changed flag lets the renderer follow a camera moved by kernel
// code (an effect); a camera set by the application never reports a change.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_types.h"

class RykCamera : public RykBase {
public:
    RykCamera();
    ~RykCamera() override;

    void SetPosition(const RyVector* v);
    void SetPosition(float x, float y, float z);
    void SetTarget(const RyVector* v);
    void SetTarget(float x, float y, float z);
    void SetUpVector(const RyVector* v);
    void SetUpVector(float x, float y, float z);
    void GetPosition(RyVector* out) const { *out = m_position; }
    void GetTarget(RyVector* out) const { *out = m_target; }
    void GetUpVector(RyVector* out) const { *out = m_up; }

    // The roll becomes an up vector about the viewing direction; the stored roll is then 0,
    // so repeated rolls do not add up.
    void SetRoll(int roll);
    void AddRoll(int roll) { SetRoll(m_roll + roll); }
    int GetRoll() const { return m_roll; }
    void GetRoll(int* out) const { *out = m_roll; }

    void UpdateMatrix();
    RyMatrix* GetMatrix();
    void GetMatrix(RyMatrix* out);
    // The changed flag, cleared by the read.
    int IsUpdateCamera();

    RyMatrix m_matrix;  // view
    RyVector m_position;
    RyVector m_target;
    RyVector m_up;
    int m_roll;
    int m_perspective;  // vertical field of view
    float m_near;
    float m_far;
    float m_aspect;
    int m_dirty;    // the view must be rebuilt
    int m_changed;  // set by every setter
};

// Just under 45 degrees.
constexpr int kRykCameraDefaultPerspective = 8190;
