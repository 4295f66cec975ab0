// libmpeg2 behind the movie's work heap. The library's allocation hooks are process-wide, so
// the heap of the decoder being called is set for the call's duration.
#include "movie/mvx_video.h"

#include <cstring>
#include <mutex>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "framework/zv_heap.h"

namespace {

// Turns elementary stream bytes into pictures: MvxVideoFeed hands a span to the parser, and
// MvxVideoStep parses until a picture, an error or the end of the span. The fed flag links the
// two. Steps must be repeated until kMvxVideoNeedData before the next feed, because the library
// reads the span in place. Alloc and Free find their decoder through t_video, which a Scope sets
// around the library calls that may allocate or free.
constexpr unsigned kCallerMvx = 0x4D565800;  // "MVX"
thread_local MvxVideo* t_video = nullptr;

void* Alloc(unsigned size, mpeg2_alloc_t) {
    MvxVideo* v = t_video;
    if (!v) return nullptr;
    // A size of 0 is raised to 1, so that a null result can only mean the heap is full.
    void* p = v->heap->Alloc(size ? size : 1, kCallerMvx);
    if (!p) v->overflow = true;  // the library would fall back to malloc: the caller stops
    return p;
}

int Free(void* p) {
    MvxVideo* v = t_video;
    const uint8_t* b = static_cast<const uint8_t*>(p);
    // Returning 0 tells the library that the block isn't ours and that it should release it
    // itself; only blocks within [heapLo, heapHi) go back to the heap.
    if (!v || b < v->heapLo || b >= v->heapHi) return 0;
    v->heap->Free(p, kCallerMvx);
    return 1;
}

struct Scope {
    explicit Scope(MvxVideo* v) {
        static std::once_flag hooks;
        // The hooks are installed once for the process, while t_video is per thread, so decoders
        // on different threads each reach their own heap.
        std::call_once(hooks, [] { mpeg2_malloc_hooks(Alloc, Free); });
        t_video = v;
    }
    ~Scope() { t_video = nullptr; }
};

// Bytes that end a sequence: they make the decoder put out the picture it holds back.
const uint8_t kSequenceEnd[4] = {0, 0, 1, 0xB7};

}  // namespace

int MvxVideoOpen(MvxVideo* v, ZvHeap* heap, const void* memory, uint32_t bytes) {
    *v = MvxVideo{};
    v->heap = heap;
    v->heapLo = static_cast<const uint8_t*>(memory);
    v->heapHi = v->heapLo + bytes;
    Scope s(v);
    v->dec = mpeg2_init();
    if (!v->dec || v->overflow) {
        // Closed while the scope is still active, so that whatever was allocated returns to this
        // heap.
        if (v->dec) mpeg2_close(v->dec);
        v->dec = nullptr;
        return 0;
    }
    return 1;
}

void MvxVideoClose(MvxVideo* v) {
    if (!v->dec) return;
    Scope s(v);
    mpeg2_close(v->dec);
    v->dec = nullptr;
}

void MvxVideoFeed(MvxVideo* v, const uint8_t* p, uint32_t n) {
    if (!v->dec || n == 0) return;
    mpeg2_buffer(v->dec, const_cast<uint8_t*>(p), const_cast<uint8_t*>(p) + n);
    v->fed = true;
}

// The end code is static data, so it outlives the call as a fed span must.
void MvxVideoFlush(MvxVideo* v) { MvxVideoFeed(v, kSequenceEnd, sizeof kSequenceEnd); }

int MvxVideoStep(MvxVideo* v) {
    if (!v->dec) return kMvxVideoError;
    Scope s(v);
    while (v->fed) {
        const mpeg2_state_t st = mpeg2_parse(v->dec);
        if (v->overflow) return kMvxVideoError;
        const mpeg2_info_t* info = mpeg2_info(v->dec);
        switch (st) {
        case STATE_BUFFER:
            v->fed = false;
            break;
        case STATE_SEQUENCE: {
            const mpeg2_sequence_t* q = info->sequence;
            // Zero sizes are refused before the divisions below, and a picture may not exceed its
            // padded plane.
            if (!q->chroma_width || !q->chroma_height || q->chroma_width > q->width || q->chroma_height > q->height ||
                !q->picture_width || !q->picture_height || q->picture_width > q->width || q->picture_height > q->height)
                return kMvxVideoError;
            // Chroma planes are subsampled by 1 or 2 each way; their own size is rounded up.
            const unsigned sx = q->width / q->chroma_width, sy = q->height / q->chroma_height;
            const int w = int(q->picture_width), h = int(q->picture_height);
            // With a padded width of 352 and chroma of 176, sx is 2; a picture 351 wide then has
            // (351 + 1) / 2 = 176 chroma samples.
            const int cw = int((q->picture_width + sx - 1) / sx), ch = int((q->picture_height + sy - 1) / sy);
            // A repeated sequence header is accepted only with the same sizes and strides. A width
            // of 0 means that no sequence was seen yet.
            if (v->width && (w != v->width || h != v->height || int(q->width) != v->stride ||
                             int(q->chroma_width) != v->chromaStride))
                return kMvxVideoError;
            v->width = w;
            v->height = h;
            v->chromaWidth = cw;
            v->chromaHeight = ch;
            v->stride = int(q->width);
            v->chromaStride = int(q->chroma_width);
            // The period is in ticks of 27 MHz: 1080000 gives 25 pictures a second. An unknown
            // period of 0 gives 0.0.
            v->fps = q->frame_period ? 27000000.0 / q->frame_period : 0.0;
            break;
        }
        case STATE_SLICE:
        case STATE_END:
        case STATE_INVALID_END:
            // There is no display buffer while the decoder holds a picture back for reordering.
            // When one comes out, fed stays true, so the next step goes on with the rest of the
            // span.
            if (info->display_fbuf && v->width) {
                for (int i = 0; i < 3; ++i) v->planes[i] = info->display_fbuf->buf[i];
                ++v->pictures;
                return kMvxVideoPicture;
            }
            break;
        case STATE_INVALID:
            return kMvxVideoError;
        default:
            break;
        }
    }
    return kMvxVideoNeedData;
}
