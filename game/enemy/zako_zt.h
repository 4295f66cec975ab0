// The base of the ZT family, the big human zombies: motions of bank 234, a flinch with a
// 5-frame cool-down, an angry run that also waits for grabs to end, a next attack among throw,
// grab and swipe only, its own stagger, knock-over and deaths with heavier impacts, and its
// appearances through acrylic panels.
#pragma once

#include "game/enemy/zako_human.h"

constexpr int kZTMotionBank = 234;
// At most one flinch in this many frames.
constexpr float kZTFlinchCoolDown = 5.0f;

class CZakoHumanZT : public CZakoHuman {
public:
    CZakoHumanZT(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);

    void ColliHitMsg(HitMsgParam* hit) override;
    void PushDownCancelMsg(unsigned) override { SetMode(ENEMYMODE_WAIT); }
    int GetMyNextAttack() override;

    virtual void SetHitBlend();
    virtual void SetHitBlend_RunJudge();

    int Change_Catch_failureMode() override { return SetState(ZTALL_TSUKAMI_FAILURE, STATELV_NORMAL); }
    int Change_DominoMode() override { return SetState(ZTALL_DOMINO, STATELV_DAMAGE); }
    int Change_DeadMode() override { return SetState(ZTALL_DEAD, STATELV_DEAD); }
    int Change_Dead_bombMode() override { return SetState(ZTALL_DEAD_BOMB, STATELV_DEAD); }
    int Change_Dead_wallMode() override { return SetState(ZTALL_DEAD_WALL, STATELV_DEAD); }

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();
    void ZTALL_TSUKAMI_FAILURE_Init();
    void ZTALL_TSUKAMI_FAILURE_Exec();
    void ZTALL_TSUKAMI_FAILURE_Exit();
    void ZTALL_DEAD_Init();
    void ZTALL_DEAD_Exec();
    void ZTALL_DEAD_Exit() {}
    void ZTALL_DOMINO_Init();
    void ZTALL_DOMINO_Exec();
    void ZTALL_DOMINO_Exit();
    void ZTALL_DEAD_BOMB_Init();
    void ZTALL_DEAD_BOMB_Exec();
    void ZTALL_DEAD_BOMB_Exit() { floorTestOn = 1; }
    // Off a wall the big zombies fly by the other zombies' rows (bank 210) and land as their
    // own blast flight does.
    void ZTALL_DEAD_WALL_Init() { ZXALL_DEAD_WALL_Init(); }
    void ZTALL_DEAD_WALL_Exec();
    void ZTALL_DEAD_WALL_Exit() { ZXALL_DEAD_WALL_Exit(); }
    // Appearances: the four plain break-throughs share their Exec and Exit.
    void ZTALL_APPEAR_ACRYL_L_01_Init() { AppearInit(3); }
    void ZTALL_APPEAR_ACRYL_L_02_Init() { AppearInit(4); }
    void ZTALL_APPEAR_ACRYL_L_03_Init() { AppearInit(5); }
    void ZTALL_APPEAR_ACRYL_R_03_Init() { AppearInit(7); }
    void ZTALL_APPEAR_ACRYL_R_02_Init();
    void ZTALL_APPEAR_ACRYL_R_02_Exec();
    void ZTALL_APPEAR_ACRYL_C_01_Init();
    void ZTALL_APPEAR_ACRYL_C_01_Exec();
    void AppearExec();
    void AppearExit();

protected:
    // The family's reception of a hit through the human receiver: whether a reaction may follow
    // (none for `noReaction`, nor while holding a caught player under armour); the waist twist
    // follows it.
    bool TakeHit(HitMsgParam* hit, bool noReaction);
    // No reaction in the attacking, throwing, beating and grabbing modes or under armour.
    bool NoReactionMode() const;
    // A shot that took the last hit points: the body turns to fall along it, the catch and
    // the throw are let go, the grab flags cleared.
    void KilledByShot(const HitMsgParam* hit);

private:
    void AppearInit(int motion);
};
