// The spider types on the ZN base played with the live managers.
#include "tests/game/enemies/zs/walker_fixture.h"

#include "game/combat/hit_shape.h"
#include "game/core/frame_rate.h"
#include "game/effects/effect_player.h"
#include "game/enemy/blood_effect.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler.h"

namespace zakotest {

namespace {
// Extends the crawlers' world with the jumper and the flyer, and gives tests ways to spawn them
// and inspect their effects. WalkerWorld only loads banks and shapes, leaving the test to call
// StartWalkerRun before spawning; WalkerStage makes that call in its own SetUp. The type numbers
// double as the ids under which the hit shapes are registered and found.
constexpr int kJumperType = 27, kFlyerType = 28, kJumperSet = 27, kCommonBank = 227;
}  // namespace

void WalkerWorld::SetUp() {
    CrawlerWorld::SetUp();
    if (!ready_ || HasFailure()) return;
    for (int bank : {kDtJumperBank, kDtFlyerBank}) WriteBank(bank, [bank](BankWriter* w) { DtCrawlerContent(bank, w); });
    CCollisionFileManage::Create(kDtJumperBank, kDtJumperShapes, kJumperType);
    CCollisionFileManage::Create(kDtFlyerBank, kDtFlyerShapes, kFlyerType);
    ASSERT_NE(CCollisionFileManage::Find(kJumperType), nullptr);
    ASSERT_NE(CCollisionFileManage::Find(kFlyerType), nullptr);
}

void WalkerWorld::StartWalkerRun(uint64_t seed) {
    // Comes first, since the effect manager is created under run_.
    StartRun(seed);
    new_EnemyEffectMgr(run_);
    ASSERT_EQ(EnemyMgr_SetDiamante(kJumperSet, kDtJumperBank, kDtJumperEffects, kDtJumperEffectResources), 1);
}

void WalkerStage::SetUp() {
    WalkerWorld::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure is checked
    // again here.
    if (!ready_ || HasFailure()) return;
    StartWalkerRun();
}

void WalkerStage::TearDown() {
    // The pointer is tested because SetUp may have returned before a run was started.
    if (pFrameRateMgr) pFrameRateMgr->m_frameStep = 1.0f;
    WalkerWorld::TearDown();
}

CZS03AAI* WalkerWorld::Jumper(KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag, float wait) {
    // The cast is unchecked, so kJumperType must stay the type that creates a CZS03AAI.
    return static_cast<CZS03AAI*>(SpawnZako(kJumperType, at, state, flag, wait));
}

CZS04AAI* WalkerWorld::Flyer(KfVectorQXGL at, ENEMYSTATEDEF state, uint32_t flag) {
    return static_cast<CZS04AAI*>(SpawnZako(kFlyerType, at, state, flag));
}

std::vector<int> WalkerWorld::Trunks(const CEnemyBase* e) {
    std::vector<int> trunks;
    // Walks direct children only, passing over killed players that are still linked.
    for (const MlTask* t = e->m_child; t; t = t->m_next)
        if (const CEffectPlayer* p = dynamic_cast<const CEffectPlayer*>(t))
            if (!t->IsKilled()) trunks.push_back(p->m_TrunkNo);
    return trunks;
}

void WalkerWorld::FillBlendSlots(CEnemyBase* e) {
    for (int i = 0; i < kMotionBlendSlots; ++i) e->StartBlendMotion(kCommonBank, kDtCommonFlinchFirst);
}

}  // namespace zakotest
