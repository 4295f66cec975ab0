// The bosses' share of the tree: the boss gauges' scenes in the HUD bank 61 (life bar frame,
// cancel-line tick, life fill, cancel gauge frame and fill, two marker looks), drawn with the
// HUD atlas's white block (frames on top: the environment draws the higher priorities last); and
// the stage-1 boss's stand-in in its bank 182, a hulking figure on the zombies' skeleton at
// object 7 wearing the cloth pieces before it, with its hit shapes.
#include "tools/datatree/boss_part.h"

#include <utility>
#include <vector>

#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/boss_cloth_part.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/st3boss.h"
#include "tools/datatree/st5boss.h"
#include "tools/datatree/st6boss.h"
#include "tools/datatree/zombie_pose.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"
#include "tools/qxwriter/texture_chunk_writer.h"

namespace {

// ---- the gauges ---------------------------------------------------------------------------

constexpr int kBlockCrop = 0;  // the HUD atlas's white block
constexpr int kFace = 8;       // the block's face, scaled to each box
constexpr int kFillFrames = 100, kShowFrames = 20, kSteadyFrames = 60;

struct Rgba {
    uint8_t r, g, b, a;
};
const Rgba kFrameGrey = {215, 215, 225, 235}, kLifeRed = {230, 40, 30, 255}, kGaugeGold = {255, 190, 40, 255},
           kTick = {255, 255, 200, 255}, kMarkRed = {255, 60, 40, 255},
           kMarkGold = {255, 220, 40, 255};

// The boxes of the 4:3 screen (640 x 480), from their left edge and vertical middle; the wide
// screen (1280 x 768) stretches them.
struct Box {
    float left, y, w, h;
};
const Box kLifeBox = {170, 30, 300, 12}, kGaugeBox = {220, 52, 200, 8};
Box Layout(const Box& b, bool wide) {
    const float sx = wide ? 1280.0f / 640.0f : 1.0f, sy = wide ? 768.0f / 480.0f : 1.0f;
    return {b.left * sx, b.y * sy, b.w * sx, b.h * sy};
}

DblkKey Colour(int32_t frame, Rgba c) { return DblkColorKey(frame, c.r, c.g, c.b, c.a); }

// What one box of a scene does in one bank: its tracks (an empty track keeps what the bank
// before it left, as the cancel tick's place does).
struct BoxTracks {
    std::vector<DblkKey> x, y, sx, sy, colour;
};
// One bank: its length and each box's tracks. The player loops the steady ones.
struct BankSpec {
    int frames;
    std::vector<BoxTracks> boxes;
};

// A scene of boxes of the white block, drawn in order, each scaled from its left edge
// (`pivotX` 0) or its middle (kFace / 2).
DblkScene BoxScene(const std::vector<BankSpec>& banks, float pivotX) {
    DblkScene s;
    DblkFamily f;
    const int n = banks.empty() ? 0 : int(banks[0].boxes.size());
    for (int i = 0; i < n; ++i) {
        DblkCast c;
        c.matrixIndex = c.faceMatrixIndex = i;
        c.sibling = i + 1 < n ? i + 1 : -1;
        c.pivotX = pivotX;
        c.pivotY = kFace / 2.0f;
        f.casts.push_back(c);
        DblkFace face;
        face.width = face.height = kFace;
        face.matrixIndex = i;
        face.cropList = 0;
        face.crop = kBlockCrop;
        face.patterns.push_back({0, uint16_t(kBlockCrop)});
        f.faces.push_back(face);
    }
    s.families.push_back(f);
    for (const BankSpec& b : banks) {
        DblkBank bank;
        bank.endFrame = b.frames;
        for (int i = 0; i < n; ++i) {
            const BoxTracks& t = b.boxes[size_t(i)];
            DblkMotion m;
            m.id = i;
            m.tracks[kDblkX].keys = t.x;
            m.tracks[kDblkY].keys = t.y;
            m.tracks[kDblkScaleX].keys = t.sx;
            m.tracks[kDblkScaleY].keys = t.sy;
            m.tracks[kDblkColor].keys = t.colour;
            for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = t.colour;
            m.tracks[kDblkPattern].keys = {DblkIntKey(0, 0, 2)};
            m.tracks[kDblkHide].keys = {DblkIntKey(0, 0, 2)};
            bank.motions.push_back(m);
        }
        s.banks.push_back(bank);
    }
    return s;
}

float Scale(float pixels) { return pixels / kFace; }
Rgba Clear(Rgba c) { return {c.r, c.g, c.b, 0}; }
// A box from its left edge and middle, of one colour, or fading between two.
BoxTracks Still(float left, float y, float w, float h, std::vector<DblkKey> colour) {
    return {{DblkFloatKey(0, left)}, {DblkFloatKey(0, y)}, {DblkFloatKey(0, Scale(w))}, {DblkFloatKey(0, Scale(h))},
            std::move(colour)};
}

// A fill's banks for one layout: steady (over kFillFrames from `from` to `to` of its width),
// appearing (growing from its left to `from`), leaving (fading at `to`).
std::vector<BankSpec> FillBanks(const Box& b, Rgba c, float from, float to) {
    BoxTracks steady = Still(b.left, b.y, b.w, b.h, {Colour(0, c)});
    steady.sx = {DblkFloatKey(0, Scale(b.w) * from), DblkFloatKey(kFillFrames, Scale(b.w) * to)};
    BoxTracks appear = Still(b.left, b.y, b.w, b.h, {Colour(0, c)});
    appear.sx = {DblkFloatKey(0, 0.0f), DblkFloatKey(kShowFrames, Scale(b.w) * from)};
    BoxTracks leave = Still(b.left, b.y, b.w * to, b.h, {Colour(0, c), Colour(kShowFrames, Clear(c))});
    return {{kFillFrames, {steady}}, {kShowFrames, {appear}}, {kShowFrames, {leave}}};
}

// A frame's banks for one layout: a border of four edges round the box with a faint glass
// over it, steady, fading in and fading out.
std::vector<BankSpec> FrameBanks(const Box& b, float edge) {
    const Box o = {b.left - edge, b.y, b.w + 2 * edge, b.h + 2 * edge};
    auto boxes = [&](std::vector<DblkKey> border, std::vector<DblkKey> glass) {
        return std::vector<BoxTracks>{Still(o.left, o.y - (o.h - edge) / 2, o.w, edge, border),
                                      Still(o.left, o.y + (o.h - edge) / 2, o.w, edge, border),
                                      Still(o.left, o.y, edge, o.h, border),
                                      Still(o.left + o.w - edge, o.y, edge, o.h, border),
                                      Still(b.left, b.y, b.w, b.h, glass)};
    };
    const Rgba glass = {0, 0, 0, 30};
    return {{kSteadyFrames, boxes({Colour(0, kFrameGrey)}, {Colour(0, glass)})},
            {kShowFrames, boxes({Colour(0, Clear(kFrameGrey)), Colour(kShowFrames, kFrameGrey)},
                                {Colour(0, Clear(glass)), Colour(kShowFrames, glass)})},
            {kShowFrames, boxes({Colour(0, kFrameGrey), Colour(kShowFrames, Clear(kFrameGrey))},
                                {Colour(0, glass), Colour(kShowFrames, Clear(glass))})}};
}

template <class F>
DblkScene BothLayouts(F banksOf, float pivotX) {
    std::vector<BankSpec> banks = banksOf(true);
    const std::vector<BankSpec> narrow = banksOf(false);
    banks.insert(banks.end(), narrow.begin(), narrow.end());
    return BoxScene(banks, pivotX);
}

// Wide banks first (0-2), then the 4:3 ones (3-5).
DblkScene Fill(const Box& box, Rgba c, float from, float to) {
    return BothLayouts([&](bool wide) { return FillBanks(Layout(box, wide), c, from, to); }, 0.0f);
}
DblkScene Frame(const Box& box) {
    return BothLayouts([&](bool wide) { return FrameBanks(Layout(box, wide), wide ? 4.0f : 2.0f); }, 0.0f);
}

// The cancel-line tick: its place along the life bar (frame = end × the line), a steady
// loop, appearing and leaving; the last three keep the place the first set.
std::vector<BankSpec> TickBanks(const Box& life, bool wide) {
    const Box b = Layout(life, wide);
    const float w = wide ? 6.0f : 3.0f, h = b.h * 2.2f;
    BoxTracks place = Still(b.left, b.y, w, h, {Colour(0, kTick)});
    place.x = {DblkFloatKey(0, b.left), DblkFloatKey(kFillFrames, b.left + b.w)};
    BoxTracks loop = Still(0, b.y, w, h, {Colour(0, kTick)});
    BoxTracks appear = Still(0, b.y, w, h, {Colour(0, kTick)});
    appear.sy = {DblkFloatKey(0, 0.0f), DblkFloatKey(kShowFrames, Scale(h))};
    BoxTracks leave = Still(0, b.y, w, h, {Colour(0, kTick), Colour(kShowFrames, Clear(kTick))});
    for (BoxTracks* t : {&loop, &appear, &leave}) t->x.clear();
    return {{kFillFrames, {place}}, {kSteadyFrames, {loop}}, {kShowFrames, {appear}}, {kShowFrames, {leave}}};
}

// A marker look: appearing (shrinking onto its place), steady (pulsing), leaving; drawn where
// the boss's node shows on the screen.
std::vector<BankSpec> MarkerBanks(Rgba c, bool wide) {
    const float s = wide ? 28.0f : 16.0f;
    const Rgba dim = {uint8_t(c.r / 2), uint8_t(c.g / 2), uint8_t(c.b / 2), c.a};
    BoxTracks appear = Still(0, 0, s, s, {Colour(0, c)});
    appear.sx = appear.sy = {DblkFloatKey(0, Scale(s * 3)), DblkFloatKey(15, Scale(s))};
    BoxTracks steady = Still(0, 0, s, s, {Colour(0, c), Colour(15, dim), Colour(30, c)});
    BoxTracks leave = Still(0, 0, s, s, {Colour(0, c)});
    leave.sx = leave.sy = {DblkFloatKey(0, Scale(s)), DblkFloatKey(10, 0.0f)};
    return {{15, {appear}}, {30, {steady}}, {10, {leave}}};
}

// ---- the stage-1 boss's stand-in ------------------------------------------------------------

constexpr int kStandInLook = 3;
constexpr float kStandInBuild = 1.7f;

}  // namespace

void DtBossGaugeScenes(std::map<int, DblkScene>* out) {
    auto& o = *out;
    o[kDtBossLifeFrameScene] = Frame(kLifeBox);
    o[kDtBossCancelLineScene] = BothLayouts([](bool wide) { return TickBanks(kLifeBox, wide); }, kFace / 2.0f);
    o[kDtBossLifeFillScene] = Fill(kLifeBox, kLifeRed, 1.0f, 0.0f);
    o[kDtBossGaugeFrameScene] = Frame(kGaugeBox);
    o[kDtBossGaugeFillScene] = Fill(kGaugeBox, kGaugeGold, 0.0f, 1.0f);
    o[kDtBossMarker1Scene] = BothLayouts([](bool wide) { return MarkerBanks(kMarkRed, wide); }, kFace / 2.0f);
    o[kDtBossMarker2Scene] = BothLayouts([](bool wide) { return MarkerBanks(kMarkGold, wide); }, kFace / 2.0f);
}

bool DtIsBossBank(int bank) {
    return bank == kDtSt1BossBank || bank == kDtSt2BossBank || bank == kDtSt2BossGaugeBank || bank == kDtSt3BossBank ||
           bank == kDtSt4BossBank || bank == kDtSt5BossBank || bank == kDtSt6BossBank;
}

namespace {

// The stage-2 boss's motions by entry, each as long as its state's frames need: the attacks
// land at 54, 211, 208, 151 and 52, the timeline's last cues fall before each end.
constexpr float kSt2BossMotionFrames[kDtSt2BossMotionLast + 1] = {
    0, 0, 80, 60, 240, 240, 120, 60, 240, 60, 120, 80, 90, 80, 60, 60, 100, 360, 170, 90, 90, 60, 60, 310};

// The boss's own nodes past the skeleton's: its head's centre (49, where the head's hit sphere
// sits) over its neck (50), the flinching head (45) and the far hand (43); the rest stand at the
// hips.
constexpr int kSt2BossNodes = 51;
constexpr int kSt2BossHead = 49;
constexpr DtZombieAccessory kSt2BossOwnNodes[] = {
    {1000 + 43, 27, 0, 0, 0}, {1000 + 45, 31, 0, 0.5f, 0}, {1000 + kSt2BossHead, 31, 0, 0.9f, 0.1f}, {1000 + 50, 30, 0, 0, 0}};

// The stage-1 boss's motions 12-44 by number: the walks and waits end where the next record
// of the scripts takes over, the grabs hold past their damage frames, the swallows' three
// loops fill the 75 frames of a swallow, the idle loops 75 frames.
constexpr float kSt1BossMotionFrames[kDtSt1BossMotionLast - kDtSt1BossMotionFirst + 1] = {
    60, 240, 240, 60, 120, 120, 340, 60, 180, 60, 180, 300,  // 12-23
    60, 240, 60, 150, 60, 90, 300, 60, 60, 20, 25, 25, 25,   // 24-36
    60, 640, 60, 75, 60, 60, 60, 60};                        // 37-44

// The root movement of the stage-1 boss's walks, in its own space (+z ahead): the walk (42) takes
// a third of an area's 355.5356 each loop, the walks in from the side (14, 13) their last 120
// frames, the charge (44) 35 a loop, the slope (38) down and round to where its grab stands at
// frame 630. The scripts' places of the boss after these walks are where the walks end.
QxTrack St1BossRootTrack(int motion) {
    const float h = kDtZombieHipsHeight * kDtSt1BossScale;
    std::vector<QXS_KEY_F3> keys;
    switch (motion) {
    case 42: keys = {{0, {0, h, 0}}, {60, {0, h, 118.51187f}}}; break;
    case 14: keys = {{0, {0, h, 0}}, {120, {0, h, 0}}, {240, {83.3746f, h, 91.7f}}}; break;
    case 13: keys = {{0, {0, h, 0}}, {120, {0, h, 0}}, {240, {74.0f, h, 40.0f}}}; break;
    case 44: keys = {{0, {0, h, 0}}, {60, {0, h, 35.0f}}}; break;
    case 38: keys = {{0, {0, h, 0}}, {630, {220.4885f, h - 35.0f, 564.2159f}}, {640, {220.4885f, h - 35.0f, 564.2159f}}}; break;
    default: return QxTrack{};
    }
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, dtpose::kHips, keys);
}

// The roof: the boss breaks through standing on it (shaft + (26.3566, 399.0, 38.1868)), and its
// states place its catch, hold, blows and recoil at the finale's place, shaft + (13.9186,
// 919.3809, 3.6917), 520.3809 above the roof. The break backs it off to that place's x and z over
// its last frames; the catch (12), the hold (15) and the blows (13, lunging at the players as the
// blow lands at 52 and back) keep its root down on the roof, and the recoil (14) leaps back up to
// the finale's place. A motion's x and z move the boss (and leave the figure); its root's height
// stays in the figure.
constexpr float kSt2BossRoofDrop = 919.3809f - 399.0f;
constexpr float kSt2BossBackX = 13.9186f - 26.3566f, kSt2BossBackZ = 3.6917f - 38.1868f;
constexpr float kSt2BossBlowLunge = 24.0f;

QxTrack St2BossRootTrack(int motion) {
    const float h = kDtZombieHipsHeight * kDtSt2BossScale, low = h - kSt2BossRoofDrop;
    std::vector<QXS_KEY_F3> keys;
    switch (motion) {
    case 17:
        keys = {{0, {0, h, 0}}, {250, {0, h, 0}}, {340, {kSt2BossBackX, h, kSt2BossBackZ}}, {360, {kSt2BossBackX, h, kSt2BossBackZ}}};
        break;
    case 12: keys = {{0, {0, low, 0}}, {90, {0, low, 0}}}; break;
    case 15: keys = {{0, {0, low, 0}}, {60, {0, low, 0}}}; break;
    case 13: keys = {{0, {0, low, 0}}, {30, {0, low, 0}}, {52, {0, low, kSt2BossBlowLunge}}, {80, {0, low, 0}}}; break;
    case 14: keys = {{0, {0, low, 0}}, {15, {0, low, 0}}, {50, {0, h, 0}}, {60, {0, h, 0}}}; break;
    default: return QxTrack{};
    }
    return QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, dtpose::kHips, keys);
}

// The roof's motions in poses: the break and the hold stand ready, the catch reaches out, the blow
// swings as it lands, the recoil crouches and leaps.
std::vector<dtpose::Key> St2BossRoofPose(int motion, float length) {
    switch (motion) {
    case 12: return dtpose::Grab(length);
    case 13: return dtpose::Swipe(length, 52.0f);
    case 14: return dtpose::Jump(length);
    default: return dtpose::Idle(length);
    }
}

void St2Boss(BankWriter* w) {
    int bones[kSt2BossNodes];
    // The skeleton's nodes in order, then the boss's own.
    for (int k = 0; k < kSt2BossNodes; ++k) bones[k] = k < kDtZombieSkeletonNodes ? k : 1000 + k;
    DtZombieBodySpec s;
    s.bones = bones;
    s.boneCount = kSt2BossNodes;
    s.look = kStandInLook;
    s.build = kStandInBuild;
    s.scale = kDtSt2BossScale;
    s.accessories = kSt2BossOwnNodes;
    s.accessoryCount = int(sizeof kSt2BossOwnNodes / sizeof kSt2BossOwnNodes[0]);
    w->Add(0, "QMDL", DtZombieLookBody(s));
    w->Add(0, "QCCL", DtZombieShapes(kDtSt2BossScale, kSt2BossHead));  // entry 1
    for (int e = kDtSt2BossMotionFirst; e <= kDtSt2BossMotionLast; ++e) {
        const QxTrack root = St2BossRootTrack(e);
        if (!root.keys.empty()) {
            w->Add(0, "QMOT", dtpose::Motion(kSt2BossMotionFrames[e], St2BossRoofPose(e, kSt2BossMotionFrames[e]), &root));
            continue;
        }
        QvifWriter q;
        QxWriteMotion(q, kQxMotionNode | kQxPlayClamp, 0.0f, kSt2BossMotionFrames[e], {});
        w->Add(0, "QMOT", q.Finish());
    }
    w->Add(0, "QTEX", DtZombieTextures({kStandInLook}));
    w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}

}  // namespace

void DtBossContent(int bank, BankWriter* w) {
    if (bank == kDtSt3CameraBank) DtSt3CameraContent(w);
    if (bank == kDtSt3BossBank) {
        DtSt3BossContent(w);
        return;
    }
    if (bank == kDtSt4BossBank) DtSt4BossContent(w);
    if (bank == kDtSt5BossBank) DtSt5BossContent(w);
    if (bank == kDtSt5CameraBank) DtSt5CameraContent(w);
    if (bank == kDtSt6BossBank) DtSt6BossContent(w);
    if (bank == kDtSt2BossGaugeBank) DtSt2BossGaugeContent(w);
    if (bank == kDtSt2BossBank) {
        St2Boss(w);
        return;
    }
    if (bank != kDtSt1BossBank) return;
    // Objects 0-6 are the boss's cloth pieces, the body with their hanging nodes at 7.
    DtClothPieces(w);
    w->Add(0, "QMDL", DtSt1BossBody(kStandInLook, kStandInBuild, kDtSt1BossScale));
    // Entry 8: the head's sphere on the head's centre, node 111, the weak spot.
    w->Add(0, "QCCL", DtZombieShapes(kDtSt1BossScale, kDtSt1BossWeakNode));
    // Entries 9-11: the zombies' sway in place (it turns the joints only, so it fits any size).
    for (int e = 9; e < kDtSt1BossMotionFirst; ++e) w->Add(0, "QMOT", DtZombieMotion193(kDtMotionWait));
    // The boss's own motions, each as long as the camera frames its scripts wait on in it: the
    // grabs reach out, the rest sway.
    for (int e = kDtSt1BossMotionFirst; e <= kDtSt1BossMotionLast; ++e) {
        const float length = kSt1BossMotionFrames[e - kDtSt1BossMotionFirst];
        const bool grab = e == 17 || e == 18 || e == 22 || e == 23 || e == 27 || e == 28;
        const QxTrack hips = St1BossRootTrack(e);
        w->Add(0, "QMOT", dtpose::Motion(length, grab ? dtpose::Grab(length) : dtpose::Idle(length),
                                         hips.keys.empty() ? nullptr : &hips));
    }
    w->Add(0, "QTEX", DtZombieTextures({kStandInLook}));
    for (int i = 0; i <= kDtSt1BossObject; ++i) w->Add(0, "QTTB", QxWriteTextureTable({0, 1}));
}
