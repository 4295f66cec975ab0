// Shots of listed frames (ZV_SHOT_FRAMES, ZV_SHOT_DIR): the program reads its back buffer when
// the frame under way is listed and hands the pixels here, which writes them as a PNG.
#pragma once

#include <cstdint>

// Reads ZV_SHOT_FRAMES and ZV_SHOT_DIR (part of PfHookStart): 0, or -1 after a message (no
// shots then).
int PfShotStart();
void PfShotReset();
// 1 when the frame under way is one ZV_SHOT_FRAMES lists.
int PfShotWanted();
// Writes RGB pixels (rows bottom-up, as GL reads them, no padding) as
// "<ZV_SHOT_DIR>/frame-NNNNNN.png" for the frame under way; 1, or 0 after a message.
int PfShotSave(const uint8_t* rgb, int width, int height);
// The PNG writer: 8-bit RGB, rows bottom-up in memory, top-down in the file; written to a
// temporary file that replaces path only when whole. 1, or 0 (nothing at path changed).
int PfShotWritePng(const char* path, const uint8_t* rgb, int width, int height);
// The shot directory in use ("." by default).
const char* PfShotDir();

// The list's parser (for the start check): frames in ascending order without repeats into
// out, at most `capacity`; the count, or -1 when the text is not such a list.
int PfShotParseFrames(const char* text, long* out, int capacity);
// Most frames one run can list.
constexpr int kPfShotMaxFrames = 256;
