// Bank 186 "zb05a": the stage-5 boss, a hooded figure in a dark robe with a pale mask, glowing
// eyes and long clawed arms, hovering with its robe hanging below it, and its cloak, a second
// model of five rows of six hanging nodes draped round its back. The body faces +z with its
// hips at the origin (the node the boss's base position stands for); node 22 is its centre, the
// hands (where the bits gather) are 50 and 96. The cloak's origin lies 4.44 below node 22, its
// node 1 there. Bank 162 gets the arena's camera view at entry 15.
#include "tools/datatree/st5boss.h"

#include <cmath>
#include <vector>

#include <GL/gl.h>

#include "qxlib/Math/qxmath.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/crawler_kit.h"
#include "tools/qxwriter/qx_camera_writer.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

using namespace dtcrawl;

// ---- the body -----------------------------------------------------------------------------------

constexpr int kHips = 1, kSpine = 20, kCentre = 22, kNeck = 24, kHead = 26, kHood = 30;
constexpr int kShoulderL = 40, kElbowL = 44, kWristL = 47, kHandL = 50;
constexpr int kShoulderR = 86, kElbowR = 90, kWristR = 93, kHandR = 96;
constexpr int kRobeA = 60, kRobeB = 62, kRobeC = 64;

std::vector<Joint> BodyJoints() {
    std::vector<Joint> j(kDtSt5BossNodes, Joint{kHips, {0, 0, 0}});
    auto set = [&](int n, int parent, P3 at) { j[size_t(n)] = {parent, at}; };
    set(0, -1, {0, 0, 0});
    set(kHips, 0, {0, 0, 0});
    set(kSpine, kHips, {0, 6, 0});
    set(kCentre, kSpine, {0, 12, 0});
    set(kNeck, kCentre, {0, 18, 0.3f});
    set(kHead, kNeck, {0, 21, 0.6f});
    set(kHood, kHead, {0, 23.5f, -1.0f});
    set(kShoulderL, kCentre, {-5.2f, 16, 0});
    set(kElbowL, kShoulderL, {-9.5f, 9.5f, 1.5f});
    set(kWristL, kElbowL, {-11, 3.5f, 4.5f});
    set(kHandL, kWristL, {-11.5f, 1, 6});
    set(kShoulderR, kCentre, {5.2f, 16, 0});
    set(kElbowR, kShoulderR, {9.5f, 9.5f, 1.5f});
    set(kWristR, kElbowR, {11, 3.5f, 4.5f});
    set(kHandR, kWristR, {11.5f, 1, 6});
    set(kRobeA, kHips, {0, -7, 0});
    set(kRobeB, kRobeA, {0, -15, 0});
    set(kRobeC, kRobeB, {0, -23, 0});
    return j;
}

const std::vector<Joint>& Joints() {
    static const std::vector<Joint> j = BodyJoints();
    return j;
}

// A robe of deep violet black with gold trim, grey-green skin, a mask of old bone, red eyes.
const Creature& Boss() {
    static const Creature c = {Joints().data(), kDtSt5BossNodes, 0, nullptr, 0, -1, 0, {0, 0, 0}, 34.0f,
                               {{0.2f, 0.12f, 0.26f}, {0.08f, 0.05f, 0.11f}, {0.85f, 0.68f, 0.25f}, {0.32f, 0.1f, 0.14f},
                                {0.3f, 0.33f, 0.3f}, {0.5f, 0.54f, 0.48f}, {0.75f, 0.6f, 0.25f},
                                {0.86f, 0.82f, 0.72f}, {0.98f, 0.95f, 0.86f},
                                {0.6f, 0.2f, 0.22f}, {0.35f, 0.05f, 0.08f}, {0.25f, 0.02f, 0.05f},
                                {0.9f, 0.88f, 0.8f}, {1.0f, 0.15f, 0.1f}}};
    return c;
}

P3 At(int node) { return Joints()[size_t(node)].at; }

Piece Egg(P3 a, P3 b, float r, float wide, float tall, int bone, int from, int to, Area area, int material = kChitin) {
    return EggPiece(a, b, r, wide, tall, bone, from, to, area, material);
}
Piece Taper(int from, int to, float ra, float rb, Area area, int material = kChitin) {
    return TaperPiece(Joints().data(), from, to, ra, rb, area, material);
}

// The damaged body's mask is cracked open on the flesh beneath and its claws are longer.
std::vector<Piece> BodyPieces(bool damaged) {
    std::vector<Piece> p;
    // The robe: chest, waist and a skirt hanging in three flaring steps.
    p.push_back(Egg({0, 3, 0}, {0, 19, 0}, 6.0f, 1.15f, 0.85f, kCentre, kSpine, kNeck, kBack));
    p.push_back(TaperAtPiece({0, 2, 0}, At(kRobeA), 5.2f, 6.0f, kRobeA, kBack));
    p.push_back(Taper(kRobeA, kRobeB, 6.0f, 7.2f, kBack));
    p.push_back(Taper(kRobeB, kRobeC, 7.2f, 3.0f, kBack));
    // The hood over the head, the mask in front of it, the eyes.
    p.push_back(Egg({0, 17.5f, -1.6f}, {0, 26.0f, -0.8f}, 4.4f, 1.0f, 1.0f, kHood, kNeck, kHood, kBack));
    p.push_back(Egg({0, 18.2f, 1.0f}, {0, 24.0f, 1.4f}, 3.0f, 1.0f, 0.8f, kHead, kNeck, kHead, damaged ? kWound : kHeadArea));
    for (float x : {-1.0f, 1.0f})
        p.push_back(Egg({1.1f * x, 21.6f, 3.3f}, {1.2f * x, 21.8f, 3.9f}, 0.55f, 1, 1, kHead, kHead, kHead, kHeadArea, kEye));
    // The arms in wide sleeves, bare forearms and clawed hands.
    const float claw = damaged ? 3.4f : 2.2f;
    for (int s = 0; s < 2; ++s) {
        const int sh = s ? kShoulderR : kShoulderL, el = s ? kElbowR : kElbowL, wr = s ? kWristR : kWristL,
                  hand = s ? kHandR : kHandL;
        p.push_back(Taper(sh, el, 2.4f, 3.0f, kBack));
        p.push_back(Taper(el, wr, 1.3f, 0.9f, kLegArea));
        p.push_back(Egg(At(wr), At(hand), 1.3f, 1.2f, 0.6f, hand, wr, hand, kLegArea));
        for (int c = -1; c <= 1; ++c) {
            const P3 base = Add(At(hand), {0.5f * float(c), -0.4f, 0.4f});
            const P3 tip = Add(base, {(s ? 0.4f : -0.4f) + 0.5f * float(c), -claw * 0.6f, claw});
            p.push_back(TaperAtPiece(base, tip, 0.32f, 0.04f, hand, kLegArea, kFang));
        }
    }
    return p;
}

// ---- the cloak ----------------------------------------------------------------------------------

constexpr int kCloakRows = 5, kCloakColumns = 6;
// Each row's first node, top to bottom.
constexpr int kRowFirst[kCloakRows] = {11, 25, 4, 32, 18};
constexpr int kCloakRoot = 1;

int CloakNode(int row, int column) { return kRowFirst[row] + column; }

// The rows hang from the shoulders round the back, widening as they fall.
P3 CloakRest(int row, int column) {
    const float y = 4.2f - 7.0f * float(row);
    const float r = 6.4f + 1.6f * float(row);
    const float a = (-118.0f + 47.2f * float(column)) * float(M_PI) / 180.0f;
    return {r * std::sin(a), y, -r * std::cos(a) - 1.0f};
}

// Every row node hangs straight from node 1 (the node tree keeps parents before children, and
// the rows' numbers do not run top to bottom); the motions move each node itself.
std::vector<Joint> CloakJoints() {
    std::vector<Joint> j(kDtSt5CloakNodes, Joint{kCloakRoot, {0, 0, 0}});
    j[0] = {-1, {0, 0, 0}};
    j[kCloakRoot] = {0, {0, 0, 0}};
    for (int r = 0; r < kCloakRows; ++r)
        for (int c = 0; c < kCloakColumns; ++c) j[size_t(CloakNode(r, c))] = {kCloakRoot, CloakRest(r, c)};
    return j;
}

const std::vector<Joint>& CloakJointList() {
    static const std::vector<Joint> j = CloakJoints();
    return j;
}

const Creature& Cloak() {
    static const Creature c = {CloakJointList().data(), kDtSt5CloakNodes, 0, nullptr, 0, -1, 0, {0, -12, 0}, 26.0f,
                               Boss().palette};
    return c;
}

QXS_MATRIX InvBind(P3 rest) {
    QXS_MATRIX m;
    qxMakeUnitMatrix(&m);
    m.m[12] = -rest.x, m.m[13] = -rest.y, m.m[14] = -rest.z;
    return m;
}

// The cloth: a sheet through the node rows, each row divided in three on the way to the next,
// every vertex skinned to the rows above and below it, both faces drawn. The torn cloak lacks
// ragged pieces of its lower rows and its hem.
std::vector<uint8_t> CloakModel(bool torn) {
    const std::vector<Joint>& joints = CloakJointList();
    std::vector<QXS_NODE> nodes;
    for (int k = 0; k < kDtSt5CloakNodes; ++k) {
        const int up = joints[size_t(k)].parent;
        const P3 d = up >= 0 ? Sub(joints[size_t(k)].at, joints[size_t(up)].at) : joints[size_t(k)].at;
        nodes.push_back(QxNode(up, {d.x, d.y, d.z}));
        nodes.back().matrix = int16_t(k);
        nodes.back().invBind = InvBind(joints[size_t(k)].at);
        nodes.back().boundRadius = Cloak().boundsRadius;
    }
    QxModelBuilder m;
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    QXS_COLOR colour = QxModelBuilder::DefaultColor();
    for (int i = 0; i < 3; ++i) {
        colour.ambient[i] = 0.55f;
        colour.diffuse[i] = 0.95f;
        colour.emission[i] = 0.18f;
        colour.specular[i] = 0.2f;
    }
    colour.diffuse[3] = 1.0f;
    const int material = m.AddGlMaterial(0, colour, logic, {QxModelBuilder::GlTexture(GL_MODULATE, torn ? 1 : 0)});
    m.SetSubObjectType(kQxSubObjSkinned | 0x1);
    // One mesh set a strip between two node columns: a vertex list takes at most 16 matrices.
    constexpr int kSplit = 3, kLines = (kCloakRows - 1) * kSplit + 1;
    for (int strip = 0; strip + 1 < kCloakColumns; ++strip) {
        std::vector<float> xyz, nrm, uv;
        std::vector<uint8_t> weight, index;
        std::vector<uint16_t> palette;
        auto slot = [&](int node) {
            for (size_t i = 0; i < palette.size(); ++i)
                if (palette[i] == node) return uint8_t(i);
            palette.push_back(uint16_t(node));
            return uint8_t(palette.size() - 1);
        };
        // Two layers: the outside facing away from the body, the inside towards it.
        for (int side = 0; side < 2; ++side)
            for (int l = 0; l < kLines; ++l) {
                const int row = l / kSplit < kCloakRows - 1 ? l / kSplit : kCloakRows - 2;
                const float t = float(l - row * kSplit) / float(kSplit);
                for (int c = strip; c <= strip + 1; ++c) {
                    const P3 a = CloakRest(row, c), b = CloakRest(row + 1, c);
                    P3 p = Lerp(a, b, t);
                    // Folds: alternate columns sit a little further out.
                    const float fold = c % 2 ? 0.5f : -0.3f;
                    const P3 out = {p.x, 0.0f, p.z + 1.0f};
                    const float len = std::sqrt(out.x * out.x + out.z * out.z) + 1e-3f;
                    p = Add(p, Mul(out, fold / len));
                    const float sgn = side ? -1.0f : 1.0f;
                    xyz.insert(xyz.end(), {p.x, p.y, p.z});
                    nrm.insert(nrm.end(), {sgn * out.x / len, 0.15f, sgn * out.z / len});
                    uv.push_back((24.0f + 36.0f * float(c) / float(kCloakColumns - 1)) / float(kAtlas));
                    uv.push_back((2.0f + 60.0f * float(l) / float(kLines - 1)) / float(kAtlas));
                    weight.push_back(uint8_t(std::lrint((1.0f - t) * 255.0f)));
                    index.insert(index.end(), {slot(CloakNode(row, c)), slot(CloakNode(row + 1, c))});
                }
            }
        std::vector<uint16_t> tris;
        constexpr int kLayer = kLines * 2;
        for (int side = 0; side < 2; ++side)
            for (int l = 0; l + 1 < kLines; ++l) {
                // The torn cloak's gaps: ragged holes in its lower half, its hem in tatters.
                if (torn && l >= kLines / 2 && ((l * 7 + strip * 3) % 5 == 0 || (l >= kLines - 3 && (strip + l) % 2 == 0)))
                    continue;
                const uint16_t a = uint16_t(side * kLayer + l * 2), b = uint16_t(a + 2);
                if (side == 0)
                    tris.insert(tris.end(), {a, uint16_t(a + 1), b, uint16_t(a + 1), uint16_t(b + 1), b});
                else
                    tris.insert(tris.end(), {a, b, uint16_t(a + 1), uint16_t(a + 1), b, uint16_t(b + 1)});
            }
        QxFxGlVertexList list;
        list.vertexCount = int32_t(xyz.size() / 3);
        list.elements = {QxFxElement::Of(kQxVertexPosition, 3, GL_FLOAT, xyz),
                         QxFxElement::Of(kQxVertexNormal, 3, GL_FLOAT, nrm),
                         QxFxElement::Of(kQxVertexTexCoord0, 2, GL_FLOAT, uv),
                         QxFxElement::Of(kQxVertexWeight, 1, GL_UNSIGNED_BYTE, weight),
                         QxFxElement::Of(kQxVertexMatrixIndex, 2, GL_UNSIGNED_BYTE, index)};
        list.matrices = palette;
        m.AddMeshSet(material, m.AddGlVertexList(list), m.AddTriangles(tris), kCloakRoot, 0);
    }
    m.SetNodes(nodes, int32_t(nodes.size()));
    m.SetBounds({0, -12, 0}, Cloak().boundsRadius);
    QvifWriter w;
    m.Write(w);
    return w.Finish();
}

// ---- motions ------------------------------------------------------------------------------------

// The hover: arms held out a little from the body, the robe stirring, the head following.
Pose Hover(float phase, float reach = 0.0f) {
    Pose p;
    const float s = std::sin(phase);
    p.T(kSpine, 2.0f * s).T(kHead, -4.0f * s, 3.0f * s);
    p.T(kShoulderL, -10.0f - reach, 0, -(18.0f + reach + 4.0f * s)).T(kShoulderR, -10.0f - reach, 0, 18.0f + reach + 4.0f * s);
    p.T(kElbowL, -25.0f - 0.5f * reach).T(kElbowR, -25.0f - 0.5f * reach);
    p.T(kRobeA, 4.0f * s).T(kRobeB, 6.0f * s, 0, 3.0f * s).T(kRobeC, 8.0f * s, 0, -4.0f * s);
    return p;
}

std::vector<uint8_t> HoverMotion(int length, float reach) {
    std::vector<Key> k;
    for (int q = 0; q <= 4; ++q) k.push_back({length * q / 4, Hover(float(q) * 0.5f * float(M_PI), reach)});
    return WriteMotion(length, k, false);
}

// A flinch laid over another motion: thrown back, the head snapping to one side.
std::vector<uint8_t> Flinch(float twist, int length = 40) {
    Pose hit;
    hit.T(kSpine, -12, twist).T(kCentre, -6).T(kHead, -18, twist);
    hit.T(kShoulderL, -30, 0, -40).T(kShoulderR, -30, 0, 40);
    return WriteMotion(length, {{0, Hover(0)}, {length / 5, hit}, {length, Hover(0)}}, false);
}

// A slash: the arms drawn back and up, then swept down and across in front.
std::vector<uint8_t> Slash(int length) {
    Pose back = Hover(0.0f, 20.0f), cut = Hover(0.0f);
    back.T(kShoulderL, -110, 30, -60).T(kShoulderR, -110, -30, 60).T(kSpine, -10);
    cut.T(kShoulderL, 10, -40, -20).T(kShoulderR, 10, 40, 20).T(kSpine, 15).T(kCentre, 8);
    return WriteMotion(length, {{0, Hover(0.0f)}, {length / 3, back}, {length / 2, cut}, {length, Hover(0.0f)}}, false);
}

// The defeat: thrown back, arms flung out, the head falling back, held.
std::vector<uint8_t> Defeat(int length) {
    Pose fall = Hover(0.0f, 40.0f);
    fall.T(kSpine, -25).T(kCentre, -15).T(kHead, -35).T(kShoulderL, -20, 0, -80).T(kShoulderR, -20, 0, 80);
    return WriteMotion(length, {{0, Hover(0.0f)}, {length / 3, fall}, {length, fall}}, false);
}

// The frames of the attacks' motions, as long as the steps that wait on them need (a step takes
// a motion as ended 24 frames, the boss's blend, before its last): 1A's swing-out ends after its
// dive has started and its slash holds the strike at 255; 1B's stop ends after its reversal and
// its close-in and slash hold the strike at 260; 2's flight covers the leap's arc and its slash
// holds the strike at 305.
int BodyFrames(int entry) {
    switch (entry) {
    case 7: return 180;   // 1A's swing-out
    case 9: return 50;    // its dive
    case 11: return 75;   // its slash, played at 1.5
    case 13: return 70;   // 1B's draw-back, at 1.5
    case 15: return 90;   // its stop, at 1.25
    case 17: return 160;  // its close-in and slash
    case 19: return 60;   // 2's sinking
    case 21: return 130;  // its leap
    case 23: return 140;  // its slash
    case 39: return 60;   // a slash's return
    case 41: return 90;   // a cancel's stagger
    case 43: return 120;  // the defeat
    case 51: return 90;   // 1A's return
    case 57: case 59: return 60;  // an attack's start
    default: return 120;
    }
}

// The body's motion of an entry: flinches 45 to 50, slashes, the defeat, else a hover whose
// reach varies with it.
std::vector<uint8_t> BodyMotion(int entry) {
    if (entry >= 45 && entry <= 50) return Flinch(entry % 2 ? 15.0f : -15.0f);
    const int length = BodyFrames(entry);
    if (entry == 11 || entry == 17 || entry == 23) return Slash(length);
    if (entry == 41) return Flinch(20.0f, length);
    if (entry == 43) return Defeat(length);
    return HoverMotion(length, float((entry * 7) % 30));
}

// The cloak billows: each node swings out from the body and back, the lower rows further and a
// little later than the ones above; node 1 rises and falls with it (the boss keeps that node at
// the cloak's draw origin).
std::vector<uint8_t> CloakMotion(int entry, int length = 120, float amount = 0.0f) {
    const int keys = 8;
    if (amount <= 0.0f) amount = 1.6f + 0.2f * float(entry % 5);
    std::vector<QxTrack> tracks;
    std::vector<QXS_KEY_F3> root;
    for (int q = 0; q <= keys; ++q) root.push_back({float(length * q / keys), {0, 1.5f * std::sin(float(q) * 0.25f * float(M_PI)), 0}});
    tracks.push_back(QxKeyTrack(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kCloakRoot, root));
    for (int r = 0; r < kCloakRows; ++r)
        for (int c = 0; c < kCloakColumns; ++c) {
            const P3 rest = CloakRest(r, c);
            const float len = std::sqrt(rest.x * rest.x + rest.z * rest.z) + 1e-3f;
            std::vector<QXS_KEY_F3> k;
            for (int q = 0; q <= keys; ++q) {
                const float phase = float(q) * 0.25f * float(M_PI) - 0.6f * float(r) - 0.3f * float(c);
                const float out = amount * float(r + 1) * (0.5f + 0.5f * std::sin(phase));
                k.push_back({float(length * q / keys),
                             {rest.x + out * rest.x / len, rest.y + 0.15f * out, rest.z + out * rest.z / len}});
            }
            tracks.push_back(QxKeyTrack(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, CloakNode(r, c), k));
        }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, float(length), tracks);
    return w.Finish();
}

std::vector<uint8_t> Still() {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, 30.0f, {});
    return q.Finish();
}

// ---- effects ------------------------------------------------------------------------------------

// Trunks 0 to 11 and 15 to 17 short bursts (knives, shocks, missiles, tornado, cancel, blood,
// mask, dash), 12 and 13 the lasting auras on the body, violet and dark red, 14 a bit's lasting
// glow, pale cyan.
constexpr float kLasting = 216000.0f;
void Attack34Effects(std::vector<UbTrunkData>* trunks);
std::vector<UbTrunkData> Effects() {
    const float violet[3] = {0.75f, 0.35f, 1.0f}, aura1[3] = {0.6f, 0.3f, 1.0f}, aura2[3] = {0.7f, 0.1f, 0.2f},
                bit[3] = {0.8f, 1.0f, 1.0f}, blood[3] = {0.55f, 0.02f, 0.05f}, white[3] = {1.0f, 0.95f, 1.0f};
    std::vector<UbTrunkData> trunks;
    for (int t = 0; t < kDtSt5BossTrunks; ++t) {
        const bool lasting = t == 12 || t == 13 || t == 14;
        UbTrunkData trunk = UbBurstTrunks(1, lasting ? kLasting : 30.0f)[0];
        const float(*c)[3] = t == 12 ? &aura1 : t == 13 ? &aura2 : t == 14 ? &bit : t == 15 ? &blood : t == 16 ? &white : &violet;
        UbAddSparks(&trunk, 0, *c, t == 14 ? 6.0f : lasting ? 3.0f : 3.0f, lasting ? kLasting : 30.0f);
        trunks.push_back(trunk);
    }
    Attack34Effects(&trunks);
    return trunks;
}

// ---- attacks 3 and 4 ----------------------------------------------------------------------------

// The volleys' and the whirl's body motions (25 to 37, odd): the wind-up gathering both hands
// high; two throws, each flinging the left hand (node 50, where the missiles leave) forward at
// 0, 15 and 30 frames; the last throw with both arms; the whirl's wind-up spreading the arms;
// the whirl itself, a full turn of the whole body in 40 frames whose last pose is its first, so
// it loops without a seam; the after-swing out of the spin. Null for another entry.
constexpr int kFirstAttack34Motion = 25, kLastAttack34Motion = 38;
constexpr int kWhirlFrames = 40;
// A throw's step ends a cross-blend (24 frames) before its motion: long enough for the shot at 30.
constexpr int kThrowFrames = 60;

Pose Spread(float lean) {
    Pose p = Hover(0.0f, 20.0f);
    p.T(kShoulderL, -5.0f, 0, -75.0f).T(kShoulderR, -5.0f, 0, 75.0f).T(kElbowL, -5.0f).T(kElbowR, -5.0f);
    p.T(kSpine, lean);
    return p;
}

std::vector<uint8_t> Attack34BodyMotion(int entry) {
    Pose gather = Hover(0.0f, 10.0f);
    gather.T(kShoulderL, -80.0f, 0, -30.0f).T(kShoulderR, -80.0f, 0, 30.0f).T(kHead, -15.0f);
    Pose back = Hover(0.0f), thrust = Hover(0.0f);
    back.T(kShoulderL, 30.0f, 0, -40.0f).T(kElbowL, -60.0f).T(kSpine, 4.0f, 15.0f);
    thrust.T(kShoulderL, -70.0f, 0, -10.0f).T(kElbowL, -5.0f).T(kSpine, -6.0f, -15.0f);
    switch (entry) {
    case 25: return WriteMotion(50, {{0, Hover(0.0f)}, {24, gather}, {50, gather}});
    case 27:
    case 29: {
        std::vector<Key> k;
        for (int i = 0; i < 3; ++i) k.push_back({15 * i, back}), k.push_back({15 * i + 6, thrust});
        k.push_back({45, back});
        k.push_back({kThrowFrames, entry == 27 ? back : Hover(0.0f)});
        return WriteMotion(kThrowFrames, k);
    }
    case 31: {
        Pose fling = Hover(0.0f, 25.0f);
        fling.T(kShoulderL, -75.0f, 0, -5.0f).T(kShoulderR, -75.0f, 0, 5.0f).T(kSpine, -10.0f);
        return WriteMotion(50, {{0, gather}, {12, fling}, {50, Hover(0.0f)}});
    }
    case 33: return WriteMotion(50, {{0, Hover(0.0f)}, {20, Spread(8.0f)}, {50, Spread(-6.0f)}});
    case 35: {
        std::vector<Key> k;
        for (int q = 0; q <= 4; ++q) {
            Pose p = Spread(-6.0f);
            p.T(kHips, 0, 90.0f * float(q));
            k.push_back({kWhirlFrames * q / 4, p});
        }
        return WriteMotion(kWhirlFrames, k);
    }
    case 37: {
        Pose out = Spread(-6.0f);
        out.T(kHips, 0, -40.0f);
        return WriteMotion(40, {{0, Spread(-6.0f)}, {14, out}, {40, Hover(0.0f)}});
    }
    default: return {};
    }
}

// Their cloak motions (26 to 38, even): the billow, faster and wider in the whirl.
std::vector<uint8_t> Attack34CloakMotion(int entry) {
    return entry == 36 ? CloakMotion(entry, kWhirlFrames, 3.0f) : CloakMotion(entry);
}

std::vector<uint8_t> Attack34Motion(int entry, bool body) {
    return body ? Attack34BodyMotion(entry) : Attack34CloakMotion(entry);
}

// Their effects: trunk 3 the shock crackling round the boss through the volleys, 5 the flash at
// the hand of each shot, 6 the missile in flight (a violet glow with a tail, lasting past its
// 238 frames), 7 its break, 8 the tornado (trails circling the boss; the whirl lays the circle
// flat round it).
void Attack34Effects(std::vector<UbTrunkData>* trunks) {
    const float shock[3] = {0.7f, 0.45f, 1.0f}, flash[3] = {1.0f, 0.9f, 1.0f}, missile[3] = {0.85f, 0.5f, 1.0f},
                shatter[3] = {1.0f, 0.75f, 1.0f}, wind[3] = {0.75f, 0.7f, 0.85f};
    auto burst = [](const float(&rgb)[3], float scale, float frames) {
        UbTrunkData t = UbBurstTrunks(1, frames)[0];
        UbAddSparks(&t, 0, rgb, scale, frames);
        return t;
    };
    (*trunks)[3] = burst(shock, 4.0f, kLasting);
    (*trunks)[5] = burst(flash, 2.5f, 20.0f);
    UbTrunkData fly = UbTailTrunk(0, missile, 1.2f, 300.0f);
    UbAddSparks(&fly, 0, missile, 0.8f, 300.0f);
    (*trunks)[6] = fly;
    (*trunks)[7] = burst(shatter, 2.0f, 30.0f);
    UbTrunkData tornado = UbBurstTrunks(1, kLasting)[0];
    UbAddTrails(&tornado, 0, wind, 7.0f, kLasting);
    UbAddTrails(&tornado, 0, shock, 5.0f, kLasting);
    (*trunks)[8] = tornado;
}

// ---- hit shapes -----------------------------------------------------------------------------

// The body's centre (its chest, 22, and its hips under the robe's top, 3), the hands (50, 96),
// which only ring, the mask (56, the weak point the whirl opens), the head, the arms and the robe.
constexpr int kHipsShape = 3, kMask = 56;
std::vector<uint8_t> HitShapes() {
    const std::vector<ShapeSphere> spheres = {{kCentre, {0, 13, 0.5f}, 6.5f},   {kHipsShape, {0, 3, 0}, 6.0f},
                                              {kHandL, {-11.5f, 1, 6}, 2.6f},  {kHandR, {11.5f, 1, 6}, 2.6f},
                                              {kHead, {0, 21.5f, 0.6f}, 3.6f}, {kMask, {0, 21, 3.8f}, 1.8f}};
    const std::vector<ShapeLimb> limbs = {{kShoulderL, kElbowL}, {kElbowL, kWristL}, {kShoulderR, kElbowR},
                                          {kElbowR, kWristR},   {kRobeA, kRobeB},   {kRobeB, kRobeC}};
    return Shapes(Boss(), spheres, limbs, 2.0f, {kHead, kMask}, {kCentre, kHipsShape});
}

constexpr int kFirstMotion = 7, kLastMotion = 62;
constexpr int kFirstObjectEntry = kLastMotion + 1;

}  // namespace

void DtSt5BossContent(BankWriter* w) {
    w->AddChunk(0, WriteUbda(Effects()).bytes);
    // A soft violet spark, white at its heart.
    const float spark[3] = {0.66f, 0.4f, 0.85f};
    w->AddChunk(0, WriteUbrs({{Spot(spark, 1.6f), -1}}).bytes);
    while (w->Count() < unsigned(kFirstMotion)) w->Add(0, "QMOT", Still());
    for (int e = kFirstMotion; e <= kLastMotion; ++e) {
        // Odd entries and 45 to 51 are the body's, the other even ones the cloak's.
        const bool body = e % 2 == 1 || (e >= 45 && e <= 50);
        UseCreature(&Boss());
        const bool attack34 = e >= kFirstAttack34Motion && e <= kLastAttack34Motion;
        w->Add(0, "QMOT", attack34 ? Attack34Motion(e, body) : body ? BodyMotion(e) : CloakMotion(e));
    }
    static_assert(kFirstObjectEntry == 63, "the models follow the motions");
    w->Add(0, "QMDL", Body(Boss(), BodyPieces(false), 0));
    w->Add(0, "QMDL", CloakModel(false));
    w->Add(0, "QMDL", Body(Boss(), BodyPieces(true), 0));
    w->Add(0, "QMDL", CloakModel(true));
    w->Add(0, "QTEX", Textures(Boss().palette));
    for (int i = 0; i < 4; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
    w->Add(0, "QCCL", HitShapes());
}

void DtSt5CameraContent(BankWriter* w) {
    while (w->Count() < unsigned(kDtSt5BossCamera)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    // Standing at the players' height, looking ahead along +z, where the boss first appears.
    const QXS_VECTOR eye = {0, 15, 0}, at = {0, 15, 100};
    w->Add(0, "QCAM", QxCameraMotionFile({{0.0f, eye, at}, {36000.0f, eye, at}}));
}
