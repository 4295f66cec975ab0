// The standard zombie (type 0 as the enemy manager builds it) played end to end with the live
// managers: it settles, walks in, claws the player once at frame 77, waits for its next turn,
// dies from a head shot and goes, the same way on a second run; a picture of it standing
// before the camera.
#include "tests/game/enemy/zombie_run_fixture.h"

#include "game/enemies/zn/zn00a.h"
#include "game/enemy/enemy_type_class.h"

namespace zakotest {
namespace {

constexpr int kNodeHead = 31;
constexpr int kClawCue = 75585;  // the players' sound of damage kind 3

class Zn00aRun : public ZombieRunWorld {
protected:
    void SetUp() override {
        ZombieRunWorld::SetUp();
        // The fixture's own zombie stands under type 0; the type's class takes it back.
        EnemyFactoryRegister(kRunType, EnemyFactoryMake<CZN00AAI>);
    }
    struct Life {
        std::vector<int> states;  // each state once, in order
        int livesLost = 0, claws = 0, shots = 0;
        float clawFrame = -1.0f, clawFrom = -1.0f;
        int removedAt = -1;
        std::vector<uint32_t> standing, gone;
    };
    // A grid of pixels over the middle of the screen, where the body stands before the camera.
    std::vector<uint32_t> Middle() const {
        std::vector<uint32_t> px;
        for (int y = 3; y <= 9; ++y)
            for (int x = 3; x <= 7; ++x) px.push_back(Pixel(int(width_) * x / 10, int(height_) * y / 10));
        return px;
    }
    static int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    }
    Life Run() {
        Life l;
        StartRun();
        CZakoHuman* z = SpawnZako(kRunType, {0, 0, 60, 1}, ZN00A_WAIT);
        EXPECT_NE(dynamic_cast<CZN00AAI*>(z), nullptr);
        if (!z) return l;
        // It claws rather than grabs or throws.
        z->catchRate = z->throwRate = 0.0f;
        const int life0 = P().life;
        for (int f = 0; f < 1500; ++f) {
            const int life = P().life;
            const bool look = z->state == ZN00A_ATTACK_WAIT && l.standing.empty();
            Frame(look);
            if (look) {
                l.standing = Middle();
                gl_.SavePng("zn00a_run_standing");
            }
            if (!mgr_->m_pZako[0]) {
                l.removedAt = frame_;
                break;
            }
            if (l.states.empty() || l.states.back() != z->state) l.states.push_back(z->state);
            if (z->state == ZN00A_ATTACK && l.clawFrom < 0.0f) l.clawFrom = z->GetDistance();
            if (P().life < life && l.clawFrame < 0.0f) l.clawFrame = z->GetFrameNo();
            if (z->state == ZN00A_ATTACK_WAIT && z->hp > 0.0f && frame_ % 3 == 0) {
                KfVectorQXGL head;
                z->GetNodePos(head, kNodeHead);
                Shoot(head);
                ++l.shots;
            }
        }
        Frame(true);
        l.gone = Middle();
        l.livesLost = life0 - P().life;
        l.claws = Heard(kClawCue);
        return l;
    }
};

TEST_F(Zn00aRun, AStandardZombieWalksInClawsOnceAt77DiesFromAShotAndGoesTheSameWayTwice) {
    ZAKO_WORLD_OR_SKIP();
    const Life a = Run();
    const Trace first = trace_;
    const std::vector<int> states = {ZN00A_WAIT,        ZN00A_APPROACH, ZN00A_ATTACK, ZN00A_APPROACH,
                                     ZN00A_ATTACK_WAIT, ZXALL_DEAD,     ZXALL_END};
    EXPECT_EQ(a.states, states);
    EXPECT_GE(a.clawFrom, 17.0f) << "in the band";
    EXPECT_LT(a.clawFrom, 20.0f);
    EXPECT_EQ(a.livesLost, 1);
    EXPECT_EQ(a.claws, 1);
    EXPECT_GE(a.clawFrame, 77.0f);
    EXPECT_LT(a.clawFrame, 78.0f);
    EXPECT_EQ(a.shots, 1) << "a head shot kills it";
    EXPECT_GT(a.removedAt, 0) << "it fades and goes";
    EXPECT_GE(Differing(a.standing, a.gone), 10) << "drawn while it stood before the camera";

    const Life b = Run();
    EXPECT_EQ(b.states, a.states);
    ASSERT_EQ(trace_.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(trace_[i] == first[i]) << "the runs part at frame " << first[i].frame;
    EXPECT_EQ(b.standing, a.standing);
}

}  // namespace
}  // namespace zakotest
