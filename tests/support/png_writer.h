// Writes RGBA pixels (rows bottom-up, as GL reads them) to a PNG file.
#pragma once

#include <cstdint>

bool ZvTestWritePng(const char* path, const uint8_t* rgba, int width, int height);
