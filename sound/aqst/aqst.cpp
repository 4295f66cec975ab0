// The stream players. Each keeps a window of the file's sectors, decodes whole ADPCM blocks
// from it into a ring that its platform voice plays in a loop, and follows the voice by the
// frames it has played: the ring is refilled behind the voice, the read window ahead of the
// decoder. Everything a player needs is taken at AQST_Create; a pass allocates nothing.
#include "sound/aqst/aqst.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/sound/tarvapi.h"
#include "sound/aqs/aqs_format.h"
#include "sound/aqsf/aqsf.h"
#include "sound/aqsm/aqsm_internal.h"

struct AqstObj {
    bool used;
    int maxChannels;
    int stat;
    AQSF fd;
    uint32_t fileSectors;
    bool headerOk;
    AqsInfo info;
    uint8_t* in;            // kAqstInputSectors sectors
    uint64_t winStart;      // file byte at in[0], a sector boundary
    uint32_t winBytes;      // whole sectors held
    bool reading;
    uint32_t readSectors;
    int retries;
    uint64_t cursor;        // file byte of the next block
    uint32_t nextBlock;
    AqsChannelState hist[kAqsMaxChannels];
    bool dataEnd;
    int16_t* ring;          // kAqstRingFrames × maxChannels samples
    TARVAPI_VOICE voice;
    uint64_t written;       // frames decoded into the ring
    uint64_t played;        // frames the voice has played, as last read
    float volume;
    bool paused;
    // Stream joint (fed streams): a byte ring filled by AQST_JointPut.
    uint8_t* joint;
    uint32_t jointBytes, jointHead, jointFill;
    bool jointEnd;
};

namespace {

constexpr uint32_t kSector = kAqsfSectorBytes;
constexpr uint32_t kInputBytes = kAqstInputSectors * kSector;

std::atomic<int> g_initialized{0};
std::atomic<int> g_numRetry{0};
std::mutex g_lock;
AqstObj g_players[kAqstMaxPlayers];

AqstObj* Valid(AQST st) {
    if (st < g_players || st >= g_players + kAqstMaxPlayers || !st->used) return nullptr;
    return st;
}

void ApplyVolume(AqstObj* p) {
    if (!p->voice) return;
    TARVAPI_SetChannelVolume(p->voice, 0, p->volume);
    TARVAPI_SetChannelVolume(p->voice, 1, p->volume);
}

// Back to the stopped state: the file closed and the voice gone.
void Halt(AqstObj* p, int stat) {
    if (p->fd) AQSF_Close(p->fd);
    p->fd = nullptr;
    if (p->voice) {
        TARVAPI_GetPlayedFrames(p->voice, &p->played);
        TARVAPI_DestroyBuffer(p->voice);
    }
    p->voice = 0;
    p->reading = false;
    p->joint = nullptr;  // the caller's ring is not touched after a stop
    p->jointFill = 0;
    p->stat = stat;
}

void Fail(AqstObj* p, int code, const char* func, const char* why) {
    Halt(p, AQST_STAT_ERROR);
    _aqsmError(kAqsmErrStream + code, func, "%s", why);
}

// Frames the ring can take ahead of the voice (all of it once the voice has overtaken the
// decoder, which an overloaded machine can make happen).
uint32_t Room(const AqstObj* p) {
    return p->played >= p->written ? kAqstRingFrames : uint32_t(kAqstRingFrames - (p->written - p->played));
}

// Writes `n` frames (or silence for a null source) into the ring at frame `at`.
void RingPut(AqstObj* p, uint64_t at, const int16_t* src, uint32_t n) {
    const int ch = p->info.channels;
    uint32_t k = uint32_t(at % kAqstRingFrames);
    while (n > 0) {
        uint32_t run = kAqstRingFrames - k < n ? kAqstRingFrames - k : n;
        int16_t* dst = p->ring + size_t(k) * ch;
        if (src) {
            memcpy(dst, src, sizeof(int16_t) * run * ch);
            src += size_t(run) * ch;
        } else {
            memset(dst, 0, sizeof(int16_t) * run * ch);
        }
        n -= run;
        k = 0;
    }
}

bool ParseHeader(AqstObj* p) {
    const char* why = "";
    // A fed stream's length is known only when its bytes end: the decoder stops there.
    const uint64_t available = p->joint ? UINT64_MAX : uint64_t(p->fileSectors) * kSector;
    if (!AqsCheckHeader(p->in, p->winBytes, available, &p->info, &why)) {
        Fail(p, 10, "AQST_Start", why);
        return false;
    }
    if (p->info.channels > p->maxChannels) {
        Fail(p, 11, "AQST_Start", "stream has more channels than its player.");
        return false;
    }
    TARVAPI_BUFFER_DESC d = {p->info.channels, int(p->info.rate), kAqstRingFrames, p->ring, nullptr, nullptr};
    if (TARVAPI_CreateBuffer(&d, &p->voice) != TARVAPI_OK) {
        p->voice = 0;
        Fail(p, 12, "AQST_Start", "no platform voice for the stream.");
        return false;
    }
    TARVAPI_SetLoopState(p->voice, 1);
    ApplyVolume(p);
    p->headerOk = true;
    p->cursor = kAqsHeaderBytes;
    return true;
}

// Decodes blocks while the ring has room and the window holds them.
void Decode(AqstObj* p) {
    const AqsInfo& in = p->info;
    const uint32_t blockBytes = kAqsFrameBytes * in.channels;
    const bool loops = in.loopEnd != 0;
    const uint32_t end = loops ? in.loopEnd : in.samples;
    int16_t tmp[kAqsFrameSamples * kAqsMaxChannels];
    while (!p->dataEnd) {
        if (uint64_t(p->nextBlock) * kAqsFrameSamples >= end) {
            if (!loops) {
                p->dataEnd = true;
                // Silence behind the last sample until the voice is stopped.
                RingPut(p, p->written, nullptr, Room(p));
                return;
            }
            p->nextBlock = in.loopStart / kAqsFrameSamples;
            memset(p->hist, 0, sizeof p->hist);
            p->cursor = kAqsHeaderBytes + uint64_t(p->nextBlock) * blockBytes;
            if (p->cursor < p->winStart || p->cursor >= p->winStart + p->winBytes) {
                if (p->reading) AQSF_Seek(p->fd, 0, AQSF_SEEK_SET);  // stops the read
                p->reading = false;
                p->winStart = p->cursor / kSector * kSector;
                p->winBytes = 0;
            }
        }
        const uint64_t blockStart = uint64_t(p->nextBlock) * kAqsFrameSamples;
        const uint32_t n = uint32_t(end - blockStart < kAqsFrameSamples ? end - blockStart : kAqsFrameSamples);
        if (Room(p) < n) return;
        if (p->cursor + blockBytes > p->winStart + p->winBytes) {
            // A fed stream whose bytes ended early ends there; otherwise wait for the read.
            if (p->joint && p->jointEnd && p->jointFill == 0) {
                p->dataEnd = true;
                RingPut(p, p->written, nullptr, Room(p));
            }
            return;
        }
        const uint8_t* f = p->in + (p->cursor - p->winStart);
        for (int c = 0; c < in.channels; ++c) {
            if (!AqsDecodeFrame(f + c * kAqsFrameBytes, &p->hist[c], tmp + c, in.channels)) {
                Fail(p, 13, "AQST_ExecServer", "AQS frame is broken.");
                return;
            }
        }
        RingPut(p, p->written, tmp, n);
        p->written += n;
        p->cursor += blockBytes;
        ++p->nextBlock;
    }
}

// A fed stream's window: drops what is decoded and takes what the joint holds.
void ReadJoint(AqstObj* p) {
    uint32_t drop = uint32_t(p->cursor - p->winStart);
    if (drop > p->winBytes) drop = p->winBytes;
    if (drop) {
        memmove(p->in, p->in + drop, p->winBytes - drop);
        p->winStart += drop;
        p->winBytes -= drop;
    }
    while (p->jointFill > 0 && p->winBytes < kInputBytes) {
        uint32_t n = p->jointBytes - p->jointHead;
        if (n > p->jointFill) n = p->jointFill;
        if (n > kInputBytes - p->winBytes) n = kInputBytes - p->winBytes;
        memcpy(p->in + p->winBytes, p->joint + p->jointHead, n);
        p->winBytes += n;
        p->jointHead = (p->jointHead + n) % p->jointBytes;
        p->jointFill -= n;
    }
}

// Moves the window past what is decoded and starts the next read.
void Read(AqstObj* p) {
    if (p->joint) {
        ReadJoint(p);
        return;
    }
    if (p->reading || p->dataEnd) return;
    uint32_t drop = uint32_t((p->cursor - p->winStart) / kSector * kSector);
    if (drop > p->winBytes) drop = p->winBytes;
    if (drop) {
        memmove(p->in, p->in + drop, p->winBytes - drop);
        p->winStart += drop;
        p->winBytes -= drop;
    }
    uint64_t wantBytes = p->headerOk ? kAqsHeaderBytes + uint64_t(p->info.dataBytes) : uint64_t(p->fileSectors) * kSector;
    uint64_t lastSector = (wantBytes + kSector - 1) / kSector;
    if (lastSector > p->fileSectors) lastSector = p->fileSectors;
    uint64_t next = (p->winStart + p->winBytes) / kSector;
    if (next >= lastSector) return;
    uint32_t n = uint32_t(lastSector - next);
    uint32_t room = (kInputBytes - p->winBytes) / kSector;
    if (n > room) n = room;
    if (n > kAqstReadSectors) n = kAqstReadSectors;
    if (n == 0) return;
    AQSF_Seek(p->fd, int(next), AQSF_SEEK_SET);
    if (AQSF_ReadNw(p->fd, int(n), p->in + p->winBytes) < 0) {
        Fail(p, 14, "AQST_ExecServer", "stream read could not start.");
        return;
    }
    p->reading = true;
    p->readSectors = n;
}

void Serve(AqstObj* p) {
    if (p->reading) {
        int st = AQSF_GetStat(p->fd);
        if (st == AQSF_STAT_TRANS) {
            // still reading: decode what the window has
        } else if (st == AQSF_STAT_END) {
            p->winBytes += p->readSectors * kSector;
            p->reading = false;
            p->retries = 0;
        } else {
            p->reading = false;
            int limit = g_numRetry;
            if (limit >= 0 && p->retries >= limit) {
                Fail(p, 15, "AQST_ExecServer", "stream read failed.");
                return;
            }
            ++p->retries;
        }
    }
    if (!p->headerOk && p->joint) {
        ReadJoint(p);
        if (p->winBytes < kAqsHeaderBytes) {
            if (p->jointEnd && p->jointFill == 0) Fail(p, 17, "AQST_Start", "stream is shorter than its header.");
            return;
        }
        if (!ParseHeader(p)) return;
    }
    if (!p->headerOk) {
        if (p->reading) return;
        if (p->winBytes == 0) {
            Read(p);
            // Nothing to read: an empty file.
            if (!p->reading && p->stat == AQST_STAT_PREP) Fail(p, 17, "AQST_Start", "stream is shorter than its header.");
            return;
        }
        if (!ParseHeader(p)) return;
    }
    if (p->voice) TARVAPI_GetPlayedFrames(p->voice, &p->played);
    Decode(p);
    if (p->stat == AQST_STAT_ERROR) return;
    Read(p);
    if (p->stat == AQST_STAT_ERROR) return;
    if (p->stat == AQST_STAT_PREP && (p->written >= kAqstStartFrames || p->dataEnd)) {
        if (!p->paused) TARVAPI_Play(p->voice);
        p->stat = AQST_STAT_PLAYING;
    }
    if (p->stat == AQST_STAT_PLAYING && p->dataEnd && p->played >= p->written) Halt(p, AQST_STAT_PLAYEND);
}

void Reset(AqstObj* p);

int Start(AqstObj* p, AQSF fd, const char* func) {
    Halt(p, AQST_STAT_STOP);
    p->joint = nullptr;
    p->jointBytes = p->jointHead = p->jointFill = 0;
    p->jointEnd = false;
    p->paused = false;
    if (!fd) {
        p->stat = AQST_STAT_ERROR;
        _aqsmError(kAqsmErrStream + 16, func, "stream file cannot be opened.");
        return 0;
    }
    p->fd = fd;
    p->fileSectors = uint32_t(AQSF_GetFsizeSct(fd) > 0 ? AQSF_GetFsizeSct(fd) : 0);
    Reset(p);
    return 1;
}

// The common part of a start once the source is set.
void Reset(AqstObj* p) {
    p->headerOk = false;
    p->winStart = 0;
    p->winBytes = 0;
    p->retries = 0;
    p->nextBlock = 0;
    memset(p->hist, 0, sizeof p->hist);
    p->dataEnd = false;
    p->written = 0;
    p->played = 0;
    p->stat = AQST_STAT_PREP;
}

}  // namespace

void AQST_Init() {
    if (g_initialized.exchange(1)) {
        _aqsmError(kAqsmErrStream + 1, "AQST_Init", "already initialized.");
        return;
    }
    g_numRetry = 0;
    _aqsmEntryServer(kAqsmServerVsync, AQST_ExecServer);
}

void AQST_Finish() {
    if (!g_initialized.exchange(0)) return;
    // Without the lock: a server pass holding it may be running, and the delete waits for it.
    _aqsmDeleteServer(kAqsmServerVsync, AQST_ExecServer);
    std::lock_guard<std::mutex> g(g_lock);
    for (AqstObj& p : g_players) {
        if (!p.used) continue;
        Halt(&p, AQST_STAT_STOP);
        free(p.in);
        free(p.ring);
        p = AqstObj{};
    }
}

void AQST_SetNumRetry(int count) { g_numRetry = count; }
int AQST_GetNumRetry() { return g_numRetry; }
int AQST_IsInitialized() { return g_initialized; }

AQST AQST_Create(int maxChannels, int maxRate) {
    if (!g_initialized || maxChannels < 1 || maxChannels > kAqsMaxChannels || maxRate < int(kAqsMinRate) ||
        maxRate > int(kAqsMaxRate))
        return nullptr;
    std::lock_guard<std::mutex> g(g_lock);
    for (AqstObj& p : g_players) {
        if (p.used) continue;
        uint8_t* in = static_cast<uint8_t*>(calloc(1, kInputBytes));
        int16_t* ring = static_cast<int16_t*>(calloc(size_t(kAqstRingFrames) * maxChannels, sizeof(int16_t)));
        if (!in || !ring) {
            free(in);
            free(ring);
            return nullptr;
        }
        p = AqstObj{};
        p.used = true;
        p.maxChannels = maxChannels;
        p.in = in;
        p.ring = ring;
        p.volume = 1.f;
        return &p;
    }
    return nullptr;
}

void AQST_Destroy(AQST st) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p) return;
    Halt(p, AQST_STAT_STOP);
    free(p->in);
    free(p->ring);
    *p = AqstObj{};
}

int AQST_StartPfs(AQST st, int ptid, int fid) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p) return 0;
    return Start(p, AQSF_OpenPfs(ptid, fid), "AQST_StartPfs");
}

int AQST_StartFname(AQST st, const char* fname) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p) return 0;
    return Start(p, fname ? AQSF_Open(fname, nullptr) : nullptr, "AQST_StartFname");
}

int AQST_StartJoint(AQST st, uint8_t* ring, uint32_t bytes) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p || !ring || bytes == 0) return 0;
    Halt(p, AQST_STAT_STOP);
    p->paused = false;
    p->joint = ring;
    p->jointBytes = bytes;
    p->jointHead = p->jointFill = 0;
    p->jointEnd = false;
    Reset(p);
    return 1;
}

uint32_t AQST_JointPut(AQST st, const void* data, uint32_t bytes) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p || !p->joint || p->jointEnd || !data) return 0;
    const uint8_t* src = static_cast<const uint8_t*>(data);
    uint32_t taken = 0;
    while (taken < bytes && p->jointFill < p->jointBytes) {
        uint32_t tail = (p->jointHead + p->jointFill) % p->jointBytes;
        uint32_t n = p->jointBytes - tail;
        if (n > p->jointBytes - p->jointFill) n = p->jointBytes - p->jointFill;
        if (n > bytes - taken) n = bytes - taken;
        memcpy(p->joint + tail, src + taken, n);
        p->jointFill += n;
        taken += n;
    }
    return taken;
}

void AQST_JointEnd(AQST st) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (p && p->joint) p->jointEnd = true;
}

uint32_t AQST_JointRoom(AQST st) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    return p && p->joint && !p->jointEnd ? p->jointBytes - p->jointFill : 0;
}

void AQST_SetPause(AQST st, int pause) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p) return;
    p->paused = pause != 0;
    if (p->voice && p->stat == AQST_STAT_PLAYING) {
        if (p->paused) TARVAPI_Pause(p->voice);
        else TARVAPI_Play(p->voice);
    }
}

void AQST_Stop(AQST st) {
    std::lock_guard<std::mutex> g(g_lock);
    if (AqstObj* p = Valid(st)) Halt(p, AQST_STAT_STOP);
}

int AQST_GetStat(AQST st) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    return p ? p->stat : AQST_STAT_ERROR;
}

void AQST_SetOutVol(AQST st, float volume) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p) return;
    p->volume = std::isfinite(volume) ? (volume < 0.f ? 0.f : volume > 1.f ? 1.f : volume) : 0.f;
    ApplyVolume(p);
}

uint64_t AQST_GetPlayedSamples(AQST st) {
    std::lock_guard<std::mutex> g(g_lock);
    AqstObj* p = Valid(st);
    if (!p) return 0;
    if (p->voice) TARVAPI_GetPlayedFrames(p->voice, &p->played);
    return p->played;
}

void AQST_ExecServer() {
    std::lock_guard<std::mutex> g(g_lock);
    for (AqstObj& p : g_players)
        if (p.used && (p.stat == AQST_STAT_PREP || p.stat == AQST_STAT_PLAYING)) Serve(&p);
}
