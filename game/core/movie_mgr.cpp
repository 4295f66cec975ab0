// The movie manager: slots, their states and subtitles, the follow-on queue, and the YUV quad.
#include "game/core/movie_mgr.h"

#include <cstring>

#include "framework/kf_vorn/kf_matrix.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "game/core/config_mgr.h"
#include "game/core/frame_rate.h"
#include "game/core/mem_collect.h"
#include "game/core/pause_mgr.h"
#include "game/core/resolution.h"
#include "game/core/std_shader.h"
#include "game/core/upper_links.h"
#include "movie/mvx/ml_mvx.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_attribute.h"
#include "renderer/qb_env.h"
#include "renderer/qb_texture.h"

// Plays movies in a fixed set of slots, each with its own player, quad and queue of follow-on
// movies. Load builds the player, Play only records a request, and MainProc, called through Main,
// moves the slot from loaded to standby to playing. DrawSlot puts down a black backdrop and
// composes the player's three planes over it with the YUV shader. The shader and the slots' work
// memory are file-wide and outlive a manager; MvxMgr_DeleteShader releases them. The flat
// functions reach the manager through pMvxMgr, which its constructor sets.
CMvxMgr* pMvxMgr = nullptr;
unsigned YUV_prog = 0;

// The index is the movie number, and it also selects the row in kSubCounts and MvxSubTitleTbl, so
// an entry put in the middle must be put in the others too.
const char MvxNameTbl[kMvxMovies][32] = {
    "st1_01.mvx",         "st1_01_mild.mvx",    "st1_04.mvx",         "st1_04_mild.mvx",    "st1_tz_l.mvx",
    "st1_tz_r.mvx",       "st1_tz_l_mild.mvx",  "st1_tz_r_mild.mvx",  "st1_05.mvx",         "st1_05_2.mvx",
    "st1_05f.mvx",        "st1_05s.mvx",        "st1_06.mvx",         "st1_07a.mvx",        "st1_07b.mvx",
    "stage2_s01_c01.mvx", "stage2_s02_c01.mvx", "stage2_s03_c01.mvx", "stage2_s04_c01.mvx", "stage2_s04_c05.mvx",
    "stage2_s05b_c01.mvx", "stage2_s05a_c01.mvx", "stage3_s01_c01.mvx", "stage3_s02_c01.mvx", "stage3_s03_c01.mvx",
    "stage3_s04_c01.mvx", "stage3_s05_c01.mvx", "stage3_s05_c02.mvx", "stage3_s06_c01.mvx", "stage3_s06a_c01.mvx",
    "stage3_s06b_c01.mvx", "stage3_s06_c02.mvx", "stage3_s07_c01.mvx", "stage4_s01_c01.mvx", "stage4_s02_c01.mvx",
    "stage4_s03_c01.mvx", "stage4_s04_c01.mvx", "stage4_s05_c01.mvx", "stage4_s06_c01.mvx", "stage4_s07a_c01.mvx",
    "stage4_s07b_c01.mvx", "stage4_s08_c01.mvx", "stage5_s01_c01.mvx", "stage5_s02_c01.mvx", "stage5_s02_c02.mvx",
    "stage5_s02_c03.mvx", "stage5_s02_c04.mvx", "stage5_s02_c06.mvx", "stage5_s03_c01.mvx", "stage5_s03_c05.mvx",
    "stage5_s04_c01.mvx", "stage5_s06_c01.mvx", "stage6_s01_c01.mvx", "stage6_s02_c01.mvx", "stage6_s02_c04.mvx",
    "stage6_s03_c01.mvx", "stage6_s04_c01.mvx", "stage6_s04_c05.mvx", "stage6_s04_c06.mvx", "stage6_s05_c01.mvx",
    "stage6_s05_c02.mvx", "stage6_s05_c03.mvx", "stage6_s06_c01.mvx", "stage6_s07_c01.mvx", "stage6_s07_c02.mvx",
    "stage6_s07_c04.mvx", "stage6_s07_c06.mvx", "stage7_s01_c01.mvx", "stage7_s02_c01.mvx", "stage7_s03_c01.mvx",
    "stage7_s04_c01.mvx", "stage7_s05_c01.mvx", "adv_all.mvx",        "demo1_w.mvx",        "demo2_w.mvx",
    "demo3_w.mvx",        "demo1_4_3.mvx",      "demo2_4_3.mvx",      "demo3_4_3.mvx",
};

namespace {

const char* const kMovieAssign = "fsys+/mvx";
constexpr int kEnvMovie = kEnvSprite;
constexpr uint16_t kMovieSortGroup = 0xFFFF;
constexpr int kSilentVolume = -960;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr float kBackdropZ = -3.0f;

// Movies 0 and 2 as the original gives them; the rest are the project's own, spread over the
// two seconds of the data tree's movies (text lines from 2 up in each stage font).
const MvxSubTitle kSub0[] = {{2, 180.0f, 120.0f}, {3, 380.0f, 180.0f}, {4, 610.0f, 120.0f},
                             {5, 840.0f, 180.0f}, {6, 1150.0f, 100.0f}, {7, 1285.0f, 90.0f}};
const MvxSubTitle kSub2[] = {{12, 5.0f, 100.0f}, {13, 130.0f, 180.0f}, {14, 480.0f, 100.0f}};
// The counts of the rows that have subtitles.
const int kSubCounts[kMvxMovies] = {
    6, 6, 3, 3, 1, 1, 1, 1, 3, 1, 0, 0, 0, 1, 1, 7, 3, 6, 0, 0, 1, 1, 2, 2, 3, 2, 1, 2, 0, 1,
    1, 0, 5, 3, 4, 1, 4, 2, 0, 1, 1, 4, 3, 1, 0, 1, 3, 0, 2, 0, 3, 3, 4, 2, 1, 2, 7, 0, 2, 0,
    0, 2, 0, 1, 6, 1, 1, 0, 2, 2, 2, 2, 8, 0, 0, 0, 0, 0, 0,
};
// Must not be less than the largest number in kSubCounts, which is 8, because the fill loop does
// not check it.
constexpr int kSubMax = 8;
MvxSubTitle s_generated[kMvxMovies][kSubMax];

struct SubTable {
    MvxSubTitleRow rows[kMvxMovies];
    SubTable() {
        for (int m = 0; m < kMvxMovies; ++m) {
            const int n = kSubCounts[m];
            // With 4 lines the starts are 10, 35, 60 and 85, each with a time of 22.5, and the
            // texts are 2 to 5.
            for (int i = 0; i < n; ++i)
                s_generated[m][i] = {2 + i, 10.0f + float(i) * (100.0f / float(n)), 90.0f / float(n)};
            // A movie without lines gets a null pointer, so readers must test the count first.
            rows[m] = {n ? s_generated[m] : nullptr, n};
        }
        // These replace the generated rows; a movie and its mild form share one list. The counts
        // are written by hand and must match the arrays' lengths.
        rows[0] = {kSub0, 6};
        rows[1] = {kSub0, 6};
        rows[2] = {kSub2, 3};
        rows[3] = {kSub2, 3};
    }
};
const SubTable kSubTable;

// The two halves of the movie work memory, one per slot (arena memory).
void* s_work[kMvxSlots] = {};

}  // namespace

// Refers to rows filled by a constructor at program start, so static initialisers in other source
// files cannot count on finding them filled.
const MvxSubTitleRow (&MvxSubTitleTbl)[kMvxMovies] = kSubTable.rows;

CMvxMgr::CMvxMgr(MlTask* parent) : MlTask(parent), m_slot(), m_shader(), m_letterD(0), m_letterE(0) {
    pMvxMgr = this;
    // The program is loaded once and kept for later managers. If it stays 0, DrawSlot still draws
    // the backdrop but no picture.
    if (!YUV_prog) YUV_prog = SetShadersFromFile("YUVCompose");
    QbPrimitiveShaderDefault(&m_shader);
    m_shader.program = int32_t(YUV_prog);
    if (YUV_prog) {
        m_shader.sampler = qxgGL.GetUniformLocationARB(YUV_prog, "YTexture");
        m_shader.intCount = 2;
        // Cr comes first with 4 and Cb second with 5, the same order in which DrawSlot passes the
        // two surfaces; change both places together.
        m_shader.intLocation[0] = qxgGL.GetUniformLocationARB(YUV_prog, "CrTexture");
        m_shader.intValue[0] = 4;
        m_shader.intLocation[1] = qxgGL.GetUniformLocationARB(YUV_prog, "CbTexture");
        m_shader.intValue[1] = 5;
    }
    m_shader.floatCount = 0;
    unsigned w, h;
    GetSpriteResolution(&w, &h);
    // Half of what a 4:3 picture 1280 wide has beyond the display's height: at 1280 by 720 this is
    // (960 - 720) / 2 = 120, and m_letterE is 60. A width of 0 would divide by zero.
    m_letterD = w ? (960.0f - float(h) * 1280.0f / float(w)) / 2.0f : 0.0f;
    m_letterE = float(w) / 1280.0f * 120.0f / 2.0f;
    for (int s = 0; s < kMvxSlots; ++s)
        if (!s_work[s]) s_work[s] = ZvHeapAlign(kMvxWorkBytes, 64, 0);
}

CMvxMgr::~CMvxMgr() {
    pMvxMgr = nullptr;
    for (MvxSlot& s : m_slot) {
        // Only the players go here; their work memory stays in s_work.
        delete s.player;
        s.player = nullptr;
    }
}

void CMvxMgr::Load(int slot, int movie, unsigned startParameter, eMvxType type) {
    if (slot < 0 || slot >= kMvxSlots || movie < 0 || movie >= kMvxMovies) return;
    MvxSlot& s = m_slot[slot];
    // The old player goes before its slot's work memory is registered with the new one, so two
    // players never share the block.
    delete s.player;
    s.player = new MlMvxSimple(kMovieAssign, MvxNameTbl[movie]);
    if (s_work[slot]) s.player->RegistMemory(s_work[slot], kMvxWorkBytes, kMvxWorkBytes, 4096, 127);
    // The analysis is only started here; MainProc polls IsAnalyzed before it starts playback.
    s.player->AnalyzeDataStart();
    s.player->SetEnv(EnvMgr_GetEnvPtr(kEnvMovie));
    s.player->SetSortGroup(kMovieSortGroup);
    const KfVectorQXGL position = {0.0f, 0.0f, -1.0f, 1.0f};
    s.player->SetPosition(&position);
    s.state = kMvxLoaded;
    // Clears an earlier play request, so Play must come after Load. It need not wait for the
    // analysis, since the request is kept until standby.
    s.playRequest = s.pauseRequest = 0;
    s.startParameter = startParameter;
    s.queue[0] = movie;
    s.queueLength = 1;
    s.playingIndex = 0;
    unsigned w, h;
    GetSpriteResolution(&w, &h);
    // Other types fill the sprite height. At 1280 by 720, kMvxLetterbox43 runs from -120 to 840,
    // and kMvxLetterboxWide from -60 to 780, so the picture's top and bottom fall outside the
    // display.
    float top = 0.0f, bottom = float(h);
    if (type == kMvxLetterbox43) {
        top = -m_letterD;
        bottom = float(h) + m_letterD;
    } else if (type == kMvxLetterboxWide) {
        top = -(m_letterD - m_letterE);
        bottom = float(h) + (m_letterD - m_letterE);
    }
    // The picture lies at the display's depth, in front of the backdrop: a 2D primitive at
    // depth 0 would sit on the camera and be clipped.
    const float W = float(w), z = position.z;
    s.quad[0] = {0.0f, top, z, 0.0f, 0.0f, 0xFFFFFFFFu};
    s.quad[1] = {W, top, z, 1.0f, 0.0f, 0xFFFFFFFFu};
    s.quad[2] = {0.0f, bottom, z, 0.0f, 1.0f, 0xFFFFFFFFu};
    s.quad[3] = {W, bottom, z, 1.0f, 1.0f, 0xFFFFFFFFu};
}

void CMvxMgr::LoadNext(int slot, int movie) {
    if (slot < 0 || slot >= kMvxSlots || movie < 0 || movie >= kMvxMovies) return;
    MvxSlot& s = m_slot[slot];
    if (!s.player) return;
    // The queue's room is tested first, so the player does not register a movie the queue cannot
    // hold. Both lists must stay in step, because the player's movie index is used to index the
    // queue.
    if (s.queueLength >= kMvxQueue || !s.player->RegistMovie(kMovieAssign, MvxNameTbl[movie])) {
        ZvErrorPrint("MvxMgr: movie %d is not queued after slot %d's (its queue is full or it plays already)", movie,
                     slot);
        return;
    }
    s.queue[s.queueLength++] = movie;
}

void CMvxMgr::Play(int slot) {
    if (slot < 0 || slot >= kMvxSlots) return;
    // Only a request: playback begins when MainProc next finds the slot in standby.
    m_slot[slot].playRequest = 1;
    m_slot[slot].pauseRequest = 0;
}

void CMvxMgr::Pause(int slot, unsigned pause) {
    if (slot >= 0 && slot < kMvxSlots) m_slot[slot].pauseRequest = int(pause);
}

void CMvxMgr::Release(int slot) {
    if (slot < 0 || slot >= kMvxSlots) return;
    MvxSlot& s = m_slot[slot];
    delete s.player;
    s.player = nullptr;
    s.state = kMvxEmpty;
    s.playRequest = 0;
}

int CMvxMgr::IsPlay(int slot) const {
    if (slot < 0 || slot >= kMvxSlots) return 0;
    const MvxSlot& s = m_slot[slot];
    if (!s.player) return 0;
    // A movie still getting ready counts as playing, even before Play, so a caller waiting for the
    // end does not take it for finished.
    if (s.state == kMvxLoaded || s.state == kMvxStandby) return 1;
    if (s.state != kMvxPlaying) return 0;
    const float n = float(mvPlyGetTotalFrmNum(s.player->GetHandle()));
    const bool last = s.playingIndex + 1 >= s.queueLength;
    // Only the last queued movie can end the slot by its frame: with 120 frames, it is over from
    // frame 119.
    if (last && float(s.player->GetFrame()) >= n - 1.0f) return 0;
    // A second way to end, by elapsed time, for when the frame number does not reach the last one.
    if (last && s.time >= n + kMvxTailFrames) return 0;
    // This holds for any movie in the queue: if the player has stayed on the same one for
    // kMvxStallFrames beyond its length, the slot counts as finished.
    if (s.player->GetMovieIndex() == s.playingIndex && s.time >= n + kMvxStallFrames) return 0;
    return 1;
}

float CMvxMgr::GetFrame(int slot) const {
    // -1 cannot be mistaken for a first frame 0; it covers a bad slot, an empty one and one not
    // yet playing.
    if (slot < 0 || slot >= kMvxSlots || m_slot[slot].state != kMvxPlaying || !m_slot[slot].player) return -1.0f;
    return float(m_slot[slot].player->GetFrame());
}

void CMvxMgr::Main() {
    for (int s = 0; s < kMvxSlots; ++s) MainProc(s);
}

void CMvxMgr::MainProc(int slot) {
    MvxSlot& s = m_slot[slot];
    MlMvxSimple* p = s.player;
    if (!p) return;
    if (s.state == kMvxLoaded) {
        if (!p->IsAnalyzed()) return;
        s.state = kMvxStandby;
        const int32_t param[6] = {0x1E00000, 5, 1, 17, 3, 0};
        p->PlayStart(param, s.startParameter);
        // Playback is started and paused at once, so standby only has to lift the pause when the
        // request comes.
        p->SetPause(1);
        // Outside the game mode the movie is silenced if the advertising sound setting is 0.
        if (GetMainMode() != kModeGame && ConfigMgr_GetAdverSound() == 0) p->SetVolume(kSilentVolume);
        return;
    }
    if (s.state == kMvxStandby) {
        if (!s.playRequest) return;
        p->SetPause(0);
        s.state = kMvxPlaying;
        // Time and subtitles start from zero here rather than in Load, so the wait in standby does
        // not count.
        s.time = 0.0f;
        s.subtitlePosition = 0;
        s.playingIndex = 0;
        return;
    }
    if (s.state != kMvxPlaying) return;
    if (g_CPauseMgr.IsPause() || s.pauseRequest) {
        // Returns before the subtitle and time steps, so neither moves on during a pause and the
        // stall limit in IsPlay is not used up.
        p->SetPause(1);
        return;
    }
    p->SetPause(0);
    // The player's index may not have an entry in the queue; the clamp keeps the read within the
    // filled part.
    const int index = s.playingIndex < s.queueLength ? s.playingIndex : s.queueLength - 1;
    const MvxSubTitleRow& row = MvxSubTitleTbl[s.queue[index]];
    // At most one line is queued per call, and only the next one is looked at, so rows must be
    // sorted by start. Movie 2 sends text 12 at frame 5, 13 at 130 and 14 at 480.
    if (s.subtitlePosition < row.count && row.entries[s.subtitlePosition].start <= float(p->GetFrame())) {
        const MvxSubTitle& e = row.entries[s.subtitlePosition];
        STMgr_QueueText(0, e.text, e.time, 0.0f, -1);
        ++s.subtitlePosition;
    }
    if (p->m_status & kZvStatusDone) {
        s.time += FrameRateMgr_GetDiffByVcntf();
        // The player has moved to another movie, so time and subtitles restart for it; otherwise
        // IsPlay would measure it with the previous movie's time.
        if (p->GetMovieIndex() != s.playingIndex) {
            s.playingIndex = p->GetMovieIndex();
            s.time = 0.0f;
            s.subtitlePosition = 0;
        }
    }
}

void CMvxMgr::Draw() {
    for (int s = 0; s < kMvxSlots; ++s) DrawSlot(s);
}

void CMvxMgr::DrawSlot(int slot) {
    MvxSlot& s = m_slot[slot];
    MlMvxSimple* p = s.player;
    if (!p) return;
    QbEnv* env = EnvMgr_SetEnv(kEnvMovie);
    if (!env) return;
    // The backdrop is also drawn for a requested movie that is still loading, which keeps the
    // screen black until the picture comes.
    if (s.state == kMvxPlaying || (s.state == kMvxLoaded && s.playRequest)) {
        unsigned w, h;
        GetResolution(&w, &h);
        const KfPolygonVertex black[4] = {{0.0f, 0.0f, kBackdropZ, kBlack},
                                          {float(w), 0.0f, kBackdropZ, kBlack},
                                          {0.0f, float(h), kBackdropZ, kBlack},
                                          {float(w), float(h), kBackdropZ, kBlack}};
        QbPrimitiveBegin();
        QbPrimitiveSetType(kKfPrimPolygon2D, 0);
        QbPrimitiveSetPolygonVertex(black, 4, 4);
        QbPrimitiveEnd();
    }
    if (s.state != kMvxPlaying || !(p->m_status & kZvStatusDone) || !YUV_prog) return;
    QbTextureSurface* y = p->GetSurface(kMlMvxPlaneY);
    QbTextureSurface* cb = p->GetSurface(kMlMvxPlaneCb);
    QbTextureSurface* cr = p->GetSurface(kMlMvxPlaneCr);
    if (!y || !cb || !cr) return;
    QbAttribute* a = env->_stackAttribute();
    if (a) a->sortGroup = kMovieSortGroup;
    KfMatrixQXGL unit;
    // The quad is already in sprite coordinates, so no matrix left from other drawing may move it.
    KfUnitMatrix(&unit);
    env->SetCurrentMatrix(&unit);
    QbPrimitiveBegin();
    QbPrimitiveSetType(kKfPrimShader2D, 0);
    QbPrimitiveSetTextureClampMode(3);
    QbPrimitiveSetTextureSurface(y);
    QbPrimitiveSetShader(&m_shader);
    QbPrimitiveSetTextureSurfaceMulti(cr, 0);
    QbPrimitiveSetTextureSurfaceMulti(cb, 1);
    QbPrimitiveSetTextureMultiNum(2);
    QbPrimitiveSetTextureVertex(s.quad, 4, 4);
    QbPrimitiveEnd();
}

// ---- flat functions -------------------------------------------------------------------------

MlTask* new_MvxMgr(MlTask* parent) { return new CMvxMgr(parent); }

void MvxMgr_Load(int slot, int movie, unsigned startParameter, eMvxType type) {
    if (pMvxMgr) pMvxMgr->Load(slot, movie, startParameter, type);
}
void MvxMgr_LoadNext(int slot, int movie) {
    if (pMvxMgr) pMvxMgr->LoadNext(slot, movie);
}
void MvxMgr_Play(int slot) {
    if (!pMvxMgr) return;
    // The method itself does not do this, so only callers of the flat function get the collection
    // before the movie; they wait for it to end.
    AppGarbageCollectionOnce(kMemCollectMovieUs);
    pMvxMgr->Play(slot);
}
void MvxMgr_Pause(int slot, unsigned pause) {
    if (pMvxMgr) pMvxMgr->Pause(slot, pause);
}
void MvxMgr_Release(int slot) {
    if (pMvxMgr) pMvxMgr->Release(slot);
}
int MvxMgr_IsPlay(int slot) { return pMvxMgr ? pMvxMgr->IsPlay(slot) : 0; }
float MvxMgr_GetFrame(int slot) { return pMvxMgr ? pMvxMgr->GetFrame(slot) : -1.0f; }

void MvxMgr_DeleteShader() {
    if (YUV_prog) qxgGL.DeleteObjectARB(YUV_prog);
    YUV_prog = 0;
    // The slots' work memory goes too, so players that were given it must be deleted first.
    // Clearing the pointers and YUV_prog lets a later manager create both again.
    for (void*& w : s_work) {
        if (w) ZvHeapFree(w, 0);
        w = nullptr;
    }
}
