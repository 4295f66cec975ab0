// The demo: one of the three demo movies in turn (wide or 4:3) with its music and the sound
// effects its list cues by movie frame; it ends with the movie, or by the mode table's frame
// limit.
#include "game/camera/env_mgr.h"
#include "game/core/mem_collect.h"
#include "game/core/movie_mgr.h"
#include "game/core/sound_mgr.h"
#include "game/director/demo_rec.h"
#include "game/director/mode_ctrl.h"
#include "game/screens/attract_screens.h"

CDemo* pDemoMgr = nullptr;
int s_demoCnt = 0;

const int demoStSc[kDemoCount * 2] = {73, 74, 75, 76, 77, 78};
const int demoBgm[kDemoCount] = {25, 22, 27};

namespace {

// Sheet 1's cues by number: the shot, an explosion, a hit, a body falling, a dying groan.
constexpr int32_t Cue(int n) { return 0x10000 + n; }
constexpr int32_t kShot = Cue(10001), kBlast = Cue(10008), kHit = Cue(10022), kFall = Cue(11001), kGroan = Cue(10071);

const DemoSoundRecord demosoundbuf0[] = {{8, -1, 0, kShot, 1.0f},  {14, -1, 0, kShot, 1.0f},  {20, -1, 0, kHit, 1.0f},
                                         {44, -1, 0, kGroan, 1.0f}, {62, -1, 0, kFall, 1.0f}, {96, -1, 0, kBlast, 0.8f}};
const DemoSoundRecord demosoundbuf1[] = {{10, -1, 0, kBlast, 1.0f}, {36, -1, 0, kShot, 1.0f}, {40, -1, 0, kHit, 1.0f},
                                         {72, -1, 0, kShot, 1.0f},  {76, -1, 0, kGroan, 1.0f}};
const DemoSoundRecord demosoundbuf2[] = {{6, -1, 0, kShot, 1.0f},  {12, -1, 0, kShot, 1.0f}, {18, -1, 0, kShot, 1.0f},
                                         {24, -1, 0, kHit, 1.0f},  {58, -1, 0, kFall, 1.0f}, {100, -1, 0, kBlast, 1.0f}};

constexpr int kDemoSlot = 0, kDemoMusicPort = 0;

}  // namespace

const DemoSoundRecord* const demosoundbuf[4] = {demosoundbuf0, demosoundbuf1, demosoundbuf2, nullptr};
const int demosoundcount[kDemoCount] = {int(sizeof demosoundbuf0 / sizeof demosoundbuf0[0]),
                                        int(sizeof demosoundbuf1 / sizeof demosoundbuf1[0]),
                                        int(sizeof demosoundbuf2 / sizeof demosoundbuf2[0])};

CDemo::CDemo(MlTask* parent) : MlTask(parent), frameCount(0), moviePlaying(0) {
    pDemoMgr = this;
    SoundMgr_ClearOnGame();
    EnvMgr_SetEnv(kEnvGameScene);
    new_MvxMgr(this);
    const int s = s_demoCnt >= 0 && s_demoCnt < kDemoCount ? s_demoCnt : 0;
    if (pMvxMgr) pMvxMgr->Load(kDemoSlot, demoStSc[ScreenIsWide() ? s : kDemoCount + s], 0, kMvxFull);
    SoundMgr_StreamStart(kDemoMusicPort, demoBgm[s]);
    s_demoCnt = (s + 1) % kDemoCount;
}

CDemo::~CDemo() {
    if (pMvxMgr) pMvxMgr->Release(kDemoSlot);
    if (pDemoMgr == this) pDemoMgr = nullptr;
}

void CDemo::Main() {
    if (!moviePlaying && pMvxMgr) {
        AppGarbageCollectionOnce(kMemCollectMovieUs);
        pMvxMgr->Play(kDemoSlot);
    }
    if (moviePlaying) {
        const float f = pMvxMgr ? pMvxMgr->GetFrame(kDemoSlot) : -1.0f;
        if (f >= 0.0f) {
            // The list of the demo under way: the counter has moved on to the next one.
            const int demo = s_demoCnt == 0 ? kDemoCount - 1 : s_demoCnt - 1;
            const DemoSoundRecord* list = demosoundbuf[demo];
            const int count = demosoundcount[demo] < kDemoSoundRecords ? demosoundcount[demo] : kDemoSoundRecords;
            for (int i = 0; i < count; ++i) {
                if (list[i].frame > int(f)) break;
                if (list[i].frame == int(f)) {
                    SoundMgr_SeStart(list[i].handle, list[i].cue, list[i].volume);
                    break;
                }
            }
        }
    }
    if (pMvxMgr && pMvxMgr->IsPlay(kDemoSlot)) {
        moviePlaying = 1;
    } else if (moviePlaying) {
        ScreenRequestNextMode();
        return;
    }
    const int limit = ModeCtrl ? ModeCtrl->m_table[ModeCtrl->m_mode].autoAdvance : 0;
    if (limit != 0 && frameCount > limit) ScreenRequestNextMode();
    ++frameCount;
}

int DemoMgr_GetDemoNo() { return pDemoMgr ? s_demoCnt : -1; }
int DemoMgr_GetStageNo(int) { return 0; }
int DemoMgr_GetSceneNo(int) { return 0; }
