// The Mvx container (movie/mvx_format.md): MPEG-1/2 program streams read packet by packet from
// a window of the file. The one place that reads the container's bytes.
#pragma once

#include <cstdint>

// Stream ids and the AQS sub-stream of private stream 1.
constexpr uint8_t kMvxVideoStream = 0xE0;
constexpr uint8_t kMvxPrivateStream1 = 0xBD;
constexpr uint8_t kMvxAqsSubStream = 0xA0;
constexpr uint32_t kMvxMaxPacketBytes = 6 + 65535;

enum MvxPacketKind {
    kMvxPacketSkip = 0,   // pack and system headers, padding, other streams
    kMvxPacketVideo = 1,  // payload: MPEG video elementary stream bytes
    kMvxPacketAudio = 2,  // payload: AQS stream bytes
    kMvxPacketEnd = 3,    // program end code, or the stream's end after a whole packet
};

struct MvxPacket {
    int kind;
    const uint8_t* payload;
    uint32_t bytes;
    bool noEndCode;  // kMvxPacketEnd where the stream stops after a whole packet without its code
};

// Reads the packet at `p`, of which `n` bytes are at hand; `final` says no bytes follow them.
// Returns the bytes the packet takes (> 0), 0 when more bytes are needed (never with
// `final`), or -1 for a broken stream with the reason in *why. A stream that stops after a
// whole packet without the end code (as some multiplexers write them) ends there: with `final`
// and no bytes left, 0 and kMvxPacketEnd with noEndCode set. A stream that stops inside a
// packet is truncated.
int MvxDemuxNext(const uint8_t* p, uint32_t n, bool final, MvxPacket* out, const char** why);

// Counts MPEG picture start codes (00 00 01 00) in video bytes that arrive in pieces; `carry`
// keeps the last bytes of the previous piece (start at 0xFFFFFFFF).
uint32_t MvxCountPictures(const uint8_t* p, uint32_t n, uint32_t* carry);
