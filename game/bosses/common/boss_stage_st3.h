// The stage-3 boss arena (boss-stage type 2): the fight runs on a train of seven cars inside a
// tunnel. The controller draws the cars and the scrolling tunnel, sways the world by an animated
// train model (the camera takes the opposite of the sway), keeps moving collision for the car
// the players stand on, plays the tunnel's lights, and lets the boss and the scratch effect drive
// the car effect's branches through its parameters. The boss moves the players on car by car
// with the next-block request.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/bosses/common/boss_stage_base.h"

class QbObject3D;
class QbMotion;
class CTrunk;

// The arena's bank (cars, tunnel, sway motion, collision) and its camera motions' bank.
constexpr int kSt3ArenaBank = 153;
constexpr int kSt3CameraBank = 142;
// Block 58 loads the boss's effect data slot 0 from (184, 0, 1).
constexpr int kSt3EffectBank = 184, kSt3EffectData = 0, kSt3EffectResource = 1;
constexpr int kSt3Cars = 7;
constexpr int kSt3TrainModels = 9, kSt3TunnelModels = 6;
constexpr int kSt3LightTrunks = 5, kSt3Trunks = 6, kSt3CarTrunk = 5;
// The tunnel lights' trunk data in the article manager's effect set: 16 to 20.
constexpr int kSt3LightTrunkFirst = 16;
// The car effect's trunk data in boss set 0: from the third car, then from the fifth.
constexpr int kSt3CarTrunkThird = 16, kSt3CarTrunkFifth = 15;
constexpr int kSt3SwayMotion = 91;
constexpr int kSt3Params = 9, kSt3MomentumFlags = 7;
constexpr int kSt3ParamIndexExtra = 7, kSt3ParamIndexTrainState = 8;
// Train states: the arena's own, the boss's states of the cars drawn.
enum { kSt3TrainStart = 326, kSt3TrainNear = 327, kSt3TrainHeld = 328, kSt3TrainLong = 329 };
// Stage parameters the boss and the scratch effect send.
enum {
    kSt3ParamStartBranch = 10,
    kSt3ParamSleepBranch = 11,
    kSt3ParamResumeBranch = 12,
    kSt3ParamStopCreation = 13,
    kSt3ParamMomentumStop = 20,
    kSt3ParamSeparate = 30,
    kSt3ParamRelease = 40,
    kSt3ParamTrainState = 4096,
};
// The article id whose answer places the car collision.
constexpr int kSt3CarArticleId = 200;
constexpr float kSt3StraightLength = 900.0f, kSt3CurvePhaseWrap = 30.0f;
constexpr float kSt3TunnelSpeed = 3.0f;
constexpr float kSt3CurveRadius = 1872.0f, kSt3CurvePerimeter = 11756.16f;
constexpr float kSt3WideScale = 1.9f, kSt3WideOffset = 21.5f;
constexpr float kSt3EndFrames = 180.0f;
// The last car the players are moved on to: later requests only clear the flag.
constexpr int kSt3LastCarIndex = 5;

struct St3TRS {
    float pos[3];
    float rot[3];  // degrees
    float scale[3];
};
extern const St3TRS InitialTraninTRS[kSt3Cars];
extern const int light_effect_on[kSt3Cars][kSt3LightTrunks];
extern const int m_MomentumStopFlagToBranchID[kSt3MomentumFlags];
// The tunnel kind by car index 0..7: 0 straight and narrow, 1 and 2 wide, 3 and 4 curved.
extern const int kSt3TunnelKind[8];
// Train models' objects in bank 153 (model 0 sways), tunnel models' objects.
extern const int trainobjs[kSt3TrainModels];
extern const int kSt3TunnelObjects[kSt3TunnelModels];

class CBossStage_St3 : public CBossStageBase {
public:
    explicit CBossStage_St3(MlTask* parent);
    // The fifteen model copies go before the base.
    ~CBossStage_St3() override;

    void PreProc() override;
    void MainProc() override;
    void DrawProc() override;
    void PostProc() override;

    void BossAttackCancel() override { m_bAttackCancelReq = 1; }
    void BossCatchCancel() override { m_bCatchCancelReq = 1; }
    int CanBossAttackCancel() override { return 0; }
    int CanBossCatchCancel() override { return 1; }
    // 0..6: the momentum-stop flag (int); a null `out` or another id gets nothing.
    void GetBossStageParam(int id, void* out) override;
    // A null `in` where a value is read, or a momentum-stop index outside 0..6, is ignored.
    void SetBossStageParam(int id, void* in) override;
    // Clears the arena, zeroes the trunk count and nulls the slots before it deletes the trunks.
    void Kill() override;

    int ST03INIT_func() override;
    int ST03APPEAR01INIT_func() override;
    int ST03APPEAR01_func() override { return 0; }
    int ST03BOSS01INIT_func() override;
    int ST03BOSS01_func() override;
    int ST03ENDINIT_func() override;
    int ST03END_func() override;

    // The car kinds drawn (0 none, 1 end car, 2 middle car) for a train state and car index.
    static void CarKinds(int state, int carIndex, int kinds[kSt3Cars]);
    // The matrix of a row of InitialTraninTRS.
    static KfMatrixQXGL RowMatrix(int row);
    // The momentum-stop flag of trunk 5's branch `branch`, 0 for a branch no flag names.
    int BranchStopped(int branch) const;

    int m_iTrunkCount;
    CTrunk* m_pTrunk[kSt3Trunks];  // owned
    KfMatrixQXGL m_mTrunk[kSt3Trunks];
    QbObject3D* m_pTrain[kSt3TrainModels];  // owned
    QbObject3D* m_pTunnel[kSt3TunnelModels];  // owned
    QbMotion* m_pSwayMotion;  // the bank's
    float m_fSwayFrame;
    int m_iLightFlag[kSt3LightTrunks];
    float m_fTunnelPhase;
    int m_iCarIndex;
    KfMatrixQXGL m_mSway;
    int m_bSeparate;
    float m_fSeparation;
    int m_iCarColli;  // -1 none
    KfMatrixQXGL m_mCarColli;
    int m_iParam[kSt3Params];

private:
    // The next-block request of block 62: the players on to the next car.
    void NextCar();
    void CarTrunk(int trunkData, float z);
    void DrawTunnel(int kind);
    void DrawTunnelStraight(KfMatrixQXGL m, int wide, float xOffset, float speed);
    void DrawModel(QbObject3D* model, const KfMatrixQXGL& at);
    // Runs `op` on trunk 5 with its stopped branches asleep around it.
    template <class Op>
    void WithStoppedBranches(Op op);
};
