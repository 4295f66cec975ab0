// The screens' sprite player and crop set: a scene-kernel sprite player whose draw queue is
// recorded as textured, vertex-coloured quads into the current render environment (the
// environment draws them in its pass), with crops built over a "TEXC" block and the texture
// entry of a data bank they crop.
#pragma once

#include <cstddef>

#include "framework/kf_vorn/kf_types.h"
#include "scene/csl_scene_player.h"

class QbTexture;

class CCsTextureCrops : public CCsTextureCropsSP {
public:
    // The "TEXC" block at data, lying in size bytes.
    CCsTextureCrops(void* data, size_t size) : CCsTextureCropsSP(data, size) {}
    void SetQbTexture(QbTexture* texture) { m_qbTexture = texture; }
    QbTexture* GetQbTexture() const { return m_qbTexture; }

    QbTexture* m_qbTexture = nullptr;
};

// The data-bank entry of a sprite block: its data and size (null without the entry).
void* CsBankBlock(int bank, int entry, size_t* size);
// A crop set over (bank, cropsEntry) cropping the texture entry (bank, textureEntry); none
// without the crops entry.
CCsTextureCrops* CsNewTextureCrops(int bank, int cropsEntry, int textureEntry);
// A scene over (bank, entry); none without the entry.
ZeroZedozo::CScene* CsNewScene(int bank, int entry);

constexpr int kCsDefaultPriority = 5000;
// The depth the quads are recorded at, in front of the environment's camera.
constexpr float kCsQuadDepth = -1.0f;

class CCsPlayer : public CCsPlayerSP {
public:
    CCsPlayer() { SetPriority(kCsDefaultPriority); }
    void Initialize(CCsTextureCrops* crops, ZeroZedozo::CScene* scene, unsigned loop, float speed, int priority) {
        m_pGameCrops = crops;
        CCsPlayerSP::Initialize(crops, scene, loop, speed, priority);
    }
    // Records the current frame's quads into the current render environment, placed by the
    // matrix's translation and scale (none: as laid out); nothing without a scene, crops or a
    // texture, or while the draw flag is clear.
    void Draw(const KfMatrixQXGL* matrix) {
        if (drawFlag)
            _DrawProcess(0, const_cast<KfMatrixQXGL*>(matrix));
        else
            m_drawn = 0;
    }
    // Draws whatever the draw flag says (owners that call it test the flag themselves). A texture
    // exchange whose id names a draw-queue entry draws its texture surface (the exchange's data)
    // in that entry's place, its v coordinates swapped when its first word is set and its u
    // coordinates when its second is; of two naming one entry the later slot wins.
    void _DrawProcess(unsigned mode, RyMatrix* matrix) override;
    // The quads the last draw recorded.
    int GetDrawnQuads() const { return m_drawn; }

    CCsTextureCrops* m_pGameCrops = nullptr;
    int m_drawn = 0;
    int32_t drawFlag = 1;  // 0: Draw draws nothing
};
