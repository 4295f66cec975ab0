// The stage-3 boss's arena and bank: a subway car (a floor, seats, windowed sides, lit roof
// strips and open gangways, 230 long from its front end at the origin back along -z), the tunnel
// around it (straight pieces of 900, narrow and wide, and two 30-degree curves of radius 1872,
// dark concrete with lamps and rails), the cars' floor collision, the sway, the camera walk from
// car to car, and the boss's stand-in figure with its hit shapes, motions and effects.
#include "tools/datatree/st3boss.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "tools/bankwriter/bank_writer.h"
#include "tools/colliwriter/colli_writer.h"
#include "tools/datatree/box_kit.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/qx_camera_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

const Rgb kCarWall = {0.62f, 0.66f, 0.6f}, kCarFloor = {0.22f, 0.22f, 0.24f}, kSeat = {0.2f, 0.3f, 0.62f},
          kCarRoof = {0.78f, 0.78f, 0.74f}, kRoofLamp = {1.0f, 0.97f, 0.82f}, kPole = {0.75f, 0.75f, 0.78f},
          kCarBand = {0.75f, 0.3f, 0.18f}, kConcrete = {0.27f, 0.26f, 0.24f}, kGravel = {0.17f, 0.15f, 0.13f},
          kRail = {0.5f, 0.5f, 0.53f}, kTunnelLamp = {1.0f, 0.78f, 0.4f}, kProp = {0.8f, 0.12f, 0.1f},
          kPropDark = {0.35f, 0.05f, 0.04f}, kDebris = {0.45f, 0.42f, 0.38f};

// The train's boxes, on node 0 or, with `onNode1`, on node 1 of a two-node tree whose node 1
// rests at `rest` (a carrier's mount node, which its motion moves).
class TrainBoxes : public Boxes {
public:
    std::vector<uint8_t> Model(bool onNode1 = false, QXS_VECTOR rest = {0, 0, 0}) const {
        QxModelBuilder b;
        // The boxes from z 0 back to -2 cars in node 1's frame; node 0's sphere holds the whole run.
        constexpr float kLength = 2.0f * kDtSt3CarLength, kMargin = 30.0f;
        if (onNode1) b.SetBounds({0, 20, -kLength / 2}, kLength / 2 + kMargin);
        AddMeshSets(&b, onNode1 ? 1 : 0);
        if (onNode1) {
            std::vector<QXS_NODE> nodes = {QxNode(-1), QxNode(0, rest)};
            for (size_t i = 0; i < nodes.size(); ++i) nodes[i].matrix = int16_t(i);
            const float back = std::min(rest.z, 0.0f) - kLength, ahead = std::max(rest.z, 0.0f);
            nodes[0].boundCenter = {0, 20, (back + ahead) / 2};
            nodes[0].boundRadius = (ahead - back) / 2 + kMargin;
            nodes[1].boundCenter = {0, 20, -kLength / 2};
            nodes[1].boundRadius = kLength / 2 + kMargin;
            QxLinkNodes(nodes);
            b.SetNodes(nodes, int32_t(nodes.size()));
        }
        return QxModelFile(b);
    }
};

constexpr float kL = kDtSt3CarLength, kW = kDtSt3CarHalfWidth, kH = 40.0f;
constexpr float kWall = 0.6f;

// A car's boxes, its front end `dz` along z, `band` the colour of the stripe under its windows
// (the uncoupling cars differ).
void CarBoxes(Boxes& b, Rgb band, bool endCab, float dz);

std::vector<uint8_t> Car(Rgb band, bool endCab) {
    TrainBoxes b;
    CarBoxes(b, band, endCab, 0.0f);
    return b.Model();
}

void CarBoxes(Boxes& boxes, Rgb band, bool endCab, float dz) {
    struct Shifted {
        Boxes& to;
        float dz;
        void Add(float x0, float y0, float z0, float x1, float y1, float z1, Rgb c, bool glow = false) {
            to.Add(x0, y0, z0 + dz, x1, y1, z1 + dz, c, glow);
        }
    } b{boxes, dz};
    b.Add(-kW, -2.0f, -kL, kW, 0.0f, 0.0f, kCarFloor);
    b.Add(-kW, kH, -kL, kW, kH + 1.0f, 0.0f, kCarRoof);
    for (int side : {-1, 1}) {
        const float x0 = side * kW, x1 = side * (kW - kWall);
        // Below and above the windows, the posts between them, the stripe.
        b.Add(x0, 0.0f, -kL, x1, 11.0f, 0.0f, kCarWall);
        b.Add(x0 + side * 0.05f, 9.0f, -kL, x0 + side * 0.2f, 11.0f, 0.0f, band);
        b.Add(x0, 28.0f, -kL, x1, kH, 0.0f, kCarWall);
        for (float z = 0.0f; z >= -kL; z -= 32.0f) b.Add(x0, 11.0f, z - 4.0f, x1, 28.0f, z, kCarWall);
        // Seats along the sides, a roof lamp strip over each.
        b.Add(side * (kW - kWall), 0.0f, -kL + 20.0f, side * (kW - 5.0f), 5.0f, -20.0f, kSeat);
        b.Add(side * (kW - kWall), 5.0f, -kL + 20.0f, side * (kW - 1.5f), 11.0f, -20.0f, kSeat);
        b.Add(side * 5.0f, kH - 0.4f, -kL + 10.0f, side * 7.0f, kH, -10.0f, kRoofLamp, true);
        // Grab poles.
        for (float z = -40.0f; z > -kL; z -= 50.0f) b.Add(side * 4.5f, 0.0f, z - 0.4f, side * 5.3f, kH, z + 0.4f, kPole);
    }
    // The end walls with their gangway opening; a cab end closed but for a window.
    for (float z : {0.0f, -kL}) {
        const bool cab = endCab && z == 0.0f;
        b.Add(-kW, 0.0f, z - kWall, -8.0f, kH, z, kCarWall);
        b.Add(8.0f, 0.0f, z - kWall, kW, kH, z, kCarWall);
        b.Add(-8.0f, cab ? 0.0f : 34.0f, z - kWall, 8.0f, cab ? 12.0f : kH, z, kCarWall);
        if (cab) b.Add(-8.0f, 30.0f, z - kWall, 8.0f, kH, z, kCarWall);
    }
}

// The second train: two cars in another livery on node 1, the cab ahead with its headlamps and
// marker lights, at rest where its run begins.
std::vector<uint8_t> SecondTrain() {
    TrainBoxes b;
    const Rgb band = {0.2f, 0.38f, 0.72f}, lamp = {1.0f, 0.95f, 0.75f}, marker = {0.9f, 0.15f, 0.1f};
    CarBoxes(b, band, true, 0.0f);
    CarBoxes(b, band, false, -kL);
    for (int side : {-1, 1}) {
        b.Add(side * 9.0f, 4.0f, 0.2f, side * 12.0f, 7.0f, 0.8f, lamp, true);
        b.Add(side * 9.5f, 36.0f, 0.2f, side * 11.5f, 38.0f, 0.8f, marker, true);
    }
    return b.Model(true, {0.0f, 0.0f, kDtSt3SecondTrainFrom});
}

// Tunnel walls at +-24 around the track, 44 high, from z0 to z1 (z0 > z1), lamps every 75.
void TunnelStretch(Boxes* b, float z0, float z1) {
    constexpr float kHalf = 24.0f, kTop = 44.0f;
    b->Add(-kHalf, -6.0f, z1, kHalf, -2.0f, z0, kGravel);
    b->Add(-kHalf, kTop, z1, kHalf, kTop + 2.0f, z0, kConcrete);
    for (int side : {-1, 1}) {
        b->Add(side * kHalf, -6.0f, z1, side * (kHalf + 2.0f), kTop + 2.0f, z0, kConcrete);
        b->Add(side * 7.0f, -2.0f, z1, side * 8.0f, -1.2f, z0, kRail);
        for (float z = z0 - 30.0f; z > z1; z -= 75.0f)
            b->Add(side * (kHalf - 0.5f), 30.0f, z - 3.0f, side * kHalf, 32.0f, z, kTunnelLamp, true);
    }
}

// A straight piece: 900 long, from 600 ahead of its placement to 300 behind it.
std::vector<uint8_t> StraightTunnel() {
    TrainBoxes b;
    TunnelStretch(&b, 600.0f, -300.0f);
    return b.Model();
}

// A 30-degree piece of the curve: its centre line leaves the origin along -z and bends round
// (-sign R, 0, 0), so kind 4's pieces (sign 1) turn towards -x and kind 3's towards +x.
std::vector<uint8_t> CurveTunnel(float sign) {
    TrainBoxes b;
    constexpr int kSteps = 12;
    constexpr float kR = 1872.0f, kArc = float(M_PI) / 6.0f;
    const float seg = kR * kArc / kSteps;
    struct Section {
        float x0, y0, x1, y1;
        Rgb c;
        bool glow;
    };
    static const Section kSection[] = {{-24, -6, 24, -2, kGravel, false},      {-24, 44, 24, 46, kConcrete, false},
                                       {-26, -6, -24, 46, kConcrete, false},    {24, -6, 26, 46, kConcrete, false},
                                       {-8, -2, -7, -1.2f, kRail, false},       {7, -2, 8, -1.2f, kRail, false},
                                       {-24, 30, -23.5f, 32, kTunnelLamp, true}, {23.5f, 30, 24, 32, kTunnelLamp, true}};
    for (int i = 0; i < kSteps; ++i) {
        const float t = kArc * (float(i) + 0.5f) / kSteps;
        const float cx = sign * (kR * std::cos(t) - kR), cz = -kR * std::sin(t), yaw = sign * t;
        for (const Section& s : kSection) {
            if (s.glow && i % 2) continue;
            const float mx = (s.x0 + s.x1) / 2;
            b.AddTurned({cx + mx * std::cos(yaw), (s.y0 + s.y1) / 2, cz - mx * std::sin(yaw), (s.x1 - s.x0) / 2,
                         (s.y1 - s.y0) / 2, s.glow ? 1.5f : seg / 2 + 1.0f, s.c, s.glow, yaw});
        }
    }
    return b.Model();
}

std::vector<uint8_t> Filler() {
    TrainBoxes b;
    b.Add(-3, -3, -3, 3, 3, 3, {0.6f, 0.55f, 0.45f});
    return b.Model();
}

// The floor of a car, from its front end back along -z, at the car's place.
std::vector<uint8_t> CarFloorMesh() {
    BgMeshWriter m(true);
    m.SetBounds({0, 0, -kL / 2}, kL);
    MeshCell floor;
    floor.material = 1;
    floor.centre = {0, 0, -kL / 2};
    floor.radius = kL * 0.75f;
    floor.groups.push_back(BgMeshWriter::Strip({{-kW, 0, -kL}, {-kW, 0, 0}, {kW, 0, -kL}, {kW, 0, 0}}));
    m.AddMesh(floor);
    return m.Finish();
}

void StillMotion(BankWriter* w, float last) {
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, last, {});
    w->Add(0, "QMOT", q.Finish());
}

// The second train's run: node 1 comes in cab first from far back along -z, slowing, and stops
// with its front end at the model's origin.
void SecondTrainRun(BankWriter* w) {
    std::vector<QXS_KEY_F3> keys;
    for (int f = 0; f <= int(kDtSt3SecondTrainFrames); f += 15) {
        const float left = 1.0f - float(f) / kDtSt3SecondTrainFrames;
        keys.push_back({float(f), {0.0f, 0.0f, kDtSt3SecondTrainFrom * left * left}});
    }
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, kDtSt3SecondTrainFrames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 1, keys)});
    w->Add(0, "QMOT", q.Finish());
}

// The sway: the car's root rocks a little sideways and bounces on the joints of the rails.
void SwayMotion(BankWriter* w) {
    std::vector<QXS_KEY_F3> keys;
    for (int f = 0; f <= int(kDtSt3SwayFrames); f += 10) {
        const float t = float(f) / kDtSt3SwayFrames * 2.0f * float(M_PI);
        keys.push_back({float(f), {0.35f * std::sin(t), 0.12f * std::fabs(std::sin(3.0f * t)), 0.0f}});
    }
    QvifWriter q;
    QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, kDtSt3SwayFrames,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0, keys)});
    w->Add(0, "QMOT", q.Finish());
}

// The camera walk: eye and target z at the first and the last frame, by entry 2..10.
struct CameraRow {
    float frames, eyeFrom, eyeTo, lookFrom, lookTo;
};
const CameraRow kCameras[kDtSt3CameraLast - kDtSt3CameraFirst + 1] = {
    {700, -215, -200, -60, -80},  {600, -120, -90, 100, 120},  {520, 110, 150, 330, 350},
    {900, 330, 360, 520, 520},    {650, 500, 520, 660, 660},   {750, 470, 490, 580, 560},
    {500, 600, 630, 760, 760},    {320, 840, 870, 1000, 1000}, {220, 940, 960, 1100, 1100},
};

// The boss's motions by number: the attacks strike at 65 (15), 457 (28), 431 and 433 (30), 48
// (26); the throw's objects go at 64-132 (16); the rest as long as their cues and cells need.
float BossFrames(int m) {
    switch (m) {
    case 15: return 90;
    case 16: return 150;
    case 17: return 80;
    case 23: return 120;
    case 24: return 20;
    case 25: return 260;
    case 26: return 70;
    case 27: return 70;
    case 28: return 480;
    case 29: return 70;
    case 30: return 450;
    case 32: return 160;
    case 33: return 90;
    case 35: return 120;
    case 36: return 160;
    default: return 60;
    }
}

// The boss's effects: short bursts, pale for the hits on the weak point, orange for the body,
// grey for the armour, sawdust for the saws' smoke, the burst of a shot-down object, the car's.
std::vector<UbTrunkData> BossEffects() {
    std::vector<UbTrunkData> trunks = UbBurstTrunks(kDtSt3BossEffectTrunks, 30.0f);
    const float pale[3] = {0.9f, 0.95f, 1.0f}, orange[3] = {1.0f, 0.55f, 0.2f}, grey[3] = {0.55f, 0.55f, 0.55f},
                dust[3] = {0.75f, 0.65f, 0.45f}, red[3] = {1.0f, 0.25f, 0.15f}, lamp[3] = {1.0f, 0.8f, 0.45f};
    for (int i = 0; i < kDtSt3BossEffectTrunks; ++i) {
        // The eye blur, the saws' smoke, the cars' effects and the tunnel lights play the whole
        // fight long; the rest are bursts.
        const bool lasting = i == 10 || i == 12 || i == 13 || i >= 15;
        const float(&c)[3] = i == 0 ? pale : i == 2 ? grey : i == 12 || i == 13 ? dust : i == 10 ? red
                             : i >= 15 ? lamp : orange;
        if (lasting) {
            UbTrunkData t;
            t.endFrame = kDtSt3LastingEffectFrames;
            trunks[size_t(i)] = t;
        }
        UbAddSparks(&trunks[size_t(i)], 0, c, i == 11 ? 4.0f : lasting ? 1.2f : 2.0f,
                    lasting ? kDtSt3LastingEffectFrames : 30.0f);
    }
    return trunks;
}

// The held prop: a red extinguisher with its dark hose.
std::vector<uint8_t> Prop() {
    TrainBoxes b;
    b.Add(-1.6f, -4.0f, -1.6f, 1.6f, 4.0f, 1.6f, kProp);
    b.Add(-0.6f, 4.0f, -0.6f, 0.6f, 5.5f, 0.6f, kPropDark);
    return b.Model();
}

// The extinguisher burst open: its shell in pieces.
std::vector<uint8_t> BrokenProp() {
    TrainBoxes b;
    b.Add(-1.6f, -4.0f, -1.6f, 0.2f, 0.5f, 1.6f, kProp);
    b.Add(0.6f, -1.0f, -1.2f, 1.8f, 3.5f, 0.8f, kProp);
    b.Add(-0.8f, 2.5f, -0.6f, 0.4f, 3.8f, 0.6f, kPropDark);
    return b.Model();
}

std::vector<uint8_t> BrokenDebris() {
    TrainBoxes b;
    b.Add(-3.0f, -1.0f, -2.0f, 0.0f, 1.0f, 1.0f, kDebris);
    b.Add(0.5f, -1.5f, -1.0f, 3.0f, 0.5f, 2.5f, kDebris);
    return b.Model();
}

}  // namespace

bool DtSt3ArenaObject(int object, BankWriter* w) {
    switch (object) {
    case 2: w->Add(0, "QMDL", BrokenDebris()); return true;
    case 35: w->Add(0, "QMDL", Car(kCarBand, false)); return true;
    case 36: w->Add(0, "QMDL", Car({0.2f, 0.45f, 0.25f}, false)); return true;
    case 39: w->Add(0, "QMDL", Car(kCarBand, false)); return true;
    case 60: w->Add(0, "QMDL", Car(kCarBand, true)); return true;
    case kDtSt3SecondTrainObject: w->Add(0, "QMDL", SecondTrain()); return true;
    case 66: w->Add(0, "QMDL", Filler()); return true;
    case 67: w->Add(0, "QMDL", CurveTunnel(1.0f)); return true;
    case 68: w->Add(0, "QMDL", CurveTunnel(-1.0f)); return true;
    case 69:
    case 70:
    case 71:
    case 72: w->Add(0, "QMDL", StraightTunnel()); return true;
    default: return false;
    }
}

void DtSt3ArenaCollision(BankWriter* w) {
    for (int e = kDtSt3CarColliFirst; e <= kDtSt3CarColliLast; ++e) w->Add(0, "QBCL", CarFloorMesh());
}

void DtSt3ArenaMotions(BankWriter* w) {
    auto pad = [w](int entry) {
        while (w->Count() < unsigned(entry)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    };
    pad(kDtSt3DebrisBreakMotion);
    StillMotion(w, 40.0f);
    pad(kDtSt3TrainRunMotion);
    SecondTrainRun(w);
    pad(kDtSt3TrainDoorMotion);
    StillMotion(w, 60.0f);
    pad(kDtSt3SwayMotion);
    SwayMotion(w);
}

float DtSt3CameraFrames(int entry) {
    if (entry < kDtSt3CameraFirst || entry > kDtSt3CameraLast) return 0.0f;
    return kCameras[entry - kDtSt3CameraFirst].frames;
}

void DtSt3CameraContent(BankWriter* w) {
    w->Add(0, "QMDL", Filler());
    w->Add(0, "QMDL", BrokenProp());  // object 1
    for (const CameraRow& c : kCameras)
        w->Add(0, "QCAM", QxCameraMotionFile({{0.0f, {0, 17, c.eyeFrom}, {0, 24, c.lookFrom}},
                                              {c.frames, {0, 17, c.eyeTo}, {0, 24, c.lookTo}}}));
    while (w->Count() < unsigned(kDtSt3ExtinguisherBreakMotion)) w->Add(0, "SPAR", std::vector<uint8_t>(4, 0));
    StillMotion(w, 40.0f);
}

float DtSt3BossMotionFrames(int motion) { return BossFrames(motion); }

void DtSt3BossContent(BankWriter* w) {
    w->AddChunk(0, WriteUbda(BossEffects()).bytes);
    w->AddChunk(0, WriteUbrs({{DtSparkTexture(), -1}}).bytes);
    // The figure: the zombies' skeleton and the boss's own nodes up to 44 (the prop's hand).
    constexpr int kNodes = 45;
    int bones[kNodes];
    for (int k = 0; k < kNodes; ++k) bones[k] = k < kDtZombieSkeletonNodes ? k : 1000 + k;
    static const DtZombieAccessory kOwn[] = {{1000 + 39, 31, 0, 0.3f, 0},  {1000 + 40, 31, 0, 0.3f, 0},
                                             {1000 + 41, 27, 0, 0, 0},     {1000 + 42, 27, 0, 0, 0},
                                             {1000 + 43, 27, 0, 0, 0},     {1000 + 44, 27, 0, -0.3f, 0}};
    DtZombieBodySpec s;
    s.bones = bones;
    s.boneCount = kNodes;
    s.look = 2;
    s.build = 1.8f;
    s.scale = 1.8f;
    s.accessories = kOwn;
    s.accessoryCount = int(sizeof kOwn / sizeof kOwn[0]);
    w->Add(0, "QMDL", DtZombieLookBody(s));  // entry 2
    StillMotion(w, 60.0f);  // 3, 4: the prop's motions
    StillMotion(w, 60.0f);
    w->Add(0, "QMDL", Prop());  // entry 5, object 1
    w->Add(0, "QCCL", DtZombieShapes(1.8f, kDtSt3BossWeakNode));  // entry 6
    for (int m = kDtSt3BossMotionFirst; m <= kDtSt3BossMotionLast; ++m) StillMotion(w, BossFrames(m));
    w->Add(0, "QTEX", DtZombieTextures({2}));
    w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
    w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
