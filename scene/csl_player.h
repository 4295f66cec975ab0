// The ZeroZedozo player: plays one animation bank of a scene at a float frame, composing the
// casts' 2D transforms, colours and visibility down the cast hierarchy into a draw queue of
// textured quads for the caller to draw. Evaluating a frame allocates nothing.
#pragma once

#include "scene/csl_track.h"

namespace ZeroZedozo {

struct DrawQueue {
    bool used;
    bool visible;
    TPOINTF point[4];  // top-left, top-right, bottom-left, bottom-right (y down)
    TCOLOR color;
    TCOLOR vertexColor[4];  // corner order
    int32_t texture;        // crop list index; negative: nothing to draw
    TCROPDATA crop;
    uint32_t unused;
    int32_t drawFlags;
};

struct SpriteStatus {
    float x, y;
    float scaleX, scaleY;
    float rotation;
    TCOLOR color;
    TCOLOR vertexColor[4];  // face order
    int32_t hide;
    int32_t texture;
    TCROPDATA crop;
    int32_t user[3];
};

class CSpritePlayer {
public:
    CSpritePlayer();
    virtual ~CSpritePlayer();
    CSpritePlayer(const CSpritePlayer&) = delete;
    CSpritePlayer& operator=(const CSpritePlayer&) = delete;

    void SetScene(CScene* scene);
    CScene* GetScene() const { return m_pScene; }
    void SetTexCrops(CTexCrops* crops) { m_pTexCrops = crops; }
    CTexCrops* GetTexCrops() const { return m_pTexCrops; }
    void Initialize(int count);
    void Free();
    bool InitializeScene();
    void SetAnimBankNo(int bank) { m_bank = bank; }
    int GetAnimBankNo() const { return m_bank; }
    void SetFrame(float frame) { m_frame = frame; }
    float GetFrame() const { return m_frame; }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetSpeed() const { return m_speed; }
    void SetLoop(bool on);
    void SetLoopCount(int n);
    bool IsLoop() const { return m_loop; }
    int GetLoopCount() const { return m_loopCount; }
    // Nothing without a scene or for a bank past the scene's banks.
    void NextFrame(float step);
    bool CalcScene(bool force);
    void SetEconomyMode(bool on) { m_economy = on; }
    bool GetEconomyMode() const { return m_economy; }
    int GetQueueCount() const { return m_queueCount; }
    DrawQueue* GetDrawQueue(int i) const {
        return m_pQueue && i >= 0 && i < m_queueCount ? &m_pQueue[i] : nullptr;
    }
    SpriteStatus* GetSpriteStatus(int i) const {
        return m_pStatus && i >= 0 && i < m_queueCount ? &m_pStatus[i] : nullptr;
    }
    bool ProcessFamily(CFamily* family, int cast, bool force);
    void InitializeFamily(CFamily* family);

    int32_t m_queueCount;
    int32_t m_bank;
    int32_t m_loopCount;
    CMatrixStack m_stack;
    CScene* m_pScene;
    CTexCrops* m_pTexCrops;
    float m_frame;
    DrawQueue* m_pQueue;
    SpriteStatus* m_pStatus;
    int32_t m_familyBase;
    float m_speed;
    bool m_loop;
    bool m_economy;

private:
    const CAnimBank* Bank() const;
};

}  // namespace ZeroZedozo
