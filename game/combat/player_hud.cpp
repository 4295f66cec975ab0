// The players' HUD elements: life, stock, gun state, reload prompt, continue countdown, score
// digits, the damage overlays and the pop-ups.
#include "game/combat/player_hud.h"

#include <cstdio>
#include <initializer_list>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/combat/player.h"
#include "game/combat/player_damage.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/director/game_mgr.h"
#include "game/director/mode_ctrl.h"
#include "game/core/pause_mgr.h"


namespace {

// Builds and drives a player's on-screen display from animation banks chosen by screen ratio.
// SprInit loads the scenes and hands them to two sorts of element: HudElement, stepped by SprMain
// and drawn by SprDraw, and CPlayerSprite, a task that runs and draws itself. The other Spr
// methods react to game events by choosing a bank, and they do nothing while the player has no
// hud. The scenes belong to the hud and the elements only borrow them, so an element must let go
// of a scene before it is deleted.
constexpr int kMainModeGame = 8;
constexpr int kLifeBanks = 10, kStockBanks = 6, kHeadshots = 6;
// In the two-row tables the first index is Wide(): row 0 for 4:3, row 1 for wide. The second is
// the life count, so 3 lives take bank 20 or 2; 0 and 1 share a bank.
const int LifeLiveAnimBankTbl[2][kLifeBanks] = {{18, 18, 19, 20, 21, 22, 23, 24, 25, 26}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}};
const int LifeDieAnimBankTbl[2][kLifeBanks] = {{35, 34, 33, 32, 31, 30, 29, 28, 27, 27},
                                               {17, 16, 15, 14, 13, 12, 11, 10, 9, 9}};
// Banks fall as the stock rises: 5 sub-weapons take bank 6 in 4:3 and bank 0 in wide, none takes
// 11 or 5.
const int SWAnimBankTbl[2][kStockBanks] = {{11, 10, 9, 8, 7, 6}, {5, 4, 3, 2, 1, 0}};
const int HeadshotTable[kHeadshots] = {0, 0, 0, 1, 2, 3};
const int HeadshotTable_VGA[kHeadshots] = {4, 4, 4, 5, 6, 7};
// Scenes of player 0 / player 1 in the order of CPlayerHud's scene slots.
const int kSceneEntry[CPlayerHud::kScenes][2] = {{27, 28}, {21, 22}, {29, 32}, {31, 34}, {19, 20}, {36, 37},
                                                 {30, 33}, {23, 24}, {11, 12}, {9, 10},  {15, 16}, {13, 14}};
// The countdown's full length in the units of continueTimer; SprMain turns the share used up into
// a frame.
constexpr float kContinueTime = 900.0f;
constexpr float kDigitApart[2] = {13.0f, 22.0f};
// Indexed by Wide(). These are the banks that kind 19 has in the damage tables, for one player and
// for two.
constexpr int kOverlayBSingle[2] = {50, 16}, kOverlayBTwo[2] = {67, 33};

int Wide() { return HudWide() ? 1 : 0; }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
bool Blocked() { return PlMgr_IsCatched() || PlMgr_IsPushDowned() || PlMgr_IsThrowShotDisable(); }

}  // namespace

bool HudWide() { return ConfigMgr_GetScreenRatio() == 2; }

ZeroZedozo::CScene* HudScene(int entry) { return CsNewScene(kHudBank, entry); }

// ---- HudElement -----------------------------------------------------------------------------

void HudElement::Init(CCsTextureCrops* crops, ZeroZedozo::CScene* scene, int priority, bool loop) {
    m_scene = scene;
    m_shown = false;
    // Without a scene the player is left uninitialised, which is why Play, Ended, Step and Draw
    // test m_scene first.
    if (scene) m_player.Initialize(crops, scene, loop ? 1 : 0, 1.0f, priority);
}

void HudElement::Play(int bank, float frame, int next, bool loop) {
    if (!m_scene) return;
    // A bank still queued by an earlier Play would otherwise follow the new one.
    m_player.CancelNextAnimBank();
    m_player.SetAnimBankNo(bank);
    m_player.SetLoop(loop);
    // EndFrame belongs to the current bank, so the bank must be set first. A negative frame on a
    // bank that ends at 30 starts at 29, which skips its animation.
    m_player.SetFrame(frame < 0.0f ? EndFrame() - 1.0f : frame);
    if (next >= 0) m_player.SetNextAnimBank(next);
    m_shown = true;
}

bool HudElement::Ended() const {
    return m_scene && m_player.GetNextAnimBank() < 0 && !m_player.IsLoop() && m_player.GetFrame() >= EndFrame();
}

void HudElement::Step(float) {
    if (m_scene && m_shown) m_player.NextFrameSkip(1.0f);
}

void HudElement::Draw(float left) {
    if (!m_scene || !m_shown) return;
    // Several elements may share one scene, as the seven digits do, so the scene is calculated
    // anew for each just before it is drawn.
    m_player.CalcScene(true);
    if (left == 0.0f) {
        m_player.Draw(nullptr);
        return;
    }
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    // Element 12 is the x translation, so the negative value moves the picture left.
    m.m[12] = -left;
    m_player.Draw(&m);
}

// ---- CPlayerSprite ------------------------------------------------------------------------

CPlayerSprite::CPlayerSprite(MlTask* parent, CPlayer* o, ZeroZedozo::CScene* s, int param)
    : MlTask(parent), owner(o), crops(PlMgr_GetTextureCropsPtr(0)), scene(s), drawParam(param) {}

void CPlayerSprite::SetAnim(int bank) {
    if (!scene || !crops) return;
    // The player takes up crops and scene only here, so SetTextureKind and SetScene must come
    // before SetAnim to have any effect. Without either the sprite stays as it was.
    player.Initialize(crops, scene, 0, 1.0f, drawParam);
    player.SetAnimBankNo(bank);
    player.SetFrame(0.0f);
    hidden = 0;
}

void CPlayerSprite::SetScene(ZeroZedozo::CScene* s) {
    scene = s;
    // Hidden until the next SetAnim, because the player is still set up on the former scene.
    hidden = 1;
}

void CPlayerSprite::SetTextureKind(int kind) { crops = PlMgr_GetTextureCropsPtr(kind); }

void CPlayerSprite::Main() {
    // Sprites keep running at pause levels 1 and 2 and stand still from level 3.
    if (hidden || g_CPauseMgr.Level() > 2) return;
    player.NextFrameSkip(1.0f);
    if (player.GetFrame() >= player.GetEndFrame()) hidden = 1;
}

void CPlayerSprite::Draw() {
    if (hidden || !owner || !(owner->mode == kPlPlay || owner->mode == kPlCont || owner->mode == kPlGameOver)) return;
    if (!EnvMgr_SetEnv(kEnvSprite)) return;
    player.CalcScene(true);
    player.Draw(nullptr);
}

// ---- CPlayer's HUD --------------------------------------------------------------------------

void CPlayer::SprInit() {
    SprRelease();
    CCsTextureCrops* crops = PlMgr_GetTextureCropsPtr(0);
    // Without the common crops there is no hud at all, and the other Spr methods then return at
    // once.
    if (!crops) return;
    hud = new CPlayerHud();
    const int p = index & 1;
    for (int s = 0; s < CPlayerHud::kScenes; ++s) hud->scenes[s] = HudScene(kSceneEntry[s][p]);
    ZeroZedozo::CScene** sc = hud->scenes;
    hud->life.Init(crops, sc[CPlayerHud::kLife], kHudDrawFront, true);
    hud->stock.Init(crops, sc[CPlayerHud::kStock], kHudDrawFront, false);
    hud->gun.Init(crops, sc[CPlayerHud::kGun], kHudDrawBack, false);
    hud->reload.Init(crops, sc[CPlayerHud::kReload], kHudDrawFront, false);
    hud->cont.Init(crops, sc[CPlayerHud::kCont], kHudDrawFront, false);
    for (HudElement& d : hud->digits) d.Init(crops, sc[CPlayerHud::kDigits], kHudDrawFront, false);
    hud->overlayA = new CPlayerSprite(this, this, sc[CPlayerHud::kDamageA], kHudDrawFront);
    // Overlay B keeps this scene and the common crops, while SprDamage may switch overlay A to the
    // stage's.
    hud->overlayB = new CPlayerSprite(this, this, sc[CPlayerHud::kDamageA], kHudDrawBack);
    hud->headshot = new CPlayerSprite(this, this, sc[CPlayerHud::kHeadshot], kHudDrawFront);
    hud->pickup = new CPlayerSprite(this, this, sc[CPlayerHud::kPopLife], kHudDrawFront);
    hud->bonus = new CPlayerSprite(this, this, sc[CPlayerHud::kPopBonus], kHudDrawFront);
    hud->gun.Play(HudBank(0, 3));
    SprLife(0);
    SprStock(0);
}

void CPlayer::SprRelease() {
    // The sprites are tasks, so they are killed and not deleted; the scenes they borrow go after
    // them.
    if (!hud) return;
    for (CPlayerSprite* s : {hud->overlayA, hud->overlayB, hud->headshot, hud->pickup, hud->bonus})
        if (s) s->Kill();
    for (ZeroZedozo::CScene* s : hud->scenes) delete s;
    delete hud->damageB;
    delete hud;
    hud = nullptr;
}

void CPlayer::SetStageSpriteData(int bank, int entry) {
    if (!hud) return;
    ReleaseStageSpriteData();
    hud->damageB = CsNewScene(bank, entry);
}

void CPlayer::ReleaseStageSpriteData() {
    if (!hud) return;
    // An overlay still on the stage's scene must drop it before the delete. It also becomes
    // hidden, and SetAnim leaves it so until SprDamage gives it another scene.
    for (CPlayerSprite* s : {hud->overlayA, hud->overlayB})
        if (s->scene == hud->damageB && s->scene) s->SetScene(nullptr);
    delete hud->damageB;
    hud->damageB = nullptr;
}

void CPlayer::SprLife(int damaged) {
    // Lives above the table show nothing new.
    if (!hud || life < 0 || life >= kLifeBanks) return;
    const int w = Wide();
    // Life must already hold its new value. Losing a life down to 2 on the wide screen plays bank
    // 15 and then bank 1.
    if (damaged)
        hud->life.Play(LifeDieAnimBankTbl[w][life], 0.0f, LifeLiveAnimBankTbl[w][life]);
    else
        hud->life.Play(LifeLiveAnimBankTbl[w][life], 0.0f, -1, true);
}

void CPlayer::SprStock(int afterThrow) {
    if (!hud || subWeapons < 0 || subWeapons >= kStockBanks) return;
    // After a throw the change plays from its start; otherwise the display jumps nearly to the end
    // and just shows the count.
    hud->stock.Play(SWAnimBankTbl[Wide()][subWeapons], afterThrow ? 0.0f : -1.0f);
}

void CPlayer::SprReloadPrompt() {
    if (hud) hud->reload.Play(HudBank(0, 3), 0.0f, HudBank(1, 4));
}

void CPlayer::SprContinue(int start) {
    if (!hud) return;
    if (start) {
        hud->cont.Play(HudBank(0, 3));
        hud->contState = 1;
    } else if (hud->contState == 1) {
        hud->cont.Play(HudBank(1, 4), 0.0f, HudBank(2, 5));
        hud->contState = 2;
    }
}

void CPlayer::SprDamage(int kind, int both) {
    if (!hud) return;
    // The last hit's pictures go first, so that a kind without a row leaves none of them standing.
    hud->overlayA->hidden = hud->overlayB->hidden = 1;
    // Kinds outside the table show nothing.
    const PdsSRow* row = PdsPictureRow(kind, Wide());
    if (!row) return;
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : index;
    const bool two = now == 2;
    CPlayerSprite* a = hud->overlayA;
    a->SetTextureKind(row->texture);
    // Crops and scene must come from the same source. If the stage gave no scene, SetAnim refuses
    // and overlay A stays hidden.
    a->SetScene(row->texture == 0 ? hud->scenes[CPlayerHud::kDamageA] : hud->damageB);
    // For kind 0 on the wide screen a lone player gets bank 4, and with two players the one hit
    // gets bank 21. A hit on both shows bank 4 on player 0 and nothing on player 1's overlay A.
    if (!two)
        a->SetAnim(row->single);
    else if (both)
        // Damage to both shows one picture, on player 0.
        (index & 1) == 0 ? a->SetAnim(row->single) : void();
    else
        a->SetAnim((index & 1) == 0 ? row->bank0 : row->bank1);
    const int w = Wide();
    // Overlay B plays for each kind in the table, also for player 1 when the hit was on both.
    hud->overlayB->SetAnim(two ? kOverlayBTwo[w] : kOverlayBSingle[w]);
}

void CPlayer::SprHideOverlays() {
    if (hud) hud->overlayA->hidden = hud->overlayB->hidden = 1;
}

void CPlayer::SprHidePopups() {
    if (!hud) return;
    for (CPlayerSprite* s : {hud->headshot, hud->pickup, hud->bonus}) s->hidden = 1;
}

void CPlayer::SprPopup(int kind, int bankWide, int bank43, int extra) {
    if (!hud) return;
    static const int kScene[3] = {CPlayerHud::kPopLife, CPlayerHud::kPopStock, CPlayerHud::kPopItem};
    // The check also guards the index into kScene.
    if (kind < kPopLife || kind > kPopItem) return;
    hud->pickup->SetScene(hud->scenes[kScene[kind]]);
    hud->pickup->SetAnim(HudBank(bankWide, bank43));
    // Only items touch the bonus sprite. The figure's bank is extra - 2 in wide and extra + 17 in
    // 4:3, so 5 takes bank 3 or 22.
    if (kind != kPopItem) return;
    // A bonus figure only for 2 to 20.
    if (extra >= 2 && extra <= 20)
        hud->bonus->SetAnim(HudBank(extra - 2, extra + 17));
    else
        hud->bonus->hidden = 1;
}

void CPlayer::SprHeadshot(int n) {
    if (!hud) return;
    // Only 1 to 5 have a picture; 3 takes bank 1 in wide and 5 in 4:3. Other counts hide the one
    // on show.
    if (n <= 0 || n >= kHeadshots) {
        hud->headshot->hidden = 1;
        return;
    }
    hud->headshot->SetAnim(HudWide() ? HeadshotTable[n] : HeadshotTable_VGA[n]);
}

void CPlayer::SprMain() {
    if (!hud) return;
    const float step = Step();
    const int w = Wide();
    // The gun is taken while caught, pushed down or unable to shoot, and given back.
    const int free = HudBank(0, 3), blocked = HudBank(1, 4), released = HudBank(2, 5);
    if (Blocked()) {
        // The test of the current bank keeps the blocked animation from starting again on each
        // frame.
        if (hud->gun.Bank() == free || hud->gun.Bank() == released) hud->gun.Play(blocked);
    } else if (hud->gun.Bank() == blocked) {
        hud->gun.Play(released);
    }
    hud->life.Step(step);
    hud->stock.Step(step);
    hud->gun.Step(step);
    // The prompt advances only while it is visible, so it goes on from the same frame after an
    // interruption.
    if (ReloadPromptShown()) hud->reload.Step(step);
    if (hud->contState == 1) {
        // The timer sets the frame directly: 900 left gives frame 0, 450 the middle of the bank
        // and 0 its end.
        hud->cont.SetFrame((1.0f - continueTimer / kContinueTime) * hud->cont.EndFrame());
    } else if (hud->contState == 2) {
        hud->cont.Step(step);
        if (hud->cont.Bank() == HudBank(2, 5) && hud->cont.Ended()) {
            hud->cont.Hide();
            hud->contState = 0;
        }
    }
    // The hidden score display: the stages' total so far, seven digits.
    if (g_TipFlag && GetMainMode() == kMainModeGame) {
        int total = 0;
        for (int s = 0; s <= Stage(); ++s) total += stats[0][s];
        if (total > kPlScoreMax) total = kPlScoreMax;
        char text[12];
        snprintf(text, sizeof text, "%07d", total);
        bool lead = true;
        for (int i = 0; i < kHudDigits; ++i) {
            const int d = text[i] - '0';
            // Zeros before the first other digit use a bank set of their own, but the last digit
            // never counts as leading, so a total of 0 still ends in a normal 0. On the wide
            // screen 0001200 gives banks 10, 10, 10, 1, 2, 0, 0.
            lead = lead && d == 0 && i < kHudDigits - 1;
            hud->digits[i].Play(lead ? (w ? 10 : 30) + d : (w ? 0 : 20) + d);
        }
    } else {
        for (HudElement& d : hud->digits) d.Hide();
    }
}

bool CPlayer::ReloadPromptShown() const {
    // SprMain and SprDraw both ask here, so the prompt moves exactly when it may be seen.
    return hud && rounds <= 0 && !(reloadTimer > 0.0f) && mode == kPlPlay && !Blocked();
}

void CPlayer::SprDraw() {
    if (!hud) return;
    if ((mode == kPlPlay || mode == kPlResult) && EnvMgr_SetEnv(kEnvSprite)) {
        hud->life.Draw();
        hud->stock.Draw();
        hud->gun.Draw();
        if (ReloadPromptShown()) hud->reload.Draw();
        const float apart = kDigitApart[Wide()];
        // The last digit stays in place and each one before it moves further left; the first moves
        // by 6 * 22 = 132 units in wide and 78 in 4:3.
        for (int i = kHudDigits - 1; i >= 0; --i) hud->digits[i].Draw(apart * float(kHudDigits - 1 - i));
    }
    if ((mode == kPlCont || mode == kPlWait) && EnvMgr_SetEnv(kEnvUI)) hud->cont.Draw();
}
