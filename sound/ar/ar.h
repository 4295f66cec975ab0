// The audio runtime: the platform sound device's start and stop, and AQS stream ports (one
// stream player each) with volumes and automatic fades counted in server passes (frames).
#pragma once

// Cold-start record: the application's X window and a zero word.
struct ArDeviceColdStartParam {
    unsigned long window;
    int reserved;
};

// Runtime record: sound-effect ports (this runtime has none to give) and AQS stream ports.
struct ArSystemParam {
    int sePorts;
    int aqsPorts;
};

constexpr int kArMaxAqsPorts = 8;

// Starts the platform sound output at 48 kHz and its rendering on the middleware's
// vertical-sync server. 1; 0 without a parameter or when the output cannot start.
int ArSystemDeviceColdStart(const ArDeviceColdStartParam* param);
// 1; 0 without a parameter. Stream ports beyond kArMaxAqsPorts are not configured.
int ArSystemInit(const ArSystemParam* param);
// One pass over the ports: fades advance by one step and volumes reach the players.
void ArServerExecute();
// Destroys every port.
void ArSystemFinish();
// Stops the rendering and the platform sound output.
void ArSystemDeviceFinish();

// Stream ports. A port number outside the configured ones does nothing (and gives 0).
int ArAqsHandleCreate(int port, int channels, int rate, int a, int b, int c);
void ArAqsHandleDestroy(int port);
// Plays member `file` of partition `partition`; 1 when the stream started opening.
int ArAqsPlayStartPfs(int port, int partition, int file, int flag);
// Plays the middleware file `fname` (an "MFS:" memory file or a host file).
int ArAqsPlayStartFname(int port, const char* fname, int flag);
void ArAqsPlayStop(int port);
// Volume 0 .. 1; cancels a fade in progress.
void ArAqsVolumeSet(int port, float volume);
// Moves the volume linearly to `volume` over `frames` server passes; with `flag` set the
// stream stops when the fade ends.
void ArAqsAutoFadeStart(int port, int frames, float volume, int flag);
float ArAqsVolumeGet(int port);
// The port's stream-player state (AQST_STAT_*), AQST_STAT_STOP for a port without a player.
int ArAqsGetStat(int port);
