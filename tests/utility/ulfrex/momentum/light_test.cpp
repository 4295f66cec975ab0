// Light, fog and background commands: light records of the environment for the frame, the
// fog state of the draw pass and the background colour word.
#include <cmath>
#include <limits>

#include "qxlib/Fog/qxfog.h"
#include "qxlib/qxglproc.h"
#include "tests/utility/ulfrex/momentum/mom_fixture.h"
#include "utility/ulfrex/momentum/ufm_background_color_set.h"
// Last: X11's macros (Status) would break the kernel's headers.
#include "tests/support/gl_test_context.h"

namespace {

constexpr unsigned kPoint = 370, kSpecular = 373, kLightId = 374, kFog = 401, kBackground = 607;

using LightCommands = MomTest;

TEST_F(LightCommands, PointLightsTakeSentValuesOnlyInTheFramesTheyAreSent) {
    // The sender runs on counters 0 and 1 only. Its value 1 stands in for the first range, 10 in
    // the block, so the range is 50 in frames 0 and 1 and 10 from frame 2 on. Intensity and second
    // range keep the block's 1 and 100.
    Play({Send({{1, 50.0f}, {7, 3.0f}}, 0, 1), Mom(kPoint, UbBlock().U32(0).F32s({1, 10, 100}))});
    m_pTrunk->m_status.colorMultiplier = {0.5f, 0.25f, 1.0f, 0.75f};
    Place(Translation(4, 5, 6));
    for (int f = 0; f < 4; ++f) {
        Frame();
        const _rykSpangleLightData& l = m_pEnv->m_pLights[0];
        EXPECT_EQ(l.m_inUse, 1u);
        EXPECT_EQ(l.m_kind, kRykLightPoint);
        EXPECT_EQ(l.m_intensity, 1.0f);
        EXPECT_EQ(l.m_range[0], f <= 1 ? 50.0f : 10.0f) << f;
        EXPECT_EQ(l.m_range[1], 100.0f);
        EXPECT_EQ(l.m_position.x, 4.0f);
        EXPECT_EQ(l.m_position.z, 6.0f);
        EXPECT_EQ(l.m_color.g, 0.25f);
        EXPECT_EQ(l.m_color.a, 0.75f);
        // Record 1 stays free in all four frames, so the light of one frame does not pile up on
        // that of the frame before.
        EXPECT_EQ(m_pEnv->m_pLights[1].m_inUse, 0u);
    }
    // Index 1, because the sender is command 0.
    EXPECT_TRUE(Command(1)->m_flags & kUfkMomDraws);
}

TEST_F(LightCommands, SpecularLightsTakeTheBlocksColourOrTheElements) {
    // The second word picks the colour: 0 takes the three floats of the block, which leaves alpha
    // at 0, and 1 takes the element's colour multiplier with its alpha.
    Play({Mom(kSpecular, UbBlock().U32(0).U32(0).F32s({1, 0.5f, 0})), Mom(kSpecular, UbBlock().U32(0).U32(1).F32s({1, 1, 1}))});
    m_pTrunk->m_status.colorMultiplier = {0.1f, 0.2f, 0.3f, 0.4f};
    Place(Translation(0, -1, 0));
    Frame();
    const _rykSpangleLightData* l = m_pEnv->m_pLights;
    EXPECT_EQ(l[0].m_kind, kRykLightSpecular);
    EXPECT_EQ(l[0].m_color.r, 1.0f);
    EXPECT_EQ(l[0].m_color.g, 0.5f);
    EXPECT_EQ(l[0].m_color.b, 0.0f);
    EXPECT_EQ(l[0].m_color.a, 0.0f);
    EXPECT_EQ(l[0].m_direction.y, -1.0f);
    EXPECT_EQ(l[1].m_color.b, 0.3f);
    EXPECT_EQ(l[1].m_color.a, 0.4f);
}

TEST_F(LightCommands, LightsBeyondTheRecordsAddNothing) {
    const UbMomData point = Mom(kPoint, UbBlock().U32(0).F32s({2, 3, 4}));
    // Six commands for three records. The later point lights find no free record and have to get
    // by without one, as GetEmptyLightData then returns null.
    Play({point, point, Mom(kLightId), point, point, point});
    ASSERT_EQ(m_pEnv->m_lightCount, 3u);
    Frame();
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(m_pEnv->m_pLights[i].m_inUse, 1u) << i;
    EXPECT_EQ(m_pEnv->GetEmptyLightData(), nullptr);
    // The next frame has the records again.
    Frame();
    EXPECT_EQ(m_pEnv->m_pLights[2].m_intensity, 2.0f);
}

TEST_F(LightCommands, BackgroundColourPacksEightBitsAComponent) {
    struct Case {
        RyColorReal color;
        uint32_t word;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Red is the top byte and alpha the lowest. Each component is multiplied by 255 and cut
    // towards zero: 0.5 gives 127.5 and so 7F, 0.25 gives 63.75 and so 3F, and 2.0 gives 510,
    // whose low byte is FE.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.25f, 1.0f}, 0xFF7F3FFFu},
        {{1.5f, 0.0f, 0.0f, 0.0f}, 0x7E000000u},   // 382: its low eight bits
        {{-0.5f, 0.0f, 0.0f, 1.0f}, 0x810000FFu},  // -127, defined
        {{nan, 1e30f, 2.0f, 0.0f}, 0x0000FE00u},   // nothing an integer holds: 0
    };
    for (const Case& c : cases) {
        Play({Mom(kBackground)});
        m_pTrunk->m_status.colorMultiplier = c.color;
        Frame();
        EXPECT_EQ(m_pEnv->m_backgroundColor, c.word) << std::hex << c.word;
    }
    // C++ leaves the conversion of a float outside the integer's range undefined, so such values
    // must be caught before the cast.
    EXPECT_EQ(UfmColorByte(-1e20f), 0);
}

TEST_F(LightCommands, FogIsSetInTheDrawPassesOfItsWindow) {
    GlTestContext ctx;
    // The GL calls below need a current context, so the test is skipped where none can be made.
    ZV_GL_CONTEXT_OR_SKIP(ctx, 8, 8);
    Play({Mom(kFog, UbBlock().U32(1).F32(-20).F32(300).F32s({0.25f, 0.5f, 0.75f}), 0, 1)});
    Frame();
    GLfloat color[4] = {};
    glGetFloatv(GL_FOG_COLOR, color);
    EXPECT_EQ(color[1], 0.5f);
    // The block holds only three colour components; alpha 1 is supplied by the command.
    EXPECT_EQ(color[3], 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(qxgFogStart, 20.0f);  // magnitudes
    EXPECT_EQ(qxgFogEnd, 300.0f);
    // Past its window (counter 2 on) the fog stays as it was set last.
    Frame();
    // The colour is overwritten after the last frame of the window. If the command still ran on
    // counters 2 and 3, green would be back at 0.5.
    qxSetFogColor(0, 0, 0);
    Frame();
    Frame();
    glGetFloatv(GL_FOG_COLOR, color);
    EXPECT_EQ(color[1], 0.0f);
}

}  // namespace
