// The screens' sprite player and crop set: a scene-kernel sprite player stepped by the frame
// pacer's step (after a start delay, with a queued follow-on bank) whose draw queue is recorded
// as one batch of textured, vertex-coloured quads into the current render environment, in
// screen pixels at a depth set by its priority or in a model's space; crops built over a
// "TEXC" block and the texture entry of a data bank they crop.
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
// Screen-mode quads lie at z = kCsDepthBase - priority × kCsDepthStep in front of the camera,
// so a smaller priority sorts nearer; among batches of one priority a later one lies nearer by
// kCsOrderStep for each entry the environment held before it (at most kCsOrderEntries, short of
// the next priority), so they overlap in the order they were drawn. Model-mode cells are a
// tenth of their pixels in size, each kCsModelCellStep nearer than the one before.
constexpr float kCsDepthBase = -1.01f, kCsDepthStep = 0.0001f;
constexpr float kCsOrderStep = 2.4e-7f;  // two float steps at these depths
constexpr int kCsOrderEntries = 400;
constexpr float kCsModelScale = 0.1f, kCsModelCellStep = 0.005f;
// The draw modes of _DrawProcess.
constexpr unsigned kCsDrawScreen = 0, kCsDrawModel = 1;

class CCsPlayer : public CCsPlayerSP {
public:
    CCsPlayer();
    void Initialize(CCsTextureCrops* crops, ZeroZedozo::CScene* scene, unsigned loop, float speed, int priority) {
        m_pGameCrops = crops;
        CCsPlayerSP::Initialize(crops, scene, loop, speed, priority);
    }
    // Advances by the frame step × rate: nothing while playFlag is clear; while waitTime lasts
    // the frame holds and only what the step has left over it moves the animation. A queued bank
    // takes over from its frame 0, looping, once the current bank has reached its end frame.
    void NextFrameSkip(float rate);
    // Screen mode, unless the draw flag is clear.
    void Draw(const KfMatrixQXGL* matrix) {
        if (drawFlag)
            _DrawProcess(kCsDrawScreen, const_cast<KfMatrixQXGL*>(matrix));
        else
            m_drawn = 0;
    }
    // Records the draw queue as one primitive batch of the current render environment (owners
    // that call it test the draw flag themselves). Screen mode: quads in layout pixels, drawn
    // without the camera; model mode: in the current matrix's space, a tenth of the pixels, y
    // up. The matrix (may be null) moves each corner as a point. A texture exchange whose id
    // names a draw-queue entry draws its texture surface (the exchange's data) in that entry's
    // place, its v coordinates swapped when its first word is set and its u coordinates when
    // its second is; of two naming one entry the later slot wins.
    void _DrawProcess(unsigned mode, RyMatrix* matrix) override;
    // The quads the last draw recorded.
    int GetDrawnQuads() const { return m_drawn; }

    CCsTextureCrops* m_pGameCrops = nullptr;
    int m_drawn = 0;
    int32_t playFlag = 1;  // 0: NextFrameSkip does nothing
    int32_t drawFlag = 1;  // 0: Draw draws nothing
    float waitTime = 0.0f;  // 1/60 s that must pass before the animation moves
};
