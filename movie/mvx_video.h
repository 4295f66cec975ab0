// MPEG-1/2 video decoding (Debian's libmpeg2) whose every allocation comes from the movie's
// own work heap, never the process allocator.
#pragma once

#include <cstdint>

class ZvHeap;
struct mpeg2dec_s;

// Results of MvxVideoStep.
constexpr int kMvxVideoNeedData = 0;
constexpr int kMvxVideoPicture = 1;
constexpr int kMvxVideoError = -1;

struct MvxVideo {
    mpeg2dec_s* dec;
    ZvHeap* heap;
    const uint8_t* heapLo;  // the heap's memory, to tell its blocks from others
    const uint8_t* heapHi;
    bool fed;            // bytes handed over and not yet all parsed
    bool overflow;       // an allocation did not fit the work heap
    // The picture's own size, and its planes' row lengths: libmpeg2's planes are padded to whole
    // macroblocks (16 lines, 32 in an interlaced sequence), the padding no part of the picture.
    int width, height, chromaWidth, chromaHeight;
    int stride, chromaStride;
    double fps;
    const uint8_t* planes[3];  // Y, Cb, Cr of the picture shown last (valid until the next step)
    uint32_t pictures;         // pictures put out so far
};

// Over the heap that manages [memory, memory + bytes). 1, or 0 when the decoder does not fit.
int MvxVideoOpen(MvxVideo* v, ZvHeap* heap, const void* memory, uint32_t bytes);
void MvxVideoClose(MvxVideo* v);
// Hands over bytes of the elementary stream; they stay untouched until a step returns
// kMvxVideoNeedData.
void MvxVideoFeed(MvxVideo* v, const uint8_t* p, uint32_t n);
// Decodes until the next picture comes out or the bytes are used up.
int MvxVideoStep(MvxVideo* v);
// The end of the stream: the last picture held back comes out (one step returns it).
void MvxVideoFlush(MvxVideo* v);
