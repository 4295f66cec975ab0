// The credit manager.
#include "game/director/credit_mgr.h"

#include <cstring>

#include "board/am_credit.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_arcade.h"
#include "framework/zv_timer.h"
#include "game/camera/env_mgr.h"
#include "game/combat/gun_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_mgr.h"
#include "game/core/upper_links.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/core/jvs_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "renderer/qb_env.h"

// Turns the cabinet's credits into coin sounds, mode changes, start requests, lamp output and
// on-screen notices. ExecServer compares the credit strings with the last ones seen and raises
// changed; Main uses that flag once, informs the other managers and may ask for the title or the
// game. Main also chooses the notices and digits and steps their animation, while Draw only places
// what Main left in the display records. Apart from the lamp output, this work waits until Main
// finds JVS present and running and sets enabled.
CCreditMgr* pCreditMgr = nullptr;

namespace {

constexpr int kCostStart = 0, kCostContinue = 1;
constexpr int kStringSlots = 4;
constexpr int kShownCharacters = 6;
constexpr int kNoticeBankWide = 0, kNoticeBank = 1;
// The price is added to these, so a price of 3 selects bank 9 on a wide screen and bank 25
// otherwise.
constexpr int kCostBankWide = 8 - 2, kCostBank = 24 - 2;
constexpr int kGameMsgCredit = 5;
constexpr int kPlayerMsgCredit = 12;

bool Wide() { return ConfigMgr_GetScreenRatio() == 2; }

// Relies on the order of the mode values: 1 to 7 count, title and tutorial included, while game,
// warning and logo do not.
bool AttractMode(int m) { return m >= kModeAdvertise && m <= kModeRanking; }

const uint8_t* CreditConfig() {
    ARCADE_CONTEXT* ctx = CJvsMgr::GetArcadeContext(0);
    return ctx ? ctx->sysCredit.config : nullptr;
}

// Without the arcade context every setting reads as 0, which means shared credits and no price
// notice.
int Config(int byte) {
    const uint8_t* c = CreditConfig();
    return c ? c[byte] : 0;
}

}  // namespace

int CreditNoticeCost(int startFlag, int playerMode) {
    // Counting down to continue (8, 9) or out of the game (10, 11), a start takes the
    // continue's price.
    return startFlag || (playerMode >= 8 && playerMode <= 11) ? kCostContinue : kCostStart;
}

// Wide banks start at 0, the others at 20: '7' gives 15 or 35, '/' gives 19 or 39. A character
// that is not a digit, space or slash shows as '0'.
int CreditCharBank(char c, int wide) {
    const int base = wide ? 0 : 20;
    if (c >= '0' && c <= '9') return base + 8 + (c - '0');
    if (c == ' ') return base + 18;
    if (c == '/') return base + 19;
    return base + 8;
}

CCreditMgr::CCreditMgr(MlTask* parent)
    : MlTask(parent), enabled(0), m_startFlag(), displayReset(1), spritesBuilt(0), displayMode(kCrDisplayNone),
      crops(nullptr), scenes(), blink(0.0f), cycleWrap(0), lastString(), changed(0), changedSlot(0), lampRequest() {
    for (CreditDisplay& d : display) {
        d.shown = d.costShown = nullptr;
        d.digitCount = 0;
        d.alternate = 0;
    }
    pCreditMgr = this;
}

CCreditMgr::~CCreditMgr() {
    // The players let go of their scenes before the scenes are deleted, so none is left with a
    // dangling pointer.
    for (CreditDisplay& d : display) {
        for (CCsPlayer& p : d.notice) p.SetCsScene(nullptr);
        for (CCsPlayer& p : d.digit) p.SetCsScene(nullptr);
    }
    for (ZeroZedozo::CScene*& s : scenes) {
        delete s;
        s = nullptr;
    }
    delete crops;
    crops = nullptr;
    // Cleared only if it still points here, so destroying an old manager does not unhook a newer
    // one.
    if (pCreditMgr == this) pCreditMgr = nullptr;
}

int CCreditMgr::CheckEnoughCredit(int player, unsigned char cost) {
    return enabled && amCreditIsEnough(player, cost) ? 1 : 0;
}

int CCreditMgr::GetStartFlag(int player) const { return player == 0 || player == 1 ? m_startFlag[player] : 0; }

int CCreditMgr::ReqStartFlag(int player) {
    if (player == 0 || player == 1) m_startFlag[player] = 1;
    return 0;
}

void CCreditMgr::ExecServer() {
    ARCADE_CONTEXT* ctx = CJvsMgr::GetArcadeContext(0);
    if (!ctx) return;
    if (enabled && IsLoadDataBank(kCrCoinSoundBank) && ctx->testMode == 0) {
        const int sound = amCreditGetSound();
        if (sound == kAmCreditSoundCoin || sound == kAmCreditSoundCredit) {
            const int cue = 0 << 16 | sound;
            // The coin sound prefers resident player 0; without a valid handle it goes to the
            // rotating players of SoundMgr_SePlay.
            const int resident = SoundMgr_SeGetPlyHandleResident(0);
            if (resident >= 0)
                SoundMgr_SeStart(resident, cue, 1.0f);
            else
                SoundMgr_SePlay(cue, 1.0f);
        }
    }
    if (enabled) {
        if (ctx->sysCredit.config[kAmCreditFreePlay]) {
            // Drops a change noted before free play was switched on, so Main does not act on it.
            changed = 0;
        } else {
            // With own credits for each player all four strings are watched, otherwise only the
            // first.
            const int slots = ctx->sysCredit.config[kAmCreditOwnCredits] == 1 ? kStringSlots : 1;
            for (int slot = 0; slot < slots; ++slot) {
                const char* s = amCreditGetCreditString(slot);
                if (!s) s = "";
                if (strncmp(s, lastString[slot], sizeof lastString[slot]) == 0) continue;
                changed = 1;
                changedSlot = slot;
                strncpy(lastString[slot], s, sizeof lastString[slot] - 1);
                lastString[slot][sizeof lastString[slot] - 1] = 0;
            }
        }
    }
    // Both lamps take their phase from the same clock, so they blink in step when both are
    // requested.
    const unsigned t = unsigned(ZvTimerCountToMilli(ZvTimerGetCount()) % kCrLampPeriodMs);
    const bool on = t < unsigned(kCrLampOnMs);
    OutputPlStartLamp(lampRequest[0] && on ? 1 : 0, lampRequest[1] && on ? 1 : 0);
    // A request lasts for one server pass, so a lamp keeps blinking only while Main or
    // CreditMgr_ReqStartLampSet renews it.
    lampRequest[0] = lampRequest[1] = 0;
}

// Returns without setting spritesBuilt while the bank is not loaded, so Main tries again on its
// next call.
void CCreditMgr::BuildSprites() {
    if (!IsLoadDataBank(kCrBank)) return;
    crops = CsNewTextureCrops(kCrBank, kCrCropsEntry, kCrTextureEntry);
    for (int i = 0; i < kCrSceneEntries; ++i)
        if (i < 12 || i == 14) scenes[i] = CsNewScene(kCrBank, i);
    for (int n = 0; n < kCrDisplays; ++n) {
        // Both player displays use the same scenes, but each has its own CCsPlayer objects and so
        // its own animation state. The digits use the scene right after the notices.
        const int base = n == kCrShared ? 0 : kCrPerPlayerScenes;
        CreditDisplay& d = display[n];
        for (int e = 0; e < kCrNotices; ++e) d.notice[e].Initialize(crops, scenes[base + e], 0, 1.0f, kCsDefaultPriority);
        for (CCsPlayer& p : d.digit) p.Initialize(crops, scenes[base + kCrNotices], 0, 1.0f, kCsDefaultPriority);
    }
    spritesBuilt = 1;
    // No display mode is in force yet, so the first attract or game mode RunDisplay sees triggers
    // SetLayout.
    displayMode = kCrDisplayNone;
}

void CCreditMgr::Main() {
    if (!enabled) {
        // The call that enables the manager does nothing more; the real work starts with the next
        // one.
        if (bHaveJvs && bEnableJvs) enabled = 1;
        return;
    }
    const int mode = GetMainMode();
    if (!spritesBuilt)
        BuildSprites();
    else if (mode != kModePowerOn && mode != kModeWarning)
        RunDisplay();
    if (changed) {
        GmMgr_NotifyMessage(kGameMsgCredit);
        if (pPlayerMgr) pPlayerMgr->SendMessage(2, kPlayerMsgCredit, 0, 0);
        // The title itself is left out, so a credit added there does not restart it, and a mode
        // change already pending is not overridden.
        if (!ModeCtrl_IsChangePending() && (mode == kModeAdvertise || (mode >= kModeRatingAd && mode <= kModeRanking))) {
            ModeCtrl_SetNextMode(kModeTitle);
            displayReset = 1;
        }
        changed = 0;
    }
    if (AttractMode(mode)) {
        for (int p = 0; p < 2; ++p) {
            if (!m_startFlag[p] && amCreditGetStatus(p, kCostStart) == 2) lampRequest[p] = 1;
            // The start flag keeps a held button from asking for the game again. It stays set
            // until CreditMgr_ResetStartFlag clears it.
            if (pGunMgr && pGunMgr->input[p].startButton && !m_startFlag[p] && enabled &&
                amCreditIsEnough(p, kCostStart)) {
                m_startFlag[p] = 1;
                ModeCtrl_SetNextMode(kModeGame);
            }
        }
    }
}

// Runs on each change of display mode and picks the notice banks for the screen ratio.
// displayReset then makes RunDisplay put the animations on the reset frame.
void CCreditMgr::SetLayout() {
    const int wide = Wide();
    for (CreditDisplay& d : display) {
        d.notice[kCrInsertCoin].SetAnimBankNo(wide ? kNoticeBankWide : kNoticeBank);
        d.notice[kCrSomeCredit].SetAnimBankNo(wide ? kNoticeBankWide : kNoticeBank);
        d.notice[kCrPressStart].SetAnimBankNo(wide ? kNoticeBankWide : kNoticeBank);
        d.shown = d.costShown = nullptr;
        d.digitCount = 0;
    }
    displayReset = 1;
}

void CCreditMgr::SetDigits(CreditDisplay& d, const char* string) {
    d.digitCount = 0;
    if (!string) return;
    const int wide = Wide();
    // Stops after six characters or at the end of the string; "3/4" leaves digitCount at 3.
    for (int i = 0; i < kShownCharacters && string[i]; ++i) {
        d.digit[i].SetAnimBankNo(CreditCharBank(string[i], wide));
        d.digitCount = i + 1;
    }
}

// Status 2 shows the press-start notice alone; status 1 and anything else show a credit notice
// that may carry a price below it.
void CCreditMgr::ShowStatus(CreditDisplay& d, int player, int cost, const char* string) {
    d.shown = d.costShown = nullptr;
    SetDigits(d, string);
    if (!string) return;  // free play: nothing shown
    const int status = amCreditGetStatus(player, cost);
    d.shown = &d.notice[status == 2 ? kCrPressStart : status == 1 ? kCrSomeCredit : kCrInsertCoin];
    if (status == 2) return;
    const int wide = Wide();
    const int startCost = Config(kAmCreditCost + kCostStart), contCost = Config(kAmCreditCost + kCostContinue);
    if (cost == kCostContinue) {
        // A continue's price is the one that counts, one credit too.
        if (contCost >= 1 && contCost <= kCrLastCost) {
            d.notice[kCrContinueCost].SetAnimBankNo(contCost + (wide ? kCostBankWide : kCostBank));
            d.costShown = &d.notice[kCrContinueCost];
        }
        return;
    }
    // In the attract modes a price of one credit or less gets no notice.
    const bool startNote = startCost > 1, contNote = contCost > 1;
    // When both prices are worth showing they take turns, changing over each time the blink cycle
    // wraps.
    if (startNote && contNote && cycleWrap) d.alternate ^= 1;
    const bool showStart = startNote && (!contNote || d.alternate == 0);
    if (showStart) {
        d.notice[kCrStartCost].SetAnimBankNo(startCost + (wide ? kCostBankWide : kCostBank));
        d.costShown = &d.notice[kCrStartCost];
    } else if (contNote) {
        d.notice[kCrContinueCost].SetAnimBankNo(contCost + (wide ? kCostBankWide : kCostBank));
        d.costShown = &d.notice[kCrContinueCost];
    }
}

void CCreditMgr::RunDisplay() {
    const int mode = GetMainMode();
    // A mode that is neither attract nor game keeps the display mode already in force.
    int next = displayMode;
    if (AttractMode(mode))
        next = Config(kAmCreditOwnCredits) == 1 ? kCrDisplayPerPlayer : kCrDisplayShared;
    else if (mode == kModeGame)
        next = kCrDisplayGame;
    if (next != displayMode) {
        displayMode = next;
        SetLayout();
    }
    blink += FrameRateMgr_GetDiffByVcntf();
    cycleWrap = 0;
    if (blink >= kCrBlinkFrames) {
        blink = 0.0f;
        cycleWrap = 1;
    }
    const bool perPlayerCredits = Config(kAmCreditOwnCredits) == 1;
    // Cleared on each call, so a display that the current mode does not fill draws nothing.
    for (CreditDisplay& d : display) d.shown = d.costShown = nullptr, d.digitCount = 0;
    switch (displayMode) {
    case kCrDisplayShared:
        ShowStatus(display[kCrShared], 0, kCostStart, amCreditGetCreditString(0));
        break;
    case kCrDisplayPerPlayer:
        for (int p = 0; p < 2; ++p) ShowStatus(display[kCrPlayer1 + p], p, kCostStart, amCreditGetCreditString(p));
        break;
    case kCrDisplayGame: {
        // -1 means nobody is playing, so without the player manager both sides get a notice; 2
        // means both play and neither does.
        const int playing = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
        if (!GmMgr_CanStartPlayer()) break;
        for (int p = 0; p < 2; ++p) {
            const bool inGame = playing == 2 || playing == p;
            if (inGame) continue;
            const CPlayer* pl = pPlayerMgr ? pPlayerMgr->players[p] : nullptr;
            ShowStatus(display[kCrPlayer1 + p], p, CreditNoticeCost(m_startFlag[p], pl ? pl->mode : 0),
                       amCreditGetCreditString(perPlayerCredits ? p : 0));
        }
        break;
    }
    default: break;
    }
    for (CreditDisplay& d : display) {
        // Copied before the wrap branch clears the display's pointers, so the notices still get
        // CalcScene on that frame although Draw shows nothing.
        CCsPlayer* notices[2] = {d.shown, d.costShown};
        if (displayReset) {
            for (CCsPlayer* n : notices)
                if (n) n->SetFrame(kCrResetFrame);
            for (int i = 0; i < d.digitCount; ++i) d.digit[i].SetFrame(kCrResetFrame);
        } else if (cycleWrap) {
            d.shown = d.costShown = nullptr;
            d.digitCount = 0;
        } else {
            // Notices are set to the shared blink time, which keeps them in phase on all displays;
            // digits advance on their own.
            for (CCsPlayer* n : notices)
                if (n) n->SetFrame(blink);
            for (int i = 0; i < d.digitCount; ++i) d.digit[i].NextFrame(FrameRateMgr_GetDiffByVcntf());
        }
        for (CCsPlayer* n : notices)
            if (n) n->CalcScene(true);
        for (int i = 0; i < d.digitCount; ++i) d.digit[i].CalcScene(true);
    }
    if (displayReset) {
        // The shared time takes the reset frame too, so the next call continues from where the
        // notices were just put.
        blink = kCrResetFrame;
        displayReset = 0;
    }
}

// Stacks the three parts downwards from y: the notice, the price 1.25 cells on and the credit
// string 2.5 cells on.
void CCreditMgr::DrawDisplay(CreditDisplay& d, float x, float y, float cell) {
    KfMatrixQXGL m;
    auto at = [&](CCsPlayer* p, float px, float py) {
        KfUnitMatrix(&m);
        m.m[12] = px;
        m.m[13] = py;
        p->Draw(&m);
    };
    if (d.shown) at(d.shown, x, y);
    if (d.costShown) at(d.costShown, x, y + 1.25f * cell);
    // Centres the string on x: with three digits and a cell of 40 they stand at x - 40, x and x +
    // 40.
    const float left = x - 0.5f * cell * float(d.digitCount - 1);
    for (int i = 0; i < d.digitCount; ++i) at(&d.digit[i], left + cell * float(i), y + 2.5f * cell);
}

void CCreditMgr::Draw() {
    const int mode = GetMainMode();
    // Matches the modes in which Main skips RunDisplay, so records left from an earlier mode are
    // not drawn.
    if (!enabled || !spritesBuilt || mode == kModePowerOn || mode == kModeWarning) return;
    if (!g_EnvMgr || !g_EnvMgr->IsEnableRender(kEnvUI)) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvUI);
    if (!env) return;
    KfMatrixQXGL unit;
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    unsigned w, h;
    GetSpriteResolution(&w, &h);
    const float W = float(w), H = float(h);
    // With the string 2.5 cells below y, this start puts it one cell short of H. The player
    // displays follow the same rule at a quarter and three quarters of the width.
    DrawDisplay(display[kCrShared], W / 2.0f, H - 3.5f * kCrSharedCell, kCrSharedCell);
    DrawDisplay(display[kCrPlayer1], W / 4.0f, H - 3.5f * kCrPlayerCell, kCrPlayerCell);
    DrawDisplay(display[kCrPlayer2], 3.0f * W / 4.0f, H - 3.5f * kCrPlayerCell, kCrPlayerCell);
}

MlTask* new_CreditMgr(MlTask* parent) { return new CCreditMgr(parent); }
void CreditMgr_Init() {}
void CreditMgr_ExecServer() {
    if (pCreditMgr) pCreditMgr->ExecServer();
}
// Clearing both flags lets Main accept the start buttons again; 0 means there was no manager to
// reset.
int CreditMgr_ResetStartFlag() {
    if (!pCreditMgr) return 0;
    pCreditMgr->m_startFlag[0] = pCreditMgr->m_startFlag[1] = 0;
    return 1;
}
void CreditMgr_ReqStartLampSet(int player) {
    if (pCreditMgr && (player == 0 || player == 1)) pCreditMgr->lampRequest[player] = 1;
}
