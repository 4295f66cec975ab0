// The scratch: a textured strip that grows, one pair of vertices a sample, along the path of two
// points fixed to node 0 of the trunk's coordinate object, with a width and length jitter from
// a seed of its own. The strip starts again empty once its vertices have all been written.
#pragma once

#include <cstdint>

#include "scene/kernel/ryk_primitive_spangle.h"
#include "utility/ulfrex/ufk_mombase.h"

struct _ufmScratchParam {
    int32_t bossGate;  // above 0: a boss-stage parameter that, set on boss stage 2, holds the samples
    int32_t vertices;  // two a sample: even, at least 2
    float first, last;  // the command's own frames on which samples are taken
    uint32_t unusedA;
    float offsetA[3];  // in node 0's frame
    uint32_t unusedB;
    float offsetB[3];
    float uPerLength;
    int32_t seed;
    float widthJitter;
    float lengthJitter;
};
static_assert(sizeof(_ufmScratchParam) == 64, "scratch block");

class _ufmScratch : public _ufkMomBase {
public:
    static constexpr int32_t kBossStage = 2;
    static constexpr int32_t kSeedRange = 10000;

    // Refuses (fails) an odd vertex count or one below 2.
    _ufmScratch(_ufkTrunkStatus* trunk, _ufkBranchStatus* branch, _ufkLeafStatus* leaf);
    ~_ufmScratch() override;

    void ExecCalling1st(RyMatrix* matrix, float step) override;
    void ExecCallingNow(RyMatrix* matrix, float step) override;
    void ExecCallingFinished(RyMatrix* matrix, float step) override;
    void ExecCallingAfter(RyMatrix*, float) override {}
    void DrawCallingNow(RyMatrix* matrix, float step) override;
    static unsigned GetId() { return 5032; }

    _rykPrimitivePolygon* m_pVertices;  // owned, on the kernel heap, while the window runs
    _rykPrimEntryTex3D m_entry;
    int32_t m_capacity;
    int32_t m_write;  // 0 when made; the window does not reset it
    int32_t m_seed;
    float m_length;

private:
    // The two points in the world: offsets A and B in node 0's frame.
    void _GetNodeWorldPos2(RyVector* a, RyVector* b, const RyMatrix* matrix) const;
    // The matrix node 0 is taken in, by the branch's coordinate mode.
    void _GetUseMatrix(RyMatrix* out, const RyMatrix* matrix) const;
    // The jitter of this sample, the framework's generators left as they were.
    float NextRandom();
    void FreeVertices();
    const _ufmScratchParam* m_pBlock;
};
