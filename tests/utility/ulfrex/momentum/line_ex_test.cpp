// The line command: its slots and ribbons, the head's motion with the speed change, a line's
// last frame, the emission end, the frozen step, and the blocks it refuses or keeps clean.
#include <algorithm>
#include <chrono>

#include "scene/kernel/ryk_util.h"
#include "tests/utility/ulfrex/momentum/particle_fixture.h"
#include "utility/ulfrex/momentum/ufm_line_ex.h"

namespace {

class LineEx : public ParticleTest {
protected:
    static UbMomData Lines(const UbLineEx& p) { return Mom(_ufmLineEx::GetId(), UbLineExBlock(p)); }
    _ufmLineEx* Command() const { return MomTest::Command<_ufmLineEx>(); }
    // One line a burst, moving along x at a unit a frame, living long, bursting once.
    static UbLineEx OneLine() {
        UbLineEx p;
        p.perBurst = 1;
        p.interval = 1000.0f;
        p.life = 1000.0f;
        p.velocity[0][0] = p.velocity[0][1] = 1.0f;
        return p;
    }
};

TEST_F(LineEx, BurstsFillTheirSlotsAndDrawOneRibbonALine) {
    UbLineEx p;  // interval 4, life 10, 2 a burst, 8 points
    p.velocity[0][0] = p.velocity[0][1] = 1.0f;
    Emit(Lines(p));
    std::vector<int32_t> live;
    for (int f = 0; f < 24; ++f) {
        Frame();
        live.push_back(Command()->m_liveCount);
    }
    EXPECT_EQ(Command()->m_pool.size, 6);
    EXPECT_EQ(*std::max_element(live.begin(), live.end()), 6);
    EXPECT_EQ(live[0], 2);
    EXPECT_EQ(live[4], 4) << "the second burst";
    RecordingPrimitive* node = Primitive();
    ASSERT_EQ(node->quads.size(), 1u);
    EXPECT_EQ(node->quads[0].size(), size_t(Command()->m_liveCount) * 16);
    EXPECT_EQ(node->strips[0], 16);
    EXPECT_FALSE(node->attributes[0] & 0x40000u) << "drawn with the node's matrix";
    // u across the ribbon, v from the head to the tail; a unit side across the line of sight.
    const std::vector<_rykPrimitivePolygon>& v = node->quads[0];
    EXPECT_EQ(v[0].u, 0.0f);
    EXPECT_EQ(v[1].u, 1.0f);
    EXPECT_EQ(v[14].v, 1.0f);
    EXPECT_FLOAT_EQ(v[2].v, 1.0f / 7.0f);
    EXPECT_NEAR(std::fabs(v[0].y - v[1].y), 0.2f, 1e-5f);
    EXPECT_EQ(v[0].x, v[1].x);
    EXPECT_EQ(v[0].color, 0xffffffffu);
}

TEST_F(LineEx, AClampedSpeedChangeStopsTheVelocityTermAtAgeTen) {
    UbLineEx p = OneLine();
    p.speedChange = -0.1f;
    p.clamp = 1;
    Emit(Lines(p));
    std::vector<float> head;
    for (int f = 0; f < 14; ++f) {
        Frame();
        head.push_back(Command()->m_pool.live->points[0].x);
    }
    // Age 1 moves 0.9, age 2 0.8 ... age 10 and on nothing.
    EXPECT_NEAR(head[0], 0.9f, 1e-5f);
    EXPECT_NEAR(head[1] - head[0], 0.8f, 1e-5f);
    EXPECT_NEAR(head[9], 4.5f, 1e-4f);
    EXPECT_EQ(head[13], head[9]);
    // The trailing points follow the head a frame behind each.
    EXPECT_EQ(Command()->m_pool.live->points[1].x, head[12]);
    // Unclamped, the head turns back.
    p.clamp = 0;
    Emit(Lines(p));
    for (int f = 0; f < 14; ++f) Frame();
    EXPECT_LT(Command()->m_pool.live->points[0].x, 4.5f - 0.05f);
}

TEST_F(LineEx, AStepOfZeroFreezesLinesAndBursts) {
    UbLineEx p = OneLine();
    p.interval = 2.0f;
    Emit(Lines(p));
    Frame();
    Frame();
    const int32_t created = Command()->m_liveCount;
    const float x = Command()->m_pool.live->points[0].x;
    for (int f = 0; f < 5; ++f) Frame(0.0f);
    EXPECT_EQ(Command()->m_liveCount, created);
    EXPECT_EQ(Command()->m_pool.live->points[0].x, x);
}

TEST_F(LineEx, ALineIsDrawnOnItsLastFrameAndTheEmissionEndStopsBursts) {
    UbLineEx p = OneLine();
    p.life = 3.0f;
    p.interval = 2.0f;
    p.emissionEnd = 3.0f;
    Emit(Lines(p));
    std::vector<int32_t> live;
    for (int f = 0; f < 9; ++f) {
        Frame();
        live.push_back(Command()->m_liveCount);
    }
    // Bursts at counters 0 and 2 (none at 4, past the end); each line lives 3 frames and goes on
    // the frame after its last.
    EXPECT_EQ(live, (std::vector<int32_t>{1, 1, 2, 1, 1, 0, 0, 0, 0}));
}

TEST_F(LineEx, TheColourFollowsItsCurveOverTheLinesAge) {
    UbLineEx p = OneLine();
    p.colorKeys = {{0, 1, 0, 0, 1}, {10, 0, 0, 1, 1}};
    Emit(Lines(p));
    for (int f = 0; f < 5; ++f) Frame();
    // Age 5 of 10: half way from red to blue.
    EXPECT_EQ(Primitive()->quads.at(0).at(0).color, 0x7f007fffu);
    EXPECT_EQ(Command()->_getLineColor(25.0f), 0x0000ffffu) << "held at the last key";
    // A looping curve of no length does not wrap: its last key.
    p.colorLoop = 1;
    p.colorKeys = {{0, 1, 0, 0, 1}, {0, 0, 1, 0, 1}};
    Emit(Lines(p));
    Frame();
    EXPECT_FALSE(Command()->IsFailed());
    EXPECT_EQ(Command()->_getLineColor(7.0f), 0x00ff00ffu);
}

TEST_F(LineEx, ALifeAboveMinusTheIntervalHoldsOneBurstDrawnForOneFrame) {
    struct Case {
        float life;
        bool fails;
    } const kCases[] = {{-2.0f, false}, {-0.5f, false}, {0.0f, false}, {-4.0f, true}, {-9.0f, true}};
    for (const Case& c : kCases) {
        UbLineEx p;  // interval 4, 2 a burst
        p.life = c.life;
        Emit(Lines(p));
        Frame();
        EXPECT_EQ(Command()->IsFailed(), c.fails) << c.life;
        if (c.fails) continue;
        EXPECT_EQ(Command()->m_pool.size, 2) << c.life;
        EXPECT_EQ(Command()->m_liveCount, 2) << c.life;
        EXPECT_EQ(Primitive()->Entries(), 1u) << c.life;
        Frame();
        EXPECT_EQ(Command()->m_liveCount, 0) << c.life;
        EXPECT_EQ(Primitive()->Entries(), 0u) << c.life;
    }
}

// On a box's surface the face comes first from the scene's random values, then the two other
// axes, each across the box as in its volume.
TEST_F(LineEx, ABoxSurfaceStartDrawsItsFaceThenTheOtherTwoAxes) {
    const float box[3] = {2.0f, 4.0f, 6.0f}, centre[3] = {10.0f, 20.0f, 30.0f};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        srand(seed);
        const unsigned face = RykRandomI(6);
        float expected[3];
        for (int a = 0; a < 3; ++a) {
            if (a == int(face / 2)) {
                expected[a] = centre[a] + (face % 2 == 0 ? 0.5f : -0.5f) * box[a];
                continue;
            }
            expected[a] = centre[a] + (RykRandom(box[a]) - box[a] * 0.5f);
        }
        UbLineEx p = OneLine();
        p.velocity[0][0] = p.velocity[0][1] = 0.0f;
        p.interval = 2.0f;
        p.area = 3;
        for (int a = 0; a < 3; ++a) p.box[a] = box[a], p.centre[a] = centre[a];
        Emit(Lines(p));
        // The second burst, in the third frame, from the seed.
        Frame();
        Frame();
        srand(seed);
        Frame();
        const auto* line = Command()->m_pool.live;
        ASSERT_NE(line, nullptr) << seed;
        EXPECT_EQ(line->points[0].x, expected[0]) << seed << " face " << face;
        EXPECT_EQ(line->points[0].y, expected[1]) << seed << " face " << face;
        EXPECT_EQ(line->points[0].z, expected[2]) << seed << " face " << face;
    }
}

TEST_F(LineEx, BlocksItCannotDrawFailOrQueueNothing) {
    struct Case {
        const char* name;
        int32_t drawType, points;
        float interval;
        int32_t keys;
        float duration;
        bool fails;
        bool draws;
    } const kCases[] = {
        {"one point", 1, 1, 4, 1, 0, true, false},   {"interval 0", 1, 8, 0, 1, 0, true, false},
        {"no colour key", 1, 8, 4, 0, 0, true, false}, {"a negative duration", 1, 8, 4, 2, -1, true, false},
        {"point lists", 0, 8, 4, 1, 0, false, false}, {"a draw type of no shape", 5, 8, 4, 1, 0, false, false},
        {"ribbons", 1, 8, 4, 1, 0, false, true},
    };
    const auto begun = std::chrono::steady_clock::now();
    for (const Case& c : kCases) {
        UbLineEx p;
        p.drawType = c.drawType;
        p.points = c.points;
        p.interval = c.interval;
        p.colorKeys.resize(size_t(c.keys));
        if (c.keys > 1) p.colorKeys[1].duration = c.duration;
        Emit(Lines(p));
        for (int f = 0; f < 6; ++f) Frame();
        EXPECT_EQ(Command()->IsFailed(), c.fails) << c.name;
        EXPECT_EQ(Primitive()->Entries(), c.draws ? 1u : 0u) << c.name;
    }
    // Steps that let more lines live than the slots hold: the extra lines are not made.
    UbLineEx p;
    p.interval = 1.0f;
    p.life = 2.0f;
    p.perBurst = 3;
    Emit(Lines(p));
    for (int f = 0; f < 40; ++f) {
        Frame(f % 2 ? 0.3f : 1.7f);
        ASSERT_LE(Command()->m_liveCount, Command()->m_pool.size);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
}

}  // namespace
