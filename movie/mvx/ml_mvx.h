// The framework's movie wrappers: the movie system and its per-frame server, and MlMvxSimple,
// one movie object that combines its control (movies, analysis, start, pause, volume), its
// display settings and its work memory.
#pragma once

#include <cstdint>

#include "framework/zv_base.h"
#include "framework/kf_vorn/kf_types.h"
#include "movie/mv_ply.h"

class QbEnv;
class QbTextureSurface;

// Planes of a picture and of its texture surfaces.
constexpr int kMlMvxPlaneY = 0;
constexpr int kMlMvxPlaneCb = 1;
constexpr int kMlMvxPlaneCr = 2;

// Starts the movie system: its server advances movies by 1 / frameRate of game time a pass.
// `players` stream players are taken for movie sound (1 or more; at most kMvPlyMaxPlayers).
int MlMvxSystemSetup(float frameRate, int players);
// One pass over every movie object: reading, decoding and the hand-over of pictures. Nothing
// without a system.
void MlMvxSystemServer();
void MlMvxSystemFinish();

class MlMvxControl {
public:
    // 1 when the movie `assign`/`name` was queued; 0 while playing, without a name, or when the
    // queue is full.
    int RegistMovie(const char* assign, const char* name);
    // 1 when the first queued movie's analysis started.
    int AnalyzeDataStart();
    // 1 when the analysis has its result (the picture count).
    int IsAnalyzed() const;
    // Starts the analysed queue: 1, or 0 when busy (playing or not analysed) or without
    // parameters.
    int PlayStart(const void* param, unsigned flag);
    void SetPause(int pause);
    int IsPause() const;
    // Volume in 0.1 dB, clamped to -960 .. 0.
    void SetVolume(int volume);
    int GetVolume() const;
    MVPLY GetHandle() const { return m_ply; }

protected:
    MVPLY m_ply = nullptr;
};

class MlMvxDisplay {
public:
    void SetEnv(QbEnv* env) { m_env = env; }
    void SetPosition(const KfVectorQXGL* position);
    void SetSortGroup(int group) { m_sortGroup = group; }
    QbEnv* GetEnv() const { return m_env; }
    const KfVectorQXGL& GetPosition() const { return m_position; }
    int GetSortGroup() const { return m_sortGroup; }

protected:
    QbEnv* m_env = nullptr;
    KfVectorQXGL m_position = {0.f, 0.f, 0.f, 1.f};
    int m_sortGroup = 0;
};

class MlMvxWork {
public:
    // The work memory of the movie (arena memory); everything the movie needs comes out of it.
    // 1 when registered; 0 for memory that is missing, too small or registered already.
    int RegistMemory(void* block, unsigned size, unsigned a, unsigned b, unsigned c);

protected:
    virtual int _OnMemory(void* block, unsigned size) = 0;
    virtual ~MlMvxWork() = default;
    void* m_block = nullptr;
    unsigned m_size = 0;
};

class MlMvxSimple : public ZvBase, public MlMvxControl, public MlMvxDisplay, public MlMvxWork {
public:
    // Queues the movie `assign`/`name` for when the work memory comes.
    MlMvxSimple(const char* assign, const char* name);
    ~MlMvxSimple() override;

    // One server pass (MlMvxSystemServer runs it). The status word's done bit is set while a
    // picture is there to draw.
    void _Server(double seconds);
    // Number of the picture shown, from 0 (-1 before the first); index of the movie playing.
    int GetFrame() const { return mvPlyGetFrame(m_ply); }
    int GetMovieIndex() const { return mvPlyGetMovieIndex(m_ply); }
    // The picture's Y, Cb and Cr planes (null before the first picture), at the picture's own
    // size, rows `stride` bytes apart (mvPlyGetPlane).
    const uint8_t* GetPlane(int plane, int* width, int* height, int* stride = nullptr) const {
        return mvPlyGetPlane(m_ply, plane, width, height, stride);
    }
    // The renderer's texture surfaces (name-only units, one luminance texture each) that hold
    // the shown picture's planes; made at the first picture when a texture system runs, and
    // refilled by the server pass that brings a new picture. Null before. A texture is the
    // picture's own size, without the decoder's padding, so texture coordinates 0 to 1 cover
    // the picture exactly.
    QbTextureSurface* GetSurface(int plane) const { return plane >= 0 && plane < 3 ? m_surface[plane] : nullptr; }
    MlMvxSimple* m_next = nullptr;  // in the system's list

protected:
    int _OnMemory(void* block, unsigned size) override;

private:
    void _Upload();
    void _DropSurfaces();

    QbTextureSurface* m_surface[3] = {};
    int m_surfaceWidth[3] = {}, m_surfaceHeight[3] = {};
    int m_uploadedFrame = -1, m_uploadedMovie = -1;
    char m_pending[kMvPlyMaxMovies][kMvPlyPathBytes];  // names queued before the memory came
    int m_pendingCount = 0;
    friend class MlMvxControl;
};
