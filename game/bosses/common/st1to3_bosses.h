// The bosses of stages 1 to 3 (type ids 33 to 35). The stage-1 boss stands in for the real one:
// it wears its cloth rig, keeps ahead of the camera along the arena, asks for each next block,
// takes hits only in the last section of its route (06 or 09: only those leave for the end once
// it is dead), where it opens one cancel window down to half its life, and fades out when its
// hit points are gone. The stage-2 boss has its own file; the stage-3 one is the boss base for now.
#pragma once

#include "game/bosses/common/boss_base.h"
#include "game/bosses/common/st1boss_cloth.h"
#include "game/bosses/common/st1boss_sound.h"
#include "game/bosses/common/st2_boss.h"
#include "game/enemy/enemy_type_class.h"

// How far ahead of the camera the stage-1 boss stands, and what a shot costs it.
constexpr float kSt1BossAhead = 80.0f;
constexpr float kSt1BossShotDamage = 10.0f;
// Its swaying stance: motion 0 of its bank, at half speed.
constexpr int kSt1BossStanceMotion = 0;
constexpr float kSt1BossStanceSpeed = 0.5f;
// The event manager's player word after its killing blow: by the first player, by the second.
constexpr int kSt1BossKilledByFirst = 291, kSt1BossKilledBySecond = 292;
// Where its cancel window ends (a share of its life).
constexpr float kSt1BossCancelLine = 0.5f;

// Its cloth rig and its sound scripts are bases of their own: the sound goes first, then the
// rig, then the boss base.
class CST1BOSSAI : public CBossBase, public CST1BOSSCLOTH, public CST1BOSSSOUND {
public:
    CST1BOSSAI(MlTask* parent, SEnemyCreateParam* param, CEnemyBase** slot);
    ~CST1BOSSAI() override;

    void Main() override;
    void Draw() override;
    void ColliHitMsg(HitMsgParam* hit) override;

    // Nonzero when the stage-1 boss swallows the sub-weapon the player throws now at
    // horizontal aim x (0..1); 0 without the boss.
    static int IsEatSubweapon(float x, int player, int);

    // 1 in the blocks of the last sections, 06 and 09.
    static int IsLastSection(int block);

    int m_bWindowOpened;  // the cancel window of the last section has opened

private:
    void KeepAhead();
};

ENEMY_TYPE_CLASS(CST3BOSSAI, CBossBase);
