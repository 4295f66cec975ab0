// The last boss (type 38): a winged creature in the middle of the arena, fought in two phases
// while the players' camera moves between four positions a quarter turn apart around it. It
// decides nothing itself: the stage-6 director commands each action, and the boss answers by
// falling idle (Empty), by dying and through the boss manager's attack-end call.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/combat/chara_collision.h"
#include "game/bosses/stage4to6/follow_swing.h"
#include "game/effects/effect_task.h"
#include "game/enemies/zn/state_util.h"
#include "game/enemy/motion_play.h"

class CAvpDiamante;
class CAxe;
class QbModel;
class QbMotion;
class QbObject3D;

namespace NBossStage06 {
enum EPhase { kPhase01 = 0, kPhase02 = 1 };
// An arena position wrapped back into 0 .. 3 after a single step either way.
int LoopPos(int pos);
}  // namespace NBossStage06

// Bank 187 "zb06a" and what the boss takes from it.
constexpr int kSt6BossBank = 187;
constexpr int kSt6BossCueSheet = 13;
constexpr int St6Cue(int cue) { return (kSt6BossCueSheet << 16) | cue; }
// Y angle per arena position (16-bit binary angles).
extern const int kSt6TurnAngle[4];
extern const float kSt6LifeTbl[2];
// Bank-187 entries of the phases' material motions and objects of their models.
extern const int kSt6MaterialMotion[2];
extern const int kSt6PhaseModel[2];
// Trunks of the boss effect data: the two lasting body effects and the hit's.
constexpr int kSt6TrunkBody1 = 26, kSt6TrunkBody2 = 27, kSt6TrunkHit = 28;
constexpr int kSt6WingChains = 8, kSt6WingBones = 4, kSt6Swings = 5;
constexpr int kSt6WeaponSlots = kWeaponSlots;
// The camera target's node and the body's hit node.
constexpr int kSt6NodeHead = 41, kSt6NodeBody = 6;
constexpr int kSt6NodeMaster = 1, kSt6NodeCounterTurn = 80;
constexpr int kSt6CancelLimit = 7;
// An attack's life once cancelling is impossible.
constexpr float kSt6ImpossibleLife = 500.0f;
constexpr float kSt6BlastDamage = 50.0f;
constexpr int kSt6DamageVoices = 7;
constexpr float kSt6DamageVoiceWait = 120.0f;
// The death cue and shake come this many frames after the death starts.
constexpr float kSt6DeadDelayA = 297.0f, kSt6DeadDelayB = 525.0f;

class CST6BOSSAI : public CBossBase, public IVehicleMatrixShot {
public:
    CST6BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CST6BOSSAI() override;

    static CST6BOSSAI* m_pCurrent;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void RunState() override;
    int SetState(ENEMYSTATEDEF state, STATELVDEF level) override;
    void Kill() override;
    void MainOut() override;
    void Draw() override;
    void Post() override;
    void Main_Extend() override;
    int Approach() override;
    void EditPostureShotMaster(QbPostureShot* posture) override;
    void GetCenterPos(KfVectorQXGL& out) override;
    void SetCapsule() override;
    void ColliHitMsg(HitMsgParam* hit) override;
    // The director commands the death: no end of the base's own at zero life.
    int Change_DeadMode() override { return 1; }

    // Commands: each switches the state at once; nothing when the state is refused.
    void Phase01() { Command(ST6BOSS_Phase01); }
    void Phase02() { Command(ST6BOSS_Phase02); }
    void Wait_A() { Command(ST6BOSS_Wait_A); }
    void Wait_B() { Command(ST6BOSS_Wait_B); }
    void Cry_A() { Command(ST6BOSS_Cry_A); }
    void Cry_B() { Command(ST6BOSS_Cry_B); }
    void Turn_A_Right() { Command(ST6BOSS_Turn_A_Right); }
    void Turn_A_Left() { Command(ST6BOSS_Turn_A_Left); }
    void Turn_B_Right() { Command(ST6BOSS_Turn_B_Right); }
    void Turn_B_Left() { Command(ST6BOSS_Turn_B_Left); }
    void Dead_A() { Command(ST6BOSS_Dead_A); }
    void Dead_B() { Command(ST6BOSS_Dead_B); }
    // The attack commands (590 .. 594, 601 .. 605).
    void Attack(ENEMYSTATEDEF attack) { Command(attack); }
    void IceRock_Left() { Command(ST6BOSS_IceRock_Left); }
    void IceRock_Right() { Command(ST6BOSS_IceRock_Right); }
    void IceRock_Double() { Command(ST6BOSS_IceRock_Double); }
    void Axe() { Command(ST6BOSS_Axe); }
    void Lump() { Command(ST6BOSS_Lump); }
    void Dragon_One_Right() { Command(ST6BOSS_Dragon_One_Right); }
    void Dragon_One_Left() { Command(ST6BOSS_Dragon_One_Left); }
    void Dragon_Double() { Command(ST6BOSS_Dragon_Double); }
    void Dragon_Six() { Command(ST6BOSS_Dragon_Six); }
    void Dragon_Big() { Command(ST6BOSS_Dragon_Big); }

    bool IsEmpty() const { return state == ST6BOSS_Empty; }
    void SetNextMode_Empty();
    void SetNextMode_Wait();
    void ActionCommon_Init();
    void ActionCommon_Exec();
    static int GetTurnAnglePos(int pos);

    void CameraTargetSetGlobal(const KfVectorQXGL& point);
    void CameraTargetSetNode(int node, const KfVectorQXGL& offset);
    void CameraTargetSetDefault();

    void WeaponListInit();
    void PhaseInit(NBossStage06::EPhase p);

    // The phase's model with its own material motion, built before the old one goes: without
    // the new model the old object, buffers and material stay.
    void MaterialMotionInit(NBossStage06::EPhase p);
    // The material frame steps by the frame step times the speed, wrapping once past the last.
    void MaterialMotionExec();
    void MaterialMotionDraw();
    void MaterialMotionExit();

    KfMatrixQXGL* VehicleGetMatrix() override { return &drawMatrix; }
    KfMatrixQXGL* VehicleGetMatrixShot() override;
    // The boss effect data (the boss manager's set 0); null without one.
    static CAvpDiamante* GetDiamante();
    // A child task playing the trunk at a fixed matrix.
    void CreateEffectTask(int trunk, const KfMatrixQXGL& at);
    void BodyEffectStart(int trunk);
    void BodyEffectEnd() { m_effBody.End(); }

    // Wings, damage swings and breath.
    struct SDamageSwingInfo {
        SSinSwingInfo swing[kSt6Swings];
    };
    static const SDamageSwingInfo DamageSwingInfo[2];
    void WingSetUp(NBossStage06::EPhase p);
    void WingInit();
    void WingExit();
    void SetUserCallBack() override;
    static void BoneCallback(int node, KfMatrixQXGL* matrix, uint32_t user);
    void DamageSwingSetUp(const SDamageSwingInfo& info);
    void DamageSwingInit();
    void DamageSwingAdd();
    void DamageSwingMain();
    void BreathNormal();
    void BreathDamage();
    void BreathDead();
    void BreathNormal_Init();
    void BreathNormal_Exec();
    void BreathDamage_Init();
    void BreathDamage_Exec();
    void BreathDead_Init();
    void BreathDead_Exec();
    void BreathDead_Exit();
    void BreathEnd_Init();

    // Damage, cancel and death.
    static int DamageGetNodeLevel(int part);
    static bool IsWingNode(int part);
    // The hit sound of a part, whether or not the hit hurts.
    static int HitSoundCue(int part);
    // The pained voice of the i-th request (cycling).
    static int DamageVoiceCue(int i);
    float DamageGetValue() const;
    static void GetGameInfo(int& rank, int& players);
    void DamageSeInit();
    void DamageSeMain();
    void DamageSeRequest();
    void CancelInit();
    void CancelStart(float limit);
    void CancelEnd();
    bool CancelIsSuccess() const { return !(m_fCancelGauge > 0.0f); }
    // A hit on an attack object eats into the gauge while the boss can be hurt; the hit that
    // empties it (or matches what is left) reaches the cancel and shows the gauge's last frame.
    void CancelGaugeHit(float damage);
    // One more cancel without a hurting hit; traced.
    void CancelSuccess();
    bool CancelIsImpossible() const { return m_cancelCount >= kSt6CancelLimit; }

    // Attack lives by block, players and rank; 500 once cancelling is impossible.
    static const float ValueTbl[8][2][16];
    float AttackLife(int block) const;
    int WeaponCount() const;
    // Every weapon in the list ends with its show.
    void WeaponDestroyAll();

    // The ice-rock lines (states 590 .. 592).
    enum EIceRockHand { kIceRockHandLeft = 0, kIceRockHandRight = 1 };
    enum EIceRockRoot { kIceRockRoot0 = 0, kIceRockRoot1, kIceRockRoot2, kIceRockRoot3 };
    struct SIceRockRoot {
        int hand;
        int root;
    };
    // A head walking one of the four path shapes from below the hand; nothing for a hand or
    // root out of range.
    void IceRockCreate(int hand, int root, float life);
    void IceRockReached() { ++m_iceRockReached; }
    void IceRock_Init(const SIceRockRoot* row, int roots, float windUp, const SMotionParam* motions, int count,
                      int bodyEffect, float cameraTargetStart, float life);
    void IceRock_Exec();
    void IceRock_Exit();
    void ST6BOSS_IceRock_Left_Init();
    void ST6BOSS_IceRock_Right_Init();
    void ST6BOSS_IceRock_Double_Init();
    void ST6BOSS_IceRock_Double_Exec();
    void IceRockStart_Init() { m_actionTimer = 0.0f; }
    void IceRockStart_Exec();
    void IceRockAttack_Init();
    void IceRockAttack_Exec();
    void IceRockAttack_Exit();
    void IceRockGacha_Init();
    void IceRockGacha_Exec();
    void IceRockGacha_Exit();
    void IceRockEnd_Init();
    void IceRockEnd_Exec();

    // The axe (state 593).
    void ST6BOSS_Axe_Init();
    void ST6BOSS_Axe_Exec();
    void ST6BOSS_Axe_Exit();
    void AxeStart_Init();
    void AxeStart_Exec();
    void AxeAttack_Init();
    void AxeAttack_Exec();
    void AxeAttack_Exit() { CancelEnd(); }
    void AxeEnd_Init();
    void AxeEnd_Exec();
    void AxeEnd_Exit();
    void AxeMotionEnd_Init() { m_actionTimer = 0.0f; }
    void AxeMotionEnd_Exec();

    void Nop() {}
    // The states.
    void ST6BOSS_Phase01_Init() { PhaseInit(NBossStage06::kPhase01); }
    void ST6BOSS_Phase02_Init() { PhaseInit(NBossStage06::kPhase02); }
    void ST6BOSS_Empty_Init();
    void ST6BOSS_Wait_A_Init();
    void ST6BOSS_Wait_B_Init();
    void ST6BOSS_Cry_A_Init();
    void ST6BOSS_Cry_A_Exit();
    void ST6BOSS_Cry_B_Init();
    void ST6BOSS_Cry_B_Exit();
    void Turn_Right_Init();
    void Turn_Left_Init();
    void Turn_State_Exec();
    void Turn_State_Exit() { m_action.Stop(); }
    void Attack_Init() { m_attackReported = 0; }
    void Attack_Exec();
    void Damage_Init();
    void Damage_Exit() { m_camTargetEnable = 0; }
    void ST6BOSS_Dead_A_Init() { DeadStart(ST6BOSS_Dead_A); }
    void ST6BOSS_Dead_B_Init() { DeadStart(ST6BOSS_Dead_B); }
    void ST6BOSS_Dead_Exec() { m_action.Run(); }
    void ST6BOSS_Dead_A_Exit();
    void ST6BOSS_Dead_B_Exit();
    // Action sub-states.
    void Turn_Init() { m_turning = 1; }
    void Turn_Exec();
    void Turn_Exit() { m_turning = 0; }
    void Dead_Init();
    void Dead_Exec();
    void Dead_Exit() { m_dead = 0; }
    void DeadEnd_Init();
    void DeadEnd_Exit() { m_dead = 0; }

    NBossStage06::EPhase m_phase;
    int m_arenaPos;
    int m_turning;
    KfRotationWIN m_masterPrev, m_masterCur;
    float m_damageVoiceWait;
    int m_damageVoiceCount;
    int m_damageVoiceOn;
    int m_cancelCount;
    int m_dead;
    float m_deadTimer;
    int m_fired;
    int m_attackReported;
    int m_camTargetKind;  // 0 a point, 1 an offset from a node
    int m_camTargetEnable;
    int m_camTargetNode;
    KfVectorQXGL m_camTarget;
    int m_voiceHandle, m_damageSeHandle;
    CWeaponBase* m_weapon[kSt6WeaponSlots];
    QbMotion* m_materialMotion;  // the bank's
    QbModel* m_materialModel;    // owned, with m_phaseObject
    QbObject3D* m_phaseObject;
    float m_materialFrame, m_materialSpeed;
    CEffect m_effIceRock, m_effBody, m_effBody1, m_effBody2;
    CFollowTail* m_wings;  // owned, m_wingCount of them
    int m_wingCount;
    float m_swingWait;
    CSinSwing m_swing[kSt6Swings];
    int m_breathSlot;  // the breath's blend slot, -1 none
    float m_breathTimer, m_breathStartSpeed;
    StateUtil<CST6BOSSAI> m_breath;
    // The boss whose matrices the node callback is building.
    static CST6BOSSAI* s_callbackOwner;
    StateUtil<CST6BOSSAI> m_action;
    CMotionPlay m_motionPlay;
    float m_actionTimer;
    float m_attackLife;
    // The ice-rock attack's row of roots, wind-up, camera turn and heads past their end.
    const SIceRockRoot* m_iceRockRow;
    int m_iceRockRoots;
    float m_iceRockWindUp;
    float m_cameraTargetStart;
    int m_iceRockReached;
    // The freeze: shake-off time left, the last swing rate, shaking.
    float m_shakeTimer;
    float m_shakeRate;
    int m_shaking;
    CAxe* m_pAxe;  // cleared by the axe when it goes

private:
    void Command(ENEMYSTATEDEF s);
    void ChangeTo();
    void DeadStart(ENEMYSTATEDEF s);
    void BreathStart(float ratio, float speed);
    void Motion(int motion, unsigned blend, int loops);
};

// True without a boss, so the director's waits never hang.
int St6BossAI_IsEmpty();
int St6BossAI_CameraTargetIsEnable();
