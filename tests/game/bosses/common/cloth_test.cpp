// The cloth pieces, the stage-1 boss's rig and the boss figure on the data tree's bank 182:
// the wind's draws, what stays at rest, the tip's fixed length, callbacks that reach only
// their own model, the rig's first-frame gate, a missing piece or node, the figure's extra
// pre-pass and pause, and the draws into the game scene and the shadow maps.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_heap.h"
#include "game/bosses/common/cboss00.h"
#include "game/bosses/common/cloth.h"
#include "game/bosses/common/st1boss_cloth.h"
#include "game/camera/cam_mgr.h"
#include "game/camera/env_mgr.h"
#include "game/camera/shadow_mgr.h"
#include "game/core/upper_links.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_camera.h"
#include "renderer/qb_env.h"
#include "renderer/qb_light.h"
#include "game/core/data_mgr.h"
#include "game/core/pause_mgr.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tests/game/enemy/zako_fixture.h"
#include "tools/bankwriter/bank_rig.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_cloth_part.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"

namespace {

// Checks the cloth largely by counting random draws: a pre-pass takes three floats for each
// swinging joint while a solve takes none, so the count tells which steps ran. Cloth writes the
// bank and seeds the generator, Figure places a boss figure in that world, and FigureDrawn adds a
// camera, lights and a shadow map to compare pixels and depths. Pieces go through PreCalc, then
// Calc, then the draw; both the rig and the figure treat their first frame differently.
constexpr int kBank = 182, kBodyEntry = 7, kMotionEntry = 8;

// How many draws of the float generator `f` makes.
int FloatDraws(const std::function<void()>& f) {
    // KfRandomSeed hands back the seed it replaces, so reading the state takes two calls: one to
    // take it out and one to put it back.
    const uint64_t start = KfRandomSeed(0);
    KfRandomSeed(start);
    f();
    const uint64_t after = KfRandomSeed(start);
    for (int n = 0; n < 100000; ++n) {
        // Replays single draws from the saved start until the state equals the one `f` left. If
        // `f` drew 81 floats, the states meet at n = 81; if it drew none, they meet at once.
        const uint64_t now = KfRandomSeed(start);
        KfRandomSeed(now);
        if (now == after) {
            // The generator ends where `f` left it, so counting does not disturb the draws that
            // follow.
            KfRandomSeed(after);
            return n;
        }
        KfRandom(1.0f);
    }
    // No match within 100000 draws, as when `f` sets a seed of its own.
    return -1;
}

// A matrix shot of a bank-182 model at rest, freed with the holder.
struct RestShot {
    explicit RestShot(int entry) {
        QbObject3D* o = DataMgr_GetObject3D(kBank, entry);
        const QbModel* m = o ? o->GetModel() : nullptr;
        const unsigned size = m ? QbMatrixShotGetSize(m) : 0;
        // Without a model `shot` stays null and the destructor frees nothing, so check it before
        // reading matrices.
        if (!size) return;
        shot = static_cast<QbQxMatrixShot*>(ZvHeapAlloc(size, 0));
        QbInitMatrixShot(shot, m);
        QbMatrixShotMakeByModel(shot, m, nullptr);
    }
    ~RestShot() {
        if (shot) ZvHeapFree(shot, 0);
    }
    QbQxMatrixShot* shot = nullptr;
};

KfMatrixQXGL Turned(int z, float y = 20.0f) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL at = {0, y, 0, 1};
    KfTranslateMatrix(&m, &m, &at);
    KfRotateMatrixZ(&m, &m, z);
    return m;
}

int Count(const std::string& text, const char* what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class Cloth : public zakotest::ZakoWorld {
protected:
    void SetUp() override {
        ZakoWorld::SetUp();
        if (!ready_ || HasFailure()) return;
        WriteBank(kBank, [this](BankWriter* w) { Fill(w); });
        // A fixed seed makes the swing repeat from run to run. It is set last so that nothing done
        // in the set-up shifts it.
        KfRandomSeed(12345);
    }
    void TearDown() override {
        // The pause level is global; left set, it would freeze the figures of the next test.
        g_CPauseMgr.SetCurrentLevel(0);
        ZakoWorld::TearDown();
    }
    // The tree's pieces and the boss body; a test may put a stand-in at one entry.
    void Fill(BankWriter* w) {
        // Entries are numbered in the order they are added. The body is entry 7 and the motion
        // entry 8 only while the pieces fill 0 to 6, so a new piece moves both constants.
        for (int e = 0; e < kDtClothEntries; ++e) {
            if (e == broken_) {
                const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
                w->Add(0, "QMDL", QxModelFile(QxFxLitCube(0.5f, grey)));
            } else {
                w->Add(0, "QMDL", DtClothPieceModel(e));
            }
        }
        w->Add(0, "QMDL", DtSt1BossBody(0, 1.7f, 1.8f));
        w->Add(0, "QMOT", DtZombieMotion193(kDtMotionWait));  // entry 8
    }
    // The entry to replace, where -1 matches none. Fill reads it, so a test that changes it must
    // free the bank and write it again.
    int broken_ = -1;
};

TEST_F(Cloth, WithoutWindThePiecesStillDrawThreeFloatsAJoint) {
    STAGE_WORLD_OR_SKIP();
    CCloth_L00 l00;
    ASSERT_TRUE(l00.IsReady());
    EXPECT_EQ(l00.JointCount(), 27);
    KfMatrixQXGL m = Turned(0);
    // 27 joints at three floats each make 81.
    EXPECT_EQ(FloatDraws([&] { l00.PreCalc(&m); }), 81);
    CST1BOSSCLOTH rig;
    RestShot body(kBodyEntry);
    ASSERT_NE(body.shot, nullptr);
    ASSERT_GE(body.shot->nodeCount, kDtSt1BossBodyNodes);
    const KfVectorQXGL pos = {0, 0, 0, 1};
    const KfRotationWIN rot = {0, 0, 0, 0};
    // The twelve jointed pieces have 144 joints together and the two pierces one swing each: 432 +
    // 6 = 438, the full pass that later tests expect.
    EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, body.shot, 0); }), 144 * 3 + 2 * 3);
}

TEST_F(Cloth, StrandRootsKeepTheirRestAndEveryTipHasItsFixedLength) {
    STAGE_WORLD_OR_SKIP();
    CCloth_L00 l00;
    RestShot rest(1);
    ASSERT_TRUE(l00.IsReady());
    ASSERT_NE(rest.shot, nullptr);
    // Hung at a slant so the strands swing.
    KfMatrixQXGL m = Turned(0x1800);
    for (int frame = 0; frame < 5; ++frame) {
        l00.PreCalc(&m);
        l00.Calc(&m);
    }
    // Each strand spans eleven nodes, so the roots are 3, 14 and 25. The comparison is bytewise
    // because a root must keep its rest matrix exactly, not nearly.
    for (int node : {3, 14, 25})
        EXPECT_EQ(std::memcmp(&l00.m_pShot->Matrices()[node], &rest.shot->Matrices()[node], sizeof(KfMatrixQXGL)), 0)
            << node;
    EXPECT_NE(std::memcmp(&l00.m_pShot->Matrices()[12], &rest.shot->Matrices()[12], sizeof(KfMatrixQXGL)), 0)
        << "a swinging node moves";
    for (int strand = 0; strand < 3; ++strand) {
        // Nine joints a strand put the tips at joints 8, 17 and 26, which drive nodes 12, 23 and
        // 34.
        const CJoint* tip = l00.Joint(strand * 9 + 8)->m_pJoint;
        EXPECT_EQ(tip->m_fLength, 5.4f) << strand;
        EXPECT_EQ(tip->m_iNode, 12 + 11 * strand);
        EXPECT_NE(l00.Joint(strand * 9)->m_pJoint->m_fLength, 5.4f);
    }
    // The model's own node matrices are the solved shot's.
    KfMatrixQXGL drawn;
    l00.m_pObject->GetNodeMatrix(&drawn, 12);
    EXPECT_EQ(std::memcmp(&drawn, &l00.m_pShot->Matrices()[12], sizeof drawn), 0);
}

// Another owner's model: its callback counts the nodes it is called for.
int g_foreignCalls = 0;
void ForeignCallback(int, KfMatrixQXGL*, uint32_t) { ++g_foreignCalls; }

// The model callback is one global function pointer shared by all owners. The test rebuilds
// another model once between the chain's pre-pass and its solve, and once after the solve, to show
// that neither owner's callback runs for the other's nodes.
TEST_F(Cloth, ACallbackReachesOnlyItsOwnModel) {
    STAGE_WORLD_OR_SKIP();
    CCloth_Chain00 chain;
    ASSERT_TRUE(chain.IsReady());
    QbObject3D* other = DataMgr_DuplicateObject3D(kBank, 0);
    ASSERT_NE(other, nullptr);
    RestShot shot(0);
    KfMatrixQXGL m = Turned(0x1000);
    auto foreignRebuild = [&] {
        // Sets the function and flags one node, so a rebuild calls it exactly once. Flags and
        // pointer are both cleared afterwards, leaving no foreign callback behind for the chain.
        QbCallbackSetModelFunction(&ForeignCallback);
        other->AddCallback(5, 0);
        QbMatrixShotMakeByModel(shot.shot, other->GetModel(), other->m_nodeFlags);
        other->DeleteAllCallback();
        QbCallbackSetModelFunction(nullptr);
    };
    for (int order = 0; order < 2; ++order) {
        g_foreignCalls = 0;
        chain.PreCalc(&m);
        if (order == 0) foreignRebuild();
        // Read after the foreign rebuild, so the change seen below can come only from the chain's
        // own Calc.
        const KfVectorQXGL before = chain.Joint(2)->m_vPos;
        chain.Calc(&m);
        EXPECT_EQ(g_foreignCalls, order == 0 ? 1 : 0) << order;
        EXPECT_NE(std::memcmp(&before, &chain.Joint(2)->m_vPos, sizeof before), 0) << "the chain solved";
        const KfVectorQXGL solved = chain.Joint(2)->m_vPos;
        if (order == 1) foreignRebuild();
        EXPECT_EQ(g_foreignCalls, 1) << order;
        EXPECT_EQ(std::memcmp(&solved, &chain.Joint(2)->m_vPos, sizeof solved), 0) << "no solve for another's nodes";
    }
    EXPECT_EQ(QbCallbackGetModelFunction(), nullptr);
    // The duplicate belongs to the test, which must destroy it itself.
    other->Destroy();
}

TEST_F(Cloth, TheRigRunsOnePrePassAFrameAfterTheUpdateOnItsFirst) {
    STAGE_WORLD_OR_SKIP();
    RestShot body(kBodyEntry);
    ASSERT_NE(body.shot, nullptr);
    const KfVectorQXGL pos = {0, 0, 0, 1};
    const KfRotationWIN rot = {0, 0x2000, 0, 0};
    constexpr int kPass = 438;
    for (int instance = 0; instance < 2; ++instance) {
        // Each rig has its own first-frame flag.
        CST1BOSSCLOTH rig;
        EXPECT_EQ(rig.m_bFirstFrame, 1);
        // The last argument names the call's place in the frame. A new rig ignores 1 and runs on
        // 0; once ClothCalc has run, it answers 1 and ignores 0. Callers can therefore make both
        // calls each frame and still get a single pre-pass.
        EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, body.shot, 1); }), 0);
        EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, body.shot, 0); }), kPass);
        rig.ClothCalc(&pos, &rot, body.shot);
        EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, body.shot, 1); }), kPass);
        EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, body.shot, 0); }), 0);
        rig.ClothCalc(&pos, &rot, body.shot);
        // The pieces hang where the table says.
        KfMatrixQXGL want;
        // Node 163 carries the rig's sixth hanging matrix. Rig and test go through the same
        // function, so the results must match to the bit.
        ClothNodeMatrix(&want, &pos, &rot, &body.shot->Matrices()[163]);
        EXPECT_EQ(std::memcmp(&want, &rig.m_amtxNode[5], sizeof want), 0);
        EXPECT_EQ(rig.Piece(13), rig.m_apPierce00[1]);
        EXPECT_EQ(rig.m_pL00->m_vWind.x, 0.03f);
        EXPECT_EQ(rig.m_apPierce00[0]->m_vWind.z, -0.03f);
    }
}

TEST_F(Cloth, AMissingPieceIsSkippedWithOneLineAndTheOthersSwing) {
    STAGE_WORLD_OR_SKIP();
    broken_ = 3;  // Head00's model without its strands
    BankRig::Free(kBank, 1);
    WriteBank(kBank, [this](BankWriter* w) { Fill(w); });
    Printed().clear();
    CST1BOSSCLOTH rig;
    EXPECT_EQ(Count(Printed(), "CCloth_Head00"), 1) << Printed();
    EXPECT_FALSE(rig.m_pHead00->IsReady());
    RestShot body(kBodyEntry);
    const KfVectorQXGL pos = {0, 0, 0, 1};
    const KfRotationWIN rot = {0x1800, 0, 0, 0};
    // Head00 has eight joints, so its absence takes 24 draws off the pass: 438 - 24 = 414.
    EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, body.shot, 0); }), 438 - 8 * 3);
    rig.ClothCalc(&pos, &rot, body.shot);
    rig.ClothPreCalc(&pos, &rot, body.shot, 1);
    rig.ClothCalc(&pos, &rot, body.shot);
    // Starts at 1 because piece 0 is the missing one.
    for (int k = 1; k < kSt1BossClothPieces; ++k) {
        CClothBase* p = rig.Piece(k);
        ASSERT_TRUE(p->IsReady()) << k;
        // Pieces 12 and 13 are the pierces, with a single swing and no joint list, so the cast
        // must follow the index.
        const CSwingBase* s = k >= 12 ? static_cast<CSwingBase*>(static_cast<CCloth_Pierce00*>(p)->m_pSwing)
                                      : static_cast<CClothJointed*>(p)->Joint(0);
        EXPECT_NE(s->m_vVelocity.x + s->m_vVelocity.y + s->m_vVelocity.z, 0.0f) << k;
    }
    // A boss shot without node 163: one line for the rig, nothing runs.
    Printed().clear();
    RestShot small(0);
    // Passes 1 because this rig is past its first frame: 0 would draw nothing even with a good
    // shot and would prove nothing about the node check.
    EXPECT_EQ(FloatDraws([&] { rig.ClothPreCalc(&pos, &rot, small.shot, 1); }), 0);
    rig.ClothCalc(&pos, &rot, small.shot);
    rig.ClothPreCalc(&pos, &rot, small.shot, 1);
    EXPECT_EQ(Count(Printed(), "CST1BOSSCLOTH"), 1) << Printed();
}

TEST_F(Cloth, EveryPieceDrawsIntoTheSceneAndEachShadowMapInUse) {
    STAGE_WORLD_OR_SKIP();
    RestShot body(kBodyEntry);
    const KfVectorQXGL pos = {0, 0, 0, 1};
    const KfRotationWIN rot = {0, 0, 0, 0};
    CST1BOSSCLOTH rig;
    rig.ClothPreCalc(&pos, &rot, body.shot, 0);
    rig.ClothCalc(&pos, &rot, body.shot);
    struct Case { bool manager, set0, set1; int scene, shadow0, shadow1; };
    // The cases build on one another: the manager made for the second stays for the third, and set
    // 0 stays on. Reordering them would break the expected counts.
    const Case cases[] = {{false, false, false, 14, 0, 0}, {true, true, false, 14, 14, 0}, {true, true, true, 14, 14, 14}};
    for (const Case& c : cases) {
        if (c.manager && !pShadowMgr) new_ShadowMgr(root_);
        if (c.set0) ShadowMgr_Enable(0);
        if (c.set1) ShadowMgr_Enable(1);
        // Counts are taken as differences, so whatever else is already queued does not matter.
        const int scene = Entries(5), s0 = Entries(2), s1 = Entries(3);
        rig.ClothDraw();
        EXPECT_EQ(Entries(5) - scene, c.scene) << c.set0 << c.set1;
        EXPECT_EQ(Entries(2) - s0, c.shadow0) << c.set0 << c.set1;
        EXPECT_EQ(Entries(3) - s1, c.shadow1) << c.set0 << c.set1;
        for (int env : {2, 3})
            EXPECT_EQ(EnvMgr_GetEnvPtr(env)->GetAttribute()->control & 0x80000u, 0u) << "the caster bit is cleared";
        Frame();
    }
}

class Figure : public Cloth {
protected:
    CCBOSS00* Make(int chara) {
        SArticleCreateParam r = Record(14, chara, kBank, kBodyEntry, {0, 0, -60, 1});
        // The motion comes from the same bank as the model, so both entries must be in place
        // before a figure is made.
        r.motionBank = kBank;
        r.motionIndex = kMotionEntry;
        return Place<CCBOSS00>(r);
    }
};

TEST_F(Figure, OnlyCharacterNineWearsTheCloth) {
    STAGE_WORLD_OR_SKIP();
    // 8 and 10 sit on either side of 9, so a range test in place of an exact match would fail
    // here.
    for (int chara : {0, 8, 10}) {
        CCBOSS00* f = Make(chara);
        ASSERT_NE(f, nullptr);
        for (CClothBase* p : f->m_apCloth) EXPECT_EQ(p, nullptr) << chara;
        EXPECT_EQ(FloatDraws([&] {
                      f->Main();
                      f->Draw();
                  }),
                  0)
            << chara;
        f->Kill();
        Frame();
    }
}

TEST_F(Figure, CharacterNineGetsTwoPrePassesBeforeItsFirstSolveAndFreezesWhenPaused) {
    STAGE_WORLD_OR_SKIP();
    CCBOSS00* f = Make(kCBoss00ClothChara);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_iCharaNo, 9);
    for (int k = 0; k < kCBoss00ClothPieces; ++k) ASSERT_TRUE(f->m_apCloth[k] && f->m_apCloth[k]->IsReady()) << k;
    EXPECT_EQ(f->m_apCloth[14], nullptr);
    EXPECT_EQ(f->m_apCloth[0]->m_vWind.x, 0.0f) << "the figure has no wind";
    constexpr int kPass = 438;
    CClothJointed* l00 = static_cast<CClothJointed*>(f->m_apCloth[0]);
    EXPECT_EQ(FloatDraws([&] { f->Main(); }), kPass);
    // Taken between Main and Draw: Main only prepares the cloth, so a position that differs after
    // Draw shows that the solve happens there.
    const KfVectorQXGL unsolved = l00->Joint(0)->m_vPos;
    EXPECT_EQ(FloatDraws([&] { f->Draw(); }), kPass) << "the first draw's second pre-pass";
    EXPECT_EQ(f->m_bClothStarted, 1);
    EXPECT_NE(std::memcmp(&unsolved, &l00->Joint(0)->m_vPos, sizeof unsolved), 0) << "solved in the draw";
    Frame();
    // From the second frame on, Main makes the only pre-pass and Draw just solves.
    EXPECT_EQ(FloatDraws([&] { f->Main(); }), kPass);
    EXPECT_EQ(FloatDraws([&] { f->Draw(); }), 0);

    // Paused: no motion, no solve, the velocities kept, everything still drawn.
    g_CPauseMgr.SetCurrentLevel(kPauseLevelPaused);
    const float frame = f->m_frame;
    // Velocity is compared as well as position, so that the cloth resumes its swing after the
    // pause instead of starting from rest.
    const KfVectorQXGL velocity = l00->Joint(3)->m_vVelocity, at = l00->Joint(3)->m_vPos;
    const int scene = Entries(5);
    EXPECT_EQ(FloatDraws([&] { f->Main(); }), 0);
    f->Draw();
    EXPECT_EQ(f->m_frame, frame);
    EXPECT_EQ(std::memcmp(&velocity, &l00->Joint(3)->m_vVelocity, sizeof velocity), 0);
    EXPECT_EQ(std::memcmp(&at, &l00->Joint(3)->m_vPos, sizeof at), 0);
    EXPECT_EQ(Entries(5) - scene, 1 + 14) << "the figure and its fourteen pieces";
}

// The figure seen from the front under a stage's lights, the first shadow set following the
// camera; `chara` 9 wears the cloth. The screen and the shadow map's depths are kept.
struct Shown {
    std::vector<uint32_t> screen;
    std::vector<float> depth;
};

class FigureDrawn : public Figure {
protected:
    void SetUp() override {
        Figure::SetUp();
        if (!ready_ || HasFailure()) return;
        QbCamera* camera = CamMgr_GetCameraPtr(5);
        // The figure stands at z = -60, so the camera looks at it from 80 units in front and
        // slightly above.
        camera->SetPosition(0.0f, 22.0f, 20.0f);
        camera->SetTarget(0.0f, 20.0f, -60.0f);
        LightTheStage();
        new_ShadowMgr(root_);
        ShadowParam p = {0, {0, 0, 0, 0}, {0.3f, -1.0f, -0.3f, 0.0f}, 3640, 1.0f, 1000.0f, {0.5f, 0.5f, 0.5f}};
        ShadowMgr_SetParam(&p, 0);
        ShadowMgr_Enable(0);
    }
    Shown Show(int chara, const char* png) {
        Shown out;
        CCBOSS00* f = Make(chara);
        // A failed figure returns empty vectors, which the caller's size and emptiness checks
        // catch before any indexing.
        if (!f) return out;
        glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
        for (int i = 0; i < 4; ++i) Frame();
        if (png) gl_.SavePng(png);
        for (unsigned y = 0; y < height_; ++y)
            for (unsigned x = 0; x < width_; ++x) out.screen.push_back(Pixel(int(x), int(y)));
        // glGetTexImage writes the whole map, so the vector must hold every texel before the call.
        out.depth.resize(size_t(kShadowMapSize) * kShadowMapSize);
        glBindTexture(GL_TEXTURE_2D, pShadowMgr->m_set[0].texture);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, out.depth.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        // Both figures stand on the same spot; the first must be gone before the second is shown,
        // or the two pictures would overlap.
        f->Kill();
        Frame();
        return out;
    }
};

TEST_F(FigureDrawn, TheClothShowsOnTheFigureAndInTheShadowMap) {
    STAGE_WORLD_OR_SKIP();
    const Shown bare = Show(0, nullptr), dressed = Show(kCBoss00ClothChara, "st1boss_figure_cloth");
    ASSERT_EQ(bare.screen.size(), dressed.screen.size());
    ASSERT_FALSE(bare.depth.empty());
    int screen = 0, red = 0;
    for (size_t i = 0; i < bare.screen.size(); ++i) {
        if (bare.screen[i] == dressed.screen[i]) continue;
        ++screen;
        // The front cloth's deep red.
        const uint32_t p = dressed.screen[i];
        // Counts a changed pixel when red exceeds twice green plus ten: red 60 with green 20
        // counts (60 > 50), red 40 does not. The bluish clear colour never passes.
        red += int((p >> 16) & 0xFF) > 2 * int((p >> 8) & 0xFF) + 10;
    }
    EXPECT_GT(screen, int(width_ * height_ / 200)) << "the pieces show";
    EXPECT_GT(red, 200) << "the front cloth";
    int nearer = 0;
    // A smaller depth is closer to the light, so these texels are ones where a piece lies in front
    // of what the bare figure cast.
    for (size_t i = 0; i < bare.depth.size(); ++i) nearer += dressed.depth[i] < bare.depth[i];
    EXPECT_GT(nearer, 100) << "the pieces cast into the shadow map";
}

}  // namespace
