// The big zombies' banks: 228 (the plain big zombie), 229 (the drum carrier with its drum), 230
// (the equipped one with its drum, rock and pipe), 231 (the one of doors and shutters), 232 (the
// brute), 233 (the warping one with its warp effect) and the family's common 234. Their bodies
// stand on the taller frame: a labourer broad in the shoulders, a paunchy vagrant whose belly
// hangs on two nodes of its own, an office worker, a patient, a hulking labourer, a vagrant.
// Each bank's models come first (by object number), then its motions, its texture list, one
// texture table per model and the type's hit shapes.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_big.h"
#include "tools/datatree/zombie_carriers.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

// The big zombies' display nodes: the skeleton's with the eyes' accessories after the head
// (the first 41, type 19's), then the drum carrier's belly halves.
constexpr int kBones[43] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,   13,   14,   15,   16,   17,   18,   19,   20,   21,
                            22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1001, 1002, 32, 33, 34, 35, 36, 37, 38, 1003, 1004};
constexpr int kZt01Bones = 41, kZt02Bones = 43;
// The skeleton alone, for the bodies the motions are evaluated on.
constexpr int kSkeleton[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                   26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
// The ZT01 and ZT02 tables: sixteen damage-mesh nodes after the bones, each part on the first of
// its nodes; the others twelve, in part order.
constexpr int kMeshes = 16, kGeneralMeshes = 12;
constexpr int kZt01PartNodes[12] = {41, 42, 43, 44, 46, 47, 49, 50, 52, 53, 55, 56};
constexpr int kZt02PartNodes[12] = {43, 44, 45, 46, 48, 49, 51, 52, 54, 55, 57, 58};
// The belly halves hang in front of the waist.
const DtZombieAccessory kBelly[2] = {{1003, 19, -0.95f, -0.45f, 1.25f}, {1004, 19, 0.95f, -0.45f, 1.25f}};

struct Type {
    int type;
    const int* bones;
    int boneCount;
    int meshes;
    const int* partNodes;
    int look;
    float build;
    bool belly;
};
// The common bank's body is the vagrant's build.
constexpr Type kZt01 = {19, kBones, kZt01Bones, kMeshes, kZt01PartNodes, 1, 1.35f, false};
constexpr Type kZt02 = {20, kBones, kZt02Bones, kMeshes, kZt02PartNodes, 3, 1.45f, true};
constexpr Type kZt03 = {21, kSkeleton, kDtZombieSkeletonNodes, kGeneralMeshes, nullptr, 0, 1.4f, false};
constexpr Type kZt04 = {22, kSkeleton, kDtZombieSkeletonNodes, kGeneralMeshes, nullptr, 2, 1.4f, false};
constexpr Type kZt05 = {23, kSkeleton, kDtZombieSkeletonNodes, kGeneralMeshes, nullptr, 1, 1.6f, false};
constexpr Type kZt06 = {24, kSkeleton, kDtZombieSkeletonNodes, kGeneralMeshes, nullptr, 3, 1.35f, false};
const Type* const kTypes[] = {&kZt01, &kZt02, &kZt03, &kZt04, &kZt05, &kZt06};

std::vector<uint8_t> Body(const Type& t, int grade, bool skeletonOnly) {
    DtZombieBodySpec s;
    s.bones = skeletonOnly ? kSkeleton : t.bones;
    s.boneCount = skeletonOnly ? kDtZombieSkeletonNodes : t.boneCount;
    s.meshes = skeletonOnly ? 0 : t.meshes;
    s.partNodes = skeletonOnly ? nullptr : t.partNodes;
    s.grade = grade;
    s.look = t.look;
    s.build = t.build;
    s.scale = kDtBigScale;
    s.broadFrame = true;
    if (t.belly && !skeletonOnly) {
        s.accessories = kBelly;
        s.accessoryCount = 2;
        s.paunch = true;
    }
    return DtZombieLookBody(s);
}

// The display node of skeleton node `node` in the type's table.
int Display(const Type& t, int node) {
    for (int k = 0; k < t.boneCount; ++k)
        if (t.bones[k] == node) return k;
    return 1;
}

// A sphere for the head, capsules along the chest and waist, the arms and the legs, from each
// node to the next joint of the frame at rest.
std::vector<uint8_t> Shapes(const Type& t) {
    struct Limb {
        int node, to;
        float radius;
    };
    static const Limb kLimbs[] = {{20, 30, 2.3f}, {19, 20, 2.3f}, {24, 25, 0.95f}, {25, 27, 0.85f}, {35, 36, 0.95f},
                                  {36, 38, 0.85f}, {5, 6, 1.25f},  {6, 7, 1.05f},   {12, 13, 1.25f}, {13, 14, 1.05f}};
    const float grow = t.build * kDtBigScale;
    HitShapeWriter w;
    w.Sphere(Display(t, 31), {0, 0.9f * kDtBigScale, 0.2f, 1}, 1.5f * kDtBigScale);
    for (const Limb& l : kLimbs) {
        const KfVectorLike a = DtZombieShapedOffset(l.node, kDtBigScale, t.build);
        const KfVectorLike b = DtZombieShapedOffset(l.to, kDtBigScale, t.build);
        const HitVec d = {b.x - a.x, b.y - a.y, b.z - a.z, 1};
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), radius = l.radius * grow;
        w.Capsule(Display(t, l.node), {0, 0, 0, 1}, {0, 0, 0, 1}, d, radius, length * 0.5f + radius,
                  {d.x * 0.5f, d.y * 0.5f, d.z * 0.5f, 1});
    }
    // Hit sounds: the head's, the chest's, the body's.
    std::vector<int32_t> sounds(size_t(t.boneCount), 1);
    sounds[size_t(Display(t, 31))] = 3;
    sounds[size_t(Display(t, 20))] = sounds[size_t(Display(t, 19))] = 2;
    w.SetNodes(sounds);
    return w.Finish();
}

// One texture list of the type's look, the clean and wounded atlas for every model (untextured
// models read none of it).
void Textures(BankWriter* w, int look, int models) {
    w->Add(0, "QTEX", DtZombieTextures({look}));
    for (int i = 0; i < models; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

void Zt01Bank(BankWriter* w) {
    w->Add(0, "QMDL", Body(kZt01, 0, true));
    for (int g = 0; g < 3; ++g) w->Add(0, "QMDL", Body(kZt01, g, false));
    for (int e = 4; e < kDtZt01MotionsEnd; ++e) w->Add(0, "QMOT", DtZombieMotion228(e));
    Textures(w, kZt01.look, 4);
    w->Add(0, "QCCL", Shapes(kZt01));
}

void Zt02Bank(BankWriter* w) {
    w->Add(0, "QMDL", Body(kZt02, 0, true));
    w->Add(0, "QMDL", DtDrumModel());
    w->Add(0, "QMDL", DtDrumPiecesModel());
    for (int e = 3; e < kDtZt02MotionsEnd; ++e) w->Add(0, "QMOT", DtZombieMotion229(e));
    w->Add(0, "QMOT", DtDrumBreakMotion());
    for (int g = 0; g < 3; ++g) w->Add(0, "QMDL", Body(kZt02, g, false));
    Textures(w, kZt02.look, 6);
    w->Add(0, "QCCL", Shapes(kZt02));
}

void Zt03Bank(BankWriter* w) {
    w->Add(0, "QMDL", DtDrumModel());
    w->Add(0, "QMDL", DtDrumPiecesModel());
    for (int g = 0; g < 3; ++g) w->Add(0, "QMDL", Body(kZt03, g, false));
    w->Add(0, "QMDL", Body(kZt03, 0, false));
    w->Add(0, "QMDL", DtPipeModel());
    w->Add(0, "QMDL", DtRockModel());
    w->Add(0, "QMDL", DtRockPiecesModel());
    for (int e = 9; e < kDtZt03MotionsEnd; ++e) w->Add(0, "QMOT", DtZombieMotion230(e));
    Textures(w, kZt03.look, 9);
    w->Add(0, "QCCL", Shapes(kZt03));
}

void Zt04Bank(BankWriter* w) {
    for (int g = 0; g < 3; ++g) w->Add(0, "QMDL", Body(kZt04, g, false));
    w->Add(0, "QMDL", Body(kZt04, 0, false));
    w->Add(0, "QMDL", Body(kZt04, 0, true));
    for (int e = 5; e < kDtZt04MotionsEnd; ++e) w->Add(0, "QMOT", DtZombieMotion231(e));
    Textures(w, kZt04.look, 5);
    w->Add(0, "QCCL", Shapes(kZt04));
}

void Zt05Bank(BankWriter* w) {
    for (int g = 0; g < 3; ++g) w->Add(0, "QMDL", Body(kZt05, g, false));
    for (int e = 3; e < kDtZt05MotionsEnd; ++e) w->Add(0, "QMOT", DtZombieMotion232(e));
    Textures(w, kZt05.look, 3);
    w->Add(0, "QCCL", Shapes(kZt05));
}

// Effect set 24, the warp: sparks of a cold light gathering round the body over its fade.
std::vector<UbTrunkData> WarpEffects() {
    return {DtFlameTrunk({0, 6, 2.2f, {{-6.0f, 6.0f}, {0.0f, 22.0f}, {-6.0f, 6.0f}}, 30.0f, 2.0f, 80.0f, 110.0f})};
}

void Zt06Bank(BankWriter* w) {
    w->Add(0, "QMDL", Body(kZt06, 0, false));
    for (int e = 1; e < kDtZt06MotionsEnd; ++e) w->Add(0, "QMOT", DtZombieMotion233(e));
    const float mid[3] = {0.55f, 0.75f, 1.0f}, rim[3] = {0.2f, 0.3f, 0.9f};
    w->AddChunk(0, WriteUbda(WarpEffects()).bytes);
    w->AddChunk(0, WriteUbrs({{DtGlowResource(mid, rim), -1}}).bytes);
    Textures(w, kZt06.look, 1);
    w->Add(0, "QCCL", Shapes(kZt06));
}

void CommonBank(BankWriter* w) {
    w->Add(0, "QMDL", Body(kZt02, 0, true));
    for (int e = 1; e < kDtZombieEntries234; ++e) w->Add(0, "QMOT", DtZombieMotion234(e));
    Textures(w, kZt02.look, 1);
}

}  // namespace

bool DtIsBigZombieBank(int bank) { return (bank >= kDtZt01Bank && bank <= kDtZt06Bank) || bank == kDtZombieBigBank; }

void DtBigZombieContent(int bank, BankWriter* w) {
    switch (bank) {
    case kDtZt01Bank: Zt01Bank(w); break;
    case kDtZt02Bank: Zt02Bank(w); break;
    case kDtZt03Bank: Zt03Bank(w); break;
    case kDtZt04Bank: Zt04Bank(w); break;
    case kDtZt05Bank: Zt05Bank(w); break;
    case kDtZt06Bank: Zt06Bank(w); break;
    case kDtZombieBigBank: CommonBank(w); break;
    default: break;
    }
}

std::vector<uint8_t> DtBigZombieShapes(int type) {
    for (const Type* t : kTypes)
        if (t->type == type) return Shapes(*t);
    return Shapes(kZt01);
}
