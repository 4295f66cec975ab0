// The world the grenades and projectiles are tested in, without a window: the generated data
// tree's projectile banks loaded headless, the scene kernel for effect trunks, the game camera
// at a place the test chooses (its control rule frozen), the background and attack-collision
// managers, the enemy manager with effect sets that record which trunks were started, the
// sub-weapon manager, the player manager, and the sound
// manager's cue log. The players are the real ones, held in play (their own frames frozen) and
// read back through their counters. Frames run the task phases as the game's frame does, step 1.0.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/kf_vorn/kf_types.h"
#include "game/combat/hit_msg.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"

class BankRig;
class CAttackColliMgr;
class CAvpDiamante;
class CBgColliMgr;
class CCamCtrlMgr;
class CEnemyMgr;
class CFrameRateMgr;
class CSubWeaponMgr;
class MlTask;
class MlTaskSystem;

inline KfVectorQXGL V(float x, float y, float z) { return {x, y, z, 1.0f}; }

class ProjectileWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pre, Main, Draw, Post and clean-up of the task tree.
    void Frame();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The camera at `eye` looking along -z (or at `target`).
    void PlaceCamera(const KfVectorQXGL& eye);
    void LookAt(const KfVectorQXGL& eye, const KfVectorQXGL& target);
    // An effect set of `trunks` endless trunks (branch 1000 in each) in enemy slot `slot`
    // (player set with slot -1).
    CAvpDiamante* EffectSet(int slot, int trunks);
    // The cues played since the last call.
    std::vector<int> Cues();
    // A floor of `material` at height y (id 0x10000 + n), 400 wide.
    void Floor(float y, int material, int n = 0);
    // A damaging shot message of the player on a part (or a blast with part -1).
    static HitMsgParam Shot(int player, int part = 3);
    // Player i in play with 3 lives, or out of it.
    void InPlay(int i, bool on = true);
    CPlayer& P(int i) { return *players_->players[i]; }
    // What reached player i: its score, the hits counted for it, its lives.
    int Points(int i) { return P(i).stats[0][0]; }
    int Hits(int i) { return P(i).stats[2][0]; }
    int Lives(int i) { return P(i).life; }

    BankRig* rig_ = nullptr;
    CFrameRateMgr* pacer_ = nullptr;
    void* kernel_ = nullptr;
    MlTaskSystem* tasks_ = nullptr;
    MlTask* root_ = nullptr;
    CCamCtrlMgr* cam_ = nullptr;
    CBgColliMgr* bg_ = nullptr;
    CAttackColliMgr* attack_ = nullptr;
    CEnemyMgr* enemies_ = nullptr;
    CSubWeaponMgr* grenades_ = nullptr;
    CPlayerMgr* players_ = nullptr;
    bool ready_ = false;
};
