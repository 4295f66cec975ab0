// Props and carriers: the handle's eighth turns and spin, the lever's tug and pull, the effect
// trigger's scripted variations; a rider on a carrier.
#include <gtest/gtest.h>

// Before the X headers the test world brings in.
#include "utility/ulfrex/ufk_branch.h"
#include "utility/ulfrex/ufk_trunk.h"

#include <cmath>

#include "game/effects/avp_diamante.h"
#include "game/stage/mount_obj.h"
#include "game/stage/props.h"
#include "renderer/qb_attribute.h"
#include "tests/game/stage/door_world.h"

namespace {

// Exercises stage props through messages, Main and Draw, checking angles, motion entries, effect
// trunks and the number of recorded draw entries. The lever and handle tests count calls to tell a
// request from the movement it starts. The last test puts riders on a small carrier whose position
// the test sets directly, so each ride result follows from simple sums.
constexpr int kCueTug = 331700, kCueTurn = 331684;

using Props = DoorWorld;

TEST_F(Props, TheHandleTurnsByEighthsAndSpinsThirtyTurns) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    CHANDLE01* h = Place<CHANDLE01>(Door(36, 0, 0));
    h->Message(16, 0);
    EXPECT_EQ(h->m_target, 8192);
    EXPECT_EQ(Played(kCueTurn), 1);
    // An eighth turn is 65536 / 8 = 8192. Five steps of 1536 give 7680, still short; the sixth
    // gives 9216 and the handle stops there, so the remaining calls change nothing.
    for (int i = 0; i < 10; ++i) h->Main();
    EXPECT_EQ(h->m_current, 9216) << "six steps of 1536 pass the target";
    h->Message(16, 0);
    // The new target counts from the old target, 8192 + 8192, not from the angle reached. The
    // overshoot of 1024 therefore does not add up over repeated turns.
    EXPECT_EQ(h->m_target, 16384);
    CHANDLE01* spin = Place<CHANDLE01>(Door(36, 0, 0));
    spin->Message(17, 0);
    int calls = 0;
    while (spin->m_current < 0x1E0000 && calls < 5000) spin->Main(), ++calls;
    // Thirty turns are 30 * 65536 = 0x1E0000, and that divided by 1536 is exactly 1280, so the
    // spin ends on its target without overshoot. The bound of 5000 only keeps a handle that never
    // arrives from hanging the test.
    EXPECT_EQ(calls, 1280);
    spin->Main();
    EXPECT_EQ(spin->m_current, 0x1E0000);
}

TEST_F(Props, ALeverIgnoresTugsWhileMovingAndAPullReplacesATug) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    CLEVER01* l = Place<CLEVER01>(Door(37, 0, 0));
    // The lever's motions come from bank 160, which this test does not write itself, so their
    // presence is checked before anything relies on them.
    ASSERT_NE(ArticleMotionOf(160, 52), nullptr);
    l->Message(16, 0);
    EXPECT_EQ(Played(kCueTug), 1);
    l->Main();
    EXPECT_EQ(l->m_idle, 0);
    EXPECT_EQ(l->m_motion.m_pIds[0].index, 52);
    l->Message(16, 0);
    EXPECT_EQ(Played(kCueTug), 1) << "ignored and silent while moving";
    for (int i = 0; i < 10; ++i) l->Main();
    EXPECT_EQ(l->m_idle, 1) << "the tug's motion has passed its last frame";
    ClearCues();
    // Both requests are pending when Main runs. The tug's cue sounds with the message, so it is
    // counted once below although its motion never plays.
    l->Message(16, 0);
    l->Message(17, 0);
    l->Main();
    EXPECT_EQ(l->m_motion.m_pIds[0].index, 53) << "the pull is taken first";
    l->Main();
    EXPECT_EQ(l->m_tug, 0) << "the tug is dropped";
    EXPECT_EQ(l->m_motion.m_pIds[0].index, 53);
    EXPECT_EQ(Played(kCueTug), 1);
}

TEST_F(Props, TheBreakingDoorSwitchesBranchesOrStartsAScreenEffect) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    SArticleCreateParam r = Door(34, 7, 0);
    r.position[0] = 30.0f;
    CUFRTRIGGER01* a = Place<CUFRTRIGGER01>(r);
    ASSERT_NE(a->m_pTrunk[0], nullptr);
    EXPECT_NE(a->m_pTrunk[0]->_getBranch(1000), nullptr);
    a->Message(2, 1);
    EXPECT_EQ(a->m_pTrunk[1], nullptr) << "other types are ignored";
    // With argument 1 the running effect changes over from branch 1000 to 2000; with argument 0,
    // as for the second trigger below, trunk 14 starts in slot 1 instead.
    a->Message(1, 1);
    ASSERT_NE(a->m_pTrunk[1], nullptr);
    EXPECT_EQ(a->m_pTrunk[1]->m_state & kUfkTrunkStarted, 0) << "an empty trunk that plays nothing";
    EXPECT_NE(a->m_pTrunk[0]->_getBranch(1000)->m_state & kUfkBranchSleeping, 0);
    EXPECT_NE(a->m_pTrunk[0]->_getBranch(2000), nullptr);
    EXPECT_TRUE(a->m_pTrunk[0]->IsBranchRunning(2000));

    CUFRTRIGGER01* b = Place<CUFRTRIGGER01>(r);
    b->Message(1, 0);
    ASSERT_NE(b->m_pTrunk[1], nullptr);
    EXPECT_NE(b->m_pTrunk[1]->m_state & kUfkTrunkStarted, 0);
    EXPECT_EQ(b->m_pTrunk[1]->m_trunkNumber, 14u);
    // The matrices are read only after a Main. Element 12 is the x translation: 0 for the screen
    // effect, 30 for the effect standing at the article.
    b->Main();
    const float* m = reinterpret_cast<const float*>(b->m_pTrunk[1]->GetCoordinateMatrix());
    EXPECT_EQ(m[12], 0.0f) << "the screen effect stands at the unit matrix";
    const float* m0 = reinterpret_cast<const float*>(b->m_pTrunk[0]->GetCoordinateMatrix());
    EXPECT_EQ(m0[12], 30.0f);
    const int sprites = Recorded(15), scene = Recorded(5);
    b->Draw();
    EXPECT_EQ(Recorded(15), sprites + 1) << "slot 1 in the 2D layer";
    EXPECT_EQ(Recorded(5), scene + 1);
}

TEST_F(Props, Variation13DrawsNothingUntilItsEffectStarts) {
    STAGE_WORLD_OR_SKIP();
    ModelAndEffects();
    CUFRTRIGGER01* a = Place<CUFRTRIGGER01>(Door(34, 13, 0));
    const int scene = Recorded(5);
    a->Draw();
    EXPECT_EQ(Recorded(5), scene);
    // The effect goes into slot 0, which the other variation fills on creation; here it is trunk 1
    // and exists only from this message on.
    a->Message(1, 0);
    ASSERT_NE(a->m_pTrunk[0], nullptr);
    EXPECT_EQ(a->m_pTrunk[0]->m_trunkNumber, 1u);
    a->Draw();
    EXPECT_EQ(Recorded(5), scene + 1);
}

// ---- carriers -----------------------------------------------------------------------------------

// A carrier moving along x by its frame count, arriving at mount 3 once it has moved 5.
class Belt : public CMountObj {
public:
    using CMountObj::CMountObj;
    KfMatrixQXGL GetMountMatrix(int) override {
        KfMatrixQXGL m;
        // Indices 0, 5, 10 and 15 are the diagonal, so this is the unit matrix; element 12 then
        // shifts it along x. The mount number plays no part.
        for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
        m[12] = offset;
        return m;
    }
    int IsReach(int n) override { return n == 3 && offset >= 5.0f; }
    float offset = 0.0f;
};

TEST_F(Props, ARiderIsCarriedGetsOffOnArrivalAndWhenItsCarrierDies) {
    STAGE_WORLD_OR_SKIP();
    SArticleCreateParam r = Record(9, 0, 126, -1);
    r.id = 40;
    Belt* belt = Place<Belt>(r);
    SMountRider rider, stays;
    EXPECT_EQ(MountRider_GetOn(&rider, 41, 0, {1, 2, 3, 1}, 0), 0) << "no carrier of that id";
    // The rider gets on while the carrier is at 0, so its place on it is (1, 2, 3). At offset 2
    // that gives x = 1 + 2 = 3, and its own step of 1 along z gives 3 + 1 = 4.
    ASSERT_EQ(MountRider_GetOn(&rider, 40, 3, {1, 2, 3, 1}, 1), 1);
    ASSERT_EQ(MountRider_GetOn(&stays, 40, 0, {0, 0, 0, 1}, 0), 1);
    EXPECT_EQ(belt->RideGetNum(), 2);
    KfVectorQXGL at;
    belt->offset = 2.0f;
    ASSERT_EQ(MountRider_Ride(&rider, {0, 0, 1, 0}, &at, 1.0f), 1);
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.z, 4.0f) << "its own movement is added";
    // Only mount 3 reports arrival at 5, so this rider gets off while the one on mount 0 stays,
    // and the count falls from 2 to 1.
    belt->offset = 5.0f;
    EXPECT_EQ(MountRider_Ride(&rider, {0, 0, 0, 0}, &at, 1.0f), 0) << "arrived and got off";
    EXPECT_EQ(rider.reached, 1);
    EXPECT_EQ(belt->RideGetNum(), 1);
    belt->Vanish();
    // The frame completes the carrier's removal. From here on only the rider is read, no longer
    // belt.
    Frame();
    EXPECT_EQ(MountRider_Ride(&stays, {0, 0, 0, 0}, &at, 1.0f), 0) << "its carrier is gone";
    EXPECT_EQ(stays.riding, 0);
}

}  // namespace
