// The players' HUD on the data tree's bank 61 (wide banks: the world is 1280 x 768): the life,
// stock and reload displays, the damage overlays by kind and player count, the pop-ups, the
// struggle display that makes the gauge ready, the hold display, a frame drawn under the
// headless display, every element within the screen, and play without the bank.
#include <GL/gl.h>

#include "game/combat/player_hud.h"
#include "game/director/credit_mgr.h"
#include "tests/game/combat/player_world.h"
#include "tests/support/png_writer.h"
#include "tests/support/test_env.h"
#include "tools/datatree/datatree.h"

namespace {

class PlayerHud : public PlayerWorld {
protected:
    void Banks() override {
        PlayerWorld::Banks();
        WriteBank(kDtHudBank, [](BankWriter* w) { DtHudContent(kDtHudBank, w); });
    }
    CPlayerHud& H(int i = 0) { return *P(i).hud; }
    CPlayerMgrHud& M() { return *pPlayerMgr->hud; }
    static int Shown(const CPlayerSprite* s) { return s->hidden ? -1 : s->player.GetAnimBankNo(); }
    static void PlayOut(CPlayerSprite* s) {
        for (int f = 0; f < 200 && !s->hidden; ++f) s->Main();
    }
};

TEST_F(PlayerHud, TheLifeShowsItsBankAndLosingALifePlaysFirst) {
    STAGE_WORLD_OR_SKIP();
    ASSERT_TRUE(HudWide());
    ASSERT_NE(P().hud, nullptr);
    ASSERT_NE(pPlayerMgr->hud, nullptr);
    EXPECT_EQ(M().ready, 1);
    Play();
    P().life = 4;
    P().SprLife(0);
    EXPECT_EQ(H().life.Bank(), 3);
    // Damage: the losing bank of the new life, then its live bank.
    ASSERT_EQ(P().DamagePlayer(1, 0), 1);
    EXPECT_EQ(H().life.Bank(), 14);
    for (int f = 0; f < 40; ++f) P().SprMain();
    EXPECT_EQ(H().life.Bank(), 2);
    // The last life lost: bank 17, then the bank of life 0.
    P().life = 1;
    P().invincibleTimer = 0;
    ASSERT_EQ(P().DamagePlayer(1, 0), 1);
    EXPECT_EQ(H().life.Bank(), 17);
    for (int f = 0; f < 40; ++f) P().SprMain();
    EXPECT_EQ(H().life.Bank(), 0);
    // Ten lives or more show nothing new, read past no table.
    for (int lives : {10, 11, 1000}) {
        P().life = lives;
        P().SprLife(0);
        P().SprLife(1);
        EXPECT_EQ(H().life.Bank(), 0) << lives;
    }
}

TEST_F(PlayerHud, TheStockAndTheReloadPrompt) {
    STAGE_WORLD_OR_SKIP();
    Play();
    // Set: bank 5 - n at its last frame but one.
    P().SprStock(0);
    EXPECT_EQ(H().stock.Bank(), 2);
    EXPECT_EQ(H().stock.Frame(), H().stock.EndFrame() - 1.0f);
    ASSERT_EQ(P().SendMessage(4, 0, 0), 1);
    EXPECT_EQ(H().stock.Bank(), 1);
    EXPECT_EQ(Shown(H().pickup), 0) << "the stock pop-up";
    // The last round: the prompt, shown while the magazine is empty and no reload runs.
    P().rounds = 1;
    gun_->input[0].trigger = 1;
    for (int f = 0; f < 4 && P().rounds; ++f) Step();
    gun_->input[0].trigger = 0;
    ASSERT_EQ(P().rounds, 0);
    EXPECT_TRUE(H().reload.Shown());
    EXPECT_EQ(H().reload.Bank(), 0);
    EXPECT_TRUE(P().ReloadPromptShown());
    pPlayerMgr->caught = 1;
    EXPECT_FALSE(P().ReloadPromptShown());
    pPlayerMgr->caught = 0;
    gun_->input[0].offScreen = 1;
    Step();
    EXPECT_FALSE(P().ReloadPromptShown()) << "a reload runs";
}

TEST_F(PlayerHud, DamagePicturesByKindAndPlayers) {
    STAGE_WORLD_OR_SKIP();
    Play();
    struct Case {
        int kind, a, b;  // overlay A's and B's banks, -1 hidden
    };
    // One player: the single bank and frame 16; outside the table nothing.
    for (const Case& c : {Case{0, 4, 16}, Case{14, 0, 16}, Case{20, 68, 16}, Case{39, -1, -1}, Case{-5, -1, -1}}) {
        P().invincibleTimer = 0;
        P().life = 5;
        ASSERT_EQ(P().DamagePlayer(c.kind, 0), 1);
        EXPECT_EQ(Shown(H().overlayA), c.a) << c.kind;
        EXPECT_EQ(Shown(H().overlayB), c.b) << c.kind;
    }
    // The picture plays once and goes; a second hit before then replaces it.
    P().invincibleTimer = 0;
    P().DamagePlayer(3, 0);
    H().overlayA->Main();
    P().invincibleTimer = 0;
    P().DamagePlayer(5, 0);
    EXPECT_EQ(Shown(H().overlayA), 7);
    EXPECT_EQ(H().overlayA->player.GetFrame(), 0.0f);
    PlayOut(H().overlayA);
    EXPECT_EQ(Shown(H().overlayA), -1);
    // Two players: each its own bank; damage to both shows the single picture on player 0.
    Play(1);
    P(0).invincibleTimer = 0;
    ASSERT_EQ(pPlayerMgr->DamagePlayer(1, 0), 1);
    EXPECT_EQ(Shown(H(1).overlayA), 21);
    EXPECT_EQ(Shown(H(1).overlayB), 33);
    P(0).invincibleTimer = P(1).invincibleTimer = 0;
    H(1).overlayA->hidden = 1;
    ASSERT_EQ(pPlayerMgr->DamagePlayer(2, 0), 1);
    EXPECT_EQ(Shown(H(0).overlayA), 4);
    EXPECT_EQ(Shown(H(1).overlayA), -1);
    EXPECT_EQ(Shown(H(0).overlayB), 33);
    EXPECT_EQ(Shown(H(1).overlayB), 33);
}

TEST_F(PlayerHud, PopUpsOfItemsBonusesAndHeadshots) {
    STAGE_WORLD_OR_SKIP();
    Play();
    struct Case {
        int item, extra, pickup, bonus;
    };
    for (const Case& c : {Case{0, 5, 1, 3}, Case{7, 2, 11, 0}, Case{3, 20, 7, 18}, Case{2, 21, 5, -1}, Case{1, 1, 3, -1},
                          Case{8, 5, -1, -1}}) {
        H().pickup->hidden = H().bonus->hidden = 1;
        ASSERT_EQ(P().SendMessage(1, c.item, c.extra), 1);
        EXPECT_EQ(Shown(H().pickup), c.pickup) << c.item;
        EXPECT_EQ(Shown(H().bonus), c.bonus) << c.item << " " << c.extra;
    }
    ASSERT_EQ(P().SendMessage(2, 0, 0), 1);
    EXPECT_EQ(Shown(H().pickup), 0) << "the life pop-up";
    PlayOut(H().pickup);
    EXPECT_EQ(Shown(H().pickup), -1);
    // Headshots: the chain's figure; a plain kill hides it.
    for (int bank : {0, 1, 2, 3, 3}) {
        P().SendMessage(14, 2, 0);
        EXPECT_EQ(Shown(H().headshot), bank);
    }
    P().SendMessage(14, 1, 0);
    EXPECT_EQ(Shown(H().headshot), -1);
}

TEST_F(PlayerHud, TheStruggleDisplayMakesTheGaugeReadyAndFollowsIt) {
    STAGE_WORLD_OR_SKIP();
    Play();
    ASSERT_EQ(pPlayerMgr->CatchPlayer(0, 0x300 | kCatchClassEvent, kGaugeFixed, 1.0f, 300.0f, -1, -1, 0, -1.0f), 1);
    EXPECT_EQ(M().struggleOn, 1);
    EXPECT_EQ(M().struggleKind, 1);
    EXPECT_EQ(M().struggle[0].Bank(), 8) << "the hands of bits 0x300";
    EXPECT_EQ(M().struggle[1].Bank(), 0);
    EXPECT_EQ(pPlayerMgr->gaugeReady, 0);
    pPlayerMgr->InputSwing(0, 100.0f);
    EXPECT_EQ(pPlayerMgr->gauge, pPlayerMgr->gaugeMax) << "no struggle before the gauge has appeared";
    int frames = 0;
    while (!pPlayerMgr->gaugeReady && frames < 100) pPlayerMgr->SprMain(), ++frames;
    ASSERT_EQ(pPlayerMgr->gaugeReady, 1);
    EXPECT_EQ(frames, 15) << "the appearing bank's length";
    EXPECT_EQ(M().struggle[1].Bank(), 1);
    pPlayerMgr->gauge = pPlayerMgr->gaugeMax * 0.25f;
    pPlayerMgr->SprMain();
    EXPECT_FLOAT_EQ(M().struggle[1].Frame(), 0.75f * M().struggle[1].EndFrame());
    // The hint turns urgent in the last third of the catch time.
    pPlayerMgr->catchTimeLeft = 90.0f;
    pPlayerMgr->SprMain();
    EXPECT_EQ(M().struggle[3].Bank(), 1);
    // Escaped: the escape bank, then the leaving banks; the display ends when the hands have gone.
    pPlayerMgr->gauge = 0;
    pPlayerMgr->ReleasePlayer(1);
    EXPECT_EQ(M().struggle[1].Bank(), 2);
    for (int f = 0; f < 16; ++f) pPlayerMgr->SprMain();
    EXPECT_EQ(M().struggle[1].Bank(), 3);
    EXPECT_EQ(M().struggle[0].Bank(), 16);
    for (int f = 0; f < 22 && M().struggleOn; ++f) pPlayerMgr->SprMain();
    EXPECT_EQ(M().struggleOn, 0);
    EXPECT_EQ(M().struggleKind, 0);
}

TEST_F(PlayerHud, TheHoldDisplayComesAndGoes) {
    STAGE_WORLD_OR_SKIP();
    Play();
    pPlayerMgr->SetHoldMode(1);
    EXPECT_EQ(M().holdOn, 1);
    EXPECT_EQ(M().hold[0].Bank(), 0);
    EXPECT_EQ(M().hold[0].Frame(), M().hold[0].EndFrame() - 1.0f);
    EXPECT_EQ(M().hold[3].Bank(), 3) << "skipping allowed, no bank job queued";
    pPlayerMgr->ResetHoldMode();
    EXPECT_EQ(M().hold[0].Bank(), 1);
    EXPECT_EQ(M().hold[3].Bank(), 5);
    for (int f = 0; f < 30 && M().holdOn; ++f) pPlayerMgr->SprMain();
    EXPECT_EQ(M().holdOn, 0);
}

TEST_F(PlayerHud, AFrameInPlayDrawsTheHeartsAndTheFlashAtTheEdges) {
    STAGE_WORLD_OR_SKIP();
    Play();
    P().invincibleTimer = 0;
    ASSERT_EQ(P().DamagePlayer(1, 0), 1);
    Frame();
    // The hearts in the life's corner (top left), and the red glow along the screen's edges.
    auto red = [](uint32_t c) { return (c >> 16) > 0x90u && ((c >> 8) & 0xFFu) < 0x60u && (c & 0xFFu) < 0x70u; };
    int hearts = 0;
    for (int y = 20; y < 52; ++y)
        for (int x = 70; x < 300; ++x) hearts += red(Pixel(x, y));
    EXPECT_GT(hearts, 200) << "two hearts and a breaking one";
    for (const auto& at : {std::pair<int, int>{640, 3}, {640, 764}, {3, 384}, {1276, 384}})
        EXPECT_TRUE(red(Pixel(at.first, at.second))) << at.first << "," << at.second << " " << std::hex << Pixel(at.first, at.second);
    std::vector<uint8_t> rgba(size_t(width_) * height_ * 4);
    glReadPixels(0, 0, GLsizei(width_), GLsizei(height_), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom-up, as the writer takes them.
    ZvTestWritePng((std::string(ZvTestOutputDir()) + "/hud_in_play.png").c_str(), rgba.data(), int(width_), int(height_));
}

// Every bank of the HUD's scenes, every frame: each quad that shows (not hidden, not clear)
// lies within the screen of its layout, the wide banks' 1280 x 768 and the 4:3 ones' 640 x 480.
// The hands of a catch and the cinematic bars reach in from beyond the edges by design.
TEST_F(PlayerHud, NothingOfTheHudLeavesTheScreen) {
    STAGE_WORLD_OR_SKIP();
    struct Scene {
        int entry, narrowFirst;  // the first 4:3 bank; -1: the damage pictures' own split
    };
    const Scene kScenes[] = {{27, 18}, {28, 18}, {21, 6},  {22, 6},  {29, 3},  {32, 3},  {31, 3},  {34, 3},  {19, 3},
                             {20, 3},  {18, 3},  {36, 20}, {37, 20}, {30, -1}, {33, -1}, {23, 4},  {24, 4},  {11, 1},
                             {12, 1},  {9, 1},   {10, 1},  {15, 12}, {16, 12}, {13, 19}, {14, 19}, {25, 3},  {26, 3},
                             {35, 6},  {40, 9},  {41, 9},  {42, 6},  {38, 7}};
    const auto narrow = [](const Scene& s, int bank) {
        if (s.narrowFirst >= 0) return bank >= s.narrowFirst;
        return (bank >= 34 && bank < 68) || bank >= 70;
    };
    CCsTextureCrops* crops = PlMgr_GetTextureCropsPtr(0);
    ASSERT_NE(crops, nullptr);
    for (const Scene& s : kScenes) {
        ZeroZedozo::CScene* scene = HudScene(s.entry);
        ASSERT_NE(scene, nullptr) << s.entry;
        CCsPlayer player;
        player.Initialize(crops, scene, 0, 1.0f, kHudDrawFront);
        for (int bank = 0; bank < scene->GetAnimBankCount(); ++bank) {
            const bool small = narrow(s, bank);
            const float w = small ? 640.0f : 1280.0f, h = small ? 480.0f : 768.0f;
            player.SetAnimBankNo(bank);
            const float end = player.GetEndFrame();
            int outside = 0;
            for (float f = 0.0f; f <= end && !outside; f += 1.0f) {
                player.SetFrame(f);
                player.CalcScene(true);
                for (int i = 0; i < player.GetQueueCount(); ++i) {
                    const ZeroZedozo::DrawQueue* q = player.GetDrawQueue(i);
                    if (!q->used || !q->visible || q->color.a == 0) continue;
                    for (const ZeroZedozo::TPOINTF& p : q->point)
                        if (p.x < -0.5f || p.y < -0.5f || p.x > w + 0.5f || p.y > h + 0.5f) {
                            ADD_FAILURE() << "scene " << s.entry << " bank " << bank << " frame " << f << " quad " << i << " at "
                                          << p.x << "," << p.y;
                            outside = 1;
                            break;
                        }
                }
            }
        }
        delete scene;
    }
}

// The cinematic's skip prompt stands clear of the credit notices of a player who has not joined
// (drawn from 3.5 cells above the bottom down, by the credit display), on both layouts.
TEST_F(PlayerHud, TheSkipPromptStandsClearOfTheCreditNotices) {
    STAGE_WORLD_OR_SKIP();
    ZeroZedozo::CScene* scene = HudScene(35);
    ASSERT_NE(scene, nullptr);
    CCsPlayer player;
    player.Initialize(PlMgr_GetTextureCropsPtr(0), scene, 0, 1.0f, kHudDrawFront);
    for (int bank : {3, 4, 9, 10}) {  // the active banks shown, wide and 4:3
        const float h = bank < 6 ? 768.0f : 480.0f, noticesTop = h - 4.0f * float(kCrPlayerCell);
        player.SetAnimBankNo(bank);
        player.SetFrame(1.0f);
        player.CalcScene(true);
        int shown = 0;
        for (int i = 0; i < player.GetQueueCount(); ++i) {
            const ZeroZedozo::DrawQueue* q = player.GetDrawQueue(i);
            if (!q->used || !q->visible) continue;
            ++shown;
            for (const ZeroZedozo::TPOINTF& p : q->point) EXPECT_LT(p.y, noticesTop) << "bank " << bank;
        }
        EXPECT_EQ(shown, 1) << "bank " << bank;
    }
    delete scene;
}

class PlayerHudWithoutBank : public PlayerHud {
protected:
    void Banks() override { PlayerWorld::Banks(); }
};

TEST_F(PlayerHudWithoutBank, NothingIsCreatedAndPlayGoesOn) {
    STAGE_WORLD_OR_SKIP();
    EXPECT_EQ(P().hud, nullptr);
    EXPECT_EQ(pPlayerMgr->hud, nullptr);
    EXPECT_EQ(PlMgr_GetTextureCropsPtr(0), nullptr);
    Play();
    ASSERT_EQ(P().DamagePlayer(1, 0), 1);
    ASSERT_EQ(P().SendMessage(1, 0, 5), 1);
    P().SendMessage(14, 2, 0);
    pPlayerMgr->SetHoldMode(0);
    pPlayerMgr->ResetHoldMode();
    ASSERT_EQ(pPlayerMgr->CatchPlayer(0, kCatchClassEvent, kGaugeFixed, 1.0f, 300.0f, -1, -1, 0, -1.0f), 1);
    EXPECT_EQ(pPlayerMgr->gaugeReady, 1) << "nothing to wait for";
    Frame();
    Step();
}

}  // namespace
