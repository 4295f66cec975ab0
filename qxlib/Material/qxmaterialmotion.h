// Material motions: colours, texture indices, texture offsets and a flag word of an object's
// materials animated over time on a working copy that holds copies of the animated records;
// the loaded object is never touched. Size the copy, build it once, evaluate it per frame
// (each evaluation starts again from the source's values) and draw it in place of the object.
#pragma once

#include <cstdint>

#include "qxlib/Node/qxmotion.h"
#include "qxlib/qxobject.h"

// Fields a material track drives: its track flags without the low byte.
constexpr uint32_t kQxMatTrackDiffuseR = 0x200;
constexpr uint32_t kQxMatTrackDiffuseG = 0x400;
constexpr uint32_t kQxMatTrackDiffuseB = 0x800;
constexpr uint32_t kQxMatTrackDiffuse = 0xE00;
constexpr uint32_t kQxMatTrackDiffuseA = 0x1000;
constexpr uint32_t kQxMatTrackSpecularR = 0x2000;
constexpr uint32_t kQxMatTrackSpecularG = 0x4000;
constexpr uint32_t kQxMatTrackSpecularB = 0x8000;
constexpr uint32_t kQxMatTrackSpecular = 0xE000;
constexpr uint32_t kQxMatTrackSpecularLevel = 0x10000;
constexpr uint32_t kQxMatTrackShininess = 0x20000;  // shininess = 2^(10 x value + 2)
constexpr uint32_t kQxMatTrackAmbientR = 0x40000;
constexpr uint32_t kQxMatTrackAmbientG = 0x80000;
constexpr uint32_t kQxMatTrackAmbientB = 0x100000;
constexpr uint32_t kQxMatTrackAmbient = 0x1C0000;
constexpr uint32_t kQxMatTrackTexture = 0x200000;   // stage or descriptor texture index
constexpr uint32_t kQxMatTrackLevel = 0x400000;     // stage level, or a descriptor's environment colour
constexpr uint32_t kQxMatTrackOffsetU = 0x800000;
constexpr uint32_t kQxMatTrackOffsetV = 0x1000000;
constexpr uint32_t kQxMatTrackOffset = 0x1800000;
constexpr uint32_t kQxMatTrackFlags2 = 0x2000000;   // the description's second flag word

// Sub-motion targets: the material index in the low half, the stage index in the high half.
inline int qxMaterialTrackMaterial(int32_t target) { return static_cast<int16_t>(target & 0xFFFF); }
inline int qxMaterialTrackStage(int32_t target) { return static_cast<int16_t>(static_cast<uint32_t>(target) >> 16); }

int qxCalcMaterialMotionObjectBufferSize(const QXS_OBJECT* object, const QXS_MOTION* motion);
// The buffer (arena memory) holds qxCalcMaterialMotionObjectBufferSize bytes.
void qxInitMaterialMotionObject(void* buffer, const QXS_OBJECT* object, const QXS_MOTION* motion);
// 0 when the frame lies outside the motion (the source's values are restored even then).
int qxCalcMaterialMotion(QXS_OBJECT* work, const QXS_OBJECT* source, const QXS_MOTION* motion, float frame);
void qxDrawMaterialMotionObject(const QXS_OBJECT* work, const QXS_MATRIX* palette, const uint32_t* nodeStatus,
                                uint32_t mask, uint32_t drawFlags, uint32_t shaderFlags);

// One material track at a frame (mapped through the track's own play range); 1 when written.
int qxInterpolateFloat(float* dst, const QXS_SUBMOTION* sub, float frame);
int qxInterpolateFloat2(float* dst, const QXS_SUBMOTION* sub, float frame);
int qxInterpolateFloat3(float* dst, const QXS_SUBMOTION* sub, float frame);
int qxInterpolateUint32(uint32_t* dst, const QXS_SUBMOTION* sub, float frame);
int qxInterpolateSint32(int32_t* dst, const QXS_SUBMOTION* sub, float frame);
// Bytes of one key qxCalcMaterialMotion reads for this track, by the field its flags pick and
// its interpolation kind; 0 when it reads none. The file check sizes material motions by it.
int qxGetMaterialSubMotionKeySize(const QXS_SUBMOTION* sub);
