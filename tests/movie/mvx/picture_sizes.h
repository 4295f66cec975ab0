// Movies as other encoders write them: picture sizes that are not whole macroblocks, and an
// interlaced sequence, whose planes libmpeg2 pads (16 lines, 32 when interlaced).
#pragma once

#include "tools/movie/mvx_writer.h"

struct MvxPictureSize {
    const char* what;
    int width, height;
    MvxEncodeOptions encode;
    int stride;  // libmpeg2's padded rows
    int chromaWidth, chromaHeight, chromaStride;

    MvxMovieSpec Spec(int pictures) const {
        MvxMovieSpec spec;
        spec.width = width;
        spec.height = height;
        spec.pictures = pictures;
        spec.encode = encode;
        return spec;
    }
};

inline const MvxPictureSize kMvxPictureSizes[] = {
    {"MPEG-1 200 x 150", 200, 150, {}, 208, 100, 75, 104},       // planes 208 x 160
    {"interlaced MPEG-2 320 x 240", 320, 240, {true, true}, 320, 160, 120, 160},  // planes 320 x 256
};
