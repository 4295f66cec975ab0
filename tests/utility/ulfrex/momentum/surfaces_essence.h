// A texture essence of as many surfaces as its chunk's first byte says, none of them uploaded:
// texture commands can count and pick surfaces without a GL context.
#pragma once

#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_texture.h"

class SurfacesEssence : public RykEssenceTextureBase {
public:
    int AttachChunkData(RyChunk* chunk) override {
        m_type = kRykTypeTexture;
        const int n = reinterpret_cast<const uint8_t*>(chunk)[16];
        m_pTexListMemory = RykHeapAlloc(static_cast<unsigned>(qxEstimateTexlistSize(n)), 0);
        if (m_pTexListMemory) qxSetUpTexlist(&m_pTexList, n, m_pTexListMemory);
        return 1;
    }
    static RykEssenceBase* SetUp(RyChunk*) { return new SurfacesEssence; }
    static unsigned GetId() { return RykTag("TXSF"); }
};
