// The audio runtime's device and ports: the platform output started once, stream ports over
// the stream-player library, fades run by the per-frame server.
#include "sound/ar/ar.h"

#include <cmath>
#include <mutex>

#include "platform/sound/pf_sound.h"
#include "platform/sound/tarvapi.h"
#include "sound/aqsm/aqsm_internal.h"
#include "sound/aqst/aqst.h"

namespace {

// Runs the sound device and a fixed set of stream ports, each pairing an AQST player with a volume
// and at most one linear fade. ArSystemDeviceColdStart brings up the platform output and enters
// its render server; ArSystemInit separately sets how many ports are open. The ArAqs calls find
// their port through Get and pass the work to its player, while ArServerExecute moves every open
// port's fade one step per call. All of this shares g_ar.
struct Port {
    AQST player;
    float volume;
    float fadeFrom, fadeTo;
    int fadeFrames, fadeDone;
    int fadeStop;
};

// The device and the ports have separate lifetimes: ArSystemFinish closes the ports and leaves the
// output running.
struct Runtime {
    bool device = false;
    bool initialized = false;
    int sePorts = 0;
    int aqsPorts = 0;
    Port ports[kArMaxAqsPorts] = {};
};

Runtime g_ar;

// Null before ArSystemInit and for a port outside the opened count, so callers turn a bad port
// into a no-op or a zero result.
Port* Get(int port) {
    if (!g_ar.initialized || port < 0 || port >= g_ar.aqsPorts) return nullptr;
    return &g_ar.ports[port];
}

// NaN and both infinities give 0, so a broken volume is silent, not loud.
float Unit(float v) { return std::isfinite(v) ? (v < 0.f ? 0.f : v > 1.f ? 1.f : v) : 0.f; }

void Apply(Port* p) {
    if (p->player) AQST_SetOutVol(p->player, p->volume);
}

// fadeFrames 0 marks a port without a fade. The volume stays at the value the fade had reached.
void CancelFade(Port* p) { p->fadeFrames = 0; }

// One step of a fade in progress.
void FadeStep(Port* p) {
    if (p->fadeFrames <= 0) return;
    // Counting comes first, so a fade of N frames lands on the N-th step: 1 to 0 over 4 frames
    // gives 0.75, 0.5, 0.25, 0.
    ++p->fadeDone;
    if (p->fadeDone >= p->fadeFrames) {
        p->volume = p->fadeTo;
        p->fadeFrames = 0;
        if (p->fadeStop && p->player) AQST_Stop(p->player);
    } else {
        p->volume = p->fadeFrom + (p->fadeTo - p->fadeFrom) * float(p->fadeDone) / float(p->fadeFrames);
    }
    Apply(p);
}

// The platform output renders on the vertical-sync server.
void DeviceServer() { PfSoundServe(); }

}  // namespace

int ArSystemDeviceColdStart(const ArDeviceColdStartParam* param) {
    if (!param) return 0;
    if (g_ar.device) return 1;
    TARVAPI_INIT init = {kTarvOutputRate, 0};
    int r = TARVAPI_Init(&init);
    if (r != TARVAPI_OK && r != TARVAPI_E_STATE) {
        _aqsmError(kAqsmErrAr + 1, "ArSystemDeviceColdStart", "sound output could not start (%d).", r);
        return 0;
    }
    _aqsmEntryServer(kAqsmServerVsync, DeviceServer);
    g_ar.device = true;
    return 1;
}

int ArSystemInit(const ArSystemParam* param) {
    if (!param) return 0;
    // The old players must go before the loop below overwrites the pointers to them.
    if (g_ar.initialized) ArSystemFinish();
    g_ar.sePorts = param->sePorts < 0 ? 0 : param->sePorts;
    g_ar.aqsPorts = param->aqsPorts < 0 ? 0 : param->aqsPorts > kArMaxAqsPorts ? kArMaxAqsPorts : param->aqsPorts;
    for (Port& p : g_ar.ports) p = Port{nullptr, 1.f, 0.f, 0.f, 0, 0, 0};
    g_ar.initialized = true;
    return 1;
}

void ArServerExecute() {
    if (!g_ar.initialized) return;
    for (int i = 0; i < g_ar.aqsPorts; ++i) FadeStep(&g_ar.ports[i]);
}

void ArSystemFinish() {
    if (!g_ar.initialized) return;
    // Runs while initialized and aqsPorts still hold, as ArAqsHandleDestroy finds its port through
    // Get.
    for (int i = 0; i < g_ar.aqsPorts; ++i) ArAqsHandleDestroy(i);
    g_ar.initialized = false;
    g_ar.aqsPorts = 0;
}

void ArSystemDeviceFinish() {
    if (!g_ar.device) return;
    // Without the render server first: a pass in progress finishes before the output closes.
    _aqsmDeleteServer(kAqsmServerVsync, DeviceServer);
    TARVAPI_Exit();
    g_ar.device = false;
}

int ArAqsHandleCreate(int port, int channels, int rate, int, int, int) {
    Port* p = Get(port);
    if (!p) return 0;
    // An existing player is kept, even when channels or rate differ from its own.
    if (p->player) return 1;
    p->player = AQST_Create(channels, rate);
    if (!p->player) {
        _aqsmError(kAqsmErrAr + 2, "ArAqsHandleCreate", "no stream player for port %d.", port);
        return 0;
    }
    // A volume set while the port had no player takes effect here.
    Apply(p);
    return 1;
}

void ArAqsHandleDestroy(int port) {
    Port* p = Get(port);
    if (!p || !p->player) return;
    AQST_Destroy(p->player);
    p->player = nullptr;
    CancelFade(p);
}

int ArAqsPlayStartPfs(int port, int partition, int file, int) {
    Port* p = Get(port);
    if (!p || !p->player) return 0;
    return AQST_StartPfs(p->player, partition, file);
}

int ArAqsPlayStartFname(int port, const char* fname, int) {
    Port* p = Get(port);
    if (!p || !p->player) return 0;
    return AQST_StartFname(p->player, fname);
}

void ArAqsPlayStop(int port) {
    Port* p = Get(port);
    if (p && p->player) AQST_Stop(p->player);
}

void ArAqsVolumeSet(int port, float volume) {
    Port* p = Get(port);
    if (!p) return;
    // Otherwise the next FadeStep would overwrite the volume set here.
    CancelFade(p);
    p->volume = Unit(volume);
    Apply(p);
}

void ArAqsAutoFadeStart(int port, int frames, float volume, int flag) {
    Port* p = Get(port);
    if (!p) return;
    // Starting from the current volume lets a new fade replace a running one without a jump.
    p->fadeFrom = p->volume;
    p->fadeTo = Unit(volume);
    p->fadeDone = 0;
    p->fadeStop = flag;
    p->fadeFrames = frames > 0 ? frames : 1;
    if (frames <= 0) FadeStep(p);  // no duration: the volume is there at once
}

float ArAqsVolumeGet(int port) {
    Port* p = Get(port);
    return p ? p->volume : 0.f;
}

int ArAqsGetStat(int port) {
    Port* p = Get(port);
    return p && p->player ? AQST_GetStat(p->player) : AQST_STAT_STOP;
}
