// The gas-tank zombie (type 8): a heavy zombie that carries a gas tank the players can shoot,
// keeps its distance (55 to 60 from the camera, 30 to 35 once it has come out of a container),
// strikes at arm's length, throws fire balls and plays effects of its own effect set.
#pragma once

#include "framework/zv_collision.h"
#include "game/enemy/zako_zn.h"

class CMissileGasTank;
class UfkTrunk;

class CZN03AAI : public CZakoHumanZN {
public:
    CZN03AAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Leaves the current state through its Exit, kills a tank still carried, deletes the trunks.
    ~CZN03AAI() override;

    int Change_WaitMode() override;
    int Change_WalkMode() override;
    int Change_RunMode() override;
    int Change_BackMode() override;
    int Change_Attack_waitMode() override;
    int Change_AttackMode() override;
    int Change_DamageMode() override;
    int Change_DominoMode() override;
    int Change_DeadMode() override;
    int Change_Dead_bombMode() override;
    int Change_EndMode() override;

    void Post() override;
    void Kill() override;
    void Draw_Extend() override;
    void MainOut_Extend() override;
    void ColliHitMsg(HitMsgParam* hit) override;

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    // ---- moving, waiting and appearing (zn03a.cpp) ----
    void ZN03A_WAIT_Init();
    void ZN03A_WAIT_Exec();
    void ZN03A_WAIT_Exit() {}
    void ZN03A_APPROACH_Init();
    void ZN03A_APPROACH_Exec();
    void ZN03A_APPROACH_Exit() { hajikiType = 1; }
    void ZN03A_ATTACK_WAIT_Init();
    void ZN03A_ATTACK_WAIT_Exec();
    void ZN03A_ATTACK_WAIT_Exit() { hajikiType = 1; }
    void ZN03A_BACKCAMERA_Init();
    void ZN03A_BACKCAMERA_Exec();
    void ZN03A_BACKCAMERA_Exit() { hajikiType = 1; }
    void ZN03A_BACKTURN_Init();
    void ZN03A_BACKTURN_Exec();
    void ZN03A_BACKTURN_Exit() { hajikiType = 1; }
    void ZN03A_RUN_Init();
    void ZN03A_RUN_Exec();
    void ZN03A_RUN_Exit() { hajikiType = 1; }
    void ZN03A_WAIT_CC_Init();
    void ZN03A_WAIT_CC_Exec();
    void ZN03A_WAIT_CC_Exit() {}
    void ZN03A_APPROACH_CC_Init();
    void ZN03A_APPROACH_CC_Exec();
    void ZN03A_APPROACH_CC_Exit() { hajikiType = 1; }
    void ZN03A_ATTACK_WAIT_CC_Init();
    void ZN03A_ATTACK_WAIT_CC_Exec();
    void ZN03A_ATTACK_WAIT_CC_Exit() { hajikiType = 1; }
    void ZN03A_BACKCAMERA_CC_Init();
    void ZN03A_BACKCAMERA_CC_Exec();
    void ZN03A_BACKCAMERA_CC_Exit() { hajikiType = 1; }
    // The container and the two dash-outs share their handlers; the Init reads its motion by
    // the state it enters, the Exec its end by the state it runs.
    void Appear_Init();
    void Appear_Exec();
    void Appear_Exit();
    void ZN03A_TEKKOTSU_WAIT_Init();
    void ZN03A_TEKKOTSU_WAIT_Exec();
    void ZN03A_TEKKOTSU_WAIT_Exit() {}

    // ---- attacks and fire balls (zn03a_attack.cpp) ----
    void ZN03A_ATTACK_Init();
    void ZN03A_ATTACK_Exec();
    void ZN03A_ATTACK3A_Init();
    void ZN03A_ATTACK3A_Exec();
    void ZN03A_ATTACK3A_Exit() { hajikiType = 1; }
    void ZN03A_ATTACK3B_Init();
    void ZN03A_ATTACK3B_Exec();
    void ZN03A_ATTACK_CC_Init();
    void ZN03A_ATTACK_CC_Exec();
    // The attack exit of the blows ATTACK, ATTACK3B and ATTACK_CC.
    void AttackExit();
    // 2A_1 and 2A_2 share their handlers, as do 2B_1 and 2B_2 and 2C_1 and 2C_2, by state.
    void FireWait_Init();
    void FireWait_Exec();
    void FireWait_Exit();
    void FireWindUp_Init();
    void FireWindUp_Exec();
    void FireWindUp_Exit();
    void FireThrow_Init();
    void FireThrow_Exec();
    void FireThrow_Exit();
    void ZN03A_ATTACK2D_2_Init();
    void ZN03A_ATTACK2D_2_Exec();
    void ZN03A_ATTACK2D_2_Exit();
    // One fire ball from the hand at the nearer player's aim point.
    void CreateFireBall();

    // ---- the tank, hits and death (zn03a_tank.cpp) ----
    void ZN03A_END_Init();
    void ZN03A_END_Exec() {}
    void ZN03A_END_Exit() {}
    void ZN03A_DAMAGE_Init();
    void ZN03A_DAMAGE_Exec();
    void ZN03A_DAMAGE_Exit() {}
    void ZN03A_DEAD_Init();
    void ZN03A_DEAD_Exec() { ZXALL_DEAD_Exec(); }
    void ZN03A_DEAD_Exit() {}
    void ZN03A_DEAD_BOMB_Init();
    void ZN03A_DEAD_BOMB_Exec() { ZXALL_DEAD_BOMB_Exec(); }
    void ZN03A_DEAD_BOMB_Exit() { floorTestOn = 1; }
    void ZN03A_DOMINO_Init();
    void ZN03A_DOMINO_Exec();
    void ZN03A_DOMINO_Exit() { ZXALL_DOMINO_Exit(); }

    // The world matrix of node `node` of the current pose (a node outside the pose answers as
    // the root).
    void NodeWorldMatrix(KfMatrixQXGL* out, int node);
    // Starts trunk `number` of the type's effect set as the state trunk, the one before gone;
    // without the set the one before stays. The sound timer goes idle. 1 when one started.
    int StartStateTrunk(int number);

    // The local capsules of the tank: following its own death motion, and on node 27.
    static ZvCollisionCapsule m_CapWithMotion;
    static ZvCollisionCapsule m_CapWithOutMotion;

    int attackVariant;     // 1: the next blow is the two-part one
    float breakHitsLeft;   // hits the breakable part (collision part 31) still takes
    int fireBallSeq1;      // the next ATTACK is fire-ball sequence 1
    int backCamera;        // BACK walks backwards instead of turning
    int fireBallSeq2;      // every ATTACK is fire-ball sequence 2, for good
    int closeRange;        // the close-range set of states, for good
    int tankAttached;      // the tank rides on the zombie
    int fireBallPending;   // the throw state's fire ball is still due
    int tankOffMotion;     // the tank no longer follows the death motion
    // The carried tank; cleared by the tank itself when it goes.
    CMissileGasTank* gasTank;
    float fireBallDelay;   // frames before the wind-up
    UfkTrunk* mainTrunk;   // trunk 4, from the start until it ends
    UfkTrunk* stateTrunk;  // one state's trunk at a time
    float soundTimer;      // counts to the cue 30 frames on; -1 idle
    float prevDistance;    // the distance of the frame before

private:
    // The idle motion: the display variant (with its trunk and cue) from `threshold` up.
    void IdleChoice(float threshold);
    // The band of a distance set: 1 below it, 2 in it, 3 beyond.
    int Band(float d, float low, float high) const { return d < low ? 1 : d < high ? 2 : 3; }
    int AttackGranted();
    // Once per blow at `frame` or later: the players' damage of `kind`.
    void BlowHit(float frame, int kind);
    void BlowStart(int motion, float speed, unsigned blend);
    // The closing value of this frame: the distance change scaled to a 60 Hz second.
    float Closing(float d) const;
    void ClearTankHitProof();
    void TankDetach();
    void DeleteTrunks();
};
