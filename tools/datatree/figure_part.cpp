// The players' characters: bank 211 "zp01a" (player 0: his body at entry and object 1 and his
// motions 10 to 13), bank 213 "zp02a" (player 1: her body at entry 0, her hair at 1 and her
// motions 25 to 30) and bank 221 "zpall" (the gun they carry, objects 1 and 3). The bodies stand on the human
// zombies' 39-node skeleton, clean and in their own colours; the hair sits on node 33 (the
// collar's end, riding with the chest), the gun follows its own motions: held at the hip on the
// walk, dropped to the ground on the fall. Every entry the banks hold before these is padding.
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr int kBank0 = 211, kBank1 = 213, kGunBank = 221;
// Motion entries: player 0's walk, his gun's, his fall, his gun's; player 1's walk and gun,
// her fall with both playing and her gun's (her fall alone and its gun follow, at 28).
constexpr int kWalk0 = 10, kFall0 = 12, kWalk1 = 25, kFall1 = 27;
constexpr float kWalkFrames = 32.0f, kFallFrames = 90.0f;

void Pad(BankWriter* w, unsigned entry) {
    while (w->Count() < entry) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
}

std::vector<int> Bones() {
    std::vector<int> b;
    for (int i = 0; i < kDtZombieSkeletonNodes; ++i) b.push_back(i);
    return b;
}

std::vector<uint8_t> Body(const float (&rgba)[4], float build) {
    const std::vector<int> bones = Bones();
    DtZombieBodySpec spec;
    spec.bones = bones.data();
    spec.boneCount = int(bones.size());
    spec.build = build;
    for (int i = 0; i < 4; ++i) spec.rgba[i] = rgba[i];
    return DtZombieLookBody(spec);
}

// Hair over the head, placed from node 33 at rest.
std::vector<uint8_t> Hair() {
    const KfVectorLike head = DtZombieSkeletonOffset(31), collar = DtZombieSkeletonOffset(33);
    const float brown[4] = {0.32f, 0.18f, 0.08f, 1.0f};
    QxModelBuilder b = QxFxLitBox(0.62f, 0.45f, 0.68f, brown);
    b.SetNodes({QxNode(-1, {head.x - collar.x, head.y - collar.y + 0.75f, head.z - collar.z - 0.1f})}, 1);
    return QxModelFile(b);
}

// The gun at the right hand's rest place (the root node carries it).
std::vector<uint8_t> Gun() {
    const float metal[4] = {0.18f, 0.18f, 0.2f, 1.0f};
    return QxModelFile(QxFxLitBox(0.18f, 0.5f, 0.9f, metal));
}

// The gun's node: held at the hip while walking, falling to lie on the ground.
std::vector<uint8_t> GunMotion(bool fall, float side) {
    const KfVectorLike hand = DtZombieSkeletonOffset(38);
    const float x = side * hand.x, y = hand.y + kDtZombieHipsHeight, z = hand.z + 1.0f;
    std::vector<QXS_KEY_F3> keys;
    if (fall)
        keys = {{0.0f, {x, y, z}}, {30.0f, {x * 1.4f, y * 0.5f, z + 2.0f}}, {50.0f, {x * 1.6f, 0.2f, z + 3.0f}},
                {kFallFrames, {x * 1.6f, 0.2f, z + 3.0f}}};
    else
        keys = {{0.0f, {x, y, z}}, {kWalkFrames / 2, {x, y + 0.3f, z}}, {kWalkFrames, {x, y, z}}};
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | (fall ? kQxPlayClamp : kQxPlayRepeat), 0.0f, fall ? kFallFrames : kWalkFrames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | (fall ? kQxPlayClamp : kQxPlayRepeat), 0, keys)});
    return q.Finish();
}

void Motions(BankWriter* w, unsigned walk, unsigned fall, bool alone) {
    Pad(w, walk);
    w->Add(0, "QMOT", DtHumanMotion(kDtHumanWalk));
    w->Add(0, "QMOT", GunMotion(false, 1.0f));
    Pad(w, fall);
    w->Add(0, "QMOT", DtHumanMotion(kDtHumanFall));
    if (alone) {
        w->Add(0, "QMOT", DtHumanMotion(kDtHumanFallBack));  // 28: her fall alone
        w->Add(0, "QMOT", GunMotion(true, 1.0f));               // 29: its gun
    }
    w->Add(0, "QMOT", GunMotion(true, 1.0f));
}

}  // namespace

bool DtIsFigureBank(int bank) { return bank == kBank0 || bank == kBank1 || bank == kGunBank; }

void DtFigureContent(int bank, BankWriter* w) {
    const float navy[4] = {0.16f, 0.22f, 0.38f, 1.0f}, crimson[4] = {0.5f, 0.12f, 0.14f, 1.0f};
    switch (bank) {
    case kBank0:
        // Models are read by their count (object 1 is the second model of the bank).
        w->Add(0, "QMDL", Gun());              // 0, object 0: a spare
        w->Add(0, "QMDL", Body(navy, 1.05f));  // 1, object 1
        Motions(w, kWalk0, kFall0, false);     // 10-13
        break;
    case kBank1:
        w->Add(0, "QMDL", Body(crimson, 0.9f));  // 0
        w->Add(0, "QMDL", Hair());               // 1
        Motions(w, kWalk1, kFall1, true);        // 25-30
        break;
    case kGunBank:
        // Objects 1 and 3 are read; 0 and 2 are spares, so that entries and objects agree.
        for (int i = 0; i < 4; ++i) w->Add(0, "QMDL", Gun());  // 1: held in the hand; 3: following its motions
        break;
    default: break;
    }
}
