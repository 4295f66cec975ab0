// The camera set and its defaults.
#include "game/camera/cam_mgr.h"

#include "game/core/resolution.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_screen.h"

// Owns a fixed set of cameras, each paired by index with a screen, gives them default values and
// hands them out as plain pointers. CamMgrInit must run before they are requested, since the free
// getters return null without a set, and the pointers stop being valid at CamMgrExit. SetCam
// attaches a pair to an environment.
CCamMgr* g_CamMgr = nullptr;

namespace {

constexpr int kDefaultFovy = 8191;  // one less than an eighth of a turn
constexpr float kDefaultNear = 1.0f, kDefaultFar = 10000.0f;

void Layout(QbScreen* s, unsigned w, unsigned h) {
    s->SetRect(0.0f, 0.0f, float(w), float(h));
    // The halves are whole numbers: a width of 853 centres at 426.
    s->SetCenter(float(w / 2), float(h / 2));
    s->SetCenter2D(float(w / 2), float(h / 2));
}

}  // namespace

CCamMgr::CCamMgr() : m_camera(), m_screen() {
    // The objects must exist first, because InitAllCamera uses them without a check.
    MakeAllCamera();
    InitAllCamera();
}

CCamMgr::~CCamMgr() {
    for (int i = 0; i < kCamCount; ++i) {
        if (m_camera[i]) m_camera[i]->Destroy();
        if (m_screen[i]) m_screen[i]->Destroy();
        m_camera[i] = nullptr;
        m_screen[i] = nullptr;
    }
}

void CCamMgr::MakeAllCamera() {
    for (int i = 0; i < kCamCount; ++i) {
        m_camera[i] = new QbCamera;
        m_screen[i] = new QbScreen;
    }
}

void CCamMgr::InitAllCamera() {
    unsigned w, h, sw, sh;
    GetResolution(&w, &h);
    GetSpriteResolution(&sw, &sh);
    for (int i = 0; i < kCamCount; ++i) {
        QbScreen* s = m_screen[i];
        // These three screens take coordinates in sprite resolution, while their display rectangle
        // covers the full resolution.
        if (i >= 14 && i <= 16) {
            Layout(s, sw, sh);
            s->SetDispRect(0.0f, 0.0f, float(w), float(h));
        } else {
            Layout(s, w, h);
        }
        QbCamera* c = m_camera[i];
        c->SetPosition(0.0f, 1.0f, 10.0f);
        c->SetTarget(0.0f, 0.0f, 0.0f);
        c->SetUpVector(0.0f, 1.0f, 0.0f);
        c->SetRoll(0);
        c->SetQXFovy(kDefaultFovy);
        // A zero height falls back to 1 instead of dividing by zero; 1280 by 720 gives about 1.78.
        c->SetQXAspect(h ? float(w) / float(h) : 1.0f);
        c->SetQXZNear(kDefaultNear);
        c->SetQXZFar(kDefaultFar);
    }
}

QbCamera* CCamMgr::GetCameraPtr(int n) const { return n >= 0 && n < kCamCount ? m_camera[n] : nullptr; }
QbScreen* CCamMgr::GetScreenPtr(int n) const { return n >= 0 && n < kCamCount ? m_screen[n] : nullptr; }

int CCamMgr::SetCam(QbEnv* env, int n) {
    if (n < 0 || n >= kCamCount || !env) return 0;
    env->SetCamera(m_camera[n]);
    env->SetScreen(m_screen[n]);
    return 1;
}

void CamMgrInit() {
    // A repeated call keeps the existing set, so pointers already handed out stay valid.
    if (!g_CamMgr) g_CamMgr = new CCamMgr;
}

void CamMgrExit() {
    delete g_CamMgr;
    // Cleared so that the getters return null and a later CamMgrInit builds a new set.
    g_CamMgr = nullptr;
}

QbCamera* CamMgr_GetCameraPtr(int n) { return g_CamMgr ? g_CamMgr->GetCameraPtr(n) : nullptr; }
QbScreen* CamMgr_GetScreenPtr(int n) { return g_CamMgr ? g_CamMgr->GetScreenPtr(n) : nullptr; }
