// Material motions: the working copy's records, the tracks applied at a frame, the restore.
#include "tests/qxlib/DrawObj/draw_fixture.h"

#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/qxbinchunk.h"
#include "tests/qxlib/Shader/shader_fixture.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

// Builds a three-material model with a motion, makes the working copy that the motion animates,
// and compares its records with those of the loaded object. Build writes both into one image; Init
// sizes and fills a second block, and must come before any evaluation. Records without tracks are
// shared between the two objects, so pointer comparisons show what was copied. The last test draws
// such a copy.
constexpr uint32_t kClamp = kQxPlayClamp;

// Packs the material into the low 16 bits and the stage above them: Target(1, 1) is 0x10001.
int32_t Target(int material, int stage = 0) { return material | (stage << 16); }

QxTrack F1(uint32_t field, int32_t target, std::vector<QXS_KEY_F1> keys, uint32_t kind = kQxInterpLinear) {
    return QxKeyTrack(field, kind | kClamp, target, keys);
}

// Material 0 standard with two stages, material 1 GL with two descriptors, material 2 GL
// without textures; the model and its motion placed together.
struct MotionFixture {
    QvifImage image;
    QXS_OBJECT* object = nullptr;
    QXS_MOTION* motion = nullptr;
    // A block of its own, separate from the image. Shared records still point into the image, so
    // the image must outlive the copy.
    QvifImage work;

    QXS_OBJECT* Work() const { return work.Get<QXS_OBJECT>(0); }
    // Valid for material 0 only, the one with a standard description; the others hold GL
    // descriptions and go through Gl.
    QXS_STDMATERIAL* Std(const QXS_OBJECT* o) const { return static_cast<QXS_STDMATERIAL*>(o->materials[0].desc.get()); }
    QXS_GLMATERIAL* Gl(const QXS_OBJECT* o, int i = 1) const {
        return static_cast<QXS_GLMATERIAL*>(o->materials[i].desc.get());
    }
    void Init() {
        // The size depends on which records the motion animates, so it must be asked with the same
        // object and motion as the copy below.
        work = QxArenaBlock(qxCalcMaterialMotionObjectBufferSize(object, motion));
        qxInitMaterialMotionObject(work.base(), object, motion);
    }
};

MotionFixture Build(std::vector<QxTrack> tracks, uint32_t kind = kQxMotionMaterial) {
    QxModelBuilder b;
    QXS_STDSTAGE stage = QxModelBuilder::Stage(0x2, 3);
    // Set on both stages, so a test can see an offset track clear it on the stage it animates. The
    // GL descriptors below get their matching flag for the same reason.
    stage.flags |= kQxStageNoOwnOffset;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {stage, stage});
    QXS_GLTEXTURE tex = QxModelBuilder::GlTexture(GL_MODULATE, 2);
    tex.flags |= kQxTexNoOwnOffset;
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {tex, tex});
    b.AddGlMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(), {});
    QvifWriter w;
    const uint32_t object = b.Write(w);
    const uint32_t motion = QxWriteMotion(w, kind | kClamp, 0, 10, std::move(tracks), kQxTagMaterialMotion);
    MotionFixture m;
    m.image = w.Place();
    m.object = m.image.Get<QXS_OBJECT>(object);
    m.motion = m.image.Get<QXS_MOTION>(motion);
    return m;
}

}  // namespace

TEST(QxMaterialMotion, CopiesOnlyTheRecordsItsTracksAnimate) {
    MotionFixture m = Build({F1(kQxMatTrackDiffuseR, Target(0), {{0, 0.5f}}),
                             F1(kQxMatTrackOffsetU, Target(1, 1), {{0, 0.25f}})});
    // Material 0: description and colour; material 1: description and its descriptors.
    EXPECT_EQ(qxCalcMaterialMotionObjectBufferSize(m.object, m.motion), 88 + 3 * 8 + (28 + 76) + (28 + 2 * 80));
    // The copy takes 88 bytes for the object, 24 for three materials, 104 for material 0 and 188
    // for material 1: 404 in all, against 712 when everything is copied.
    m.Init();
    const QXS_OBJECT* w = m.Work();
    EXPECT_NE(m.Std(w), m.Std(m.object));
    EXPECT_NE(m.Std(w)->color.get(), m.Std(m.object)->color.get());
    // The diffuse track needs only the colour record, so the stages remain those of the loaded
    // object. For material 1 it is the other way round.
    EXPECT_EQ(m.Std(w)->stages.get(), m.Std(m.object)->stages.get());
    EXPECT_EQ(m.Gl(w)->color.get(), m.Gl(m.object)->color.get());
    EXPECT_NE(m.Gl(w)->textures.get(), m.Gl(m.object)->textures.get());
    EXPECT_EQ(w->materials[2].desc.get(), m.object->materials[2].desc.get());
    // Only the animated descriptor takes its own offset.
    EXPECT_TRUE(m.Gl(w)->textures[0].flags & kQxTexNoOwnOffset);
    EXPECT_FALSE(m.Gl(w)->textures[1].flags & kQxTexNoOwnOffset);
    // Without a motion every material is copied whole.
    EXPECT_EQ(qxCalcMaterialMotionObjectBufferSize(m.object, nullptr), 88 + 3 * 8 + (104 + 2 * 64) + (104 + 2 * 80) + 104);
}

TEST(QxMaterialMotion, TracksSetTheirFieldsAndTheSourceStaysAsItWas) {
    MotionFixture m = Build({
        F1(kQxMatTrackShininess, Target(0), {{0, 0.5f}}),
        F1(kQxMatTrackSpecularLevel, Target(0), {{0, 0.0f}, {10, 2.0f}}),
        QxKeyTrack(kQxMatTrackAmbient, kQxInterpLinear | kClamp, Target(0), std::vector<QXS_KEY_F3>{{0, {0.1f, 0.2f, 0.3f}}}),
        QxKeyTrack(kQxMatTrackTexture, kQxInterpConstant | kClamp, Target(0, 1), std::vector<QXS_KEY_S32_1>{{0, -7}}),
        F1(kQxMatTrackLevel, Target(0, 1), {{0, 0.75f}}),
        QxKeyTrack(kQxMatTrackOffset, kQxInterpLinear | kClamp, Target(0, 0), std::vector<QXS_KEY_F2>{{0, {0.5f, 0.25f}}}),
        QxKeyTrack(kQxMatTrackFlags2, kQxInterpConstant | kClamp, Target(0), std::vector<QXS_KEY_U1>{{0, 0x300u}}),
        F1(kQxMatTrackSpecularLevel, Target(1), {{0, 0.5f}}),
        F1(kQxMatTrackLevel, Target(1, 0), {{0, 0.4f}}),
        F1(kQxMatTrackDiffuseA, Target(1), {{0, 0.0f}, {10, 1.0f}}),
        F1(kQxMatTrackDiffuseB, Target(1), {{0, 0.5f}}, kQxInterpLerp),  // not a float track kind: no change
    });
    // Gives both animated materials a specular colour that shows scaling. The colour hangs off a
    // different description type in each, so the type flag must pick the cast.
    for (QXS_MATERIAL* mat : {&m.object->materials[0], &m.object->materials[1]}) {
        QXS_COLOR* c = (mat->type & kQxMaterialStandard) ? static_cast<QXS_STDMATERIAL*>(mat->desc.get())->color.get()
                                                         : static_cast<QXS_GLMATERIAL*>(mat->desc.get())->color.get();
        c->specular[0] = c->specular[1] = c->specular[2] = 0.8f;
    }
    // Made after the colours were changed, so the copy and its source agree.
    m.Init();
    ASSERT_EQ(qxCalcMaterialMotion(m.Work(), m.object, m.motion, 5.0f), 1);
    const QXS_STDMATERIAL* s = m.Std(m.Work());
    // The track's 0.5 arrives as 128 in the record; the value is scaled, not stored as it is.
    EXPECT_EQ(s->color->shininess, 128.0f);
    // Halfway between the keys 0 and 2.
    EXPECT_FLOAT_EQ(s->color->specularLevel, 1.0f);
    EXPECT_FLOAT_EQ(s->color->ambient[2], 0.3f);
    EXPECT_EQ(s->stages[1].texture, -7);
    // The texture track names stage 1, so stage 0 keeps texture 3.
    EXPECT_EQ(s->stages[0].texture, 3);
    EXPECT_FLOAT_EQ(s->stages[1].level, 0.75f);
    EXPECT_FLOAT_EQ(s->stages[0].offset[1], 0.25f);
    EXPECT_FALSE(s->stages[0].flags & kQxStageNoOwnOffset);
    EXPECT_EQ(s->flags2, 0x300u);
    const QXS_GLMATERIAL* g = m.Gl(m.Work());
    // A GL material has no separate level here: 0.8 * 0.5 = 0.4 goes into the specular colour
    // itself.
    EXPECT_FLOAT_EQ(g->color->specular[0], 0.4f);  // scaled by the level
    // The level of a GL descriptor is written to its environment colour.
    EXPECT_FLOAT_EQ(g->textures[0].envColor[2], 0.4f);
    EXPECT_FLOAT_EQ(g->color->diffuse[3], 0.5f);
    // Still the default 1, as the 0.5 of the unsupported track kind was ignored.
    EXPECT_FLOAT_EQ(g->color->diffuse[2], 1.0f);
    // The loaded object is untouched.
    EXPECT_EQ(m.Std(m.object)->color->shininess, 16.0f);
    EXPECT_EQ(m.Std(m.object)->stages[1].texture, 3);
    EXPECT_FLOAT_EQ(m.Gl(m.object)->color->specular[0], 0.8f);
    // Evaluating again starts from the source: the scale is not applied twice.
    qxCalcMaterialMotion(m.Work(), m.object, m.motion, 5.0f);
    // Scaling the working value again would give 0.2.
    EXPECT_FLOAT_EQ(g->color->specular[0], 0.4f);
}

TEST(QxMaterialMotion, FrameOutsideTheMotionRestoresTheValues) {
    MotionFixture m = Build({F1(kQxMatTrackDiffuseR, Target(0), {{0, 0.25f}})});
    // Build adds the clamp flag to every motion, so the flags are replaced here to give the motion
    // a real end.
    m.motion->flags = kQxMotionMaterial | kQxPlayTrigger;  // live only inside 0..10
    m.Init();
    ASSERT_EQ(qxCalcMaterialMotion(m.Work(), m.object, m.motion, 2.0f), 1);
    EXPECT_FLOAT_EQ(m.Std(m.Work())->color->diffuse[0], 0.25f);
    // A result of 0 means nothing was animated, yet the call still writes: the red value of 0.25
    // returns to the source's 1.
    EXPECT_EQ(qxCalcMaterialMotion(m.Work(), m.object, m.motion, 12.0f), 0);
    EXPECT_FLOAT_EQ(m.Std(m.Work())->color->diffuse[0], 1.0f);
}

TEST(QxMaterialMotion, MotionOfAnotherKindCopiesAndAnimatesNothing) {
    MotionFixture m = Build({F1(kQxMatTrackDiffuseR, Target(0), {{0, 0.25f}})}, kQxMotionNode);
    EXPECT_EQ(qxCalcMaterialMotionObjectBufferSize(m.object, m.motion), 88 + 3 * 8);
    m.Init();
    EXPECT_EQ(qxCalcMaterialMotion(m.Work(), m.object, m.motion, 2.0f), 0);
    // No description is copied, so the working materials share those of the loaded object. A track
    // applied by mistake would change the loaded model, which the last check would catch.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Work()->materials[i].desc.get(), m.object->materials[i].desc.get());
    EXPECT_FLOAT_EQ(m.Std(m.object)->color->diffuse[0], 1.0f);
}

TEST_F(DrawGL, MaterialMotionCopyDrawsLikeItsSource) {
    ModelFixture m = ModelFixture::Place(QxFxCube(0.5f, {1, 0, 0, 1}));
    // With no motion the copy is complete, and the drawn cube must be the same red as its source.
    QvifImage work = QxArenaBlock(qxCalcMaterialMotionObjectBufferSize(m.object, nullptr));
    qxInitMaterialMotionObject(work.base(), m.object, nullptr);
    const QXS_MATRIX palette[1] = {FxPlace(0, 0)};
    qxDrawMaterialMotionObject(work.Get<QXS_OBJECT>(0), palette, nullptr, kQxSubObjMaskDefault, 0, 0);
    EXPECT_EQ(Rgb(32, 32), 0xFF0000u);
}
