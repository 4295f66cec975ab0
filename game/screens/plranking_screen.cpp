// The player-ranking screen after the ending: both players evaluated over the whole game and
// entered into the ranking record, a panel for each one in play with its three meters, then
// the six stage stamps and the total rank counted up and stamped with the featured player's
// comment; a player whose score took a row names it in the name entry; at the end the game
// manager hears message 11.
#include <initializer_list>

#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/combat/player_mgr.h"
#include "game/core/config_mgr.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/game_mgr.h"
#include "game/director/subtitle_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/screens/ranking_screens.h"
#include "platform/hook/pf_trace.h"
#include "sound/ar/ar.h"

// Indexed together with the voice table, so entry n of both belongs to one comment. Entries 0 to 7
// serve selector values other than 1, and 8 to 15 serve selector 1, with the featured rank added.
// Selector 1 and rank 2 give entry 10: subtitle 60, voice 41.
const int playerranking_subtitle_tbl[16] = {50, 51, 52, 53, 41, 42, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};
const int playerranking_subtitle_voice[16] = {32, 33, 34, 35, 195, 196, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46};

const ResultMeterLayout kPlRankingMeterLayout = {
    kPlRankBank,
    {kPrGaugeScene, kPrDigitScene, kPrStampScene, kPrChainFrameScene, kPrChainCounterScene},
    0.0f, 10.0f, 46.0f,
    {0, 2}, {0, 4}, {1, 5}, {2, 6}, {0, 13}, {0, 3}, {0, 2},
};

namespace {

// Sits above the bits any voice number in the table uses, so the two combine with a plain OR:
// 65536 | 41 is 65577.
constexpr int kVoicePartition = 1 << 16;
constexpr int kMusicPort = 0;
constexpr float kSubtitleFrames = 160.0f, kCommentDelay = 60.0f;
constexpr int kBackgroundDepth = 8000, kPanelDepth = 6000;
constexpr int kParamStageRank = 16;
// The total rank's sprites start these many frames after it is made: A, B, C.
constexpr float kRankDelay[3] = {48.0f, 148.0f, 188.0f};
constexpr float kFirstStampCueFrame = 16.0f, kRankTickFrames = 10.0f, kRankStampCueFrame = 16.0f;
// Player 1's total rank stands this far right: wide, 4:3.
constexpr float kTtlRankShift[2] = {470.0f, 280.0f};
// The panel messages.
enum { kMsgMeters = 0, kMsgMetersOut = 1, kMsgTotalRank = 2, kMsgTotalOut = 3, kMsgFade = 4, kMsgRankIn = 5,
       kMsgNamed = 6 };

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
// Index into the two-entry tables that list the wide value first.
int Narrow() { return ScreenIsWide() ? 0 : 1; }
int Bank(int wide, int narrow) { return ScreenIsWide() ? wide : narrow; }
bool IsReady(const MlTask* t) { return (t->m_flag & kScreenDataReady) != 0; }

// A sprite from its first bank; one followed by another plays once, the follower looping.
void Start(CCsPlayer* p, CCsTextureCrops* crops, ZeroZedozo::CScene* scene, unsigned loop, int depth, int first,
           int next) {
    p->Initialize(crops, scene, next >= 0 ? 0 : loop, 1.0f, depth);
    p->SetAnimBankNo(first);
    p->SetFrame(0.0f);
    if (next >= 0) p->SetNextAnimBank(next);
}
// A bank once from frame 0, or followed by another.
void Play(CCsPlayer* p, int bank, int next = -1) {
    p->SetAnimBankNo(bank);
    p->SetFrame(0.0f);
    p->SetLoop(false);
    // Without the cancel, a follower queued earlier by Start would still take over when this bank
    // ends, and an outro would run back into a loop.
    if (next >= 0)
        p->SetNextAnimBank(next);
    else
        p->CancelNextAnimBank();
}

// A null scene is accepted, so sprites that were never started can be released like the others.
void Release(CCsPlayer* p, ZeroZedozo::CScene** scene) {
    p->SetCsScene(nullptr);
    delete *scene;
    *scene = nullptr;
}


}  // namespace

// ---- a meter -------------------------------------------------------------------------------

CPlRankingMeter::CPlRankingMeter(CPlRankingScreen* s, int p, int k)
    : CResultMeter(s, s->crops, &s->pendingCue, kPlRankingMeterLayout, p, k, ResultMeterValuesOf(s->info[p], k)), outro(0) {}

// The base class drives the meter until Outro. From then on its Main is skipped, and the sprites
// are only stepped through their closing banks here, under the same pause and ready tests as the
// rest of the screen.
void CPlRankingMeter::Main() {
    if (!outro) {
        CResultMeter::Main();
        return;
    }
    if (Paused() || !IsReady(this)) return;
    timer += Step();
    ScreenStep(&gauge);
    for (CCsPlayer& d : digits) ScreenStep(&d);
    ScreenStep(&chainFrame);
    for (CCsPlayer& c : chainCounters) ScreenStep(&c);
    StepStamp();
}

// Each bank is played without a follower, so the sprites run out once and any queued loop is
// dropped.
void CPlRankingMeter::Outro() {
    Play(&gauge, Bank(1, 3));
    Play(&gradeStamp, Bank(12, 25));
    Play(&chainFrame, Bank(2, 5));
    for (CCsPlayer& c : chainCounters) Play(&c, Bank(1, 3));
    for (CCsPlayer& d : digits) Play(&d, Bank(3, 7));
    outro = 1;
}

// ---- the total rank ------------------------------------------------------------------------

CPlRankingTtlRank::CPlRankingTtlRank(CPlRankingScreen* s, int p)
    : MlTask(s), screen(s), timer(0.0f), player(p), stampCuePlayed(0), rankStampCuePlayed(0), endCuePlayed(0),
      tickCount(0), totalRank(0), crops(s->crops), scenes() {
    Init();
}

CPlRankingTtlRank::~CPlRankingTtlRank() {
    for (int i = 0; i < kResultStages; ++i) Release(&stageStamps[i], &scenes[i]);
    Release(&rankA, &scenes[kResultStages]);
    Release(&rankB, &scenes[kResultStages + 1]);
    Release(&rankC, &scenes[kResultStages + 2]);
}

// Needs no bank check of its own: it is made in state 5, long after the screen found the bank
// loaded and built the crops it borrows.
void CPlRankingTtlRank::Init() {
    for (int i = 0; i < kResultStages; ++i) {
        // Without a player manager the rank reads as -1 and the stage is skipped like any other
        // out-of-range value.
        const int s = pPlayerMgr ? pPlayerMgr->GetPlayerParam(player, kParamStageRank, i, 0) : -1;
        // A skipped stage keeps a null scene, which is what the step, draw and outro loops test
        // for.
        if (s < 0 || s > kResultRankUnset) continue;
        scenes[i] = CsNewScene(kPlRankBank, kPrStageStampScene + i);
        // Each rank owns two neighbouring banks, an entry and the loop after it, with the 4:3 set
        // 15 further on. Rank 3 plays 6 then 7 wide, 21 then 22 in 4:3.
        Start(&stageStamps[i], crops, scenes[i], 0, kCsDefaultPriority, Bank(2 * s, 2 * s + 15),
              Bank(2 * s + 1, 2 * s + 16));
    }
    const int t = screen->info[player].totalRank;
    // A total rank outside the table falls back to 0, which keeps the bank numbers and the tick
    // limit in Main within range.
    totalRank = t < 0 || t >= kPlRankTotalRanks ? 0 : t;
    const int entries[3] = {kPrRankAScene, kPrRankBScene, kPrRankCScene};
    CCsPlayer* sprites[3] = {&rankA, &rankB, &rankC};
    for (int k = 0; k < 3; ++k) {
        ZeroZedozo::CScene*& scene = scenes[kResultStages + k];
        scene = CsNewScene(kPlRankBank, entries[k]);
        // The same pairing as the stamps, but with the 4:3 set 17 further on: total rank 2 plays 4
        // then 5 wide, 21 then 22 in 4:3. All three sprites use the same pair and differ in scene
        // and delay.
        Start(sprites[k], crops, scene, 1, kCsDefaultPriority, Bank(2 * totalRank, 17 + 2 * totalRank),
              Bank(2 * totalRank + 1, 18 + 2 * totalRank));
        sprites[k]->waitTime = kRankDelay[k];
    }
    m_flag |= kScreenDataReady;
}

void CPlRankingTtlRank::Main() {
    if (Paused() || !IsReady(this)) return;
    timer += Step();
    for (int i = 0; i < kResultStages; ++i)
        if (scenes[i]) ScreenStep(&stageStamps[i]);
    ScreenStep(&rankA);
    ScreenStep(&rankB);
    // Sampled before the step so that the check below can see the follower being taken up in this
    // very step. Outro also cancels the follower, but outside Main, so it is not mistaken for the
    // end of the entry animation.
    const bool cBefore = rankC.GetNextAnimBank() >= 0;
    ScreenStep(&rankC);
    // One cue stands for the whole row of stamps and follows the first stage's sprite. If that
    // stage has no stamp, the cue stays silent.
    if (!stampCuePlayed && scenes[0] && stageStamps[0].GetFrame() >= kFirstStampCueFrame) {
        stampCuePlayed = 1;
        screen->pendingCue = kPrCueFirstStamp;
    }
    // One tick falls due every 10 frames of sprite A: at frame 35, n is 3. At most one is played
    // per call, so a long step is caught up over the next calls.
    const int n = int(rankA.GetFrame() / kRankTickFrames);
    // The limit makes the count longer the lower the rank index is: index 0 allows
    // kPlRankTotalRanks ticks, and each index above it one fewer.
    if (tickCount < n && tickCount < kPlRankTotalRanks - totalRank) {
        // The first three ticks share a cue. From the fourth on, each takes the next cue number in
        // turn.
        screen->pendingCue = tickCount < 3 ? kPrCueRankTick : kPrCueRankTick4 + tickCount - 3;
        ++tickCount;
    }
    if (!rankStampCuePlayed && rankB.GetFrame() >= kRankStampCueFrame) {
        rankStampCuePlayed = 1;
        screen->pendingCue = kPrCueRankStamp;
    }
    // True in the one step where C passes from its entry bank to its loop.
    if (!endCuePlayed && cBefore && rankC.GetNextAnimBank() < 0) {
        endCuePlayed = 1;
        screen->pendingCue = kPrCueRankEnd;
        // Both players' ranks end in one frame: each clears before it queues, so one comment plays.
        STMgr_Clear();
        const int line = (screen->selector == 1 ? 8 : 0) + screen->featuredRank;
        // A rank that leads outside the tables shows no comment, though the subtitles have already
        // been cleared.
        if (line >= 0 && line < 16)
            STMgr_QueueText(0, playerranking_subtitle_tbl[line], kSubtitleFrames, kCommentDelay,
                            kVoicePartition | playerranking_subtitle_voice[line]);
    }
}

// Here every rank shares one closing bank per sprite kind, so the rank no longer enters the bank
// number.
void CPlRankingTtlRank::Outro() {
    for (int i = 0; i < kResultStages; ++i)
        if (scenes[i]) Play(&stageStamps[i], Bank(14, 29));
    for (CCsPlayer* p : {&rankA, &rankB, &rankC}) Play(p, Bank(16, 33));
}

void CPlRankingTtlRank::Draw() {
    if (!IsReady(this) || !ScreenSpriteEnv()) return;
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    // Element 12 is the sideways shift of the matrix. Player 0 keeps the unit matrix, and player
    // 1's whole group moves as one.
    if (player == 1) m.m[12] = kTtlRankShift[Narrow()];
    for (int i = 0; i < kResultStages; ++i)
        if (scenes[i]) stageStamps[i].Draw(&m);
    rankA.Draw(&m);
    rankB.Draw(&m);
    rankC.Draw(&m);
}

// ---- a player's panel ----------------------------------------------------------------------

CPlRankingPlayer::CPlRankingPlayer(CPlRankingScreen* s, int p)
    : MlTask(s), screen(s), timer(0.0f), player(p), done(0), crops(s->crops), scene(nullptr), meters(),
      totalRank(nullptr), fading(0) {
    Init();
}

CPlRankingPlayer::~CPlRankingPlayer() { Release(&panel, &scene); }

// A player who is not in play never gets the ready flag. The panel then ignores every message,
// draws nothing and counts as ended at once, so it cannot hold up the screen.
void CPlRankingPlayer::Init() {
    if (!screen->info[player].isPlaying) {
        done = 1;
        return;
    }
    scene = CsNewScene(kPlRankBank, kPrPanelScene + player);
    Start(&panel, crops, scene, 0, kPanelDepth, Bank(0, 12), Bank(1, 13));
    m_flag |= kScreenDataReady;
}

void CPlRankingPlayer::Main() {
    if (Paused() || !IsReady(this)) return;
    timer += Step();
    ScreenStep(&panel);
}

void CPlRankingPlayer::Draw() {
    if (!IsReady(this) || !ScreenSpriteEnv()) return;
    panel.Draw(nullptr);
}

// The fading test matters because the earlier banks reach end frames as well, and those must not
// count as the panel being finished.
bool CPlRankingPlayer::IsEnd() const {
    return !IsReady(this) || (fading && panel.GetFrame() >= panel.GetEndFrame());
}

// A negative place means the score took no row. The place is settled once, when the screen
// registers both players.
bool CPlRankingPlayer::IsRankIn() const { return screen->info[player].rankingPlace >= 0; }

void CPlRankingPlayer::FadeOut() {
    Play(&panel, Bank(11, 23));
    done = 1;
    fading = 1;
}

// The screen drives the panels only through these messages, in the order of its states. Meters and
// total rank are created here as tasks under the screen, and the panel just keeps pointers to them
// for their outros.
void CPlRankingPlayer::OnMessage(int message) {
    if (!IsReady(this)) return;
    switch (message) {
    case kMsgMeters:
        for (int k = 0; k < 3; ++k) meters[k] = new CPlRankingMeter(screen, player, k);
        break;
    case kMsgMetersOut:
        Play(&panel, Bank(6, 18), Bank(7, 19));
        // Pointers are null if the meters were never made.
        for (CPlRankingMeter* m : meters)
            if (m) m->Outro();
        break;
    case kMsgTotalRank: totalRank = new CPlRankingTtlRank(screen, player); break;
    case kMsgTotalOut:
    case kMsgFade:
        // When the screen leaves state 5 it sends the total-out message, and a fade may follow in
        // the same Pre. The outro is then started twice, but nothing steps in between, so it still
        // begins at frame 0.
        if (totalRank) totalRank->Outro();
        if (message == kMsgFade) FadeOut();
        break;
    case kMsgRankIn:
        // A placed player's panel stays up for the name entry, while the other player's leaves
        // now.
        if (IsRankIn())
            Play(&panel, Bank(9, 21), Bank(10, 22));
        else
            OnMessage(kMsgFade);
        break;
    case kMsgNamed:
        // Only placed players still have a panel to fade. The others faded when the rank-in
        // message came, and a second FadeOut would restart their animation.
        if (IsRankIn()) FadeOut();
        break;
    default: break;
    }
}

// ---- the screen ----------------------------------------------------------------------------

CPlRankingScreen::CPlRankingScreen(MlTask* parent)
    : MlTask(parent), state(0), nextState(0), stateTimer(0.0f), totalTimer(0.0f), info(), selector(0),
      featuredRank(0), crops(nullptr), cropTextures(-1), backgroundScene(nullptr), overlayScene(nullptr), players(),
      nameEntry(nullptr), pendingCue(-1), fadeStarted(0), ended(0) {
    Init();
}

CPlRankingScreen::~CPlRankingScreen() {
    Release(&background, &backgroundScene);
    Release(&overlay, &overlayScene);
    // The panels, meters, total ranks and the name entry go after this; they only give their
    // scenes back.
    delete crops;
    crops = nullptr;
    ScreenFreeBank(kPlRankBank);
}

void CPlRankingScreen::Init() {
    totalTimer = 0.0f;
    // The order matters from here on: both players' results are worked out before the pair is
    // registered, and the place traced below is the one registration leaves behind.
    Result_SetPlayerRank();
    CalcPlayerRankingInfo(&info[0], 0);
    CalcPlayerRankingInfo(&info[1], 1);
    PlRankingRegister(info, ConfigMgr_GetRankDataPtr());
    for (int p = 0; p < 2; ++p)
        PfTraceEvent("rank", "player=%d place=%d score=%d", p, int(info[p].rankingPlace), int(info[p].totalScore));
    EvalPlayerComment();
    // The numbers are settled before the bank is requested. Everything that needs its data waits
    // for Ready.
    ScreenLoadBank(kPlRankBank);
}

void CPlRankingScreen::EvalPlayerComment() { PlRankingEvalPlayerComment(info, &selector, &featuredRank); }

void CPlRankingScreen::Ready() {
    cropTextures = kPrTexture;
    crops = CsNewTextureCrops(kPlRankBank, kPrCrops, cropTextures);
    backgroundScene = CsNewScene(kPlRankBank, kPrBgScene);
    overlayScene = CsNewScene(kPlRankBank, kPrOverlayScene);
    Start(&background, crops, backgroundScene, 0, kBackgroundDepth, Bank(0, 3), Bank(1, 4));
    Start(&overlay, crops, overlayScene, 1, kCsDefaultPriority, Bank(0, 3), Bank(1, 4));
    // Starts the state machine. The change is carried out by the next Pre, the first one to find
    // the ready flag set.
    nextState = 1;
    m_flag |= kScreenDataReady;
}

// The only place where the state changes. Main and Ready just set nextState, with 0 meaning no
// change, and a pause stops both timers along with the changes.
void CPlRankingScreen::Pre() {
    if (Paused()) return;
    if (!IsReady(this)) {
        if (IsLoadDataBank(kPlRankBank)) Ready();
        return;
    }
    const float step = Step();
    totalTimer += step;
    stateTimer += step;
    if (nextState) {
        // The old state's exit messages go out before the new state's entry messages, so the
        // meters and total rank start to leave before anything new begins.
        StateExit(state);
        state = nextState;
        nextState = 0;
        // Each threshold in Main therefore counts from the entry to its own state.
        stateTimer = 0.0f;
        StateInit(state);
    }
}

void CPlRankingScreen::Message(int message) {
    for (CPlRankingPlayer* p : players)
        if (p) p->OnMessage(message);
}

// States run 1 to 5 in order. From 5 the screen goes to 6, which fades the panels and ends, or, if
// a player took a row, through 7, 8, 9 and 10 for the name entry. State 4 has no entry work: it is
// a wait while the meters leave.
void CPlRankingScreen::StateInit(int s) {
    switch (s) {
    case 1: SoundMgr_StreamStart(kMusicPort, kPrMusic); break;
    case 2:
        pendingCue = kPrCueEnter;
        // Both panels are made even if only one player took part. The idle one marks itself done.
        players[0] = new CPlRankingPlayer(this, 0);
        players[1] = new CPlRankingPlayer(this, 1);
        break;
    case 3: Message(kMsgMeters); break;
    case 5:
        Message(kMsgTotalRank);
        fadeStarted = 0;
        break;
    case 6: Message(kMsgFade); break;
    case 7:
        pendingCue = kPrCueEnter;
        Message(kMsgRankIn);
        Play(&overlay, Bank(2, 5));
        break;
    case 8:
        SoundMgr_StreamStart(kMusicPort, kPrNameMusic);
        // State 5 faded this port towards 0.0, so the name entry's music is brought up to 1.0
        // here.
        ArAqsAutoFadeStart(kMusicPort, 10, 1.0f, 0);
        // Borrows the screen's crops, which stay the screen's to delete.
        nameEntry = new CNameEntryScreen(this, crops);
        break;
    case 9: ArAqsAutoFadeStart(kMusicPort, 180, 0.0f, 1); break;
    case 10:
        if (nameEntry) nameEntry->FadeOut();
        Message(kMsgNamed);
        break;
    default: break;
    }
}

void CPlRankingScreen::StateExit(int s) {
    if (s == 3) Message(kMsgMetersOut);
    if (s == 5) Message(kMsgTotalOut);
}

// Missing panels count as ended, so this says something useful only after state 2 has created
// them.
bool CPlRankingScreen::IsEnd() const {
    for (const CPlRankingPlayer* p : players)
        if (p && !p->IsEnd()) return false;
    return true;
}

// One placed player is enough to send the whole screen into the name entry.
bool CPlRankingScreen::IsRankIn() const {
    for (const CPlRankingPlayer* p : players)
        if (p && p->IsRankIn()) return true;
    return false;
}

// The ended flag lets the stop, the message and the Kill happen once, and Main also goes quiet on
// it.
void CPlRankingScreen::End() {
    if (ended) return;
    ended = 1;
    SoundMgr_StreamStop(kMusicPort);
    GmMgr_NotifyMessage(kGmMsgPlRankDone);
    Kill();
}

void CPlRankingScreen::Main() {
    if (Paused() || !IsReady(this) || ended) return;
    const float t = stateTimer;
    switch (state) {
    case 1:
        if (t > 60.0f) nextState = 2;
        break;
    case 2:
        if (t > 170.0f) nextState = 3;
        break;
    case 3:
        if (t > 240.0f) nextState = 4;
        break;
    case 4:
        if (t > 60.0f) nextState = 5;
        break;
    case 5:
        // The condition stays true on every call until the state ends, so the flag keeps the fade
        // from being restarted. It begins about 60 frames before the state is left.
        if (t > 540.0f && !fadeStarted) {
            fadeStarted = 1;
            ArAqsAutoFadeStart(kMusicPort, 180, 0.0f, 1);
        }
        if (t > 600.0f) nextState = IsRankIn() ? 7 : 6;
        break;
    case 6:
        // Waits on the panels' own fade instead of a frame count.
        if (IsEnd()) End();
        break;
    case 7:
        if (t > 40.0f) nextState = 8;
        break;
    case 8:
        // No time limit here: the name entry alone decides when it is finished.
        if (nameEntry && nameEntry->IsEnd()) nextState = 9;
        break;
    case 9:
        if (t > 90.0f) nextState = 10;
        break;
    case 10:
        // Gives the name entry and the placed panels these frames to fade before the screen goes.
        if (t > 30.0f) End();
        break;
    default: break;
    }
}

void CPlRankingScreen::MainOut() {
    if (Paused() || !IsReady(this)) return;
    ScreenStep(&background);
    ScreenStep(&overlay);
    // The screen, its meters and its total ranks all write to this one slot. Cues raised before
    // the same flush collapse into the last one written, so two players' meters asking for the
    // same cue sound it once.
    if (pendingCue >= 0) {
        SoundMgr_SePlay(pendingCue, 1.0f);
        // Must be cleared, or the cue would play again on each call.
        pendingCue = -1;
    }
}

void CPlRankingScreen::Draw() {
    if (!IsReady(this) || !ScreenSpriteEnv()) return;
    if (background.drawFlag) background._DrawProcess(kCsDrawScreen, nullptr);
    if (overlay.drawFlag) overlay._DrawProcess(kCsDrawScreen, nullptr);
}
