// The human zombies' banks: 193 (type 0's body models on the 39-node skeleton with its twelve
// damage-mesh nodes, and the common states' stand, walk, run, swipe and grab motions), 196 (the
// ZN01A bodies and the panel wait), 210 (the reflection model, then the motions shared by every
// human zombie) and 234 (the big zombies' reflection model and motions). Bodies are lit boxes
// whose material blends by its alpha; the motions are short synthetic ones with the lengths the
// states' timings need: the swipe reaches its hit frame before its end, the deaths sink the
// hips to the ground.
#include <initializer_list>
#include <vector>

#include "qxlib/Node/qxmotion.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

QxModelBuilder BlendingBox(const float (&rgba)[4]) {
    QxModelBuilder b;
    QXS_LOGIC logic = QxModelBuilder::DefaultLogic();
    logic.flags |= 0x1;
    // Lit, so the material's diffuse alpha (which the draw alpha controls) is the pixels' alpha;
    // its colour is its emission.
    QXS_COLOR colour = QxModelBuilder::DefaultColor();
    for (int i = 0; i < 3; ++i) colour.ambient[i] = colour.diffuse[i] = 0.0f, colour.emission[i] = rgba[i];
    const int material = b.AddGlMaterial(0, colour, logic, {});
    std::vector<QxFxVertex> v;
    for (int i = 0; i < 8; ++i) {
        const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? kDtZombieHalf : -kDtZombieHalf;
        const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? kDtZombieHalf : -kDtZombieHalf;
        v.push_back({{x, y, i >= 4 ? kDtZombieHalf : -kDtZombieHalf}, {rgba[0], rgba[1], rgba[2], rgba[3]}, {0, 0}});
    }
    const int list = b.AddVertexList(v);
    const int triangles = b.AddTriangles({4, 5, 6, 4, 6, 7, 1, 0, 3, 1, 3, 2, 5, 1, 2, 5, 2, 6,
                                          0, 4, 7, 0, 7, 3, 7, 6, 2, 7, 2, 3, 0, 1, 5, 0, 5, 4});
    b.AddMeshSet(material, list, triangles);
    return b;
}

std::vector<uint8_t> Motion(float end, std::vector<QxTrack> tracks) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, end, std::move(tracks));
    return w.Finish();
}

// The hips from standing (at `ahead` 0) to (0, y, ahead) over the frames.
std::vector<uint8_t> HipsTo(float end, float y, float ahead) {
    return Motion(end, {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1,
                                              {{0.0f, {0, kDtZombieHipsHeight, 0}}, {end, {0, y, ahead}}})});
}

}  // namespace

KfVectorLike DtZombieSkeletonOffset(int node) {
    switch (node) {
    case 8: return {-3.0f, -kDtZombieHipsHeight, 0.0f};
    case 15: return {3.0f, -kDtZombieHipsHeight, 0.0f};
    case 24: return {-2.0f, -5.0f, 0.0f};
    case 35: return {2.0f, -5.0f, 0.0f};
    case 19: return {0.0f, 1.0f, 0.0f};
    case 31: return {0.0f, 6.0f, 0.0f};
    default: return {0.0f, 0.1f * float(node), 0.0f};
    }
}

std::vector<uint8_t> DtZombieBody(const int* bones, int boneCount, int meshes, const float (&rgba)[4]) {
    std::vector<QXS_NODE> nodes;
    for (int k = 0; k < boneCount; ++k) {
        const int bone = bones[k];
        if (bone == 0) {
            nodes.push_back(QxNode(-1));
        } else if (bone == 1) {
            nodes.push_back(QxNode(0, {0, kDtZombieHipsHeight, 0}));
        } else {
            const KfVectorLike o = bone < 1000 ? DtZombieSkeletonOffset(bone) : KfVectorLike{0, 0, 0};
            nodes.push_back(QxNode(1, {o.x, o.y, o.z}));
        }
    }
    for (int i = 0; i < meshes; ++i) nodes.push_back(QxNode(1));
    nodes[0].matrix = 0;
    QxModelBuilder b = BlendingBox(rgba);
    b.SetNodes(nodes, 1);
    return QxModelFile(b);
}

std::vector<uint8_t> DtZombieMotion193(int entry) {
    switch (entry) {
    case kDtMotionAttack: return Motion(kDtLengthAttack, {});
    case kDtMotionRun: return HipsTo(20.0f, kDtZombieHipsHeight, 20.0f);
    case kDtMotionWait: return Motion(60.0f, {});
    case kDtMotionWalk: return HipsTo(30.0f, kDtZombieHipsHeight, 6.0f);
    case kDtMotionJump: return Motion(kDtLengthJump, {});
    default: return Motion(kDtLengthShort, {});
    }
}

namespace {
bool IsAppearMotion210(int entry) {
    if (entry >= 19 && entry <= 26) return true;                 // through a panel
    if (entry >= 30 && entry <= 35) return true;                 // out of the ground
    if (entry >= 42 && entry <= 52 && entry % 2 == 0) return true;  // out of a cell
    if (entry == 66 || entry == 68 || entry == 70) return true;  // from behind a shutter
    // The ceiling, fence and duct landings.
    for (int landing : {163, 166, 169, 172, 175, 178})
        if (entry == landing) return true;
    return false;
}
}  // namespace

std::vector<uint8_t> DtZombieMotion210(int entry) {
    if (entry >= kDtMotionDeathFirst && entry <= kDtMotionDeathLast) return HipsTo(kDtLengthDeath, 1.0f, 0.0f);
    if (IsAppearMotion210(entry)) return Motion(kDtLengthBreakThrough, {});
    if (entry >= 161 && entry <= 176 && (entry - 161) % 3 == 0)
        return HipsTo(kDtLengthClimb, kDtZombieHipsHeight + kDtClimbRise, 0.0f);
    switch (entry) {
    case kDtMotionThrow: return Motion(kDtLengthThrow, {});
    case kDtMotionLynchGroup: return Motion(150.0f, {});
    case kDtMotionLynchSolo: return Motion(20.0f, {});
    case kDtMotionLynchB: return Motion(50.0f, {});
    case kDtMotionLynchA: return Motion(30.0f, {});
    case kDtMotionHomeJump1:
    case kDtMotionHomeJump2: return Motion(kDtLengthHomeJump, {});
    case kDtMotionWalkOff: return Motion(kDtLengthWalkOff, {});
    case kDtMotionBonnetBlow: return Motion(kDtLengthBonnetBlow, {});
    default: return Motion(kDtLengthShort, {});
    }
}

bool DtIsZombieBank(int bank) {
    return bank == kDtZombieBank || bank == kDtZombieSharedBank || bank == kDtZombieBigBank || bank == kDtZombiePanelBank;
}

void DtZombieContent(int bank, BankWriter* w) {
    static const float kSkin[4] = {0.55f, 0.6f, 0.45f, 1.0f};
    int general[39];
    for (int i = 0; i < 39; ++i) general[i] = i;
    if (bank == kDtZombieBank) {
        for (int i = 0; i < kDtZombieModels; ++i) w->Add(0, "QMDL", DtZombieBody(general, 39, 12, kSkin));
        for (int i = kDtZombieModels; i < kDtZombieEntries193; ++i) w->Add(0, "QMOT", DtZombieMotion193(i));
    } else if (bank == kDtZombieSharedBank) {
        w->Add(0, "QMDL", DtZombieBody(general, 39, 0, kSkin));
        for (int i = 1; i < kDtZombieEntries210; ++i) w->Add(0, "QMOT", DtZombieMotion210(i));
    } else if (bank == kDtZombiePanelBank) {
        for (int i = 0; i < kDtZombieModels196; ++i) w->Add(0, "QMDL", DtZombieBody(general, 39, 12, kSkin));
        for (int i = kDtZombieModels196; i < kDtZombieEntries196; ++i) w->Add(0, "QMOT", Motion(kDtLengthShort, {}));
    } else if (bank == kDtZombieBigBank) {
        w->Add(0, "QMDL", DtZombieBody(general, 39, 0, kSkin));
        for (int i = 1; i < kDtZombieEntries234; ++i)
            w->Add(0, "QMOT", i <= 7 ? Motion(kDtLengthBreakThrough, {}) : Motion(kDtLengthShort, {}));
    }
}
