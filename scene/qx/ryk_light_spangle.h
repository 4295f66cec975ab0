// The light spangle (kind 7), which turns a QX light (optionally moved by a light motion) into
// a light record of the current environment each time its owner executes it, and the QX
// primitive spangle (kind 8), the primitive spangle on a texture essence.
#pragma once

#include "framework/task/ml_pool.h"
#include "qxlib/Light/qxlight.h"
#include "scene/kernel/ryk_primitive_spangle.h"
#include "scene/kernel/ryk_spangle.h"

// A light pointer and the largest light record, for the evaluated light.
constexpr unsigned kRykLightWorkBytes = 176;

class RykSpangleLight : public RykSpangleBase {
public:
    RykSpangleLight();
    ~RykSpangleLight() override;

    int AttachResource(RykEssenceBase* essence) override;
    void ServerExec() override;
    void SetPointLight(QXS_LIGHTPTR* light);
    void SetParallelLight(QXS_LIGHTPTR* light);
    void SetSpecularLight(QXS_LIGHTPTR*) {}

    static RykSpangleBase* SetUp();
    static unsigned GetId() { return kRykSpangleLight; }

    QXS_LIGHTPTR* m_pLight;
    QXS_MOTION* m_pMotion;
    QXS_LIGHTPTR* m_pWork;
};

class RykQXSpanglePrimitive : public RykSpanglePrimitive {
public:
    RykQXSpanglePrimitive();
    ~RykQXSpanglePrimitive() override;
    // Every particle of an effect is one: from a pool the size of the spangle server, past it
    // from the scene heap as every kernel object.
    ML_POOLED_CLASS;
    int AttachResource(RykEssenceBase* texture) override;

    static RykSpangleBase* SetUp();
    static unsigned GetId() { return kRykSpanglePrimitive; }
};
