// ZeroZedozo essences and the cell-sprite spangle.
#include "scene/csl_spangle.h"

#include <cstring>
#include <new>

#include "scene/qx/ryk_qx_texture.h"

namespace {

// Turns resource chunks into essences that own a scene or a crop set, and joins these in a spangle
// that animates and draws them. The factory picks the essence by the kind stored in the block, and
// AttachChunkData then builds the object. AttachResource collects borrowed pointers until scene,
// crops and texture are all present, then creates the player, the one object the spangle owns. The
// essences must therefore outlive the spangle's use of them.
uint32_t BlockKind(RyChunk* chunk) {
    if (!chunk || chunk->dataSize < 8) return 0;
    uint32_t kind;
    memcpy(&kind, chunk->Data() + 4, 4);
    return kind;
}

}  // namespace

RykEssenceZeroZedozoCSA::RykEssenceZeroZedozoCSA() : m_pScene(nullptr) {}
RykEssenceZeroZedozoCSA::~RykEssenceZeroZedozoCSA() { delete m_pScene; }
unsigned RykEssenceZeroZedozoCSA::GetMatchingId() { return RykTag("SCNE"); }

int RykEssenceZeroZedozoCSA::AttachChunkData(RyChunk* chunk) {
    // AttachResource picks its cast by this type, so it must match the class.
    m_type = kRykTypeScene;
    // Frees the scene of an earlier attach, so a repeated call does not leak. If the allocation
    // fails the pointer is null and the result is still 1.
    delete m_pScene;
    m_pScene = new (std::nothrow) ZeroZedozo::CScene(chunk->Data(), chunk->dataSize);
    return 1;
}

RykEssenceZeroZedozoCSC::RykEssenceZeroZedozoCSC() : m_pCrops(nullptr) {}
RykEssenceZeroZedozoCSC::~RykEssenceZeroZedozoCSC() { delete m_pCrops; }
unsigned RykEssenceZeroZedozoCSC::GetMatchingId() { return RykTag("TEXC"); }

int RykEssenceZeroZedozoCSC::AttachChunkData(RyChunk* chunk) {
    m_type = kRykTypeTexCrops;
    delete m_pCrops;
    m_pCrops = new (std::nothrow) CCsTextureCropsSP(chunk->Data(), chunk->dataSize);
    return 1;
}

RykEssenceBase* SetUpQXZeroZedozoInstance(RyChunk* chunk) {
    switch (BlockKind(chunk)) {
        case kRykTypeScene:
            return new RykEssenceZeroZedozoCSA;
        case kRykTypeTexCrops:
            return new RykEssenceZeroZedozoCSC;
        default:
            return nullptr;
    }
}

unsigned essenceZeroZedozo_GetMatchingID() { return RykTag("DBLK"); }

SpangleZeroZedozo::SpangleZeroZedozo() : m_pPlayer(nullptr), m_pCrops(nullptr), m_pScene(nullptr) {}
SpangleZeroZedozo::~SpangleZeroZedozo() { delete m_pPlayer; }

RykSpangleBase* SpangleZeroZedozo::SetUp() { return new SpangleZeroZedozo; }

int SpangleZeroZedozo::AttachResource(RykEssenceBase* essence) {
    if (!essence) return 1;
    switch (essence->m_type) {
        case kRykTypeScene:
            m_pScene = static_cast<RykEssenceZeroZedozoCSA*>(essence)->m_pScene;
            break;
        case kRykTypeTexCrops:
            m_pCrops = static_cast<RykEssenceZeroZedozoCSC*>(essence)->m_pCrops;
            // Clears any earlier list, so the texture has to be attached after the crop set; one
            // that arrives before it is ignored.
            if (m_pCrops) m_pCrops->SetTexture(nullptr);
            break;
        case kRykTypeTexture:
            if (m_pCrops) m_pCrops->SetTexture(static_cast<RykEssenceTextureBase*>(essence)->m_pTexList);
            break;
        default:
            break;
    }
    // Runs after each attach, so the scene may come at any point. The player is made once and
    // reads the texture through the crop set when it draws.
    if (m_pScene && m_pCrops && m_pCrops->GetTexture() && !m_pPlayer) {
        m_pPlayer = new (std::nothrow) CCsPlayerQX;
        if (m_pPlayer) m_pPlayer->Initialize(m_pCrops, m_pScene, 1, 1.0f, 5000);
    }
    return 1;
}

void SpangleZeroZedozo::ServerDraw(unsigned char) {
    if (m_pPlayer) m_pPlayer->Draw(&m_matrix);
}

void SpangleZeroZedozo::SetMotionFrame(float frame) {
    if (!m_pPlayer) return;
    m_pPlayer->SetFrame(frame);
    m_pPlayer->CalcScene(false);
}

void SpangleZeroZedozo::SetMotionFrame(unsigned, float frame) { SetMotionFrame(frame); }

// Queues the bank and skips straight to it: for bank 2 ending at 40, the player is left on bank 2
// at frame 40 with looping on. The draw queue is not evaluated here; SetMotionFrame does that.
void SpangleZeroZedozo::SetZeroZedozoActionNo(unsigned bank) {
    if (!m_pPlayer) return;
    m_pPlayer->SetNextAnimBank(static_cast<int>(bank));
    m_pPlayer->SkipAnimation();
}

// Needs only the scene, so it answers before the player exists.
float SpangleZeroZedozo::GetZeroZedozoMotionMaxFrame() {
    const ZeroZedozo::CAnimBank* bank = m_pScene ? m_pScene->GetAnimBank(0) : nullptr;
    return bank ? static_cast<float>(bank->GetEndFrame()) : 0.0f;
}
