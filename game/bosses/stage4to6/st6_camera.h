// The last fight's camera: the players stand at one of four positions a quarter turn apart
// round the boss, and bank 169 holds each position's rest view, its moves to either
// neighbour and three long attack runs that stop at a fixed frame while the attack runs and
// resume when it ends. While the boss is to be followed the camera locks on it. Its position
// steps as the boss's arena position does, so both agree on where the players stand.
#pragma once

#include "game/enemies/zn/state_util.h"

struct KfMatrixQXGL;

namespace NBossStage06 {

constexpr int kCameraBank = 169;
constexpr int kCameraPositions = 4;

// Bank-169 motions by position.
struct SCameraTable {
    int rest[kCameraPositions];
    int right[kCameraPositions];
    int left[kCameraPositions];
    int dragonDouble[kCameraPositions];
    int dragonBig[kCameraPositions];
    int lump[kCameraPositions];
};
extern const SCameraTable kCameraTbl;

// Where each run freezes, and where it goes on from once the attack is over.
constexpr float kDragonDoubleStop = 440.0f, kDragonDoubleResume = 530.0f;
constexpr float kDragonBigStop = 665.0f, kDragonBigResume = 665.0f;
constexpr float kLumpStop = 920.0f, kLumpResume = 920.0f;

class CCamera {
public:
    CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    void Main() { m_state.Run(); }
    bool IsWait() const;
    bool IsEnemy() const;
    void MoveStop(float frame);

    // Each switches the state inside the call.
    void Event_Reset();
    void Event_ToWait();
    void Event_Enemy();
    void Event_Left();
    void Event_Right();
    void Event_DragonDoubleFirst();
    void Event_DragonDoubleSecond();
    void Event_DragonDoubleCancel();
    void Event_DragonBigFirst();
    void Event_DragonBigSecond();
    void Event_DragonBigCancel();
    void Event_LumpFirst();
    void Event_LumpSecond();
    void Event_LumpCancel();

    void Wait_Init();
    void ToWait_Init();
    void ToWait_Exec();
    void Move_Exec();
    void MoveStop_Exec();
    void Stop_Init();
    void Enemy_Init();

    StateUtil<CCamera> m_state;
    float m_stopFrame;
    int m_pos;

private:
    typedef StateUtil<CCamera>::Def SState;
    static const SState kWait, kToWait, kMove, kMoveStop, kStop, kEnemy;
    // A run started from frame 0, eased over 5 frames, that freezes at `stop`.
    void RunFirst(const int (&motions)[kCameraPositions], float stop);
    // The run again, from `resume`: jumped to, or eased to over 60 frames after a cancel.
    void RunOn(const int (&motions)[kCameraPositions], float resume, bool eased);
};

}  // namespace NBossStage06

// A shake that fades with the point's distance from the camera: 10 frames next to it, none
// from 300 on (which stops a running shake).
void CameraSwingPlayerDistance(const KfMatrixQXGL& at);
