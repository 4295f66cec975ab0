// The water zombie (type 5) and its two variants 6 and 7, which differ only by their data rows and
// display bank: the walk, claw and grab cycle with an attack pattern of its own, wading and
// striking from the water with splashes, rising through a surface or out of the water, jumping out
// of a dustbox and riding a steel frame. Its display models play material motions; type 5 carries
// an effect that follows its model.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/enemy/zako_zn.h"

class CEffectPlayer;
class CTrunk;
class QbModel;
class QbMotion;

class CZN02AAI : public CZakoHumanZN {
public:
    CZN02AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit, then deletes the splash and the display models.
    ~CZN02AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_CatchMode() override;
    int Change_DeadMode() override;

    void Post() override;
    void Kill() override;
    void Draw_Extend() override;
    void Main_Extend() override;
    void GetCenterPos(KfVectorQXGL& pos) override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // Starts trunk `trunk` of effect set 5 as the splash, in place of the one before, at the draw
    // matrix; nothing without the set's data. 1 when it started.
    int StartSplash(int trunk);
    // The attack pattern: 3 (the jump grab) when the zombie would grab, else 0; one draw in ten
    // gives the long grab 2 unless the zombie came up near the surface.
    void ChooseAttackPattern();
    void ChooseIdleMotion() { StartIdle(DrawIdle()); }
    // The idle's two integer draws: 0 to 2 the type's own idles, 3 (one in seven) the shared one;
    // and its start with a random start.
    int DrawIdle();
    void StartIdle(int k);
    // The idle of the holding-still, ambush and steel-frame states (no shared idle).
    void PlainIdleMotion();
    void ChooseRunMotion();
    // In the attack band: the jump grab for pattern 3, else the attack when the own delay is clear
    // and the token is granted; otherwise waiting for the turn.
    void AttackDecision();
    // The attack distance of the current pattern.
    float AttackDistance() const;

    // ---- death (zn02a.cpp) ----
    void ZN02A_DEAD_Init();
    void ZN02A_DEAD_Exec() { ZXALL_DEAD_Exec(); }
    void ZN02A_DEAD_Exit() {}
    void ZN02A_DEAD_BOMB_Init();
    void ZN02A_DEAD_BOMB_Exec() { ZXALL_DEAD_BOMB_Exec(); }
    void ZN02A_DEAD_BOMB_Exit();

    // ---- land states (zn02a_land.cpp) ----
    void ZN02A_WAIT_Init() { ChooseIdleMotion(); }
    void ZN02A_WAIT_Exec();
    void ZN02A_WAIT_Exit() { ReleaseUnlessGrabbing(); }
    void ZN02A_APPROACH_Init();
    void ZN02A_APPROACH_Exec();
    void ZN02A_APPROACH_Exit();
    void ZN02A_BACKCAMERA_Init();
    void ZN02A_BACKCAMERA_Exec();
    void ZN02A_BACKCAMERA_Exit();
    void ZN02A_ATTACK_WAIT_Init();
    void ZN02A_ATTACK_WAIT_Exec();
    void ZN02A_ATTACK_WAIT_Exit();
    void ZN02A_ATTACK_Init();
    void ZN02A_ATTACK_Exec();
    void ZN02A_ATTACK_Exit();
    void ZN02A_RUN_Init();
    void ZN02A_RUN_Exec();
    void ZN02A_RUN_Exit();
    void ZN02A_TSUKAMI_JUMP_Init();
    void ZN02A_TSUKAMI_JUMP_Exec();
    void ZN02A_TSUKAMI_JUMP_Exit();
    void ZN02A_TSUKAMI_Init();
    void ZN02A_TSUKAMI_Exec();
    void ZN02A_TSUKAMI_Exit();
    void ZN02A_SURPRISE_TSUKAMI_Init();
    void ZN02A_SURPRISE_TSUKAMI_Exec();
    void ZN02A_SURPRISE_TSUKAMI_Exit() {}
    void ZN02A_RUN_TSUKAMI_Init();
    void ZN02A_RUN_TSUKAMI_Exec();
    void ZN02A_RUN_TSUKAMI_Exit();
    void ZN02A_RUN_ATTACK_Init();
    void ZN02A_RUN_ATTACK_Exec();
    void ZN02A_RUN_ATTACK_Exit() { ZN02A_RUN_TSUKAMI_Exit(); }
    void ZN02A_NOMOVE_Init();
    void ZN02A_NOMOVE_Exec();
    void ZN02A_NOMOVE_Exit();
    void ZN02A_MACHIBUSE_Init();
    void ZN02A_MACHIBUSE_Exec();
    void ZN02A_MACHIBUSE_Exit();

    // ---- water and appearance states (zn02a_water.cpp) ----
    void ZN02A_WAIT_WATER_Init();
    void ZN02A_WAIT_WATER_Exec();
    void ZN02A_WAIT_WATER_Exit() { camWeight = 1.0f; }
    void ZN02A_APPROACH_WATER_Init();
    void ZN02A_APPROACH_WATER_Exec();
    void ZN02A_APPROACH_WATER_Exit() { WaterExit(); }
    void ZN02A_ATTACK_WAIT_WATER_Init();
    void ZN02A_ATTACK_WAIT_WATER_Exec();
    void ZN02A_ATTACK_WAIT_WATER_Exit() { WaterExit(); }
    void ZN02A_ATTACK_WATER_Init();
    void ZN02A_ATTACK_WATER_Exec();
    void ZN02A_ATTACK_WATER_Exit();
    void ZN02A_BACKCAMERA_WATER_Init();
    void ZN02A_BACKCAMERA_WATER_Exec();
    void ZN02A_BACKCAMERA_WATER_Exit() { WaterExit(); }
    // The six surfacings share their handlers; the Init reads its motion and splash by state.
    void Surface_Init();
    void Surface_Exec();
    void Surface_Exit();
    // Rising out of the water (189-191) and appearing beside the camera (193, 194).
    void Rise_Init();
    void Rise_Exec();
    void Rise_Exit();
    void ZN02A_APPEAR_FRONT_Init();
    void ZN02A_APPEAR_FRONT_Exec();
    void ZN02A_TEKKOTSU_Init();
    void ZN02A_TEKKOTSU_Exec();
    void ZN02A_TEKKOTSU_Exit();
    void ZN02A_TEKKOTSU_RUN_Init();
    void ZN02A_TEKKOTSU_RUN_Exec();
    void ZN02A_TEKKOTSU_RUN_Exit();
    void ZN02A_APPEAR_DUSTBOX_Init();
    void ZN02A_APPEAR_DUSTBOX_Exec();
    void ZN02A_APPEAR_DUSTBOX_Exit();
    void ZN02A_APPEAR_DUSTBOX_WALK_Init();
    void ZN02A_APPEAR_DUSTBOX_WALK_Exec();
    void ZN02A_APPEAR_DUSTBOX_WALK_Exit() { Rise_Exit(); }

    // The effect that rides on type 5's model; the player clears it when it ends.
    CEffectPlayer* m_pCoordEffect;
    CTrunk* m_pSplashTrunk;
    KfMatrixQXGL m_SplashMatrix;
    int m_nAttackPattern;
    float m_fAttackWait;
    int m_bInWater;
    int m_bNearSurface;
    float m_fMaterialFrame;
    QbModel* m_pDispModel[3];
    QbMotion* m_pMaterialMotion[3];
    QbModel* m_pDispModel3;
    QbMotion* m_pMaterialMotion3;

    // What the zombie owns besides its tasks: the splash trunk and the display models; the
    // following effect is told to forget it.
    void ReleaseOwned();

private:
    // Builds display objects 0 to 3 on material-motion models of the type's display bank.
    void BuildDisplayModels(int typeId);
    void DeleteSplash();
    void KillCoordEffect();
    // ReleaseCatch unless the zombie goes on to its grab jump.
    void ReleaseUnlessGrabbing();
    // The run delay's freeze of the dustbox states: held at the current frame once, let go when the
    // state timer reaches the delay.
    void DustboxFreeze();
    // Holds the motion at its current frame.
    void Freeze() {
        m_paused = 1;
        SetFrameNo(GetFrameNo());
    }
    void WaterExit();
    // The water band [45, 47): the attack when the own delay is clear, the camera faces the zombie
    // and the token is granted, else waiting for the turn.
    void WaterAttackDecision();
};

class CZN02BAI : public CZN02AAI {
public:
    CZN02BAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN02BAI() override;
};

class CZN02CAI : public CZN02AAI {
public:
    CZN02CAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CZN02CAI() override;
};
