// The small-animal base of the types 30 to 32: one body sphere pushed out of the walls, a snap
// onto the floor below, a point-like hit capsule, a kill at the first shot, the blast flight and
// the splat against a wall or the screen, a reflection, and the hooks through which a type lives
// in the moving frame of the floor it rides (an elevator's). The types bring their own states.
#pragma once

#include "framework/kf_vorn/kf_types.h"
#include "game/enemy/zako_base.h"
#include "game/stage/bg_colli_mgr.h"

class CZakoSmallAnimal : public CZakoBase {
public:
    CZakoSmallAnimal(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    // Lets go of its shadow copy.
    ~CZakoSmallAnimal() override;

    void Main() override;
    void MainOut() override;
    void Draw() override;
    void GetPos(KfVectorQXGL& out) override { GetBasePos(out); }
    void SetPosQuick(KfVectorQXGL& pos) override { SetBasePosQuick(pos); }
    int ConvertPlusRot(int a) override { return a; }
    void FirstApproach(KfVectorQXGL*) override {}
    // Whether the centre projects into the game screen (the radius is not used).
    int IsInScreen(float radius) override;
    int GetNodeName(int node) override { return node == -1 ? 1 : 0; }
    int GetBloodLevel(int) override { return bloodLevel; }
    void SetCapsule() override;
    int Change_Dead_bombMode() override;
    int Change_Dead_wallMode() override;
    int Change_EndMode() override;
    int IsBgColiEnable() override { return bgColiEnable; }
    int IsInWater() override { return 0; }
    float GetFloorHeight(unsigned force) override;
    void PlayDeadSound() override {}
    void AddDeadPoint(HitMsgParam* hit) override;
    int GetMyNextAttack() override;

    // A type that rides a moving frame maps `v` from the frame to the world (`back` 0) or from
    // the world to the frame (`back` 1); the ground is the world.
    virtual void TranslateNorimonoVector(KfVectorQXGL& v, int back);
    using CEnemyBase::SetPos;
    virtual void SetPos(KfVectorQXGL& v) { SetBasePos(v); }
    // 1 while a jump attack runs, with its landing point in `target`; none in the base.
    virtual int IsJumpAttack(KfVectorQXGL*) { return 0; }

    const CEnemyStateTable& GetStateTable() const override;
    static const CEnemyStateTable& StateTable();

    void ZMALL_DEAD_BOMB_Init();
    void ZMALL_DEAD_BOMB_Exec();
    void ZMALL_DEAD_BOMB_Exit();
    void ZMALL_DEAD_WALL_Init();
    void ZMALL_DEAD_WALL_Exec();
    void ZMALL_DEAD_WALL_Exit() { floorFollow = 1; }
    void ZMALL_END_Init();
    void ZMALL_END_Exec() {}
    void ZMALL_END_Exit() {}

    // The alive timer has reached the start time and the enemy is not held.
    bool Active() const { return lifeTime >= turnStartTime && !turnLock; }
    // One squash cue (of five), and the faint shake that goes with it.
    static void SquashCue();
    static void SquashShake();
    // The camera shake of a death, (0, `amount`, 0) for `frames`.
    static void Shake(float amount, float frames);
    // A landing where the blast and splat flights land.
    void LandingFrame();
    // One frame of a fall under `gravity` a frame squared, drifting `back` a frame step against
    // its facing; true, set on the height its leap began at, once it is down there.
    bool FallFrame(float gravity, float back);
    // The drop after a bite: the fall, and mode WAIT once down.
    void DropBackFrame(float gravity, float back) {
        if (FallFrame(gravity, back)) SetMode(ENEMYMODE_WAIT);
    }
    // A bite of attack kind `kind` on the player in reach, felt only when the animal has been
    // longer in view than out of it and is in view now.
    void Bite(int kind);
    // A death's start: the camera shake, the corpse fade, the squash and the death effect.
    void DeathStart();

    int bgColiEnable;
    int floorFollow;
    int stageGround;  // 0: the body lives on a vehicle floor (collision kind 5, kept on it)
    int airborne;
    int sphereWallHit;
    int wallSlide;
    KfVectorQXGL sphereWallNormal;
    float appearDelay;
    float timeInScreen;
    float timeOffScreen;
    int landed;
    // The leap at the screen: where it began and where it lands; the velocity of a fall.
    KfVectorQXGL jumpStart;
    KfVectorQXGL jumpTarget;
    KfVectorQXGL fallVel;

private:
    void PushOutOfWalls();
    void SnapToFloor();
    // One frame of the blast flight (`splat` 0) or of the drop after a splat.
    void FlightFrame(bool splat);
    eColOrder Order() const;
};
