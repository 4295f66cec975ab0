// A scene environment: the kernel's view of one render layer, with the matrix stack whose top
// kernel drawing uses, the application camera, the projection, the screen size, a pool of
// light records, fog parameters and the shadow settings the renderer hands down. Drawing code
// makes a layer's environment current through _gpCurrentEnv.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_base.h"
#include "scene/kernel/ryk_camera.h"
#include "scene/kernel/ryk_types.h"

class _rykMatrixStack : public RykBase {
public:
    // `capacity` matrices including the base one; the base starts as the identity.
    explicit _rykMatrixStack(int capacity);
    ~_rykMatrixStack() override;

    RyMatrix* Push();  // a copy one slot higher; null when full
    RyMatrix* Pop();   // one slot lower; null at the base

    RyMatrix* m_pArray;  // on the kernel heap
    RyMatrix* m_pCurrent;
    int m_capacity;
    int m_depth;  // 0: only the base matrix
};

// Light kinds of a light record.
constexpr uint32_t kRykLightParallel = 0;
constexpr uint32_t kRykLightPoint = 1;
constexpr uint32_t kRykLightSpecular = 2;

// One light record of an environment, claimed for a frame by whoever fills it (in-use 1).
struct _rykSpangleLightData {
    _rykSpangleLightData() {}  // left as the memory holds it; the environment clears in-use

    uint32_t m_inUse;
    uint32_t m_word;
    uint32_t m_kind;
    float m_intensity;
    float m_range[2];  // point lights
    RyVector m_position;   // point lights
    RyVector m_direction;  // parallel lights
    RyColorReal m_color;
};
static_assert(sizeof(_rykSpangleLightData) == 72, "light record is 18 words");

class RykEnv : public RykBase {
public:
    // A stack of `stackSize` matrices (64 when negative) and `lightCount` light records.
    RykEnv(int stackSize, unsigned lightCount);
    ~RykEnv() override;

    int PushMatrix();
    int PopMatrix();
    RyMatrix* GetCurrentMatrix();
    void SetCurrentMatrix(const RyMatrix* m);

    void SetApplicationCamera(RyVector* position, RyVector* target, RyVector* up, int fovy, float nearZ, float farZ,
                              float aspect);
    void SetApplicationCamera(RyVector* position, RyVector* target, int fovy, float nearZ, float farZ, float aspect,
                              int roll);

    // The first unclaimed light record, or null.
    _rykSpangleLightData* GetEmptyLightData();
    // Every record free again. Records are claimed for one frame: the application camera is
    // bound once a frame before anything claims one, and releases them all.
    void ReleaseLightData();

    void SetCurentFogParam();
    // 1 when a sphere around the point overlaps the screen; its screen position goes to the
    // non-null outputs.
    int CheckInnerScreen(RyVector* point, float radius, float* outX, float* outY);

    _rykMatrixStack* m_pStack;
    RykCamera* m_pCamera;
    unsigned m_lightCount;
    _rykSpangleLightData* m_pLights;
    uint32_t m_fogSwitch;
    RyColorReal m_fogColor;
    float m_fogNear;
    float m_fogFar;
    uint32_t m_screenWidth;
    uint32_t m_screenHeight;
    RyMatrix m_projection;
    uint32_t m_shadowMapDraw;
    uint32_t m_shadowMap;
    float m_shadowOffsetFactor;
    float m_shadowOffsetUnits;
    // Written by the effect commands: the background colour (r << 24 | g << 16 | b << 8 | a)
    // and the ambient colour.
    uint32_t m_backgroundColor;
    RyColorReal m_ambient;
};

extern RykEnv* _gpCurrentEnv;
// The environment the kernel start-up made, or null.
RykEnv* _rykGetDefaultEnv();
