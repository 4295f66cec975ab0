// The time rate from sent values, and the element's colour looked up by its distance from the
// camera or by the camera's viewing direction.
#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "utility/ulfrex/momentum/ufm_color_keys.h"
#include "utility/ulfrex/momentum/ufm_material_color_set_by_cam_dire.h"

namespace {

constexpr unsigned kByDistance = 206, kByDirection = 207, kTimeRate = 650;

using RateAndColorCommands = MomTest;

TEST_F(RateAndColorCommands, TimeRateScalesTheStepsOfTheCommandsAfterIt) {
    // The senders run first, then the time rate, then the probe. That order matters, as the probe
    // records the step it is given after the rate has been applied.
    struct Case {
        std::vector<UbMomData> senders;
        std::vector<float> steps;  // of the probe after the time rate, frame by frame
    };
    // Values sent in one frame add up, so two of 0.25 make a rate of 0.5. In the last case the
    // value arrives for three frames; after that nothing is sent and the step drops to 0, just as
    // with no sender at all.
    const Case cases[] = {
        {{Send({{0, 0.25f}, {0, 0.25f}})}, {0.5f, 0.5f, 0.5f}},
        {{Send({{0, -1.0f}})}, {1.0f, 1.0f}},  // a negative rate changes nothing
        {{}, {0.0f, 0.0f}},                    // nothing sent: rate 0 stops the clocks
        {{Send({{0, 0.5f}}, 0, 1)}, {0.5f, 0.5f, 0.5f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        std::vector<UbMomData> moms = c.senders;
        moms.push_back(Mom(kTimeRate));
        moms.push_back(Mom(kStepKind));
        Play(moms);
        // The recorded steps are shared by all probes, so they are emptied before each case.
        StepProbe::s_steps.clear();
        for (size_t f = 0; f < c.steps.size(); ++f) Frame();
        // Exact comparison is fine here because 0.25, 0.5 and 1 have exact binary forms.
        EXPECT_EQ(StepProbe::s_steps, c.steps) << c.senders.size();
    }
}

TEST_F(RateAndColorCommands, TheLeafRunsAtTheFrameStepAgainOnceTheTimeRateIsGone) {
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = -1.0f;
    c.emitInterval = 0.0f;
    // The second list has the probe but no time rate, so switching to it removes the rate while
    // the leaf lives on.
    UbMomList first, second;
    first.moms = {Send({{0, 0.5f}}), Mom(kTimeRate)};
    second.id = 1;
    second.moms = {Mom(kStepKind)};
    c.lists = {first, second};
    UbBranchData b;
    b.leaves = {c};
    UbTrunkData t;
    t.branches = {b};
    PlayData({t});
    Frame();
    EXPECT_TRUE(Leaf()->m_status.flags & kUfkLeafLocalRate);
    m_pTrunk->SetCurrentMomlistId(-1, 0, 1);  // taken at the next exec
    StepProbe::s_steps.clear();
    Frame();
    EXPECT_FALSE(Leaf()->m_status.flags & kUfkLeafLocalRate);
    // The flag, not the stored value, decides whether the rate applies: 0.5 is still there, yet
    // the probe gets the full step of 1.
    EXPECT_EQ(Leaf()->m_status.localRate, 0.5f);  // the stored rate stays
    EXPECT_EQ(StepProbe::s_steps, std::vector<float>{1.0f});
}

// A key is five floats, the value first and then the colour. The value is a distance for one
// command and an angle in degrees for the other.
UbBlock Keys(const std::vector<std::pair<float, RyColorReal>>& keys) {
    std::vector<UbBlock> v;
    for (const auto& [value, c] : keys) v.push_back(UbBlock().F32s({value, c.r, c.g, c.b, c.a}));
    return UbEntryList(v);
}

const RyColorReal kBlack = {0, 0, 0, 1}, kWhite = {1, 1, 1, 1};

void ExpectColor(const RyColorReal& c, float r, float g, float b, float a, const std::string& what) {
    EXPECT_NEAR(c.r, r, 1e-4f) << what;
    EXPECT_NEAR(c.g, g, 1e-4f) << what;
    EXPECT_NEAR(c.b, b, 1e-4f) << what;
    EXPECT_NEAR(c.a, a, 1e-4f) << what;
}

TEST_F(RateAndColorCommands, DistanceKeysGiveTheColourBlendedIntoTheNode) {
    struct Case {
        std::vector<std::pair<float, RyColorReal>> keys;
        float distance;
        float grey;
    };
    // Between two keys the colour is linear: at 50, halfway from white at 40 to black at 60, it is
    // 0.5. Past the last key its colour holds, and a single key gives its colour on both sides of
    // its value.
    const Case cases[] = {
        {{{0, kBlack}, {100, kWhite}}, 25, 0.25f},
        {{{0, kBlack}, {100, kWhite}}, 150, 1.0f},
        {{{50, kWhite}}, 10, 1.0f},
        {{{50, kWhite}}, 80, 1.0f},
        {{{20, kBlack}, {40, kWhite}, {60, kBlack}}, 50, 0.5f},
    };
    // With the camera at the origin, the leaf's translation along one axis is its distance.
    m_pCamera->SetPosition(0, 0, 0);
    for (const Case& c : cases) {
        Play({Mom(kByDistance, UbBlock().U32(0).U32(RYK_COLOR_BLEND_SET).Link(Keys(c.keys)))});
        Place(Translation(0, c.distance, 0));
        Frame();
        ExpectColor(Node()->m_materialColor, c.grey, c.grey, c.grey, 1, "distance " + std::to_string(c.distance));
        EXPECT_TRUE(Node()->m_attribute & kRykAttrMaterialColor);
        EXPECT_TRUE(Leaf()->m_status.flags & kUfkLeafColorMark2);
    }
    // General colour, multiplied; the trunk colour is the base.
    Play({Mom(kByDistance, UbBlock().U32(1).U32(RYK_COLOR_BLEND_MUL).Link(Keys({{0, kBlack}, {100, kWhite}})))});
    // Distance 50 gives grey 0.5, which multiplies this base: 0.5 x 0.5 = 0.25 for red and green,
    // 0.5 x 1 = 0.5 for blue. The material colour shows the base alone.
    m_pTrunk->m_status.colorMultiplier = {0.5f, 0.5f, 1.0f, 1.0f};
    Place(Translation(0, 0, 50));
    Frame();
    ExpectColor(Node()->m_generalColor, 0.25f, 0.25f, 0.5f, 1, "general");
    ExpectColor(Node()->m_materialColor, 0.5f, 0.5f, 1.0f, 1, "material untouched");
}

TEST_F(RateAndColorCommands, DistanceColourKeepsItsLastColourWithoutACameraAndNeedsKeys) {
    m_pCamera->SetPosition(0, 0, 0);
    Play({Mom(kByDistance, UbBlock().U32(0).U32(RYK_COLOR_BLEND_SET).Link(Keys({{0, kBlack}, {100, kWhite}})))});
    Place(Translation(0, 0, 75));
    Frame();
    RykCamera* camera = m_pEnv->m_pCamera;
    // The leaf moves to 10 while no camera is set. A fresh lookup would give 0.1, so 0.75 shows
    // that the colour found at 75 is still being used. The pointer is put back afterwards for the
    // rest of the test.
    m_pEnv->m_pCamera = nullptr;
    Place(Translation(0, 0, 10));
    Frame();
    m_pEnv->m_pCamera = camera;
    ExpectColor(Node()->m_materialColor, 0.75f, 0.75f, 0.75f, 1, "last colour");

    // Without a camera from the start, and with no keys: nothing is blended.
    m_pEnv->m_pCamera = nullptr;
    // The one key is black at any distance, so a node that stays white proves that nothing was
    // blended.
    Play({Mom(kByDistance, UbBlock().U32(0).U32(RYK_COLOR_BLEND_SET).Link(Keys({{0, kBlack}})))});
    Frame();
    m_pEnv->m_pCamera = camera;
    ExpectColor(Node()->m_materialColor, 1, 1, 1, 1, "no colour yet");
    Play({Mom(kByDistance, UbBlock().U32(0).U32(RYK_COLOR_BLEND_SET).Link(Keys({})))});
    Frame();
    ExpectColor(Node()->m_materialColor, 1, 1, 1, 1, "no keys");
    // Besides the unchanged colour, the attribute must stay unset, since a blend would have marked
    // the node as having its own material colour.
    EXPECT_FALSE(Node()->m_attribute & kRykAttrMaterialColor);
}

TEST_F(RateAndColorCommands, DirectionKeysFollowTheAngleOfTheViewingDirection) {
    const RyColorReal red = {1, 0, 0, 1}, green = {0, 1, 0, 1}, blue = {0, 0, 1, 1};
    struct Case {
        float tx, tz;  // the target, the camera at the origin
        RyColorReal color;
    };
    // Angles are measured from +Z: the target at +Z gives 0, those at -X and +X both give 90, and
    // -Z gives 180. The side does not matter for the keys, although the angle function itself
    // returns a signed result.
    const Case cases[] = {{0, 10, red}, {-10, 0, green}, {10, 0, green}, {0, -10, blue}};
    m_pCamera->SetPosition(0, 0, 0);
    for (const Case& c : cases) {
        // The reference direction has length 5, so the expected colours also require that its
        // length does not affect the angle.
        Play({Mom(kByDirection, UbBlock().F32s({0, 0, 5}).U32(0).U32(RYK_COLOR_BLEND_SET).Link(
                                    Keys({{0, red}, {90, green}, {180, blue}})))});
        m_pCamera->SetTarget(c.tx, 0, c.tz);
        Frame();
        const RyColorReal& m = Node()->m_materialColor;
        ExpectColor(m, c.color.r, c.color.g, c.color.b, 1, "target " + std::to_string(c.tx) + "," + std::to_string(c.tz));
    }
    Play({Mom(kByDirection, UbBlock().F32s({0, 0, 1}).U32(0).U32(0).Link(Keys({})))});
    Frame();
    // An empty key list fails this command.
    EXPECT_TRUE(Command()->IsFailed());
}

TEST(UfmVector2Angle, IsSignedBySideAndTakesProductsPastMinusOneAsOpposite) {
    const RyVector z = {0, 0, 1, 0};
    struct Case {
        RyVector d;
        int angle;
    };
    // Half a turn is 32767, so a right angle is 16383.5, cut to 16383 towards zero on either side.
    // The sign tells the sides apart: +X is positive and -X negative seen from +Z. The last
    // product lies just below -1, where an arc cosine has no value, so it must be taken as -1.
    const Case cases[] = {
        {{0, 0, 1, 0}, 0},
        {{1, 0, 0, 0}, 16383},
        {{-1, 0, 0, 0}, -16383},
        {{0, 0, -1, 0}, 32767},
        {{0, 0, -1.0000001f, 0}, 32767},  // rounding past -1
    };
    for (const Case& c : cases) EXPECT_EQ(_ufmMaterialColorSetByCamDire::_Vector2Angle(&c.d, &z), c.angle) << c.d.x << " " << c.d.z;
}

}  // namespace
