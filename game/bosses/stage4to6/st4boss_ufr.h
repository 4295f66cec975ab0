// The stage-4 boss's effect commands: coordinate plays that follow the boss's nodes, one trunk
// of the boss effect set each. The one the boss keeps in its effect-command slot is let go of
// there when its task is destroyed, so the boss never reaches a task that has gone.
#pragma once

#include "game/bosses/common/boss_ufr.h"

constexpr int kSt4BossUfrMode = 0;

template <int Trunk>
class CSt4BossUfr : public CBossUfrCoordinate<Trunk, 0, kSt4BossUfrMode> {
public:
    using CBossUfrCoordinate<Trunk, 0, kSt4BossUfrMode>::CBossUfrCoordinate;
    ~CSt4BossUfr() override;
};

// Clears the boss's effect-command slot when it names `task`.
void St4BossUfrGone(const CUfrCoordinate* task);

template <int Trunk>
CSt4BossUfr<Trunk>::~CSt4BossUfr() {
    St4BossUfrGone(this);
}

BOSS_UFR_CLASS(CST4BOSSUFR_ATK02F, CSt4BossUfr<2>);
BOSS_UFR_CLASS(CST4BOSSUFR_ATK02B, CSt4BossUfr<3>);
BOSS_UFR_CLASS(CST4BOSSUFR_ATK01J, CSt4BossUfr<6>);
BOSS_UFR_CLASS(CST4BOSSUFR_DMG01, CSt4BossUfr<8>);
BOSS_UFR_CLASS(CST4BOSSUFR_WAIT01, CSt4BossUfr<10>);
BOSS_UFR_CLASS(CST4BOSSUFR_WAIT02, CSt4BossUfr<11>);
BOSS_UFR_CLASS(CST4BOSSUFR_SLAVER, CSt4BossUfr<12>);
BOSS_UFR_CLASS(CST4BOSSUFR_EYE, CSt4BossUfr<16>);
