// The small animals played end to end with the live managers, each the same way on a second run:
// the rat scurries, leaps at the screen and bites; the cockroach does the same from the floor of
// the elevator (its own space the world's while no stage-2 arena moves it); the bat hovers and
// swoops at the view. A picture of each in the air, under a stage's lights.
#include "tests/game/enemies/zt/zm_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "game/camera/cam_ctrl_mgr.h"

namespace zakotest {
namespace {

constexpr int kElevatorFloor = 0x30000, kVehicleMaterial = 9;

class ZmRun : public ZmWorld {
protected:
    using Life = RunLife;
    struct Play {
        int type;
        KfVectorQXGL at;
        ENEMYSTATEDEF first;
        std::function<bool(const CZakoSmallAnimal*)> picture;
    };

    std::vector<uint32_t> Middle() const {
        std::vector<uint32_t> px;
        for (unsigned y = 0; y < height_; y += 4)
            for (unsigned x = 0; x < width_; x += 4) px.push_back(Pixel(int(x), int(y)));
        return px;
    }

    Life Run(const Play& p, const char* name) {
        Life l;
        StartRun();
        if (!lit_) LightTheStage();
        P().life = 9;
        pCamCtrlMgr->SetCamCtrlMode(2, 0, 0.0f);
        Frame(true);
        l.empty = Middle();
        CZakoSmallAnimal* z = Animal(p.type, p.at, p.first);
        EXPECT_NE(z, nullptr);
        if (!z) return l;
        const int life0 = P().life;
        bool pictured = false;
        for (int f = 0; f < 600 && P().life == life0; ++f) {
            const bool now = !pictured && p.picture(z);
            Frame(now);
            if (now) {
                l.picture = Middle();
                gl_.SavePng(name);
                pictured = true;
            }
            l.Note(z->state);
        }
        l.livesLost = life0 - P().life;
        return l;
    }

    Life Twice(const Play& p, const std::string& name) {
        const Life a = Run(p, name.c_str());
        const Trace first = trace_;
        const Life b = Run(p, (name + "_again").c_str());
        ExpectSameRun(a, first, b, 20);
        EXPECT_EQ(a.livesLost, 1) << "it strikes the player";
        return a;
    }
};

TEST_F(ZmRun, TheRatScurriesLeapsAtTheScreenAndBites) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({30, {0, 0, 30, 1}, ZM01A_WAIT,
                          [](const CZakoSmallAnimal* z) { return z->state == ZM01A_ATTACK_JUMPING && z->stateTime >= 24.0f; }},
                         "zm_run_30_leap");
    for (int s : {ZM01A_ATTACK_READY, ZM01A_ATTACK_JUMPING, ZM01A_ATTACK_CATCHING}) EXPECT_TRUE(l.Saw(s)) << s;
}

TEST_F(ZmRun, TheCockroachLeapsOffTheElevatorFloorAndBites) {
    ZAKO_WORLD_OR_SKIP();
    // The elevator's floor, which only the rider's tests see, half a unit up: a floor below
    // 0.16 of the rider's space is not one it follows.
    MeshCell floor = BgMeshWriter::Floor(200, 200, 0.5f, kVehicleMaterial);
    Mesh(kElevatorFloor, floor);
    const Life l = Twice({31, {0, 1.0f, 30, 1}, ZM02A_WAIT,
                          [](const CZakoSmallAnimal* z) { return z->state == ZM02A_ATTACK_JUMPING && z->stateTime >= 12.0f; }},
                         "zm_run_31_leap");
    for (int s : {ZM02A_ATTACK_READY, ZM02A_ATTACK_JUMPING, ZM02A_ATTACK_CATCHING}) EXPECT_TRUE(l.Saw(s)) << s;
}

TEST_F(ZmRun, TheBatHoversAndSwoopsAtTheView) {
    ZAKO_WORLD_OR_SKIP();
    const Life l = Twice({32, {0, 10, 30, 1}, ZM03A_WAIT,
                          [](const CZakoSmallAnimal* z) { return z->state == ZM03A_ATTACK && z->stateTime >= 60.0f; }},
                         "zm_run_32_swoop");
    for (int s : {ZM03A_WAIT, ZM03A_ATTACK}) EXPECT_TRUE(l.Saw(s)) << s;
}

}  // namespace
}  // namespace zakotest
