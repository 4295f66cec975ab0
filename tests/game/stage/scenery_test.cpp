// Scenery articles: the figures' motions, start frames, sight and reflections, crowds without
// records, motion objects' play modes, the light-dependent model, the players' figures and
// props, the doors' motions, quads and cues, and the placed models.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/light_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/camera/reflect_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/stage/bg_colli_mgr.h"
#include "game/stage/scenery.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_object3d.h"
#include "game/camera/cam_mgr.h"
#include "tests/game/enemy/motion_fixture.h"
#include "tests/game/stage/stage_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"

namespace {

using motiontest::CharacterFile;
using motiontest::kHipsHeight;
using motiontest::Move;
using motiontest::MotionFile;

// The env the tests' reflection plane draws into.
constexpr int kMirrorEnv = 6;

// Fixture for the scenery tests. They mostly place one article, drive its Draw, Main, Pre or
// Message by hand and read its fields afterwards, so the number of calls is the number of frames
// played. What an article drew is measured as the growth of the entry counts of environment 5, the
// game scene, and kMirrorEnv. Pause and the reflection plane are global state that a test sets
// through the helpers below and that later steps of the same test still see.
class Scenery : public StageWorld {
protected:
    void SetUp() override {
        StageWorld::SetUp();
        // The camera is left alone when the world did not come up; each test body then skips by
        // its first line.
        if (!ready_) return;
        // The game camera looks at the origin from 100 ahead.
        QbCamera* c = CamMgr_GetCameraPtr(5);
        // The view runs from z = 100 towards -z, so an article at the origin is in sight and one
        // at z = 400 is behind the camera.
        c->SetPosition(0, 10, 100);
        c->SetTarget(0, 10, 0);
        c->SetUpVector(0, 1, 0);
    }
    void TearDown() override {
        // The pause level is global. A failed ASSERT leaves a test at once, perhaps while paused,
        // so it is reset here and not only at the end of the tests that set it.
        g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = 0;
        StageWorld::TearDown();
    }
    // Bank `bank`: entry 0 the five-node character, entries 1 to `entries` - 1 motions of
    // start..last, the hips walking (0, 0, 0) -> (1, 0, 4) on the way.
    void WriteFigures(int bank, int entries, float start = 10.0f, float last = 600.0f) {
        // The motions share the same content, so a test can tell which one an article chose by its
        // pointer (see MotionAt) but not by its poses. Entry 0 is the model, hence `entries` = 231
        // gives motions 1 to 230.
        WriteBank(bank, [&](BankWriter* w) {
            w->Add(0, "QMDL", CharacterFile());
            for (int i = 1; i < entries; ++i)
                w->Add(0, "QMOT", MotionFile(start, last, {Move(1, start, last, {0, kHipsHeight, 0}, {1, kHipsHeight, 4})}));
        });
    }
    // Bank `bank` of `entries` models.
    void WriteModels(int bank, int entries) {
        WriteBank(bank, [&](BankWriter* w) {
            for (int i = 0; i < entries; ++i) w->Add(0, "QMDL", CharacterFile());
        });
    }
    // The pointer comparison means something only if the bank was written with more than `entry`
    // entries.
    static const QbMotion* MotionAt(int bank, int entry) { return ArticleMotionOf(bank, entry); }
    static void Pause(bool on) { g_CPauseMgr.m_level[g_CPauseMgr.m_depth] = on ? kPauseLevelPaused : 0; }
    // Reflection plane 0 active into kMirrorEnv for the draw-mask bits `mask`.
    void Mirror(int mask) {
        // The manager is reached through the global right after it is constructed, so the
        // constructor has to register it. A second call in one test reuses it and just changes the
        // mask of plane 0.
        if (!pReflectMgr) new CReflectMgr(root_);
        CReflectMgr::REFLECT_WORK& w = pReflectMgr->m_work[0];
        w.active = w.draw = 1;
        w.env = kMirrorEnv;
        w.drawMask = mask;
    }
    // A draw of `a` alone: entries it recorded into (game scene, mirror).
    static std::pair<int, int> Drawn(CArticleBase* a) {
        // The counts keep growing, so the difference before and after isolates this one article.
        // Draw also steps the motion: calling this helper uses up a frame, which the frame checks
        // after it must include.
        const int scene = Entries(5), mirror = Entries(kMirrorEnv);
        a->Draw();
        return {Entries(5) - scene, Entries(kMirrorEnv) - mirror};
    }
    template <class T> T* Make(SArticleCreateParam r) { return Place<T>(r); }
};

TEST_F(Scenery, FiguresPlayTheirVariationsMotionFromItsStartFrame) {
    STAGE_WORLD_OR_SKIP();
    // The sizes are just large enough for the highest entries checked below: motion 230 here and
    // motion 38 in the crowd's other bank.
    WriteFigures(kFigureMotionBank, 231);
    WriteFigures(kCrowdAltMotionBank, 39);
    struct Case {
        int type, variation, bank, entry;
        float frame;  // NaN: a random point of the loop
    };
    // NaN can't be mistaken for a real start frame. It is unequal even to itself, so the loop has
    // to test it with std::isnan and not with ==.
    const float kRandom = NAN;
    // Frame 10 is where the written motions start, so a 10 means the variation has no start of its
    // own. Variations 40 and 44 share entry 8 and differ only in that frame, 10 against 100.
    const Case cases[] = {
        {3, 39, 210, 4, 461.0f}, {3, 40, 210, 8, 10.0f},  {3, 44, 210, 8, 100.0f}, {3, 28, 210, 7, 10.0f},
        {3, 37, 210, 1, 58.0f},  {3, 38, 210, 2, 395.0f}, {3, 29, 210, 75, 10.0f}, {2, 3, 210, 38, kRandom},
        {2, 17, 210, 205, kRandom}, {2, 1, 210, 227, kRandom},
    };
    for (const Case& c : cases) {
        SArticleCreateParam r = Record(c.type, c.variation, kFigureMotionBank, 0);
        ASSERT_EQ(ArticleMgr_CreateArticle(&r), 1);
        // Creation reports success and no pointer, so the new article is taken from the last used
        // slot. The base class is enough here because both types in the table keep their motion
        // and frame in it.
        auto* a = static_cast<CArticleMotion*>(pArticleMgr->m_pArticle[Articles() - 1]);
        EXPECT_EQ(a->m_pMotion, MotionAt(c.bank, c.entry)) << c.type << " " << c.variation;
        if (std::isnan(c.frame)) {
            // A random start has to fall inside the motion's range, 10 to 600 as WriteFigures
            // wrote it.
            EXPECT_GE(a->m_frame, 10.0f) << c.variation;
            EXPECT_LE(a->m_frame, 600.0f) << c.variation;
        } else {
            EXPECT_EQ(a->m_frame, c.frame) << c.variation;
        }
    }
    // A crowd member of variation 3 takes the other family's entry; a single figure does not.
    const SFigurePlacement crowd[2] = {{{0, 0}, 3, 0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                       {{0, 0}, 5, 0, {4, 0, 0}, {0, 0, 0}, {1, 1, 1}}};
    SArticleCreateParam r = Record(4, 0, kFigureMotionBank, 0);
    r.extraCount = 2;
    r.extra = crowd;
    auto* m = Make<CZOMBIE00_M>(r);
    ASSERT_TRUE(m->Built());
    // The single figure of type 2 and variation 3 in the table above took entry 38 from bank 210;
    // the crowd member takes the same entry number from bank 196.
    EXPECT_EQ(m->m_ppMotion[0], MotionAt(196, 38));
    EXPECT_EQ(m->m_ppMotion[1], MotionAt(210, 230));
    // Element 12 is the x translation, so the second member stands at its own record's x of 4.
    EXPECT_EQ(m->m_pMatrix[1].m[12], 4.0f);
}

TEST_F(Scenery, AStandingFigureOutOfSightStillShowsInAMirrorOfEnemies) {
    STAGE_WORLD_OR_SKIP();
    WriteFigures(kFigureMotionBank, 231);
    Mirror(kReflectDrawEnemies);
    auto* seen = Make<CZOMBIE00>(Record(2, 3, kFigureMotionBank, 0));
    // At z = 400 this figure is 300 behind the camera, while the first one stands at the origin in
    // front of it.
    auto* behind = Make<CZOMBIE00>(Record(2, 3, kFigureMotionBank, 0, {0, 0, 400, 1}));
    EXPECT_EQ(Drawn(seen), std::make_pair(1, 1));
    EXPECT_EQ(seen->m_visible, 1);
    EXPECT_EQ(Drawn(behind), std::make_pair(0, 1));
    // The flag tells of the game camera's view alone: it is 0 although the mirror has just
    // received an entry.
    EXPECT_EQ(behind->m_visible, 0);
    Mirror(kReflectDrawPlayers);
    EXPECT_EQ(Drawn(behind), std::make_pair(0, 0)) << "a mirror of players only";
    // Paused, the pose stays and the figure still draws.
    const float frame = seen->m_frame;
    // Pausing must hold the frame without hiding the figure, so both the entry count and the frame
    // are checked.
    Pause(true);
    EXPECT_EQ(Drawn(seen).first, 1);
    EXPECT_EQ(seen->m_frame, frame);
    Pause(false);
    seen->Draw();
    // The start was random, so the expected frame is computed: 250 goes to 251, but 599 would
    // reach the end at 600 and wraps to the start, 10.
    EXPECT_EQ(seen->m_frame, frame + 1.0f >= 600.0f ? 10.0f : frame + 1.0f);
}

TEST_F(Scenery, AWalkingFigureMovesByItsRootTravelAtEachLoopEnd) {
    STAGE_WORLD_OR_SKIP();
    WriteFigures(kFigureMotionBank, 231, 0.0f, 20.0f);
    SArticleCreateParam r = Record(3, 28, kFigureMotionBank, 0);
    r.position[0] = 2;
    auto* w = Make<CZOMBIE01>(r);
    // Nineteen draws bring the frame from 0 to 19. The root travel is not added to the position
    // until the loop wraps, so x still holds its start value.
    for (int f = 0; f < 19; ++f) w->Draw();
    EXPECT_EQ(w->m_pos.x, 2.0f) << "still in the first loop";
    w->Draw();
    // The last pose shown (frame 19) is where the next loop starts.
    EXPECT_EQ(w->m_frame, 0.0f);
    // The wrap adds the travel at frame 19 of 20: 19/20 of 1 is 0.95 in x and 19/20 of 4 is 3.8 in
    // z. Adding the full travel of frame 20 would make the figure jump by one frame's step.
    EXPECT_NEAR(w->m_pos.x, 2.0f + 0.95f, 1e-4f);
    // The hips keep their height throughout the motion, so that height must not leak into the
    // position as travel.
    EXPECT_NEAR(w->m_pos.y, 0.0f, 1e-6f);
    EXPECT_NEAR(w->m_pos.z, 3.8f, 1e-4f);
}

TEST_F(Scenery, CrowdsWithoutRecordsBuildAndDrawNothing) {
    STAGE_WORLD_OR_SKIP();
    WriteFigures(kFigureMotionBank, 231);
    Mirror(kReflectDrawEnemies);
    struct Case {
        int type, count;
        bool records;
    };
    const SFigurePlacement figures[3] = {};
    const SMotionPlacement objects[3] = {};
    // Two ways to be empty are covered: a count of 3 with a null record pointer, and valid records
    // with a count of 0. Neither may read a record.
    for (const Case& c : {Case{4, 3, false}, Case{5, 3, false}, Case{7, 3, false}, Case{4, 0, true}, Case{7, 0, true}}) {
        SArticleCreateParam r = Record(c.type, 0, kFigureMotionBank, 0);
        r.extraCount = c.count;
        // `extra` is untyped and the article type decides how it is read: type 7 takes motion
        // placements, the others figure placements. The cast gives the two branches a common type.
        r.extra = !c.records ? nullptr : c.type == 7 ? static_cast<const void*>(objects) : figures;
        ASSERT_EQ(ArticleMgr_CreateArticle(&r), 1);
        CArticleBase* a = pArticleMgr->m_pArticle[Articles() - 1];
        EXPECT_EQ(Drawn(a), std::make_pair(0, 0)) << c.type << " " << c.count;
        a->Vanish();
    }
    // Vanish only requests the removal; the articles are gone once a frame has run.
    Frame();
    EXPECT_EQ(Articles(), 0);
    // With their records they draw one entry, and a member without a motion is carried along.
    SMotionPlacement placed[2] = {};
    placed[0].motionBank = kFigureMotionBank, placed[0].motionIndex = 1, placed[0].startFrame = 12;
    placed[1].motionBank = -1, placed[1].motionIndex = -1;
    SArticleCreateParam r = Record(7, 0, kFigureMotionBank, 0);
    r.extraCount = 2;
    r.extra = placed;
    auto* m = Make<CMOT00_M>(r);
    // Two members make one entry per environment, as the crowd is recorded as a whole.
    EXPECT_EQ(Drawn(m), std::make_pair(1, 1));
    // The draw inside Drawn moved the first member from its start frame 12 to 13; the one without
    // a motion stays at 0.
    EXPECT_EQ(m->m_pFrame[0], 13.0f);
    EXPECT_EQ(m->m_pFrame[1], 0.0f);
}

TEST_F(Scenery, MotionObjectsPlayByTheirMode) {
    STAGE_WORLD_OR_SKIP();
    WriteFigures(kFigureMotionBank, 3, 0.0f, 5.0f);
    struct Case {
        int mode;
        std::vector<float> frames;  // after each draw; message 1 after the third
    };
    // The motion runs from 0 to 5, and frame 5 itself is not shown: a step from 4 wraps to 0 or
    // holds at 4. Mode 52 stands at 0 until the message and then loops, 50 and 51 play once and
    // hold, and 0 loops from the first draw. The message does not restart the modes already
    // playing.
    const Case cases[] = {
        {52, {0, 0, 0, 1, 2, 3, 4, 0}},
        {50, {1, 2, 3, 4, 4, 4, 4, 4}},
        {51, {1, 2, 3, 4, 4, 4, 4, 4}},
        {0, {1, 2, 3, 4, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SArticleCreateParam r = Record(6, c.mode, kFigureMotionBank, 0);
        r.motionBank = kFigureMotionBank, r.motionIndex = 1;
        auto* m = Make<CMOT00>(r);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            if (i == 3) m->Message(1, 0);
            m->Draw();
            EXPECT_EQ(m->m_frame, c.frames[i]) << c.mode << " draw " << i;
        }
    }
}

TEST_F(Scenery, TheBackgroundModelFollowsTheAmbientLight) {
    STAGE_WORLD_OR_SKIP();
    WriteModels(118, 9);
    new CLightMgr(root_);
    struct Case {
        float r, g, b;
        int entry;
    };
    auto* m = Make<CMOTBG0001>(Record(19, 0, 118, 5));
    // One channel above 0.2 is enough for light: green at 0.21 or blue alone at 0.3 gives entry 5,
    // while 0.2 in all three still counts as dark. The repeated dark case checks that the model
    // stays at 7 and does not toggle.
    for (const Case& c : {Case{1, 1, 1, 5}, Case{0.2f, 0.2f, 0.2f, 7}, Case{0.2f, 0.2f, 0.2f, 7}, Case{0.2f, 0.21f, 0.2f, 5},
                          Case{0, 0, 0.3f, 5}, Case{0, 0, 0, 7}}) {
        pLightMgr->SetGlobalAmbient(2, c.r, c.g, c.b, 0.0f);
        m->Draw();
        EXPECT_EQ(m->m_modelIndex, c.entry) << c.r << " " << c.g << " " << c.b;
        EXPECT_NE(m->GetObj(0), nullptr);
    }
    // A swap request goes to entry 8 in the dark, 6 in the light; a bank of 8 entries has no 8.
    m->Message(0, 0);
    m->Draw();
    EXPECT_EQ(m->m_modelIndex, 8);
    WriteModels(119, 8);
    // The ambient is still black from the last case above. Bank 119 holds entries 0 to 7, so the
    // request for 8 can't be met and the model keeps the entry it was made with.
    auto* small = Make<CMOTBG0001>(Record(19, 0, 119, 2));
    small->Message(5, 5);
    small->Draw();
    EXPECT_EQ(small->m_modelIndex, 2) << "dark, and no entry 8";
    pLightMgr->SetGlobalAmbient(2, 1, 1, 1, 0.0f);
    small->Message(5, 5);
    small->Draw();
    EXPECT_EQ(small->m_modelIndex, 6);
}

TEST_F(Scenery, PlayerFiguresShowTheirPropsAndSometimesOnlyInMirrors) {
    STAGE_WORLD_OR_SKIP();
    // The motions last until 2000 so that frame 1505, where the props change, lies inside them.
    WriteFigures(113, 19, 0.0f, 2000.0f);
    WriteModels(221, 4);
    WriteModels(213, 2);
    struct Case {
        int variation, scene;
        float frame;  // at construction
        int before, after;  // entries before and after frame 1505
    };
    // The figure's own entry and its props.
    for (const Case& c : {Case{18, 1, 0.0f, 1, 2}, Case{18, 0, 151.0f, 2, 2}, Case{19, 1, 0.0f, 2, 3}, Case{7, 1, 0, 1, 1}}) {
        SArticleCreateParam r = Record(12, c.variation, 113, 0);
        r.state = c.scene;
        // Variation 7 is given its motion through the record.
        if (c.variation == 7) r.motionBank = 113, r.motionIndex = 3;
        auto* p = Make<CPLAYER00>(r);
        EXPECT_EQ(p->m_frame, c.frame) << c.variation << " " << c.scene;
        EXPECT_EQ(Drawn(p).first, c.before) << c.variation << " " << c.scene;
        // Setting the frame by hand saves some 1500 draws. The draw steps first and then shows,
        // hence 1504 and not 1505.
        p->m_frame = 1504.0f;  // the next draw shows 1505
        EXPECT_EQ(Drawn(p).first, c.after) << c.variation << " " << c.scene;
    }
    Mirror(kReflectDrawPlayers);
    for (int variation : {5, 4}) {
        auto* ch = Make<CCPLAYER00>(Record(13, variation, 113, 0));
        // Variation 5 appears in the mirror alone, variation 4 in both the scene and the mirror.
        EXPECT_EQ(Drawn(ch), std::make_pair(variation == 5 ? 0 : 1, 1)) << variation;
        EXPECT_EQ(ch->m_lightScene, variation == 4 ? 4 : 2);
    }
}

TEST_F(Scenery, MotionDoorsMoveBetweenTheirRests) {
    STAGE_WORLD_OR_SKIP();
    WriteFigures(111, 89, 0.0f, 4.0f);
    WriteFigures(117, 17, 0.0f, 4.0f);
    struct Case {
        int kind, state, message;
        int entry, after;  // motion entry of bank 111 and the state after the message
    };
    // Message 3 leads from rest 2 through 7 to rest 3, and message 2 from 3 through 6. The motion
    // depends on the state the door is in: kind 26 plays 82 from rest 2 but 87 when turned round
    // in state 6. In the last case the door is already where message 2 would bring it, so motion
    // and state stay.
    for (const Case& c : {Case{26, 2, 3, 82, 7}, Case{26, 6, 3, 87, 7}, Case{27, 3, 2, 88, 6}, Case{27, 7, 2, 88, 6},
                          Case{21, 2, 3, 81, 7}, Case{26, 2, 2, 82, 2}}) {
        SArticleCreateParam r = Record(15, c.kind, 111, 0);
        r.state = c.state;
        auto* d = Make<CMOTDOOR00>(r);
        d->Message(c.message, 0);
        EXPECT_EQ(d->m_pMotion, MotionAt(111, c.entry)) << c.kind << " " << c.state;
        EXPECT_EQ(d->m_state, c.after) << c.kind << " " << c.state;
    }
    // Message 1 plays the motion of the construction; the rest is kept at its end.
    SArticleCreateParam r = Record(15, 26, 111, 0);
    r.state = 2;
    auto* d = Make<CMOTDOOR00>(r);
    d->Main();
    EXPECT_EQ(d->m_frame, 0.0f) << "not playing yet";
    d->Message(1, 0);
    // Six steps are more than the motion of 0 to 4 needs, so frame 3 shows that it holds its last
    // pose and does not loop.
    for (int f = 0; f < 6; ++f) d->Main();
    EXPECT_EQ(d->m_frame, 3.0f);
    EXPECT_EQ(d->m_state, 2);
    d->Message(3, 0);
    for (int f = 0; f < 6; ++f) d->Main();
    // The state settles at rest 3 by itself when the motion ends; no further message is needed.
    EXPECT_EQ(d->m_state, 3);
    // Sliding kinds add no quads; the others two a frame, also paused.
    struct Quads {
        int kind, quads;
    };
    for (const Quads& q : {Quads{24, 0}, Quads{27, 0}, Quads{21, 2}, Quads{23, 2}}) {
        auto* door = Make<CMOTDOOR00>(Record(15, q.kind, 111, 0));
        for (bool paused : {false, true}) {
            // The quads must be added again each frame, paused or not, or the door would stop
            // blocking during a pause.
            Pause(paused);
            const int before = CBgColliMgr::ms_iMeshCollisionIdx;
            door->Pre();
            EXPECT_EQ(CBgColliMgr::ms_iMeshCollisionIdx - before, q.quads) << q.kind << " " << paused;
        }
        Pause(false);
    }
}

TEST_F(Scenery, TheMorphDoorPlaysEachCueOnce) {
    STAGE_WORLD_OR_SKIP();
    SArticleCreateParam r = Record(16, 1, 126, -1);
    auto* d = Make<CMMTDOOR00>(r);
    // Cues from the construction must not count towards the checks below.
    ClearCues();
    d->m_frame = 42.0f;
    d->Main();
    EXPECT_EQ(Played(0x2791A), 0) << "not past 42";
    d->m_frame = 42.5f;
    d->Main();
    d->Main();
    EXPECT_EQ(Played(0x2791A), 1);
    // m_cues is a bit mask of the cues already played: 1 after the first, 1 + 2 + 4 = 7 after all
    // three. The bit is what keeps the second Main from playing a cue again.
    EXPECT_EQ(d->m_cues, 1);
    // The jump passes both remaining thresholds at once, and neither cue may be lost by that.
    d->m_frame = 300.0f;
    d->Main();
    d->Main();
    EXPECT_EQ(d->m_cues, 7) << "the second and third cues, once each";
    EXPECT_EQ(Played(0x2791B), 1);
    // The value decides: non-negative starts, negative closes the second kind.
    d->Message(0, -1);
    EXPECT_EQ(d->m_speed, 0.0f);
    d->Message(0, 0);
    EXPECT_EQ(d->m_speed, 1.0f);
    auto* two = Make<CMMTDOOR00>(Record(16, 2, 126, -1));
    two->Message(0, -1);
    // Closing the second kind moves it to frame 164 directly, where the first kind just stops.
    EXPECT_EQ(two->m_frame, 164.0f);
    const int before = CBgColliMgr::ms_iMeshCollisionIdx;
    d->Pre();
    two->Pre();
    // The sum is for both doors together.
    EXPECT_EQ(CBgColliMgr::ms_iMeshCollisionIdx - before, 3);
}

TEST_F(Scenery, PlacedModels) {
    STAGE_WORLD_OR_SKIP();
    WriteModels(69, 6);
    // The pattern model stays inside its bank.
    auto* pat = Make<CPAT01>(Record(42, 0, 126, 0));
    QbObject3D* before = pat->GetObj(0);
    // The entry count is one past the last valid index, the smallest value that must be refused.
    // Comparing the object's pointer shows that the model was not rebuilt either.
    pat->Message(9, DataMgr_GetDataNum(126));
    pat->Message(8, 1);
    EXPECT_EQ(pat->GetObj(0), before);
    EXPECT_EQ(pat->m_modelIndex, 0);
    pat->Message(9, 1);
    EXPECT_EQ(pat->m_modelIndex, 1);
    // Markers draw into the game scene, also when made after a cross-fade start.
    ArticleMgr_StartCrossFade();
    auto* put = Make<CPUT01>(Record(1, 0, 126, -1));
    auto* old = Make<CPRIMITIVEPUT>(Record(0, 0, 126, -1));
    // Generation 0 is forced to make the marker look older than the cross-fade; it must still draw
    // into the scene and not into environment 4.
    old->m_generation = 0;
    const int fade = Entries(4);
    EXPECT_EQ(Drawn(put).first, 1);
    EXPECT_EQ(Drawn(old).first, 1);
    EXPECT_EQ(Entries(4), fade);
    // The placeholder door draws nothing even with a model.
    auto* door = Make<CDOOR00>(Record(8, 0, 126, 0));
    EXPECT_EQ(Drawn(door).first, 0);
}

TEST_F(Scenery, TwoPosterMessagesMakeOneTrunk) {
    STAGE_WORLD_OR_SKIP();
    auto* poster = Make<CPOSTER01>(Record(35, 0, 126, -1));
    // The effect data has to be set before the accepted message, as the trunk is made from it.
    ASSERT_EQ(ArticleMgr_SetUlfrexiaData(kDtArenaEffectBank, kDtArenaEffectNative, kDtArenaEffectResource), 1);
    poster->Message(3, 0);
    EXPECT_EQ(poster->m_pTrunk[0], nullptr) << "other types are ignored";
    poster->Message(9, 0);
    CTrunk* trunk = poster->m_pTrunk[0];
    ASSERT_NE(trunk, nullptr);
    EXPECT_EQ(trunk->m_trunkNumber, 5u);
    poster->Message(9, 0);
    poster->Message(1, 0);
    // The same pointer shows that later messages neither replace the trunk nor start it anew.
    EXPECT_EQ(poster->m_pTrunk[0], trunk);
    Frame();
    EXPECT_EQ(poster->m_pTrunk[0], trunk);
}

}  // namespace
