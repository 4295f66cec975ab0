// The program-stream reader: pack headers (MPEG-1 and MPEG-2), system headers, PES packets
// with either header form, the program end.
#include "movie/mvx_demux.h"

namespace {

// Splits a program stream into units without keeping any state between calls: the caller passes a
// window of bytes, MvxDemuxNext classifies the unit at its start and returns how far to advance.
// Payload pointers lead into that window, so they last only as long as its bytes stay in place.
// PesPayload finds where a packet's data begins, and Need decides what a short window means.
// MvxCountPictures works on video payloads, with its state in the caller's carry.
constexpr uint8_t kPackStart = 0xBA;
constexpr uint8_t kSystemHeader = 0xBB;
constexpr uint8_t kProgramEnd = 0xB9;
constexpr uint8_t kPadding = 0xBE;
constexpr uint8_t kPrivateStream2 = 0xBF;

// A window too short is a request for more bytes (0) while the file goes on, and an error (-1)
// once nothing follows.
int Need(bool final, const char** why) {
    if (!final) return 0;
    *why = "movie stream is truncated.";
    return -1;
}

// The payload of a PES packet's body [b, e) behind its header; false when the header is broken.
bool PesPayload(const uint8_t* b, const uint8_t* e, const uint8_t** payload) {
    if (b < e && (b[0] & 0xC0) == 0x80) {  // MPEG-2 header: flags and a header length
        // b[2] counts the header bytes after the first three: with 5 there, the payload starts at
        // b + 8.
        if (e - b < 3 || b + 3 + b[2] > e) return false;
        *payload = b + 3 + b[2];
        return true;
    }
    int stuffing = 0;
    while (b < e && *b == 0xFF) {  // MPEG-1 header
        if (++stuffing > 16) return false;
        ++b;
    }
    if (b < e && (*b & 0xC0) == 0x40) b += 2;  // buffer scale and size
    if (b >= e) return false;
    // The high nibble 2 means a PTS in 5 bytes, 3 a PTS and DTS in 10, and the byte 0x0F neither.
    // These steps can pass the end, hence the check that follows.
    if ((*b & 0xF0) == 0x20) b += 5;
    else if ((*b & 0xF0) == 0x30) b += 10;
    else if (*b == 0x0F) b += 1;
    else return false;
    if (b > e) return false;
    *payload = b;
    return true;
}

}  // namespace

int MvxDemuxNext(const uint8_t* p, uint32_t n, bool final, MvxPacket* out, const char** why) {
    const char* dummy;
    if (!why) why = &dummy;
    *out = MvxPacket{kMvxPacketSkip, nullptr, 0, false};
    if (n == 0 && final) {
        *out = MvxPacket{kMvxPacketEnd, nullptr, 0, true};
        return 0;
    }
    if (n < 4) return Need(final, why);
    if (p[0] != 0 || p[1] != 0 || p[2] != 1) {
        *why = "movie stream is broken (no start code).";
        return -1;
    }
    const uint8_t id = p[3];
    if (id == kProgramEnd) {
        out->kind = kMvxPacketEnd;
        return 4;
    }
    if (id == kPackStart) {
        if (n < 5) return Need(final, why);
        if ((p[4] & 0xC0) == 0x40) {  // MPEG-2: 14 bytes and up to 7 of stuffing
            if (n < 14) return Need(final, why);
            // The low three bits count stuffing bytes: 0xFB gives 3, so the header takes 17 bytes.
            uint32_t len = 14 + (p[13] & 7);
            return n < len ? Need(final, why) : int(len);
        }
        if ((p[4] & 0xF0) == 0x20) return n < 12 ? Need(final, why) : 12;
        *why = "movie stream has a broken pack header.";
        return -1;
    }
    // Lower ids belong inside a video stream and carry no length field, so they could not be
    // skipped as a packet.
    if (id < kSystemHeader) {
        *why = "movie stream is broken (not a program stream).";
        return -1;
    }
    if (n < 6) return Need(final, why);
    // The big-endian length counts what follows the first 6 bytes: 07 EC is 2028, so the packet
    // takes 2034.
    const uint32_t len = 6 + (uint32_t(p[4]) << 8 | p[5]);
    if (n < len) return Need(final, why);
    if (id == kSystemHeader || id == kPadding || id == kPrivateStream2) return int(len);
    const uint8_t* payload;
    if (!PesPayload(p + 6, p + len, &payload)) {
        *why = "movie stream has a broken packet header.";
        return -1;
    }
    const uint32_t bytes = uint32_t(p + len - payload);
    // Streams matching neither branch keep the skip kind set at the top. For sound, the sub-stream
    // byte is cut off the payload.
    if (id == kMvxVideoStream) {
        *out = MvxPacket{kMvxPacketVideo, payload, bytes, false};
    } else if (id == kMvxPrivateStream1 && bytes >= 1 && payload[0] == kMvxAqsSubStream) {
        *out = MvxPacket{kMvxPacketAudio, payload + 1, bytes - 1, false};
    }
    return int(len);
}

uint32_t MvxCountPictures(const uint8_t* p, uint32_t n, uint32_t* carry) {
    uint32_t count = 0, c = *carry;
    for (uint32_t i = 0; i < n; ++i) {
        // The last four bytes sit in c across calls, so a code split as 00 00 | 01 00 is counted
        // once, in the second piece.
        c = c << 8 | p[i];
        if (c == 0x00000100) ++count;
    }
    *carry = c;
    return count;
}
