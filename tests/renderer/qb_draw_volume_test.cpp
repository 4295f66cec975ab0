// Cheap shadows drawn through a render environment under the headless X server: a model held
// above its ground casts a black footprint on the ground straight below it, in whichever pose
// its record gives.
#include "tests/renderer/model_draw_fixture.h"

#include <GL/gl.h>

#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "renderer/qb_model.h"
#include "renderer/qb_object3d.h"
#include "tests/renderer/qx_files.h"
#include "tests/support/chunk_writer.h"

namespace {

constexpr int kSize = ModelDrawTest::kSize;
constexpr float kHalf = 0.25f;
constexpr uint32_t kGrey = 0x808080FFu;  // the ground: the clear colour
constexpr uint32_t kBlack = 0x000000FFu;

// A node motion sliding node 0 along x from 0 to 1 over frames 0..10.
std::vector<uint8_t> SlideXFile() {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionNode | kQxPlayClamp, 0.0f, 10.0f,
                  {QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayClamp, 0,
                                          {{0.0f, {0, 0, 0}}, {10.0f, {1.0f, 0, 0}}})});
    return w.Finish();
}

// The ground is each instance's x-z plane, seen from 60 degrees above it and 3 in front: a
// point of the plane at x lands on view x, and the footprint's middle on view y 0.05.
KfMatrixQXGL Ground() {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    const KfVectorQXGL ahead = {0, 0, -3.0f, 1};
    KfTranslateMatrix(&m, &m, &ahead);
    KfRotateMatrixXYZ(&m, &m, 65536 / 6, 0, 0);
    return m;
}

// The footprint's rows (view y -0.17 to 0.16, where the lifted model does not cover it): its
// middle row.
constexpr int kFootprintRow = kSize / 2;

class Shadows : public ModelDrawTest {
protected:
    void SetUp() override {
        ModelDrawTest::SetUp();
        if (!rs_) return;
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cube_ = new ArenaCopy(CubeFile(kHalf));
        slideFile_ = new ArenaCopy(SlideXFile());
        model_ = new QbModel(cube_->data(), uint32_t(cube_->size()), 0);
        slide_ = new QbMotion(slideFile_->data(), uint32_t(slideFile_->size()));
    }
    void TearDown() override {
        if (rs_) {
            model_->Destroy();
            slide_->Destroy();
            delete cube_;
            delete slideFile_;
        }
        ModelDrawTest::TearDown();
    }
    uint32_t At(int x, int y) const { return gl_.Pixel(x, y); }

    ArenaCopy* cube_ = nullptr;
    ArenaCopy* slideFile_ = nullptr;
    QbModel* model_ = nullptr;
    QbMotion* slide_ = nullptr;
};

TEST_F(Shadows, AModelAboveItsGroundCastsABlackFootprintBelowIt) {
    const KfMatrixQXGL ground = Ground();
    KfMatrixQXGL above = ground;
    const KfVectorQXGL up = {0, 1.0f, 0, 1};
    KfTranslateMatrix(&above, &above, &up);
    // The cube as written, then with a material that glows, shines and takes its colour from
    // the vertices: none of that may reach the footprint.
    for (const bool glowing : {false, true}) {
        if (glowing) {
            const QXS_OBJECT* object = model_->GetQxObject();
            auto* material = static_cast<QXS_GLMATERIAL*>(object->materials[0].desc.get());
            QXS_COLOR* colour = material->color.get();
            colour->flags = 1;
            colour->colorMaterialMode = GL_AMBIENT_AND_DIFFUSE;
            for (int i = 0; i < 3; ++i) colour->specular[i] = 1.0f;
            colour->emission[2] = 1.0f;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        auto* o = new QbObject3D(model_);
        o->Draw(&above);
        o->DrawShadowVolume(&ground);
        ASSERT_EQ(env_->GetEntryCount(), 2);
        env_->Render(1);
        glFinish();
        gl_.SavePng(glowing ? "shadow_footprint_glowing" : "shadow_footprint");
        const int middle = Column(0.0f);
        EXPECT_EQ(At(middle, kFootprintRow), kBlack) << glowing;
        EXPECT_EQ(At(middle, kFootprintRow - 4), kBlack) << glowing;
        EXPECT_NE(At(middle, kSize * 3 / 4), kGrey) << glowing;  // the model, lifted
        EXPECT_NE(At(middle, kSize * 3 / 4), kBlack) << glowing;
        // Around the footprint the ground shows, and nothing else is black.
        EXPECT_EQ(At(Column(0.5f), kFootprintRow), kGrey) << glowing;
        EXPECT_EQ(At(middle, 4), kGrey) << glowing;
        int black = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) black += At(x, y) == kBlack;
        EXPECT_GT(black, 100) << glowing;
        EXPECT_LT(black, 2 * 16 * 16) << glowing;
        o->Destroy();
        QbSystemEndFrame();
    }
}

// Each kind of record casts its footprint where its pose puts the model: the rest pose at 0,
// the motion at frame 5 at 0.5, the link of frame 0 and frame 5 by half at 0.25, the node
// shot at -0.5.
TEST_F(Shadows, EachPoseCastsItsFootprintUnderItself) {
    struct Case {
        const char* name;
        float x;
        void (*pose)(QbObject3D*, QbMotion*);
    };
    const Case cases[] = {
        {"rest pose", 0.0f, [](QbObject3D*, QbMotion*) {}},
        {"motion", 0.5f,
         [](QbObject3D* o, QbMotion* m) {
             o->SetMotion(m);
             o->SetFrameMotion(5.0f);
         }},
        {"motion link", 0.25f,
         [](QbObject3D* o, QbMotion* m) {
             o->SetMotion(m);
             o->SetFrameMotion(5.0f);
             o->SetLink(m, 0.0f, 0.5f);
         }},
        {"node shot", -0.5f,
         [](QbObject3D* o, QbMotion*) {
             KfMatrixQXGL node;
             KfUnitMatrix(&node);
             node.m[12] = -0.5f;
             o->CopyNodeMatrix(&node, 1);
         }},
    };
    const KfMatrixQXGL ground = Ground();
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        auto* o = new QbObject3D(model_);
        c.pose(o, slide_);
        o->DrawShadowVolume(&ground);
        env_->Render(1);
        glFinish();
        EXPECT_EQ(At(Column(c.x), kFootprintRow), kBlack) << c.name;
        EXPECT_EQ(At(Column(c.x - 0.4f), kFootprintRow), kGrey) << c.name;
        EXPECT_EQ(At(Column(c.x + 0.4f), kFootprintRow), kGrey) << c.name;
        o->Destroy();
        QbSystemEndFrame();
    }
}

}  // namespace
