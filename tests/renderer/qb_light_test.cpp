// Lights, light packs and light motions.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/kf_vorn/kf_context.h"
#include "qxlib/Light/qxlight.h"
#include "renderer/qb_light.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

TEST(QbLight, ANewLightIsParallelWithItsDefaults) {
    RenderSystem rs;
    // A light is made only while the render system lives, and it is destroyed before the system
    // leaves scope.
    auto* l = new QbLight();
    ASSERT_TRUE(l->m_status & kZvStatusDone);
    EXPECT_EQ(l->m_type, kQbTagLight);
    EXPECT_EQ(l->GetLightType(), kQbLightParallel);
    float n = 0, f = 0;
    l->GetRange(&n, &f);
    EXPECT_EQ(n, 10.0f);
    EXPECT_EQ(f, 20.0f);
    EXPECT_EQ(l->GetIntensity(), 1.0f);
    KfVectorQXGL p;
    l->GetPoint(&p);
    EXPECT_EQ(p.z, -1.0f);
    KfColorQXGL s;
    l->GetSpecular(&s);
    EXPECT_EQ(s.g, 1.0f);

    // Components are clamped to 0..1 one by one: 1.5 becomes 1 and -0.2 becomes 0, while 0.5
    // passes unchanged.
    l->SetColorRGBA(1.5f, -0.2f, 0.5f, 1.0f);
    KfColorQXGL c;
    l->GetColor(&c);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 0.5f);
    EXPECT_EQ(c.a, 1.0f);
    // NaN compares false with both bounds, so a clamp has to be written so that it still lands on
    // 0.
    l->SetSpecularRGBA(NAN, 2.0f, 0.25f, 0.0f);
    l->GetSpecular(&s);
    EXPECT_EQ(s.r, 0.0f);
    EXPECT_EQ(s.g, 1.0f);
    l->SetRange(-1.0f, 5.0f);
    EXPECT_EQ(l->GetRangeNear(), 0.0f);
    l->Destroy();
}

TEST(QbLight, RecordsOfEachKind) {
    RenderSystem rs;
    auto* l = new QbLight();
    const KfVectorQXGL pos = {1, 2, 3, 1}, target = {4, 5, 6, 1};
    const KfColorQXGL colour = {0.5f, 0.25f, 1.0f, 1.0f}, spec = {0.1f, 0.2f, 0.3f, 0.4f};
    l->SetLightTargetSpot(&pos, &target, &colour, 10.0f, 30.0f, 0x1000, 0x2000);
    // A reference to the light's own record, so the checks after later setters see the new values
    // without fetching it again.
    const KfLightQXGL& r = l->m_handle.light;
    EXPECT_EQ(l->GetLightType(), kQbLightTargetSpot);
    EXPECT_EQ(r.type, 7u);
    // For a spot the two squared fields hold a linear falloff instead of squares: -1 / (30 - 10) =
    // -0.05 and 30 / (30 - 10) = 1.5. Distance 10 then gives 1.5 - 0.5 = 1, and distance 30 gives
    // 0.
    EXPECT_EQ(r.rangeNearSquared, -0.05f);
    EXPECT_EQ(r.rangeFarSquared, 1.5f);
    EXPECT_EQ(r.rangeNear, 10.0f);
    EXPECT_EQ(r.target[1], 5.0f);
    EXPECT_EQ(r.target[3], 1.0f);
    EXPECT_EQ(r.outerAngle, 0x2000);

    l->SetLightPointSpecular(&pos, &colour, &spec, 2.0f, 4.0f);
    EXPECT_EQ(l->GetLightType(), kQbLightPointSpecular);
    EXPECT_EQ(r.type, 2u);
    // A point light does store squares here, 2 * 2 and 4 * 4, so the meaning of these fields
    // depends on the type.
    EXPECT_EQ(r.rangeNearSquared, 4.0f);
    EXPECT_EQ(r.rangeFarSquared, 16.0f);
    EXPECT_EQ(r.specular[2], 0.3f);

    const KfVectorQXGL down = {0, -1, 0, 0};
    l->SetLightParallel(&down, &colour);
    EXPECT_EQ(r.type, 1u);
    EXPECT_EQ(r.vector[1], 1.0f);  // stored negated
    // The specular colour of the point light set before must not survive the change of kind.
    EXPECT_EQ(r.specular[0], 0.0f);
    EXPECT_EQ(r.rangeFar, 1.0f);
    EXPECT_EQ(r.intensity, 1.0f);
    l->SetLightPseudoPoint(&pos, &colour, 1.0f, 2.0f);
    EXPECT_EQ(r.type, 18u);
    l->SetLightAmbient(&colour);
    EXPECT_EQ(l->GetLightType(), kQbLightAmbient);
    EXPECT_EQ(r.color[1], 0.25f);
    l->Destroy();
}

TEST(QbLightPack, SlotsFromThreeAndSwitchesByMask) {
    RenderSystem rs;
    auto* a = new QbLight();
    auto* b = new QbLight();
    auto* c = new QbLight();
    auto* ambient = new QbLight();
    const KfColorQXGL grey = {0.2f, 0.2f, 0.2f, 1.0f};
    ambient->SetLightAmbient(&grey);
    QbLightPack pack = {};
    // Ten bits, one for each of the switches 1 to 10 used below.
    pack.lightMask = 1023;
    pack._setLightAmbient(ambient);
    pack._setLight(0, a);  // parallel: specular zeroed, layer type 3
    KfColorQXGL s;
    a->GetSpecular(&s);
    EXPECT_EQ(s.r, 0.0f);
    EXPECT_EQ(KflGetLightType(&a->m_handle), 3);
    pack._updateLightSlot();
    EXPECT_EQ(pack.slot[0], 3);

    // A light of type 0 keeps its slot; the next one takes 3.
    b->SetLightType(kQbLightAmbient);
    const KfVectorQXGL p = {0, 0, 0, 1};
    c->SetLightPoint(&p, &grey, 1.0f, 5.0f);
    QbLightPack two = {};
    two.lightMask = 1023;
    // A marker value: it shows that the update passes over the entry and does not write 0 or 3 to
    // it.
    two.slot[0] = 9;
    two._setLight(0, b);
    two._setLight(1, c);
    two._updateLightSlot();
    EXPECT_EQ(two.slot[0], 9);
    EXPECT_EQ(two.slot[1], 3);

    KfMatrixQXGL view = {};
    view.m[0] = view.m[5] = view.m[10] = view.m[15] = 1.0f;
    // All switches start on, so the setup has to turn off the unselected ones as well as turn on
    // its own. Bit n stands for slot n + 1: mask 1 leaves slot 1, and 1 << 2 leaves slot 3.
    for (KfLightSlot slot = 1; slot <= 10; ++slot) KfSetLightSwitch(slot, 1);
    pack._setup(&view, 1);
    for (KfLightSlot slot = 1; slot <= 10; ++slot) EXPECT_EQ(KfGetLightSwitch(slot), slot == 1 ? 1u : 0u) << slot;
    pack._setup(&view, 1u << 2);
    EXPECT_EQ(KfGetLightSwitch(1), 0u);
    EXPECT_EQ(KfGetLightSwitch(3), 1u);
    pack.lightMask = 1;  // the pack's own mask applies too
    // The two masks are combined with AND: 1 & 4 is 0, so slot 3 goes off although the argument
    // asks for it.
    pack._setupLightMask(1u << 2);
    EXPECT_EQ(KfGetLightSwitch(3), 0u);
    for (QbLight* l : {a, b, c, ambient}) l->Destroy();
}

// A light-motion file: a light record of `type` with the given bytes, and a motion over 0..10.
template <class R>
std::vector<uint8_t> LightMotionFile(uint32_t type, const R& record) {
    QvifWriter w;
    w.BeginChunk(kQxTagLight);
    // The pointer record goes in with an empty pointer, and Link fills it once the light record
    // has been added and has a place in the file.
    const uint32_t ptr = w.Add(QXS_LIGHTPTR{type, {}});
    w.SetMain(ptr);
    w.Link(ptr, &QXS_LIGHTPTR::light, w.Add(record));
    w.EndChunk();
    QxWriteMotion(w, kQxMotionLight | kQxPlayClamp, 0.0f, 10.0f, {}, kQxTagLightMotion);
    return w.Finish();
}

TEST(QbLightMotion, WritesTheLightByItsKind) {
    RenderSystem rs;
    QXS_LIGHT_ROTATIONDIRECTIONAL rot = {};
    rot.color[0] = 0.5f;
    rot.color[3] = 1.0f;
    rot.intensity = 0.75f;
    auto* l = new QbLight();
    // With all angles zero the rotation order cannot matter, so the three orders must give the
    // same direction, +Z.
    for (int32_t order : {0, 1, 4}) {
        rot.order = order;
        ArenaCopy file(LightMotionFile(kQxLightRotationDirectional, rot));
        auto* m = new QbLightMotion(file.data(), uint32_t(file.size()));
        ASSERT_TRUE(m->m_status & kZvStatusDone) << order;
        EXPECT_EQ(m->GetMaxMotionFrame(), 10.0f);
        EXPECT_EQ(l->ExecMotion(m), 1);
        KfVectorQXGL d;
        l->GetVector(&d);
        EXPECT_NEAR(d.x, 0.0f, 1e-6f) << order;
        EXPECT_NEAR(d.y, 0.0f, 1e-6f) << order;
        EXPECT_NEAR(d.z, 1.0f, 1e-6f) << order;
        EXPECT_EQ(l->GetIntensity(), 0.75f);
        // The rotation is turned into a plain vector, and the light ends up as an ordinary
        // parallel one.
        EXPECT_EQ(l->GetLightType(), kQbLightParallel);
        m->Destroy();
    }

    // A kind the renderer does not take leaves the light as it was.
    QXS_LIGHT_ROTATIONSPOT spot = {};
    spot.intensity = 0.1f;
    ArenaCopy spotFile(LightMotionFile(kQxLightRotationSpot, spot));
    auto* m = new QbLightMotion(spotFile.data(), uint32_t(spotFile.size()));
    ASSERT_TRUE(m->m_status & kZvStatusDone);
    // A copy, not a reference, since it must keep the state from before the motion runs.
    // ExecMotion answers 1 even though it changes nothing.
    const KfLightQXGL before = l->m_handle.light;
    EXPECT_EQ(l->ExecMotion(m), 1);
    EXPECT_EQ(std::memcmp(&before, &l->m_handle.light, sizeof before), 0);
    m->Destroy();
    l->Destroy();
}

}  // namespace
