// Writes RGBA pixels (rows bottom-up, as GL reads them) to a PNG file, and reads an 8-bit RGB
// PNG back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool ZvTestWritePng(const char* path, const uint8_t* rgba, int width, int height);
// The RGB pixels (top row first) of a PNG file's bytes; empty for anything but 8-bit RGB.
std::vector<uint8_t> ZvTestReadPng(const std::string& bytes, int* width, int* height);
