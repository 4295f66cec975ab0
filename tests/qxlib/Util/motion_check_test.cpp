// The file check of motions: each track's keys are sized as the evaluator of the motion's kind
// reads them, so keys that end exactly where the data ends pass and one byte less is refused.
#include <gtest/gtest.h>

#include <vector>

#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/Util/qxu_internal.h"
#include "qxlib/Util/qxutil.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

constexpr uint32_t kCam = kQxMotionCamera, kLight = kQxMotionLight, kMorph = kQxMotionMorph;
constexpr uint32_t kMat = kQxMotionMaterial, kNode = kQxMotionNode;
constexpr uint32_t kLin = kQxInterpLinear, kConst = kQxInterpConstant, kBez = kQxInterpBezier;
constexpr uint32_t kSI = kQxInterpSISpline;
// The light rows use these camera flags too: an inner-angle track with kA16 is sized as
// QXS_KEY_A16_1.
constexpr uint32_t kA32 = kQxCamTrackAngle32, kA16 = kQxCamTrackAngle16;

struct KeyCase {
    const char* what;
    // May hold more than one kind, as in the last row, where the track must be sized for the kind
    // that reads it.
    uint32_t kinds;  // motion kind bits
    // Names the chunk when writing and the record type when checking, so it has to suit the kinds.
    uint32_t tag;
    uint32_t flags, interp;
    // Taken from the key struct itself, so it follows a change of the layout. A row needs a new
    // struct only when its evaluator reads a different one.
    size_t keyBytes;  // of the layout the track's evaluator reads
};

// Three things choose the layout: the channel flags give the number of components, the angle flags
// the width of a value, and the interpolation whether Bezier or SI spline data is added. A field
// of view with kA32 and kBez is thus one 32-bit angle with Bezier data, QXS_KEY_A32_1_BEZIER. A
// light track with just green and blue is sized by single-float keys, not by the three floats of a
// full colour.
const KeyCase kKeyCases[] = {
    {"camera position xyz", kCam, kQxTagCameraMotion, kQxCamTrackPosition, kLin, sizeof(QXS_KEY_F3)},
    {"camera position x", kCam, kQxTagCameraMotion, kQxTrackTranslateX, kLin, sizeof(QXS_KEY_F1)},
    {"camera rotation angles", kCam, kQxTagCameraMotion, kQxTrackRotate | kQxTrackValue32, kLin, sizeof(QXS_KEY_A32_3)},
    {"camera rotation y, 16-bit", kCam, kQxTagCameraMotion, kQxTrackRotateY | kQxTrackValue16, kLin,
     sizeof(QXS_KEY_A16_1)},
    {"camera rotation quaternion", kCam, kQxTagCameraMotion, kQxTrackQuaternion, kQxInterpSlerp, sizeof(QXS_KEY_QUAT_4)},
    {"camera target xyz", kCam, kQxTagCameraMotion, kQxCamTrackTarget, kConst, sizeof(QXS_KEY_F3)},
    {"camera target x, Bezier", kCam, kQxTagCameraMotion, 0x40000, kBez, sizeof(QXS_KEY_F1_BEZIER)},
    {"camera up vector y, SI spline", kCam, kQxTagCameraMotion, 0x4000000, kSI, sizeof(QXS_KEY_F1_SISPLINE)},
    {"camera field of view, 32-bit Bezier", kCam, kQxTagCameraMotion, kQxCamTrackFieldOfView | kA32, kBez,
     sizeof(QXS_KEY_A32_1_BEZIER)},
    {"camera field of view, 16-bit", kCam, kQxTagCameraMotion, kQxCamTrackFieldOfView | kA16, kLin,
     sizeof(QXS_KEY_A16_1)},
    {"camera roll, 16-bit SI spline", kCam, kQxTagCameraMotion, kQxCamTrackRoll | kA16, kSI,
     sizeof(QXS_KEY_A16_1_SISPLINE)},
    {"camera near", kCam, kQxTagCameraMotion, kQxCamTrackNear, kLin, sizeof(QXS_KEY_F1)},
    {"camera aspect, SI spline", kCam, kQxTagCameraMotion, kQxCamTrackAspect, kSI, sizeof(QXS_KEY_F1_SISPLINE)},
    {"light colour", kLight, kQxTagLightMotion, kQxLightTrackColor, kLin, sizeof(QXS_KEY_F3)},
    {"light green and blue: green", kLight, kQxTagLightMotion, 0xC00000, kConst, sizeof(QXS_KEY_F1)},
    {"light intensity, Bezier", kLight, kQxTagLightMotion, kQxLightTrackIntensity, kBez, sizeof(QXS_KEY_F1_BEZIER)},
    {"light position", kLight, kQxTagLightMotion, kQxLightTrackPosition, kConst, sizeof(QXS_KEY_F3)},
    {"light target z", kLight, kQxTagLightMotion, 0x100000, kLin, sizeof(QXS_KEY_F1)},
    {"light inner angle, 16-bit", kLight, kQxTagLightMotion, kQxLightTrackInnerAngle | kA16, kLin,
     sizeof(QXS_KEY_A16_1)},
    {"light outer angle, 32-bit SI spline", kLight, kQxTagLightMotion, kQxLightTrackOuterAngle | kA32, kSI,
     sizeof(QXS_KEY_A32_1_SISPLINE)},
    {"light rotation, 16-bit lerp", kLight, kQxTagLightMotion, kQxTrackRotate | kQxTrackValue16, kQxInterpLerp,
     sizeof(QXS_KEY_A16_3)},
    {"light range far", kLight, kQxTagLightMotion, kQxLightTrackRangeFar, kLin, sizeof(QXS_KEY_F1)},
    {"morph weight", kMorph, kQxTagMorphMotion, kQxTrackMorphWeight, kLin, sizeof(QXS_KEY_F1)},
    {"morph weight, Bezier", kMorph, kQxTagMorphMotion, kQxTrackMorphWeight, kBez, sizeof(QXS_KEY_F1_BEZIER)},
    {"morph weight, SI spline", kMorph, kQxTagMorphMotion, kQxTrackMorphWeight, kSI, sizeof(QXS_KEY_F1_SISPLINE)},
    {"material diffuse", kMat, kQxTagMaterialMotion, kQxMatTrackDiffuse, kLin, sizeof(QXS_KEY_F3)},
    {"material specular blue", kMat, kQxTagMaterialMotion, kQxMatTrackSpecularB, kConst, sizeof(QXS_KEY_F1)},
    {"material shininess, Bezier", kMat, kQxTagMaterialMotion, kQxMatTrackShininess, kBez, sizeof(QXS_KEY_F1_BEZIER)},
    {"material texture index", kMat, kQxTagMaterialMotion, kQxMatTrackTexture, kConst, sizeof(QXS_KEY_S32_1)},
    {"material offset", kMat, kQxTagMaterialMotion, kQxMatTrackOffset, kLin, sizeof(QXS_KEY_F2)},
    {"material offset u, SI spline", kMat, kQxTagMaterialMotion, kQxMatTrackOffsetU, kSI, sizeof(QXS_KEY_F1_SISPLINE)},
    {"material flag word, trigger", kMat, kQxTagMaterialMotion, kQxMatTrackFlags2, kQxInterpTrigger,
     sizeof(QXS_KEY_U1)},
    {"node rotation y, 16-bit", kNode, kQxTagNodeMotion, kQxTrackRotateY | kQxTrackValue16, kLin,
     sizeof(QXS_KEY_A16_1)},
    {"node scale z, Bezier", kNode, kQxTagNodeMotion, kQxTrackScaleZ, kBez, sizeof(QXS_KEY_F1_BEZIER)},
    // The node evaluator reads nothing of a field-of-view track; the camera evaluator does.
    {"node and camera: the camera's field of view", kNode | kCam, kQxTagCameraMotion, kQxCamTrackFieldOfView | kA32,
     kBez, sizeof(QXS_KEY_A32_1_BEZIER)},
};

// The two expectations pin the key size from both sides. If the check took keys to be larger than
// they are, the exact end would be refused; if smaller, the shortened block would pass. With two
// 12-byte keys misread as 8 bytes, 16 would seem enough and a block ending at 23 of 24 would be
// accepted.
TEST(QxuMotionCheck, KeysEndingAtTheDataEndPassAndOneByteLessIsRefused) {
    for (const KeyCase& c : kKeyCases) {
        // It shares the flags and layout of the last track but has three keys instead of two, so
        // the check has to use each track's own count and key pointer.
        QxTrack early;  // a track before the last, with keys of its own
        early.flags = c.flags;
        early.interp = c.interp;
        early.keyCount = 3;
        // The key contents are all zero, since what is tested is how much room the keys take.
        early.keys.assign(3 * c.keyBytes, 0);
        QxTrack last = early;
        last.keyCount = 2;
        last.keys.assign(2 * c.keyBytes, 0);
        QvifWriter w;
        // Adds clamped play and frames 0 to 10, the same for all rows, so a refusal points to the
        // keys.
        const uint32_t at = QxWriteMotion(w, c.kinds | kQxPlayClamp, 0, 10, {early, last}, c.tag);
        QvifImage image = w.Place();
        const QXS_MOTION* motion = image.Get<QXS_MOTION>(at);
        // The second sub-motion is the last track. Its keys come last in the data, so moving the
        // end of the block cuts into nothing else.
        const uint8_t* keys = static_cast<const uint8_t*>(motion->subMotions[1].keys.get());
        // An offset from the image base, one past the last key byte, which is how QxuBlock
        // expresses the limit.
        const uint32_t end = static_cast<uint32_t>(keys - image.base()) + static_cast<uint32_t>(last.keys.size());
        EXPECT_TRUE(qxuValidateRecord(QxuBlock{image.base(), end}, c.tag, motion)) << c.what;
        // Only the limit changes; the bytes are still in memory, so the refusal has to come from
        // the size computed for the keys.
        EXPECT_FALSE(qxuValidateRecord(QxuBlock{image.base(), end - 1}, c.tag, motion)) << c.what;

        // The whole file, its motion's keys ending the last sub-chunk, sets up.
        ArenaCopy file(w.Finish());
        // The same motion now goes through the complete file check and relocation, where the limit
        // comes from the file's own headers instead of a hand-made block.
        EXPECT_EQ(qxuBinResolvePointer(file.data(), file.size()), 1) << c.what;
    }
}

}  // namespace
