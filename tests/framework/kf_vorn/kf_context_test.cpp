// The Kf system context: defaults, setters and validity bits, what a send gives the QX
// library and the renderer's flag pair (recorded), the light slots, and the debug printer.
#include "tests/support/gl_test_context.h"

#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_context.h"
#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Fog/qxfog.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Print/qxprint.h"
#include "qxlib/Shader/qxstdshader.h"

namespace {

// Values go in through the Kf setters, KfSendContext passes them on, and the cases read back what
// arrived in the QX globals, in GL and in the renderer's flag callback. Setters clear the validity
// bit of the record they change, and a send writes the records whose bit is clear and sets it
// again. RecordFlags appends each flag pair to gFlagCalls, and BitsFor picks out one field by its
// mask. Texture offsets are marked beforehand to show which ones a send wrote. All this state is
// global, so the fixture sets it up and takes it down around each case.
struct FlagCall {
    unsigned long long mask, bits;
    bool operator==(const FlagCall& o) const { return mask == o.mask && bits == o.bits; }
};
// A global, because the callback is a plain function without a user pointer.
std::vector<FlagCall> gFlagCalls;
void RecordFlags(unsigned long long mask, unsigned long long bits) { gFlagCalls.push_back({mask, bits}); }

// The flag calls for one field, by its mask.
std::vector<unsigned long long> BitsFor(unsigned long long mask) {
    // Keeps order and repeats, so comparing the whole list also catches a field sent twice or not
    // at all.
    std::vector<unsigned long long> bits;
    for (const FlagCall& c : gFlagCalls)
        if (c.mask == mask) bits.push_back(c.bits);
    return bits;
}

// The masks are zero just at the bits of their field. Here that is the single bit 0x10000000, the
// value expected when the offsets are on.
constexpr unsigned long long kTexOffsetMask = 0xFFFFFFFFEFFFFFFFull;
constexpr unsigned long long kLodBiasMask = 0xFFFFFFFFFBFFFFFFull;
// Clear at bits 40 to 55, a field of sixteen bits.
constexpr unsigned long long kTexDisableMask = 0xFF0000FFFFFFFFFFull;
// Clear at bits 36 to 39, so profile 1 is sent as 0x0000001000000000.
constexpr unsigned long long kProfileMask = 0xFFFFFF0FFFFFFFFFull;

// Sends touch GL (fog, lights): each case has a context.
class KfContext : public ::testing::Test {
protected:
    void SetUp() override {
        // First, because the steps after it and the sends in the cases may touch GL.
        ZV_GL_CONTEXT_OR_SKIP(ctx_, 8, 8);
        KfInitSystem();
        qxInitLight();
        ZvRendererLinkSetDrawFlagFunc(RecordFlags);
        // Drops whatever was recorded during setup, so a case sees its own sends only.
        gFlagCalls.clear();
        MarkOffsets();
    }
    void TearDown() override {
        ZvRendererLinkSetDrawFlagFunc(nullptr);
        KfFinishSystem();
        // CallbackFogAndReflectVector leaves NoDraw installed in the QX library.
        qxSetMaterialCallback(nullptr);
    }
    // Texture-offset controls no send writes, to see which are written.
    static void MarkOffsets() {
        for (auto& o : qxgMatCtrlTexOffsetGL) o = {-7, {-7.0f, -7.0f}};
    }
    static int MarkedOffsets() {
        int n = 0;
        for (const auto& o : qxgMatCtrlTexOffsetGL) n += o.mode == -7;
        return n;
    }
    GlTestContext ctx_;
};

TEST_F(KfContext, DefaultsAfterInit) {
    const KfSystemParam& p = *KfGetSystemParam();
    EXPECT_EQ(KfGetSystemContext(), 0u);
    EXPECT_EQ(p.fogSwitch, 0u);
    EXPECT_EQ(p.fogColor, 0x00FFFFFFu);
    EXPECT_EQ(p.zBufferMask[0], 1u);
    EXPECT_EQ(p.zBufferMask[1], 1u);
    EXPECT_EQ(p.zBufferMask[2], 0u);
    EXPECT_EQ(p.zBufferTest[2], 1u);
    EXPECT_EQ(p.fogStart, 0.0f);
    EXPECT_EQ(p.fogEnd, 1000.0f);
    // The slope 0.5 over the span of 1000, as in the second row of kFogCases.
    EXPECT_EQ(p.fogDensity, 0.0005f);
    EXPECT_EQ(p.reflect[1], 1.0f);
    EXPECT_EQ(p.reflect[3], 0.0f);
    EXPECT_EQ(p.materialCallBack, nullptr);
    for (int s = 0; s < kKfLightSlots; ++s) EXPECT_EQ(KfGetLightSwitch(s), 0u);
}

TEST_F(KfContext, OnlyChangedRecordsAreSent) {
    KfSetTextureLayerScroll(3, 0.25f, 0.0f);
    KfSendContext();
    EXPECT_EQ(KfCheckContextValid(kKfContextSystem | kKfContextLight), unsigned(kKfContextSystem | kKfContextLight));
    EXPECT_EQ(BitsFor(kTexOffsetMask), std::vector<unsigned long long>{0x10000000});
    // Only layer 3 scrolls, yet no mark is left: the send wrote every layer.
    EXPECT_EQ(MarkedOffsets(), 0);
    // Nothing changed: two bit tests and nothing sent.
    gFlagCalls.clear();
    // The first send overwrote the marks. With fresh ones, a second write would show as a missing
    // mark.
    MarkOffsets();
    KfSendContext();
    EXPECT_TRUE(gFlagCalls.empty());
    EXPECT_EQ(MarkedOffsets(), kKfScrollLayers);
    // The fog colour set to the value it has still counts as a change: a full send.
    KfSetFogColorRGB(0xFF, 0xFF, 0xFF);
    // The setter clears the bit at once, not the send.
    EXPECT_EQ(KfCheckContextValid(kKfContextSystem), 0u);
    KfSendContext();
    EXPECT_EQ(BitsFor(kTexOffsetMask), std::vector<unsigned long long>{0x10000000});
    EXPECT_EQ(MarkedOffsets(), 0);
    // Only the fog colour changed, but the system record goes out as a whole, with the scroll
    // stored earlier.
    EXPECT_EQ(qxgMatCtrlTexOffsetGL[3].mode, kQxMatCtrlAdd);
    EXPECT_EQ(qxgMatCtrlTexOffsetGL[3].uv[0], 0.25f);
    // A light change sends only the light record.
    gFlagCalls.clear();
    // Slot 4 is off by default, and the system bit must stay set when a light setter is called.
    KfSetLightSwitch(4, 0);
    EXPECT_EQ(KfCheckContextValid(kKfContextSystem), unsigned(kKfContextSystem));
    KfSendContext();
    EXPECT_TRUE(gFlagCalls.empty());
    EXPECT_EQ(KfCheckContextValid(kKfContextLight), unsigned(kKfContextLight));
}

TEST_F(KfContext, FogEnableWhenOnChangesNothing) {
    KfSetFogEnable();
    KfSendContext();
    EXPECT_EQ(qxGetFogSwitch(), 1);
    // Unlike the colour setter, this one looks at the present state: enabling fog that is on
    // leaves the record valid, while the disable below clears the bit.
    KfSetFogEnable();
    EXPECT_EQ(KfCheckContextValid(kKfContextSystem), unsigned(kKfContextSystem));
    KfSetFogDisable();
    EXPECT_EQ(KfCheckContextValid(kKfContextSystem), 0u);
    KfSendContext();
    EXPECT_EQ(qxGetFogSwitch(), 0);
}

TEST_F(KfContext, ScrollOffsetsGoToAllLayersOrNone) {
    // Sends the system record although no setter was called, because init leaves it invalid.
    KfSendContext();
    EXPECT_EQ(MarkedOffsets(), kKfScrollLayers);  // all scrolls 0: no offset call
    EXPECT_EQ(BitsFor(kTexOffsetMask), std::vector<unsigned long long>{0});
    gFlagCalls.clear();
    KfSetTextureLayerScroll(19, 0.0f, 0.5f);
    KfSetTextureLayerScroll(20, 9.0f, 9.0f);  // no layer 20
    KfSetTextureLayerScroll(-1, 9.0f, 9.0f);
    KfSendContext();
    EXPECT_EQ(MarkedOffsets(), 0);
    // One scroll that isn't 0 is enough to write all layers in add mode, those with offset 0
    // included. The values given for 20 and -1 must not turn up in any of them.
    for (int layer = 0; layer < kKfScrollLayers; ++layer) {
        EXPECT_EQ(qxgMatCtrlTexOffsetGL[layer].mode, kQxMatCtrlAdd) << layer;
        EXPECT_EQ(qxgMatCtrlTexOffsetGL[layer].uv[1], layer == 19 ? 0.5f : 0.0f) << layer;
        EXPECT_EQ(qxgMatCtrlTexOffsetGL[layer].uv[0], 0.0f) << layer;
    }
    EXPECT_EQ(BitsFor(kTexOffsetMask), std::vector<unsigned long long>{0x10000000});
    // Resets layer 19 too, so the flag goes back to 0. The list still holds the earlier send,
    // hence back().
    KfSetTextureScroll(0.0f, 0.0f);
    KfSendContext();
    EXPECT_EQ(BitsFor(kTexOffsetMask).back(), 0u);
}

TEST_F(KfContext, FlagFieldsOfBiasTexturesAndProfile) {
    KfSetTextureLODBias(-1.5f);
    // The upper word 0x12345678 keeps only its middle 16 bits, 0x00345600, which are the bits that
    // the field's mask leaves open.
    KfSetTextureDisable(0x1234567800000000ull);
    // 17 is 0x11, and the four-bit field keeps its low digit, 1.
    KfSetShaderUserProfile(17);
    EXPECT_EQ(KfGetSystemParam()->userProfile, 1u);
    EXPECT_EQ(KfGetSystemParam()->textureDisable[1], 0x00345600u);
    KfSendContext();
    EXPECT_EQ(BitsFor(kLodBiasMask), std::vector<unsigned long long>{0x4000000});
    EXPECT_EQ(BitsFor(kTexDisableMask), std::vector<unsigned long long>{0x0034560000000000ull});
    EXPECT_EQ(BitsFor(kProfileMask), std::vector<unsigned long long>{0x0000001000000000ull});
    for (const auto& b : qxgMatCtrlTexLodBias) {
        EXPECT_EQ(b.mode, kQxMatCtrlAdd);
        EXPECT_EQ(b.bias, -1.5f);
    }
    // Without this the lists below would also hold the values of the first send.
    gFlagCalls.clear();
    KfSetTextureLODBias(0.0f);
    KfSetTextureDisable(0);
    KfSetShaderUserProfile(0);
    KfSendContext();
    EXPECT_EQ(BitsFor(kLodBiasMask), std::vector<unsigned long long>{0});
    EXPECT_EQ(BitsFor(kTexDisableMask), std::vector<unsigned long long>{0});
    EXPECT_EQ(BitsFor(kProfileMask), std::vector<unsigned long long>{0});
}

// Only its address is compared; nothing in the case draws.
QXE_BOOL NoDraw(QXS_DRAWCALLBACK_VAL*) { return QXE_FALSE; }

TEST_F(KfContext, CallbackFogAndReflectVector) {
    KfSetMaterialCallBack(NoDraw);
    KfSetFogParam(0.0f, 100.0f, 0.0f, 1.0f);
    KfSetFogEnable();
    const KfVectorQXGL r = {0.5f, 0.25f, 2.0f, 7.0f};
    KfSetUser4ReflectVector(&r);
    KfSendContext();
    EXPECT_EQ(qxGetMaterialCallback(), NoDraw);
    EXPECT_EQ(qxgFogStart, 0.0f);
    EXPECT_EQ(qxgFogEnd, 100.0f);
    // A slope of 1 over a span of 100.
    EXPECT_EQ(qxgFogDensity, 0.01f);
    EXPECT_EQ(qxgUserUniform[0][2], 2.0f);
    // The vector's fourth component, 7, isn't passed on.
    EXPECT_EQ(qxgUserUniform[0][3], 0.0f);
    float c[4];
    glGetFloatv(GL_FOG_COLOR, c);
    // Still the default white, as the colour is set only after this send.
    EXPECT_EQ(c[0], 1.0f);
    KfColorQXGL half = {0.5f, 1.5f, -0.25f, 1.0f};  // 127, 382 & 0xFF, -63 & 0xFF
    // Each part is multiplied by 255, truncated and cut to a byte, so values outside 0 to 1 wrap
    // instead of clamping: 382 is 0x17E and leaves 0x7E, -63 leaves 0xC1. Alpha isn't stored, and
    // the top byte is 0.
    KfSetFogColor(&half);
    EXPECT_EQ(KfGetSystemParam()->fogColor, 0x007F7EC1u);
}

// The four arguments of KfSetFogParam in order, then the range and density they must give.
struct FogCase {
    float a, b, c, d;
    float start, end, density;
};
// With the end past the start and c different from d, the density is (d - c) / (end - start): the
// third row gives 5 / (20 - 10) = 0.5. The rows without a span, without a slope or with the end
// first all give 1.
const FogCase kFogCases[] = {
    {10, 10, 0, 1, 10, 10, 1},             // no span
    {0, 1000, 0, 0.5f, 0, 1000, 0.0005f},  // the defaults
    {-10, 20, 0, 5, 10, 20, 0.5f},         // absolute values
    {0, 100, 3, 3, 0, 100, 1},             // no slope: kept as given
    {20, 10, 0, 1, 20, 10, 1},             // end before start
};

TEST(KfFogParam, RangeAndDensity) {
    // Setters and getters alone need no GL, so these cases do without the fixture.
    KfInitContext();
    for (const auto& c : kFogCases) {
        KfSetFogParam(c.a, c.b, c.c, c.d);
        const KfSystemParam& p = *KfGetSystemParam();
        EXPECT_FLOAT_EQ(p.fogStart, c.start) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_FLOAT_EQ(p.fogEnd, c.end) << c.a << " " << c.b << " " << c.c << " " << c.d;
        EXPECT_FLOAT_EQ(p.fogDensity, c.density) << c.a << " " << c.b << " " << c.c << " " << c.d;
    }
}

TEST(KfContextWords, StoredForTheOwner) {
    KfInitContext();
    // The masks are stored inverted: 0 is kept as 1, and a nonzero value such as the 5 below as 0.
    KfSetZBufferMask(2, 0);
    KfSetZBufferMask(3, 0);  // no store type 3
    EXPECT_EQ(KfGetSystemParam()->zBufferMask[2], 1u);
    KfSetZBufferMaskAll(1, 0, 5);
    EXPECT_EQ(KfGetSystemParam()->zBufferMask[1], 1u);
    EXPECT_EQ(KfGetSystemParam()->zBufferMask[2], 0u);
    // The tests aren't inverted, only reduced to 0 or 1, so 7 is kept as 1.
    KfSetZBufferTestAll(0, 7, 0);
    EXPECT_EQ(KfGetSystemParam()->zBufferTest[1], 1u);
    KfSetStencilMask(0xF0);
    EXPECT_EQ(KfGetSystemParam()->stencilMask, 0xF0u);
    EXPECT_EQ(KfGetViewClipping(), 1u);
    EXPECT_EQ(KfGetFragmentPhong(), 0u);
    KfLightHandle h = {};
    KfSetLight(11, &h);
    KfSetLightSwitch(-1, 1);
    KfSetLightSwitch(11, 1);
    // Slot 11 is past the last one: the switch set to 1 above reads back as 0.
    EXPECT_EQ(KfGetLightSwitch(11), 0u);
}

TEST_F(KfContext, LightSlotsBecomeQxLights) {
    // Kf slot n from 3 up drives QX slot n - 3, so the lights in 3, 5 and 6 are looked up in 0, 2
    // and 3. Slots 1 and 2 hold ambient lights, which become no QX light of their own.
    KfLightHandle parallel = {};
    KflSetLightType(&parallel, 3);
    // Stored negated as (0, 2, 0), which the send normalises to y = 1.
    const KfVectorQXGL down = {0, -2, 0, 0};
    KflSetLightVector(&parallel, &down);
    const KfColorQXGL white = {1, 1, 1, 1}, blue = {0, 0, 1, 1};
    KflSetLightDiffuseColor(&parallel, &white);
    KflSetLightSpecularColor(&parallel, &blue);
    KflSetLightIntensity(&parallel, 1.0f);
    KfSetLight(3, &parallel);
    KfSetLightSwitch(3, 1);

    KfLightHandle spot = {};
    KflSetLightType(&spot, 11);
    const KfVectorQXGL at = {0, 5, 0, 0}, target = {0, 0, 0, 0};
    KflSetLightPosition(&spot, &at);
    KflSetLightTarget(&spot, &target);
    KflSetLightInnerAngle(&spot, 0x800);
    KflSetLightOuterAngle(&spot, 0x1000);
    KflSetLightRange(&spot, 2, 8);
    KfSetLight(5, &spot);
    KfSetLightSwitch(5, 1);

    KfLightHandle other = {};
    KflSetLightType(&other, 1);  // code 5: no QX light is built
    KfSetLight(6, &other);
    KfSetLightSwitch(6, 1);
    KfSetLightSwitch(7, 2);  // only exactly 1 is on

    const KfLightQXGL ambient1 = KflSetLightAmbientMacro(0.1f, 0.2f, 0.3f, 1), ambient2 = KflSetLightAmbientMacro(0.2f, 0.2f, 0.2f, 1);
    KfLightHandle a1, a2;
    KflCreateLightHandle(&a1, &ambient1);
    KflCreateLightHandle(&a2, &ambient2);
    KfSetLight(1, &a1);
    KfSetLight(2, &a2);
    KfSetLightSwitch(1, 1);
    KfSetLightSwitch(2, 1);
    qxSetLightSwitch(4, 1);  // slot 7's QX light, on before the send

    KfSendContext();
    const QXS_LIGHTSLOT& p = qxgLight.slot[0];
    EXPECT_EQ(p.on, 1);
    EXPECT_EQ(p.type, kQxLightParallel);
    EXPECT_EQ(p.direction.y, 1.0f);  // the stored vector, normalised
    EXPECT_EQ(p.diffuse[0], 1.0f);
    EXPECT_EQ(p.specular[0], 0.0f);  // the specular words, not the colour
    EXPECT_EQ(p.specular[2], 1.0f);
    const QXS_LIGHTSLOT& s = qxgLight.slot[2];
    EXPECT_EQ(s.type, kQxLightTargetSpot);
    EXPECT_EQ(s.target.y, 0.0f);
    EXPECT_EQ(s.position[1], 5.0f);
    EXPECT_EQ(s.outerAngle, 0x1000);
    EXPECT_EQ(s.fallOffStart, 2.0f);
    EXPECT_EQ(s.fallOffEnd, 8.0f);
    EXPECT_EQ(qxgLight.slot[3].on, 1);  // code 5: on, as it was set up before
    EXPECT_EQ(qxgLight.slot[3].type, kQxLightParallel);
    // The send also switches lights off: Kf slot 7 holds 2, which doesn't count as on.
    EXPECT_EQ(qxgLight.slot[4].on, 0);
    EXPECT_EQ(qxgLight.slot[1].on, 0);
    // The two ambient lights are added: 0.1 + 0.2 in red, 0.3 + 0.2 in blue.
    EXPECT_FLOAT_EQ(qxgLight.ambient[0], 0.3f);
    EXPECT_FLOAT_EQ(qxgLight.ambient[2], 0.5f);
    EXPECT_EQ(qxgNumParallelLight, 2);  // slot 3's QX light keeps its parallel type
    EXPECT_EQ(qxgNumSpotLight, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    // The light table and its counts are globals that outlast the case.
    qxInitLight();
}

TEST_F(KfContext, PrintsAtTheCellOfAPixel) {
    std::vector<uint8_t> screen(static_cast<size_t>(qxGetPrintBufferSize(4)));
    char line[8];
    // More characters asked for than the screen buffer holds: the buffer's four are kept.
    _KfPrintSetBuffer(screen.data(), line, static_cast<int>(screen.size()), sizeof line, 100);
    EXPECT_EQ(KfCheckPrintEnable(), 1u);
    EXPECT_EQ(qxGetPrintCapacity(), 4);
    KfSetPrintSize(12);
    // 25 / 12 = 2 and 13 / 12 = 1 give the cell, whose corner lies at pixel (24, 12). One
    // character starting in column 2 ends at column 3.
    EXPECT_EQ(KfPrint(25, 13, "%d", 7), 3);  // cell (2, 1): the column after the text
    const QXS_PRINTVERTEX* v = reinterpret_cast<const QXS_PRINTVERTEX*>(screen.data());
    EXPECT_EQ(v[0].x, 24.0f);
    EXPECT_EQ(v[0].y, 12.0f);
    // Set after the '7' was queued, so it colours only the text that follows.
    KfSetPrintColor(0x80102030);
    EXPECT_EQ(KfGetPrintColor(), 0x80102030u);
    KfPrint(0, 0, "%s", "too long");  // the line keeps 6 characters
    EXPECT_STREQ(line, "too lo");
    EXPECT_EQ(qxGetPrintCount(), 4);  // '7' and the first three of the line: the queue is full
    // Each character takes four vertices, so v[4] begins the second one. The colour word has alpha
    // in its top byte, while the vertex has it last.
    EXPECT_EQ(v[4].color[0], 0x10);
    EXPECT_EQ(v[4].color[3], 0x80);
    KfFlushPrint();
    EXPECT_EQ(qxGetPrintCount(), 0);
    KfSetPrintDisable();
    EXPECT_EQ(KfPrint(0, 0, "x"), 0);
    EXPECT_EQ(KfPrintConsole("x"), 0);
    // Comes before the two local buffers go out of scope. The print size outlives it.
    KfFinishPrint();
    EXPECT_EQ(KfCheckPrintEnable(), 0u);
    EXPECT_EQ(KfGetPrintSize(), 12);
}

}  // namespace
