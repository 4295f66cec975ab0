// The players in the stage world.
#include "tests/game/combat/player_world.h"

#include "game/director/mode_ctrl.h"
#include "tools/datatree/datatree.h"

// Puts the player managers on top of the stage world: SetUp writes the banks first, since the
// managers read them, and goes no further if the stage world failed. Play and Step then drive
// single players directly.
void PlayerWorld::Banks() {
    WriteBank(kDtPlayerBank, [](BankWriter* w) { DtPlayerContent(kDtPlayerBank, w); });
}

void PlayerWorld::SetUp() {
    StageWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    Banks();
    NewShootingWorld(root_, &gun_);
}

void PlayerWorld::TearDown() {
    ModeCtrl_SetMainMode(0);
    StageWorld::TearDown();
}

void PlayerWorld::Play(int i) {
    P(i).mode = kPlCharaInit;
    P(i).Main();
    P(i).invincibleTimer = 0;
}

void PlayerWorld::Step(int i) {
    P(i).Pre();
    P(i).Main();
    P(i).Post();
}
