// ZeroZedozo animations as scene nodes: essences of "DBLK" blocks ("SCNE" scenes and "TEXC"
// crop sets) and the cell-sprite spangle (kind 4), which makes its own sprite player once it
// holds a scene, a crop set and a texture, and draws it with its world matrix.
#pragma once

#include "scene/csl_scene_player.h"
#include "scene/kernel/ryk_spangle.h"

constexpr uint32_t kRykTypeScene = ZvTag("SCNE");
constexpr uint32_t kRykTypeTexCrops = ZvTag("TEXC");

class RykEssenceZeroZedozoCSA : public RykEssenceBase {
public:
    RykEssenceZeroZedozoCSA();
    ~RykEssenceZeroZedozoCSA() override;
    unsigned GetMatchingId() override;  // "SCNE"
    // Reads the chunk's "DBLK" block (bounded by the chunk's data size): 1.
    int AttachChunkData(RyChunk* chunk) override;

    ZeroZedozo::CScene* m_pScene;
};

class RykEssenceZeroZedozoCSC : public RykEssenceBase {
public:
    RykEssenceZeroZedozoCSC();
    ~RykEssenceZeroZedozoCSC() override;
    unsigned GetMatchingId() override;  // "TEXC"
    int AttachChunkData(RyChunk* chunk) override;

    CCsTextureCropsSP* m_pCrops;
};

// The essence factory for "DBLK" chunks: by the block's kind, or null.
RykEssenceBase* SetUpQXZeroZedozoInstance(RyChunk* chunk);
unsigned essenceZeroZedozo_GetMatchingID();  // "DBLK"

class SpangleZeroZedozo : public RykSpangleBase {
public:
    SpangleZeroZedozo();
    ~SpangleZeroZedozo() override;

    int AttachResource(RykEssenceBase* essence) override;
    void ServerDraw(unsigned char pass) override;
    void SetMotionFrame(float frame) override;
    void SetMotionFrame(unsigned index, float frame) override;
    void SetZeroZedozoActionNo(unsigned bank) override;
    float GetZeroZedozoMotionMaxFrame() override;

    static RykSpangleBase* SetUp();
    static unsigned GetId() { return kRykSpangleZeroZedozo; }

    CCsPlayerQX* m_pPlayer;
    CCsTextureCropsSP* m_pCrops;
    ZeroZedozo::CScene* m_pScene;
};
