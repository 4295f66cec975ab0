// The output side of the platform sound API: where the mix goes and what clock drives it.
//
// The output is chosen when TARVAPI_Init runs, by PfSoundSetSinkSpec or else the setting
// ZV_SOUND_SINK:
//   "auto" (default)  an ALSA device when one exists ("/dev/snd/pcmC*D*p") and opens, else null
//   "null"            the mix is made and dropped
//   "alsa" / "alsa:NAME"  the ALSA device "default" / NAME; null with a message when it fails
//   "wav:PATH"        a 16-bit stereo 48 kHz WAV file at PATH, finished at TARVAPI_Exit
#pragma once

#include <cstdint>

enum PfSoundSinkKind { kPfSoundSinkNone = 0, kPfSoundSinkNull, kPfSoundSinkWav, kPfSoundSinkAlsa };

// Frames the mixer renders in one step; a render of more frames runs several.
constexpr uint32_t kPfSoundBlockFrames = 1024;
// Frames a late clock may catch up in one serve; older ones are dropped, not rushed out.
constexpr uint32_t kPfSoundMaxCatchUpFrames = 4800;

// The start check of ZV_SOUND_SINK: 0 when unset or usable (a known form; for wav:FILE a file
// that can be written), else -1 after a message naming the setting and what it accepts.
int PfSoundSinkSettingCheck();
// The sink spec for the next TARVAPI_Init (copied); null returns to the setting.
void PfSoundSetSinkSpec(const char* spec);
int PfSoundGetSinkKind();

// Renders the frames that are due: by the monotonic clock for the null and WAV sinks, by the
// device's free space for ALSA. The middleware calls it from its vertical-sync server.
void PfSoundServe();
// With the manual clock on (set before or after TARVAPI_Init), PfSoundServe renders nothing
// and time moves only by PfSoundRender: tests and tools render exactly what they ask for.
void PfSoundSetManualClock(bool on);
// Mixes `frames` frames into the sink. TARVAPI_OK or TARVAPI_E_STATE before TARVAPI_Init.
int PfSoundRender(uint32_t frames);
// Mixes `frames` frames (at most kPfSoundBlockFrames) into `out` (interleaved stereo) without
// the sink or the clock: the mixer alone.
int PfSoundMixBlock(int16_t* out, uint32_t frames);
// Output frames rendered since TARVAPI_Init.
uint64_t PfSoundRenderedFrames();
