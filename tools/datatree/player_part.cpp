// The players' common bank 60: the common effect set (entries 0 and 3, the items'), the
// grenade's shadow disc and the grenade (objects 0 and 2), the player effects' data (entry 2,
// its resources entry 5), the game over's camera motions (entries 7 to 9), the bullet-mark
// decals (objects 5 to 9) and the items' share after
// them (holes in stone, metal, wood and the softer ground). Of the player effects the HUD's (the magazine, the muzzle flash, the gun in the hand,
// the heavy hit's blood) are hud_effects_part.cpp's; the enemies' blood (the trunks the blood
// levels name) bursts from the wound in a dark mist and drops that fly apart, thin out and
// fall, and the marks' bursts puff grey dust off the wall.
#include <GL/gl.h>

#include <cmath>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

// A 32 x 32 round spot of `rgb` whose alpha falls off to its rim, ragged by a little noise: a
// puff of dust.
std::vector<uint8_t> Spot(const float (&rgb)[3], float core) {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float ragged = 0.08f * std::sin(7.0f * std::atan2(dy, dx) + float(x % 3));
            const float r = std::sqrt(dx * dx + dy * dy) + ragged;
            const float a = r < core ? 1.0f : r > 1.0f ? 0.0f : 1.0f - (r - core) / (1.0f - core);
            const float shade = 0.75f + 0.25f * (1.0f - r);
            for (int k = 2; k >= 0; --k) px.push_back(uint8_t(std::lrint(std::fmin(1.0f, rgb[k] * shade) * 255.0f)));
            px.push_back(uint8_t(std::lrint(a * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// Resources of the player effects: 0 the blood drops, 1 the dust puff, the HUD's after them,
// then the blood mist.
constexpr uint32_t kDustResource = 1;
static_assert(kDtBloodDropResource == 0, "the drops come first");

// A spray of `count` quads of resource `resource`, `size` across, thrown out from the leaf's
// place (the placement's z runs along the shot) within `spread` over `frames` frames while they
// fade out.
UbTrunkData Spray(uint32_t resource, int count, float size, const float (&spread)[3][2], float frames) {
    UbLeafControl c;
    c.nodeKind = 8;  // a primitive quad
    c.lifeMin = frames;
    c.emitInterval = 1000.0f;  // one emission at the start
    c.emitDuration = 1.0f;
    c.countMin = float(count);
    c.extent1 = c.extent2 = size;
    c.resources[0] = {resource};
    UbRandomGoalKey fly;
    for (int a = 0; a < 3; ++a) fly.goal[a][0] = spread[a][0], fly.goal[a][1] = spread[a][1];
    fly.duration[0] = frames * 0.6f, fly.duration[1] = frames;
    fly.power[0] = fly.power[1] = 0.5f;  // fast out, slowing
    const auto scalar = [](float v, float duration, uint32_t next) {
        UbGoalKey k;
        k.goal[0] = v;
        k.duration = duration;
        k.next = next;
        return UbScalarGoalKey(k);
    };
    UbMomList l;
    l.moms = {
        UbMom(11, UbListsBlock({{UbTranslateRandomGoalKey(fly)}}).U32(0)),
        UbMom(204, UbListsBlock({{scalar(1, 0, 0)}, {scalar(1, 0, 0)}, {scalar(1, 0, 0)},
                                 {scalar(1, frames * 0.4f, 1), scalar(0, frames * 0.6f, 0)}})
                       .U32(0)
                       .U32(0)
                       .U32(3)),
    };
    c.lists = {l};
    UbBranchData b;
    b.endFrame = frames;
    b.leaves = {c};
    UbTrunkData t;
    t.endFrame = frames;
    t.branches = {b};
    return t;
}

std::vector<UbTrunkData> PlayerEffects() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtPlayerEffectTrunks, 10.0f);
    // The magazine, the muzzle flash, the gun in the hand and the heavy hit's blood.
    DtHudEffectTrunks(&trunks);
    // The marks' bursts: dust off the wall, out along its normal (the placement's z).
    const float dust[3][2] = {{-1.2f, 1.2f}, {-0.6f, 1.6f}, {0.2f, 2.5f}};
    for (int t = 13; t <= 23; ++t) trunks[size_t(t)] = Spray(kDustResource, 6, 0.5f, dust, kDtMarkBurstFrames);
    DtBloodTrunks(&trunks);
    // The small animals' deaths: a splash of blood drops out of the body, the bat's wider.
    const float roach[3][2] = {{-1.5f, 1.5f}, {0.3f, 2.0f}, {-1.5f, 1.5f}}, bat[3][2] = {{-2.5f, 2.5f}, {-1.0f, 1.5f}, {-2.5f, 2.5f}};
    trunks[kDtDeadEffectRoach] = Spray(kDtBloodDropResource, 10, 0.8f, roach, 24.0f);
    trunks[kDtDeadEffectBat] = Spray(kDtBloodDropResource, 12, 0.9f, bat, 28.0f);
    return trunks;
}

void Model(BankWriter* w, const QxModelBuilder& b) { w->Add(0, "QMDL", QxModelFile(b)); }

// A bullet hole, its face across the decal's z (the struck surface's normal), a unit and a half
// across (as a player sees holes from a few metres):
// rings of vertex colour from a dark heart out through the struck material's torn rim to a
// halo that fades, ragged at their edges, and cracks or splinters running off it. Drawn in its
// own colours (a lit material would take the material's colour for the vertices'), blended
// after the surface it lies on, leaving the depth alone.
struct HoleRing {
    float r;      // outer radius
    float ragged;  // of the radius
    float rgba[4];
};
struct HoleLook {
    std::vector<HoleRing> rings;  // from the heart outward; the heart's centre takes ring 0's colour
    int rays;                     // cracks or splinters
    float rayLength, rayWidth;
    float rayRgba[4];
    bool grain;  // the rays run up and down (wood)
};

const HoleLook& Look(int material) {
    static const HoleLook kLooks[4] = {
        // Stone: black heart, chipped grey crater, a pale powdered rim, dust.
        {{{0.1f, 0.1f, {0.02f, 0.02f, 0.02f, 1.0f}}, {0.2f, 0.3f, {0.18f, 0.17f, 0.16f, 1.0f}},
          {0.3f, 0.35f, {0.72f, 0.7f, 0.66f, 0.85f}}, {0.48f, 0.3f, {0.6f, 0.58f, 0.55f, 0.0f}}},
         5, 0.42f, 0.022f, {0.08f, 0.07f, 0.07f, 0.85f}, false},
        // Metal: a dark dent in a bright burred lip, scorched round it.
        {{{0.09f, 0.05f, {0.01f, 0.01f, 0.012f, 1.0f}}, {0.14f, 0.1f, {0.25f, 0.25f, 0.28f, 1.0f}},
          {0.2f, 0.15f, {0.92f, 0.92f, 0.95f, 1.0f}}, {0.42f, 0.2f, {0.08f, 0.07f, 0.06f, 0.0f}}},
         0, 0.0f, 0.0f, {0, 0, 0, 0}, false},
        // Wood: a dark hole, torn pale wood, splinters along the grain.
        {{{0.1f, 0.15f, {0.05f, 0.03f, 0.015f, 1.0f}}, {0.22f, 0.35f, {0.45f, 0.3f, 0.16f, 1.0f}},
          {0.32f, 0.3f, {0.85f, 0.72f, 0.52f, 0.0f}}},
         6, 0.38f, 0.04f, {0.88f, 0.76f, 0.56f, 0.95f}, true},
        // Soft ground and the rest: a dark splash.
        {{{0.12f, 0.2f, {0.03f, 0.025f, 0.02f, 0.95f}}, {0.4f, 0.45f, {0.12f, 0.1f, 0.08f, 0.0f}}}, 0, 0, 0, {0, 0, 0, 0}, false},
    };
    return kLooks[material < 0 || material > 3 ? 3 : material];
}

QxModelBuilder HoleDecal(int material, unsigned seed) {
    const HoleLook& look = Look(material);
    constexpr int kSteps = 28;
    // The raggedness of each step, from a small fixed generator.
    uint32_t state = seed * 2654435761u + 7u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / 16777216.0f;
    };
    std::vector<std::vector<float>> rag(look.rings.size(), std::vector<float>(kSteps));
    for (auto& r : rag)
        for (float& f : r) f = next();
    std::vector<float> positions, normals, colours;
    std::vector<uint16_t> triangles;
    constexpr float kSize = 1.5f;
    auto vertex = [&](float x, float y, const float (&c)[4]) {
        positions.insert(positions.end(), {kSize * x, kSize * y, 0.0f});
        normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
        colours.insert(colours.end(), c, c + 4);
        return uint16_t(positions.size() / 3 - 1);
    };
    auto radius = [&](size_t ring, int step) {
        const HoleRing& r = look.rings[ring];
        return r.r * (1.0f - r.ragged * 0.5f + r.ragged * rag[ring][size_t(step % kSteps)]);
    };
    const float pi2 = 2.0f * float(M_PI);
    const uint16_t centre = vertex(0, 0, look.rings[0].rgba);
    for (size_t ring = 0; ring < look.rings.size(); ++ring) {
        std::vector<uint16_t> inner, outer;
        for (int k = 0; k < kSteps; ++k) {
            const float a = pi2 * float(k) / kSteps, c = std::cos(a), s = std::sin(a);
            if (ring > 0) {
                const float ri = radius(ring - 1, k);
                inner.push_back(vertex(c * ri, s * ri, look.rings[ring - 1].rgba));
            }
            const float ro = radius(ring, k);
            outer.push_back(vertex(c * ro, s * ro, look.rings[ring].rgba));
        }
        for (int k = 0; k < kSteps; ++k) {
            const int n = (k + 1) % kSteps;
            if (ring == 0)
                triangles.insert(triangles.end(), {centre, outer[size_t(k)], outer[size_t(n)]});
            else
                triangles.insert(triangles.end(), {inner[size_t(k)], outer[size_t(k)], outer[size_t(n)], inner[size_t(k)],
                                                   outer[size_t(n)], inner[size_t(n)]});
        }
    }
    // Cracks (splinters) from the crater's edge outward, narrowing to nothing.
    const float start = look.rings.size() > 1 ? look.rings[1].r * 0.8f : look.rings[0].r;
    const float fade[4] = {look.rayRgba[0], look.rayRgba[1], look.rayRgba[2], 0.0f};
    for (int k = 0; k < look.rays; ++k) {
        float a = pi2 * (float(k) + 0.6f * next()) / float(look.rays);
        if (look.grain) a = (k % 2 ? 0.5f : 1.5f) * float(M_PI) + (next() - 0.5f) * 0.7f;
        const float len = start + look.rayLength * (0.6f + 0.4f * next()), bend = (next() - 0.5f) * 0.5f;
        const float c = std::cos(a), s = std::sin(a), cb = std::cos(a + bend), sb = std::sin(a + bend);
        const float w = look.rayWidth;
        const uint16_t p0 = vertex(c * start - s * w, s * start + c * w, look.rayRgba);
        const uint16_t p1 = vertex(c * start + s * w, s * start - c * w, look.rayRgba);
        const uint16_t p2 = vertex(cb * len, sb * len, fade);
        triangles.insert(triangles.end(), {p0, p1, p2});
    }
    QxModelBuilder b;
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    const int m = b.AddGlMaterial(kQxMatUnlit | kQxMatNoDepthWrite, QxModelBuilder::DefaultColor(), logic, {});
    QxFxGlVertexList list;
    list.vertexCount = int32_t(positions.size() / 3);
    list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, positions), QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, normals),
                     QxFxElement::Of(kQxVertexColor, 4, GL_FLOAT, colours)};
    // In the translucent draw group: drawn after the walls and floors it lies on.
    b.SetSubObjectType(kQxSubObjRigid | 0x2);
    b.AddMeshSet(m, b.AddGlVertexList(list), b.AddTriangles(triangles));
    b.SetBounds({0, 0, 0}, kSize);
    return b;
}

}  // namespace

std::vector<uint8_t> DtShadowDiscModel() { return QxModelFile(QxFxShadowDisc(1.0f)); }

void DtPlayerContent(int bank, BankWriter* w) {
    if (bank != kDtPlayerBank) return;
    const float grey[4] = {0.7f, 0.7f, 0.75f, 1.0f};
    const float green[4] = {0.2f, 0.45f, 0.15f, 1.0f};
    w->AddChunk(0, DtCommonEffectData());               // entry 0: the common effect set
    Model(w, QxFxShadowDisc(2.5f));                    // 1, object 0: the shadow disc
    w->AddChunk(0, WriteUbda(PlayerEffects()).bytes);  // 2
    w->AddChunk(0, WriteUbrs({}).bytes);               // 3: the common set's resources
    // 4, object 1: the zombies' shadow. They scale it by at most 0.7 of their shadow size (2.4
    // for the standard ones): a blob about half as wide as a zombie (some 17 units) is tall.
    Model(w, QxFxShadowDisc(2.4f));
    const float dust[3] = {0.55f, 0.52f, 0.48f};
    std::vector<UbResource> resources = {{DtBloodDrops(), -1}, {Spot(dust, 0.2f), -1}};
    for (UbResource& r : DtHudEffectResources()) resources.push_back(std::move(r));
    resources.push_back({DtBloodMist(), -1});
    w->AddChunk(0, WriteUbrs(resources).bytes);  // 5
    Model(w, QxFxLitBox(0.4f, 0.5f, 0.4f, green));    // 6, object 2: the grenade
    // 7 to 9: the game over's falling camera, for both players, player 0 alone, player 1 alone.
    for (const std::vector<uint8_t>& m : DtGameOverCameraMotions()) w->Add(0, "QCAM", m);
    Model(w, QxFxCube(1.0f, grey));                    // 10, object 3 (spare)
    // Objects 4 to 9 (entries 11 to 16): a spare, then the decals of marks 1 and 2 (stone), 3
    // (metal), 5 (wood), 6 and 7 (the softer materials): holes across the wall's normal.
    Model(w, QxFxCube(0.3f, grey));
    const int decalMaterial[5] = {0, 1, 2, 3, 3};
    for (int k = 0; k < 5; ++k) Model(w, HoleDecal(decalMaterial[k], unsigned(k) + 1));
    DtItemContent(w, 10, 17);
}
