// The route branch chooser: the selection the players' aims make, shots that decide, the
// time-out's random side and branch word, subtitle cues on the countdown, the release of the
// script once closed, the pictures' rectangles, and sharing environment 0 with a monitor.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "game/camera/env_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/resolution.h"
#include "game/stage/branch_chooser.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_texture.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tests/scene/csl/csl_fixture.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/scenewriter/dblk_writer.h"

namespace {

constexpr int kSpriteBank = 61;
// Every bank of the sprites but the countdown's ends here; the countdown's at kCountdownEnd.
constexpr int kSpriteEnd = 10;
constexpr int kCountdownEnd = 1000;

// Its banks all end at the same frame, so the timing does not depend on which of them a player
// asks for.
std::vector<uint8_t> Scene(int end) {
    DblkScene s = OneCastScene(0, 0, 40, 20, end);
    s.banks.assign(16, s.banks[0]);
    return WriteDblkScene(s);
}

class BranchChooser : public StageWorld {
protected:
    // Bank 61: the five scenes (43 to 47, each as `scene` writes it), the crops (55) and their
    // texture (58).
    void WriteSprites(const std::function<std::vector<uint8_t>(int)>& scene = [](int entry) {
        return Scene(entry == 47 ? kCountdownEnd : kSpriteEnd);
    }) {
        WriteBank(kSpriteBank, [&scene](BankWriter* w) {
            // Entries are found by their position in the bank, so all 59 places up to the texture
            // at 58 must be written.
            for (int i = 0; i < 59; ++i) {
                if (i >= 43 && i <= 47)
                    w->Add(0, "QCSA", scene(i));
                else if (i == 55)
                    w->Add(0, "QCSC", WriteDblkTexCrops(OneCropList()));
                else if (i == 58) {
                    QxDdsSpec spec;
                    spec.width = spec.height = 8;
                    w->Add(0, "QTEX", QxWriteOneTextureChunk(spec));
                } else {
                    // A filler that keeps the following entries at their numbers.
                    w->Add(0, "ABCD", {0, 0, 0, 0});
                }
            }
        });
    }
    CBRANCH00* Chooser() { return Place<CBRANCH00>(Record(18, 0, 126, -1)); }
    // Mains until the chooser reaches `phase` (at most `frames`).
    static void RunTo(CBRANCH00* b, int phase, int frames = 200) {
        // Steps the chooser alone, without the rest of the world. It returns quietly when the
        // frames run out, so a test that depends on the phase has to check it afterwards.
        for (int f = 0; f < frames && b->m_phase != phase; ++f) b->Main();
    }
};

// One chooser takes all the steps in turn, so each row starts from the selection the row before
// left. The selection stays as long as a player still aims at it: in the seventh row player 0 has
// moved to side 1, but player 1 holds side 0. A shot decides when it hits the side already
// selected.
TEST_F(BranchChooser, TheSelectionFollowsTheAimsAndAShotAtItDecides) {
    STAGE_WORLD_OR_SKIP();
    struct Step {
        int side0, side1, shot0, shot1;
        int selected, decided;
    };
    const Step steps[] = {
        {-1, -1, 0, 0, -1, 0},  // nobody aims
        {0, 1, 0, 0, 0, 0},     // different sides: player 0's
        {0, 1, 0, 0, 0, 0},
        {0, 1, 0, 1, 0, 0},     // a shot at the other side decides nothing
        {1, 1, 0, 0, 1, 0},     // both left side 0: the selection follows
        {-1, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, 0, 0},     // player 1 still on it
        {1, 0, 0, 1, 0, 1},     // player 1 shoots the selected side
    };
    // No sprites are written here: Select and EndChoice are called directly and no phase has to
    // play.
    CBRANCH00* b = Chooser();
    for (const Step& s : steps) {
        b->Select(s.side0, s.side1, s.shot0, s.shot1);
        EXPECT_EQ(b->m_selected, s.selected) << s.side0 << " " << s.side1;
        EXPECT_EQ(b->m_decided, s.decided) << s.side0 << " " << s.side1;
    }
    // Side 0 won, which gives route 291; side 1 would give 292. The chosen picture is raised to
    // 5000, above the 3000 of the other.
    b->EndChoice();
    EXPECT_EQ(EvtMgr_GetRouteValue(), 291);
    EXPECT_EQ(Played(0x1276E), 1);
    EXPECT_EQ(b->m_player[CBRANCH00::kCountdown].GetSpeed(), 0.0f) << "the countdown freezes";
    EXPECT_EQ(b->m_player[CBRANCH00::kPicture0].GetPriority(), 5000);
    EXPECT_EQ(b->m_player[CBRANCH00::kPicture1].GetPriority(), 3000);
}

TEST_F(BranchChooser, ATimeOutWithNothingSelectedPicksEitherSide) {
    STAGE_WORLD_OR_SKIP();
    WriteSprites();
    int sides[2] = {0, 0};
    // With both sides equally likely, 24 rounds would all fall on the same side about once in 8
    // million runs (2 / 2^24), so the two checks at the end practically never fail by chance.
    for (int i = 0; i < 24; ++i) {
        // Overwritten each round, so that a route value left by the round before cannot satisfy
        // the check.
        EvtMgr_SetRouteValue(-99);
        ClearCues();
        CBRANCH00* b = Chooser();
        RunTo(b, CBRANCH00::kChoosing);
        ASSERT_EQ(b->m_phase, CBRANCH00::kChoosing);
        // Jumps to the countdown's last frame; at 4 frames a step, playing it out would take 250
        // steps per round.
        b->m_player[CBRANCH00::kCountdown].SetFrame(float(kCountdownEnd));
        b->Main();
        ASSERT_EQ(b->m_phase, CBRANCH00::kArrowShows);
        // Must hold before the selection is used as an index into `sides`.
        ASSERT_GE(b->m_selected, 0);
        EXPECT_EQ(EvtMgr_GetRouteValue(), b->m_selected ? 292 : 291);
        EXPECT_EQ(Played(0x1276F), 1);
        ++sides[b->m_selected];
        // The old chooser is gone, with a frame run, before the next round places a new one.
        b->Vanish();
        Frame();
    }
    EXPECT_GT(sides[0], 0);
    EXPECT_GT(sides[1], 0);
}

TEST_F(BranchChooser, CuesFireAsTheCountdownPassesThemAndAnEleventhIsIgnored) {
    STAGE_WORLD_OR_SKIP();
    WriteSprites();
    CBRANCH00* b = Chooser();
    // Eleven cues for a table of ten. The first two stand at countdown frames 0 and 4, the others
    // at 900, which this test does not reach, so they cannot disturb the count of cues shown.
    for (int i = 0; i < 11; ++i) {
        SBranchCue c = {i < 2 ? 4 * i : 900, 0, i, 60, -1};
        ArticleMgr_SetParamFromID(1, 314, &c);
    }
    // A parameter number other than 314 is not taken as a cue, so the count stays at 10.
    SBranchCue other = {0, 0, 0, 0, 0};
    b->SetParam(315, &other);
    EXPECT_EQ(b->m_cueCount, 10);
    EXPECT_EQ(b->m_cue[9].textLine, 9);
    RunTo(b, CBRANCH00::kChoosing);
    EXPECT_EQ(b->m_cuesShown, 0) << "nothing before the choosing phase";
    b->Main();
    EXPECT_EQ(b->m_player[CBRANCH00::kCountdown].GetFrame(), 4.0f) << "the countdown runs at 4";
    // The counter already reads 4 here, yet the cue at frame 4 waits for the next step: a cue does
    // not fire on the step that brings the counter to its frame.
    EXPECT_EQ(b->m_cuesShown, 1) << "the cue at frame 0 on the first step";
    b->Main();
    EXPECT_EQ(b->m_cuesShown, 2) << "the cue at frame 4 on the second";
    // The countdown cues play on the reserved handle past 500 and 800.
    b->m_player[CBRANCH00::kCountdown].SetFrame(499.0f);
    b->Main();
    EXPECT_EQ(b->m_cueStage, 1);
    b->m_player[CBRANCH00::kCountdown].SetFrame(797.0f);
    b->Main();
    EXPECT_EQ(b->m_cueStage, 2);
}

TEST_F(BranchChooser, OnceClosedTheChooserReleasesTheScriptEveryFrame) {
    STAGE_WORLD_OR_SKIP();
    WriteSprites();
    CBRANCH00* b = Chooser();
    // A value of 1 keeps the script waiting, 0 releases it.
    EvtMgr_SetWaitValue(1);
    RunTo(b, CBRANCH00::kChoosing);
    // Player 0 aims at side 1 and shoots it in the same call, which selects and decides at once,
    // so no time-out or random side is involved.
    b->Select(1, -1, 1, 0);
    RunTo(b, CBRANCH00::kClosing);
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    EXPECT_EQ(EvtMgr_GetWaitValue(), 1) << "the script waits while the pictures close";
    // While it closes, the picture still holds the surface it previews; it must hand this back by
    // the time the chooser is done.
    ASSERT_NE(b->m_player[CBRANCH00::kPicture1].m_exchange[0].data, nullptr);
    RunTo(b, CBRANCH00::kDone);
    ASSERT_EQ(b->m_phase, CBRANCH00::kDone);
    EXPECT_EQ(b->m_player[CBRANCH00::kPicture1].m_exchange[0].data, nullptr) << "the previews let go";
    b->Main();
    EXPECT_EQ(EvtMgr_GetWaitValue(), 0);
    // Set to waiting again to show that the release is repeated on each later frame and is not a
    // single event.
    EvtMgr_SetWaitValue(1);
    b->Main();
    EXPECT_EQ(EvtMgr_GetWaitValue(), 0);
}

// Picture 0 on the left quarter of the screen, picture 1 on the right one: entry 2 of each
// picture's draw queue is its rectangle.
class ChooserPictures : public BranchChooser {
protected:
    // The corners go in the order (left, 0), (right, 0), (left, height), (right, height). On a
    // screen 1280 wide, picture 0 covers x 0 to 320 and picture 1 covers 960 to 1280. The count of
    // 3 is what makes entry 2 part of the queue.
    void Lay(CBRANCH00* b) {
        unsigned w = 0, h = 0;
        GetResolution(&w, &h);
        const float fw = float(w), fh = float(h);
        for (int side = 0; side < 2; ++side) {
            const float left = side ? fw * 0.75f : 0.0f, right = side ? fw : fw * 0.25f;
            ZeroZedozo::DrawQueue& q = queues_[side][2];
            q.point[0] = {left, 0}, q.point[1] = {right, 0}, q.point[2] = {left, fh}, q.point[3] = {right, fh};
            CCsPlayer& p = b->m_player[CBRANCH00::kPicture0 + side];
            p.m_pQueue = queues_[side];
            p.m_queueCount = 3;
        }
    }
    // The queues are arrays of the fixture and not the players' own, so the pointers have to be
    // taken back before the test ends. It clears all the players, including those Lay left alone.
    static void Unlay(CBRANCH00* b) {
        for (CCsPlayer& p : b->m_player) p.m_pQueue = nullptr, p.m_queueCount = 0;
    }
    ZeroZedozo::DrawQueue queues_[2][3] = {};
};

TEST_F(ChooserPictures, AShotPositionSelectsThePictureHoldingIt) {
    STAGE_WORLD_OR_SKIP();
    CBRANCH00* b = Chooser();
    Lay(b);
    struct Case {
        float x, y;
        int side;
    };
    // Positions are fractions of the screen. The last three cases lie exactly on an edge of
    // picture 0 (right, left and bottom) and belong to no picture, so the edges themselves are
    // outside.
    for (const Case& c : {Case{0.1f, 0.5f, 0}, Case{0.9f, 0.5f, 1}, Case{0.5f, 0.5f, -1}, Case{0.25f, 0.5f, -1},
                          Case{0.0f, 0.5f, -1}, Case{0.1f, 1.0f, -1}})
        EXPECT_EQ(b->GetSelectSide(c.x, c.y), c.side) << c.x << " " << c.y;
    Unlay(b);
}

TEST_F(ChooserPictures, ThePlayersInPlayAimWithTheirGunsOnScreen) {
    STAGE_WORLD_OR_SKIP();
    CGunMgr* guns = static_cast<CGunMgr*>(new_GunMgr(root_));
    new_PlayerMgr(root_);
    CBRANCH00* b = Chooser();
    Lay(b);
    guns->input[0].x = 230, guns->input[0].y = 128;  // on picture 1
    guns->input[1].x = 25, guns->input[1].y = 128;   // on picture 0
    // The guns already point at the pictures, but neither player is in play, so nothing may be
    // selected.
    b->Track();
    EXPECT_EQ(b->m_selected, -1) << "nobody in play";
    pPlayerMgr->players[1]->mode = kPlPlay;
    b->Track();
    EXPECT_EQ(b->m_selected, 0) << "player 1 alone";
    pPlayerMgr->players[0]->mode = kPlPlay;
    // Takes player 1's hold off picture 0. Were that gun still on screen, the selection would stay
    // there although player 0 aims at picture 1.
    guns->input[1].offScreen = 1;
    b->Track();
    EXPECT_EQ(b->m_selected, 1) << "player 1's gun is off screen";
    pPlayerMgr->players[0]->shotThisFrame = 1;
    b->Track();
    EXPECT_EQ(b->m_decided, 1);
    Unlay(b);
}

// The pictures on the screen: queue entry 2 of each picture's scene is a 400 x 300 rectangle
// (entries 0 and 1 hidden), picture 0 about (320, 384) and picture 1 about (960, 384); the
// route views of environments 0 and 1 are filled red and green every frame.
class ChooserScreen : public BranchChooser {
protected:
    // Builds three casts, each tied to its own motion by the number f + 1. The first two are
    // hidden, which leaves the visible rectangle at queue position 2, where the chooser looks for
    // it. The pivot (200, 150) is half of 400 x 300, so x and y give the rectangle's centre.
    static std::vector<uint8_t> PictureScene(float x, float y) {
        const DblkScene one = OneCastScene(x, y, 400, 300, kSpriteEnd);
        DblkScene s;
        DblkBank bank;
        bank.endFrame = kSpriteEnd;
        for (int f = 0; f < 3; ++f) {
            DblkFamily family = one.families[0];
            family.casts[0].matrixIndex = f + 1;
            family.casts[0].pivotX = 200;
            family.casts[0].pivotY = 150;
            s.families.push_back(family);
            DblkMotion m = one.banks[0].motions[0];
            m.id = f + 1;
            if (f < 2) m.tracks[kDblkHide].keys = {DblkIntKey(0, 1, 2)};
            bank.motions.push_back(m);
        }
        s.banks.assign(16, bank);
        return WriteDblkScene(s);
    }
    void WritePictures() {
        WriteSprites([](int entry) {
            // Entries 44 and 45 are the scenes of pictures 0 and 1; the rest are as in the default
            // bank.
            if (entry == 44 || entry == 45) return PictureScene(entry == 44 ? 320.0f : 960.0f, 384.0f);
            return Scene(entry == 47 ? kCountdownEnd : kSpriteEnd);
        });
    }
    // A task, so that the views are filled again in each frame's draw, as live route views would
    // be. The colours are 0xAARRGGBB, while Pixel gives 0xRRGGBB.
    struct Views : MlTask {
        using MlTask::MlTask;
        void Draw() override {
            FillEnv(0, 0xFFFF0000u);
            FillEnv(1, 0xFF00FF00u);
        }
    };
};

TEST_F(ChooserScreen, ThePicturesShowTheLiveRouteViewsAndAHiddenOneIsNotDrawn) {
    STAGE_WORLD_OR_SKIP();
    WritePictures();
    CBRANCH00* b = Chooser();
    ASSERT_NE(b, nullptr);
    MlTask* views = new Views(root_);
    for (int f = 0; f < 3; ++f) Frame();
    EXPECT_EQ(Pixel(320, 384), 0xFF0000u) << "picture 0 shows environment 0";
    EXPECT_EQ(Pixel(960, 384), 0x00FF00u) << "picture 1 shows environment 1";
    // Points well away from the centres: picture 0 covers x 120 to 520 and y 234 to 534, picture 1
    // x 760 to 1160, so both lie inside and show that the view fills the rectangle.
    EXPECT_EQ(Pixel(200, 300), 0xFF0000u);
    EXPECT_EQ(Pixel(1100, 500), 0x00FF00u);
    // A picture whose draw flag is clear is left out.
    b->m_player[CBRANCH00::kPicture1].drawFlag = 0;
    Frame();
    EXPECT_EQ(Pixel(320, 384), 0xFF0000u);
    EXPECT_NE(Pixel(960, 384), 0x00FF00u);
    // The views are a task and not an article, so clearing the articles does not remove them.
    views->Kill();
    ArticleMgr_KillArticleAll();
    Frame();
}

// The data tree's chooser: its pictures stand left and right of the screen's middle, show the
// route views, take the shots there, and are gone by the time the views are let go.
TEST_F(ChooserScreen, TheTreesChooserShowsTheViewsWhereItsPicturesStandAndHidesThemBeforeLettingGo) {
    STAGE_WORLD_OR_SKIP();
    WriteBank(kDtHudBank, [](BankWriter* w) { DtHudContent(kDtHudBank, w); });
    CBRANCH00* b = Chooser();
    ASSERT_NE(b, nullptr);
    MlTask* views = new Views(root_);
    // The pictures' middles as the tree lays them out for this screen (designed on 640 x 480).
    const bool wide = ConfigMgr_GetScreenRatio() == 2;
    // The design coordinates are scaled about the middle of the screen. On the wide screen picture
    // 0 is at 640 + (165 - 320) x 1.6 = 392, picture 1 at 888, and both at y = 384 + 10 x 1.6 =
    // 400; otherwise they are at 165, 475 and 250.
    const float w = wide ? 1280.0f : 640.0f, h = wide ? 768.0f : 480.0f, k = wide ? 1.6f : 1.0f;
    const float x[2] = {w / 2 + (165 - 320) * k, w / 2 + (475 - 320) * k}, y = h / 2 + (250 - 240) * k;
    unsigned sw = 0, sh = 0;
    GetResolution(&sw, &sh);
    for (int f = 0; f < 40; ++f) Frame();
    ASSERT_EQ(b->m_phase, CBRANCH00::kChoosing);
    gl_.SavePng("route_chooser");
    EXPECT_EQ(Pixel(int(x[0]), int(y)), 0xFF0000u) << "picture 0 shows the first route";
    EXPECT_EQ(Pixel(int(x[1]), int(y)), 0x00FF00u) << "picture 1 shows the second";
    EXPECT_NE(Pixel(int(w / 2), int(y)), 0xFF0000u) << "nothing of the views between the pictures";
    // The same points that showed the views must also take the shots. GetSelectSide wants
    // fractions, hence the division by the real resolution.
    for (int side = 0; side < 2; ++side) EXPECT_EQ(b->GetSelectSide(x[side] / float(sw), y / float(sh)), side) << side;
    EXPECT_EQ(b->GetSelectSide(0.5f, y / float(sh)), -1);
    // Sets the decision directly instead of aiming and shooting; side 1 leads to route 292.
    b->m_decided = 1;
    b->m_selected = 1;
    for (int f = 0; f < 200 && b->m_phase != CBRANCH00::kDone; ++f) Frame();
    ASSERT_EQ(b->m_phase, CBRANCH00::kDone) << "the arrow, pictures and frame end by themselves";
    EXPECT_EQ(EvtMgr_GetRouteValue(), 292);
    // Runs one more frame after the last phase, so the pixels read below come from a picture drawn
    // with the chooser already done.
    Frame();
    for (int side = 0; side < 2; ++side) {
        // The views are still being filled at this point, so a picture that was still drawn would
        // show its red or green here.
        const uint32_t p = Pixel(int(x[side]), int(y));
        EXPECT_TRUE(p != 0xFF0000u && p != 0x00FF00u) << "picture " << side << " still shows";
    }
    views->Kill();
    ArticleMgr_KillArticleAll();
    Frame();
}

// The monitor's bank of the render-texture tests: the model (0) with two textures (1, 3).
class MonitorAndChooser : public BranchChooser {
protected:
    void WriteMonitorModel() {
        WriteBank(113, [](BankWriter* w) {
            QxDdsSpec spec;
            spec.width = spec.height = 8;
            w->Add(0, "QMDL", motiontest::CharacterFile());
            w->Add(0, "QTEX", QxWriteTextureChunk({QxWrapDsck(QxWriteDds(spec)), QxWrapDsck(QxWriteDds(spec))}));
            w->Add(0, "ABCD", {0, 0, 0, 0});
            w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
        });
    }
    // Reads the texture itself and not the screen, and packs its middle texel as 0xRRGGBB. 0xDEAD
    // stands for a missing texture and equals neither colour used here. The buffer has room for at
    // least one texel, so the index stays in range when GL reports a size of 0.
    static uint32_t Centre(const QXS_TEXINFO* info) {
        if (!info || !info->texture) return 0xDEAD;
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, info->texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<uint8_t> rgba(size_t(w > 0 && h > 0 ? w * h : 1) * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        const uint8_t* p = &rgba[size_t((h / 2) * w + w / 2) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    // Unit 1 of the model's texture is the one that carries the monitor's picture.
    static uint32_t MonitorScreen(CArticleBase* m) { return Centre(m->GetObj(0)->m_texture->GetUnit(1)->_getTexInfo()); }
    // The preview has to be the very surface the environment manager holds; a copy with the right
    // colour would give 0xDEAD and fail.
    static uint32_t Preview0(CBRANCH00* b) {
        auto* s = static_cast<QbTextureSurface*>(b->m_player[CBRANCH00::kPicture0].m_exchange[0].data);
        return s == EnvMgr_GetRenderTex(0) && s ? Centre(s->GetUnit()->_getTexInfo()) : 0xDEAD;
    }
};

TEST_F(MonitorAndChooser, BothShowEnvironmentZeroAndEitherOutlivesTheOther) {
    STAGE_WORLD_OR_SKIP();
    WriteMonitorModel();
    // Runs both orders of creation, and in each the one made first is removed first. The survivor
    // is thus the one that joined an environment already in use.
    for (bool monitorFirst : {true, false}) {
        CArticleBase* monitor = nullptr;
        CBRANCH00* chooser = nullptr;
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == monitorFirst) {
                SArticleCreateParam r = Record(17, 0, 113, 0);
                ASSERT_EQ(ArticleMgr_CreateArticle(&r), 1);
                // The newest article is the last in the array.
                monitor = pArticleMgr->m_pArticle[Articles() - 1];
            } else {
                chooser = Chooser();
            }
        }
        FillEnv(0, 0xFFFF0000u);
        Frame();
        EXPECT_EQ(MonitorScreen(monitor), 0xFF0000u) << monitorFirst;
        EXPECT_EQ(Preview0(chooser), 0xFF0000u) << monitorFirst;
        // Whichever goes, the other goes on showing the live picture.
        const bool killMonitor = monitorFirst;
        if (killMonitor)
            monitor->Vanish();
        else
            chooser->Vanish();
        Frame();
        // A new colour, because a survivor left with a stale picture would still show the red one.
        FillEnv(0, 0xFF00FF00u);
        Frame();
        if (killMonitor)
            EXPECT_EQ(Preview0(chooser), 0x00FF00u);
        else
            EXPECT_EQ(MonitorScreen(monitor), 0x00FF00u);
        ArticleMgr_KillArticleAll();
        Frame();
        // With both users gone the environments must have no surface left, and the next round
        // starts from that state.
        EXPECT_EQ(EnvMgr_GetRenderTex(0), nullptr);
        EXPECT_EQ(EnvMgr_GetRenderTex(1), nullptr);
    }
}

}  // namespace
