// The side-stepping zombie's bank 206: four bodies of the vagrant's look, its motions and its
// effect set 13, a puff of grey dust off the body for each side step in which it vanishes.
#include <cmath>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_zn09.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kBodyParts = 12;
constexpr int kBodies = 4;
constexpr int kLook = 3;
constexpr int kFirstMotion = 4;
// The dust stands out while the body is hidden, frames 2 to 13 of the step.
constexpr float kPuffFrames = 24.0f, kPuffEmit = 12.0f, kPuffLife = 14.0f;

// A 32 x 32 soft grey blot, thinning to the rim and a little mottled.
std::vector<uint8_t> Dust() {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
            const float mottle = 0.85f + 0.15f * std::sin(float(x * 7 + y * 13));
            const float a = (1.0f - r) * (1.0f - r) * mottle;
            const uint8_t grey = uint8_t(std::lrint(150.0f + 60.0f * (1.0f - r)));
            px.push_back(grey);
            px.push_back(grey);
            px.push_back(uint8_t(grey + 10));
            px.push_back(uint8_t(std::lrint(a * 230.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// Branch `id` at the body's place: dust kicked up off the ground to the body's height and out
// along the step's side (`side` +1 its left), fading as it goes; it emits for the hidden window
// and ends after the last puff is gone.
UbBranchData PuffBranch(int id, float side) {
    UbLeafControl c;
    c.nodeKind = 8;
    c.lifeMin = kPuffLife;
    c.emitInterval = 1.0f;
    c.emitDuration = kPuffEmit;
    c.countMin = 2.0f;
    c.extent1 = c.extent2 = 3.0f;
    c.resources[0] = {0};
    UbRandomGoalKey drift;
    drift.goal[0][0] = side > 0 ? 1.0f : -5.0f;
    drift.goal[0][1] = side > 0 ? 5.0f : -1.0f;
    drift.goal[1][0] = 5.0f, drift.goal[1][1] = 14.0f;
    drift.goal[2][0] = -2.0f, drift.goal[2][1] = 2.0f;
    drift.duration[0] = 6.0f, drift.duration[1] = 10.0f;
    UbGoalKey full, fade;
    full.goal[0] = 1.0f;
    fade.goal[0] = 0.0f;
    fade.duration = kPuffLife;
    UbMomList l;
    l.moms = {UbMom(11, UbListsBlock({{UbTranslateRandomGoalKey(drift)}}).U32(0)),
              UbMom(204, UbListsBlock({{UbScalarGoalKey(full)}, {UbScalarGoalKey(full)}, {UbScalarGoalKey(full)},
                                       {UbScalarGoalKey(fade)}})
                             .U32(0)
                             .U32(0)
                             .U32(3))};
    c.lists = {l};
    UbBranchData b;
    b.flags = 0;  // started by the step, not with the trunk
    b.id = id;
    b.endFrame = kPuffFrames;
    b.leaves = {c};
    return b;
}

std::vector<UbTrunkData> StepEffects() {
    UbTrunkData t;
    t.branches = {PuffBranch(kDtSideStepLeftBranch, 1.0f), PuffBranch(kDtSideStepRightBranch, -1.0f)};
    return {t};
}

}  // namespace

bool DtIsSideStepperBank(int bank) { return bank == kDtSideStepperBank; }

void DtSideStepperContent(int bank, BankWriter* w) {
    if (bank != kDtSideStepperBank) return;
    static const int kBones[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                       13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                       26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    // The model row takes parts 0, 1 and 1 and the whole model 2: grades 0 and 1, the whole
    // body, then grade 2. Lean, for a quick zombie.
    static const int kGrades[kBodies] = {0, 1, 0, 2};
    for (int i = 0; i < kBodies; ++i) {
        DtZombieBodySpec s;
        s.bones = kBones;
        s.boneCount = kDtZombieSkeletonNodes;
        s.meshes = kBodyParts;
        s.grade = kGrades[i];
        s.look = kLook;
        s.build = 0.85f;
        w->Add(0, "QMDL", DtZombieLookBody(s));
    }
    for (int i = kFirstMotion; i < kDtSideStepperEffect; ++i) w->Add(0, "QMOT", DtZombieMotion206(i));
    w->AddChunk(0, WriteUbda(StepEffects()).bytes);
    w->AddChunk(0, WriteUbrs({{Dust(), -1}}).bytes);
    w->Add(0, "QTEX", DtZombieTextures({kLook}));
    for (int i = 0; i < kBodies; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
