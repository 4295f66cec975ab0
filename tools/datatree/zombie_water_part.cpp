// The water zombies' banks. Their bodies are the human zombie's on the 39-node skeleton, each
// display model with a material motion of its own (a cold, wet sheen pulsing on the clean cloth and
// skin); the motions are the human zombies' where a state's timing fits one of them, and the wades,
// the backing walks and the strike from the water of their own. Effect set 5 throws up splashes of
// pale-blue drops and lets type 5 drip as it goes.
#include "tools/datatree/zombie_water.h"

#include <cmath>
#include <vector>

#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/Math/Interpolate/qxinterpolate.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/qxwriter/dds_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"
#include "tools/ulfrexwriter/ub_params.h"
#include "tools/ulfrexwriter/ub_writer.h"

namespace {

constexpr int kGeneral[kDtZombieSkeletonNodes] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                                  26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
constexpr int kParts = 12;
// Entries 8 to 10 of bank 198 fill the gap before motion 11.
constexpr int kFirstMotion = kDtWaterZombieFirstMaterial + 5;
// Looks (of the human zombies' four) and builds of types 5, 6 and 7.
constexpr int kLook[3] = {1, 2, 3};
constexpr float kBuild[3] = {1.0f, 0.95f, 1.1f};

// ---- bodies and their sheen ---------------------------------------------------------------------

// Display object k of a type: part models of grades 0 to 2, then the whole body.
std::vector<uint8_t> Body(int type, int object) {
    DtZombieBodySpec s;
    s.bones = kGeneral;
    s.boneCount = kDtZombieSkeletonNodes;
    s.meshes = kParts;
    s.grade = object < 3 ? object : 0;
    s.look = kLook[type - 5];
    s.build = kBuild[type - 5];
    return DtZombieLookBody(s);
}

// The clean material (0) darkens to a cold blue-green and back over the sheen's frames; each
// display object's pulse starts a little later than the one before.
std::vector<uint8_t> Sheen(int object) {
    const float shift = float(object) * 0.1f * kDtWaterSheenFrames;
    const float low[3] = {0.55f, 0.7f, 0.8f};
    std::vector<QxTrack> tracks;
    const uint32_t fields[3] = {kQxMatTrackDiffuseR, kQxMatTrackDiffuseG, kQxMatTrackDiffuseB};
    for (int c = 0; c < 3; ++c) {
        const float top = 0.85f, dip = 0.85f * low[c];
        std::vector<QXS_KEY_F1> keys = {
            {0.0f, top}, {shift, top}, {shift + 0.45f * kDtWaterSheenFrames, dip}, {kDtWaterSheenFrames, top}};
        tracks.push_back(QxKeyTrack(fields[c], kQxInterpLinear | kQxPlayClamp, 0, keys));
    }
    QvifWriter w;
    QxWriteMotion(w, kQxMotionMaterial | kQxPlayClamp, 0.0f, kDtWaterSheenFrames, std::move(tracks),
                  kQxTagMaterialMotion);
    return w.Finish();
}

// ---- motions of their own -----------------------------------------------------------------------

constexpr int kHips = 1, kSpine = 18, kThighA = 5, kThighB = 12, kShoulderA = 22, kShoulderB = 33;

QXS_QUATERNION AboutX(float degrees) {
    const float h = degrees * float(M_PI) / 360.0f;
    return {std::sin(h), 0.0f, 0.0f, std::cos(h)};
}

// A node's turn about its x axis through (frame, degrees) keys.
QxTrack Swing(int node, const std::vector<std::pair<float, float>>& keys) {
    std::vector<QXS_KEY_QUAT_4> q;
    for (const auto& k : keys) q.push_back({k.first, AboutX(k.second)});
    return QxKeyTrack<QXS_KEY_QUAT_4>(kQxTrackQuaternion, kQxInterpSlerp | kQxPlayClamp, node, q);
}

std::vector<uint8_t> Written(float length, std::vector<QxTrack> tracks) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, length, std::move(tracks));
    return w.Finish();
}

// A heavy step through water: the legs swing by `swing` degrees once over the length while the hips
// move `ahead` (negative for the backing walks), the arms held out.
std::vector<uint8_t> Gait(float length, float ahead, float swing) {
    const float h = length * 0.5f;
    std::vector<QxTrack> t = {
        Swing(kThighA, {{0.0f, -swing}, {h, swing}, {length, -swing}}),
        Swing(kThighB, {{0.0f, swing}, {h, -swing}, {length, swing}}),
        Swing(kShoulderA, {{0.0f, -70.0f}, {length, -70.0f}}),
        Swing(kShoulderB, {{0.0f, -70.0f}, {length, -70.0f}}),
        Swing(kSpine, {{0.0f, 12.0f}, {length, 12.0f}}),
    };
    t.push_back(
        QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, kHips,
                               {{0.0f, {0, kDtZombieHipsHeight, 0}}, {length, {0, kDtZombieHipsHeight, ahead}}}));
    return Written(length, t);
}

// The strike from the water: bent low with both arms back, the lunge at 103, then a slow rise out
// of the swing (the second splash at 130).
std::vector<uint8_t> Strike() {
    const float l = kDtLengthWaterStrike;
    std::vector<QxTrack> t = {
        Swing(kSpine, {{0.0f, 10.0f}, {80.0f, 40.0f}, {103.0f, 55.0f}, {130.0f, 30.0f}, {l, 10.0f}}),
        Swing(kShoulderA, {{0.0f, -60.0f}, {80.0f, 40.0f}, {103.0f, -120.0f}, {130.0f, -90.0f}, {l, -60.0f}}),
        Swing(kShoulderB, {{0.0f, -60.0f}, {80.0f, 40.0f}, {103.0f, -120.0f}, {130.0f, -90.0f}, {l, -60.0f}}),
    };
    return Written(l, t);
}

// Motion `entry` of bank 198: the human zombies' where they fit.
std::vector<uint8_t> Motion198(int entry) {
    constexpr int kBurst = 1, kHomeJump1 = 38, kHomeJump2 = 39, kDeathFirst = 125;
    switch (entry) {
        case 11:
        case 12:
        case 13:
        case 17:
        case 18:
        case 19: return DtZombieMotion234(kBurst);
        case 14: return DtZombieMotion210(kHomeJump1);
        case 15: return DtZombieMotion210(kHomeJump2);
        case 16: return DtZombieMotion210(kDeathFirst);
        case 20:
        case 21: return DtZombieMotion193(kDtMotionAttack);
        case 22: return Strike();
        case 23:
        case 24: return Gait(30.0f, -5.0f, 18.0f);
        case 25:
        case 26: return DtZombieMotion193(kDtMotionRun);
        case 27: return DtZombieMotion193(kDtMotionJump);
        case 28:
        case 29: return DtZombieMotion193(22);
        case 31: return DtZombieMotion193(25);
        case 32:
        case 33:
        case 34: return DtZombieMotion193(kDtMotionWait);
        case 36:
        case 37:
        case 38: return DtZombieMotion193(kDtMotionWalk);
        case 39: return Gait(40.0f, 4.0f, 12.0f);
        default: return DtZombieMotion193(0);
    }
}

// ---- effect set 5 -------------------------------------------------------------------------------

// A 32 x 32 pale-blue drop, clear at its rim.
std::vector<uint8_t> Drop() {
    constexpr int n = 32;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::fmin(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = (1.0f - r) * (1.0f - r);
            for (float c : {1.0f, 0.92f, 0.8f}) px.push_back(uint8_t(std::lrint(c * 255.0f)));  // blue, green, red
            px.push_back(uint8_t(std::lrint(a * 255.0f)));
        }
    QxDdsSpec spec;
    spec.width = spec.height = n;
    return UbPlainChunk("DDS ", QxWriteDds(spec, px));
}

// `count` drops, `size` across, thrown up within `spread` (x, peak height, z) over the first third
// of their `life` and falling back below where they left by its end, fading in their last half;
// `count` more every `every` frames while the trunk runs (once when `every` is negative); the trunk
// ends after `frames` (never when negative).
struct Splash {
    int count;
    float size;
    float spread[3][2];
    float life, every, frames;
};

UbTrunkData SplashTrunk(const Splash& s) {
    UbBurst b;
    b.count = s.count;
    b.size = s.size;
    b.life = s.life, b.every = s.every, b.emitFor = s.frames, b.frames = s.frames;
    UbRandomGoalKey up, down;
    for (int a = 0; a < 3; ++a) up.goal[a][0] = s.spread[a][0], up.goal[a][1] = s.spread[a][1];
    up.duration[0] = up.duration[1] = s.life / 3.0f;
    up.power[0] = up.power[1] = 0.5f;
    up.next = 1;
    down = up;
    down.goal[1][0] = down.goal[1][1] = -1.0f;
    down.duration[0] = down.duration[1] = s.life * 2.0f / 3.0f;
    down.power[0] = down.power[1] = 2.0f;
    down.next = 0;
    b.moves = {UbTranslateRandomGoalKey(up), UbTranslateRandomGoalKey(down)};
    b.fade = {UbScalarGoalKey(0.9f, s.life * 0.5f, 1), UbScalarGoalKey(0, s.life * 0.5f, 0)};
    return UbBurstTrunk(b);
}

// 0 to 2 rising out of the water (front, left, right), 3 the strike from the water, 4 to 6
// surfacing (wait, walk 1, walk 2), 7 to 10 nothing, 11 the strike's second splash at the surface,
// 12 type 5's drip for as long as it lives.
std::vector<UbTrunkData> WaterEffects() {
    const Splash rise = {18, 1.6f, {{-4.0f, 4.0f}, {6.0f, 14.0f}, {-4.0f, 4.0f}}, 30.0f, -1.0f, 45.0f};
    const Splash side = {18, 1.6f, {{-6.0f, 2.0f}, {6.0f, 14.0f}, {-4.0f, 4.0f}}, 30.0f, -1.0f, 45.0f};
    const Splash other = {18, 1.6f, {{-2.0f, 6.0f}, {6.0f, 14.0f}, {-4.0f, 4.0f}}, 30.0f, -1.0f, 45.0f};
    const Splash strike = {10, 1.4f, {{-3.0f, 3.0f}, {4.0f, 10.0f}, {0.0f, 6.0f}}, 24.0f, 4.0f, 100.0f};
    const Splash surface = {14, 1.5f, {{-3.0f, 3.0f}, {5.0f, 11.0f}, {-3.0f, 3.0f}}, 28.0f, -1.0f, 40.0f};
    const Splash second = {26, 2.0f, {{-6.0f, 6.0f}, {8.0f, 18.0f}, {-6.0f, 6.0f}}, 34.0f, -1.0f, 50.0f};
    const Splash drip = {1, 0.6f, {{-1.5f, 1.5f}, {0.0f, 0.5f}, {-1.5f, 1.5f}}, 16.0f, 6.0f, -1.0f};
    std::vector<UbTrunkData> t = {SplashTrunk(rise),    SplashTrunk(side),    SplashTrunk(other),  SplashTrunk(strike),
                                  SplashTrunk(surface), SplashTrunk(surface), SplashTrunk(surface)};
    for (int i = 7; i < 11; ++i) {
        UbTrunkData empty;
        empty.endFrame = 1.0f;
        t.push_back(empty);
    }
    t.push_back(SplashTrunk(second));
    t.push_back(SplashTrunk(drip));
    return t;
}

// The textures of a type's look and one table per display object.
void Textures(BankWriter* w, int type) {
    const int look = kLook[type - 5];
    w->Add(0, "QTEX", DtZombieTextures({look}));
    for (int i = 0; i < 4; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

}  // namespace

bool DtIsWaterZombieBank(int bank) {
    return bank == kDtWaterZombieBank || bank == kDtWaterZombieBank6 || bank == kDtWaterZombieBank7;
}

void DtWaterZombieContent(int bank, BankWriter* w) {
    if (bank == kDtWaterZombieBank) {
        for (int i = 0; i < 3; ++i) w->Add(0, "QMDL", Body(5, i));
        for (int i = 0; i < 4; ++i) w->Add(0, "QMOT", Sheen(i));
        w->Add(0, "QMDL", Body(5, 3));
        for (int i = kFirstMotion; i < kDtWaterZombieMotionsEnd; ++i) w->Add(0, "QMOT", Motion198(i));
        w->AddChunk(0, WriteUbda(WaterEffects()).bytes);
        w->AddChunk(0, WriteUbrs({{Drop(), -1}}).bytes);
        Textures(w, 5);
    } else if (bank == kDtWaterZombieBank6 || bank == kDtWaterZombieBank7) {
        const int type = bank == kDtWaterZombieBank6 ? 6 : 7;
        for (int i = 0; i < 4; ++i) w->Add(0, "QMOT", Sheen(i));
        for (int i = 0; i < 4; ++i) w->Add(0, "QMDL", Body(type, i));
        Textures(w, type);
    }
}
