// UV commands: the set from sent values, the constant scroll, the sine swing and the offset
// that follows the camera's direction, on a primitive leaf whose UVs the leaf resets each frame.
#include <array>
#include <cmath>

#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "utility/ulfrex/momentum/ufm_uv_scroll_by_camera_direction.h"

namespace {

constexpr unsigned kUvByCamera = 300, kUvScroll = 301, kUvSin = 302, kUvSet = 303;

using UvCommands = MomTest;

TEST_F(UvCommands, SetTakesTheSentValuesOfItsFrameOnly) {
    // The first word picks what is set: 0 takes an offset from ids 0 and 1, 1 takes a whole
    // rectangle from ids 0 to 3. The second word is the UV set. The sender's window is 0 to 1.
    Play({Send({{0, 0.25f}, {1, 0.5f}, {0, 0.25f}}, 0, 1), Mom(kUvSet, UbBlock().U32(0).U32(3))});
    Frame();
    EXPECT_EQ(Node()->uvSet, 3u);
    EXPECT_EQ(Node()->uv[0], 0.5f);  // two sends to id 0 add up
    EXPECT_EQ(Node()->uv[1], 0.5f);
    Frame();
    Frame();  // the sender's window is over: (0, 0)
    EXPECT_EQ(Node()->uv[0], 0.0f);
    // With no offset the right and bottom edges are back at 1, so old values do not linger.
    EXPECT_EQ(Node()->uv[3], 1.0f);

    // Id 4 lies outside the rectangle's four values, so its 9 must have no effect.
    Play({Send({{0, 0.1f}, {1, 0.2f}, {2, 0.3f}, {3, 0.4f}, {4, 9.0f}}), Mom(kUvSet, UbBlock().U32(1).U32(0))});
    Frame();
    const float rect[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Node()->uv[i], rect[i]) << i;

    // No sender at all counts as values of 0; it is not a failure.
    Play({Mom(kUvSet, UbBlock().U32(0).U32(0))});
    Frame();
    EXPECT_EQ(Node()->uv[0], 0.0f);
    EXPECT_EQ(Node()->uv[1], 0.0f);
}

// The offset is speed x counter with the whole part dropped towards zero, so it keeps the sign of
// the speed. At counter 5, 0.25 gives 1.25 and then 0.25, and -0.25 gives -1.25 and then -0.25,
// not 0.75.
TEST_F(UvCommands, ScrollMovesAtItsSpeedWrappedWithTheSignOfTheSpeed) {
    struct Case {
        float speed;
        int counter;
        float u;
    };
    const Case cases[] = {{0.25f, 2, 0.5f}, {0.25f, 4, 0.0f}, {0.25f, 5, 0.25f}, {-0.25f, 2, -0.5f}, {-0.25f, 5, -0.25f}};
    for (const Case& c : cases) {
        Play({Mom(kUvScroll, UbBlock().F32(c.speed).F32(0.5f).U32(2).U32(0))});
        // The first frame has counter 0, so counter + 1 frames are needed to reach it.
        for (int f = 0; f <= c.counter; ++f) Frame();
        EXPECT_EQ(Node()->uv[0], c.u) << c.speed << " at " << c.counter;
        // V moves by 0.5 a frame, so it is back at 0 on even counters.
        EXPECT_EQ(Node()->uv[1], c.counter % 2 ? 0.5f : 0.0f);
        EXPECT_EQ(Node()->uvSet, 2u);
    }
}

TEST_F(UvCommands, ScrollAppliesAfterItsWindowOnlyWithKeepAffection) {
    for (uint32_t flags : {kUfdMomKeep, kUfdMomKeep | kUfdMomKeepAffection}) {
        Play({Mom(kUvScroll, UbBlock().F32(0.25f).F32(0).U32(0).U32(0), 0, 1, flags)});
        for (int f = 0; f < 4; ++f) Frame();
        // The window ends at counter 1, where the scroll stands at 0.25. The kept offset is that
        // value and does not grow with the frames after it; at counter 3 it would be 0.75.
        EXPECT_EQ(Node()->uv[0], flags & kUfdMomKeepAffection ? 0.25f : 0.0f) << flags;
    }
}

// The swing runs about the middle of the two bounds with half their distance. Swapped bounds give
// the same swing, a phase of 90 degrees starts it at the top, and a period of 0 leaves it in the
// middle.
TEST_F(UvCommands, SinSwingsBetweenItsBoundsAndRestsAtItsCentreWithoutAPeriod) {
    struct Case {
        float period, u1, u2, phase;
        std::vector<std::pair<int, float>> at;  // counter, U
    };
    const Case cases[] = {
        {60, 0, 1, 0, {{0, 0.5f}, {15, 1.0f}, {30, 0.5f}, {45, 0.0f}}},
        {60, 1, 0, 0, {{0, 0.5f}, {15, 1.0f}, {45, 0.0f}}},
        {60, 0, 1, 90, {{0, 1.0f}}},
        {0, 0, 1, 0, {{0, 0.5f}, {7, 0.5f}}},
    };
    for (const Case& c : cases) {
        Play({Mom(kUvSin, UbBlock().F32(c.period).F32(c.u1).F32(c.u2).F32(2).F32(4).F32(c.phase).U32(0))});
        int counter = 0;
        for (const auto& [when, u] : c.at) {
            // Counter is the next frame to play and carries over between the checks, so the
            // counters in a case have to be in rising order.
            for (; counter <= when; ++counter) Frame();
            EXPECT_NEAR(Node()->uv[0], u, 1e-6f) << c.period << " " << c.u1 << " " << c.phase << " at " << when;
            // V runs between 2 and 4, so its middle is 3 and its swing is twice that of U.
            EXPECT_NEAR(Node()->uv[1] - 3.0f, (u - 0.5f) * 2.0f, 1e-5f);  // V swings in step about 3
        }
    }
}

// Each range is a start and an end in degrees and the offset for each degree inside it.
UbBlock Ranges(const std::vector<std::array<float, 3>>& ranges) {
    std::vector<UbBlock> v;
    for (const auto& r : ranges) v.push_back(UbBlock().F32s({r[0], r[1], r[2]}));
    return UbEntryList(v);
}

TEST_F(UvCommands, CameraDirectionWalksTheRangesOfYawAndPitch) {
    // The ranges are walked by the size of the angle: 120 degrees fills the first for 90 x 0.01 =
    // 0.9 and takes 30 x 0.02 = 0.6 from the second.
    const auto uRanges = Ranges({{0, 90, 0.01f}, {90, 180, 0.02f}});
    const auto vRanges = Ranges({{0, 45, 0.01f}});
    Play({Mom(kUvByCamera, UbBlock().F32s({1, 2, 3}).U32(1).Link(uRanges).Link(vRanges))});
    // The camera at -120 degrees of yaw about its target (position - target), level.
    const float yaw = -120.0f * 3.14159265f / 180.0f;
    m_pCamera->SetTarget(0, 0, 0);
    m_pCamera->SetPosition(100.0f * std::sin(yaw), 0.0f, 100.0f * std::cos(yaw));
    Frame();
    EXPECT_NEAR(Node()->uv[0], -0.5f, 1e-3f);  // 0.9 + 0.6, negated, wrapped once
    EXPECT_EQ(Node()->uv[1], 0.0f);
    EXPECT_EQ(Node()->uvSet, 1u);
    auto* c = Command<_ufmUvScrollByCameraDirection>();
    // The first three floats of the block end up in the command's vector.
    EXPECT_EQ(c->m_vector.z, 3.0f);

    // Pitch 30 degrees (looking down onto the target): 0.3 in V; a yaw past every range: 0.
    m_pCamera->SetPosition(0.0f, 50.0f, 50.0f * std::sqrt(3.0f));
    Frame();
    EXPECT_NEAR(Node()->uv[1], -0.3f + 1.0f, 1e-3f);

    // A yaw that no range holds: no offset.
    Play({Mom(kUvByCamera, UbBlock().F32s({0, 0, 0}).U32(0).Link(Ranges({{0, 90, 0.01f}})).Link(vRanges))});
    // 120 degrees is beyond the single range of 0 to 90. That range is then not counted in full,
    // which would give 0.9: the offset is 0.
    m_pCamera->SetPosition(100.0f * std::sin(yaw), 0.0f, 100.0f * std::cos(yaw));
    Frame();
    EXPECT_EQ(Node()->uv[0], 0.0f);
}

TEST_F(UvCommands, CameraDirectionWithoutRangesFails) {
    // The U ranges are good; an empty V list is enough to fail the command, and the UVs stay as
    // they were.
    Play({Mom(kUvByCamera, UbBlock().F32s({0, 0, 0}).U32(0).Link(Ranges({{0, 90, 1}})).Link(UbEntryList({})))});
    Frame();
    EXPECT_TRUE(Command()->IsFailed());
    EXPECT_EQ(Node()->uv[0], 0.0f);
}

}  // namespace
