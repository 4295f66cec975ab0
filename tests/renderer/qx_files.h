// "QVIF" files for renderer tests, written by the project's QVIF writer.
#pragma once

#include <cstdint>
#include <vector>

#include "qxlib/qxbinchunk.h"
#include "tools/qxwriter/qvif_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

inline const float kTestRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// A cube model file.
inline std::vector<uint8_t> CubeFile(float half = 0.5f) {
    QvifWriter w;
    QxFxCube(half, kTestRed).Write(w);
    return w.Finish();
}

// A motion file without tracks over frames 5..30 (a node motion unless other flags are given).
// A node motion sliding node 0 down from y = 0.3 to -0.3 over frames 0..10.
inline std::vector<uint8_t> SlideFile() {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, 10.0f,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0,
                                          {{0.0f, {0, 0.3f, 0}}, {10.0f, {0, -0.3f, 0}}})});
    return w.Finish();
}

inline std::vector<uint8_t> MotionFile(uint32_t tag = kQxTagNodeMotion, uint32_t flags = kQxMotionNode | kQxPlayClamp) {
    QvifWriter w;
    QxWriteMotion(w, flags, 5.0f, 30.0f, {}, tag);
    return w.Finish();
}
