// The enemy manager's kept counts and its walk check against passes over the whole pool, over
// crowds that change between any two queries: flags set and cleared, modes, deaths, zako that
// come and go, the boss, zako put into the pool by hand, enemies outside it, teleports.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_vector.h"
#include "framework/task/ml_task.h"
#include "game/core/frame_rate.h"
#include "game/enemy/enemy_base.h"
#include "game/enemy/enemy_mgr.h"

namespace {

// Clears its pool slot when it goes, as the zombie base does.
struct Member : CEnemyBase {
    Member(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) : CEnemyBase(parent, p), slot_(slot) {}
    ~Member() override {
        if (slot_ && *slot_ == this) *slot_ = nullptr;
    }
    CEnemyBase** slot_;
};
CEnemyBase* MakeMember(MlTask* parent, SEnemyCreateParam* p, CEnemyBase** slot) { return new Member(parent, p, slot); }

constexpr int kBossType = kEnemyFirstBossType;

class EnemyMgrKeptTest : public ::testing::Test {
protected:
    void SetUp() override {
        pacer_.m_frameStep = 1.0f;
        pFrameRateMgr = &pacer_;
        saved_[0] = EnemyFactoryGet(0);
        saved_[1] = EnemyFactoryGet(kBossType);
        EnemyFactoryRegister(0, MakeMember);
        EnemyFactoryRegister(kBossType, MakeMember);
        tasks_ = std::make_unique<MlTaskSystem>();
        root_ = new MlTask(tasks_.get());
        mgr_ = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    }
    void TearDown() override {
        tasks_.reset();
        EnemyFactoryRegister(0, saved_[0]);
        EnemyFactoryRegister(kBossType, saved_[1]);
        pFrameRateMgr = nullptr;
    }
    uint32_t Next() {
        rng_ = rng_ * 1664525u + 1013904223u;
        return rng_ >> 8;
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * float(Next() % 10000) / 10000.0f; }
    CEnemyBase* Create(int slotHint, float x, float z, int type = 0) {
        SEnemyCreateParam p = {};
        p.id = slotHint;
        p.type = type;
        p.basePos[0] = x;
        p.basePos[2] = z;
        p.rot[1] = int(Next() & 0xFFFF);
        return type >= kBossType ? (mgr_->CreateBoss(&p) ? mgr_->m_pBoss : nullptr) : (mgr_->CreateZako(&p), nullptr);
    }

    CFrameRateMgr pacer_;
    EnemyFactoryFunc saved_[2] = {};
    std::unique_ptr<MlTaskSystem> tasks_;
    MlTask* root_ = nullptr;
    CEnemyMgr* mgr_ = nullptr;
    uint32_t rng_ = 12345u;
};

bool Alive(const CEnemyBase* e) { return e && e->hp > 0.0f; }

// The rules' terms by a pass over the pool.
int HeldByPass(const CEnemyMgr& m, int k) {
    if (m.m_pBoss && m.m_pBoss->pushDown && m.m_pBoss->pushDownSlot == k) return 1;
    for (const CEnemyBase* e : m.m_pZako)
        if (Alive(e) && e->pushDown && e->pushDownSlot == k) return 1;
    return 0;
}
int SpecialByPass(const CEnemyMgr& m) {
    if (m.m_pBoss && (m.m_pBoss->pushDownAttack || m.m_pBoss->catching)) return 1;
    for (const CEnemyBase* e : m.m_pZako)
        if (e && ((Alive(e) && e->pushDownAttack) || e->mode == ENEMYMODE_LYNCH || e->catching)) return 1;
    return 0;
}

TEST_F(EnemyMgrKeptTest, KeptCountsMatchAPassOverThePoolAfterEveryChange) {
    constexpr int kSlots = 24;
    for (int i = 0; i < kSlots; i += 2) Create(i, float(i), 0.0f);
    // Enemies outside the pool: their flags never count.
    SEnemyCreateParam outsideParam = {};
    Member* outside = new Member(root_, &outsideParam, nullptr);
    Member* byHand = new Member(root_, &outsideParam, nullptr);
    const ENEMYMODEDEF modes[] = {ENEMYMODE_WAIT, ENEMYMODE_LYNCH, ENEMYMODE_RUN, ENEMYMODE_END};
    int seen[6] = {};
    for (int step = 0; step < 3000; ++step) {
        const int slot = int(Next() % kSlots);
        CEnemyBase* e = mgr_->m_pZako[slot];
        const uint32_t op = Next() % 12;
        if (op == 11) {
            // The boss comes and goes, and carries flags of its own.
            if (!mgr_->m_pBoss)
                Create(-1, 0.0f, 0.0f, kBossType);
            else if (Next() % 3 == 0)
                delete mgr_->m_pBoss;
            else
                e = mgr_->m_pBoss;
        }
        if (op == 10) e = outside;
        if (op == 9) {
            // In and out of the pool by hand (its slot unknown to it).
            int at = -1;
            for (int i = 0; i < kEnemyZakoSlots; ++i)
                if (mgr_->m_pZako[i] == byHand) at = i;
            if (at >= 0)
                mgr_->m_pZako[at] = nullptr;
            else if (!mgr_->m_pZako[slot])
                mgr_->m_pZako[slot] = byHand;
            e = byHand;
        }
        if (!e) {
            Create(slot, float(slot), 0.0f);
            continue;
        }
        const int v = int(Next() % 3);
        switch (Next() % 9) {
        case 0: e->attacking = v; break;
        case 1: e->jumping = v; break;
        case 2: e->catching = v; break;
        case 3: e->pushDown = v; break;
        case 4: e->pushDownAttack = v; break;
        case 5: e->mode = modes[Next() % 4]; break;
        case 6: e->hp = v ? 0.0f : 3.0f; break;
        case 7: e->pushDownSlot = int(Next() % 4) - 1; break;
        default:
            if (e == outside || e == byHand) break;
            if (Next() % 2) {
                // One zako copies another's flags and mode.
                CEnemyBase* o = mgr_->m_pZako[Next() % kSlots];
                if (o) e->pushDown = o->pushDown, e->jumping = o->jumping, e->mode = o->mode;
            } else {
                delete e;  // removed while the frame runs
            }
        }
        const CEnemyMgr::GroupTally t = mgr_->Tally(), r = mgr_->RecountTally();
        const int kept[6] = {t.attackers, t.jumpers, t.catchers, t.pushers, t.pushDownAttackers, t.lynching};
        const int pass[6] = {r.attackers, r.jumpers, r.catchers, r.pushers, r.pushDownAttackers, r.lynching};
        for (int c = 0; c < 6; ++c) {
            ASSERT_EQ(kept[c], pass[c]) << "count " << c << " step " << step;
            if (kept[c] > seen[c]) seen[c] = kept[c];
        }
        for (int k = -1; k <= 2; ++k) ASSERT_EQ(mgr_->PushDownIndexHeld(k), HeldByPass(*mgr_, k)) << k << " " << step;
        ASSERT_EQ(mgr_->IsNowSpecialMode(), SpecialByPass(*mgr_)) << step;
    }
    // The script reached crowds, not just single flags.
    for (int c = 0; c < 6; ++c) EXPECT_GE(seen[c], 3) << c;
    for (CEnemyBase*& z : mgr_->m_pZako)
        if (z == byHand) z = nullptr;
}

}  // namespace
