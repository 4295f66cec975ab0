// The route branch chooser: its sprites, previews, countdown cues and subtitles, the players'
// aim tracking and the result handed to the event script.
#include "game/stage/branch_chooser.h"

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/camera/env_mgr.h"
#include "game/camera/light_mgr.h"
#include "game/combat/player_mgr.h"
#include "game/effects/avp_diamante.h"
#include "game/core/config_mgr.h"
#include "game/director/evt_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/resolution.h"
#include "game/core/sound_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "renderer/qb_env.h"

namespace {

// Runs the route choice as a phase machine on top of two live previews. The constructor starts two
// effect trunks from one data set and puts their render surfaces into the two picture sprites.
// While the game is not paused, Main steps the previews and then SpriteMain, which moves the
// sprite frames, acts on the phase and recalculates the scenes. Track and Select turn the players'
// aims into m_selected and m_decided, and EndChoice reads both to fix the route. The later phases
// only wait for closing animations before the event script is released.
constexpr int kEnvPreview0 = 0;
constexpr int kEnvPreview1 = 1;
// The previews run a little slower than the game.
constexpr float kPreviewRate = 0.9f;
constexpr int kCountdownRate = 4;

constexpr KfColorQXGL kAmbient = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr KfVectorQXGL kDirection = {-0.2f, 1.0f, -0.2f, 0.0f};
constexpr KfColorQXGL kColour = {1.0f, 1.0f, 1.0f, 1.0f};

struct EffectRow {
    int variation, bank, native, resource;
};
// Variations 4 and 5 share one effect. A variation with no row here uses kEffectOther, whose own
// variation number is not compared.
constexpr EffectRow kEffects[] = {{3, 134, 0, 1}, {4, 150, 2, 6}, {5, 150, 2, 6}, {6, 150, 3, 7}};
constexpr EffectRow kEffectOther = {0, 122, 6, 13};

constexpr int kSpriteBank = 61;
constexpr int kCropsEntry = 55;
constexpr int kCropsTextureEntry = 58;
// Indexed by the sprite enum, so the order must follow it: kCountdown is 2 and takes entry 47.
constexpr int kSceneEntries[kBranchSprites] = {43, 46, 47, 44, 45};

constexpr int kPriorityFrame = 7000;
constexpr int kPriorityArrow = 2000;
constexpr int kPriorityPicture = 3000;
// The chosen picture goes from 3000 to 5000, above the other picture and still below the frame's
// 7000.
constexpr int kPriorityChosen = 5000;

constexpr int kCueOpen = 0x1276A;
constexpr int kCueChoose = 0x1276B;
constexpr int kCueCount1 = 0x1276C;
constexpr int kCueCount2 = 0x1276D;
constexpr int kCueShot = 0x1276E;
constexpr int kCueTimeOut = 0x1276F;
constexpr float kCount1Frame = 500.0f;
constexpr float kCount2Frame = 800.0f;

constexpr int kRouteSide0 = 291;
constexpr int kRouteSide1 = 292;
// A render surface in the sprite's first texture replacement.
constexpr int kExchangeSurface = 2;
// The draw-queue entry of a picture that is its shootable rectangle.
constexpr int kPictureQueueEntry = 2;

bool Paused() { return g_CPauseMgr.IsPause(); }

bool Inside(const ZeroZedozo::DrawQueue* q, float x, float y) {
    if (!q) return false;
    float left = q->point[0].x, right = q->point[0].x, top = q->point[0].y, bottom = q->point[0].y;
    for (const auto& p : q->point) {
        left = p.x < left ? p.x : left, right = p.x > right ? p.x : right;
        top = p.y < top ? p.y : top, bottom = p.y > bottom ? p.y : bottom;
    }
    return x > left && x < right && y > top && y < bottom;
}

}  // namespace

CBRANCH00::CBRANCH00(MlTask* parent, SArticleCreateParam* p, CArticleBase** slot)
    : CArticleRenderTex(parent, p, slot, kRenderTexSide, kRenderTexSide, kRenderTexSide, kRenderTexSide, kRenderTexAspect,
                        kEnvPreview0, kEnvPreview1, -1),
      m_pDiamante(nullptr), m_pTrunkA(nullptr), m_pTrunkB(nullptr), m_phase(kOpening), m_pCrops(nullptr),
      m_pScene(), m_selected(-1), m_decided(0), m_cueCount(0), m_cue(), m_countdownHandle(-1), m_cueStage(0),
      m_cuesShown(0) {
    EffectRow effect = kEffectOther;
    for (const EffectRow& row : kEffects)
        if (row.variation == p->variation) effect = row;
    m_pDiamante = new CAvpDiamante(1);
    m_pDiamante->Load(effect.bank, effect.native, effect.resource);
    m_pTrunkA = CTrunk::StartOn(m_pDiamante, 0);
    m_pTrunkB = CTrunk::StartOn(m_pDiamante, 0);
    if (m_pTrunkA) m_pTrunkA->StartBranch(0, 1);
    if (m_pTrunkB) m_pTrunkB->StartBranch(1, 1);
    // The sprites must be set up before the loop below, which registers the preview surfaces in
    // the picture players.
    SpriteInit();
    for (int side = 0; side < 2; ++side)
        if (QbTextureSurface* s = EnvMgr_GetRenderTex(side == 0 ? kEnvPreview0 : kEnvPreview1))
            m_player[kPicture0 + side].RegistTextureExchange(0, kExchangeSurface, s, 1, 0);
    m_lights.Make(kAmbient, kDirection, kColour);
    m_lights.PutInto(kEnvPreview0);
    m_lights.PutInto(kEnvPreview1);
    // Zero is a valid countdown frame, so a free entry is marked with -1, which ShowCues skips.
    for (SBranchCue& c : m_cue) c.frame = -1;
    SoundMgr_SePlay(kCueOpen, 1.0f);
    // One handle serves the choosing cue and both count cues, so EndChoice and the destructor can
    // stop whichever is playing. The opening cue is played without it.
    m_countdownHandle = SoundMgr_SeGetPlyHandle();
}

CBRANCH00::~CBRANCH00() {
    if (m_countdownHandle >= 0) {
        SoundMgr_SeStop(m_countdownHandle);
        SoundMgr_SeFreePlyHandle(m_countdownHandle);
    }
    // The trunks were started on m_pDiamante, so they go before it.
    delete m_pTrunkA;
    delete m_pTrunkB;
    delete m_pDiamante;
    m_pTrunkA = m_pTrunkB = nullptr;
    m_pDiamante = nullptr;
    m_lights.Release();
    // The players let go of the scenes and crops before they go.
    for (CCsPlayer& player : m_player) {
        player.SetCsScene(nullptr);
        player.SetCsTextures(nullptr);
        player.m_pGameCrops = nullptr;
    }
    for (ZeroZedozo::CScene*& s : m_pScene) {
        delete s;
        s = nullptr;
    }
    delete m_pCrops;
    m_pCrops = nullptr;
}

// Restarts a sprite on one of two animation banks: wideBank when the screen ratio setting is 2,
// otherBank for other settings. Play(kArrow, 2, 10, true) thus picks bank 2 or bank 10. The speed
// is set back to 1 each time, which also undoes the stop EndChoice puts on the countdown.
void CBRANCH00::Play(int player, int wideBank, int otherBank, bool loop) {
    CCsPlayer& p = m_player[player];
    p.SetAnimBankNo(ConfigMgr_GetScreenRatio() == 2 ? wideBank : otherBank);
    p.SetFrame(0.0f);
    p.SetSpeed(1.0f);
    p.SetLoop(loop);
}

// All five players share one set of crops but have a scene each. Each is calculated once at frame
// 0 of bank 0 before the opening animations are chosen. The countdown is given no priority of its
// own here and keeps the one it had at Initialize.
void CBRANCH00::SpriteInit() {
    m_pCrops = CsNewTextureCrops(kSpriteBank, kCropsEntry, kCropsTextureEntry);
    for (int i = 0; i < kBranchSprites; ++i) {
        m_pScene[i] = CsNewScene(kSpriteBank, kSceneEntries[i]);
        m_player[i].Initialize(m_pCrops, m_pScene[i], 0, 1.0f, m_player[i].GetPriority());
        m_player[i].SetAnimBankNo(0);
        m_player[i].SetFrame(0.0f);
        m_player[i].CalcScene(true);
    }
    Play(kFrame, 0, 4, false);
    Play(kArrow, 0, 8, false);
    Play(kCountdown, 0, 4, false);
    Play(kPicture0, 0, 5, false);
    Play(kPicture1, 0, 5, false);
    m_player[kFrame].SetPriority(kPriorityFrame);
    m_player[kArrow].SetPriority(kPriorityArrow);
    m_player[kPicture0].SetPriority(kPriorityPicture);
    m_player[kPicture1].SetPriority(kPriorityPicture);
}

// Copies the cue, so the caller's data need not outlive the call. Other kinds, null data and an
// eleventh cue are dropped without notice.
void CBRANCH00::SetParam(int kind, void* data) {
    if (kind != kBranchCueParam || !data || m_cueCount >= kBranchCueCapacity) return;
    m_cue[m_cueCount++] = *static_cast<const SBranchCue*>(data);
}

// Scales the screen fractions to pixels before testing the pictures: x = 0.5 on a screen 1280 wide
// becomes 640. Picture 0 is tested first and so wins where the two boxes overlap.
int CBRANCH00::GetSelectSide(float x, float y) {
    unsigned w = 0, h = 0;
    GetResolution(&w, &h);
    const float px = x * float(w), py = y * float(h);
    if (Inside(m_player[kPicture0].GetDrawQueue(kPictureQueueEntry), px, py)) return 0;
    if (Inside(m_player[kPicture1].GetDrawQueue(kPictureQueueEntry), px, py)) return 1;
    return -1;
}

void CBRANCH00::Main() {
    // A pause holds the previews, the countdown and the phase together, so no choosing time is
    // lost.
    if (Paused()) return;
    if (m_pDiamante) {
        const float step = kPreviewRate * FrameRateMgr_GetDiffByVcntf();
        RenderTexTrunkExec(m_pTrunkA, kEnvPreview0, step);
        RenderTexTrunkExec(m_pTrunkB, kEnvPreview1, step);
    }
    SpriteMain();
}

void CBRANCH00::ShowCues(float from, float to) {
    for (int i = 0; i < m_cueCount; ++i) {
        const SBranchCue& c = m_cue[i];
        // The range takes in its start and leaves out its end, so steps that follow on from each
        // other show a cue once. A step from 0 to 4 shows cues at 0 to 3, and a cue at 4 waits for
        // the next step.
        if (c.frame < 0 || !(from <= float(c.frame) && float(c.frame) < to)) continue;
        STMgr_QueueText(c.fontKind, c.textLine, float(c.displayTime), 0.0f, c.voice);
        ++m_cuesShown;
    }
}

void CBRANCH00::SpriteMain() {
    for (int i = 0; i < kBranchSprites; ++i) {
        CCsPlayer& p = m_player[i];
        // The countdown is stepped by 4 only while choosing; in the opening and closing phases it
        // is stepped by 1 like the others.
        const bool counting = i == kCountdown && m_phase == kChoosing;
        const float before = p.GetFrame();
        p.NextFrameSkip(float(counting ? kCountdownRate : 1));
        // A countdown that did not move has passed no cue frames.
        if (counting && p.GetFrame() != before) ShowCues(before, p.GetFrame());
    }
    switch (m_phase) {
    case kOpening:
        // The frame sprite alone times the opening. The other sprites are switched when it ends,
        // wherever their own animations stand.
        if (m_player[kFrame].GetFrame() < m_player[kFrame].GetEndFrame()) break;
        Play(kFrame, 1, 5, true);
        Play(kArrow, 1, 9, true);
        Play(kCountdown, 1, 5, false);
        Play(kPicture0, 1, 6, true);
        Play(kPicture1, 1, 6, true);
        m_phase = kChoosing;
        if (m_countdownHandle >= 0) SoundMgr_SeStart(m_countdownHandle, kCueChoose, 1.0f);
        m_cueStage = 0;
        break;
    case kChoosing: {
        const float count = m_player[kCountdown].GetFrame();
        // m_cueStage lets each count cue start once, although the count stays above the threshold
        // on later updates. The second test needs stage 1, so the order holds even if one step
        // passes both frames.
        if (count > kCount1Frame && m_cueStage == 0) {
            SoundMgr_SeStart(m_countdownHandle, kCueCount1, 1.0f);
            m_cueStage = 1;
        }
        if (count > kCount2Frame && m_cueStage == 1) {
            SoundMgr_SeStart(m_countdownHandle, kCueCount2, 1.0f);
            m_cueStage = 2;
        }
        // Track sets m_decided after this test, so a shot ends the choice on the next update. If
        // the countdown has run out by then, EndChoice still treats it as a shot.
        if (m_decided || count >= m_player[kCountdown].GetEndFrame())
            EndChoice();
        else
            Track();
        break;
    }
    case kArrowShows:
        if (m_player[kArrow].GetFrame() < m_player[kArrow].GetEndFrame()) break;
        Play(kFrame, 3, 7, false);
        Play(kArrow, m_selected == 0 ? 6 : 7, m_selected == 0 ? 14 : 15, false);
        Play(kCountdown, 3, 7, false);
        // Only the chosen picture gets a closing animation; the other stays on the one EndChoice
        // gave it.
        Play(kPicture0 + m_selected, 4, 9, false);
        m_phase = kClosing;
        break;
    case kClosing:
        if (m_player[kFrame].GetFrame() < m_player[kFrame].GetEndFrame()) break;
        m_phase = kDone;
        m_player[kPicture0].CancelTextureExchange(0);
        m_player[kPicture1].CancelTextureExchange(0);
        break;
    // Repeated on each unpaused update for as long as the chooser exists in this phase.
    case kDone: EvtMgr_SetWaitValue(0); break;
    default: break;
    }
    // Comes after the phase step, so an animation started above is already in the scene this
    // update.
    for (CCsPlayer& p : m_player) p.CalcScene(false);
}

// Fixes the side once, on a shot or at time-out, and moves on to kArrowShows. The route value goes
// to the event script here, but the wait is released only in kDone, after the closing animations.
void CBRANCH00::EndChoice() {
    if (m_countdownHandle >= 0) SoundMgr_SeStop(m_countdownHandle);
    SoundMgr_SePlay(m_decided ? kCueShot : kCueTimeOut, 1.0f);
    // A side that was aimed at but not shot still counts at time-out. The random pick is only for
    // a choice nobody ever aimed at.
    if (m_selected < 0) m_selected = KfRandomI(2) == 1 ? 1 : 0;
    EvtMgr_SetRouteValue(m_selected == 1 ? kRouteSide1 : kRouteSide0);
    const int s = m_selected;
    Play(kFrame, 2, 6, false);
    Play(kArrow, s == 0 ? 4 : 5, s == 0 ? 12 : 13, false);
    // A shot freezes the countdown at the frame it had reached; a time-out plays its ending
    // instead.
    if (m_decided)
        m_player[kCountdown].SetSpeed(0.0f);
    else
        Play(kCountdown, 2, 6, false);
    Play(kPicture0, s == 0 ? 2 : 3, s == 0 ? 7 : 8, false);
    Play(kPicture1, s == 0 ? 2 : 3, s == 0 ? 7 : 8, false);
    m_player[kPicture0 + s].SetPriority(kPriorityChosen);
    // The enum places the pictures side by side, so kPicture1 - s is the picture not chosen:
    // kPicture1 for side 0, kPicture0 for side 1.
    m_player[kPicture1 - s].SetPriority(kPriorityPicture);
    m_phase = kArrowShows;
}

void CBRANCH00::Track() {
    const int now = pPlayerMgr ? pPlayerMgr->GetNowPlayer(0) : -1;
    int side[2] = {-1, -1}, shot[2] = {0, 0};
    for (int n = 0; n < 2; ++n) {
        // The value 2 means both players are in play, and 0 or 1 means that player alone. Without
        // a player manager the value is -1, so the loop never reaches the pointer.
        const bool playing = now == n || now == 2;
        if (!playing) continue;
        float x = 0, y = 0;
        int onScreen = 0;
        pPlayerMgr->GetPlayerShot2DPosition(n, &x, &y, &shot[n], &onScreen);
        // A player aiming off screen keeps side -1, which Select never matches, so such a shot
        // decides nothing.
        if (onScreen) side[n] = GetSelectSide(x, y);
    }
    Select(side[0], side[1], shot[0], shot[1]);
}

// Selection changes before the shot is tested, so one update can both move to a side and decide
// it. While player 1 stays on side 0, player 0 aiming at side 1 neither moves the selection nor
// decides by firing. If both aim at neither picture, the old selection stays.
void CBRANCH00::Select(int side0, int side1, int shot0, int shot1) {
    const int before = m_selected;
    // A selection both players leave follows them, player 0 ahead of player 1.
    if (before < 0 || (side0 != before && side1 != before)) {
        if (side1 != -1) m_selected = side1;
        if (side0 != -1) m_selected = side0;
    }
    if (m_selected >= 0 && ((shot0 && side0 == m_selected) || (shot1 && side1 == m_selected))) m_decided = 1;
    // Skipped when the choice is already decided, since EndChoice gives the arrow its next
    // animation.
    if (!m_decided && m_selected != before && m_selected >= 0)
        Play(kArrow, m_selected == 0 ? 2 : 3, m_selected == 0 ? 10 : 11, true);
}

// Has no pause test, unlike Main and Post, so the chooser stays on screen while the game is
// paused.
void CBRANCH00::Draw() {
    if (g_EnvMgr && g_EnvMgr->IsEnableRender(kEnvSprite)) {
        if (QbEnv* e = EnvMgr_SetEnv(kEnvSprite)) {
            KfMatrixQXGL unit;
            KfUnitMatrix(&unit);
            e->SetCurrentMatrix(&unit);
            for (CCsPlayer& p : m_player)
                if (p.drawFlag) p._DrawProcess(0, &unit);
        }
    }
    if (!m_pDiamante) return;
    LightMgr_SetLightScene(kLightSceneBackground);
    RenderTexTrunkDraw(m_pTrunkA, kEnvPreview0);
    RenderTexTrunkDraw(m_pTrunkB, kEnvPreview1);
}

void CBRANCH00::Post() {
    if (Paused() || !m_pDiamante) return;
    RenderTexTrunkPost(m_pTrunkA, kEnvPreview0);
    RenderTexTrunkPost(m_pTrunkB, kEnvPreview1);
}
