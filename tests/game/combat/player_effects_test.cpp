// The players' effect trunks on the data tree's bank 60: the magazine display through shots,
// reloads and refills, the muzzle flash of each shot, the gun's reload and throw branches,
// the damage effect and cue by kind, the bullet marks' bursts and the holes they leave, drawn.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "game/combat/player_effect.h"
#include "game/effects/avp_diamante.h"
#include "tests/game/combat/player_world.h"
#include "tests/support/png_writer.h"
#include "tests/support/test_env.h"
#include "tools/datatree/datatree.h"

namespace {

class PlayerEffects : public PlayerWorld {
protected:
    // The magazine's base and state branches running (the shots' come and go), in id order.
    std::vector<int> Magazine() {
        std::vector<int> on;
        for (int id = 0; id <= 33; ++id)
            if (P().magazineTrunk->IsBranchRunning(id)) on.push_back(id);
        return on;
    }
    // Frames with the trigger held until a shot is fired.
    void ShootOnce() {
        const int before = P().rounds;
        gun_->input[0].trigger = 1;
        for (int f = 0; f < 4 && P().rounds == before; ++f) Step();
        gun_->input[0].trigger = 0;
        ASSERT_EQ(P().rounds, before - 1);
    }
};

using V = std::vector<int>;

TEST_F(PlayerEffects, TheMagazineShowsItsRoundsShotsAndReload) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_NE(PlMgr_GetDiamantePtr(), nullptr);
    Play();
    ASSERT_NE(P().magazineTrunk, nullptr);
    ASSERT_NE(P().weaponTrunk, nullptr);
    EXPECT_EQ(Magazine(), (V{0, 2}));
    ShootOnce();
    // 29 left: state 3 and the first shot's branch; the base and the full state give way.
    EXPECT_EQ(Magazine(), (V{3}));
    EXPECT_TRUE(P().magazineTrunk->IsBranchRunning(41));
    ShootOnce();
    EXPECT_EQ(Magazine(), (V{4}));
    EXPECT_TRUE(P().magazineTrunk->IsBranchRunning(42));
    // Off the screen: the rounds left and the reload.
    gun_->input[0].offScreen = 1;
    Step();
    gun_->input[0].offScreen = 0;
    EXPECT_EQ(Magazine(), (V{4, 33}));
    EXPECT_TRUE(P().weaponTrunk->IsBranchRunning(kWeaponReload));
    ClearCues();
    for (int f = 0; f < 22; ++f) Step();
    EXPECT_EQ(P().rounds, 30);
    EXPECT_EQ(Played(75540), 1) << "the reload's cue, with the magazine shown";
    EXPECT_FALSE(P().weaponTrunk->IsBranchRunning(kWeaponReload)) << "the gun's reload ends with it";
    // Shots wrap through the ten shot branches.
    for (int s = 0; s < 9; ++s) ShootOnce();
    EXPECT_EQ(P().shotCounter, 1);
    EXPECT_TRUE(P().magazineTrunk->IsBranchRunning(41));
    // A refill after damage: the base and the full state again.
    ASSERT_EQ(pPlayerMgr->DamagePlayer(0, 1), 1);
    gun_->input[0].offScreen = 1;
    Step();
    EXPECT_EQ(P().rounds, 30);
    for (int f = 0; f < 10; ++f) Step();
    EXPECT_EQ(Magazine(), (V{0, 2}));
}

TEST_F(PlayerEffects, EachShotStartsAMuzzleFlashThatEndsByItself) {
    STAGE_WORLD_OR_SKIP();
    Play();
    EXPECT_EQ(P().muzzleTrunk, nullptr);
    ShootOnce();
    CTrunk* first = P().muzzleTrunk;
    ASSERT_NE(first, nullptr);
    for (int f = 0; f < int(kDtMuzzleFrames) + 2; ++f) Step();
    EXPECT_EQ(P().muzzleTrunk, nullptr);
}

TEST_F(PlayerEffects, TheThrowBranchRunsWhileTheButtonIsHeldAndStopsWhenCaught) {
    STAGE_WORLD_OR_SKIP();
    Play();
    gun_->input[0].weaponButton = 1;
    Step();
    ASSERT_EQ(P().throwState, 1);
    EXPECT_TRUE(P().weaponTrunk->IsBranchRunning(kWeaponThrow));
    pPlayerMgr->caught = 1;
    Step();
    EXPECT_EQ(P().throwState, 0);
    EXPECT_FALSE(P().weaponTrunk->IsBranchRunning(kWeaponThrow));
}

TEST_F(PlayerEffects, DamagePlaysTheCueAndEffectOfItsKind) {
    STAGE_WORLD_OR_SKIP();
    Play();
    struct Case {
        int kind, cue, trunk;
    };
    // Kinds 0 and 3: a cue, no effect; 19: the cue and effect 24 on branch 0 of one player;
    // 27: nothing; outside the table nothing either, though the hit counts.
    for (const Case& c : {Case{0, 75584, 0}, Case{3, 75585, 0}, Case{19, 75599, 1}, Case{27, -1, 0},
                          Case{39, -1, 0}, Case{-1, -1, 0}}) {
        ClearCues();
        P().UfrRelease();
        P().UfrInit();
        P().invincibleTimer = 0;
        P().life = 5;
        ASSERT_EQ(P().DamagePlayer(c.kind, 0), 1) << c.kind;
        EXPECT_EQ(P().life, 4) << c.kind;
        for (int cue : {75584, 75585, 75599})
            EXPECT_EQ(Played(cue), cue == c.cue ? 1 : 0) << c.kind << " " << cue;
        EXPECT_EQ(P().damageTrunk != nullptr, c.trunk == 1) << c.kind;
        if (c.trunk) {
            EXPECT_TRUE(P().damageTrunk->IsBranchRunning(0)) << c.kind;
        }
    }
    // Two players: each plays its own branch; the trunk goes when it has played.
    Play(1);
    P(0).invincibleTimer = 0;
    ASSERT_EQ(pPlayerMgr->DamagePlayer(2, 20), 1);
    ASSERT_NE(P(0).damageTrunk, nullptr);
    ASSERT_NE(P(1).damageTrunk, nullptr);
    EXPECT_TRUE(P(0).damageTrunk->IsBranchRunning(1));
    EXPECT_FALSE(P(0).damageTrunk->IsBranchRunning(0));
    EXPECT_TRUE(P(1).damageTrunk->IsBranchRunning(2));
    for (int f = 0; f < 32; ++f) Step(0);
    EXPECT_EQ(P(0).damageTrunk, nullptr);
}

TEST_F(PlayerEffects, AMarksBurstEndsAndItsDecalStays) {
    STAGE_WORLD_OR_SKIP();
    const KfVectorQXGL at = {0, 0, -20, 1}, normal = {0, 0, 1, 1};
    CPlayerEffect* mark = PlayerEffectPlace(1, &at, &normal);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(mark->trunk, nullptr);
    EXPECT_EQ(mark->trunkActive, 1);
    EXPECT_EQ(mark->hasModel, 1);
    for (int f = 0; f < int(kDtMarkBurstFrames) + 2; ++f) {
        mark->Main();
        mark->Post();
    }
    EXPECT_EQ(mark->trunk, nullptr);
    EXPECT_EQ(mark->trunkActive, 0);
    EXPECT_NE(mark->model, nullptr);
    EXPECT_FALSE(mark->IsKilled());
}

// Holes in stone, metal and wood side by side before the camera, their bursts over: each a dark
// heart in a lighter torn rim, the material's, that thins out into the background.
TEST_F(PlayerEffects, BulletHolesShowADarkHeartInTheirMaterialsRim) {
    STAGE_WORLD_OR_SKIP();
    struct Case {
        int kind;
        float x;
    };
    const Case kCases[] = {{1, -1.8f}, {3, 0.0f}, {5, 1.8f}};  // stone, metal, wood
    const KfVectorQXGL normal = {0, 0, 1, 1};
    for (const Case& c : kCases) {
        const KfVectorQXGL at = {c.x, 0.0f, -10.0f, 1.0f};  // the camera control's camera at the origin
        CPlayerEffect* mark = PlayerEffectPlace(c.kind, &at, &normal);
        ASSERT_NE(mark, nullptr);
        ASSERT_EQ(mark->hasModel, 1) << c.kind;
        ASSERT_NE(mark->model, nullptr) << c.kind;
    }
    for (int f = 0; f < int(kDtMarkBurstFrames) + 4; ++f) Frame();
    std::vector<uint8_t> rgba(size_t(width_) * height_ * 4);
    glReadPixels(0, 0, GLsizei(width_), GLsizei(height_), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ZvTestWritePng((std::string(ZvTestOutputDir()) + "/bullet_holes.png").c_str(), rgba.data(), int(width_), int(height_));
    auto luma = [this](int x, int y) {
        const uint32_t p = Pixel(x, y);
        return (3 * int(p >> 16) + 6 * int((p >> 8) & 0xFF) + int(p & 0xFF)) / 10;
    };
    // Ten units away at 45 degrees: a unit is a tenth of the view's height over tan 22.5.
    const float unit = float(height_) / (20.0f * 0.41421356f);
    const uint32_t background = Pixel(int(width_) / 2, 40);
    for (const Case& c : kCases) {
        const int cx = int(width_) / 2 + int(std::lround(c.x * unit)), cy = int(height_) / 2;
        // The rim: the brightest of a ring of samples 0.3 to 0.5 units out.
        int rim = 0;
        for (int a = 0; a < 16; ++a)
            for (float r = 0.3f; r <= 0.5f; r += 0.05f) {
                const float t = float(a) * 0.3926991f;
                rim = std::max(rim, luma(cx + int(std::cos(t) * r * unit), cy + int(std::sin(t) * r * unit)));
            }
        EXPECT_LT(luma(cx, cy), 30) << "the heart, kind " << c.kind;
        EXPECT_GT(rim, luma(cx, cy) + 60) << "the rim, kind " << c.kind;
        EXPECT_EQ(Pixel(cx, cy - int(1.2f * unit)), background) << "nothing beyond the hole, kind " << c.kind;
    }
}

class PlayerEffectsWithoutData : public PlayerEffects {
protected:
    void Banks() override {}
};

TEST_F(PlayerEffectsWithoutData, NoTrunksAndPlayGoesOn) {
    STAGE_WORLD_OR_SKIP();
    EXPECT_EQ(PlMgr_GetDiamantePtr(), nullptr);
    Play();
    EXPECT_EQ(P().magazineTrunk, nullptr);
    ShootOnce();
    EXPECT_EQ(P().muzzleTrunk, nullptr);
    gun_->input[0].offScreen = 1;
    for (int f = 0; f < 22; ++f) Step();
    EXPECT_EQ(P().rounds, 30) << "reloaded";
    EXPECT_EQ(Played(75540), 0) << "no magazine shown, no reload cue";
    ASSERT_EQ(P().DamagePlayer(19, 0), 1);
    EXPECT_EQ(P().damageTrunk, nullptr);
    EXPECT_EQ(Played(75599), 1);
    const KfVectorQXGL at = {0, 0, -20, 1}, normal = {0, 0, 1, 1};
    CPlayerEffect* mark = PlayerEffectPlace(1, &at, &normal);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->trunk, nullptr);
}

}  // namespace
