// The run hooks' settings and the frame count.
#include "platform/hook/pf_hook.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/hook/pf_shot.h"
#include "platform/hook/pf_trace.h"

namespace {

// Turns the ZV_ environment settings into file-wide state that the program then queries frame by
// frame. PfHookStart clears that state first and reads each setting on its own, so a bad value
// does not keep the later ones from being checked. PfHookEndFrame moves on the count by which
// trace lines and shots are numbered, while the two take functions hand out their value once and
// fall back to 0.
constexpr long kMaxEndFrame = 1000000000L;
constexpr int kLastStage = 5;
// More rows than any stage's script table has; the game manager checks the stage's own count.
constexpr long kLastScene = 31;

std::atomic<long> s_frame{0};
bool s_fixedClock = false;
// With -1 no frame is the last: the count starts at 0 and only rises, so the two never match.
long s_endFrame = -1;
int s_startStage = 0;
int s_startScene = 0;

}  // namespace

int PfHookStart() {
    PfHookReset();
    int bad = PfShotStart();
    const char* trace = getenv("ZV_TRACE");
    if (trace && *trace && PfTraceOpen(trace) != 0) bad = -1;
    const char* clock = getenv("ZV_FRAME_CLOCK");
    if (clock && *clock && strcmp(clock, "real") != 0) {
        if (strcmp(clock, "fixed") == 0) {
            s_fixedClock = true;
        } else {
            fprintf(stderr, "ZV_FRAME_CLOCK=%s: not a setting; use real (frames wait for the system timer) or fixed "
                    "(every frame counts the pacer's minimum ticks without waiting)\n", clock);
            bad = -1;
        }
    }
    const char* end = getenv("ZV_END_FRAME");
    if (end && *end) {
        errno = 0;
        char* stop = nullptr;
        const long v = strtol(end, &stop, 10);
        // strtol alone would accept leading blanks and a sign, so the first character must be a
        // digit; this also keeps out -1, the value for no last frame. 12x fails on *stop, and a
        // number too large for long sets errno.
        if (*end < '0' || *end > '9' || *stop || errno || v > kMaxEndFrame) {
            fprintf(stderr, "ZV_END_FRAME=%s: not a frame; give the number of the last frame, 0 to %ld\n", end,
                    kMaxEndFrame);
            bad = -1;
        } else {
            s_endFrame = v;
        }
    }
    const char* stage = getenv("ZV_START_STAGE");
    if (stage && *stage) {
        if (stage[0] >= '0' && stage[0] <= '0' + kLastStage && !stage[1]) {
            s_startStage = stage[0] - '0';
        } else {
            fprintf(stderr, "ZV_START_STAGE=%s: not a stage; give the stage the first game starts at, 0 (the first) to %d\n",
                    stage, kLastStage);
            bad = -1;
        }
    }
    const char* scene = getenv("ZV_START_SCENE");
    if (scene && *scene) {
        errno = 0;
        char* stop = nullptr;
        const long v = strtol(scene, &stop, 10);
        // A leading zero is refused as well: 7 passes, 07 does not, and 0 alone stays valid.
        if (*scene < '0' || *scene > '9' || *stop || errno || v > kLastScene || (scene[0] == '0' && scene[1])) {
            fprintf(stderr, "ZV_START_SCENE=%s: not a scene; give the row of the start stage's script the first game "
                    "starts at, 0 (the first) to %ld\n", scene, kLastScene);
            bad = -1;
        } else {
            s_startScene = static_cast<int>(v);
        }
    }
    return bad;
}

long PfHookFrame() { return s_frame.load(std::memory_order_relaxed); }

int PfHookEndFrame() {
    PfTraceFlush();
    // fetch_add returns the number before the step, so with ZV_END_FRAME=0 the first call already
    // returns 1.
    const long frame = s_frame.fetch_add(1, std::memory_order_relaxed);
    return frame == s_endFrame ? 1 : 0;
}

int PfHookFixedClock() { return s_fixedClock ? 1 : 0; }

int PfHookTakeStartStage() {
    const int stage = s_startStage;
    s_startStage = 0;
    return stage;
}

int PfHookTakeStartScene() {
    const int scene = s_startScene;
    s_startScene = 0;
    return scene;
}

void PfHookReset() {
    PfTraceClose();
    PfShotReset();
    s_frame.store(0, std::memory_order_relaxed);
    s_fixedClock = false;
    s_endFrame = -1;
    s_startStage = 0;
    s_startScene = 0;
}
