// The movie player. A file window of whole sectors feeds the program-stream reader; video
// bytes go to the decoder through a copy of their own (the window moves on while the decoder
// still parses), sound bytes to the stream joint. Pictures come out when the movie's clock of
// game time reaches them; sound that cannot be taken holds the reader back until it plays.
#include "movie/mv_ply.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "arena/zv_arena.h"
#include "framework/zv_error.h"
#include "framework/zv_heap.h"
#include "movie/mvx_demux.h"
#include "movie/mvx_video.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqst/aqst.h"

namespace {

constexpr uint32_t kSector = kAqsfSectorBytes;
constexpr uint32_t kWindowBytes = 256u << 10;  // holds the largest packet several times
constexpr uint32_t kReadSectors = 32;
constexpr uint32_t kEsBytes = kMvxMaxPacketBytes;
constexpr uint32_t kJointBytes = 128u << 10;   // seconds of stereo AQS ahead of its player
constexpr unsigned kCaller = 0x4D565059;       // "MVPY"
// Packets one analysis pass reads at most, so a long movie spreads over frames.
constexpr int kAnalyzePackets = 4096;

AQST g_sound[kMvPlyMaxPlayers];
bool g_soundUsed[kMvPlyMaxPlayers];
int g_soundCount;

}  // namespace

struct MvPlyObj {
    ZvHeap heap;
    const uint8_t* mem;  // the heap's memory
    uint32_t memBytes;
    int stat;
    char names[kMvPlyMaxMovies][kMvPlyPathBytes];
    int movies;
    int current;         // the movie playing (or analysed first)
    int opened;          // the movie whose file is open
    bool switching;      // the next queued movie is being analysed behind the last picture
    // File window.
    AQSF fd;
    uint32_t fileSectors;
    uint64_t fileBytes;
    uint8_t* window;
    uint64_t winStart;   // file byte at window[0]
    uint32_t winBytes;
    uint32_t cursor;     // next packet, from window[0]
    bool reading;
    uint32_t readSectors;
    // Analysis.
    uint32_t totalPictures;  // of the movie playing
    uint32_t counted;        // pictures counted by the analysis under way
    uint32_t carry;
    bool hasAudio;
    // Playback.
    MvxVideo video;
    bool videoOpen;
    uint8_t* es;
    bool flushed;        // the end code went to the decoder
    bool streamDone;     // every picture of the movie is out
    uint32_t shown;      // pictures of this movie shown
    double clock;        // seconds of game time since its first picture
    int paused;
    int volume;
    AQST sound;
    uint8_t* joint;
    MvxPacket held;      // a sound packet waiting for room in the joint
    bool holding;

    MvPlyObj(void* work, uint32_t bytes)
        : heap(work, bytes, 64), mem(static_cast<const uint8_t*>(work)), memBytes(bytes) {}
};

namespace {

void Fail(MvPlyObj* p, const char* why) {
    ZvErrorPrint("MlMvx: %s: %s\n", p->opened < p->movies ? p->names[p->opened] : "", why);
    if (p->sound) AQST_Stop(p->sound);
    p->stat = MVPLY_STAT_ERROR;
}

void CloseFile(MvPlyObj* p) {
    if (p->fd) AQSF_Close(p->fd);
    p->fd = nullptr;
    p->reading = false;
}

bool OpenFile(MvPlyObj* p, int movie) {
    CloseFile(p);
    p->opened = movie;
    p->fd = AQSF_Open(p->names[movie], nullptr);
    if (!p->fd) {
        Fail(p, "movie file cannot be opened.");
        return false;
    }
    int sectors = AQSF_GetFsizeSct(p->fd);
    int64_t bytes = AQSF_GetFsizeByte(p->fd);
    p->fileSectors = sectors > 0 ? uint32_t(sectors) : 0;
    p->fileBytes = bytes > 0 ? uint64_t(bytes) : 0;
    p->winStart = 0;
    p->winBytes = 0;
    p->cursor = 0;
    return true;
}

// Drops what is read from the window and starts the next read. With `final` set when the file
// has nothing more to give.
void Read(MvPlyObj* p) {
    if (p->reading) {
        int st = AQSF_GetStat(p->fd);
        if (st == AQSF_STAT_TRANS) return;
        p->reading = false;
        if (st != AQSF_STAT_END) {
            Fail(p, "movie file read failed.");
            return;
        }
        p->winBytes += p->readSectors * kSector;
    }
    const uint32_t drop = p->cursor / kSector * kSector;
    if (drop) {
        memmove(p->window, p->window + drop, p->winBytes - drop);
        p->winStart += drop;
        p->winBytes -= drop;
        p->cursor -= drop;
    }
    const uint64_t next = (p->winStart + p->winBytes) / kSector;
    if (next >= p->fileSectors) return;
    uint32_t n = uint32_t(p->fileSectors - next);
    const uint32_t room = (kWindowBytes - p->winBytes) / kSector;
    if (n > room) n = room;
    if (n > kReadSectors) n = kReadSectors;
    if (n == 0) return;
    AQSF_Seek(p->fd, int(next), AQSF_SEEK_SET);
    if (AQSF_ReadNw(p->fd, int(n), p->window + p->winBytes) < 0) {
        Fail(p, "movie file read failed.");
        return;
    }
    p->reading = true;
    p->readSectors = n;
}

bool AtFileEnd(const MvPlyObj* p) { return !p->reading && (p->winStart + p->winBytes) / kSector >= p->fileSectors; }

// The next packet of the window: 1 with *pk, 0 when bytes are still coming, -1 after a failure.
int NextPacket(MvPlyObj* p, MvxPacket* pk) {
    for (int tries = 0;; ++tries) {
        const char* why = "";
        // The sectors' zero padding past the file's end is not part of it.
        uint64_t end = p->winStart + p->winBytes;
        if (end > p->fileBytes) end = p->fileBytes;
        const uint32_t avail = end > p->winStart + p->cursor ? uint32_t(end - p->winStart - p->cursor) : 0;
        int r = MvxDemuxNext(p->window + p->cursor, avail, AtFileEnd(p), pk, &why);
        if (r < 0) {
            Fail(p, why);
            return -1;
        }
        if (r > 0 || pk->kind == kMvxPacketEnd) {
            p->cursor += uint32_t(r);
            return 1;
        }
        // Take in a read that has ended and start the next; try again once with what came.
        const uint32_t had = p->winBytes;
        Read(p);
        if (p->stat == MVPLY_STAT_ERROR) return -1;
        if (tries > 0 || p->winBytes == had) return 0;
    }
}

// Counts the pictures of the open movie; true once the count is there. The file is then
// read again from its start, whose first sectors are asked for at once.
bool Analyze(MvPlyObj* p) {
    for (int i = 0; i < kAnalyzePackets; ++i) {
        MvxPacket pk;
        int r = NextPacket(p, &pk);
        if (r <= 0) return false;
        if (pk.kind == kMvxPacketVideo) p->counted += MvxCountPictures(pk.payload, pk.bytes, &p->carry);
        if (pk.kind == kMvxPacketAudio) p->hasAudio = true;
        if (pk.kind == kMvxPacketEnd) {
            // Said once, at the analysis; playback reads the same end again.
            if (pk.noEndCode)
                ZvLogPrint("MlMvx: %s: movie stream ends without its end code after a whole packet.",
                           p->names[p->opened]);
            if (p->counted == 0) {
                Fail(p, "movie has no pictures.");
                return false;
            }
            if (p->reading) AQSF_Seek(p->fd, 0, AQSF_SEEK_SET);  // stops the read
            p->reading = false;
            p->winStart = 0;
            p->winBytes = 0;
            p->cursor = 0;
            Read(p);
            return p->stat != MVPLY_STAT_ERROR;
        }
    }
    return false;
}

void StartAnalysis(MvPlyObj* p, int movie) {
    p->counted = 0;
    p->carry = 0xFFFFFFFF;
    p->hasAudio = false;
    OpenFile(p, movie);
}

// Decodes up to the next picture; true when one came out.
bool NextPicture(MvPlyObj* p) {
    for (;;) {
        int r = MvxVideoStep(&p->video);
        if (r == kMvxVideoPicture) return true;
        if (r == kMvxVideoError) {
            Fail(p, p->video.overflow ? "movie does not fit its work memory." : "movie picture data is broken.");
            return false;
        }
        if (p->flushed) {
            p->streamDone = true;
            return false;
        }
        if (p->holding) {
            p->held.bytes -= AQST_JointPut(p->sound, p->held.payload, p->held.bytes);
            if (p->held.bytes) return false;  // the sound plays out first
            p->holding = false;
        }
        MvxPacket pk;
        int k = NextPacket(p, &pk);
        if (k <= 0) return false;
        if (pk.kind == kMvxPacketVideo && pk.bytes) {
            memcpy(p->es, pk.payload, pk.bytes);
            MvxVideoFeed(&p->video, p->es, pk.bytes);
        } else if (pk.kind == kMvxPacketAudio && p->sound) {
            uint32_t taken = AQST_JointPut(p->sound, pk.payload, pk.bytes);
            if (taken < pk.bytes) {
                p->held = MvxPacket{pk.kind, pk.payload + taken, pk.bytes - taken, false};
                // The rest waits in the window, which moves only when the next packet is
                // read, after the rest has gone.
                p->holding = true;
                return false;
            }
        } else if (pk.kind == kMvxPacketEnd) {
            MvxVideoFlush(&p->video);
            p->flushed = true;
            if (p->sound) AQST_JointEnd(p->sound);
        }
    }
}

float Gain(int volume) { return float(std::pow(10.0, volume / 200.0)); }

// Starts the analysed open movie from its first picture.
bool BeginMovie(MvPlyObj* p) {
    p->current = p->opened;
    p->totalPictures = p->counted;
    if (p->videoOpen) MvxVideoClose(&p->video);
    p->videoOpen = MvxVideoOpen(&p->video, &p->heap, p->mem, p->memBytes) == 1;
    if (!p->videoOpen) {
        Fail(p, "movie does not fit its work memory.");
        return false;
    }
    p->flushed = p->streamDone = p->holding = false;
    p->shown = 0;
    p->clock = 0.;
    if (p->sound) {
        AQST_StartJoint(p->sound, p->joint, kJointBytes);
        AQST_SetOutVol(p->sound, Gain(p->volume));
        AQST_SetPause(p->sound, p->paused);
    }
    return true;
}

void Play(MvPlyObj* p, double seconds) {
    if (p->switching) {
        if (!Analyze(p)) return;
        p->switching = false;
        if (!BeginMovie(p)) return;
        seconds = 0.;
    }
    // The movie's clock runs from its first picture; the first comes out even while paused,
    // so a movie started paused stands on it.
    if (p->shown == 0) {
        if (NextPicture(p)) p->shown = 1;
        return;
    }
    if (p->paused) return;
    p->clock += seconds;
    const double fps = p->video.fps > 0 ? p->video.fps : 60.0;
    const uint64_t due = uint64_t(std::floor(p->clock * fps + 1e-6)) + 1;
    while (p->stat == MVPLY_STAT_PLAYING && p->shown < due && !p->streamDone) {
        if (!NextPicture(p)) break;
        ++p->shown;
    }
    if (p->stat != MVPLY_STAT_PLAYING) return;
    // Read ahead, so the next pictures' bytes are there before they are due (a held sound
    // packet still lies in the window, which must not move then).
    if (!p->streamDone) {
        if (!p->holding) Read(p);
        return;
    }
    if (p->current + 1 < p->movies) {
        // The next queued movie is analysed behind this one's last picture.
        StartAnalysis(p, p->current + 1);
        if (p->stat == MVPLY_STAT_PLAYING) p->switching = true;
        return;
    }
    p->stat = MVPLY_STAT_PLAYEND;
}

MvPlyObj* Valid(MVPLY p) { return p && p->heap.m_area ? p : nullptr; }

}  // namespace

int mvPlySystemInit(int players) {
    if (players < 0 || players > kMvPlyMaxPlayers || g_soundCount) return 0;
    for (int i = 0; i < players; ++i) {
        g_sound[i] = AQST_Create(2, 48000);
        if (!g_sound[i]) {
            mvPlySystemFinish();
            return 0;
        }
        ++g_soundCount;
    }
    return 1;
}

void mvPlySystemFinish() {
    for (int i = 0; i < kMvPlyMaxPlayers; ++i) {
        if (g_sound[i]) AQST_Destroy(g_sound[i]);
        g_sound[i] = nullptr;
        g_soundUsed[i] = false;
    }
    g_soundCount = 0;
}

MVPLY mvPlyCreate(void* work, uint32_t bytes) {
    if (!work || bytes < kMvPlyMinWorkBytes || !ZvArenaContains(work, bytes)) return nullptr;
    // The player's record sits at the start of its work memory, the heap behind it.
    const uint32_t head = (sizeof(MvPlyObj) + 63) / 64 * 64;
    // Every field starts at zero; the memory may hold an earlier player's record.
    memset(work, 0, head);
    MvPlyObj* p = new (work) MvPlyObj(static_cast<uint8_t*>(work) + head, bytes - head);
    if (!p->heap.m_area) {
        p->~MvPlyObj();
        return nullptr;
    }
    p->window = static_cast<uint8_t*>(p->heap.Alloc(kWindowBytes, kCaller));
    p->es = static_cast<uint8_t*>(p->heap.Alloc(kEsBytes, kCaller));
    p->joint = static_cast<uint8_t*>(p->heap.Alloc(kJointBytes, kCaller));
    if (!p->window || !p->es || !p->joint) {
        p->~MvPlyObj();
        return nullptr;
    }
    for (int i = 0; i < g_soundCount; ++i) {
        if (g_soundUsed[i]) continue;
        g_soundUsed[i] = true;
        p->sound = g_sound[i];
        break;
    }
    p->carry = 0xFFFFFFFF;
    return p;
}

void mvPlyDestroy(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    if (!p) return;
    mvPlyStop(p);
    for (int i = 0; i < g_soundCount; ++i)
        if (g_sound[i] == p->sound) g_soundUsed[i] = false;
    p->~MvPlyObj();
}

int mvPlyEntryFile(MVPLY ply, const char* fname) {
    MvPlyObj* p = Valid(ply);
    if (!p || !fname || !*fname || p->movies == kMvPlyMaxMovies || p->stat == MVPLY_STAT_PLAYING) return 0;
    if (strlen(fname) >= size_t(kMvPlyPathBytes)) return 0;
    snprintf(p->names[p->movies++], kMvPlyPathBytes, "%s", fname);
    return 1;
}

int mvPlyAnalyzeStart(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    if (!p || p->movies == 0 || p->stat == MVPLY_STAT_PLAYING) return 0;
    p->totalPictures = 0;
    p->current = 0;
    p->switching = false;
    p->stat = MVPLY_STAT_ANALYZING;
    StartAnalysis(p, 0);  // a failure shows in the state
    return 1;
}

int mvPlyStart(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    if (!p || p->stat != MVPLY_STAT_READY) return 0;
    if (!BeginMovie(p)) return 0;
    p->stat = MVPLY_STAT_PLAYING;
    return 1;
}

void mvPlyStop(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    if (!p) return;
    CloseFile(p);
    if (p->sound) AQST_Stop(p->sound);
    if (p->videoOpen) MvxVideoClose(&p->video);
    p->videoOpen = false;
    p->stat = MVPLY_STAT_IDLE;
}

void mvPlyExecServer(MVPLY ply, double seconds) {
    MvPlyObj* p = Valid(ply);
    if (!p) return;
    if (p->stat == MVPLY_STAT_ANALYZING) {
        if (Analyze(p)) {
            p->totalPictures = p->counted;
            p->stat = MVPLY_STAT_READY;
        }
        return;
    }
    if (p->stat == MVPLY_STAT_PLAYING) Play(p, seconds);
}

void mvPlySetPause(MVPLY ply, int pause) {
    MvPlyObj* p = Valid(ply);
    if (!p) return;
    p->paused = pause != 0;
    if (p->sound && p->stat == MVPLY_STAT_PLAYING) AQST_SetPause(p->sound, p->paused);
}

int mvPlyIsPause(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    return p ? p->paused : 0;
}

int mvPlySetVolume(MVPLY ply, int volume) {
    MvPlyObj* p = Valid(ply);
    if (!p) return 0;
    p->volume = volume < kMvPlyVolumeMin ? kMvPlyVolumeMin : volume > kMvPlyVolumeMax ? kMvPlyVolumeMax : volume;
    if (p->sound && p->stat == MVPLY_STAT_PLAYING) AQST_SetOutVol(p->sound, Gain(p->volume));
    return p->volume;
}

int mvPlyGetVolume(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    return p ? p->volume : 0;
}

int mvPlyGetStat(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    return p ? p->stat : MVPLY_STAT_ERROR;
}

int mvPlyGetTotalFrmNum(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    if (!p || p->stat == MVPLY_STAT_ANALYZING || p->stat == MVPLY_STAT_IDLE) return 0;
    return int(p->totalPictures);
}

int mvPlyGetFrame(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    return p ? int(p->shown) - 1 : -1;
}

int mvPlyGetMovieIndex(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    return p ? p->current : 0;
}

const uint8_t* mvPlyGetPlane(MVPLY ply, int plane, int* width, int* height, int* stride) {
    MvPlyObj* p = Valid(ply);
    if (!p || !p->videoOpen || p->video.pictures == 0 || plane < 0 || plane > 2) return nullptr;
    if (width) *width = plane ? p->video.chromaWidth : p->video.width;
    if (height) *height = plane ? p->video.chromaHeight : p->video.height;
    if (stride) *stride = plane ? p->video.chromaStride : p->video.stride;
    return p->video.planes[plane];
}

AqstObj* mvPlyGetSound(MVPLY ply) {
    MvPlyObj* p = Valid(ply);
    return p ? p->sound : nullptr;
}
