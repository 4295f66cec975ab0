// The scene kernel's sprite players: CCsPlayerSP adds a colour, flips, a blend override and a
// queued next bank to the ZeroZedozo player and forwards drawing to _DrawProcess;
// CCsPlayerQX draws the draw queue as textured, vertex-coloured quads in screen pixels on the
// QX 2D primitive state. CCsTextureCropsSP is a crop set with the texture list it is drawn from.
#pragma once

#include <cstdint>

#include "qxlib/Texture/qxtexture.h"
#include "scene/csl_player.h"
#include "scene/kernel/ryk_types.h"

class CCsTextureCropsSP : public ZeroZedozo::CTexCrops {
public:
    CCsTextureCropsSP() = default;
    CCsTextureCropsSP(void* block, size_t memory) : ZeroZedozo::CTexCrops(block, memory) {}
    void SetTexture(QXS_TEXLIST* list) { m_pTexture = list; }
    QXS_TEXLIST* GetTexture() const { return m_pTexture; }

    QXS_TEXLIST* m_pTexture = nullptr;
};

// Control flag: draw with the player's blend mode instead of the entries' flags.
constexpr uint32_t kCsControlBlend = 0x1;
constexpr int kCsTextureExchanges = 4;

struct CsTextureExchange {
    int32_t id;
    void* data;
    uint32_t a, b;
};

class CCsPlayerSP : public ZeroZedozo::CSpritePlayer {
public:
    CCsPlayerSP();
    ~CCsPlayerSP() override;
    virtual void _DrawProcess(unsigned mode, RyMatrix* matrix);

    void Initialize(CCsTextureCropsSP* crops, ZeroZedozo::CScene* scene, unsigned loop, float speed, int priority);
    void SetCsTextures(CCsTextureCropsSP* crops);
    void SetCsScene(ZeroZedozo::CScene* scene);
    void Draw(RyMatrix* matrix) { _DrawProcess(0, matrix); }
    void Draw3D(RyMatrix* matrix) { _DrawProcess(1, matrix); }
    float GetEndFrame() const;  // -1 without a scene or bank
    void NextFrameSkip(float step);
    void SetNextAnimBank(int bank);
    int GetNextAnimBank() const { return m_nextBank; }
    void CancelNextAnimBank() { m_nextBank = -1; }
    void SkipAnimation();

    void SetColor(float r, float g, float b, float a) { m_color[0] = r, m_color[1] = g, m_color[2] = b, m_color[3] = a; }
    void GetColor(float* r, float* g, float* b, float* a) const {
        *r = m_color[0], *g = m_color[1], *b = m_color[2], *a = m_color[3];
    }
    void SetColorR(float v) { m_color[0] = v; }
    void SetColorG(float v) { m_color[1] = v; }
    void SetColorB(float v) { m_color[2] = v; }
    void SetColorA(float v) { m_color[3] = v; }
    float GetColorR() const { return m_color[0]; }
    float GetColorG() const { return m_color[1]; }
    float GetColorB() const { return m_color[2]; }
    float GetColorA() const { return m_color[3]; }
    void SetPriority(int p) { m_priority = p; }
    int GetPriority() const { return m_priority; }
    void SetBlendMode(int mode) { m_blendMode = mode; }
    int GetBlendMode() const { return m_blendMode; }
    void SetControlFlag(uint32_t bits) { m_control |= bits; }
    void ResetControlFlag(uint32_t bits) { m_control &= ~bits; }
    uint32_t GetControlFlag() const { return m_control; }
    void SetFlipH(int on) { m_flipH = on; }
    int GetFlipH() const { return m_flipH; }
    void SetFlipV(int on) { m_flipV = on; }
    int GetFlipV() const { return m_flipV; }
    void RegistTextureExchange(int slot, int32_t id, void* data, uint32_t a, uint32_t b);
    void CancelTextureExchange(int slot);

    int32_t m_flipH;
    int32_t m_flipV;
    float m_color[4];
    int32_t m_blendMode;
    uint32_t m_control;
    int32_t m_priority;
    int32_t m_nextBank;
    CCsTextureCropsSP* m_pCrops;
    ZeroZedozo::CScene* m_pCsScene;
    CsTextureExchange m_exchange[kCsTextureExchanges];

private:
    void SwitchToNextBank();
};

class CCsPlayerQX : public CCsPlayerSP {
public:
    void _DrawProcess(unsigned mode, RyMatrix* matrix) override;
};
