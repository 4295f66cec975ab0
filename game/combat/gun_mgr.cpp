// The gun manager: sources, calibration, the speed sensor, recorded play and bookkeeping.
#include "game/combat/gun_mgr.h"

#include <cstring>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_math.h"
#include "framework/zv_arcade.h"
#include "framework/zv_error.h"
#include "framework/zv_pad.h"
#include "game/core/upper_links.h"
#include "game/director/demo_rec.h"
#include "game/core/game_math.h"
#include "game/director/game_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pad.h"
#include "game/core/pause_mgr.h"

// Turns the raw state of light guns, mouse and pad into one input record per player each frame.
// Main first applies a pending demo-mode request, then reads both players through MainProc, copies
// the results to records 2 and 3, and only then lets recorded or injected input replace record 0.
// That order keeps the copies showing what the devices really gave. The constructor publishes the
// task through pGunMgr, which the free functions test before use.
CGunMgr* pGunMgr = nullptr;

namespace {

constexpr int kMainModeTutorial = 5;
constexpr int kMainModeDemo = 6;
constexpr int kMainModeGame = 8;
constexpr int kTutorialSlot = 3;
constexpr float kRecordedShakeLevel = 2.0f;
constexpr float kAccelDead = 0.375f;
constexpr int kAccelRest = 32768;
// Pad buttons.
constexpr uint32_t kPadTrigger = 0x10, kPadOffScreen = 0x20, kPadWeapon = 0x80, kPadShake = 0x100,
                   kPadStart = 0x1000;
// The shake bit of the mouse's second button byte (the pressed byte).
constexpr uint8_t kMouseShake = 0x2;

unsigned ScreenWidth() {
    unsigned w = 0, h = 0;
    ConfigMgr_GetScreenSize(&w, &h);
    return w;
}
unsigned ScreenHeight() {
    unsigned w = 0, h = 0;
    ConfigMgr_GetScreenSize(&w, &h);
    return h;
}

// One axis of the calibration: 0 when it fails (off the screen). A span of 0 or less (marks
// unset or out of order) fails, so nothing is divided by it.
int AdjustAxis(uint8_t* out, uint16_t raw, uint16_t low0, uint16_t centre, uint16_t high1, unsigned size) {
    // The margin k is 32 pixels as a share of half the screen: at size 640 it is 32 / 320 = 0.1.
    // With marks 100, 500 and 900 each span becomes 400 * 1.1 = 440 and the low limit 100 - 44 =
    // 56. Raw 100 then gives 44 * 128 / 440 = 12, and raw 900 gives 400 * 128 / 440 + 128 = 244. A
    // failed axis still writes the edge value, 0 or 255.
    const float k = size ? 32.0f / (float(size) * 0.5f) : 0.0f;
    const float r = float(raw), c = float(centre);
    if (raw < centre) {
        const float span = (c - float(low0)) * (1.0f + k);
        const float low = float(low0) - k * span;
        if (!(span > 0.0f) || r < low) {
            *out = 0;
            return 0;
        }
        float v = (r - low) * 128.0f / span;
        // Just under the centre the scaled value can pass 128 (raw 499 above gives 128.9), so it
        // is held at the centre value.
        if (v > 128.0f) v = 128.0f;
        *out = uint8_t(int(v));
        return 1;
    }
    const float span = (float(high1) - c) * (1.0f + k);
    if (!(span > 0.0f) || r - c > span) {
        *out = 255;
        return 0;
    }
    float v = (r - c) * 128.0f / span + 128.0f;
    if (v > 255.0f) v = 255.0f;
    *out = uint8_t(int(v));
    return 1;
}

// Strength is the distance from rest in either direction, less a dead zone of 0.375 of full. With
// full 16000 the dead zone is 6000, so a deflection of 11000 gives 5000 / 10000 = 0.5, and 16000
// or more gives 1. A full of 0 fails the second test and returns 0 before the division.
float AccelAxis(uint16_t raw, uint16_t full) {
    const int d = raw > kAccelRest ? raw - kAccelRest : kAccelRest - raw;
    const int dead = int(float(full) * kAccelDead);
    if (d > dead && int(full) - dead > 0) return float((d < full ? d : full) - dead) / float(full - dead);
    return 0.0f;
}

uint64_t Word64(const uint8_t* p) {
    uint64_t v;
    // Copying the bytes avoids any need for the recorded seeds to be aligned to eight bytes.
    memcpy(&v, p, 8);
    return v;
}

}  // namespace

int GetAdjstGunPos(uint8_t* x, uint8_t* y, uint16_t rawX, uint16_t rawY, const GunAdjustValueType* a) {
    // Both axes are worked out before they are combined, so x and y are both written even when the
    // first one fails.
    const int okX = AdjustAxis(x, rawX, a->X0, a->XC, a->X1, ScreenWidth());
    const int okY = AdjustAxis(y, rawY, a->Y0, a->YC, a->Y1, ScreenHeight());
    return okX && okY;
}

void GetAdjstGunAccel(float* x, float* y, uint16_t rawX, uint16_t rawY, const GunAccelAdjustValueType* a) {
    *x = AccelAxis(rawX, a->x);
    *y = AccelAxis(rawY, a->y);
}

CGunMgr::CGunMgr(MlTask* parent) : MlTask(parent) {
    for (INPUT_SET& r : input) r = {};
    input[0].source = bHaveJvs ? kGunSourceJvs : kGunSourceMouse;
    input[1].source = bHaveJvs ? kGunSourceJvs : kGunSourcePad;
    padCursorX = int(ScreenWidth() / 2);
    padCursorY = int(ScreenHeight() / 2);
    pGunMgr = this;
}

CGunMgr::~CGunMgr() {
    // Clears the pointer only if it still names this task, so a manager built later stays
    // published.
    if (pGunMgr == this) pGunMgr = nullptr;
}

void CGunMgr::Init(INPUT_SET* r) {
    // The source is chosen only in the constructor; a plain clear would turn it into 0, which is
    // kGunSourceJvs.
    const int source = r->source;
    *r = {};
    r->source = source;
}

void CGunMgr::DemoModeChg() {
    if (demoModeRequest == -1) return;
    demoMode = demoModeRequest;
    // Entering any mode other than live restarts the recording at its first frame; going back to
    // live leaves the frame number alone.
    if (demoModeRequest) demoFrame = 0;
    demoModeRequest = -1;
}

void CGunMgr::ReadJvs(INPUT_SET* r, int p) {
    const JVS_NODE* node = CJvsMgr::GetNodeDataPtr(0);
    // Without a node the buttons stay released, as MainProc has just cleared them, and the
    // position keeps its last value.
    if (!node) return;
    const uint8_t first = node->sw[kJvsSwP1First + 2 * p].current, second = node->sw[kJvsSwP1Second + 2 * p].current;
    const bool sensor = (first & kJvsSwPush2) != 0;
    r->trigger = (first & kJvsSwPush1) != 0;
    r->startButton = (first & kJvsSwStart) != 0;
    r->weaponButton = (second & kJvsSwPush3) != 0;
    // The sensor switch alone marks the gun as off the screen, and the position is then not read.
    // In both off-screen cases x and y keep the last position that lay on the screen.
    bool off = sensor;
    if (!sensor) {
        const GunAdjustValueType adjust = ConfigMgr_GetGunAdjust(p);
        uint8_t x = 0, y = 0;
        if (GetAdjstGunPos(&x, &y, uint16_t(node->analog[2 * p].current), uint16_t(node->analog[2 * p + 1].current),
                           &adjust)) {
            r->x = x;
            r->y = y;
        } else {
            off = true;
        }
    }
    // The tutorial never lets a light gun read as off the screen.
    if (off && GetMainMode() != kMainModeTutorial) r->offScreen = 1;
    // Analog channels 0 to 3 hold the positions and 4 to 7 the acceleration, two per player:
    // player index 1 uses 2 and 3, then 6 and 7.
    const GunAccelAdjustValueType accel = ConfigMgr_GetGunAccelAdjust(p);
    float ax = 0, ay = 0;
    GetAdjstGunAccel(&ax, &ay, uint16_t(node->analog[4 + 2 * p].current), uint16_t(node->analog[5 + 2 * p].current),
                     &accel);
    if (ax > 0.0f || ay > 0.0f) {
        r->shake = 1;
        r->shakeLevel = ax > ay ? ax : ay;
    }
    if (ay > 0.0f) r->shakeY = 1;
}

void CGunMgr::ReadMouse(INPUT_SET* r) {
    KfVectorQXGL m;
    g_Mouse.GetPosition(&m);
    const unsigned w = ScreenWidth(), h = ScreenHeight();
    // Scaling to 65535 before the division by 256 keeps the right edge at 255 instead of wrapping
    // to 0; the middle of the screen gives 32767 / 256 = 127.
    r->x = uint8_t(w ? int(int(m.x / float(w) * 65535.0f) / 256) : 0);
    r->y = uint8_t(h ? int(int(m.y / float(h) * 65535.0f) / 256) : 0);
    r->offScreen = 0;
    const uint8_t on = g_Mouse.m_on;
    r->trigger = (on & kMouseLeft) != 0;
    // This holds the raw button bit rather than 0 or 1, so test it for nonzero only.
    r->weaponButton = on & kMouseRight;
    r->shake = r->shakeY = (g_Mouse.m_pressed & kMouseShake) != 0;
    // Start needs all three buttons held together.
    r->startButton = (on & (kMouseLeft | kMouseMiddle | kMouseRight)) == (kMouseLeft | kMouseMiddle | kMouseRight);
    if (r->shake) r->shakeLevel = 1.0f;
}

void CGunMgr::ReadPad(INPUT_SET* r) {
    ZvPad* pad = g_pPads[0];
    if (!pad) return;
    const int ax = int16_t(pad->ReadAnalogKey(0)), ay = int16_t(pad->ReadAnalogKey(1));
    // The stick moves a cursor that is kept between frames, by a quarter of its reading per call.
    // Y is negated, so a positive reading moves the cursor towards the top.
    padCursorX += ax / 4;
    padCursorY += -ay / 4;
    KfPrint(padCursorX, padCursorY, "o");
    if (ax) ZvLogPrint("x %d", ax);
    if (ay) ZvLogPrint("y %d", ay);
    const int w = int(ScreenWidth()), h = int(ScreenHeight());
    padCursorX = padCursorX < 0 ? 0 : (padCursorX > w ? w : padCursorX);
    padCursorY = padCursorY < 0 ? 0 : (padCursorY > h ? h : padCursorY);
    // The cursor may equal the width itself, which scales to 256, hence the limit of 255 below. At
    // width 640, cursor 320 gives 128.
    const unsigned x = w ? unsigned(padCursorX) * 256u / unsigned(w) : 0, y = h ? unsigned(padCursorY) * 256u / unsigned(h) : 0;
    r->x = uint8_t(x > 255 ? 255 : x);
    r->y = uint8_t(y > 255 ? 255 : y);
    const uint32_t b = uint32_t(pad->ReadKey());
    r->trigger = (b & kPadTrigger) != 0;
    r->offScreen = (b & kPadOffScreen) != 0;
    r->weaponButton = (b & kPadWeapon) != 0;
    // The pad's shake button leaves shakeY at 0, unlike the mouse's.
    if (b & kPadShake) {
        r->shake = 1;
        r->shakeLevel = 1.0f;
    }
    r->startButton = (b & kPadStart) != 0;
}

void CGunMgr::MainProc(INPUT_SET* r, uint8_t player) {
    // The old button states must be saved before the clear, since the bookkeeping below compares
    // them with the new ones. Position and shakeLevel are not cleared, so shakeLevel means
    // something only while shake is set.
    const int oldTrigger = r->trigger, oldWeapon = r->weaponButton;
    r->trigger = r->offScreen = r->weaponButton = r->shake = r->shakeY = r->startButton = 0;
    switch (r->source) {
    case kGunSourceJvs: ReadJvs(r, player); break;
    case kGunSourceMouse: ReadMouse(r); break;
    case kGunSourcePad: ReadPad(r); break;
    default: break;
    }
    if (GetMainMode() != kMainModeGame) return;
    if (!oldTrigger && r->trigger) ConfigMgr_SetBookPlGunTriggerPress(player);
    if (oldTrigger && !r->trigger) ConfigMgr_SetBookPlGunTriggerRelease(player);
    if (oldWeapon && !r->weaponButton) ConfigMgr_SetBookPlGunWeaponButtonPress(player);
    // Shake is booked on every frame that reports it, not just on the first.
    if (r->shake) ConfigMgr_SetBookPlGunShake(player);
}

void CGunMgr::Playback() {
    int slot = -1;
    const int mode = GetMainMode();
    if (mode == kMainModeTutorial)
        slot = kTutorialSlot;
    else if (mode == kMainModeDemo)
        slot = DemoMgr_GetDemoNo();
    else if (GmMgr_GetStageNo() == 0 && GmMgr_GetSceneNo() == 0)
        slot = 0;
    // Only the four slots exist: none (-1) or another number plays nothing.
    if (slot < 0 || slot >= kDemoRecSlots || !demorecbuf[slot].pos) return;
    const DEMOREC_SLOT& s = demorecbuf[slot];
    // Each frame owns 2 position bytes, 1 flag byte, 4 level bytes and 16 bytes in each seed
    // table. Frame 10 thus starts at 20, 10, 40 and 160.
    const int f = demoFrame;
    INPUT_SET& r = input[0];
    r.x = s.pos[2 * f];
    r.y = s.pos[2 * f + 1];
    const uint8_t flags = s.flags[f];
    // offScreen and startButton are not replaced here, so they still come from player 1's real
    // device.
    r.trigger = (flags & kDemoRecTrigger) != 0;
    r.shakeY = (flags & kDemoRecShakeY) != 0;
    r.weaponButton = (flags & kDemoRecWeapon) != 0;
    r.shake = (flags & kDemoRecShake) != 0;
    float level;
    memcpy(&level, s.levels + 4 * f, 4);
    // The recorded strength only decides between none and a fixed level; its size is not used.
    r.shakeLevel = level != 0.0f ? kRecordedShakeLevel : 0.0f;
    // All four random states are set again on every frame, so the random numbers cannot drift away
    // from the recording.
    KfRandomSeed(Word64(s.seedsA + 16 * f));
    KfRandomSeedI(Word64(s.seedsA + 16 * f + 8));
    Kov4RandomSeed(Word64(s.seedsB + 16 * f));
    Kov4RandomSeedI(Word64(s.seedsB + 16 * f + 8));
    // The frame number holds during a pause and at the last frame, which then repeats instead of
    // reading past the end.
    if (!g_CPauseMgr.IsPause() && demoFrame < kDemoRecFrames - 1) ++demoFrame;
}

void CGunMgr::Main() {
    DemoModeChg();
    MainProc(&input[0], 0);
    MainProc(&input[1], 1);
    input[2] = input[0];
    input[3] = input[1];
    if (demoMode == kGunDemoPlayback) Playback();
    // The whole record is copied, source included, so the injected source also picks the device
    // read for player 1 on the next frame.
    if (demoMode == kGunDemoInjected) input[0] = input[4];
}

MlTask* new_GunMgr(MlTask* parent) { return new CGunMgr(parent); }
int GunMgr_IsExist() { return pGunMgr != nullptr; }

void GunMgr_Init(uint8_t player) {
    // Only the two players have records; the effective one and its live copy are reset together.
    if (!pGunMgr || player > 1) return;
    CGunMgr::Init(&pGunMgr->input[player]);
    CGunMgr::Init(&pGunMgr->input[2 + player]);
}

JVS_NODE* GunMgr_GetJvsNodeData() { return pGunMgr ? CJvsMgr::GetNodeDataPtr(0) : nullptr; }
