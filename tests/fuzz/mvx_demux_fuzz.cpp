// Movie streams from outside: the program-stream reader walks any bytes, handed over whole or
// in pieces, without reading outside them, stops at the first broken packet, and gives the
// same packets whatever the pieces.
#include <cstring>
#include <vector>

#include "movie/mvx_demux.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/movie/mvx_writer.h"

namespace {

struct Walk {
    std::vector<uint8_t> video, audio;
    int packets = 0;
    bool broken = false, ended = false;
};

// Walks `s` in windows of at most `piece` bytes (grown when a packet needs more), as the player
// does with its file window.
Walk Run(const uint8_t* s, size_t size, size_t piece) {
    Walk w;
    size_t at = 0;
    while (!w.broken && !w.ended) {
        const size_t avail = std::min(piece, size - at);
        // A copy of exactly the window, so a read past it is a sanitizer finding.
        std::vector<uint8_t> window(s + at, s + at + avail);
        MvxPacket pk;
        const char* why = nullptr;
        int r = MvxDemuxNext(window.data(), uint32_t(avail), at + avail == size, &pk, &why);
        if (r < 0) {
            ZvFuzzCheck(why != nullptr);
            w.broken = true;
            break;
        }
        if (r == 0 && pk.kind != kMvxPacketEnd) {
            ZvFuzzCheck(at + avail < size);  // never "more" at the end
            piece *= 2;
            continue;
        }
        ZvFuzzCheck(size_t(r) <= avail);
        if (pk.kind == kMvxPacketVideo || pk.kind == kMvxPacketAudio) {
            ZvFuzzCheck(pk.payload >= window.data() && pk.payload + pk.bytes <= window.data() + r);
            auto& dst = pk.kind == kMvxPacketVideo ? w.video : w.audio;
            dst.insert(dst.end(), pk.payload, pk.payload + pk.bytes);
        }
        w.ended = pk.kind == kMvxPacketEnd;
        at += size_t(r);
        ++w.packets;
    }
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    std::vector<uint8_t> video(5000), audio(1200), ps;
    for (size_t i = 0; i < video.size(); ++i) video[i] = uint8_t(i * 13);
    for (size_t i = 0; i < audio.size(); ++i) audio[i] = uint8_t(i * 7 + 1);
    video[0] = 0, video[1] = 0, video[2] = 1, video[3] = 0;  // a picture start code
    if (MvxWriteProgramStream(video, audio, &ps, 700)) ZvFuzzSeed("video-and-sound", ps);
    if (MvxWriteProgramStream(video, {}, &ps, 4096)) ZvFuzzSeed("video-only", ps);
    if (MvxWriteProgramStream(video, audio, &ps, 700, false)) ZvFuzzSeed("no-end-code", ps);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const Walk whole = Run(data, size, size);
    const Walk pieces = Run(data, size, 17);
    ZvFuzzCheck(whole.broken == pieces.broken && whole.ended == pieces.ended);
    ZvFuzzCheck(whole.packets == pieces.packets);
    ZvFuzzCheck(whole.video == pieces.video && whole.audio == pieces.audio);
    uint32_t carry = 0xFFFFFFFF;
    const uint32_t pictures = MvxCountPictures(whole.video.data(), uint32_t(whole.video.size()), &carry);
    ZvFuzzCheck(pictures <= whole.video.size() / 4 + 1);
    return 0;
}
