// The floating carrier: a cube of eight points held by sixteen springs that bobs on a water
// level; no article, owned and stepped by the object that floats on it.
#pragma once

#include "game/stage/mount_obj.h"

class CFloatObj : public CIArticle_Mount {
public:
    struct ControlPointType {
        KfVectorQXGL pos, prev, velocity, spare;
    };
    struct Spring {
        int32_t a, b;
        float rest, rest2;
    };
    static_assert(sizeof(Spring) == 16, "four words");

    CFloatObj(const KfVectorQXGL& position, const KfRotationWIN& rotation, float water);
    ~CFloatObj() override;
    CFloatObj(const CFloatObj&) = delete;
    CFloatObj& operator=(const CFloatObj&) = delete;

    KfMatrixQXGL GetMountMatrix(int) override { return m_mount; }
    // One step of the float (a fixed step, whatever the frame step); nothing while paused.
    void CalcOnly() override;

    static const KfVectorQXGL ControlPointInitialPos[8];
    static const int ControlPointBind[][2];

    ControlPointType m_points[8];
    Spring* m_pSprings;  // global heap
    int32_t m_springNum;
    KfMatrixQXGL m_mount;
    float m_water;
};
