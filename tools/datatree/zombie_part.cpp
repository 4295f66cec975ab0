// The human zombies' banks: 193 (type 0's part and whole models on the 39-node skeleton with
// its twelve damage-mesh nodes, and the common and the standard zombies' states' motions), 196
// (the ZN01A bodies, their part models with the eyes' nodes, and motions up to the short
// dashes), 210 (the reflection
// model, then the motions every human zombie shares), 234 (the big zombies' reflection model
// and motions) and the body banks 194, 195 and 197 of types 1, 2 and 4. Each bank's texture
// list and its models' texture tables come after every entry the game reads by number.
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/zombie_types.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

constexpr int kGeneral[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                  26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
// The ZN01A part models: the two eyes' nodes after the head.
constexpr int kZn01[41] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,   14,   15, 16, 17, 18, 19, 20,
                           21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 1001, 1002, 32, 33, 34, 35, 36, 37, 38};
constexpr int kParts = 12;
constexpr int kBodyBank194 = 194, kBodyBank195 = 195, kBodyBank197 = 197;

struct Model {
    const int* bones;
    int boneCount;
    int meshes;
    int grade;
    int look;  // index into the bank's looks
    float build;
};

// Writes the models, then `motions` from entry `first` on, then the textures of `looks`.
template <class MotionOf>
void Bank(BankWriter* w, const std::vector<Model>& models, const std::vector<int>& looks, int first, int end,
          MotionOf motion) {
    for (const Model& m : models) {
        DtZombieBodySpec s;
        s.bones = m.bones;
        s.boneCount = m.boneCount;
        s.meshes = m.meshes;
        s.grade = m.grade;
        s.look = looks[size_t(m.look)];
        s.build = m.build;
        w->Add(0, "QMDL", DtZombieLookBody(s));
    }
    for (int i = first; i < end; ++i) w->Add(0, "QMOT", motion(i));
    // Model k takes the k-th table: its look's clean and wounded atlas.
    w->Add(0, "QTEX", DtZombieTextures(looks));
    for (const Model& m : models)
        w->Add(0, "QTTB", QxWriteTextureTable({uint32_t(2 * m.look), uint32_t(2 * m.look + 1)}));
}

// Part models of grades 0 to 2, then whole models.
std::vector<Model> Body(const int* bones, int count, int look, float build, int wholes) {
    std::vector<Model> m;
    for (int g = 0; g < 3; ++g) m.push_back({bones, count, kParts, g, look, build});
    for (int i = 0; i < wholes; ++i) m.push_back({bones, count, kParts, 0, look, build});
    return m;
}

std::vector<uint8_t> Short(int) { return DtZombieMotion193(0); }

}  // namespace

bool DtIsZombieBank(int bank) {
    return bank == kDtZombieBank || bank == kDtZombieSharedBank || bank == kDtZombieBigBank || bank == kDtZombiePanelBank ||
           bank == kBodyBank194 || bank == kBodyBank195 || bank == kBodyBank197;
}

void DtZombieContent(int bank, BankWriter* w) {
    switch (bank) {
    case kDtZombieBank:
        // Type 0: parts 0 to 2, whole model 4 (3 a spare of the same body).
        Bank(w, Body(kGeneral, kDtZombieSkeletonNodes, 0, 1.0f, 2), {0}, kDtZombieModels, kDtZombieEntries193,
             DtZombieMotion193);
        break;
    case kDtZombiePanelBank: {
        // The master of types 3, 4, 5, 8 and 9 (0) and spares on the General skeleton (1 to 4),
        // then type 3's parts with the eyes (5 to 7) and its whole model (8).
        std::vector<Model> m(5, {kGeneral, kDtZombieSkeletonNodes, kParts, 0, 0, 1.05f});
        for (const Model& p : Body(kZn01, 41, 0, 1.05f, 1)) m.push_back(p);
        Bank(w, m, {1}, kDtZombieModels196, kDtZombieEntries196, DtZombieEyesMotion196);
        break;
    }
    case kBodyBank194:
        Bank(w, Body(kGeneral, kDtZombieSkeletonNodes, 0, 0.95f, 1), {2}, 0, 0, Short);
        break;
    case kBodyBank195:
        // Type 2 shows part model 0 in all three grades; 3 a spare, 4 the whole model.
        Bank(w, Body(kGeneral, kDtZombieSkeletonNodes, 0, 0.9f, 2), {3}, 0, 0, Short);
        break;
    case kBodyBank197: {
        // Type 4: parts of model 5, whole model 8.
        std::vector<Model> m(5, {kGeneral, kDtZombieSkeletonNodes, kParts, 0, 0, 1.1f});
        for (const Model& p : Body(kZn01, 41, 0, 1.1f, 1)) m.push_back(p);
        Bank(w, m, {2}, 0, 0, Short);
        break;
    }
    case kDtZombieSharedBank:
        Bank(w, {{kGeneral, kDtZombieSkeletonNodes, 0, 0, 0, 1.0f}}, {0}, 1, kDtZombieEntries210, DtZombieMotion210);
        break;
    case kDtZombieBigBank:
        Bank(w, {{kGeneral, kDtZombieSkeletonNodes, 0, 0, 0, 1.3f}}, {3}, 1, kDtZombieEntries234, DtZombieMotion234);
        break;
    default: break;
    }
}
