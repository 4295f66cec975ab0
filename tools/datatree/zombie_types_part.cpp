// The banks of the zombie types with eyes, a poster, a gang, a hulk and a steering wheel: bank
// 196's motions of the zombie with roving eyes, 202 (type 9's bodies with the eyes' nodes), 203
// (the poster tearer), 205 (the lyncher), 207 (the hulking zombie with its effect set 14), 208
// (the driver zombie's bodies and motions) and 209 (the other drivers' bodies). Their motions are
// the standard zombie's and the shared ones, picked so that every frame a state acts on comes
// before the motion's end (and its near end where the state leaves on that).
#include <cmath>
#include <utility>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_pose.h"
#include "tools/datatree/zombie_types.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kBodyParts = 12;
// Bone lists: the 39 skeleton nodes, and with the two eyes (1001, 1002) after the head.
constexpr int kPlain[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
constexpr int kEyed[kDtZombieSkeletonNodes + 2] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                   28, 29, 30, 31, 1001, 1002, 32, 33, 34, 35, 36, 37, 38};

// Where a motion comes from: the standard zombie's bank or the shared bank.
enum Source { k193, k210 };
struct From {
    int entry;  // in this bank
    Source source;
    int sourceEntry;
};

std::vector<uint8_t> MotionFrom(Source s, int entry) {
    switch (s) {
    case k210: return DtZombieMotion210(entry);
    default: return DtZombieMotion193(entry);
    }
}

// The sources picked: 193's swipe (110 frames, its blow at 77), jump (60), grabs (20, 40, 60),
// bites (130: 20 and 90; 290: 48 and 248), step back (the hips 4 back over 30 of its 60 frames),
// stand, walk and run; 210's car-bonnet blow (100, at 62) and the gang's long grab (150).
constexpr int kSwipe = 18, kJump = 21, kGrabShort = 22, kGrabShort2 = 23, kGrab60 = 14, kGrab40 = 15;
constexpr int kBite130 = 25, kBite290 = 17, kStepBack = 16, kStand = 36, kWalk = 37, kRun = 19;
constexpr int kBonnetBlow = 90, kGangGrab = 212;

// A bank's motions from `first` to `end`: the listed ones and the bank's own, short stands
// between them.
void Motions(BankWriter* w, int first, int end, const std::vector<From>& listed,
             const std::vector<std::pair<int, std::vector<uint8_t>>>& own = {}) {
    for (int i = first; i < end; ++i) {
        std::vector<uint8_t> m;
        for (const From& f : listed)
            if (f.entry == i) m = MotionFrom(f.source, f.sourceEntry);
        for (const auto& o : own)
            if (o.first == i) m = o.second;
        w->Add(0, "QMOT", m.empty() ? DtZombieMotion193(0) : m);
    }
}

// Body models on the bones, one of each grade in `grades` (0 also for a whole model); by default
// part models of grades 0 to 2, then a whole model.
void Bodies(BankWriter* w, const int* bones, int boneCount, int look, float build,
            const std::vector<int>& grades = {0, 1, 2, 0}) {
    for (const int grade : grades) {
        DtZombieBodySpec s;
        s.bones = bones;
        s.boneCount = boneCount;
        s.meshes = kBodyParts;
        s.grade = grade;
        s.look = look;
        s.build = build;
        w->Add(0, "QMDL", DtZombieLookBody(s));
    }
}

// The texture list of the look, and one table a model onto its clean and wounded atlas.
void Looks(BankWriter* w, int look, int models) {
    w->Add(0, "QTEX", DtZombieTextures({look}));
    for (int i = 0; i < models; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

// ---- the hulking zombie's effect set 14 -----------------------------------------------------

// A 32 x 32 ember glow, its alpha falling off to the rim.
std::vector<uint8_t> Ember() {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
            const float heat = 1.0f - r;
            // BGRA: a deep red rim to a yellow core.
            px.push_back(uint8_t(std::lrint(40.0f * heat)));
            px.push_back(uint8_t(std::lrint(60.0f + 180.0f * heat)));
            px.push_back(255);
            px.push_back(uint8_t(std::lrint(heat * heat * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// One branch on skeleton node `node` of the coordinate object: embers rising off it for ever.
UbBranchData EmberBranch(int node) {
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = 16.0f;
    c.emitInterval = 2.0f;
    c.countMin = 1.0f;
    c.extent1 = c.extent2 = 1.6f;
    c.resources[0] = {0};
    UbRandomGoalKey rise;
    rise.goal[0][0] = rise.goal[2][0] = -0.6f;
    rise.goal[0][1] = rise.goal[2][1] = 0.6f;
    rise.goal[1][0] = 0.5f, rise.goal[1][1] = 2.5f;
    rise.duration[0] = 12.0f, rise.duration[1] = 16.0f;
    UbGoalKey on, off;
    on.goal[0] = 1.0f;
    on.duration = 6.0f;
    on.next = 1;
    off.goal[0] = 0.0f;
    off.duration = 10.0f;
    UbGoalKey full;
    full.goal[0] = 1.0f;
    UbMomList l;
    l.moms = {UbMom(11, UbListsBlock({{UbTranslateRandomGoalKey(rise)}}).U32(0)),
              UbMom(204, UbListsBlock({{UbScalarGoalKey(full)}, {UbScalarGoalKey(full)}, {UbScalarGoalKey(full)},
                                       {UbScalarGoalKey(on), UbScalarGoalKey(off)}})
                             .U32(0)
                             .U32(0)
                             .U32(3))};
    c.lists = {l};
    UbBranchData b;
    b.node = node;
    b.leaves = {c};
    return b;
}

// The driver's run, which its attack closes in on: four quick strides of the shamble at the
// walk's pace, moving by the hips. Its 80 frames let the blow at frame 77 come in the loop itself
// when the driver never gets near enough to swing, and leave few random starts past that frame.
std::vector<uint8_t> DriverRun() {
    using namespace dtpose;
    constexpr float kStride = 20.0f, kStrides = 4.0f, kPace = 0.2f;
    std::vector<Key> k;
    for (int c = 0; c < int(kStrides); ++c)
        for (const Key& key : Cycle(kStride, 22.0f, 38.0f, 6.0f, 75.0f))
            if (c == 0 || key.frame > 0.0f) k.push_back({key.frame + float(c) * kStride, key.pose});
    const float length = kStride * kStrides;
    const QxTrack hips = HipsTrack(length, kDtZombieHipsHeight, kPace * length);
    return Motion(length, k, &hips);
}

// Trunk 0: embers off both hands and the head while the zombie lives.
std::vector<UbTrunkData> HulkEffects() {
    UbTrunkData t;
    t.branches = {EmberBranch(26), EmberBranch(37), EmberBranch(31)};
    return {t};
}

}  // namespace

bool DtIsZombieTypeBank(int bank) {
    switch (bank) {
    case kDtEyedZombieBank:
    case kDtPosterZombieBank:
    case kDtLyncherBank:
    case kDtHulkBank:
    case kDtDriverBank:
    case kDtDriverBodyBank: return true;
    default: return false;
    }
}

std::vector<uint8_t> DtZombieEyesMotion196(int entry) {
    static const std::vector<From> kListed = {
        {17, k193, kSwipe},      {18, k193, kBite130},   {19, k193, kStepBack}, {20, k193, kJump},
        {21, k193, kGrabShort},  {22, k193, kGrabShort2}, {24, k193, kBite130}, {25, k193, kRun},
        {41, k193, kWalk},
    };
    for (const From& f : kListed)
        if (f.entry == entry) return MotionFrom(f.source, f.sourceEntry);
    return DtZombieMotion196(entry);
}

void DtZombieTypeContent(int bank, BankWriter* w) {
    switch (bank) {
    case kDtEyedZombieBank:
        // Type 9: parts of grades 0 to 2 and the whole model, all with the eyes.
        Bodies(w, kEyed, kDtZombieSkeletonNodes + 2, 3, 1.0f);
        Looks(w, 3, 4);
        break;
    case kDtPosterZombieBank:
        // Parts 0 to 2, whole model 3 (the motion model), motions from 4.
        Bodies(w, kPlain, kDtZombieSkeletonNodes, 2, 1.0f);
        Motions(w, 4, kDtPosterZombieEntries,
                {{7, k193, kBite290}, {8, k193, kSwipe}, {9, k210, kBonnetBlow}, {10, k193, kJump},
                 {11, k193, kGrab60}, {12, k193, kGrab40}, {13, k193, kBite290}, {14, k193, kStepBack},
                 {15, k193, kRun}, {16, k193, kStand}, {17, k193, kWalk}});
        Looks(w, 2, 4);
        break;
    case kDtLyncherBank:
        // The model row shows part models 0, 1 and 1 and whole model 2.
        Bodies(w, kPlain, kDtZombieSkeletonNodes, 1, 1.0f, {0, 1, 0, 0});
        Motions(w, 4, kDtLyncherEntries,
                {{4, k193, kBite130}, {5, k210, kGangGrab}, {6, k193, kGrab60}, {7, k193, kGrab40},
                 {8, k210, kGangGrab}, {9, k193, kStepBack}, {10, k193, kRun}, {11, k193, kJump},
                 {12, k193, kGrabShort}, {13, k193, kGrabShort2}, {14, k193, kBite130}, {15, k193, kGrab40},
                 {16, k193, kGrab40}, {17, k193, kGrab60}, {19, k193, kStand}, {20, k193, kWalk}});
        Looks(w, 1, 4);
        break;
    case kDtHulkBank: {
        Bodies(w, kPlain, kDtZombieSkeletonNodes, 3, 1.45f);
        Motions(w, 4, kDtHulkEffect,
                {{4, k193, kBite130}, {5, k193, kSwipe}, {6, k210, kGangGrab}, {7, k193, kStepBack},
                 {8, k193, kWalk}, {9, k193, kStand}, {10, k193, kGrab60}});
        w->AddChunk(0, WriteUbda(HulkEffects()).bytes);
        w->AddChunk(0, WriteUbrs({{Ember(), -1}}).bytes);
        Looks(w, 3, 4);
        break;
    }
    case kDtDriverBank:
        // The run is the shamble: the attack closes in on it and swings from near, where its
        // momentum must not carry the body under the camera.
        Bodies(w, kPlain, kDtZombieSkeletonNodes, 0, 1.0f);
        Motions(w, 4, kDtDriverEntries,
                {{4, k193, kStand}, {5, k193, kGrab60}, {6, k193, kSwipe}, {9, k193, kJump},
                 {10, k193, kGrabShort}, {11, k193, kGrabShort2}, {12, k193, kBite130}, {13, k193, kStand},
                 {14, k193, kWalk}},
                {{8, DriverRun()}});
        Looks(w, 0, 4);
        break;
    case kDtDriverBodyBank:
        Bodies(w, kPlain, kDtZombieSkeletonNodes, 2, 1.1f);
        Looks(w, 2, 4);
        break;
    default: break;
    }
}
