// The leaping zombie on the zombies' run world with its bank 188 as the data tree writes it: alone
// with one player it crawls in and leaps at the screen to claw both players at frame 45, coming
// down where the camera looks, the same way twice and drawn in the air; a catch leap of no length
// flies one frame and, refused, is thrown off; the scripted branch shortens its reach and blows it
// off, as does a caught player breaking free; its deaths by how it was killed, the splat before
// the screen and the flight that never lands; shots while it leaps do not flinch it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/combat/hit_shape.h"
#include "game/core/data_mgr.h"
#include "game/enemies/zt/zh05a.h"
#include "tests/game/enemy/zombie_run_fixture.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/zh05.h"
#include "tools/datatree/zombie_pose.h"

namespace zakotest {
namespace {

constexpr int kType = 18;

std::vector<uint8_t> NoLengthCatchLeap(int entry) {
    if (entry != 16) return DtZh05Motion(entry);
    return dtpose::Write(0.0f, {dtpose::HipsTrack(0.0f, 1.5f, 0.0f)});
}

class Zh05 : public ZombieRunWorld {
protected:
    void SetUp() override {
        ZombieRunWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        Bank(DtZh05Motion);
    }
    void Bank(std::vector<uint8_t> (*motion)(int)) {
        // The zombies' world holds a small bank 188 of its own: this one takes its place.
        BankRig::Free(kDtZh05Bank, 1);
        BankRig::FrameEnd();
        WriteBank(kDtZh05Bank, [motion](BankWriter* w) { DtZh05Bank(w, motion); });
        ASSERT_NE(DataMgr_GetData(kDtZh05Bank, kDtZh05Shapes), nullptr);
        CCollisionFileManage::Create(kDtZh05Bank, kDtZh05Shapes, kType);
    }
    CZH05AAI* Make(float ahead, ENEMYSTATEDEF state, float height = 0.0f, int id = 1) {
        CZH05AAI* z = dynamic_cast<CZH05AAI*>(SpawnZako(kType, {0, height, ahead, 1}, state));
        if (z) z->spawnId = id;
        return z;
    }
    // Where a leap aims: `ahead` in front of the camera along its view.
    static KfVectorQXGL Aim(float ahead) { return {0.0f, kHipsHeight, ahead, 1.0f}; }
};

TEST_F(Zh05, AloneItCrawlsInLeapsAtTheScreenAndClawsBothPlayersTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    struct Life {
        std::vector<int> states;
        std::vector<int> variants;
        KfVectorQXGL struck = {0, 0, 0, 0};
        float strikeFrame = 0.0f;
        int livesLost = 0;
    };
    auto run = [this](const char* picture) {
        Life l;
        StartRun();
        if (!lit_) LightTheStage();
        P().life = 9;
        CZH05AAI* z = Make(56.0f, ZH05A_WAIT);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        const int life0 = P().life;
        bool pictured = false, crawling = false;
        for (int f = 0; f < 600 && P().life == life0; ++f) {
            const bool now = !pictured && z->state == ZH05A_ATTACK && z->leaping && z->GetFrameNo() >= 8.0f;
            const bool crawl = !crawling && z->state == ZH05A_APPROACH && z->stateTime >= 20.0f;
            const int strikeBefore = z->strikeDone;
            Frame(now || crawl);
            if (now) {
                gl_.SavePng(picture);
                pictured = true;
            }
            if (crawl) {
                gl_.SavePng((std::string(picture) + "_crawl").c_str());
                crawling = true;
            }
            if (l.states.empty() || l.states.back() != z->state) l.states.push_back(z->state);
            if (z->state == ZH05A_ATTACK) l.variants.push_back(z->attackStep);
            if (!strikeBefore && z->strikeDone && z->state == ZH05A_ATTACK) {
                z->GetPos(l.struck);
                l.strikeFrame = z->GetFrameNo();
            }
        }
        EXPECT_TRUE(pictured);
        l.livesLost = life0 - P().life;
        return l;
    };
    const Life a = run("zh05_leap");
    const Trace first = trace_;
    const Life b = run("zh05_leap_again");
    EXPECT_EQ(b.states, a.states);
    ASSERT_EQ(trace_.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        if (!(trace_[i] == first[i])) {
            ADD_FAILURE() << "the runs part at frame " << first[i].frame;
            break;
        }
    EXPECT_EQ(a.livesLost, 1);
    EXPECT_EQ(a.states.front(), ZH05A_WAIT);
    EXPECT_EQ(std::count(a.states.begin(), a.states.end(), int(ZH05A_APPROACH)), 1) << "it crawls in first";
    ASSERT_FALSE(a.variants.empty());
    for (int v : a.variants) EXPECT_EQ(v, 1) << "one player: the variant that claws both";
    EXPECT_GE(a.strikeFrame, 45.0f);
    EXPECT_LT(a.strikeFrame, 46.0f);
    // It comes down ten in front of the camera, however far it leapt from.
    const KfVectorQXGL aim = Aim(10.0f);
    EXPECT_NEAR(a.struck.x, aim.x, 0.5f);
    EXPECT_NEAR(a.struck.z, aim.z, 1.0f);
    // Its hips stand above the point it comes down on.
    EXPECT_GT(a.struck.y, aim.y - 1.0f);
    EXPECT_LT(a.struck.y, aim.y + 4.0f);
}

TEST_F(Zh05, ACatchLeapOfNoLengthFliesToItsAimInOneFrame) {
    ZAKO_WORLD_OR_SKIP();
    Bank(NoLengthCatchLeap);
    StartRun();
    CZH05AAI* z = Make(30.0f, ZH05A_WAIT);
    ASSERT_NE(z, nullptr);
    z->SetState(ZH05A_TSUKAMI_JUMP, STATELV_CATCH);
    Tick();
    for (int f = 0; f < 200 && z->attackStep == 0 && z->state == ZH05A_TSUKAMI_JUMP; ++f) Tick();
    ASSERT_EQ(z->attackStep, 1) << "the wind-up ended and the leap began";
    ASSERT_EQ(z->GetNowFrameLength(), 0.0f);
    EXPECT_TRUE(std::isfinite(z->leapVel.x) && std::isfinite(z->leapVel.y) && std::isfinite(z->leapVel.z));
    Tick();
    KfVectorQXGL at;
    z->GetPos(at);
    const KfVectorQXGL aim = Aim(8.0f);
    EXPECT_NEAR(at.x, aim.x, 0.01f);
    EXPECT_NEAR(at.z, aim.z, 0.01f);
    // The height is its hips', which the new motion sets.
    EXPECT_NEAR(at.y, aim.y, 3.0f);
    // No catch was granted: refused at the leap's end, it is thrown off.
    Tick();
    EXPECT_EQ(z->state, ZH05A_TSUKAMI_FAILURE);
}

TEST_F(Zh05, TheBranchShortensItsReachAndBlowsItOffAfter187Frames) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZH05AAI* plain = Make(60.0f, ZH05A_WAIT, 0.0f, 7);
    CZH05AAI* z = Make(60.0f, ZH05A_WAIT, 0.0f, 164);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(plain->GetGachaLimitTime(), 158.0f);
    EXPECT_EQ(z->GetGachaLimitTime(), 187.0f);
    EXPECT_EQ(z->GetAttackDist(), 50.0f);
    ASSERT_EQ(z->SetState(ZH05A_0301BUNKI_B, STATELV_CATCH), 1);
    Tick();
    EXPECT_NEAR(z->GetAttackDist(), 30.0f, 1e-4f);
    int frames = 0;
    while (z->state == ZH05A_0301BUNKI_B && frames < 400) {
        Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 187, 2);
    EXPECT_EQ(z->state, ZH05A_0301BUNKI_END);
    EXPECT_EQ(z->rot.y, 0);
    while (z->state == ZH05A_0301BUNKI_END && frames < 800) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(z->state, ZH05A_BACKCAMERA) << "blown off, it lands and backs away";
    // A player breaking free blows the branch's zombie off, any other falls off.
    z->ReleaseCatchMsg();
    plain->ReleaseCatchMsg();
    Tick();
    EXPECT_EQ(z->state, ZH05A_0301BUNKI_END);
    EXPECT_EQ(plain->state, ZH05A_TSUKAMI_FAILURE);
}

TEST_F(Zh05, ItsDeathsFlyByHowAndWhereItWasKilled) {
    ZAKO_WORLD_OR_SKIP();
    struct Case {
        int node;
        float height;  // of its base; its hips stand 1.5 higher
        bool high;     // the high flights 36 and 38
    };
    // Display node 6 is the chest; -1 a blast.
    const Case cases[] = {{6, 0.0f, false}, {-1, 0.0f, true}, {6, 1.0f, true}, {6, 0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node * 10 + int(c.height));
        StartRun();
        CZH05AAI* z = Make(40.0f, ZH05A_WAIT, c.height);
        ASSERT_NE(z, nullptr);
        // Floating where the test put it: no floor snap before the kill.
        z->floorTestOn = 0;
        Ticks(3);
        z->hp = 1.0f;
        HitMsgParam h = Hit(c.node, 0, 0, 1);
        z->ColliHitMsg(&h);
        ASSERT_EQ(z->hp, 0.0f);
        Tick();
        ASSERT_TRUE(z->state == ZH05A_DEAD || z->state == ZH05A_DEAD_BOMB) << z->state;
        EXPECT_EQ(z->deathVariant >= 2, c.high) << z->deathVariant;
        const float margins[4] = {4.8343f, 0.6522f, 6.3845f, 1.3183f};
        EXPECT_FLOAT_EQ(z->landingOffset, margins[z->deathVariant]);
        EXPECT_EQ(z->m_motionNo, 32 + 2 * z->deathVariant);
    }
}

TEST_F(Zh05, WithinTwelveAndAHalfOfTheScreenTheBodySplatsAndDropsFromFlightTimeTwelve) {
    ZAKO_WORLD_OR_SKIP();
    StartRun();
    CZH05AAI* z = Make(9.0f, ZH05A_WAIT, kHipsHeight - 2.0f);
    ASSERT_NE(z, nullptr);
    z->floorTestOn = 0;
    Ticks(3);
    z->hp = 1.0f;
    HitMsgParam h = Hit(-1, 0, 0, 1);
    z->ColliHitMsg(&h);
    for (int f = 0; f < 3 && z->state != ZH05A_DEAD_WALL; ++f) Tick();
    ASSERT_EQ(z->state, ZH05A_DEAD_WALL);
    EXPECT_EQ(z->blastVelocity.x, 0.0f);
    EXPECT_EQ(z->blastVelocity.y, 0.0f);
    EXPECT_EQ(z->blastVelocity.z, 0.0f);
    EXPECT_GE(z->fallTime, 12.0f);
    EXPECT_LT(z->fallTime, 14.0f);
}

TEST_F(Zh05, AFlightThatNeverLandsEndsAfter150FramesOr120AfterASplat) {
    ZAKO_WORLD_OR_SKIP();
    for (ENEMYMODEDEF flight : {ENEMYMODE_DEAD_BOMB, ENEMYMODE_DEAD_WALL}) {
        SCOPED_TRACE(flight);
        StartRun();
        // Far off the floor's edge: nothing below.
        CZH05AAI* z = Make(500.0f, ZH05A_WAIT, 50.0f);
        ASSERT_NE(z, nullptr);
        z->hp = 0.0f;
        z->wallHit = 0;
        z->SetMode(flight);
        z->blastVelocity = {0, 0, 0.01f, 1};
        int frames = 0;
        while (z->mode != ENEMYMODE_END && frames < 400) {
            Tick();
            ++frames;
        }
        EXPECT_NEAR(frames, flight == ENEMYMODE_DEAD_BOMB ? 151 : 121, 1);
    }
}

TEST_F(Zh05, ShotsWhileItLeapsDoNotFlinchItButOnTheGroundThey) {
    ZAKO_WORLD_OR_SKIP();
    for (ENEMYMODEDEF m : {ENEMYMODE_WAIT, ENEMYMODE_ATTACK}) {
        SCOPED_TRACE(m);
        StartRun();
        CZH05AAI* z = Make(40.0f, ZH05A_WAIT);
        ASSERT_NE(z, nullptr);
        Ticks(3);
        z->SetMode(m);
        Tick();
        ASSERT_EQ(z->mode, m);
        z->hp = z->hpMax = 1000.0f;
        z->damageReaction = 1;
        HitMsgParam h = Hit(6, 0, 0, 1);
        z->ColliHitMsg(&h);
        int blends = 0;
        for (const auto& b : z->m_current.blend) blends += b.motion != nullptr;
        EXPECT_EQ(blends, m == ENEMYMODE_ATTACK ? 0 : 1);
        EXPECT_NE(z->mode, ENEMYMODE_RUN) << "with no dash rate it never runs";
    }
}

}  // namespace
}  // namespace zakotest
