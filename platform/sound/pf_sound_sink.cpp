// Where the mix goes: nowhere (null), a WAV file, or an ALSA playback device.
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pf_file.h"
#include "platform/sound/pf_sound_internal.h"

#ifdef ZV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

constexpr int kWavHeaderBytes = 44;
// Device latency asked of ALSA: a few middleware ticks.
constexpr unsigned kAlsaLatencyUs = 60000;

// Low byte first by shifting, so the header comes out little-endian as WAV wants it.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// The canonical 44-byte header of 16-bit stereo PCM at the output rate.
void WavHeader(uint8_t* h, uint64_t frames) {
    // A frame is two 16-bit samples, 4 bytes. The RIFF size field has 32 bits and also counts 36
    // header bytes, so longer data is clamped to keep 36 + data from wrapping.
    uint64_t data = frames * 4;
    if (data > 0xFFFFFFFFull - 36) data = 0xFFFFFFFFull - 36;
    memcpy(h, "RIFF", 4);
    // One second, 48000 frames, gives 192000 data bytes and 192036 here.
    Put32(h + 4, uint32_t(36 + data));
    memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, 2);
    Put32(h + 24, kTarvOutputRate);
    Put32(h + 28, kTarvOutputRate * 4);
    Put16(h + 32, 4);
    Put16(h + 34, 16);
    memcpy(h + 36, "data", 4);
    Put32(h + 40, uint32_t(data));
}

// Leaves the sink as it was on failure, so it stays the null sink that _pfSinkOpen prepared.
bool OpenWav(PfSink* sink, const char* path) {
    // The header is written again at the end: only a regular file will do (a FIFO would also
    // block the start until someone reads it).
    PfOpenedFile opened;
    FILE* f = PfFileOpenStream(path, O_WRONLY | O_CREAT | O_TRUNC, &opened);
    if (!f) {
        if (opened.wrongKind)
            fprintf(stderr, "sound: \"%s\" is %s; the output is dropped.\n", path, opened.why);
        else
            fprintf(stderr, "sound: cannot write \"%s\"; the output is dropped.\n", path);
        return false;
    }
    uint8_t h[kWavHeaderBytes];
    // A header for zero frames holds the place; _pfSinkClose writes it again with the real count.
    WavHeader(h, 0);
    if (fwrite(h, 1, sizeof h, f) != sizeof h) {
        fclose(f);
        fprintf(stderr, "sound: cannot write \"%s\"; the output is dropped.\n", path);
        return false;
    }
    sink->wav = f;
    sink->wavFrames = 0;
    sink->wavFailed = false;
    // A path over 255 characters is cut here, which only shortens it in WavWriteFailed's message.
    snprintf(sink->wavPath, sizeof sink->wavPath, "%s", path);
    sink->kind = kPfSoundSinkWav;
    return true;
}

// The flag silences later failures, the one at close included, and makes _pfSinkWrite drop what
// follows.
void WavWriteFailed(PfSink* sink, int error) {
    if (sink->wavFailed) return;
    sink->wavFailed = true;
    fprintf(stderr, "sound: writing \"%s\" failed: %s; the rest of the output is dropped.\n", sink->wavPath,
            strerror(error));
}

bool AlsaDeviceExists() {
    glob_t g;
    bool any = glob("/dev/snd/pcmC*D*p", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
    globfree(&g);
    return any;
}

// Opened non-blocking so that a full device answers -EAGAIN, which _pfSinkWrite counts on, instead
// of stalling the renderer. With `quiet` a failure falls back to null without a message.
bool OpenAlsa(PfSink* sink, const char* name, bool quiet) {
#ifdef ZV_HAVE_ALSA
    snd_pcm_t* pcm = nullptr;
    int err = snd_pcm_open(&pcm, name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    // Two channels; the 1 after the rate lets ALSA resample for hardware that does not run at the
    // output rate.
    if (err == 0)
        err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kTarvOutputRate, 1,
                                 kAlsaLatencyUs);
    if (err < 0) {
        // The device may have opened and only refused the parameters, so it still has to be
        // closed.
        if (pcm) snd_pcm_close(pcm);
        if (!quiet) fprintf(stderr, "sound: ALSA device \"%s\": %s; the output is dropped.\n", name, snd_strerror(err));
        return false;
    }
    sink->pcm = pcm;
    sink->kind = kPfSoundSinkAlsa;
    return true;
#else
    (void)sink;
    if (!quiet) fprintf(stderr, "sound: built without ALSA, \"%s\" is not available; the output is dropped.\n", name);
    return false;
#endif
}

// What a sink spec asks for, and its argument (the WAV path or the ALSA device name).
enum SpecKind { kSpecUnknown, kSpecAuto, kSpecNull, kSpecAlsa, kSpecWav };
// `arg` points into `spec` or at a literal, so it is good only as long as `spec` is. A bare "wav:"
// or "alsa:" is unknown.
SpecKind ParseSpec(const char* spec, const char** arg) {
    *arg = "";
    if (strncmp(spec, "wav:", 4) == 0 && spec[4]) {
        *arg = spec + 4;
        return kSpecWav;
    }
    // spec[4] is the terminator in "alsa" and the colon in "alsa:NAME", which tells the two apart:
    // "alsa:hw:0" gives "hw:0".
    if (strcmp(spec, "alsa") == 0 || (strncmp(spec, "alsa:", 5) == 0 && spec[5])) {
        *arg = spec[4] ? spec + 5 : "default";
        return kSpecAlsa;
    }
    if (strcmp(spec, "auto") == 0) return kSpecAuto;
    if (strcmp(spec, "null") == 0) return kSpecNull;
    return kSpecUnknown;
}

// Why the WAV file at `path` could not be written, or null when it can: an existing regular
// file that may be written, or a new one in a directory that may be written in.
const char* WavPathProblem(const char* path) {
    // Only looks: nothing is created or truncated, so a start check leaves an existing recording
    // alone.
    struct stat st;
    if (stat(path, &st) == 0) {
        if (S_ISFIFO(st.st_mode)) return "a FIFO, not a regular file";
        if (S_ISDIR(st.st_mode)) return "a directory, not a file";
        if (!S_ISREG(st.st_mode)) return "not a regular file";
        return access(path, W_OK) == 0 ? nullptr : strerror(errno);
    }
    // Only a missing file goes on to the directory check; a failure such as a denied path is the
    // answer itself.
    if (errno != ENOENT) return strerror(errno);
    const std::string p(path);
    const size_t slash = p.rfind('/');
    // "mix.wav" gives ".", "/mix.wav" gives "/", "out/mix.wav" gives "out".
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "its directory does not exist";
    // Making a new file takes both write and search permission on the directory.
    return access(dir.c_str(), W_OK | X_OK) == 0 ? nullptr : "its directory cannot be written in";
}

}  // namespace

void _pfSinkOpen(PfSink* sink, const char* spec) {
    *sink = PfSink{};
    // Set before anything is tried: the open helpers change the kind only on success, so every
    // failure ends in the null sink.
    sink->kind = kPfSoundSinkNull;
    const char* arg;
    switch (ParseSpec(spec, &arg)) {
    case kSpecWav: OpenWav(sink, arg); break;
    case kSpecAlsa: OpenAlsa(sink, arg, false); break;
    case kSpecAuto:
        // "auto" promises no device, so a failed open is not reported.
        if (AlsaDeviceExists()) OpenAlsa(sink, "default", true);
        break;
    case kSpecNull: break;
    case kSpecUnknown: fprintf(stderr, "sound: unknown output \"%s\"; the output is dropped.\n", spec); break;
    }
}

int PfSoundSinkSettingCheck() {
    const char* v = getenv("ZV_SOUND_SINK");
    // An empty setting counts as unset, as it does in TARVAPI_Init.
    if (!v || !*v) return 0;
    const char* arg;
    switch (ParseSpec(v, &arg)) {
    case kSpecAuto:
    case kSpecNull: return 0;
    case kSpecAlsa:
#ifdef ZV_HAVE_ALSA
        // The device is not tried here; if it fails to open, TARVAPI_Init reports it and drops the
        // output.
        return 0;
#else
        fprintf(stderr, "ZV_SOUND_SINK=%s: this build has no ALSA (Debian libasound2-dev); use auto, null or wav:FILE\n",
                v);
        return -1;
#endif
    case kSpecWav:
        if (const char* why = WavPathProblem(arg)) {
            fprintf(stderr, "ZV_SOUND_SINK=%s: %s: %s; name a WAV file that can be written\n", v, arg, why);
            return -1;
        }
        return 0;
    case kSpecUnknown: break;
    }
    fprintf(stderr, "ZV_SOUND_SINK=%s: not a sound output; use auto (an ALSA device when there is one), null "
            "(nowhere), alsa or alsa:NAME (an ALSA device) or wav:FILE (a WAV file)\n", v);
    return -1;
}

// The callers hold the render lock, so blocks arrive whole and in order. A null sink matches no
// branch and drops the frames.
void _pfSinkWrite(PfSink* sink, const int16_t* frames, uint32_t count) {
    if (sink->kind == kPfSoundSinkWav) {
        static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "WAV samples are written as they lie in memory");
        if (sink->wavFailed) return;
        // Cleared so that a short write that sets no errno is reported as EIO, not as some older
        // error.
        errno = 0;
        if (fwrite(frames, 4, count, sink->wav) == count)
            sink->wavFrames += count;
        else
            WavWriteFailed(sink, errno ? errno : EIO);
        return;
    }
#ifdef ZV_HAVE_ALSA
    if (sink->kind == kPfSoundSinkAlsa) {
        snd_pcm_t* pcm = static_cast<snd_pcm_t*>(sink->pcm);
        while (count > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm, frames, count);
            if (n == -EAGAIN) return;  // the device is full: drop the rest rather than block
            if (n < 0) {
                // Recovers from an underrun or a suspend, then offers the same frames again; the 1
                // keeps ALSA from printing.
                if (snd_pcm_recover(pcm, int(n), 1) < 0) return;
                continue;
            }
            // The device may take part of a block: go on after the n frames taken, two samples
            // each.
            frames += 2 * n;
            count -= uint32_t(n);
        }
    }
#endif
}

// PfSoundServe reads UINT32_MAX as "pace by the monotonic clock"; another value replaces the
// clock's count.
uint32_t _pfSinkRoom(PfSink* sink) {
#ifdef ZV_HAVE_ALSA
    if (sink->kind == kPfSoundSinkAlsa) {
        snd_pcm_t* pcm = static_cast<snd_pcm_t*>(sink->pcm);
        snd_pcm_sframes_t n = snd_pcm_avail_update(pcm);
        // After an underrun the count is an error until the device is recovered, so ask twice; a
        // second failure gives 0 and nothing is rendered in this serve.
        if (n < 0) {
            snd_pcm_recover(pcm, int(n), 1);
            n = snd_pcm_avail_update(pcm);
        }
        return n > 0 ? uint32_t(n) : 0;
    }
#endif
    (void)sink;
    return UINT32_MAX;
}

void _pfSinkClose(PfSink* sink) {
    if (sink->kind == kPfSoundSinkWav) {
        uint8_t h[kWavHeaderBytes];
        WavHeader(h, sink->wavFrames);
        errno = 0;
        const bool headed = fseek(sink->wav, 0, SEEK_SET) == 0 && fwrite(h, 1, sizeof h, sink->wav) == sizeof h;
        // Kept now, because fclose may change errno before the header's failure is reported.
        const int error = errno ? errno : EIO;
        // fclose flushes what stdio still buffers, so a full disk may show only here.
        if (fclose(sink->wav) != 0 || !headed) WavWriteFailed(sink, headed ? errno : error);
    }
#ifdef ZV_HAVE_ALSA
    if (sink->kind == kPfSoundSinkAlsa) {
        snd_pcm_t* pcm = static_cast<snd_pcm_t*>(sink->pcm);
        // Discards what is still queued, so that closing does not wait for it to play out.
        snd_pcm_drop(pcm);
        snd_pcm_close(pcm);
    }
#endif
    *sink = PfSink{};
}
