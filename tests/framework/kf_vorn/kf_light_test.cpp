// Kf light handles and shape handles: stored words, type codes, builders, and "QVIF" chunks
// resolved through the renderer link.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_light.h"
#include "framework/kf_vorn/kf_notify.h"
#include "framework/kf_vorn/kf_shape.h"
#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Node/qxmotion.h"

namespace {

// Light handles are plain structs, so their setters are checked against the stored words and
// against the getters. Shape and morph handles are built from chunks: the create functions want
// the "QVIF" tag, pass the chunk to the renderer link's resolver and keep the pointer it returns.
// The KfShape fixture installs Resolve as that resolver and Record as the error callback, so
// refusals show up as codes in gNotified.
TEST(KfLight, VectorsAreStoredNegated) {
    KfLightHandle h;
    KflInitLightHandle(&h);
    const KfVectorQXGL down = {0, -1, 0, 0};
    // The getter negates again, so callers get back the direction they set. The fourth word
    // becomes 1 whatever the input holds.
    KflSetLightVector(&h, &down);
    EXPECT_EQ(h.light.vector[0], 0.0f);
    EXPECT_EQ(h.light.vector[1], 1.0f);
    EXPECT_EQ(h.light.vector[2], 0.0f);
    EXPECT_EQ(h.light.vector[3], 1.0f);
    KfVectorQXGL v;
    KflGetLightVector(&v, &h);
    EXPECT_EQ(v.y, -1.0f);
    EXPECT_EQ(v.w, 1.0f);
    const KfVectorQXGL p = {3, 4, 5, 9};
    // Positions keep their sign, unlike vectors, but here too the 9 in w is replaced by 1.
    KflSetLightPosition(&h, &p);
    KflGetLightPosition(&v, &h);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.w, 1.0f);
    KflSetLightTarget(&h, &p);
    EXPECT_EQ(h.light.target[2], 5.0f);
    EXPECT_EQ(h.light.target[3], 1.0f);
}

TEST(KfLight, RangesKeepTheirSquares) {
    KfLightHandle h = {};
    KflSetLightRange(&h, 1, 10);
    // Replaces only its own square, 2 * 2 = 4; the far one stays 10 * 10 = 100.
    KflSetLightRangeNear(&h, 2);
    EXPECT_EQ(h.light.rangeNearSquared, 4.0f);
    EXPECT_EQ(h.light.rangeFarSquared, 100.0f);
    EXPECT_EQ(KflGetLightRangeNear(&h), 2.0f);
    EXPECT_EQ(KflGetLightRangeFar(&h), 10.0f);
    KflSetLightRangeFar(&h, 3);
    EXPECT_EQ(h.light.rangeFarSquared, 9.0f);
    EXPECT_EQ(h.light.rangeNearSquared, 4.0f);
}

TEST(KfLight, TypesMapToCodesInTheLowByte) {
    // Pairs of type number and stored code. The numbers 8, 0 and 12 have no code and store 0.
    const std::pair<int, uint32_t> kTypes[] = {{1, 5}, {2, 6}, {3, 1}, {4, 2}, {7, 18}, {9, 3}, {10, 4}, {11, 7},
                                               {8, 0}, {0, 0}, {12, 0}};
    for (const auto& t : kTypes) {
        KfLightHandle h = {};
        // The upper 24 bits must survive: type 1 makes this 0xABCDEF05.
        h.light.type = 0xABCDEF00;
        KflSetLightType(&h, t.first);
        EXPECT_EQ(h.light.type, 0xABCDEF00 | t.second) << t.first;
        EXPECT_EQ(KflGetLightType(&h), t.second ? t.first : 0) << t.first;
    }
}

TEST(KfLight, ColoursShareTheirWords) {
    KfLightHandle h = {};
    const KfColorQXGL diffuse = {0.1f, 0.2f, 0.3f, 0.4f}, specular = {1, 0.5f, 0.25f, 1};
    KflSetLightDiffuseColor(&h, &diffuse);
    KflSetLightSpecularColor(&h, &specular);
    KfColorQXGL c;
    // Ambient and emission read the words that the diffuse setter wrote, so setting one of the
    // three changes them all. Specular has its own.
    KflGetLightAmbientColor(&c, &h);
    EXPECT_EQ(c.b, 0.3f);
    KflGetLightEmissionColor(&c, &h);
    EXPECT_EQ(c.a, 0.4f);
    KflGetLightSpecularColor(&c, &h);
    EXPECT_EQ(c.g, 0.5f);
    KflSetLightIntensity(&h, 2.5f);
    KflSetLightInnerAngle(&h, 0x1000);
    KflSetLightOuterAngle(&h, 0x2000);
    EXPECT_EQ(KflGetLightIntensity(&h), 2.5f);
    EXPECT_EQ(KflGetLightOuterAngle(&h), 0x2000);
    KfLightHandle copy;
    EXPECT_EQ(KflCreateLightHandle(&copy, &h.light), 1);
    EXPECT_EQ(std::memcmp(&copy, &h, sizeof h), 0);
    // A null light still succeeds and leaves a zeroed handle, overwriting the copy made before.
    EXPECT_EQ(KflCreateLightHandle(&copy, nullptr), 1);
    EXPECT_EQ(copy.light.intensity, 0.0f);
}

TEST(KfLight, Builders) {
    const KfLightQXGL par = KflSetLightParallelMacro(1, 2, 3, 0.5f, 0.5f, 0.5f, 1, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(par.type, 1u);
    // The parallel and sky builders negate the vector like the setter does, while the point
    // builder below keeps its position as given.
    EXPECT_EQ(par.vector[0], -1.0f);
    EXPECT_EQ(par.vector[3], 1.0f);
    EXPECT_EQ(par.specular[3], 0.4f);
    EXPECT_EQ(par.intensity, 0.0f);
    EXPECT_EQ(par.rangeFar, 1.0f);
    const KfLightQXGL point = KflSetLightPointMacro(1, 2, 3, 4, 5, 1, 1, 1, 1, 0, 0, 0, 0);
    EXPECT_EQ(point.type, 2u);
    EXPECT_EQ(point.vector[2], 3.0f);
    EXPECT_EQ(point.rangeNearSquared, 16.0f);
    EXPECT_EQ(point.rangeFar, 5.0f);
    const KfLightQXGL sky = KflSetLightSkyMacro(0, -1, 0, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(sky.type, 0u);
    EXPECT_EQ(sky.vector[1], 1.0f);
    EXPECT_EQ(sky.color[3], 1.0f);
    const KfLightQXGL ambient = KflSetLightAmbientMacro(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(ambient.vector[3], 1.0f);
    EXPECT_EQ(ambient.color[2], 0.3f);
    const KfLightQXGL emission = KflSetLightEmmisionMacro(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(std::memcmp(&ambient, &emission, sizeof ambient), 0);
}

// Notifications recorded by code.
std::vector<int> gNotified;
void Record(int level, int code) {
    // Checked in the callback, so it holds for every notification a case causes.
    EXPECT_EQ(level, 3);
    gNotified.push_back(code);
}

// The renderer stand-in: accepts one chunk, and hands out a motion record for it.
alignas(8) unsigned char gAccepted[64] = "QVIF";
QXS_MOTION gMotion = {kQxMotionMorph, 0.0f, 42.0f, 0, {}};
// Compares the address, not the tag, so another "QVIF" chunk can stand for one the renderer
// refuses.
void* Resolve(void* chunk) { return chunk == gAccepted ? &gMotion : nullptr; }

class KfShape : public ::testing::Test {
protected:
    void SetUp() override {
        KfInitNotify();
        KfSetErrorCallback(Record);
        gNotified.clear();
        ZvRendererLinkSetBinResolveFunc(Resolve);
    }
    void TearDown() override {
        KfSetErrorCallback(nullptr);
        ZvRendererLinkSetBinResolveFunc(nullptr);
    }
};

TEST_F(KfShape, ChunksThatAreNotQvifAreRefused) {
    // A made-up pointer that is never followed; it shows that a failed create leaves the handle
    // alone.
    void* h = reinterpret_cast<void*>(0x1234);
    unsigned char other[16] = "QVIX";
    EXPECT_EQ(KfmCreateShapeHandle(&h, other), 0);
    EXPECT_EQ(h, reinterpret_cast<void*>(0x1234));
    unsigned char refused[16] = "QVIF";  // "QVIF" the renderer will not resolve
    EXPECT_EQ(KfmCreateShapeHandle(&h, refused), 0);
    EXPECT_EQ(gNotified, (std::vector<int>{55, 55}));
    EXPECT_EQ(KfmCreateShapeHandle(&h, gAccepted), 1);
    EXPECT_EQ(h, &gMotion);
    // Only the handle is cleared. gMotion is a static object that the handle doesn't own.
    KfmDestroyShapeHandle(&h);
    EXPECT_EQ(h, nullptr);
    KfLightHandle l = {};
    // Refused even for the chunk that the shape functions accept, with its own code 12.
    EXPECT_EQ(KflCreateLightChunkHandle(&l, gAccepted), 0);
    EXPECT_EQ(gNotified.back(), 12);
}

TEST_F(KfShape, MorphHandlesKeepTheMotionAndTheOwnersRates) {
    KfMorphHandle m;
    // A fill pattern, so that any byte written by the failing create shows in the memcmp.
    std::memset(&m, 0xEE, sizeof m);
    const KfMorphHandle before = m;
    unsigned char texture[16] = "DDS ";
    EXPECT_EQ(KfmCreateMorphChunkHandle(&m, texture), 0);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    EXPECT_EQ(gNotified, std::vector<int>{56});
    ASSERT_EQ(KfmCreateMorphChunkHandle(&m, gAccepted), 1);
    EXPECT_EQ(m.motion, &gMotion);
    EXPECT_EQ(m.rates, nullptr);
    EXPECT_EQ(KfmGetMaxMorphMotionFrame(&m), 42.0f);
    float rates[3] = {0.1f, 0.2f, 0.3f};
    // Create leaves the rates null; the array belongs to the caller and must stay alive while the
    // handle uses it.
    m.rates = rates;
    // Returns the old rate. The 99 has no effect on which rate is meant: the getter finds the new
    // value with 0 in that place.
    EXPECT_EQ(KfmSetMorphBlendRate(&m, 99, 2, 0.5f), 0.3f);
    EXPECT_EQ(KfmGetMorphBlendRate(&m, 0, 2), 0.5f);
    KfmDestroyMorphHandle(&m);
    EXPECT_EQ(m.motion, nullptr);
    EXPECT_EQ(KfmCreateMorphHandle(&m), 1);
    // Without a motion the frame count is 0, and no pointer is followed.
    EXPECT_EQ(KfmGetMaxMorphMotionFrame(&m), 0.0f);
}

}  // namespace
