// The camera control manager: the task that moves the game camera (camera 5) by a control
// mode, blends between modes, layers a shake on top, and during a cross-fade runs a second
// control record on camera 4.
#pragma once

#include "game/core/upper_links.h"

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"

class QbCamera;
class QbCameraMotion;

constexpr int kCamChangeFrames = 32;
// A move of the camera position or target longer than this from one frame to the next is a cut.
constexpr float kCamChgDistance = 20.0f;

// Raised by the effects' camera motion command when it selects a motion info, cleared by the
// next frame of any such command: the change check takes it for a cut.
extern int gChgCameraNoAspectMotion;

// How mode 4 finds its up vector.
enum eCamShakeCalcType : int {
    kCamShakeCalcCross = 0,   // from the view direction crossed with the node line
    kCamShakeCalcNode1 = 1,   // from the holding enemies' node 1 toward the camera
    kCamShakeCalcWorldUp = 2  // (0, 1, 0)
};

class CCamCtrlMgr : public MlTask {
public:
    struct CamCtrlWork {
        int mode;
        int storedMode;
        int lookBoss;
        int interpolating;
        float interpTime;
        float interpLength;
        KfVectorQXGL startPos;
        KfQuaternionQXGL startRot;
        KfVectorQXGL goalPos;
        KfQuaternionQXGL goalRot;
        KfVectorQXGL storedPos;
        KfQuaternionQXGL storedRot;
        KfVectorQXGL lookTarget;
        KfVectorQXGL lastGoal;
        KfVectorQXGL lockOffset;
        float offsetFadeRange;
        KfVectorQXGL lockReference;
        int rotLimitEnable;
        int rotLimit;
        float easeSpeed;
        float easeSpeedLimit;
        float nearDistance;
        float farDistance;
        int distanceRateEnable;
        KfVectorQXGL grabPos, grabTarget, grabUp;
        float grabBlend;
        eCamShakeCalcType upCalcType;
        KfVectorQXGL grabOffset;
        KfVectorQXGL pushPos;
        KfVectorQXGL pushUp;
        KfVectorQXGL throwPos, throwTarget;
        float catchFrame;
        KfVectorQXGL lynchPos, lynchUp;
        QbCameraMotion* motion;  // not owned
        float motionRate;
        unsigned motionFlags;
        float changeFrames[kCamChangeFrames];
        int changeFrameCount;
        float overshoot;
        KfVectorQXGL motionTranslation;
        int enemyTargetActive;
        int enemyTargetRequested;
        KfVectorQXGL targetOffset;
        QbCameraMotion* offsetMotion;  // not owned
        float offsetMotionRate;
        KfVectorQXGL savedPos;
        KfQuaternionQXGL savedRot;
        float endFrame;  // -1: the offset motion's end
        int nextMode;
        KfVectorQXGL previousPos;
        int shakeActive;
        int shakeType;
        KfVectorQXGL shakeVector;
        int shakeRoll;
        float shakeTime;
        float shakeLength;  // -1: endless
        float shakeDelay;
        // Written by the event script's player-count wait: 1.0 while no player is joining.
        float playerChangeBlend;
        // Where the motions came from: a bank entry that no longer holds the motion (its bank
        // was freed) is not played.
        int motionBank, motionIndex;
        int offsetMotionBank, offsetMotionIndex;
    };

    explicit CCamCtrlMgr(MlTask* parent);
    ~CCamCtrlMgr() override;

    void Main() override;
    void Draw() override {}
    void DrawOut() override {}

    // Mode switching and the blend.
    int SetCamCtrlMode(int mode, unsigned interpolate, float frames);
    int SetNextCamCtrlMode(unsigned interpolate, float frames);
    void InitInterpParam(float frames);
    int SetMainWork(unsigned main);
    int StartCrossFade();
    void FinishCrossFade() { m_crossFading = 0; }

    // Queries of the current camera.
    int GetCamPosition(KfVectorQXGL* out);
    int GetCamTarget(KfVectorQXGL* out);
    int GetCamUpVector(KfVectorQXGL* out);
    int GetCamMatrix(KfMatrixQXGL* out);
    int GetCamPosAndQuaternion(KfVectorQXGL* position, KfQuaternionQXGL* rotation);
    void SetCameraFromPosAndQuaternion(const KfVectorQXGL* position, const KfQuaternionQXGL* rotation);

    // Camera motions (modes 9, 10, 11).
    int SetCamMotion(int bank, int index, unsigned interpolate, float frames, const KfVectorQXGL* translation,
                     unsigned enemyTarget);
    int SetCamMotionFrame(float frame, unsigned interpolate, float frames);
    float GetCamMotionFrame() const;
    float GetMaxCamMotionFrame() const;
    int EntryCamChangeFrame(float frame);
    void ReqCamMotEnmTgt(unsigned on);
    void SetOffset(const KfVectorQXGL* v);
    int SetCamOffsetMotion(int bank, int index, float endFrame, int nextMode);
    void ExecCamMotionFrame();

    // The pieces the lock and enemy-following modes share.
    void CalcEnmLockOffset(KfVectorQXGL* centre);
    void CalcEnmLockRotLimit(KfVectorQXGL* centre, const KfVectorQXGL* eye);
    void CalcEnmShakePos(KfVectorQXGL* out, const KfVectorQXGL* look, const KfVectorQXGL* a, const KfVectorQXGL* b);
    static void CalcCamUpVector(KfVectorQXGL* up, const KfVectorQXGL* eye, const KfVectorQXGL* look);
    // Eases t toward g by the current work's ease speed (threshold d).
    void EaseTarget(KfVectorQXGL* t, const KfVectorQXGL* g, float d);

    // The shake.
    int SetShake(const KfVectorQXGL* vector, float frames, int roll, int type, float delay);
    int IsShake() const;
    int GetShakeParam(KfVectorQXGL*, float* length, int*, int*) const;

    // Once a frame: the change mark is set when the camera cut (it moved more than
    // kCamChgDistance, or an effect selected a camera motion) since the last check.
    void ChgCheck();
    int IsChgCamera() const { return m_chgMark; }

    CamCtrlWork* GetWork() const { return m_work; }
    QbCamera* GetCamera() const { return m_camera; }

    CamCtrlWork* m_work;
    CamCtrlWork m_work0;
    CamCtrlWork m_work1;
    QbCamera* m_camera;
    QbCamera* m_mainCamera;
    QbCamera* m_secondCamera;
    int m_crossFading;
    int m_chgMark;
    int m_chgChecked;  // 0 until the first check has taken a pose
    KfVectorQXGL m_chgPosition, m_chgTarget;

private:
    static void InitWork(CamCtrlWork* w);
    void MainProc();
    void RunMode();
    void GoalRule();
    void LockSetUp();
    void UpdateInterpParam();
    void CalcInterp();
    void RefreshInterpParam();
    void CalcShake();
    void SetStoredPose();
    void LookAt(const KfVectorQXGL* target);
    // The work's motions when their bank entries still hold them, else null.
    QbCameraMotion* Motion() const;
    QbCameraMotion* OffsetMotion() const;
    // The camera posed by the motion at `frame` and moved by the motion translation.
    void ApplyMotion(QbCameraMotion* motion, float frame);
    void RunMode9();
    void RunMode10(bool ease);
    void RunMode11();
    void RunGrabMode(bool holding);
};

extern CCamCtrlMgr* pCamCtrlMgr;

// The elevation (a pitch about X after the yaw `yaw` about Y) that turns the view onto d.
int CamElevation(const KfVectorQXGL* d, int yaw);

// The blend curve at time t of a blend of `length` frames: 0 to 1 with zero slope at both ends.
float CamCtrlInterpRate(float t, float length);

MlTask* new_CamCtrlMgr(MlTask* parent);

// Facades: nothing (0, or 0.0 for frames) without the manager; they act on the current work.
int CamCtrlMgr_GetCamCtrlMode();
int CamCtrlMgr_GetInterpFlag();
int CamCtrlMgr_GetCamPosition(KfVectorQXGL* out);
int CamCtrlMgr_GetCamTarget(KfVectorQXGL* out);
int CamCtrlMgr_GetCamUpVector(KfVectorQXGL* out);
int CamCtrlMgr_StartCrossFade();
int CamCtrlMgr_FinishCrossFade();
float CamCtrlMgr_GetCamMotionFrame();
float CamCtrlMgr_GetMaxCamMotionFrame();
int CamCtrlMgr_SetCamMotionFrame(float frame, unsigned interpolate, float frames);
int CamCtrlMgr_ExecCamMotionFrame();
int CamCtrlMgr_ReqCamMotEnmTgt(unsigned on);
int CamCtrlMgr_SetOffset(const KfVectorQXGL* v);
int CamCtrlMgr_SetLookBoss(unsigned look);
int CamCtrlMgr_SetEnmLockCamSpeed(float speed);
int CamCtrlMgr_SetEnmLockNowCamSpeed(float speed);
int CamCtrlMgr_SetEnmLockRotLimit(int angle);
int CamCtrlMgr_SetEnmLockRotLimitEnable(unsigned enable);
int CamCtrlMgr_SetEnmCamMotLength(float nearLength, float farLength);
int CamCtrlMgr_SetCatchModeFrame(float frame);
int CamCtrlMgr_SetShakeHandRate(float rate);
int CamCtrlMgr_SetShakeCalcType(eCamShakeCalcType type);
int CamCtrlMgr_SetShakeOffset(const KfVectorQXGL* offset);
int CamCtrlMgr_IsShake();
