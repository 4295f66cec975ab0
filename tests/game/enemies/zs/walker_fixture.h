// The spider types on the ZN base played with the live managers: the crawlers' world with the
// data tree's banks 224 (the side jumper, its effect set 27) and 225 (the hovering creature), their
// hit shapes, and the enemy effect manager.
#pragma once

#include <vector>

#include "tests/game/enemies/zs/crawler_fixture.h"

namespace zakotest {

class WalkerWorld : public CrawlerWorld {
protected:
    void SetUp() override;

    // A run (as ZombieRunWorld's) with the enemy effect manager and the side jumper's effect set.
    void StartWalkerRun(uint64_t seed = 1);
    // A side jumper or a hovering creature through the enemy manager, facing the camera.
    CZS03AAI* Jumper(KfVectorQXGL at, ENEMYSTATEDEF state = ZS03A_WAIT, uint32_t flag = 0, float wait = 0.0f);
    CZS04AAI* Flyer(KfVectorQXGL at, ENEMYSTATEDEF state = ZS04A_WAIT, uint32_t flag = 0);
    // The trunk numbers of the effect players living under `e`.
    static std::vector<int> Trunks(const CEnemyBase* e);
    // Every blend slot of the current motion taken by a motion of bank 227.
    static void FillBlendSlots(CEnemyBase* e);
};

// A run started for each test, the frame step put back to 1 after it.
class WalkerStage : public WalkerWorld {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace zakotest
