// Writes Mvx movies (movie/mvx_format.md): pictures drawn by code, encoded as MPEG-1 video by
// Debian's mpeg2enc, and multiplexed with an AQS sound stream into a program stream by the
// project's own writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A program stream of the video elementary stream and the AQS stream (may be empty), in
// packets of at most `packetBytes` payload bytes, the sound kept a little ahead of the video.
// Without `endCode` the stream stops after its last packet, as some multiplexers write it.
bool MvxWriteProgramStream(const std::vector<uint8_t>& video, const std::vector<uint8_t>& aqs,
                           std::vector<uint8_t>* out, uint32_t packetBytes = 2048, bool endCode = true);

// One 4:2:0 picture (Y, then Cb, then Cr) showing `number`: eight bars across the top half
// giving its bits (bit 7 at the left; white 1, black 0) and its decimal digits drawn below,
// on a background whose shade moves with the number.
std::vector<uint8_t> MvxNumberedPicture(int width, int height, int number);
// Reads the number of a decoded Y plane drawn by MvxNumberedPicture (-1 when a bar is unclear).
int MvxReadNumber(const uint8_t* y, int width, int height, int stride);

struct MvxEncodeOptions {
    bool mpeg2 = false;  // MPEG-2 video instead of MPEG-1
    // An MPEG-2 sequence marked interlaced (progressive_sequence 0), its frames still coded
    // whole, as interlaced encoders write pictures whose field height is not a whole number of
    // macroblocks (mpeg2enc codes those progressive only). Implies mpeg2.
    bool interlaced = false;
};

// Encodes 4:2:0 pictures of any even size with mpeg2enc (frame-rate code `rateCode`: 8 is
// 60 Hz) into a video elementary stream. `scratch` is a directory for the encoder's files.
// False with the reason in *why.
bool MvxEncodeVideo(const std::vector<std::vector<uint8_t>>& pictures, int width, int height, int rateCode,
                    const std::string& scratch, std::vector<uint8_t>* es, std::string* why,
                    const MvxEncodeOptions& options = MvxEncodeOptions());

// A movie of numbered pictures (MvxNumberedPicture 0, 1, ...) without sound: encoded, then
// multiplexed with the program end or without it.
struct MvxMovieSpec {
    int width = 640, height = 480, pictures = 30, rateCode = 8;
    MvxEncodeOptions encode;
    bool endCode = true;
};
bool MvxWriteNumberedMovie(const MvxMovieSpec& spec, const std::string& scratch, std::vector<uint8_t>* out,
                           std::string* why);
