// The stage-2 boss arena (boss-stage types 1 and 6): the fight rides an elevator car up a shaft
// built of repeating background sets, 228 units a section along world Y. The controller owns the
// car's model, moves it by motions kept in step with the camera motion's frame, gives it a
// moving background collision and an effect trunk that follows it, and publishes the car's
// matrix (parameter 1 and GetElevatorMatrix) so that the boss, riders and sub-weapons can work in
// the car's frame.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/bosses/common/boss_stage_base.h"

class QbObject3D;
class QbMotion;
class CTrunk;
class RykCordinateObject;

// The arena's bank (car models, motions, effect data, collision) and the camera motions' bank.
constexpr int kSt2ArenaBank = 140;
constexpr int kSt2CameraBank = 129;
// The car's two models and their collision kinds: the second after the roof climb's switch.
constexpr int kSt2ElevatorModel = 15, kSt2ElevatorModelBroken = 16;
constexpr int kSt2ElevatorColli = 6, kSt2ElevatorColliBroken = 7;
// Block 37 loads the boss's effect data slot 0 from (140, 0, 2) and starts trunk data 6 of it.
constexpr int kSt2EffectData = 0, kSt2EffectResource = 2, kSt2ElevatorTrunk = 6;
// Height of a shaft section and of a top section.
constexpr float kSt2ShaftStep = 228.0f, kSt2TopStep = 114.0f;
// A ride left early: 228 units of shaft per 690 frames of the car's motion, counted from these.
constexpr float kSt2RideFrames = 690.0f, kSt2RideAFrom = 240.0f, kSt2RideBFrom = 690.0f;
constexpr float kSt2EndFrames = 180.0f;

// The boss-stage parameters the controller answers.
enum {
    kSt2ParamRideLoops = 0,  // int: ride loops A + B
    kSt2ParamElevatorMatrix = 1,  // KfMatrixQXGL
    kSt2ParamShaftOffset = 2,  // KfVectorQXGL
    kSt2ParamSwitchModel = 3,  // no output: the broken car from now
};

extern const KfVectorQXGL St02Block01OffsetVec, St02Block03OffsetVec;

class CBossStage_St2 : public CBossStageBase {
public:
    explicit CBossStage_St2(MlTask* parent);
    // The trunk and coordinate object go before the base.
    ~CBossStage_St2() override;

    void PreProc() override;
    void MainProc() override;
    void DrawProc() override;
    void PostProc() override;

    void BossAttackCancel() override { m_bAttackCancelReq = 1; }
    void BossCatchCancel() override { m_bCatchCancelReq = 1; }
    int CanBossAttackCancel() override { return 0; }
    int CanBossCatchCancel() override { return 1; }
    // A null `out` gets nothing; unknown ids do nothing.
    void GetBossStageParam(int id, void* out) override;
    // Deletes the trunk and coordinate object, clears the arena, then dies.
    void Kill() override;

    void OffsetPositionSet(int sections, int topSections, float shift);

    int ST02INIT_func() override;
    int ST02BLOCK01AINIT_func() override;
    int ST02BLOCK01A_func() override;
    int ST02BLOCK01A2INIT_func() override;
    int ST02BLOCK01A201_func() override;
    int ST02BLOCK01A202_func() override;
    int ST02BLOCK01BINIT_func() override;
    int ST02BLOCK01B_func() override;
    int ST02BLOCK02INIT_func() override;
    int ST02BLOCK0201_func() override;
    int ST02BLOCK0202_func() override;
    int ST02BLOCK03INIT_func() override;
    int ST02BLOCK0301_func() override;
    int ST02BLOCK04INIT_func() override;
    int ST02BLOCK0401_func() override;
    int ST02BLOCK0402_func() override;
    int ST02BLOCK05INIT_func() override;
    int ST02BLOCK0501_func() override;
    int ST02BLOCK0502_func() override;
    int ST02ENDINIT_func() override;
    int ST02END_func() override;

    // The zako of the enemy manager still to be beaten at the top of the shaft.
    static int LiveZako();

    KfVectorQXGL m_vShaftOffset;
    int m_iRideLoopsA, m_iRideLoopsB;
    float m_fRideShiftA, m_fRideShiftB;
    int m_iTopLoops;
    QbObject3D* m_pElevator;  // owned
    QbMotion* m_pElevatorMotion;  // the bank's
    KfMatrixQXGL m_mElevator;
    CTrunk* m_pTrunk;  // owned; null before block 37 and after block 48
    KfVectorQXGL m_vElevatorOffset;
    RykCordinateObject* m_pCoordinate;  // owned, with its node list
    KfMatrixQXGL* m_pCoordinateNodes;
    int m_iColliKind;
    int m_bFollowCamera;
    int m_bColliPending;
    int m_iColliHandle;  // -1: none

private:
    // Background and collision cleared, collision to be made again, loop ids swapped.
    void Rebuild();
    // The cancels and the next-block request forgotten (the INIT blocks that begin a phase).
    void ForgetRequests();
    void Piece(int set, float y, int pass, int id);
    void Camera(int entry, unsigned enemyTarget);
    void ElevatorSetup(const KfVectorQXGL& offset, int motion);
    void ElevatorMatrixNow();
    void MakeCoordinate();
    void ReleaseTrunkAndCoordinate();
    static void Lights(const float ambient[3], const float uniform1[3], const float uniform2[4]);
};

// The running stage-2 controller (boss-stage type 1 or 6); null in any other arena or without one.
CBossStage_St2* BossMgr_GetSt2Stage();
