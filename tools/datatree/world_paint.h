// The later stages' surface painting: tiling value noise over 128-texel images and the first
// stage's patterns graded (pulled towards a tint, darkened by grime, moss and damp streaks).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/datatree/world_texture.h"

// Tiling value noise of `period` cells over the image, and three octaves of it.
float DtPaintNoise(float u, float v, int period, uint32_t seed);
float DtPaintFbm(float u, float v, int period, uint32_t seed);
uint8_t DtPaintByte(float v);

constexpr int kDtPaintSize = 128;

// An opaque image whose texel (u, v in 0..1) `texel` writes as three 0..255 channels.
template <class F>
DtImage DtPaint(F texel) {
    DtImage im;
    im.w = im.h = kDtPaintSize;
    im.rgba.resize(size_t(kDtPaintSize) * kDtPaintSize * 4);
    for (int y = 0; y < kDtPaintSize; ++y)
        for (int x = 0; x < kDtPaintSize; ++x) {
            float c[3];
            texel(float(x) / kDtPaintSize, float(y) / kDtPaintSize, c);
            uint8_t* p = &im.rgba[(size_t(y) * kDtPaintSize + size_t(x)) * 4];
            p[0] = DtPaintByte(c[0]), p[1] = DtPaintByte(c[1]), p[2] = DtPaintByte(c[2]), p[3] = 255;
        }
    return im;
}

// A first-stage pattern graded: its colours pulled towards `tint`, darkened by grime and,
// towards the bottom, by moss and damp streaks running down.
DtImage DtSoaked(DtSurface s, const float tint[3], float pull, uint32_t seed);
