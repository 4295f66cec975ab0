// The character effect wrappers on a test-written effect bank: the element's start, options,
// fade and model following; the effect player's end and its owner's handle; the carrier
// effects and their tasks.
#include <gtest/gtest.h>

#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/effects/avp_diamante.h"
#include "game/effects/effect_element.h"
#include "game/effects/effect_player.h"
#include "game/effects/effect_task.h"
#include "game/enemy/motion_union.h"
#include "renderer/qb_matrixshot.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "scene/qx/ryk_qx_spangle.h"
#include "tests/game/effects/effect_world.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "utility/ulfrex/ufk_trunk.h"

namespace {

// Starts, runs and ends the effect wrappers on two trunks of a bank written for each test, one far
// longer than the tests run and one of five frames. Elements and plain effects are driven by
// direct calls, while players and tasks hang under root_ and are run and deleted by Frame, so the
// tests follow those through Watched's flags. They stand on the set in holder_, which has to be
// loaded before a Start and is deleted after its users.
constexpr int kSetBank = 150, kModelBank = 151;
constexpr int kLong = 0, kShort = 1;  // 100,000 frames; 5 frames

// Says when it is deleted.
template <class T>
struct Watched : T {
    // Arguments are deduced and passed on by value, so a caller casts a pointer itself where T's
    // constructor expects a base type.
    template <class... A>
    Watched(bool* gone, A... args) : T(args...), gone_(gone) {}
    // The override compiles only where T's destructor is virtual, so a delete through a base
    // pointer also sets the flag. The flag must outlive the object.
    ~Watched() override { *gone_ = true; }
    bool* gone_;
};

KfMatrixQXGL At(float x, float y, float z) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[12] = x, m.m[13] = y, m.m[14] = z;
    return m;
}

// A motion controller whose pose is a shot the test fills.
struct Pose : CMotionUnion {
    QbQxMatrixShot* GetMatShot() override { return shot_; }
    QbQxMatrixShot* shot_ = nullptr;
};

// Hands out the address of its own matrix, not a copy, so a carrier has to outlive the effects
// that read it.
struct Carrier : IVehicleMatrix {
    KfMatrixQXGL* VehicleGetMatrix() override { return &m; }
    KfMatrixQXGL m = At(1, 2, 3);
};

class EffectWrappers : public EffectWorld {
protected:
    void SetUp() override {
        EffectWorld::SetUp();
        // Without a ready world holder_ stays null; the tests then skip, and deleting the null
        // holder in TearDown does nothing.
        if (!ready_) return;
        LongAndShortBank(kSetBank, 100000.0f);
        holder_ = new CAvpDiamante(0);
        ASSERT_EQ(holder_->Load(kSetBank, 0, 1), 1);
    }
    void TearDown() override {
        delete tasks_;  // the wrappers' trunks go before the holder they stand on
        tasks_ = nullptr;
        delete holder_;
        EffectWorld::TearDown();
    }
    CAvpDiamante* holder_ = nullptr;
};

TEST_F(EffectWrappers, AnElementStartsOnceAndTakesItsOptions) {
    STAGE_WORLD_OR_SKIP();
    CEffectElement e;
    const KfMatrixQXGL m = At(3, 7, 5);
    ASSERT_EQ(e.Start(holder_, kLong, &m, nullptr, nullptr, kEffectGround | kEffectLightScene2), 1);
    EXPECT_EQ(e.m_Matrix.m[12], 3.0f);
    // The ground option replaces the height of 7 with 0.05 and leaves x and z as given.
    EXPECT_EQ(e.m_Matrix.m[13], 0.05f);
    EXPECT_EQ(e.m_Matrix.m[14], 5.0f);
    EXPECT_EQ(e.m_LightScene2, 1);
    EXPECT_EQ(e.m_FadeOut, 0);
    CTrunk* trunk = e.m_pTrunk;
    const KfMatrixQXGL other = At(9, 9, 9);
    // Starting again reports success but changes nothing: trunk, number, flags and matrix all stay
    // those of the first Start. Exit has to come before the element can take new ones.
    EXPECT_EQ(e.Start(holder_, kShort, &other, nullptr, nullptr, kEffectFadeOut), 1) << "already started";
    EXPECT_EQ(e.m_pTrunk, trunk);
    EXPECT_EQ(e.m_TrunkNo, kLong);
    EXPECT_EQ(e.m_Flags, kEffectGround | kEffectLightScene2);
    EXPECT_EQ(e.m_Matrix.m[12], 3.0f);
    EXPECT_EQ(e.m_FadeOut, 0);
    e.Exit();
    ASSERT_EQ(e.Start(holder_, kLong, nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(e.m_Matrix.m[12], 0.0f) << "no matrix: the identity";

    // Nothing to play: the element has exited.
    CAvpDiamante empty(0);
    struct Case {
        const char* what;
        const CAvpDiamante* holder;
        int trunk;
    };
    // The bank holds trunks 0 and 1 only, so 40 is refused although the holder and its data are
    // good.
    const Case kCases[] = {{"no holder", nullptr, kLong}, {"no data", &empty, kLong}, {"a refused trunk", holder_, 40}};
    for (const Case& c : kCases) {
        CEffectElement f;
        EXPECT_EQ(f.Start(c.holder, c.trunk, &m, nullptr, nullptr, 0), 0) << c.what;
        EXPECT_EQ(f.m_Started, 0) << c.what;
        EXPECT_EQ(f.m_pTrunk, nullptr) << c.what;
        // The element has no trunk here, so each of these calls must cope with a null one; getting
        // to the next case is the check.
        f.Execute(&m);
        f.PostExecute();
        f.Draw();
        f.SetFade(-0.5f);
    }
}

TEST_F(EffectWrappers, AFadeReachesZeroAfterSixtyFramesOfTime) {
    STAGE_WORLD_OR_SKIP();
    for (const float step : {1.0f, 4.0f}) {
        pFrameRateMgr->m_frameStep = step;
        CEffectElement e;
        ASSERT_EQ(e.Start(holder_, kLong, nullptr, nullptr, nullptr, kEffectFadeOut), 1);
        // The fade counts time, not calls: with 60 fade frames, a step of 4 reaches zero after 15
        // Executes, and the third leaves 1 - 12 / 60 = 0.8.
        const int frames = int(kEffectFadeFrames / step);
        const _ufkTrunkStatus& s = e.m_pTrunk->m_status;
        // Five frames more than the fade takes, to show that the colour stays at zero and does not
        // go negative.
        for (int f = 1; f <= frames + 5; ++f) {
            e.Execute(nullptr);
            e.PostExecute();
            ASSERT_EQ(s.colorSwitch, 1u);
            const float want = f >= frames ? 0.0f : 1.0f - float(f) * step / kEffectFadeFrames;
            EXPECT_FLOAT_EQ(s.colorMultiplier.r, want) << step << " frame " << f;
            EXPECT_EQ(s.colorMultiplier.a, s.colorMultiplier.r);
        }
        ASSERT_NE(e.m_pTrunk, nullptr) << "the trunk runs on";
        // An inactive element neither runs nor takes a fade.
        e.m_Enable = 0;
        e.SetFade(0.5f);
        EXPECT_EQ(s.colorMultiplier.r, 0.0f);
        e.m_Enable = 1;
        // The argument is an offset from full colour, not from the current one: the faded 0
        // becomes 1 - 0.25 = 0.75, and at once, with no Execute between.
        e.SetFade(-0.25f);
        EXPECT_EQ(s.colorMultiplier.g, 0.75f);
    }
    // The step belongs to the shared frame rate manager, so it is put back for the tests that
    // follow.
    pFrameRateMgr->m_frameStep = 1.0f;
}

TEST_F(EffectWrappers, AnElementOnAModelFollowsItsNodesUnlessToldNot) {
    STAGE_WORLD_OR_SKIP();
    WriteBank(kModelBank, [](BankWriter* w) { w->Add(0, "QMDL", QxModelFile(QxFxSkinnedBar())); });
    QbModel* model = static_cast<QbModel*>(DataMgr_GetData(kModelBank, 0));
    ASSERT_NE(model, nullptr);
    QbObject3D* object = new QbObject3D(model);
    // A shot's size depends on its model, so the test owns raw bytes that QbInitMatrixShot fills
    // in place. They are declared outside the block below and so outlive the elements that point
    // into them.
    std::vector<uint8_t> shot(QbMatrixShotGetSize(model));
    Pose pose;
    pose.shot_ = reinterpret_cast<QbQxMatrixShot*>(shot.data());
    QbInitMatrixShot(pose.shot_, model);
    {
        // The inner block ends both elements before the object they follow is destroyed.
        CEffectElement e;
        ASSERT_EQ(e.Start(holder_, kLong, nullptr, &pose, object, 0), 1);
        EXPECT_EQ(e.m_FollowModel, 1);
        ASSERT_NE(e.m_pCoordinate, nullptr);
        EXPECT_EQ(e.m_pCoordinate->m_pObject, model->GetQxObject());
        // The node matrices come from the pose's shot, by address, so the coordinate sees whatever
        // the shot holds later.
        EXPECT_EQ(e.m_pCoordinate->m_pExternalNodes, pose.shot_->Matrices());
        e.Execute(nullptr);
        EXPECT_EQ(e.m_pTrunk->m_status.coordinateObject, static_cast<RykSpangleBase*>(e.m_pCoordinate));
        CEffectElement still;
        ASSERT_EQ(still.Start(holder_, kLong, nullptr, &pose, object, kEffectNoFollow), 1);
        // The option keeps the coordinate from being made but leaves m_FollowModel set, so that
        // field alone does not tell whether an element follows.
        EXPECT_EQ(still.m_FollowModel, 1);
        EXPECT_EQ(still.m_pCoordinate, nullptr);
        still.Execute(nullptr);
        EXPECT_EQ(still.m_pTrunk->m_status.coordinateObject, nullptr);
    }
    object->Destroy();  // a container: deleted at a frame end
    Frame();
}

TEST_F(EffectWrappers, APlayerEndsWithItsElementAndClearsItsOwnersHandle) {
    STAGE_WORLD_OR_SKIP();
    bool gone[3] = {false, false, false};
    KfMatrixQXGL m = At(0, 4, 0);
    CEffectPlayer* handle = nullptr;
    // The test never deletes the players. They go during a Frame, so once one may have ended only
    // its flag is read, not the pointer.
    auto* burst = new Watched<CEffectPlayer>(&gone[0], root_, holder_, kShort, &m, nullptr, nullptr, 0);
    burst->SetHandle(&handle);
    EXPECT_EQ(handle, burst);
    CAvpDiamante empty(0);
    auto* none = new Watched<CEffectPlayer>(&gone[1], root_, &empty, kLong, &m, nullptr, nullptr, 0);
    EXPECT_EQ(none->m_Started, 0);
    auto* kept = new Watched<CEffectPlayer>(&gone[2], root_, holder_, kLong, &m, nullptr, nullptr, 0);
    CEffectPlayer* keptHandle = nullptr;
    kept->SetHandle(&keptHandle);
    Frame();
    EXPECT_TRUE(gone[1]) << "nothing to play: gone after its first MainOut";
    int frames = 1;
    // The trunk lasts five frames; the limit of 20 keeps a player that does not end from hanging
    // the test.
    while (!gone[0] && frames < 20) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 20);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(keptHandle, kept);
    // Letting go of a handle does not clear it: keptHandle still holds the player's address, and
    // the player will no longer write there when it dies.
    kept->SetHandle(nullptr);  // the owner goes first
    EXPECT_EQ(keptHandle, kept);
    kept->Kill();
    EXPECT_EQ(keptHandle, kept) << "a released handle is not touched";
    Frame();
    EXPECT_TRUE(gone[2]);
}

TEST_F(EffectWrappers, CarrierEffectsFollowTheirCarrierAndEndWithTheirTrunk) {
    STAGE_WORLD_OR_SKIP();
    Carrier c;
    CEffect effect;
    EXPECT_TRUE(effect.IsEnd()) << "nothing started";
    ASSERT_EQ(effect.Start(holder_, kLong, &c), 1);
    effect.MainOut();
    // The 2 is the carrier's height, from At(1, 2, 3), brought to the trunk by MainOut.
    EXPECT_EQ(effect.m_pTrunk->GetCoordinateMatrix()->m[13], 2.0f);
    EXPECT_FALSE(effect.IsEnd());
    effect.End();
    EXPECT_EQ(effect.m_pMatrixCarrier, nullptr);
    EXPECT_TRUE(effect.IsEnd());
    CAvpDiamante empty(0);
    EXPECT_EQ(effect.Start(&empty, kLong, &c), 0);
    EXPECT_TRUE(effect.IsEnd()) << "no data: ended";

    // A task on a matrix task's stored matrix, which later changes of the source do not move.
    KfMatrixQXGL m = At(5, 6, 7);
    bool gone[4] = {false, false, false, false};
    auto* fixed = new Watched<CMatrixEffectTask>(&gone[0], root_, holder_, kLong, m);
    // Changed before the first frame, so the x of 5 seen below can only come from a copy taken at
    // construction.
    m.m[12] = -50.0f;
    // The matrix task is a carrier too: the cast hands the rider the interface through which it
    // reads the stored matrix.
    auto* rider = new Watched<CEffectTask>(&gone[1], root_, holder_, kLong, static_cast<IVehicleMatrix*>(fixed));
    new Watched<CEffectTask>(&gone[2], root_, holder_, kShort, static_cast<IVehicleMatrix*>(&c));
    new Watched<CEffectTask>(&gone[3], root_, nullptr, kLong, static_cast<IVehicleMatrix*>(&c));
    Frame();
    EXPECT_TRUE(gone[3]) << "no holder: gone after its first MainOut";
    EXPECT_EQ(rider->m_Effect.m_pTrunk->GetCoordinateMatrix()->m[12], 5.0f);
    EXPECT_EQ(fixed->m_Effect.m_pTrunk->GetCoordinateMatrix()->m[14], 7.0f);
    for (int f = 0; f < 20 && !gone[2]; ++f) Frame();
    EXPECT_TRUE(gone[2]) << "its trunk ended";
    EXPECT_FALSE(gone[0] || gone[1]);
    // The rider goes before its carrier: it keeps no pointer to a dead one.
    rider->Kill();
    fixed->Kill();
    Frame();
    EXPECT_TRUE(gone[0] && gone[1]);
}

// The set released under its users: the effects on its trunks end with it and go safely.
TEST_F(EffectWrappers, EffectsOnAReleasedSetEndWithIt) {
    STAGE_WORLD_OR_SKIP();
    Carrier c;
    CEffect effect;
    ASSERT_EQ(effect.Start(holder_, kLong, &c), 1);
    bool gone = false;
    new Watched<CEffectTask>(&gone, root_, holder_, kLong, static_cast<IVehicleMatrix*>(&c));
    Frame();
    ASSERT_FALSE(gone);
    holder_->Release();
    // Ended at once, with no frame run since the release.
    EXPECT_TRUE(effect.IsEnd());
    // An effect whose trunk went with the set still gets its usual calls, MainOut here and End
    // below, and must bear both.
    effect.MainOut();
    Frame();
    EXPECT_TRUE(gone) << "its trunk ended with the set";
    effect.End();
}

}  // namespace
