// The fixed camera set: 18 cameras and 18 screens, one pair per render environment.
#pragma once

class QbCamera;
class QbScreen;
class QbEnv;

constexpr int kCamCount = 18;
constexpr int kCamGameCamera = 5;    // the game camera, moved by the camera control manager
constexpr int kCamSecondCamera = 4;  // the outgoing scene's camera during a cross-fade

class CCamMgr {
public:
    CCamMgr();
    ~CCamMgr();
    CCamMgr(const CCamMgr&) = delete;
    CCamMgr& operator=(const CCamMgr&) = delete;

    void MakeAllCamera();
    void InitAllCamera();
    QbCamera* GetCameraPtr(int n) const;
    QbScreen* GetScreenPtr(int n) const;
    int SetCam(QbEnv* env, int n);

    QbCamera* m_camera[kCamCount];
    QbScreen* m_screen[kCamCount];
};

extern CCamMgr* g_CamMgr;

void CamMgrInit();
void CamMgrExit();
QbCamera* CamMgr_GetCameraPtr(int n);
QbScreen* CamMgr_GetScreenPtr(int n);
