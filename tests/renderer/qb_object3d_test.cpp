// Model instances: link ratios, node matrices and calculation types, texture-layer scroll,
// morph weights, queuing into the current environment, and a queued pose drawn through an
// environment against the library's own draw.
#include "tests/support/gl_test_context.h"

#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_matrix.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/qxglproc.h"
#include "renderer/qb_draw.h"
#include "renderer/qb_env.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_object3d.h"
#include "renderer/qb_qxobject.h"
#include "tests/renderer/qx_files.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"
#include "tests/support/qx_gl_view.h"

namespace {

struct Fixture {
    Fixture() : cube(CubeFile()), motionFile(MotionFile()) {
        model = new QbModel(cube.data(), uint32_t(cube.size()), 0);
        motion = new QbMotion(motionFile.data(), uint32_t(motionFile.size()));
    }
    ~Fixture() {
        model->Destroy();
        motion->Destroy();
    }
    ArenaCopy cube, motionFile;
    QbModel* model;
    QbMotion* motion;
};

bool IsUnit(const KfMatrixQXGL& m) {
    KfMatrixQXGL u;
    KfUnitMatrix(&u);
    return std::memcmp(&m, &u, sizeof u) == 0;
}

TEST(QbObject3D, LinkRatiosNodeMatricesAndScroll) {
    RenderSystem rs;
    Fixture f;
    auto* o = new QbObject3D(f.model, f.motion);
    ASSERT_TRUE(o->m_status & kZvStatusDone);
    EXPECT_EQ(o->m_type, kQbTagObject3D);
    EXPECT_EQ(o->m_lightMask, 1023u);
    o->SetLink(f.motion, 3.0f, 1.5f);
    EXPECT_EQ(o->m_linkRatio, 1.0f);
    o->SetLink(f.motion, 3.0f, -0.2f);
    EXPECT_EQ(o->m_linkRatio, 0.0f);
    o->SetLink(0.5f);  // ignored while a link motion is set
    EXPECT_EQ(o->m_linkRatio, 0.0f);

    KfMatrixQXGL m;
    std::memset(&m, 0x55, sizeof m);
    EXPECT_EQ(o->GetNodeMatrix(&m, o->GetNodeCount()), 0);
    EXPECT_TRUE(IsUnit(m));
    EXPECT_EQ(o->GetNodeMatrix(&m, 0), 1);

    o->AddUvOffset(2, 0.25f, 0.5f);
    float u = 0, v = 0;
    EXPECT_EQ(o->m_u[1], 0.25f);
    EXPECT_EQ(o->m_u[2], 0.0f);
    o->SetUvOffset(2, 0.75f, 1.0f);
    EXPECT_EQ(o->m_u[2], 0.75f);
    o->GetUvOffset(3, &u, &v);
    EXPECT_EQ(u, 0.75f);
    o->AddUvOffset(0.5f, 0.0f);
    EXPECT_EQ(o->m_u[0], 0.5f);
    EXPECT_EQ(o->m_u[1], 0.75f);
    o->Destroy();
}

TEST(QbObject3D, CalculationTypesApplyInTheRebuild) {
    RenderSystem rs;
    Fixture f;
    auto* o = new QbObject3D(f.model);
    KfMatrixQXGL* c = o->GetNodeCalculateMatrix(0, 1, kQbCalcMultiply);
    ASSERT_NE(c, nullptr);
    const KfVectorQXGL shift = {1, 2, 3, 1};
    KfSetMatrixTranslation(c, &shift);
    ASSERT_EQ(o->_calculateNodeMatrix(), 1);
    EXPECT_EQ(o->m_nodeShot->Matrices()[0].m[13], 2.0f);
    o->SetNodeCalculateMatrixType(0, kQbCalcZeroTranslation);
    o->_calculateNodeMatrix();
    EXPECT_EQ(o->m_nodeShot->Matrices()[0].m[12], 0.0f);
    EXPECT_EQ(o->m_nodeShot->Matrices()[0].m[13], 0.0f);
    EXPECT_EQ(o->GetNodeCalculateMatrix(o->GetNodeCount(), 1, 0), nullptr);
    EXPECT_EQ(o->AddCallback(o->GetNodeCount(), 7), 0);
    NotifyLog log;
    EXPECT_EQ(o->SetNodeHide(-1, 1), 0);
    EXPECT_TRUE(log.Saw(108));
    EXPECT_EQ(o->SetNodeHide(0, 1), 1);
    o->_calculateNodeMatrix();
    EXPECT_EQ(o->m_nodeShot->Hide()[0], kQbNodeHideBit);
    o->Destroy();
}

TEST(QbMorph, TargetsGiveZeroWeightsAndRatesStayInRange) {
    RenderSystem rs;
    QvifWriter w;
    QxFxCube(0.5f, kTestRed).Write(w);
    const std::vector<uint8_t> cubeBytes = w.Finish();
    QvifWriter t;
    QxWriteMorphTargets(t, 1, std::vector<QxFxMorphTarget>(5));
    ArenaCopy cube(cubeBytes), targets(t.Finish());
    auto* model = new QbModel(cube.data(), uint32_t(cube.size()), 0);
    auto* target = new QbMorphTarget(targets.data(), uint32_t(targets.size()));
    ASSERT_TRUE(target->m_status & kZvStatusDone);
    auto* morph = new QbMorph();
    auto* o = new QbObject3D(model);
    o->SetMorph(morph);
    ASSERT_EQ(morph->SetTarget(target), 1);
    EXPECT_EQ(morph->GetTargetCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(morph->GetRate(i), 0.0f);
    morph->SetRateAll(0.5f);
    EXPECT_EQ(morph->GetRate(4), 0.5f);
    EXPECT_EQ(morph->SetRate(5, 1.0f), 0);
    EXPECT_EQ(morph->GetRate(5), 0.0f);
    NotifyLog log;
    auto* refused = new QbMorphTarget(cube.data(), uint32_t(cube.size()));  // first record is no target list
    EXPECT_TRUE(refused->Failed());
    EXPECT_TRUE(log.Saw(68));
    for (QbContainer* c : {static_cast<QbContainer*>(o), static_cast<QbContainer*>(morph),
                           static_cast<QbContainer*>(target), static_cast<QbContainer*>(refused),
                           static_cast<QbContainer*>(model)})
        c->Destroy();
}

TEST(QbObject3DQueue, RecordsCarryTheInstanceAndTheEnvironmentsDrawControl) {
    RenderSystem rs;
    Fixture f;
    QbEnv env(8, 8);
    _qb_env_current = &env;
    env.m_drawControlIndex = 3;
    env.m_drawControl[0] = 0xAB;
    auto* o = new QbObject3D(f.model, f.motion);
    o->SetFrameMotion(4.0f);
    EXPECT_EQ(o->Draw(), 0);
    o->SetFrameMotion(6.0f);
    KfMatrixQXGL shift;
    KfUnitMatrix(&shift);
    const KfVectorQXGL at = {5, 0, 0, 1};
    KfSetMatrixTranslation(&shift, &at);
    o->Draw(&shift);
    EXPECT_TRUE(IsUnit(*env.GetCurrentMatrix()));
    o->DrawVolume();
    ASSERT_EQ(env.GetEntryCount(), 2);
    const auto* r0 = static_cast<const QbEnvEntryModel*>(env.GetEntry(0)->work->data);
    const auto* r1 = static_cast<const QbEnvEntryModel*>(env.GetEntry(1)->work->data);
    EXPECT_EQ(r0->frame, 4.0f);
    EXPECT_EQ(r1->frame, 6.0f);
    EXPECT_EQ(r0->model, f.model);
    EXPECT_EQ(r0->drawControlValue, 2u);
    EXPECT_EQ(r0->drawControl[0], 0xAB);
    EXPECT_EQ(env.GetEntry(1)->Model()->m[12], 5.0f);
    EXPECT_EQ(env.GetEntry(0)->work->func, _qbEntryDrawModel);
    // A model whose QX data is not set up queues nothing.
    f.model->m_dataKind = 0;
    o->Draw();
    EXPECT_EQ(env.GetEntryCount(), 2);
    f.model->m_dataKind = kQbDataKindQx;
    _qb_env_current = nullptr;
    o->Destroy();
}

// At a full matrix stack the forms that push refuse (code 82): nothing is queued and the
// caller's top matrix and level stay as they were.
TEST(QbObject3DQueue, PushingFormsAtAFullStackLeaveTheStackAlone) {
    RenderSystem rs;
    Fixture f;
    QbEnv env(8, 8);
    _qb_env_current = &env;
    auto* o = new QbObject3D(f.model);
    const int depth = FillMatrixStack(env);
    ASSERT_GT(depth, 0);
    KfMatrixQXGL mark;
    KfUnitMatrix(&mark);
    mark.m[12] = 7.0f;
    env.SetCurrentMatrix(&mark);
    struct Case {
        const char* name;
        int (*draw)(QbObject3D*);
    };
    static const KfVectorQXGL kAt = {1, 2, 3, 1};
    static const KfMatrixQXGL kShift = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}};
    const Case cases[] = {
        {"Draw(position)", [](QbObject3D* i) { return i->Draw(&kAt, nullptr, nullptr); }},
        {"Draw(matrix)", [](QbObject3D* i) { return i->Draw(&kShift); }},
        {"DrawShadowVolume(position)", [](QbObject3D* i) { return i->DrawShadowVolume(&kAt, nullptr, nullptr); }},
        {"DrawShadowVolume(matrix)", [](QbObject3D* i) { return i->DrawShadowVolume(&kShift); }},
        {"DrawVolume", [](QbObject3D* i) { return i->DrawVolume(); }},
        {"DrawVolumeEffector", [](QbObject3D* i) { return i->DrawVolumeEffector(); }},
    };
    for (const Case& c : cases) {
        NotifyLog log;
        EXPECT_EQ(c.draw(o), 0) << c.name;
        EXPECT_TRUE(log.Saw(82)) << c.name;
        EXPECT_EQ(env.m_matrixStack->Depth(), depth) << c.name;
        EXPECT_EQ(std::memcmp(env.GetCurrentMatrix(), &mark, sizeof mark), 0) << c.name;
        EXPECT_EQ(env.GetEntryCount(), 0) << c.name;
    }
    // A form that pushes nothing still queues.
    o->Draw();
    EXPECT_EQ(env.GetEntryCount(), 1);
    _qb_env_current = nullptr;
    o->Destroy();
}

TEST(QbObject3DQueue, AQueuedPoseDrawsAsTheLibraryDrawsIt) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 64, 64);
    qxLoadGLProcs();
    RenderSystem rs;
    QxTestOrthoView(64);
    QbQxObjectSetDrawFlag(0, 0);
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
    QbQxSetShaderFragmentLightNum(0, 0);  // the model set-up adds no fragment lights: the fixed path
    Fixture f;
    const QXS_OBJECT* o = f.model->GetQxObject();
    // The library: the rest pose's palette, drawn.
    QxTestClear();
    std::vector<QXS_MATRIX> nodes(size_t(o->nodeCount)), palette(size_t(o->matrixCount));
    qxCalcMatrixList(nodes.data(), o, nullptr);
    qxCalcMatrixPaletteMatrixList(palette.data(), o, nodes.data(), nullptr);
    qxDrawObject(o, palette.data(), nullptr, kQbQxDrawTypeDefault, 0, 0);
    glFinish();
    const std::vector<uint8_t> library = gl.ReadPixels();

    QxTestClear();
    QbEnv env(8, 8);
    _qb_env_current = &env;
    auto* instance = new QbObject3D(f.model, f.motion);
    instance->Draw();
    env.Render(1);
    glFinish();
    const std::vector<uint8_t> queued = gl.ReadPixels();
    EXPECT_EQ(queued, library);
    int lit = 0;
    for (size_t i = 0; i < queued.size(); i += 4) lit += queued[i] > 0;
    EXPECT_GT(lit, 20);

    // A translucent attribute (control bit 3): the entry draws in the translucent phase only.
    auto* record = static_cast<QbEnvEntryModel*>(env.GetEntry(0)->work->data);
    record->attribute->control |= kQbAttrAlpha;
    for (const uint32_t phase : {5u, 2u}) {
        QxTestClear();
        QbQxObjectSetDrawType(~7u, phase);
        EXPECT_EQ(_qbEntryDrawModel(env.GetEntry(0), &env), 1);
        glFinish();
        EXPECT_EQ(gl.ReadPixels() == library, phase == 2) << phase;
    }
    _qb_env_current = nullptr;
    QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
    QbQxSetShaderFragmentLightNum(3, 3);
    instance->Destroy();
}

TEST(QbObject3DQueue, MultiMotionInstancesDrawAsTheirSinglePoses) {
    GlTestContext gl;
    ZV_GL_CONTEXT_OR_SKIP(gl, 64, 64);
    qxLoadGLProcs();
    QbSystemConfigure c = SmallConfigure();
    c.entryWorkSize = 64 * 1024;
    RenderSystem rs(c);
    QxTestOrthoView(64);
    QbQxObjectSetDrawFlag(0, 0);
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
    QbQxSetShaderFragmentLightNum(0, 0);
    Fixture f;
    QbEnv env(8, 8);
    _qb_env_current = &env;
    ArenaCopy slideFile(SlideFile());
    auto* slide = new QbMotion(slideFile.data(), uint32_t(slideFile.size()));
    auto* instance = new QbObject3D(f.model, slide);
    KfMatrixQXGL places[2];
    for (int i = 0; i < 2; ++i) {
        KfUnitMatrix(&places[i]);
        const KfVectorQXGL at = {i ? 0.5f : -0.5f, 0, 0, 1};
        KfSetMatrixTranslation(&places[i], &at);
    }
    // Each pose queued on its own: frame 2 on the left, frame 9 on the right.
    QxTestClear();
    instance->SetFrameMotion(2.0f);
    instance->Draw(&places[0]);
    instance->SetFrameMotion(9.0f);
    instance->Draw(&places[1]);
    env.Render(1);
    glFinish();
    const std::vector<uint8_t> single = gl.ReadPixels();
    QbSystemEndFrame();

    // One multi-motion record: the left instance's motion and frame from the lists, the
    // right one's from the instance (frame 9).
    QxTestClear();
    QbMotion* motions[2] = {slide, nullptr};
    const float frames[2] = {2.0f, 0.0f};
    instance->DrawMultiMotion(places, 2, motions, frames);
    EXPECT_EQ(env.GetEntryCount(), 1);
    env.Render(1);
    glFinish();
    const std::vector<uint8_t> multi = gl.ReadPixels();
    EXPECT_EQ(multi, single);
    int lit = 0;
    for (size_t i = 0; i < multi.size(); i += 4) lit += multi[i] > 0;
    EXPECT_GT(lit, 20);
    _qb_env_current = nullptr;
    QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
    QbQxSetShaderFragmentLightNum(3, 3);
    instance->Destroy();
    slide->Destroy();
}

}  // namespace

namespace {
KfMatrixQXGL Moved(float x) {
    KfMatrixQXGL m;
    KfUnitMatrix(&m);
    m.m[12] = x;
    return m;
}
float NodeX(QbObject3D* o, int node) {
    KfMatrixQXGL m;
    o->GetNodeMatrix(&m, node);
    return m.m[12];
}
}  // namespace

// Shared node matrices are taken when read; the owner settles them before it writes the buffer,
// and a model that goes away first leaves the share behind untouched.
TEST(QbObject3D, SharedNodeMatricesAreTakenWhenReadOrSettled) {
    RenderSystem rs;
    QvifWriter w;
    QxFxSkinnedBar().Write(w);
    const std::vector<uint8_t> bytes = w.Finish();
    ArenaCopy file(bytes);
    auto* model = new QbModel(file.data(), uint32_t(file.size()), 0);
    auto* a = new QbObject3D(model);
    auto* b = new QbObject3D(model);
    ASSERT_EQ(a->GetNodeCount(), 2);
    KfMatrixQXGL buffer[2] = {Moved(1), Moved(2)};
    {
        QbNodeShare share;
        EXPECT_EQ(a->ShareNodeMatrix(&share, buffer, 5), 1);  // held at the model's two nodes
        EXPECT_EQ(a->SharedNodeCount(), 2);
        EXPECT_EQ(b->ShareNodeMatrix(&share, buffer, 1), 1);
        buffer[0] = Moved(3);  // not settled yet: the models read what the buffer holds now
        EXPECT_EQ(NodeX(a, 0), 3.0f);
        EXPECT_EQ(a->SharedNodeCount(), 0);  // read: taken
        EXPECT_EQ(b->SharedNodeCount(), 1);

        // A settle keeps the models handed as many nodes again pending; the others take theirs.
        a->ShareNodeMatrix(&share, buffer, 2);
        QbObject3D* again[] = {a, b};
        const int counts[] = {2, 0};
        share.Settle(again, counts, 2);
        EXPECT_EQ(a->SharedNodeCount(), 2);
        EXPECT_EQ(b->SharedNodeCount(), 0);
        buffer[0] = Moved(4);
        EXPECT_EQ(NodeX(b, 0), 3.0f);
        EXPECT_EQ(NodeX(a, 0), 4.0f);

        // Fewer nodes than pending: the rest are taken first and keep their values.
        a->ShareNodeMatrix(&share, buffer, 2);
        buffer[1] = Moved(5);
        const KfMatrixQXGL one = Moved(6);
        a->ShareNodeMatrix(&share, &one, 1);
        EXPECT_EQ(NodeX(a, 0), 6.0f);
        EXPECT_EQ(NodeX(a, 1), 5.0f);
        // A copy of fewer nodes does the same; one of every node drops the pending share.
        a->ShareNodeMatrix(&share, buffer, 2);
        buffer[1] = Moved(7);
        a->CopyNodeMatrix(&one, 1);
        EXPECT_EQ(NodeX(a, 1), 7.0f);
        a->ShareNodeMatrix(&share, buffer, 2);
        const KfMatrixQXGL two[2] = {Moved(8), Moved(9)};
        a->CopyNodeMatrix(two, 2);
        buffer[0] = Moved(10);
        EXPECT_EQ(NodeX(a, 0), 8.0f);

        // Handed as many nodes from another buffer, the model leaves this share untouched.
        {
            QbNodeShare other;
            const KfMatrixQXGL next[2] = {Moved(12), Moved(13)};
            a->ShareNodeMatrix(&share, buffer, 2);
            a->ShareNodeMatrix(&other, next, 2);
            EXPECT_TRUE(share.Empty());
            EXPECT_EQ(NodeX(a, 1), 13.0f);
        }
        // A model destroyed while pending leaves the list (the sanitizer build would catch a
        // settle that touched it); the share's end settles the rest.
        b->ShareNodeMatrix(&share, buffer, 2);
        b->Destroy();
        b = nullptr;
        a->ShareNodeMatrix(&share, buffer, 2);
        EXPECT_FALSE(share.Empty());
    }
    buffer[0] = Moved(11);
    EXPECT_EQ(a->SharedNodeCount(), 0);
    EXPECT_EQ(NodeX(a, 0), 10.0f);
    a->Destroy();
    model->Destroy();
}
