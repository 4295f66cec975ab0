// The player manager's HUD: the common and stage crops, the hold display with its skip
// prompt, the struggle display of a catch or push-down (whose appearing sets gaugeReady), and
// the lynch display.
#include "game/camera/env_mgr.h"
#include "game/combat/player_hud.h"
#include "game/combat/player_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/core/pause_mgr.h"

namespace {

// Element order within the hold and struggle displays.
enum { kH0, kH1, kH2, kH3 };
// In the struggle set kS0 is the screen-edge hands, kS1 the gauge, kS2 its frame and kS3 the hint.
enum { kS0, kS1, kS2, kS3 };
// Both tables run parallel to the el list in SprInit: four hold elements, four struggle elements,
// then the lynch one. A change of order in one needs the same change in the other two.
const int kMgrScene[9] = {17, 25, 26, 35, 39, 40, 41, 42, 38};
const int kMgrDraw[9] = {kHudDrawFront, kHudDrawBack, kHudDrawBack, kHudDrawBack, kHudDrawFront,
                         kHudDrawBack,  kHudDrawFront, kHudDrawFront, kHudDrawFront};

// The screen-edge hands of a catch type's hand bits (0x100 to 0x700, else the default).
int HandBank(int catchType) {
    static const int kHands[8][2] = {{2, 19}, {4, 21}, {6, 23}, {8, 25}, {10, 27}, {12, 29}, {14, 31}, {0, 17}};
    const int* h = kHands[(catchType >> 8) & 7];
    return HudBank(h[0], h[1]);
}

// The job queue can fill or empty during a hold, so the answer may change while the display is up;
// SprMain asks again on each step.
bool SkipShown(int holdSkip) { return holdSkip && JobMgr_GetNumQueuedJob() == 0; }

}  // namespace

// Without the common crops hud stays null, and the other display methods then do nothing beyond
// setting gaugeReady where a struggle needs it.
void CPlayerMgr::SprInit() {
    SprRelease();
    CCsTextureCrops* crops = CsNewTextureCrops(kHudBank, kHudCropsEntry, kHudTextureEntry);
    if (!crops) return;
    hud = new CPlayerMgrHud();
    hud->crops = crops;
    HudElement* el[9] = {&hud->hold[0],     &hud->hold[1],     &hud->hold[2],     &hud->hold[3], &hud->struggle[0],
                         &hud->struggle[1], &hud->struggle[2], &hud->struggle[3], &hud->lynch};
    int made = 0;
    for (int i = 0; i < 9; ++i) {
        hud->scenes[i] = HudScene(kMgrScene[i]);
        el[i]->Init(crops, hud->scenes[i], kMgrDraw[i], false);
        made += hud->scenes[i] != nullptr;
    }
    // One missing scene, say 8 of 9 made, leaves ready unset. Struggles then skip their display,
    // while hold and lynch test only hud and still play.
    hud->ready = made == 9;
}

// The HUD owns its scenes and both crop sets. Deleting null does nothing, so missing scenes or
// absent stage crops need no test.
void CPlayerMgr::SprRelease() {
    if (!hud) return;
    for (ZeroZedozo::CScene* s : hud->scenes) delete s;
    delete hud->crops;
    delete hud->stageCrops;
    delete hud;
    hud = nullptr;
}

// Both players must exist once there is a HUD. They share the bank but each gets its own entry,
// and the previous stage's data goes first.
void CPlayerMgr::SetStageSpriteData(int bank, int cropsEntry, int textureEntry, int entry0, int entry1) {
    if (!hud) return;
    ReleaseStageSpriteData();
    hud->stageCrops = CsNewTextureCrops(bank, cropsEntry, textureEntry);
    players[0]->SetStageSpriteData(bank, entry0);
    players[1]->SetStageSpriteData(bank, entry1);
}

// The players let go of their stage data before the crops are deleted. The pointer is cleared so
// that a second release, or SprRelease, doesn't delete them again.
void CPlayerMgr::ReleaseStageSpriteData() {
    if (!hud) return;
    for (CPlayer* p : players) p->ReleaseStageSpriteData();
    delete hud->stageCrops;
    hud->stageCrops = nullptr;
}

CCsTextureCrops* CPlayerMgr::TextureCrops(int kind) const {
    if (!hud) return nullptr;
    return kind == 0 ? hud->crops : hud->stageCrops;
}

void CPlayerMgr::SprHold(int on) {
    if (!hud) return;
    HudElement* h = hud->hold;
    if (on) {
        h[kH0].Play(HudBank(0, 2), -1.0f);
        h[kH1].Play(HudBank(0, 3), 0.0f, HudBank(1, 4));
        h[kH2].Play(HudBank(0, 3), 0.0f, HudBank(1, 4));
        // Remembers which prompt is playing, so that SprMain switches only on a change and the
        // leaving branch picks the closing bank that matches.
        hud->skipActive = SkipShown(holdSkip);
        if (hud->skipActive)
            h[kH3].Play(HudBank(3, 9), 0.0f, HudBank(4, 10));
        else
            h[kH3].Play(HudBank(0, 6), 0.0f, HudBank(1, 7));
        hud->holdOn = 1;
        hud->holdLeaving = 0;
        return;
    }
    if (!hud->holdOn) return;
    h[kH0].Play(HudBank(1, 3));
    h[kH1].Play(HudBank(2, 5));
    h[kH2].Play(HudBank(2, 5));
    h[kH3].Play(hud->skipActive ? HudBank(5, 11) : HudBank(2, 8));
    // holdOn stays set so that the closing banks are still stepped and drawn; SprMain clears both
    // flags when kH0 has ended.
    hud->holdLeaving = 1;
}

void CPlayerMgr::SetShakeSprite() {
    // Without the display the gauge is ready at once: the struggle must not wait on it.
    if (!hud || !hud->ready) {
        gaugeReady = 1;
        return;
    }
    // catchType and pushedDown must already describe the new catch, since they choose the hands
    // and the struggle kind.
    const int hand = HandBank(catchType);
    hud->struggle[kS0].Play(hand, 0.0f, hand + 1);
    StruggleStart(pushedDown ? 2 : 1);
}

void CPlayerMgr::SprSwingRate() {
    if (!hud || !hud->ready) {
        gaugeReady = 1;
        return;
    }
    // Starts the gauge display of a catch without playing the hands.
    StruggleStart(1);
}

// Expects hud to exist; both callers in this class test it first. Clearing struggleEnding lets a
// new struggle take over from one that is still closing.
void CPlayerMgr::StruggleStart(int kind) {
    HudElement* s = hud->struggle;
    const bool pushed = kind == 2;
    s[kS2].Play(pushed ? HudBank(4, 13) : HudBank(0, 9), 0.0f, pushed ? HudBank(5, 14) : HudBank(1, 10));
    s[kS3].Play(pushed ? HudBank(3, 9) : HudBank(0, 6), 0.0f, -1, true);
    // The gauge gets only its appearing bank here. SprMain moves it on to the meter bank itself,
    // because that moment also sets gaugeReady.
    s[kS1].Play(pushed ? HudBank(4, 13) : HudBank(0, 9));
    hud->struggleKind = kind;
    hud->struggleOn = 1;
    hud->struggleEnding = 0;
}

// Reads the gauge as the struggle left it, so call this before the gauge is reset. Ending stage 1
// still has a closing bank to play in SprMain; stage 2 only waits for the hands to finish.
void CPlayerMgr::SprStruggleEnd(int pushDown, int escaped) {
    if (!hud || !hud->struggleOn) return;
    HudElement* s = hud->struggle;
    if (pushDown) {
        const int bank = escaped ? HudBank(6, 15) : HudBank(7, 16);
        s[kS1].Play(bank);
        s[kS2].Play(bank, 0.0f, HudBank(8, 17));
        hud->struggleEnding = 1;
    } else if (gauge > 0.0f) {
        // With some gauge left the middle bank is skipped and the closing starts at once.
        s[kS1].Play(HudBank(3, 12));
        s[kS2].Play(HudBank(3, 12));
        s[kS0].Play(HudBank(16, 33));
        hud->struggleEnding = 2;
    } else {
        s[kS1].Play(HudBank(2, 11));
        s[kS2].Play(HudBank(2, 11), 0.0f, HudBank(3, 12));
        hud->struggleEnding = 1;
    }
}

// State 0 drops the display at once, 2 starts it and 3 plays it out if it is up. Other values
// leave it as it is.
void CPlayerMgr::SprLynch(int state) {
    if (!hud) return;
    if (state == 0) {
        hud->lynchOn = 0;
    } else if (state == 2) {
        hud->lynch.Play(HudBank(3, 10), 0.0f, HudBank(4, 11));
        hud->lynchOn = 1;
    } else if (state == 3 && hud->lynchOn) {
        hud->lynch.Play(HudBank(5, 12));
    }
}

void CPlayerMgr::SprMain() {
    // A pause level of 2 or more freezes every display, and with them the moment gaugeReady is
    // set.
    if (!hud || g_CPauseMgr.Level() >= 2) return;
    const float step = FrameRateMgr_GetDiffByVcntf();
    if (hud->holdOn) {
        HudElement* h = hud->hold;
        if (!hud->holdLeaving && hud->skipActive != int(SkipShown(holdSkip))) {
            hud->skipActive = SkipShown(holdSkip);
            if (hud->skipActive)
                h[kH3].Play(HudBank(3, 9), 0.0f, HudBank(4, 10));
            else
                h[kH3].Play(HudBank(0, 6), 0.0f, HudBank(1, 7));
        }
        for (int i = 0; i < 4; ++i) h[i].Step(step);
        // kH0 alone decides when the hold display goes, whatever the other three are still
        // playing.
        if (hud->holdLeaving && h[kH0].Ended()) hud->holdOn = hud->holdLeaving = 0;
    }
    if (hud->struggleOn) {
        HudElement* s = hud->struggle;
        const int kind = hud->struggleKind;
        const int appear = kind == 2 ? HudBank(4, 13) : HudBank(0, 9);
        const int meter = kind == 2 ? HudBank(5, 14) : HudBank(1, 10);
        // The gauge bank follows the gauge, not the clock.
        for (int i = 0; i < 4; ++i)
            if (i != kS1 || s[kS1].Bank() != meter || hud->struggleEnding) s[i].Step(step);
        if (!hud->struggleEnding) {
            if (s[kS1].Bank() == appear && s[kS1].Ended()) {
                gaugeReady = 1;
                // From here the frame is set by hand: with gaugeMax 40 and gauge 30 it stands at a
                // quarter of EndFrame, and at gauge 0 on the end frame.
                s[kS1].Play(meter);
            }
            // The gauge bank stands at the part of the gauge shaken off.
            if (s[kS1].Bank() == meter && gaugeMax > 0.0f)
                s[kS1].SetFrame((1.0f - gauge / gaugeMax) * s[kS1].EndFrame());
            if (catchTime > 0.0f) {
                // The hint changes in the last third of the time: with catchTime 6, once
                // catchTimeLeft falls below 2.
                const bool late = catchTimeLeft < catchTime / 3.0f;
                const int hint = kind == 2 ? (late ? HudBank(4, 10) : HudBank(3, 9)) : (late ? HudBank(1, 7) : HudBank(0, 6));
                // Playing it only on a change keeps the hint from restarting on each step.
                if (s[kS3].Bank() != hint) s[kS3].Play(hint, 0.0f, -1, true);
            }
        } else if (hud->struggleEnding == 1 && s[kS1].Ended()) {
            // The bank that just ended tells which ending this is: HudBank(2, 11) comes from a
            // catch with an empty gauge, anything else from a push-down.
            const int last = s[kS1].Bank() == HudBank(2, 11) ? HudBank(3, 12) : HudBank(8, 17);
            s[kS1].Play(last);
            s[kS0].Play(HudBank(16, 33));
            hud->struggleEnding = 2;
        } else if (hud->struggleEnding == 2 && s[kS0].Ended()) {
            hud->struggleOn = 0;
            hud->struggleKind = 0;
            hud->struggleEnding = 0;
        }
    }
    if (hud->lynchOn) {
        hud->lynch.Step(step);
        // The bank is checked too, because the end of the appearing bank must not take the display
        // away.
        if (hud->lynch.Bank() == HudBank(5, 12) && hud->lynch.Ended()) hud->lynchOn = 0;
    }
}

void CPlayerMgr::Draw() {
    if (!hud || !EnvMgr_SetEnv(kEnvSprite)) return;
    if (hud->holdOn) {
        // Each player's hold element is drawn only if that player passes the mode check, though
        // both are always stepped.
        if (players[0]->CheckPlayerGameMode(0)) hud->hold[kH1].Draw();
        if (players[1]->CheckPlayerGameMode(0)) hud->hold[kH2].Draw();
        hud->hold[kH3].Draw();
        hud->hold[kH0].Draw();
    }
    if (hud->struggleOn) {
        hud->struggle[kS1].Draw();
        hud->struggle[kS2].Draw();
        if (hud->struggleKind) hud->struggle[kS3].Draw();
        hud->struggle[kS0].Draw();
    }
    if (hud->lynchOn) hud->lynch.Draw();
}

CCsTextureCrops* PlMgr_GetTextureCropsPtr(int kind) { return pPlayerMgr ? pPlayerMgr->TextureCrops(kind) : nullptr; }
CCsTextureCrops* PlMgr_GetSpriteCrops() { return PlMgr_GetTextureCropsPtr(0); }
// Without a manager the request is dropped, not kept for later.
void PlMgr_SetStageSpriteData(int bank, int cropsEntry, int textureEntry, int entry0, int entry1) {
    if (pPlayerMgr) pPlayerMgr->SetStageSpriteData(bank, cropsEntry, textureEntry, entry0, entry1);
}
void PlMgr_ReleaseStageSpriteData() {
    if (pPlayerMgr) pPlayerMgr->ReleaseStageSpriteData();
}
