// The stage result screen: both players evaluated, a panel for each one in play with his rank
// counted up and stamped, three meters (accuracy, headshot chains, score) counting and graded,
// the bonus lives and the sub-weapon stock paid, the comment dialogue and the result music, at
// 30 frames a second; meanwhile the cleared stage's banks go and the next stage's preloads come,
// and after 900 frames with no bank job left the game manager hears message 9.
#include "framework/kf_vorn/kf_math.h"
#include "framework/kf_vorn/kf_matrix.h"
#include "game/combat/player_mgr.h"
#include "game/core/bank_table.h"
#include "game/core/data_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/job_mgr.h"
#include "game/core/pause_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/evt_mgr.h"
#include "game/director/game_mgr.h"
#include "game/director/stage_banks.h"
#include "game/director/subtitle_mgr.h"
#include "game/screens/attract_screens.h"
#include "game/screens/result_screens.h"
#include "game/screens/screens.h"

// Runs as a small task tree that shares one bank, one set of crops and one sound slot.
// CResultScreen evaluates the players, queues the bank load and polls a job flag in Pre; only then
// does Ready build the sprites and a CResultPlayer for each player. A panel in play adds three
// CResultMeter tasks, which hang under the screen and not under the panel. Each class sets
// kScreenDataReady once its sprites exist, and its Main and Draw do nothing before that. Panels
// and meters leave their sounds in the screen's pendingCue, which its Main plays and empties.
const int result_subtitle_tbl[12] = {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
const int result_subtitle_voice[12] = {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203};
const int result_subtitle_henji_tbl[12] = {58, 61, 60, 63, 64, 65, 52, 53, 54, 13, 56, 57};
const int result_subtitle_henji_voice[12] = {39, 42, 41, 44, 45, 46, 34, 35, 36, 20, 37, 38};

namespace {

constexpr int kReadyFlag = 0;
// ORed onto a voice number to form the id passed to the subtitle queue. The voice numbers all lie
// below 65536, so the OR acts as an addition: voice 192 gives 65728.
constexpr int kVoicePartition = 1 << 16;
constexpr float kSubtitleFrames = 160.0f, kCommentDelay = 500.0f;
constexpr int kMusicPort = 0;
// The result's pace: 30 frames a second; back to 5..10 ticks at its end.
constexpr unsigned kResultMinTicks = 10, kResultMaxTicks = 20, kEndMinTicks = 5, kEndMaxTicks = 10;
constexpr int kBackgroundDepth = 8000, kPanelDepth = 6000, kCommentDepth = 4000;
// Frames before a meter wakes, then frames on its own timer before it counts, then the length of
// the count. Counting therefore starts about 116 frames after creation and ends about 152 frames
// after it.
constexpr float kMeterDelay = 96.0f, kMeterLead = 20.0f, kMeterCount = 36.0f, kTickFrames = 3.0f;
// Must match the size of CResultMeter::digits, which the score loops index with it.
constexpr int kMeterDigits = 7;
// The meters' offsets in pixels: wide, 4:3.
constexpr float kCounterStep[2] = {60.0f, 100.0f}, kChainStampDrop[2] = {72.0f, 120.0f};
constexpr float kDigitStep[2] = {-12.0f, -20.5f}, kScoreStampDrop[2] = {125.0f, 210.0f};
// The panel's timeline (1/60 s from its creation).
constexpr float kPanelIn = 60.0f, kRankFrom = 280.0f, kStampFrom = 340.0f, kBonusFrom = 380.0f, kPanelOut = 440.0f;
constexpr float kRankTickFrames = 10.0f, kStampCueFrame = 16.0f;
// Player messages: one life, two lives, the sub-weapon stock refilled.
constexpr int kMsgOneLife = 2, kMsgTwoLives = 3, kMsgRefill = 5;

bool Paused() { return g_CPauseMgr.IsPause(); }
float Step() { return FrameRateMgr_GetDiffByVcntf(); }
int WideIndex() { return ScreenIsWide(); }

// A bank pair: the wide bank, or the 4:3 one `narrow` further on.
int Bank(int wide, int narrow) { return ScreenIsWide() ? wide : narrow; }

// A sprite over `scene` with its first bank and the one it is to follow with (-1 none).
void Start(CCsPlayer* p, CCsTextureCrops* crops, ZeroZedozo::CScene* scene, unsigned loop, int depth, int first,
           int next) {
    p->Initialize(crops, scene, loop, 1.0f, depth);
    p->SetAnimBankNo(first);
    p->SetFrame(0);
    // Later code reads a negative next bank as the sign that the first animation has given way to
    // the second, so sprites timed that way must be started with a real `next`.
    if (next >= 0) p->SetNextAnimBank(next);
}

// Poses a sprite at an exact frame instead of letting it run. The counters rely on this: the frame
// number is the value shown, so the digit 7 is frame 7 of the digit bank.
void SetFrame(CCsPlayer* p, int bank, float frame) {
    p->SetAnimBankNo(bank);
    p->SetFrame(frame);
    p->CalcScene(false);
}

KfMatrixQXGL PlayerMatrix(int player) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    if (player == 1) m.m[12] = kResultPlayerShift[WideIndex()];
    return m;
}

// Works on a copy, so the caller's matrix stays put and offsets taken in a loop start from the
// same base each time.
KfMatrixQXGL Moved(const KfMatrixQXGL& m, float dx, float dy) {
    KfMatrixQXGL r = m;
    r.m[12] += dx;
    r.m[13] += dy;
    return r;
}

// The sprite lets go of the scene before it is deleted, so it never holds a dangling pointer. A
// panel of a player not in play arrives here with null scenes, and deleting null does nothing.
void Release(CCsPlayer* p, ZeroZedozo::CScene** scene) {
    p->SetCsScene(nullptr);
    delete *scene;
    *scene = nullptr;
}

}  // namespace

// ---- a meter -------------------------------------------------------------------------------

const ResultMeterLayout kResultMeterLayout = {
    kResultBank,
    {kResultGaugeScene, kResultDigitScene, kResultStampScene, kResultChainFrameScene, kResultChainCounterScene},
    kMeterDelay, kMeterLead, 56.0f,
    {0, 1}, {2, 5}, {1, 4}, {2, 5}, {0, 12}, {0, 2}, {0, 1},
};

// Reads the screen's evaluation during construction, so `info` must be filled before any meter is
// made. The meter keeps its own copy of the numbers but writes its sounds straight into the
// screen's slot.
CResultMeter::CResultMeter(CResultScreen* s, int p, int k)
    : CResultMeter(s, s->crops, &s->pendingCue, kResultMeterLayout, p, k, ResultMeterValuesOf(s->info[p], k)) {}

CResultMeter::CResultMeter(MlTask* parent, CCsTextureCrops* c, int* cue, const ResultMeterLayout& l, int p, int k,
                           const ResultMeterValues& v)
    : MlTask(parent), layout(&l), cueSlot(cue), timer(0.0f), delay(0.0f), player(p), kind(k), value(v.value),
      counts{v.counts[0], v.counts[1], v.counts[2], v.counts[3]}, grade(v.grade), tickCountdown(0.0f), crops(c),
      scenes(), stampCuePlayed(0) {
    Init();
}

// Gives back only the five scenes the meter made. The crops and the cue slot belong to the
// creator, which may already be destroyed, so neither is touched here.
CResultMeter::~CResultMeter() {
    gauge.SetCsScene(nullptr);
    for (CCsPlayer& d : digits) d.SetCsScene(nullptr);
    gradeStamp.SetCsScene(nullptr);
    chainFrame.SetCsScene(nullptr);
    for (CCsPlayer& c : chainCounters) c.SetCsScene(nullptr);
    for (ZeroZedozo::CScene*& s : scenes) {
        delete s;
        s = nullptr;
    }
}

void CResultMeter::Init() {
    const ResultMeterLayout& l = *layout;
    const int w = ScreenIsWide() ? 0 : 1;
    delay = l.delay;
    // All five scenes and their sprites are set up whatever the kind; Main and Draw then use only
    // those of their own kind, plus the grade stamp.
    for (int s = 0; s < 5; ++s) scenes[s] = CsNewScene(l.bank, l.scenes[s]);
    Start(&gauge, crops, scenes[0], 1, kCsDefaultPriority, l.gauge[w], -1);
    for (CCsPlayer& d : digits) Start(&d, crops, scenes[1], 1, kCsDefaultPriority, l.digitFirst[w], -1);
    // Each grade owns two consecutive banks, the first animation and the one that follows it.
    // Grade 3 on a wide screen takes banks 6 and 7, and at 4:3 banks 18 and 19.
    Start(&gradeStamp, crops, scenes[2], 1, kCsDefaultPriority, l.stamp[w] + 2 * grade, l.stamp[w] + 2 * grade + 1);
    Start(&chainFrame, crops, scenes[3], 1, kCsDefaultPriority, l.chainFrame[w], l.chainFrame[w] + 1);
    for (CCsPlayer& c : chainCounters) Start(&c, crops, scenes[4], 1, kCsDefaultPriority, l.counter[w], -1);
    m_flag |= kScreenDataReady;
}

void CResultMeter::Main() {
    if (Paused() || !(m_flag & kScreenDataReady)) return;
    // The call that uses up the delay still returns here, so `timer` starts from zero on the next
    // one. Draw keeps the meter hidden while any delay is left.
    if (delay > 0.0f) {
        delay -= Step();
        return;
    }
    timer += Step();
    const ResultMeterLayout& l = *layout;
    const int w = ScreenIsWide() ? 0 : 1;
    // Fraction of the count done, clamped to 0..1. At timer 38 it is (38 - 20) / 36 = 0.5, so a
    // score of 12345 shows as 6172.
    float c = (timer - l.lead) / kMeterCount;
    if (c < 0.0f) {
        c = 0.0f;
    } else if (c > 1.0f) {
        c = 1.0f;
    } else {
        // Ticks sound only while the count is moving. The countdown starts at zero, so the first
        // step ticks at once; it is then reset to 3 without carrying the remainder, so steps of 2
        // give a tick on every second call.
        tickCountdown -= Step();
        if (tickCountdown < 0.0f) {
            *cueSlot = kResultCueTick;
            tickCountdown = kTickFrames;
        }
    }
    const int v = int(c * value);
    switch (kind) {
    case 0: SetFrame(&gauge, gauge.GetAnimBankNo(), float(v)); break;
    case 1:
        ScreenStep(&chainFrame);
        // The four chain counts share one fraction, so they all reach their final numbers
        // together, however different they are.
        for (int k = 0; k < 4; ++k) SetFrame(&chainCounters[k], chainCounters[k].GetAnimBankNo(), float(int(c * counts[k])));
        break;
    default:
        // Digit 0 is the ones place. Places above the value are blanked, but the ones place is
        // exempt so that zero still shows a 0. For 6172 the digits are 2, 7, 1, 6 and then three
        // blanks. An eighth digit would not be shown.
        for (int d = 0; d < kMeterDigits; ++d) {
            const int power = int(KfPow(10.0f, float(d)));
            if (d > 0 && power > v)
                SetFrame(&digits[d], l.blank[w], 0.0f);
            else
                SetFrame(&digits[d], l.digit[w], float(v / power % 10));
        }
        break;
    }
    StepStamp();
}

void CResultMeter::StepStamp() {
    // With stampFrom at 56 the three kinds stamp from 56, 85 and 114 on their own timers, one
    // after the other. The first of these is the moment the count ends, 20 + 36.
    if (timer > float(kind) * 29.0f + layout->stampFrom) {
        // A negative next bank means the stamp's first animation is over. The flag is needed
        // because that condition stays true from then on.
        if (!stampCuePlayed && gradeStamp.GetNextAnimBank() < 0) {
            stampCuePlayed = 1;
            *cueSlot = kResultCueTick;
        }
        ScreenStep(&gradeStamp);
    }
}

void CResultMeter::Draw() {
    if (!(m_flag & kScreenDataReady) || delay > 0.0f || !ScreenSpriteEnv()) return;
    const int w = WideIndex();
    KfMatrixQXGL m = PlayerMatrix(player);
    switch (kind) {
    case 0:
        gauge.Draw(&m);
        gradeStamp.Draw(&m);
        break;
    case 1:
        chainFrame.Draw(&m);
        for (int k = 0; k < 4; ++k) {
            const KfMatrixQXGL at = Moved(m, kCounterStep[w] * float(k), 0.0f);
            chainCounters[k].Draw(&at);
        }
        // Moved only after the counters are drawn, so the drop applies to the stamp alone.
        m = Moved(m, 0.0f, kChainStampDrop[w]);
        gradeStamp.Draw(&m);
        break;
    default:
        for (int d = 0; d < kMeterDigits; ++d) {
            // The step is negative, so higher digits go to the left of the ones place.
            const KfMatrixQXGL at = Moved(m, kDigitStep[w] * float(d), 0.0f);
            digits[d].Draw(&at);
        }
        m = Moved(m, 0.0f, kScoreStampDrop[w]);
        gradeStamp.Draw(&m);
        break;
    }
}

// ---- a player's panel ----------------------------------------------------------------------

CResultPlayer::CResultPlayer(CResultScreen* s, int p)
    : MlTask(s), screen(s), timer(0.0f), player(p), inactive(0), enterCuePlayed(0), stampCuePlayed(0), bonusGiven(0),
      rankTicks(-1), resultRank(0), bonusLives(0), crops(s->crops), scenes(), meters() {
    Init();
}

// The meters are not deleted here, since they are child tasks of the screen.
CResultPlayer::~CResultPlayer() {
    Release(&panel, &scenes[0]);
    Release(&rankCount, &scenes[1]);
    Release(&rankStamp, &scenes[2]);
    Release(&bonus, &scenes[3]);
}

void CResultPlayer::Init() {
    const TRESULTPLAYERINFO& i = screen->info[player];
    // Without kScreenDataReady the panel stays in the task tree but neither runs nor draws, and no
    // meters are made for this player.
    if (!i.isPlaying) {
        inactive = 1;
        return;
    }
    // The rank picks sprite banks as 2r and 2r + 1, so it is held to 0..5. The unset value 6 would
    // give bank 12 on a wide screen, which is the first of the 4:3 set.
    resultRank = i.resultRank < 0 ? 0 : i.resultRank >= kResultRanks ? kResultRanks - 1 : i.resultRank;
    bonusLives = i.bonusLives;
    // Each player has a panel scene of his own, 10 or 11; the other three scenes are the same for
    // both and are shifted when drawn.
    scenes[0] = CsNewScene(kResultBank, kResultPanelScene + player);
    scenes[1] = CsNewScene(kResultBank, kResultRankCountScene);
    scenes[2] = CsNewScene(kResultBank, kResultRankStampScene);
    scenes[3] = CsNewScene(kResultBank, kResultBonusScene);
    const int r = resultRank;
    Start(&panel, crops, scenes[0], 0, kPanelDepth, Bank(0, 7), Bank(6, 13));
    Start(&rankCount, crops, scenes[1], 1, kCsDefaultPriority, Bank(2 * r, 12 + 2 * r), Bank(2 * r + 1, 13 + 2 * r));
    Start(&rankStamp, crops, scenes[2], 1, kCsDefaultPriority, Bank(2 * r, 12 + 2 * r), Bank(2 * r + 1, 13 + 2 * r));
    // Two or more lives use the pair 0 and 1, one life 2 and 3, none 4 and 5; 4:3 adds 6 to each.
    const int b = bonusLives >= 2 ? 0 : bonusLives == 1 ? 2 : 4;
    Start(&bonus, crops, scenes[3], 1, kCsDefaultPriority, Bank(b, 6 + b), Bank(b + 1, 7 + b));
    for (int k = 0; k < 3; ++k) meters[k] = new CResultMeter(screen, player, k);
    m_flag |= kScreenDataReady;
}

void CResultPlayer::Main() {
    if (Paused() || !(m_flag & kScreenDataReady)) return;
    timer += Step();
    if (timer > kPanelIn) {
        if (!enterCuePlayed) {
            enterCuePlayed = 1;
            screen->pendingCue = kResultCueEnter;
        }
        panel.NextFrameSkip(1.0f);
    }
    if (timer > kRankFrom) {
        // One tick for each 10 frames of the count animation, with a better (lower) rank ticking
        // longer. rankTicks runs from -1 up to 5 - resultRank, so rank 0 gives six ticks, cues
        // 75633 to 75638, and rank 5 gives one.
        if (rankCount.GetFrame() > float(rankTicks + 1) * kRankTickFrames && rankTicks < kResultRanks - 1 - resultRank) {
            ++rankTicks;
            screen->pendingCue = kResultCueRank + rankTicks;
        }
        panel.SetAnimBankNo(Bank(5, 12));
        ScreenStep(&rankCount);
    }
    if (timer > kStampFrom) {
        // The cue belongs to the landing of the stamp, so it is tied to frame 16 of the first
        // animation and no longer fires once the following one has taken over.
        if (!stampCuePlayed && rankStamp.GetNextAnimBank() >= 0 && rankStamp.GetFrame() >= kStampCueFrame) {
            stampCuePlayed = 1;
            screen->pendingCue = kResultCueRankStamp;
        }
        ScreenStep(&rankStamp);
    }
    if (timer > kBonusFrom) {
        // Pays when the first bonus animation has ended. The flag is set before the messages go
        // out, so payment happens at most once. The stock refill is sent even with no bonus life.
        if (!bonusGiven && bonus.GetNextAnimBank() < 0) {
            bonusGiven = 1;
            screen->pendingCue = kResultCueBonus;
            if (pPlayerMgr) {
                if (bonusLives == 1) pPlayerMgr->SendMessage(player, kMsgOneLife, 0, 0);
                if (bonusLives >= 2) pPlayerMgr->SendMessage(player, kMsgTwoLives, 0, 0);
                pPlayerMgr->SendMessage(player, kMsgRefill, 0, 0);
            }
        }
        ScreenStep(&bonus);
    }
    // Must stay below the rank step: past 440 both conditions hold, and the later bank choice is
    // the one CalcScene uses.
    if (timer > kPanelOut) panel.SetAnimBankNo(Bank(1, 8));
    panel.CalcScene(false);
}

void CResultPlayer::Draw() {
    if (!(m_flag & kScreenDataReady) || !ScreenSpriteEnv()) return;
    const KfMatrixQXGL m = PlayerMatrix(player);
    // Drawn without a matrix because the panel's scene is already the player's own; the sprites
    // below need the player's shift.
    panel.Draw(nullptr);
    rankStamp.Draw(&m);
    rankCount.Draw(&m);
    bonus.Draw(&m);
}

// ---- the screen ----------------------------------------------------------------------------

CResultScreen::CResultScreen(MlTask* parent)
    : MlTask(parent), timer(0.0f), info(), stage(0), selector(0), featuredRank(0), crops(nullptr), cropTextures(-1),
      scenes(), players(), pendingCue(-1), banksSwapped(0) {
    ExtraServerExecTimes = 5;
    Init();
}

CResultScreen::~CResultScreen() {
    ExtraServerExecTimes = 0;
    Release(&background, &scenes[0]);
    Release(&comment, &scenes[1]);
    // The panels and meters go after this; they only give their scenes back.
    delete crops;
    crops = nullptr;
    ScreenFreeBank(kResultBank);
}

void CResultScreen::Init() {
    timer = 0.0f;
    // Kept from the start, because SwapBanks uses it several hundred frames later to find the
    // cleared stage's row.
    stage = GmMgr_GetStageNo();
    // The cleared stage's script ended blacked out; the result shows in its place.
    EvtMgr_ClearFade();
    CalcPlayerInfo(&info[0], 0);
    CalcPlayerInfo(&info[1], 1);
    EvalPlayerComment();
    // Cleared before the load is queued and raised by a request queued behind it. A flag left at 1
    // by an earlier load would let Pre call Ready before the bank is there.
    if (g_pJobMgr) g_pJobMgr->SetFlag(kReadyFlag, 0);
    ScreenLoadBank(kResultBank);
    JobMgr_ReqSetFlag(kReadyFlag, 1);
}

void CResultScreen::EvalPlayerComment() { ResultEvalPlayerComment(info, &selector, &featuredRank); }

void CResultScreen::Ready() {
    cropTextures = kResultTexture;
    crops = CsNewTextureCrops(kResultBank, kResultCrops, cropTextures);
    scenes[0] = CsNewScene(kResultBank, kResultBgScene);
    scenes[1] = CsNewScene(kResultBank, kResultCommentScene);
    Start(&background, crops, scenes[0], 0, kBackgroundDepth, Bank(0, 2), Bank(1, 3));
    // The clamp also keeps the dialogue index below within its twelve entries.
    const int r = featuredRank < 0 ? 0 : featuredRank >= kResultRanks ? kResultRanks - 1 : featuredRank;
    Start(&comment, crops, scenes[1], 1, kCsDefaultPriority, Bank(2 * r, 12 + 2 * r), Bank(2 * r + 1, 13 + 2 * r));
    comment.SetPriority(kCommentDepth);
    // Made after the crops, since each panel copies that pointer in its constructor and hands it
    // to its sprites.
    players[0] = new CResultPlayer(this, 0);
    players[1] = new CResultPlayer(this, 1);
    STMgr_Clear();
    // Selector 1 uses entries 6 to 11, otherwise 0 to 5. Selector 1 with rank 2 gives entry 8:
    // text 46 with voice 200, then reply 54 with voice 36.
    const int line = (selector == 1 ? 6 : 0) + r;
    STMgr_QueueText(0, result_subtitle_tbl[line], kSubtitleFrames, kCommentDelay, kVoicePartition | result_subtitle_voice[line]);
    STMgr_QueueText(0, result_subtitle_henji_tbl[line], kSubtitleFrames, 0.0f,
                    kVoicePartition | result_subtitle_henji_voice[line]);
    SoundMgr_StreamStart(kMusicPort, kResultMusic);
    FrameRateMgr_ChangeFrameRate(kResultMinTicks, kResultMaxTicks);
    m_flag |= kScreenDataReady;
}

void CResultScreen::SwapBanks() {
    // The row after this stage is read below, so stages on the last two rows skip the swap
    // altogether.
    if (stage < 0 || stage >= kGameStageBankRows - 2) return;
    const GAMESTAGEBANKLIST& now = GameStageBankTable[stage];
    const GAMESTAGEBANKLIST& next = GameStageBankTable[stage + 1];
    for (int i = 0; i < now.count; ++i) {
        const int bank = now.list[i].bank;
        bool kept = false;
        // A bank that the next stage also lists stays loaded, which spares freeing and reloading
        // it.
        for (int j = 0; j < next.count && !kept; ++j) kept = next.list[j].bank == bank;
        // The range test must come before the type table is indexed with the bank number.
        if (kept || bank < 0 || bank >= kBankCount) continue;
        const int type = DataBankTypeTable[bank].loadType;
        // Only banks of these two load types are released; any other type stays loaded even if the
        // next stage does not list it.
        if (type == kBankLoadPowerOn2 || type == kBankLoadOnDemand) ScreenFreeBank(bank);
    }
    for (int j = 0; j < next.count; ++j)
        if ((next.list[j].mask & 1) && !IsLoadDataBank(next.list[j].bank)) ScreenLoadBank(next.list[j].bank);
    JobMgr_ReqEntryGarbageCollection();
}

void CResultScreen::Pre() {
    if (Paused()) return;
    // The screen's timer stands at zero until the bank is in, so a slow load delays the whole
    // result and does not shorten it.
    if (!(m_flag & kScreenDataReady)) {
        if (JobMgr_GetFlag(kReadyFlag)) Ready();
        return;
    }
    timer += Step();
    if (!banksSwapped && timer > kResultSwapFrames) {
        banksSwapped = 1;
        SwapBanks();
    }
    // Loads queued by SwapBanks at 440 count here too. If they are still running at 900, the
    // screen stays up until the queue is empty.
    if (timer > kResultFrames && JobMgr_GetNumQueuedJob() < 1) {
        FrameRateMgr_ChangeFrameRate(kEndMinTicks, kEndMaxTicks);
        SoundMgr_StreamStop(kMusicPort);
        GmMgr_NotifyMessage(kGmMsgResultDone);
        Kill();
    }
}

void CResultScreen::Main() {
    if (Paused() || !(m_flag & kScreenDataReady)) return;
    ScreenStep(&background);
    ScreenStep(&comment);
    // One slot means at most one sound per frame: when several tasks write before this runs, the
    // last one wins. During a pause a waiting cue is held, not lost.
    if (pendingCue >= 0) {
        SoundMgr_SePlay(pendingCue, 1.0f);
        pendingCue = -1;
    }
}

// Draws only the background and the comment; panels and meters are tasks of their own and draw
// themselves.
void CResultScreen::Draw() {
    if (!(m_flag & kScreenDataReady) || !ScreenSpriteEnv()) return;
    if (background.drawFlag) background._DrawProcess(kCsDrawScreen, nullptr);
    if (comment.drawFlag) comment._DrawProcess(kCsDrawScreen, nullptr);
}
