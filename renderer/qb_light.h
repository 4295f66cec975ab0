// Lights (a framework light handle and the renderer's light type), light packs that give
// lights GL slots and switch them for each draw, and light motions.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_light.h"
#include "renderer/qb_container.h"
#include "renderer/qb_qxcamera.h"

constexpr uint32_t kQbTagLight = ZvTag("QLIT");
constexpr uint32_t kQbTagLightMotion = ZvTag("QLMT");

enum QbLightType : uint32_t {
    kQbLightAmbient = 0,
    kQbLightParallel = 2,
    kQbLightParallelSpecular = 3,
    kQbLightPoint = 4,
    kQbLightPointSpecular = 5,
    kQbLightPseudoPoint = 6,
    kQbLightTargetSpot = 7,
};

constexpr int kQbPackLights = 8;
constexpr KfLightSlot kQbAmbientSlot = 1;
constexpr KfLightSlot kQbFirstLightSlot = 3;
constexpr KfLightSlot kQbLastSlot = 10;

class QbLightMotion;

int _qbLightSystemOpenLibrary();
int _qbLightSystemCloseLibrary();

class QbLight : public QbContainer {
public:
    QbLight();
    // Copies the chunk (`size` bytes at most); the type is not used.
    QbLight(const void* chunk, uint32_t size, QbLightType type);
    ~QbLight() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    void SetLightAmbient(const KfColorQXGL* colour);
    void SetLightParallel(const KfVectorQXGL* direction, const KfColorQXGL* colour);
    void SetLightParallelSpecular(const KfVectorQXGL* direction, const KfColorQXGL* colour,
                                  const KfColorQXGL* specular);
    void SetLightPoint(const KfVectorQXGL* position, const KfColorQXGL* colour, float nearRange, float farRange);
    void SetLightPointSpecular(const KfVectorQXGL* position, const KfColorQXGL* colour, const KfColorQXGL* specular,
                               float nearRange, float farRange);
    void SetLightPseudoPoint(const KfVectorQXGL* position, const KfColorQXGL* colour, float nearRange, float farRange);
    void SetLightTargetSpot(const KfVectorQXGL* position, const KfVectorQXGL* target, const KfColorQXGL* colour,
                            float nearRange, float farRange, int innerAngle, int outerAngle);

    void SetLightType(QbLightType type) { m_lightType = type; }
    QbLightType GetLightType() const { return m_lightType; }
    // Components clamped to 0..1 (NaN to 0).
    void SetColor(const KfColorQXGL* colour);
    void SetColorRGBA(float r, float g, float b, float a);
    void GetColor(KfColorQXGL* out) const;
    void SetSpecular(const KfColorQXGL* colour);
    void SetSpecularRGBA(float r, float g, float b, float a);
    void GetSpecular(KfColorQXGL* out) const;
    void SetVector(const KfVectorQXGL* v);
    void GetVector(KfVectorQXGL* out) const;
    void SetPoint(const KfVectorQXGL* v);
    void GetPoint(KfVectorQXGL* out) const;
    void SetTarget(const KfVectorQXGL* v);
    void GetTarget(KfVectorQXGL* out) const;
    void SetInnerAngle(int angle);
    int GetInnerAngle() const;
    void SetOuterAngle(int angle);
    int GetOuterAngle() const;
    // Negative ranges become 0.
    void SetRange(float nearRange, float farRange);
    void SetRangeNear(float nearRange);
    void SetRangeFar(float farRange);
    void GetRange(float* nearRange, float* farRange) const;
    float GetRangeNear() const;
    float GetRangeFar() const;
    void SetIntensity(float value);
    float GetIntensity() const;

    // 1 when the motion's light at its frame was written into this light.
    int ExecMotion(QbLightMotion* motion);

    KfLightHandle m_handle;
    QbLightType m_lightType;
    void* m_motionScratch = nullptr;  // arena memory a light motion evaluates into

private:
    void Defaults();
    void Build(const KfLightQXGL& record, QbLightType type);
};

struct QbLightPack {
    uint32_t lightMask;  // bit 0 ambient, bit 1 emission, bits 2-9 lights 0-7
    QbLight* ambient;
    QbLight* emission;
    QbLight* light[kQbPackLights];
    KfLightSlot slot[kQbPackLights];

    void _setLightAmbient(QbLight* l) { ambient = l; }
    void _setLightEmission(QbLight* l) { emission = l; }
    // Gives the light the handle type its kind draws with (specular zeroed for the kinds
    // without one).
    void _setLight(int index, QbLight* l);
    // Slots from 3 for the present lights of types 2..7, in order.
    void _updateLightSlot();
    // The lights of `mask` (and the pack's mask) switched on and loaded, placed by `view`.
    void _setup(const KfMatrixQXGL* view, uint32_t mask) const;
    void _setupLightMask(uint32_t mask) const;
};

class QbLightMotion : public QbMotionContainer {
public:
    // From a "QVIF" light-motion file of at most `size` bytes.
    QbLightMotion(const void* file, uint32_t size);
    ~QbLightMotion() override;

    void PreMoveChunk(void*, const void*) override {}
    void PostMoveChunk(const void*, void*) override {}

    QXS_MOTION* GetQxMotion() const override { return m_qx ? m_qx->m_motion : nullptr; }

    QbQxLightMotion* m_qx;
};
