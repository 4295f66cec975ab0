// The stage-1 boss's sound scripts: the cues of sheet 8, the footstep schedules of each area
// (at most one footstep a frame, however many frames the camera jumped), the once-cues and the
// subtitles of each area, and the chain rattle.
#include "game/bosses/common/st1boss_sound.h"

#include <iterator>

#include "framework/kf_vorn/kf_matrix.h"
#include "game/bosses/common/boss_ufr.h"
#include "game/core/frame_rate.h"
#include "game/core/sound_mgr.h"
#include "game/core/upper_links.h"
#include "game/director/subtitle_mgr.h"
#include "game/enemy/enemy_base.h"

namespace {

// The footstep frames of each area's walk (camera-motion frames, ascending).
const float kFootArea01[] = {0, 24, 49, 73, 100, 124, 149, 173, 200, 224, 249, 273, 350};
// A step's place in its table also chooses the foot, so adding or removing one swaps the feet of
// the steps after it.
const float kFootArea02[] = {220, 240, 274, 316, 354, 384, 408, 434, 464,
                             490, 510, 534, 560, 590, 614, 640, 660, 686};
const float kFootArea03[] = {28, 78, 128, 178};
const float kFootArea04[] = {200, 220, 256, 296, 336, 370, 390, 416, 444, 464, 490, 516, 542, 570, 590, 620};
const float kFootArea06Visit2[] = {152, 182, 228, 266, 314, 354, 400, 440, 700, 740};
const float kFootArea06Visit5[] = {152, 182, 228, 266, 314, 354, 400, 440, 700, 740};
const float kFootArea06Visit6[] = {184, 228, 268, 316, 356, 400, 440, 700, 740};
const float kFootArea06Visit8[] = {240, 280, 314, 350, 400, 440, 484, 528, 570, 610, 870, 910};
// The first 20 entries of m_abOnce belong to the footsteps, so a table may hold no more than 20
// steps; the longest here has 18. A once-flag numbered below 20 would share its entry with a step.
constexpr int kFootSteps = 20;

// The feet a footstep splashes under, by the step's parity, and how far below the node.
constexpr int kLeftFootNode = 7, kRightFootNode = 15;
constexpr float kFootSplashDrop = 10.0f;

// The subtitles: line, frames shown, voice stream.
struct Line {
    int line;
    float time;
    int voice;
};
constexpr Line kLineArea03 = {71, 180.0f, 0x1008B}, kLineArea04 = {69, 100.0f, 0x100BD},
               kLineKick = {67, 180.0f, 0x10046}, kLineArea06Visit6 = {70, 100.0f, 0x100BE};

// The frames of areas 01 and 02: the growl, the struggle's footstep, the bite, the splash and
// the howl.
struct GrabFrames {
    // The three blocks follow one another, and SoundAREA0102Exec plays a different part of the
    // script in each.
    int walk, growl, grab;  // blocks
    float growlAt, struggleAt, biteAt, splashAt, howlAt;
};
constexpr GrabFrames kArea01 = {5, 6, 7, 420, 35, 660, 780, 800};
// The growl, bite, splash and howl come 360 frames later than in area 01, while the struggle's
// footstep keeps its 35.
constexpr GrabFrames kArea02 = {19, 20, 21, 780, 35, 1020, 1140, 1160};

void Cue(int cue) { SoundMgr_SePlay(St1BossCue(cue), 1.0f); }

}  // namespace

// The handle is held for the object's whole life and serves only the chain; the other cues play
// without it.
CST1BOSSSOUND::CST1BOSSSOUND(CEnemyBase* boss)
    : m_iSeHandle(SoundMgr_SeGetPlyHandle()), m_abOnce(), m_fDamageWait(0.0f), m_pBoss(boss) {
    m_bNoHandle = m_iSeHandle < 0 ? 1 : 0;
}

CST1BOSSSOUND::~CST1BOSSSOUND() {
    // A handle that was never obtained must not be given back.
    if (!m_bNoHandle) SoundMgr_SeFreePlyHandle(m_iSeHandle);
}

// Has to be called regularly, because it alone runs down the wait that keeps PlayDamage quiet.
void CST1BOSSSOUND::SoundMain() {
    if (!(m_fDamageWait > 0.0f)) return;
    m_fDamageWait -= FrameRateMgr_GetDiffByVcntf();
    if (m_fDamageWait < 0.0f) m_fDamageWait = 0.0f;
}

void CST1BOSSSOUND::PlayHowl() { Cue(kSt1BossCueHowl); }
void CST1BOSSSOUND::PlayFootStep() { Cue(kSt1BossCueFootStep); }
void CST1BOSSSOUND::PlayDropKick() { Cue(kSt1BossCueDropKick); }
void CST1BOSSSOUND::PlayDead() { Cue(kSt1BossCueDead); }
void CST1BOSSSOUND::PlayBreakWall() { Cue(kSt1BossCueBreakWall); }
void CST1BOSSSOUND::PlayBite() { Cue(kSt1BossCueBite); }
void CST1BOSSSOUND::PlayGrrr() { Cue(kSt1BossCueGrrr); }
void CST1BOSSSOUND::PlayDown() { Cue(kSt1BossCueDown); }
void CST1BOSSSOUND::PlaySplashPlayer() { Cue(kSt1BossCueSplashPlayer); }
void CST1BOSSSOUND::PlayWaterSlope() { Cue(kSt1BossCueWaterSlope); }

void CST1BOSSSOUND::PlayDamage() {
    // A hit during the quiet time is dropped, not put off until later.
    if (m_fDamageWait > 0.0f) return;
    Cue(kSt1BossCueDamage);
    m_fDamageWait += kSt1BossDamageQuiet;
}

// The flag makes repeated calls harmless: going from one chain motion to another does not start
// the rattle again. Only StopChain clears it.
void CST1BOSSSOUND::PlayChain() {
    if (m_bNoHandle || m_abOnce[kSt1BossOnceChainOn]) return;
    m_abOnce[kSt1BossOnceChainOn] = 1;
    // The manager plays nothing on a stale handle or without the sheet.
    if (SoundMgr_SeCheckPlyHandle(m_iSeHandle)) SoundMgr_SeStart(m_iSeHandle, St1BossCue(kSt1BossCueChain), 1.0f);
}

void CST1BOSSSOUND::StopChain() {
    if (m_bNoHandle || !m_abOnce[kSt1BossOnceChainOn]) return;
    m_abOnce[kSt1BossOnceChainOn] = 0;
    // The chain plays on the boss's own handle, so stopping it leaves the one-shot cues alone.
    SoundMgr_SeStop(m_iSeHandle);
}

// Returns 1 on the first call at or past the frame, so a cue is not lost when the camera jumps
// over its exact frame. With `at` 650, a call at 648 gives 0, one at 655 gives 1 and later ones
// give 0 until an Init clears the flag.
int CST1BOSSSOUND::Once(int flag, float frame, float at) {
    if (m_abOnce[flag] || frame < at) return 0;
    m_abOnce[flag] = 1;
    return 1;
}

void CST1BOSSSOUND::Subtitle(int line, float time, int voice) {
    // Callers test this flag themselves before calling, so it must be set here or the line would
    // be queued again on the next call.
    m_abOnce[kSt1BossOnceSubtitle] = 1;
    STMgr_QueueText(0, line, time, 0.0f, voice);
}

// If area 01's frame jumps from 20 to 80, the steps at 24, 49 and 73 are all marked as done but
// only the one at 24 sounds.
void CST1BOSSSOUND::FootSteps(const float* table, int count, float frame) {
    bool sounded = false;
    for (int i = 0; i < count && i < kFootSteps; ++i) {
        if (m_abOnce[i] || frame < table[i]) continue;
        // Marked before the test below, so the steps skipped in a jump are dropped and do not
        // sound one by one on the following frames.
        m_abOnce[i] = 1;
        if (sounded) continue;
        sounded = true;
        PlayFootStep();
        // Without a boss the step is heard but makes no splash.
        if (!m_pBoss) continue;
        KfVectorQXGL foot;
        m_pBoss->GetNodePos(foot, i % 2 ? kRightFootNode : kLeftFootNode);
        foot.y -= kFootSplashDrop;
        foot.w = 1.0f;
        KfMatrixQXGL m;
        KfUnitMatrix(&m);
        KfTranslateMatrix(&m, &m, &foot);
        KfRotateMatrixY(&m, &m, m_pBoss->rot.y);
        new CST1BOSSUFR_FOOTSTEPWATER(m_pBoss, &m, nullptr);
    }
}

// Clears all 20 entries, whichever table was used last, so the next walk starts from its first
// step.
void CST1BOSSSOUND::ClearFootSteps() {
    for (int i = 0; i < kFootSteps; ++i) m_abOnce[i] = 0;
}

// The Init functions must run before an area's script starts again, since the areas share their
// flags and one left set would silence its cue.
void CST1BOSSSOUND::SoundAREA0102Init() {
    ClearFootSteps();
    for (int f : {kSt1BossOnceSplash, kSt1BossOnceGrowl, kSt1BossOnceBite, kSt1BossOnceHowl}) m_abOnce[f] = 0;
}

void CST1BOSSSOUND::SoundAREA03Init() {
    ClearFootSteps();
    // The two chain stops have separate flags because area 03 can stop the chain at frame 130 and
    // again in the next block.
    for (int f : {kSt1BossOnceChainStop, kSt1BossOnceChainStart, kSt1BossOnceSubtitle, kSt1BossOnceChainStopEarly,
                  kSt1BossOnceSplash, kSt1BossOnceBreakWall})
        m_abOnce[f] = 0;
}

void CST1BOSSSOUND::SoundAREA04ABInit() {
    ClearFootSteps();
    for (int f : {kSt1BossOnceSubtitle, kSt1BossOnceSplash, kSt1BossOnceGrowl, kSt1BossOnceGrowl2, kSt1BossOnceBite,
                  kSt1BossOnceHowl})
        m_abOnce[f] = 0;
}

void CST1BOSSSOUND::SoundAREA0607Init() {
    ClearFootSteps();
    m_abOnce[kSt1BossOnceSubtitle] = 0;
}

void CST1BOSSSOUND::SoundAREA0102Exec(float frame, unsigned struggled, int visit, unsigned) {
    // Only visits 0 and 4 have this script, and they differ just in blocks, frames and footstep
    // table.
    if (visit != 0 && visit != 4) return;
    const GrabFrames& a = visit == 0 ? kArea01 : kArea02;
    const int block = BossMgr_GetBossStageState();
    if (block == a.walk) {
        if (visit == 0)
            FootSteps(kFootArea01, int(std::size(kFootArea01)), frame);
        else
            FootSteps(kFootArea02, int(std::size(kFootArea02)), frame);
    } else if (block == a.growl) {
        if (Once(kSt1BossOnceGrowl, frame, a.growlAt)) PlayGrrr();
    } else if (block == a.grab) {
        // A player who broke free hears the boss step back instead of the bite.
        if (struggled) {
            // The struggle's footstep uses the splash flag, so once it has sounded the splash
            // cannot follow until the next Init.
            if (Once(kSt1BossOnceSplash, frame, a.struggleAt)) PlayFootStep();
            return;
        }
        if (Once(kSt1BossOnceBite, frame, a.biteAt)) PlayBite();
        if (Once(kSt1BossOnceHowl, frame, a.howlAt)) PlayHowl();
        // This flag guards the cue and the effect together, so the splash is created once.
        if (Once(kSt1BossOnceSplash, frame, a.splashAt)) {
            PlaySplashPlayer();
            KfMatrixQXGL m;
            KfUnitMatrix(&m);
            if (m_pBoss) new CST1BOSSUFR_AREA01_SPLASH(m_pBoss, &m, 0);
        }
    }
}

void CST1BOSSSOUND::SoundAREA03Exec(float frame, unsigned struggled) {
    const int block = BossMgr_GetBossStageState();
    if (block == 9) {
        FootSteps(kFootArea03, int(std::size(kFootArea03)), frame);
        if (Once(kSt1BossOnceChainStopEarly, frame, 130)) StopChain();
        if (!m_abOnce[kSt1BossOnceSubtitle] && frame >= 350)
            Subtitle(kLineArea03.line, kLineArea03.time, kLineArea03.voice);
    } else if (block == 10) {
        if (struggled) {
            // A frame of 0 means at once: the chain stops on the first call after the player has
            // broken free.
            if (Once(kSt1BossOnceChainStop, frame, 0)) StopChain();
            if (Once(kSt1BossOnceSplash, frame, 15)) PlaySplashPlayer();
        } else {
            if (Once(kSt1BossOnceChainStart, frame, 840)) PlayChain();
            if (Once(kSt1BossOnceChainStop, frame, 960)) StopChain();
        }
    }
    // This stands outside the block tests, so it sounds in whichever block the frame first reaches
    // 650.
    if (Once(kSt1BossOnceBreakWall, frame, 650)) PlayBreakWall();
}

// Blocks 15 to 17 and 29 to 31 run the same three-part script, but only block 15 has the subtitle.
void CST1BOSSSOUND::SoundAREA04ABExec(float frame, unsigned struggled, unsigned, unsigned secondPass) {
    const int block = BossMgr_GetBossStageState();
    if (block == 15 || block == 29) {
        FootSteps(kFootArea04, int(std::size(kFootArea04)), frame);
        // A repeated visit has had its line.
        if (block == 15 && !secondPass && !m_abOnce[kSt1BossOnceSubtitle] && frame >= 80)
            Subtitle(kLineArea04.line, kLineArea04.time, kLineArea04.voice);
        // This growl and the one at 860 in the next block have separate flags, so both can be
        // heard.
        if (Once(kSt1BossOnceGrowl2, frame, 700)) PlayGrrr();
    } else if (block == 16 || block == 30) {
        if (Once(kSt1BossOnceGrowl, frame, 860)) PlayGrrr();
    } else if (block == 17 || block == 31) {
        if (struggled) {
            if (Once(kSt1BossOnceSplash, frame, 30)) PlayFootStep();
            return;
        }
        if (Once(kSt1BossOnceBite, frame, 1024)) PlayBite();
        if (Once(kSt1BossOnceHowl, frame, 1096)) PlayHowl();
        // The bite and the splash fall on the same frame 1024 and sound in the same call; each
        // needs its own flag for that.
        if (Once(kSt1BossOnceSplash, frame, 1024)) {
            PlaySplashPlayer();
            KfMatrixQXGL m;
            KfUnitMatrix(&m);
            if (m_pBoss) new CST1BOSSUFR_AREA04_SPLASH(m_pBoss, &m, 0);
        }
    }
}

void CST1BOSSSOUND::SoundAREA0607Exec(float frame, unsigned, unsigned, int visit, unsigned secondPass) {
    const int block = BossMgr_GetBossStageState();
    // Worked out once for all visits: a line is shown only on a first pass and only if none has
    // been shown since the Init.
    const bool line = !secondPass && !m_abOnce[kSt1BossOnceSubtitle];
    switch (visit) {
    case 2:
        if (block == 12 || block == 13) FootSteps(kFootArea06Visit2, int(std::size(kFootArea06Visit2)), frame);
        break;
    case 5:
        if (block == 23 || block == 24) FootSteps(kFootArea06Visit5, int(std::size(kFootArea06Visit5)), frame);
        // The line does not depend on the block here, unlike in visit 6, where it waits for block
        // 26.
        if (line && frame >= 30) Subtitle(kLineKick.line, kLineKick.time, kLineKick.voice);
        break;
    case 6:
        if (block == 26 || block == 27) FootSteps(kFootArea06Visit6, int(std::size(kFootArea06Visit6)), frame);
        if (block == 26 && line && frame >= 80)
            Subtitle(kLineArea06Visit6.line, kLineArea06Visit6.time, kLineArea06Visit6.voice);
        break;
    case 8:
        // Leaves before the subtitle too, so in visit 8 both the steps and the line belong to
        // blocks 33 and 34.
        if (block != 33 && block != 34) break;
        FootSteps(kFootArea06Visit8, int(std::size(kFootArea06Visit8)), frame);
        if (line && frame >= 30) Subtitle(kLineKick.line, kLineKick.time, kLineKick.voice);
        break;
    default:
        break;
    }
}
