// Writes Mvx movies (movie/mvx_format.md): pictures drawn by code, encoded as MPEG-1 video by
// Debian's mpeg2enc, and multiplexed with an AQS sound stream into a program stream by the
// project's own writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A program stream of the video elementary stream and the AQS stream (may be empty), in
// packets of at most `packetBytes` payload bytes, the sound kept a little ahead of the video.
bool MvxWriteProgramStream(const std::vector<uint8_t>& video, const std::vector<uint8_t>& aqs,
                           std::vector<uint8_t>* out, uint32_t packetBytes = 2048);

// One 4:2:0 picture (Y, then Cb, then Cr) showing `number`: eight bars across the top half
// giving its bits (bit 7 at the left; white 1, black 0) and its decimal digits drawn below,
// on a background whose shade moves with the number.
std::vector<uint8_t> MvxNumberedPicture(int width, int height, int number);
// Reads the number of a decoded Y plane drawn by MvxNumberedPicture (-1 when a bar is unclear).
int MvxReadNumber(const uint8_t* y, int width, int height, int stride);

// Encodes 4:2:0 pictures with mpeg2enc (MPEG-1, frame-rate code `rateCode`: 8 is 60 Hz) into a
// video elementary stream. `scratch` is a directory for the encoder's files. False with the
// reason in *why.
bool MvxEncodeVideo(const std::vector<std::vector<uint8_t>>& pictures, int width, int height, int rateCode,
                    const std::string& scratch, std::vector<uint8_t>* es, std::string* why);
