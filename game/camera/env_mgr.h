// The render-environment manager: the 18 render environments every drawing task records into,
// their render textures, the pbuffer they render through, and the magnified game scene.
#pragma once

#include "game/core/upper_links.h"

class QbEnv;
class QbTextureSurface;
class QbPBuffer;

// The off-screen views of the render-texture articles, whose textures count their users.
constexpr int kEnvSharedTextures = 2;

class CEnvMgr {
public:
    CEnvMgr();
    ~CEnvMgr();
    CEnvMgr(const CEnvMgr&) = delete;
    CEnvMgr& operator=(const CEnvMgr&) = delete;

    QbEnv* GetEnvPtr(int n) const;
    QbEnv* SetEnv(int n);
    int IsEnableRender(int n) const;
    int SetRenderTex(int n, unsigned width, unsigned height, unsigned);
    void RenderEnv(int n);
    void SetRykCamera(int n);
    void InitGameScreenMag();
    int ClearRenderTex(int n);
    // The 36 surfaces in one numbering: the colour surfaces of environments 0 to 17, then
    // their depth surfaces (18 to 35); null outside.
    QbTextureSurface* GetTextureSurface(int n) const;
    // The pictures a cross-fade manager keeps here, released by it (or at the end).
    void ReleaseCrossFadePictures();

    int m_current;
    QbEnv* m_env[kEnvCount];
    QbTextureSurface* m_colour[kEnvCount];
    QbTextureSurface* m_depth[kEnvCount];
    // Users of the live render textures of environments 0 and 1: a second user keeps the
    // surface the first one shows, and only the last one's clear releases it.
    int m_texUsers[kEnvSharedTextures];
    QbTextureSurface* m_crossFadePicture[2];

private:
    void ReleaseSurfaces(int n);
    void ShowGameScene();
};

extern CEnvMgr* g_EnvMgr;
extern QbPBuffer* g_pEnvPBuffer;

void EnvMgrInit();
void EnvMgrExit();
int EnvMgr_GetCurrEnv();
QbTextureSurface* EnvMgr_GetRenderTex(int n);
// Surface n of the manager's numbering (CEnvMgr::GetTextureSurface); null without it.
QbTextureSurface* EnvMgr_GetTextureSurface(int n);
int EnvMgr_ClearRenderTex(int n);
void EnvMgr_InitGameScreenMag();
int EnvMgr_SetUIEnvOffset(float dx, float dy);

// The user-interface environment (16): camera and screen 16 of the camera set bound to it.
class CUIRenderEnv {
public:
    CUIRenderEnv();
    ~CUIRenderEnv() {}
};
