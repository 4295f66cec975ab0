// The moving stage objects' banks: the door, shutter, lift and lever motions the door table and
// its articles name, the crane's hook and rope, the containers, the escalator belts, the trains'
// and elevators' motions and the cars with their windows and collision plates. Models come
// first in a bank (the data manager numbers them apart), motions after them at the entries
// the articles read; an entry no article names holds a short motion. The motions carry no
// tracks: the pose stands while the frames run.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "game/director/stage02_layout.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/box_kit.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/st6boss.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

struct SMovingBank {
    int bank;
    int models;  // boxes at entries 0 .. models - 1
    int entries;
    std::initializer_list<std::pair<int, float>> lengths;  // (entry, last frame); others 10
};

// Doors run 60 frames, the stage-2 lift slams over 400, trains and cars drive for 300.
const SMovingBank kBanks[] = {
    {117, 0, 18, {{17, 60}}},
    {121, 0, 12, {{10, 60}, {11, 60}}},
    {122, 0, 32, {{31, 60}}},
    {129, 0, 72, {{59, 60}, {62, 60}, {65, 60}, {66, 60}, {69, 120}, {70, 60}, {71, 60}}},
    {133, 0, 17, {{14, 60}, {15, 60}, {16, 60}}},
    {136, 0, 10, {{6, 30}, {7, 10}, {8, 30}, {9, 60}}},
    {137, 3, 3, {}},
    {139, 0, 9, {{4, 60}, {5, 30}, {6, 60}, {7, 400}, {8, 400}}},
    {145, 0, 10, {{8, 60}, {9, 60}}},
    {146, 0, 6, {{5, 60}}},
    {147, 0, 11, {{7, 30}, {8, 30}, {9, 30}, {10, 30}}},
    {148, 0, 8, {{6, 60}, {7, 60}}},
    {149, 0, 10, {{9, 60}}},
    {150, 0, 13, {{12, 60}}},
    {152, 0, 7, {{4, 60}, {5, 60}, {6, 300}}},
    {154, 0, 43, {{42, 60}}},
    {156, 0, 4, {{3, 60}}},
    {157, 0, 32, {{23, 100}, {24, 100}, {25, 60}, {26, 60}, {29, 60}, {31, 100}}},
    {158, 0, 17, {{14, 60}, {15, 60}, {16, 60}}},
    {159, 0, 16, {{13, 60}, {14, 60}, {15, 60}}},
    {167, 0, 23, {{20, 60}, {22, 60}}},
    {168, 4, 4, {}},
    {169, 0, 52, {{48, 60}, {49, 60}, {50, 120}, {51, 60}}},
    {174, 0, 19, {{17, 60}, {18, 60}}},
};

void Box(BankWriter* w) {
    const float grey[4] = {0.55f, 0.55f, 0.6f, 1.0f};
    w->Add(0, "QMDL", QxModelFile(QxFxLitCube(4.0f, grey)));
}

void Motions(BankWriter* w, int from, int to, std::initializer_list<std::pair<int, float>> lengths) {
    for (int e = from; e < to; ++e) {
        float last = 10.0f;
        for (const auto& l : lengths)
            if (l.first == e) last = l.second;
        DtStillMotion(w, last);
    }
}

// The second stage's branch container (bank 136): a steel cable cabinet standing by the way,
// its back on the article's place and its doors facing +z, shut on a hasp low in the middle
// where the shootable padlock hangs (entry 1, about its own centre).
constexpr Rgb kCabinet = {0.3f, 0.38f, 0.29f}, kCabinetDark = {0.16f, 0.19f, 0.15f}, kDoor = {0.36f, 0.45f, 0.34f},
              kRust = {0.42f, 0.22f, 0.1f}, kHazard = {0.85f, 0.68f, 0.08f}, kBlack = {0.06f, 0.06f, 0.06f},
              kPlate = {0.9f, 0.9f, 0.86f}, kWarn = {0.8f, 0.1f, 0.08f}, kLamp = {1.0f, 0.25f, 0.12f},
              kBrass = {0.78f, 0.6f, 0.2f}, kSteel = {0.7f, 0.71f, 0.74f};
constexpr float kCabX0 = -3.6f, kCabX1 = 10.4f, kCabTop = 22.0f, kCabFront = 24.4f, kSeam = 3.4f;

std::vector<uint8_t> BranchCabinet() {
    Boxes b;
    // The body on its plinth, the roof's lip, the lamp that says it is live.
    b.Add(kCabX0 - 0.6f, 0.0f, -0.6f, kCabX1 + 0.6f, 1.5f, kCabFront + 0.4f, kCabinetDark);
    b.Add(kCabX0, 1.5f, 0.0f, kCabX1, kCabTop, kCabFront, kCabinet);
    b.Add(kCabX0 - 0.8f, kCabTop, -0.8f, kCabX1 + 0.8f, kCabTop + 1.0f, kCabFront + 0.8f, kCabinetDark);
    b.Add(kSeam - 1.0f, kCabTop + 1.0f, 8.0f, kSeam + 1.0f, kCabTop + 2.6f, 10.0f, kLamp, true);
    // The plinth's hazard stripes.
    for (int i = 0; i < 6; ++i) {
        const float x = kCabX0 + 0.3f + 2.3f * float(i);
        b.Add(x, 0.2f, kCabFront + 0.4f, x + 1.15f, 1.3f, kCabFront + 0.5f, i % 2 ? kBlack : kHazard);
    }
    // Two doors with their frames, handles, vents and hinges.
    for (int side : {-1, 1}) {
        const float inner = kSeam + side * 0.15f, outer = side < 0 ? kCabX0 + 0.6f : kCabX1 - 0.6f;
        const float x0 = std::min(inner, outer), x1 = std::max(inner, outer);
        b.Add(x0, 2.1f, kCabFront, x1, kCabTop - 0.6f, kCabFront + 0.3f, kDoor);
        b.Add(x0, kCabTop - 1.4f, kCabFront + 0.3f, x1, kCabTop - 0.6f, kCabFront + 0.5f, kCabinetDark);
        b.Add(x0, 2.1f, kCabFront + 0.3f, x1, 2.9f, kCabFront + 0.5f, kCabinetDark);
        for (int v = 0; v < 4; ++v) {
            const float y = 14.0f + 1.2f * float(v);
            b.Add(x0 + 1.5f, y, kCabFront + 0.3f, x1 - 1.5f, y + 0.5f, kCabFront + 0.45f, kBlack);
        }
        const float hx = kSeam + side * 1.2f;
        b.Add(hx - 0.35f, 8.0f, kCabFront + 0.3f, hx + 0.35f, 12.0f, kCabFront + 1.0f, kSteel);
        for (float y : {4.0f, 17.5f}) b.Add(outer - 0.4f, y, kCabFront + 0.2f, outer + 0.4f, y + 1.6f, kCabFront + 0.8f, kSteel);
        // Rust running down from the vents.
        b.Add(x0 + 2.0f, 9.5f, kCabFront + 0.3f, x0 + 2.5f, 14.0f, kCabFront + 0.35f, kRust);
    }
    // The hasp the padlock hangs on, the warning plate above.
    b.Add(kSeam - 1.1f, 6.6f, kCabFront + 0.3f, kSeam + 1.1f, 7.4f, kCabFront + 0.7f, kSteel);
    b.Add(kCabX0 + 1.5f, 10.5f, kCabFront + 0.3f, kCabX0 + 6.5f, 13.0f, kCabFront + 0.4f, kPlate);
    b.Add(kCabX0 + 2.0f, 11.2f, kCabFront + 0.4f, kCabX0 + 6.0f, 12.3f, kCabFront + 0.45f, kWarn);
    // A cable conduit up the side into the roof.
    b.Add(kCabX1, 1.5f, 4.0f, kCabX1 + 1.2f, kCabTop, 5.2f, kCabinetDark);
    return b.Model();
}

std::vector<uint8_t> BranchPadlock() {
    Boxes b;
    b.Add(-1.6f, -2.2f, -0.7f, 1.6f, 1.0f, 0.7f, kBrass);
    b.Add(-0.3f, -1.2f, 0.7f, 0.3f, -0.2f, 0.8f, kBlack);
    // The shackle.
    b.Add(-1.3f, 1.0f, -0.3f, -0.7f, 2.8f, 0.3f, kSteel);
    b.Add(0.7f, 1.0f, -0.3f, 1.3f, 2.8f, 0.3f, kSteel);
    b.Add(-1.3f, 2.8f, -0.3f, 1.3f, 3.4f, 0.3f, kSteel);
    return b.Model();
}

// The car plate riders stand on and shots stop at.
std::vector<uint8_t> CarPlate() {
    BgMeshWriter m(true);
    m.SetBounds({0, 0, 0}, 30);
    MeshCell floor = BgMeshWriter::Floor(16, 40, 5, 0);
    floor.centre = {0, 5, 0};
    floor.radius = 25;
    m.AddMesh(floor);
    return m.Finish();
}

// Bank 161: the car (entry 0), the four collision plates (1-4), nine models whose objects 3, 4,
// 5, 7 and 8 are the windows (entries 5-13), then the motions: paths of 300 frames, the local
// loop 35, the window breaks 36 and 46, the player car's moves 51-53.
void Cars(BankWriter* w) {
    Box(w);
    for (int i = 0; i < 4; ++i) w->Add(0, "QBCL", CarPlate());
    for (int i = 0; i < 9; ++i) Box(w);
    for (int e = 14; e < 54; ++e) {
        float last = 300.0f;
        if (e == 35) last = 60.0f;
        if (e == 36 || e == 46 || e >= 51) last = 20.0f;
        DtStillMotion(w, last);
    }
}

}  // namespace

void DtStillMotion(BankWriter* w, float last) {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, last, {});
    w->Add(0, "QMOT", q.Finish());
}

bool DtIsMovingBank(int bank) {
    if (bank == 161) return true;
    for (const SMovingBank& b : kBanks)
        if (b.bank == bank) return true;
    return false;
}

void DtMovingContent(int bank, BankWriter* w) {
    if (bank == 161) {
        Cars(w);
        return;
    }
    for (const SMovingBank& b : kBanks) {
        if (b.bank != bank) continue;
        for (int i = 0; i < b.models; ++i) Box(w);
        if (bank == st02::kBranchBank) {
            w->Add(0, "QMDL", BranchCabinet());
            w->Add(0, "QMDL", BranchPadlock());
            Motions(w, 2, b.entries, b.lengths);
            continue;
        }
        if (bank == kDtSt4CameraBank) {
            // The stage-4 boss arena's camera motions stand among the doors' placeholders.
            Motions(w, b.models, kDtSt4CameraFirst, b.lengths);
            for (int m = kDtSt4CameraFirst; m <= kDtSt4CameraLast; ++m) w->Add(0, "QCAM", DtSt4BossCamera(m));
            Motions(w, kDtSt4CameraLast + 1, b.entries, b.lengths);
            // The stage's human zombies' hit shapes follow the motions.
            w->Add(0, "QCCL", DtZombieShapes(1.0f));
            continue;
        }
        if (bank == kDtSt6CameraBank) {
            // The last boss fight's camera motions; the doors and the set piece read 48 to 51.
            Motions(w, b.models, kDtSt6CameraFirst, b.lengths);
            for (int m = kDtSt6CameraFirst; m <= kDtSt6CameraLast; ++m) w->Add(0, "QCAM", DtSt6BossCamera(m));
            Motions(w, kDtSt6CameraLast + 1, b.entries, b.lengths);
            continue;
        }
        if (bank == kDtShaftCameraBank) {
            // The stage-2 arena's camera motions stand at their own entries.
            Motions(w, b.models, kDtShaftCameraFirst, b.lengths);
            for (int e = kDtShaftCameraFirst; e <= kDtShaftCameraLast; ++e) w->Add(0, "QCAM", DtShaftCameraMotion(e));
            Motions(w, kDtShaftCameraLast + 1, b.entries, b.lengths);
            // The stage's human zombies' hit shapes follow the motions.
            w->Add(0, "QCCL", DtZombieShapes(1.0f));
            continue;
        }
        Motions(w, b.models, b.entries, b.lengths);
    }
}
