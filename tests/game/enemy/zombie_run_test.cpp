// Zombies played end to end with the live managers: a ZN zombie waits, walks in, swipes the
// player once, dies from a head shot with blood, fades and goes, the same way on two runs; a
// throw through the player manager ends in the lynch its type asks for; the type classes enter
// the spawn record's first state.
#include "tests/game/enemy/zombie_run_fixture.h"

#include <cmath>

#include "game/camera/cam_ctrl_mgr.h"
#include "game/combat/player.h"

namespace zakotest {
namespace {

constexpr int kNodeHead = 31;
constexpr int kSwipeCue = 75585;  // the players' sound of damage direction 3
constexpr int kThrowCue = 75660;  // player 0 thrown
constexpr int kImpactCue = 76537;  // a body on the ground, and four more

class ZombieRun : public ZombieRunWorld {
protected:
    // The pixels of a short row about (x, y), folded into one word: a body between the legs
    // of which the single pixel shows the floor still changes it.
    uint32_t Band(int x, int y) const {
        uint32_t h = 0;
        for (int dx = -12; dx <= 12; ++dx) h = h * 31u + Pixel(x + dx, y);
        return h;
    }
    // What one whole life showed besides its trace.
    struct Life {
        std::vector<int> states;  // each state once, in order
        int waitFrames = 0;
        float attackFrom = -1.0f;  // the camera distance as the swipe started
        float hitFrame = -1.0f;    // the swipe's motion frame when the player lost a life
        int lifeLost = 0, swipeSounds = 0, shots = 0, bloodAtDeath = 0;
        int killedAt = -1, removedAt = -1, endAt = -1;
        float alphaBeforeRemoval = 0.0f;
        // The camera shakes as it falls and as it lands: vector y and length.
        float fallShake[2] = {}, impactShake[2] = {};
        int impactSounds = 0;
        // Low on the screen, where the body stands when it waits before the camera, and once gone.
        uint32_t standing = 0, gone = 0;
    };

    Life Run() {
        Life l;
        StartRun();
        CZakoHuman* z = SpawnZako(kRunType, {0, 0, 60, 1});
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        const int life0 = P().life;
        for (int f = 0; f < 1200; ++f) {
            const int life = P().life;
            const bool look = z->state == ZXALL_ATTACK_WAIT && !l.standing;
            Frame(look);
            if (look) {
                l.standing = Band(int(width_ / 2), int(height_) * 9 / 10);
                gl_.SavePng("zombie_run_standing");
            }
            if (!mgr_->m_pZako[0]) {
                l.removedAt = frame_;
                break;
            }
            if (l.states.empty() || l.states.back() != z->state) l.states.push_back(z->state);
            if (z->state == ZXALL_WAIT && l.states.size() == 1) ++l.waitFrames;
            if (z->state == ZXALL_ATTACK && l.attackFrom < 0.0f) l.attackFrom = z->GetDistance();
            if (P().life < life && l.hitFrame < 0.0f) l.hitFrame = z->GetFrameNo();
            // Once it waits for its next turn: a head shot every 3 frames while it lives.
            if (z->state == ZXALL_ATTACK_WAIT && z->hp > 0.0f && frame_ % 3 == 0) {
                KfVectorQXGL head;
                z->GetNodePos(head, kNodeHead);
                Shoot(head);
                ++l.shots;
            }
            const CCamCtrlMgr::CamCtrlWork* cam = pCamCtrlMgr->GetWork();
            if (z->hp <= 0.0f && l.killedAt < 0) {
                l.killedAt = frame_;
                l.bloodAtDeath = Blood();
            }
            if (z->state == ZXALL_DEAD && !l.fallShake[1]) {
                l.fallShake[0] = cam->shakeVector.y;
                l.fallShake[1] = cam->shakeLength;
            }
            if (z->fadeOut && !l.impactShake[1]) {
                l.impactShake[0] = cam->shakeVector.y;
                l.impactShake[1] = cam->shakeLength;
            }
            if (z->mode == ENEMYMODE_END && l.endAt < 0) l.endAt = frame_;
            l.alphaBeforeRemoval = z->drawAlpha;
        }
        Frame(true);
        l.gone = Band(int(width_ / 2), int(height_) * 9 / 10);
        l.lifeLost = life0 - P().life;
        l.swipeSounds = Heard(kSwipeCue);
        for (int c = kImpactCue; c < kImpactCue + 5; ++c) l.impactSounds += Heard(c);
        return l;
    }
};

TEST_F(ZombieRun, AZombieWalksInSwipesOnceDiesFromAHeadShotAndGoesTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Life a = Run();
    const Trace first = trace_;
    EXPECT_GT(first.size(), 400u);
    const std::vector<int> states = {ZXALL_WAIT, ZXALL_APPROACH, ZXALL_ATTACK, ZXALL_APPROACH,
                                     ZXALL_ATTACK_WAIT, ZXALL_DEAD, ZXALL_END};
    EXPECT_EQ(a.states, states);
    EXPECT_GE(a.waitFrames, 36) << "it settles before it walks";
    EXPECT_LT(a.attackFrom, 20.0f) << "attack distance 20";
    EXPECT_GE(a.attackFrom, 17.0f);
    // The manager passes the swipe on to the player in play: one life, direction 3, once, in
    // the first frame at 77.
    EXPECT_EQ(a.lifeLost, 1);
    EXPECT_EQ(a.swipeSounds, 1);
    EXPECT_GE(a.hitFrame, 77.0f);
    EXPECT_LT(a.hitFrame, 78.0f);
    // One head shot through the attack scan kills it and splashes blood; it fades out and goes.
    EXPECT_EQ(a.shots, 1);
    EXPECT_GE(a.bloodAtDeath, 1);
    EXPECT_EQ(a.fallShake[0], 1.0f) << "a head kill";
    EXPECT_EQ(a.fallShake[1], 5.0f);
    EXPECT_EQ(a.impactShake[0], 0.24f) << "the body on the ground";
    EXPECT_EQ(a.impactShake[1], 8.0f);
    EXPECT_EQ(a.impactSounds, 1);
    EXPECT_GT(a.endAt, a.killedAt);
    EXPECT_GT(a.removedAt, a.endAt + 50) << "50 frames in END before it may go";
    EXPECT_EQ(a.alphaBeforeRemoval, -1.0f) << "faded out";
    EXPECT_NE(a.standing, a.gone) << "drawn while it stood before the camera";
    for (const CBloodEffect* b : mgr_->m_pBloodEffect) EXPECT_EQ(b, nullptr) << "the splash has ended";

    const Life b = Run();
    EXPECT_EQ(b.states, a.states);
    ASSERT_EQ(trace_.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(trace_[i] == first[i]) << "the runs part at frame " << first[i].frame;
    EXPECT_EQ(b.standing, a.standing);
}

TEST_F(ZombieRun, AThrowPreparesAndThrowsThePlayersThenLynchesAsItsTypeAsks) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int type;
        float distance;  // from the players, 0 for either of type 0's rows
    };
    for (const Case c : {Case{12, 16.0f}, Case{3, 0.0f}}) {
        SCOPED_TRACE(c.type);
        StartRun();
        CZakoHuman* z = SpawnZako(c.type, {0, 0, 18, 1});
        ASSERT_NE(z, nullptr);
        Frame();
        ASSERT_EQ(mgr_->GetThrowingPermission(z, 1), 1);
        z->SetMode(ENEMYMODE_THROW);
        Frame();
        ASSERT_EQ(z->state, ZXALL_THROW);
        EXPECT_EQ(pPlayerMgr->throwing, 1) << "prepared on entry";
        EXPECT_EQ(CamCtrlMgr_GetCamCtrlMode(), 7);
        EXPECT_LE(pPlayerMgr->throwGraceTimer, 24.0f);
        EXPECT_GT(pPlayerMgr->throwGraceTimer, 22.0f);
        float thrownAt = -1.0f;
        for (int f = 0; f < 200 && z->state == ZXALL_THROW; ++f) {
            Frame();
            if (thrownAt < 0.0f && Heard(kThrowCue)) {
                thrownAt = z->GetFrameNo();
                EXPECT_EQ(pPlayerMgr->landingSoundPending, 1);
                EXPECT_GT(pPlayerMgr->landingSoundTimer, 33.0f) << "35 set with the throw";
            }
        }
        EXPECT_EQ(Heard(kThrowCue), 1);
        EXPECT_GE(thrownAt, 60.0f);
        EXPECT_LT(thrownAt, 61.0f);
        ASSERT_EQ(z->mode, ENEMYMODE_LYNCH);
        EXPECT_EQ(mgr_->m_bThrowing, 0);
        const float d = std::hypot(z->basePos.x, z->basePos.z);
        if (c.distance > 0.0f) {
            EXPECT_FLOAT_EQ(d, c.distance) << "lynch type 5";
            EXPECT_EQ(EnemyMgr_GetNumLynchPerson(), 1);
        } else {
            // Type 0: 16 raised by 1.5 alone, or 14.5 in a group of three.
            const bool alone = EnemyMgr_GetNumLynchPerson() == 1;
            EXPECT_FLOAT_EQ(d, alone ? 16.0f : 14.5f);
            EXPECT_FLOAT_EQ(z->basePos.y, alone ? 1.5f : 0.0f);
        }
    }
}

// A scripted spawn names its first state; the human type classes enter it once built (its Init
// runs), not only from the first frame's Exec.
class ZombieSpawnState : public ZakoWorld {};

TEST_F(ZombieSpawnState, EveryHumanZombieTypeEntersItsSpawnStateWhenBuilt) {
    ZAKO_WORLD_OR_SKIP();
    CEnemyMgr* mgr = static_cast<CEnemyMgr*>(new_EnemyMgr(root_));
    for (int type = 0; type <= 28; ++type) {
        if (type == 25 || type == 26) continue;  // the wall crawlers have no human states
        SCOPED_TRACE(type);
        SEnemyCreateParam p = Spawn(type);
        p.state = ZXALL_NOMOVE;
        ASSERT_EQ(EnemyMgr_CreateZako(&p), 1);
        CEnemyBase* e = mgr->m_pZako[0];
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hajikiType, 8) << "standing still pushes others aside";
        EXPECT_EQ(e->noKillByPart, 1);
        delete e;
    }
    delete mgr;
}

}  // namespace
}  // namespace zakotest
