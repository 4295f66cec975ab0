// The movie wrappers over the movie engine's players.
#include "movie/mvx/ml_mvx.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "framework/zv_error.h"
#include "framework/zv_fileserver.h"
#include "framework/zv_heap.h"
#include "renderer/qb_texture.h"

namespace {

// Holds the movie objects in one linked list and gives each a fixed step of game time per server
// pass, which runs its player and then copies a newly shown picture into three luminance textures.
// The list, the step and the up flag are shared through g_mvx. An object links itself when
// constructed and may queue names before it has a player; RegistMemory creates the player inside
// the caller's block and hands those names over. Analysis and then PlayStart come after that.
// Server passes do nothing until the setup has succeeded.
struct MvxSystem {
    bool up = false;
    double step = 1.0 / 60.0;
    MlMvxSimple* list = nullptr;
};

MvxSystem g_mvx;

constexpr unsigned kCaller = 0x4D4D5658;  // "MMVX"

// The middleware file name of `assign`/`name`: through the file server's assigns when it has
// them, else the text as a path.
bool MovieName(const char* assign, const char* name, char* out, size_t size) {
    // The joined text is built even when the file server will resolve the name, so a pair that
    // doesn't fit kMvPlyPathBytes is refused on both routes. A null assign with "a.mvx" gives
    // "./a.mvx".
    char text[kMvPlyPathBytes];
    int n = snprintf(text, sizeof text, "%s/%s", assign ? assign : ".", name);
    if (n < 0 || size_t(n) >= sizeof text) return false;
    char* resolved = nullptr;
    // The assign (with its sub-directory, "fsys+/mvx") and the file name apart, as the file
    // server joins them: the whole text as an assign would end in a "/".
    if (ZvFileServerGetCurrent() && assign && ZvFileServerCreateDirectName(&resolved, assign, name) >= 0 && resolved) {
        n = snprintf(out, size, "%s", resolved);
        // The resolved name is a heap block this function has to give back; its text is in `out`
        // by now, and n still holds its full length for the truncation test below.
        ZvHeapFree(resolved, kCaller);
    } else {
        n = snprintf(out, size, "%s", text);
    }
    return n >= 0 && size_t(n) < size;
}

}  // namespace

int MlMvxSystemSetup(float frameRate, int players) {
    if (g_mvx.up) return 1;
    // Written as a negated comparison so that NaN is refused along with zero and negative rates;
    // the step is a division by this value.
    if (!(frameRate > 0.f)) return 0;
    if (!mvPlySystemInit(players < 1 ? 1 : players)) {
        ZvErrorPrint("MlMvxSystemSetup: no stream player for movie sound.\n");
        return 0;
    }
    g_mvx.step = 1.0 / frameRate;
    // Set only after the stream players were obtained, so a failed setup leaves the system down
    // and can be called again. Once up, a further setup returns 1 and keeps the first rate: 30
    // gives a step of 1/30 s.
    g_mvx.up = true;
    return 1;
}

void MlMvxSystemServer() {
    if (!g_mvx.up) return;
    for (MlMvxSimple* m = g_mvx.list; m; m = m->m_next) m->_Server(g_mvx.step);
}

void MlMvxSystemFinish() {
    if (!g_mvx.up) return;
    // Players are stopped before the engine's system ends. The objects stay linked and keep their
    // players, which their destructors destroy.
    for (MlMvxSimple* m = g_mvx.list; m; m = m->m_next) mvPlyStop(m->GetHandle());
    mvPlySystemFinish();
    g_mvx.up = false;
}

int MlMvxControl::RegistMovie(const char* assign, const char* name) {
    if (!name || !*name) return 0;
    // The downcast relies on the control being the base part of an MlMvxSimple, where the pending
    // names are kept.
    MlMvxSimple* self = static_cast<MlMvxSimple*>(this);
    char path[kMvPlyPathBytes];
    if (!MovieName(assign, name, path, sizeof path)) return 0;
    // Without a player the name waits in m_pending, and _OnMemory queues it later in the same
    // order. A slot is as large as `path`, so this copy can't cut the name.
    if (!m_ply) {
        if (self->m_pendingCount == kMvPlyMaxMovies) return 0;
        snprintf(self->m_pending[self->m_pendingCount++], kMvPlyPathBytes, "%s", path);
        return 1;
    }
    return mvPlyEntryFile(m_ply, path);
}

int MlMvxControl::AnalyzeDataStart() { return m_ply ? mvPlyAnalyzeStart(m_ply) : 0; }

int MlMvxControl::IsAnalyzed() const {
    const int st = mvPlyGetStat(m_ply);
    return m_ply && st != MVPLY_STAT_ANALYZING && st != MVPLY_STAT_IDLE;
}

int MlMvxControl::PlayStart(const void* param, unsigned) {
    // The parameter block is only tested for null; its contents are not read.
    if (!param || !m_ply) return 0;
    return mvPlyStart(m_ply);
}

void MlMvxControl::SetPause(int pause) { mvPlySetPause(m_ply, pause); }
int MlMvxControl::IsPause() const { return mvPlyIsPause(m_ply); }
void MlMvxControl::SetVolume(int volume) { mvPlySetVolume(m_ply, volume); }
int MlMvxControl::GetVolume() const { return mvPlyGetVolume(m_ply); }

void MlMvxDisplay::SetPosition(const KfVectorQXGL* position) {
    if (position) m_position = *position;
}

int MlMvxWork::RegistMemory(void* block, unsigned size, unsigned, unsigned, unsigned) {
    // m_block doubles as the mark that memory is registered. It is set only after _OnMemory
    // succeeds, so after a block that was too small another one can be offered.
    if (!block || m_block) return 0;
    if (!_OnMemory(block, size)) return 0;
    m_block = block;
    m_size = size;
    return 1;
}

MlMvxSimple::MlMvxSimple(const char* assign, const char* name) {
    RegistMovie(assign, name);
    // Linked at the head, so the newest movie is served first. The list doesn't own its objects.
    m_next = g_mvx.list;
    g_mvx.list = this;
}

MlMvxSimple::~MlMvxSimple() {
    // Walks the links rather than the objects, so removing the head needs no special case.
    for (MlMvxSimple** l = &g_mvx.list; *l; l = &(*l)->m_next) {
        if (*l != this) continue;
        *l = m_next;
        break;
    }
    _DropSurfaces();
    mvPlyDestroy(m_ply);
    m_ply = nullptr;
}

void MlMvxSimple::_DropSurfaces() {
    for (QbTextureSurface*& s : m_surface) {
        if (s) s->Destroy();  // deleted at the renderer's frame end
        s = nullptr;
    }
    // No picture has these numbers, so the next one shown counts as new and is uploaded again.
    m_uploadedFrame = m_uploadedMovie = -1;
}

void MlMvxSimple::_Upload() {
    const int frame = GetFrame(), movieIndex = GetMovieIndex();
    // Both numbers are compared because frames count from 0 in each movie: picture 0 of movie 1
    // must still replace picture 0 of movie 0.
    if (frame < 0 || !_qbTextureSystemGet() || (frame == m_uploadedFrame && movieIndex == m_uploadedMovie)) return;
    // The binding and unpack settings are global GL state that other drawing may depend on, so
    // they are saved here and put back after the loop.
    GLint bound = 0, align = 4, rowLength = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    // Samples are one byte each, so with alignment 1 a row step is exactly the row length. A plane
    // 350 wide with a stride of 352 has 2 bytes skipped after each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int plane = 0; plane < 3; ++plane) {
        int w = 0, h = 0, stride = 0;
        const uint8_t* data = GetPlane(plane, &w, &h, &stride);
        if (!data) break;
        // Only the picture's own rectangle of the padded plane goes up.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
        QbTextureSurface*& s = m_surface[plane];
        // Each plane is judged alone. A new size needs a new surface and full texture storage;
        // otherwise the existing texture is refilled in place.
        const bool fresh = !s || m_surfaceWidth[plane] != w || m_surfaceHeight[plane] != h;
        if (fresh) {
            if (s) s->Destroy();
            s = new QbTextureSurface(unsigned(w), unsigned(h), kQbTexNameOnly);
            if (!(s->m_status & kZvStatusDone)) {
                s->Destroy();
                s = nullptr;
                continue;
            }
            m_surfaceWidth[plane] = w;
            m_surfaceHeight[plane] = h;
        }
        glBindTexture(GL_TEXTURE_2D, s->m_info.texture);
        if (fresh) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glPixelStorei(GL_UNPACK_ALIGNMENT, align);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    m_uploadedFrame = frame;
    m_uploadedMovie = movieIndex;
}

int MlMvxSimple::_OnMemory(void* block, unsigned size) {
    MVPLY ply = mvPlyCreate(block, size);
    if (!ply) {
        ZvErrorPrint("MlMvxWork::RegistMemory: the work memory is missing or too small.\n");
        return 0;
    }
    m_ply = ply;
    // Runs after m_ply is set and in the order of registration, so the player's queue matches the
    // order of the RegistMovie calls.
    for (int i = 0; i < m_pendingCount; ++i) mvPlyEntryFile(m_ply, m_pending[i]);
    m_pendingCount = 0;
    return 1;
}

void MlMvxSimple::_Server(double seconds) {
    // The player advances first, so the upload and the status bits below describe the picture of
    // this same pass.
    mvPlyExecServer(m_ply, seconds);
    _Upload();
    if (mvPlyGetPlane(m_ply, 0, nullptr, nullptr)) m_status |= kZvStatusDone;
    else m_status &= ~kZvStatusDone;
    if (mvPlyGetStat(m_ply) == MVPLY_STAT_ERROR) m_status |= kZvStatusError;
}
