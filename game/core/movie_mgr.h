// The movie manager: two slots of movies ("fsys+/mvx/<name>") drawn as textured quads through
// the game's own YUV-to-RGB shader over an opaque black backdrop in the 2D render environment,
// with subtitles timed by picture, and a queue of follow-on movies for seamless playback.
#pragma once

#include <cstdint>

#include "framework/kf_vorn/kf_types.h"
#include "framework/task/ml_task.h"
#include "renderer/qb_primitive.h"

class MlMvxSimple;

constexpr int kMvxMovies = 79;
constexpr int kMvxSlots = 2;
constexpr int kMvxQueue = 8;
constexpr unsigned kMvxWorkBytes = 0x1000000;  // per slot
constexpr float kMvxStallFrames = 300.0f;
constexpr float kMvxTailFrames = 30.0f;

extern const char MvxNameTbl[kMvxMovies][32];

struct MvxSubTitle {
    int text;     // line of the stage font's message file
    float start;  // picture number
    float time;   // frames shown
};
struct MvxSubTitleRow {
    const MvxSubTitle* entries;
    int count;
};
extern const MvxSubTitleRow (&MvxSubTitleTbl)[kMvxMovies];

// Vertical placement of the quad in the sprite layout.
enum eMvxType { kMvxFull = 0, kMvxLetterbox43 = 1, kMvxLetterboxWide = 2 };

enum { kMvxEmpty = 0, kMvxLoaded = 1, kMvxStandby = 2, kMvxPlaying = 3 };

struct MvxSlot {
    MlMvxSimple* player;
    int state;
    int playRequest;
    int pauseRequest;
    unsigned startParameter;
    int queue[kMvxQueue];
    int queueLength;
    int playingIndex;
    int subtitlePosition;
    float time;
    KfTextureVertex quad[4];
};

class CMvxMgr : public MlTask {
public:
    explicit CMvxMgr(MlTask* parent);
    ~CMvxMgr() override;

    void Main() override;
    void Draw() override;

    void Load(int slot, int movie, unsigned startParameter, eMvxType type);
    void LoadNext(int slot, int movie);
    void Play(int slot);
    void Pause(int slot, unsigned pause);
    void Release(int slot);
    int IsPlay(int slot) const;
    float GetFrame(int slot) const;

    MvxSlot m_slot[kMvxSlots];
    QbPrimitiveShader m_shader;
    float m_letterD;
    float m_letterE;

private:
    void MainProc(int slot);
    void DrawSlot(int slot);
};

extern CMvxMgr* pMvxMgr;
extern unsigned YUV_prog;

MlTask* new_MvxMgr(MlTask* parent);
void MvxMgr_Load(int slot, int movie, unsigned startParameter, eMvxType type);
void MvxMgr_LoadNext(int slot, int movie);
void MvxMgr_Play(int slot);
void MvxMgr_Pause(int slot, unsigned pause);
void MvxMgr_Release(int slot);
int MvxMgr_IsPlay(int slot);
float MvxMgr_GetFrame(int slot);
void MvxMgr_DeleteShader();
