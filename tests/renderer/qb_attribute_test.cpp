// Render attributes: control bits, the draw flags and material overrides of the model set-up,
// fog and depth set-ups; and the model matrix stack.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/Material/qxmaterial.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_qxobject.h"
#include "tests/renderer/render_fixture.h"

namespace {

// Restores the process-wide QX draw state a test changes.
struct DrawStateScope {
    // A destructor does the restoring so that it also happens when a failed ASSERT leaves the test
    // early. The first argument is the mask of bits to keep, so 0 replaces the whole value.
    ~DrawStateScope() {
        QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
        QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
        QbQxSetShaderFragmentLightNum(3, 3);
    }
};

TEST(QbAttribute, DefaultsAndControlBits) {
    QbAttribute a;
    EXPECT_EQ(a.control, 0u);
    EXPECT_EQ(a.lineWidth, 0.5f);
    EXPECT_EQ(a.lineColor, 0xFFFFFFFFu);
    EXPECT_EQ(a.fogFar, -65536.0f);
    EXPECT_EQ(a.fogNear, -1.0f);
    EXPECT_EQ(a.sortGroup, 127);
    EXPECT_EQ(a.depthWrite[2], 1);
    EXPECT_EQ(a.depthTest[0], 1);
    EXPECT_EQ(a.blendMode, 3);
    EXPECT_EQ(a.reflect.y, 1.0f);
    // The first argument is ANDed in and the second ORed: 0 becomes 0x80000, adding 0x41 gives
    // 0x80041, and clearing 0x80000 leaves 0x41.
    a._setControl(0xFFFFFFFF, 0x80000);
    EXPECT_EQ(a.control, 0x80000u);
    a._setControl(0xFFFFFFFF, 0x41);
    a._setControl(~0x80000u, 0);
    EXPECT_EQ(a.control, 0x41u);
}

// Starting from all ones shows both halves of the set-up at once: bits outside kQbAttrDrawFlagKeep
// must be cleared before the control's own are added, and bits inside it must survive.
TEST(QbAttribute, ControlSetUpReplacesOnlyItsDrawFlagBits) {
    DrawStateScope restore;
    QbQxSetShaderFragmentLightNum(1, 2);  // fragment-light flags 0x90000
    struct Case {
        uint32_t control;
        uint64_t expected;  // draw flags, starting from all ones
    };
    const uint64_t kept = kQbAttrDrawFlagKeep;
    // Rows other than the first and its like carry kQbAttrNoFragmentLights to keep 0x90000 out of
    // the result. The ambient row relies on addition: 0x200000 + 0x200000 carries into 0x400000,
    // where an OR would leave 0x200000.
    const Case kCases[] = {
        {0, kept | 0x90000},
        {kQbAttrNoFragmentLights, kept},
        {kQbAttrDiffuse1 | kQbAttrDiffuse2 | kQbAttrNoFragmentLights, kept | 0x100000},
        {kQbAttrAmbient2 | kQbAttrAmbientBlack | kQbAttrNoFragmentLights, kept | 0x400000},  // two adds of 0x200000
        {kQbAttrAlpha | kQbAttrDrawFlag80 | kQbAttrDrawFlag400 | kQbAttrDrawFlag20 | kQbAttrNoFragmentLights,
         kept | 0x8004A0},
        {kQbAttrDrawFlagCC0 | kQbAttrDrawFlag20000000 | kQbAttrDrawFlag40000000 | kQbAttrNoFragmentLights,
         kept | 0x60000CC0 | 1ull << 32},
        {kQbAttrDrawFlagHigh1 | kQbAttrNoFragmentLights, kept | 1ull << 32},
    };
    for (const Case& c : kCases) {
        // The flags are process-wide, so each case has to refill them or it would start from the
        // previous case's result.
        QbQxObjectSetDrawFlag(0, ~0ull);
        QbAttribute a;
        a.control = c.control;
        a._setupControlModel();
        EXPECT_EQ(QbQxObjectGetDrawFlag(), c.expected) << std::hex << c.control;
    }
}

TEST(QbAttribute, BothDiffuseBitsApplyModeOneOnly) {
    DrawStateScope restore;
    QbAttribute a;
    a.color[0] = 0.25f;
    a.color[1] = 0.5f;
    a.color[2] = 0.75f;
    a.color[3] = 0.5f;
    // With both diffuse bits set, mode 1 wins and takes its colour from the first three
    // components. Alpha is a separate override with its own mode, fed by the fourth.
    a.control = kQbAttrDiffuse1 | kQbAttrDiffuse2 | kQbAttrAlpha;
    a._setupControlModel();
    EXPECT_EQ(qxgMatCtrlDiffuse.mode, 1);
    EXPECT_EQ(qxgMatCtrlDiffuse.rgb[2], 0.75f);
    EXPECT_EQ(qxgMatCtrlAlpha.mode, 3);
    EXPECT_EQ(qxgMatCtrlAlpha.alpha, 0.5f);
}

TEST(QbAttribute, FogColourWordAndRange) {
    RenderSystem rs;
    QbAttribute a;
    a.control = kQbAttrFog;
    a.fogColor = 0xAB336699;  // the top byte is not a colour
    a.fogNear = 5.0f;
    a.fogFar = 50.0f;
    // The switch is kept in two places, the system parameters and the render context, and both
    // must follow the control bit. The colour loses its top byte: 0xAB336699 becomes 0x336699.
    a._setupFogMode();
    const KfSystemParam* p = KfGetSystemParam();
    EXPECT_EQ(p->fogColor, 0x336699u);
    EXPECT_EQ(p->fogSwitch, 1u);
    EXPECT_EQ(_qbSystemGetContext()->fogEnabled, 1);
    // Running the set-up again without the bit must turn fog off actively; leaving the old state
    // would carry fog over to the next user of these attributes.
    a.control = 0;
    a._setupFogMode();
    EXPECT_EQ(p->fogSwitch, 0u);
    EXPECT_EQ(_qbSystemGetContext()->fogEnabled, 0);
}

TEST(QbAttribute, TranslucentPhaseTurnsModelDepthWritesOff) {
    DrawStateScope restore;
    QbAttribute a;
    // Keeping ~7u and adding 2 replaces just the low three bits of the draw type. Type 2 sets draw
    // flag bit 58 and type 5 clears it again, so the set-up works in both directions.
    QbQxObjectSetDrawType(~7u, 2);
    a._setupBufferMode();
    EXPECT_TRUE(QbQxObjectGetDrawFlag() & 1ull << 58);
    QbQxObjectSetDrawType(~7u, 5);
    a._setupBufferMode();
    EXPECT_FALSE(QbQxObjectGetDrawFlag() & 1ull << 58);
}

// The bottom matrix takes one of the 64 places, which leaves room for 63 pushes.
TEST(QbMatrixStack, HoldsItsCapacityLessOnePushes) {
    RenderSystem rs;
    NotifyLog log;
    QbMatrixStack stack(64, nullptr);
    ASSERT_NE(stack.Top(), nullptr);
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    EXPECT_EQ(std::memcmp(stack.Top(), &unit, sizeof unit), 0);
    // Marks the bottom matrix, so the copy made by Push and the return to the bottom after the
    // pops can both be recognised.
    stack.Top()->m[12] = 7.0f;
    KfMatrixQXGL* first = stack.Push();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m[12], 7.0f);  // a copy of the old top
    for (int i = 1; i < 63; ++i) ASSERT_NE(stack.Push(), nullptr) << i;
    KfMatrixQXGL* top = stack.Top();
    // A push on a full stack returns null, reports 82 and leaves the top where it was, so the
    // caller still has a valid matrix.
    EXPECT_EQ(stack.Push(), nullptr);
    EXPECT_TRUE(log.Saw(82));
    EXPECT_EQ(stack.Top(), top);
    for (int i = 0; i < 63; ++i) ASSERT_NE(stack.Pop(), nullptr) << i;
    // The bottom matrix cannot be popped: the 64th pop returns null and reports 83, and Top still
    // gives the marked matrix.
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_TRUE(log.Saw(83));
    EXPECT_EQ(stack.Top()->m[12], 7.0f);
}

}  // namespace
