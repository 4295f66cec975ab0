// The program-stream reader: a written stream gives back its video and sound bytes exactly,
// whatever the pieces it arrives in, with or without its end code; broken and cut streams are
// refused with their reason.
#include <gtest/gtest.h>

#include <string>

#include "movie/mvx_demux.h"
#include "tools/movie/mvx_writer.h"

namespace {

std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 7 + (i >> 8));
    return v;
}

// Reads a whole stream handed over in windows of at most `piece` bytes; *noEndCode tells how
// it ended.
bool ReadAll(const std::vector<uint8_t>& s, size_t piece, std::vector<uint8_t>* video, std::vector<uint8_t>* audio,
             std::string* why, bool* noEndCode = nullptr) {
    size_t at = 0;
    for (;;) {
        size_t avail = std::min(piece, s.size() - at);
        MvxPacket pk;
        const char* w = "";
        int r = MvxDemuxNext(s.data() + at, uint32_t(avail), at + avail == s.size(), &pk, &w);
        if (r < 0) {
            *why = w;
            return false;
        }
        if (noEndCode) *noEndCode = pk.noEndCode;
        if (r == 0 && pk.kind != kMvxPacketEnd) {
            piece *= 2;  // the packet needs a larger window
            continue;
        }
        if (pk.kind == kMvxPacketVideo) video->insert(video->end(), pk.payload, pk.payload + pk.bytes);
        if (pk.kind == kMvxPacketAudio) audio->insert(audio->end(), pk.payload, pk.payload + pk.bytes);
        at += size_t(r);
        if (pk.kind == kMvxPacketEnd) return at == s.size();
    }
}

TEST(MvxDemux, GivesBackBothStreamsExactly) {
    const auto video = Bytes(100000, 3), audio = Bytes(30000, 9);
    for (uint32_t packet : {2048u, 1u, 60000u}) {
        std::vector<uint8_t> ps;
        ASSERT_TRUE(MvxWriteProgramStream(video, audio, &ps, packet));
        for (size_t piece : {size_t(7), size_t(4096), ps.size()}) {
            std::vector<uint8_t> v, a;
            std::string why;
            ASSERT_TRUE(ReadAll(ps, piece, &v, &a, &why)) << packet << " " << piece << ": " << why;
            EXPECT_EQ(v, video) << packet << " " << piece;
            EXPECT_EQ(a, audio) << packet << " " << piece;
        }
    }
}

TEST(MvxDemux, ReadsMpeg1PacketHeadersAndSkipsOtherStreams) {
    // An MPEG-1 pack, a system header, an MPEG-1 video packet with stuffing and a time stamp,
    // padding, a second video stream, and the end.
    const std::vector<uint8_t> s = {
        0, 0, 1, 0xBA, 0x21, 0, 1, 0, 1, 0x80, 0, 1,                                // MPEG-1 pack
        0, 0, 1, 0xBB, 0, 2, 0xAA, 0xBB,                                            // system header
        0, 0, 1, 0xE0, 0, 11, 0xFF, 0xFF, 0x41, 0x00, 0x21, 0, 1, 0, 1, 'x', 'y',   // video
        0, 0, 1, 0xBE, 0, 3, 0xFF, 0xFF, 0xFF,                                      // padding
        0, 0, 1, 0xE1, 0, 2, 0x0F, 'z',                                             // other video
        0, 0, 1, 0xBD, 0, 5, 0x80, 0, 0, 0x80, 'q',                                 // other sub-stream
        0, 0, 1, 0xB9};
    std::vector<uint8_t> v, a;
    std::string why;
    ASSERT_TRUE(ReadAll(s, s.size(), &v, &a, &why)) << why;
    EXPECT_EQ(std::string(v.begin(), v.end()), "xy");
    EXPECT_TRUE(a.empty());
}

struct Broken {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* why;
};

TEST(MvxDemux, RefusesBrokenStreamsWithTheirReason) {
    const Broken cases[] = {
        {"no start code", {1, 2, 3, 4, 5, 6}, "no start code"},
        {"elementary stream start code", {0, 0, 1, 0xB3, 0, 0}, "not a program stream"},
        {"pack header of neither kind", {0, 0, 1, 0xBA, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "pack header"},
        {"MPEG-1 stuffing past its limit",
         {0, 0, 1, 0xE0, 0, 18, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0xFF, 0xFF, 0xFF, 0x0F},
         "packet header"},
        {"MPEG-2 header longer than its packet", {0, 0, 1, 0xE0, 0, 3, 0x80, 0, 9}, "packet header"},
        {"packet cut short", {0, 0, 1, 0xE0, 0, 40, 0x0F, 1, 2}, "truncated"},
        {"pack cut short", {0, 0, 1, 0xBA, 0x44}, "truncated"},
        {"start code cut short", {0, 0, 1, 0xE0, 0, 2, 0x0F, 1, 0, 0}, "truncated"},
    };
    for (const Broken& c : cases) {
        std::vector<uint8_t> v, a;
        std::string why;
        EXPECT_FALSE(ReadAll(c.bytes, c.bytes.size(), &v, &a, &why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

TEST(MvxDemux, AStreamWithoutItsEndCodeEndsAfterItsLastWholePacket) {
    const auto video = Bytes(20000, 5), audio = Bytes(6000, 1);
    std::vector<uint8_t> ps, whole;
    ASSERT_TRUE(MvxWriteProgramStream(video, audio, &ps, 2048, false));
    ASSERT_TRUE(MvxWriteProgramStream(video, audio, &whole, 2048));
    ASSERT_EQ(ps.size() + 4, whole.size());  // all but the end code
    for (size_t piece : {size_t(7), ps.size()}) {
        std::vector<uint8_t> v, a;
        std::string why;
        bool noEnd = false;
        ASSERT_TRUE(ReadAll(ps, piece, &v, &a, &why, &noEnd)) << piece << ": " << why;
        EXPECT_TRUE(noEnd);
        EXPECT_EQ(v, video);
        EXPECT_EQ(a, audio);
        v.clear(), a.clear();
        ASSERT_TRUE(ReadAll(whole, piece, &v, &a, &why, &noEnd)) << why;
        EXPECT_FALSE(noEnd);  // the end code itself
    }
    // Cut inside its last packet, or inside the last pack's header: truncated.
    const size_t lastPack = std::string(ps.begin(), ps.end()).rfind(std::string("\0\0\1\xBA", 4));
    for (size_t keep : {ps.size() - 1, (lastPack + 14 + ps.size()) / 2, lastPack + 9}) {
        std::vector<uint8_t> cut(ps.begin(), ps.begin() + long(keep)), v, a;
        std::string why;
        EXPECT_FALSE(ReadAll(cut, cut.size(), &v, &a, &why)) << keep;
        EXPECT_NE(why.find("truncated"), std::string::npos) << keep << ": " << why;
    }
}

TEST(MvxDemux, CountsPictureStartCodesAcrossPieces) {
    const std::vector<uint8_t> es = {0, 0, 1, 0xB3, 9, 0, 0, 1, 0, 5, 0, 0, 1, 0, 0, 0, 1, 0xB8, 0, 0, 1, 0};
    for (size_t piece = 1; piece <= es.size(); ++piece) {
        uint32_t carry = 0xFFFFFFFF, count = 0;
        for (size_t at = 0; at < es.size(); at += piece)
            count += MvxCountPictures(es.data() + at, uint32_t(std::min(piece, es.size() - at)), &carry);
        EXPECT_EQ(count, 3u) << piece;
    }
}

}  // namespace
