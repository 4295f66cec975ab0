// The particles' look over their life: the scale curve (a line for two keys, a spline through
// more), the colour curve with the colour modes and the packed bytes, sprite-sheet cells and the
// roll along the screen-plane velocity.
#include <cmath>
#include <limits>

#include "tests/utility/ulfrex/momentum/particle_fixture.h"
#include "utility/ulfrex/momentum/ufm_common.h"

namespace {

using ParticleLook = ParticleTest;

TEST_F(ParticleLook, TwoScaleKeysMakeALineThatHoldsOrRestartsAtItsEnd) {
    UbParticleBillboardEx p;
    p.e.scaleOn = 1;
    p.e.scaleKeys = {{10, 1, 1}, {20, 3, 2}};
    Emit(Ex(p));
    Frame();
    const _ufmParticleLook& look = Command<_ufmParticleBillboardEx>()->m_look;
    ASSERT_FALSE(Command()->IsFailed());
    EXPECT_EQ(look.m_scaleLength, 30.0f);
    EXPECT_EQ(look.m_slopeX, 0.1f);
    EXPECT_EQ(look.m_slopeY, 0.05f);
    EXPECT_EQ(look.m_pSpline, nullptr);
    float sx, sy;
    look.GetScale(20.0f, &sx, &sy);
    EXPECT_EQ(sx, 3.0f);
    EXPECT_EQ(sy, 2.0f);
    const float held = look.StepScaleTime(25.0f, 10.0f);
    EXPECT_EQ(held, 30.0f);
    look.GetScale(held, &sx, &sy);
    EXPECT_EQ(sx, 4.0f);
    EXPECT_EQ(sy, 2.5f);
    EXPECT_EQ(look.PreRollScaleTime(25.0f, 10.0f), 30.0f);

    p.e.scaleLoop = 1;
    Emit(Ex(p));
    Frame();
    const _ufmParticleLook& loop = Command<_ufmParticleBillboardEx>()->m_look;
    EXPECT_EQ(loop.StepScaleTime(25.0f, 10.0f), 0.0f) << "the excess is dropped";
    EXPECT_EQ(loop.PreRollScaleTime(25.0f, 10.0f), 5.0f) << "the pre-roll keeps it";
}

TEST_F(ParticleLook, ASecondScaleKeyWithoutDurationLeavesTheScaleStill) {
    UbParticleBillboardPV p;
    p.e.scaleOn = 1;
    p.e.scaleKeys = {{10, 2, 3}, {0, 5, 5}};
    Emit(Pv(p));
    Frame();
    const _ufmParticleLook& look = Command<_ufmParticleBillboardPV>()->m_look;
    ASSERT_FALSE(Command()->IsFailed());
    EXPECT_EQ(look.m_slopeX, 0.0f);
    EXPECT_EQ(look.m_slopeY, 0.0f);
    float sx, sy;
    look.GetScale(10.0f, &sx, &sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 3.0f);
}

TEST_F(ParticleLook, ThreeScaleKeysMakeASplineThroughThem) {
    UbParticleBillboardND p;
    p.scaleOn = 1;
    p.scaleKeys = {{0, 1, 1}, {10, 2, 4}, {10, 3, 1}};
    Emit(Nd(p), Model());
    Frame();
    const _ufmParticleLook& look = Command<_ufmParticleBillboardND>()->m_look;
    ASSERT_FALSE(Command()->IsFailed());
    ASSERT_NE(look.m_pSpline, nullptr);
    EXPECT_EQ(look.m_scaleLength, 20.0f);
    const float at[][3] = {{0, 1, 1}, {10, 2, 4}};
    for (const auto& k : at) {
        float sx, sy;
        look.GetScale(k[0], &sx, &sy);
        EXPECT_NEAR(sx, k[1], 1e-5f) << k[0];
        EXPECT_NEAR(sy, k[2], 1e-5f) << k[0];
    }
}

TEST_F(ParticleLook, ColourKeysBlendAlongTheSegmentsAfterTheFirstKey) {
    UbParticleBillboardPV p;
    p.e.colorKeys = {{5, 0, 0, 0, 1}, {10, 1, 0, 0, 1}, {10, 0, 1, 0, 0.5f}};
    Emit(Pv(p));
    Frame();
    const _ufmParticleLook& look = Command<_ufmParticleBillboardPV>()->m_look;
    EXPECT_EQ(look.m_colorLength, 25.0f);
    const RyColorReal c = look._GetParticleColor(12.0f);  // 2 frames into key 1 -> key 2
    EXPECT_FLOAT_EQ(c.r, 0.8f);
    EXPECT_FLOAT_EQ(c.g, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 0.9f);
    const RyColorReal last = look._GetParticleColor(21.0f);
    EXPECT_EQ(last.g, 1.0f);
    EXPECT_EQ(last.a, 0.5f);
    EXPECT_EQ(look._CheckColorFrame(30.0f), 25.0f) << "held at the end";
    p.e.colorLoop = 1;
    Emit(Pv(p));
    Frame();
    EXPECT_EQ(Command<_ufmParticleBillboardPV>()->m_look._CheckColorFrame(30.0f), 5.0f);
}

// One key's colour through each mode with the leaf's material colour, packed.
struct ColorCase {
    const char* what;
    int32_t mode;
    float key[4];
    float leaf[4];
    uint32_t billboard, point;  // 101 passes a single key through bytes first, 103 does not
};
const float kNan = std::numeric_limits<float>::quiet_NaN();
const ColorCase kColorCases[] = {
    {"mode 0, unclamped bytes", 0, {1.5f, kNan, 0.5f, 1.0f}, {1, 1, 1, 1}, 0x7E007FFFu, 0x7E007FFFu},
    {"mode 1, the leaf's colour", 1, {0, 0, 0, 0}, {0.5f, 0.5f, 0.5f, 0.5f}, 0x7F7F7F7Fu, 0x7F7F7F7Fu},
    {"mode 2, added and clamped", 2, {0.8f, 0.2f, 0, 0.25f}, {0.5f, 0.5f, 0, 0.5f}, 0xFFB200BEu, 0xFFB200BEu},
    {"mode 3, multiplied", 3, {0.8f, 1, 0.6f, 1}, {0.5f, 0.5f, 0.25f, 1}, 0x657F25FFu, 0x657F25FFu},
    {"mode 4, clamped", 4, {1.5f, -0.5f, 0.25f, 1}, {1, 1, 1, 1}, 0x7E813FFFu, 0xFF003FFFu},
};

TEST_F(ParticleLook, ColourModesCombineTheKeyWithTheLeafAndPackToBytes) {
    for (const ColorCase& c : kColorCases) {
        const UbParticleColorKey key = {0, c.key[0], c.key[1], c.key[2], c.key[3]};
        const RyColorReal leaf = {c.leaf[0], c.leaf[1], c.leaf[2], c.leaf[3]};
        UbParticleBillboardEx ex;
        ex.e.colorMode = c.mode;
        ex.e.colorKeys = {key};
        Emit(Ex(ex));
        Frame();
        EXPECT_EQ(Command<_ufmParticleBillboardEx>()->m_look.GetColor(3.0f, leaf), c.billboard) << c.what;
        UbParticleBillboardPV pv;
        pv.e.colorMode = c.mode;
        pv.e.colorKeys = {key};
        Emit(Pv(pv));
        Frame();
        EXPECT_EQ(Command<_ufmParticleBillboardPV>()->m_look.GetColor(3.0f, leaf), c.point) << c.what;
    }
    // The quantised single key: 0.999 is byte 254, and mode 2 adds the leaf to 254/255.
    UbParticleBillboardEx ex;
    ex.e.colorMode = 2;
    ex.e.colorKeys = {{0, 0.999f, 0, 0, 0}};
    Emit(Ex(ex));
    Frame();
    const RyColorReal base = Command<_ufmParticleBillboardEx>()->m_look._GetParticleColor(0.0f);
    EXPECT_FLOAT_EQ(base.r, 254.0f / 255.0f);
    // The vertices carry the colour: red 1.5 packs to 126.
    ex.e.colorMode = 0;
    ex.e.colorKeys = {{0, 1.5f, 0, 0, 1}};
    Emit(Ex(ex));
    Frame();
    ASSERT_EQ(Primitive()->quads.size(), 1u);
    EXPECT_EQ(Primitive()->quads[0][0].color, 0x7E0000FFu);
    EXPECT_EQ(UfmColorByte(kNan), 0);
    EXPECT_EQ(UfmColorByte(1.5f), 126);
}

struct CellCase {
    int32_t direction, start, end, loop;
    std::vector<int32_t> cells;  // from the start, one step each
};

TEST_F(ParticleLook, CellsStepByDirectionAndOrderOfStartAndEnd) {
    const CellCase cases[] = {
        {0, 2, 5, 0, {2, 3, 4, 5, 5}},
        {0, 2, 5, 1, {2, 3, 4, 5, 2}},
        {0, 14, 2, 0, {14, 15, 0, 1, 2, 2}},
        {0, 14, 2, 1, {14, 15, 0, 1, 2, 14}},
        {1, 2, 14, 0, {2, 1, 0, 15, 14, 14}},
        {1, 2, 14, 1, {2, 1, 0, 15, 14, 2}},
        {1, 5, 2, 0, {5, 4, 3, 2, 2}},
        {1, 5, 2, 1, {5, 4, 3, 2, 5}},
        {7, 5, 2, 1, {5, 5, 5}},  // a direction the data does not define: the cell stays
    };
    for (const CellCase& c : cases) {
        UbParticleBillboardEx p;
        p.e.cellOn = 1;
        p.e.across = 4;
        p.e.down = 4;
        p.e.startCell = c.start;
        p.e.endCell = c.end;
        p.e.cellLoop = c.loop;
        p.e.cellDirection = c.direction;
        Emit(Ex(p));
        Frame();
        const _ufmParticleLook& look = Command<_ufmParticleBillboardEx>()->m_look;
        ASSERT_FALSE(Command()->IsFailed()) << c.start;
        EXPECT_EQ(look.m_cellCount, 16);
        int32_t cell = c.start;
        for (size_t i = 1; i < c.cells.size(); ++i) {
            look._SetPatternAnimation(&cell);
            EXPECT_EQ(cell, c.cells[i]) << c.direction << " " << c.start << "->" << c.end << " loop " << c.loop
                                        << " step " << i;
        }
    }
}

TEST_F(ParticleLook, ACellShowsItsRectangleAndStepsWhenItsFramesRunOut) {
    UbParticleBillboardEx p;
    p.e.cellOn = 1;
    p.e.across = 4;
    p.e.down = 0;  // as many rows as columns
    p.e.startCell = 5;
    p.e.endCell = 7;
    p.e.cellFrames = 2;
    Emit(Ex(p));
    Frame();
    const _ufmParticleLook& look = Command<_ufmParticleBillboardEx>()->m_look;
    float u[2], v[2];
    look._SetUVParam(6, u, v);
    EXPECT_EQ(u[0], 0.5f);
    EXPECT_EQ(u[1], 0.75f);
    EXPECT_EQ(v[0], 0.25f);
    EXPECT_EQ(v[1], 0.5f);
    // Countdown 2 at birth, step 1: the cell holds one update, then steps on the next.
    int32_t cell = 5;
    float countdown = 2.0f;
    look.StepCell(&cell, &countdown, 1.0f);
    EXPECT_EQ(cell, 5);
    look.StepCell(&cell, &countdown, 1.0f);
    EXPECT_EQ(cell, 6);
    EXPECT_EQ(countdown, 2.0f);
    // The quads show the cell they stand at.
    const std::vector<_rykPrimitivePolygon>& q = Primitive()->quads.at(0);
    EXPECT_EQ(q[0].u, 0.25f);
    EXPECT_EQ(q[0].v, 0.25f);
    EXPECT_EQ(q[3].u, 0.5f);
    EXPECT_EQ(q[3].v, 0.5f);
}

TEST_F(ParticleLook, TheRollFollowsTheScreenPlaneVelocityExactlyOrApproximated) {
    struct Case {
        float v[3];
        int32_t exact, approximated;
    };
    // The default camera looks down -z with y up: the up axis is +y.
    const Case cases[] = {
        {{0, 3, 0}, 0, 0},         {{0, -3, 0}, 32768, 32768},
        {{3, 0, 0}, 16384, 16384}, {{-1, 1, 0}, 8192, 7908},  // a table row between the ends
        {{1, 1, 0}, 24576, 24240},                            // a and b of one sign: the other column
        {{0, 2, 7}, 0, 0},                                    // along the view: nothing of it on screen but the up part
    };
    for (int mode : {1, 2}) {
        UbParticleBillboardPV p;
        p.e.angleMode = mode;
        Emit(Pv(p));
        Frame();
        const _ufmParticleLook& look = Command<_ufmParticleBillboardPV>()->m_look;
        EXPECT_TRUE(look.Turns(mode));
        for (const Case& c : cases) {
            const RyVector v = {c.v[0], c.v[1], c.v[2], 0};
            EXPECT_EQ(look._Vector2Angle(v, mode), mode == 1 ? c.exact : c.approximated) << c.v[0] << "," << c.v[1];
        }
    }
    // The billboard emitter's exact roll is mode 2; mode 1 bakes its angle instead.
    UbParticleBillboardEx ex;
    ex.e.angleMode = 2;
    Emit(Ex(ex));
    Frame();
    const _ufmParticleLook& look = Command<_ufmParticleBillboardEx>()->m_look;
    EXPECT_FALSE(look.Turns(1));
    EXPECT_EQ(look._Vector2Angle({-1, 1, 0, 0}, 2), 8192);
    EXPECT_EQ(look._Vector2Angle({-1, 1, 0, 0}, 3), 7908);
}

}  // namespace
