// The sample's scene: models from the project's writers, the Kf context, object drawing and
// debug print.
#include "tools/sample/zv_sample_scene.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "framework/kf_vorn/kf_context.h"
#include "framework/kf_vorn/kf_shape.h"
#include "framework/zv_heap.h"
#include "qxlib/DrawObj/qxdrawobj.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterial.h"
#include "qxlib/Print/qxprint.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/Util/qxutil.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"
#include "tools/qxwriter/qx_draw_fixtures.h"

namespace {

constexpr int kShaderSlots = 64;
constexpr int kPrintCharacters = 256;
constexpr float kCubeX = -1.6f;
constexpr float kStripX = 1.8f;
constexpr float kEyeDistance = 8.0f;
const float kOrange[4] = {1.0f, 0.55f, 0.15f, 1.0f};
constexpr uint32_t kQxDrawFragLightMask = kQxDrawFragParallelMask | kQxDrawFragPointMask;
// Parallel and point lights computed per fragment: none, one or two parallel, one point, and
// one point with one or two parallel.
constexpr uint32_t kFragmentLightKeys[] = {0, 0x10000, 0x20000, 0x40000, 0x50000, 0x60000};

struct Scene {
    int width = 0, height = 0;
    QXS_MATRIX view;
    void* cubeFile = nullptr;
    void* stripFile = nullptr;
    QXS_OBJECT* cube = nullptr;
    QXS_OBJECT* strip = nullptr;
    std::vector<uint64_t> shaderTable;
    void* printBuffer = nullptr;
    void* renderBuffer = nullptr;
    char line[96];
    bool ready = false;
};
Scene gScene;

// A model written as a whole "QVIF" file into arena memory, and its object through the shape
// handle (which has the renderer check and relocate it).
QXS_OBJECT* MakeModel(const QxModelBuilder& b, void** file) {
    QvifWriter w;
    b.Write(w);
    const std::vector<uint8_t> bytes = w.Finish();
    *file = ZvArenaAlloc(bytes.size(), 16);
    if (!*file) return nullptr;
    std::memcpy(*file, bytes.data(), bytes.size());
    void* object = nullptr;
    return KfmCreateShapeHandle(&object, *file) ? static_cast<QXS_OBJECT*>(object) : nullptr;
}

uint64_t DrawFlags() { return QbQxObjectGetDrawFlag(); }

// Every profile the two models need, built from the standard sources of the data tree.
void BuildShaders() {
    QXS_SHADER_CONFIG config;
    qxSetUpShaderConfigBasicGL(&config);
    config.maxParallelLight = config.maxPointLight = config.maxSpotLight = 4;
    config.fogModel = 1;  // linear, as the context's fog range sets it
    gScene.shaderTable.assign((qxCalcShaderManageBufferSizeGL(kShaderSlots) + 7) / 8, 0);
    qxConfigureShaderGL(&config, gScene.shaderTable.data(), kShaderSlots);
    // A bind lowers the per-fragment light counts of the draw flags to the lights in use, so
    // the profiles of every count the renderer's default table names are registered, as the
    // renderer does for its models.
    const uint64_t flags = DrawFlags();
    for (uint32_t fragmentLights : kFragmentLightKeys)
        for (const QXS_OBJECT* o : {gScene.cube, gScene.strip})
            qxRegistObjectShaderProfilesGL(o, (static_cast<uint32_t>(flags) & ~kQxDrawFragLightMask) | fragmentLights,
                                           static_cast<uint32_t>(flags >> 32));
    size_t vertexSize = 0, fragmentSize = 0;
    void* vertex = qxuReadFile(ZV_DATA_TREE "/dat/std.dat0", &vertexSize);
    void* fragment = qxuReadFile(ZV_DATA_TREE "/dat/std.dat1", &fragmentSize);
    if (vertex && fragment) {
        const int vl = static_cast<int>(vertexSize), fl = static_cast<int>(fragmentSize);
        std::vector<char> work(static_cast<size_t>(qxCalcBuildShaderWorkBufferSizeGL(vl, fl)));
        qxBuildShaderGL(work.data(), static_cast<const char*>(vertex), vl, static_cast<const char*>(fragment), fl);
    }
    qxuMemFree(vertex);
    qxuMemFree(fragment);
}

// Ambient in slot 1, a parallel light in slot 3 from the upper right in front.
void SetLights() {
    KfLightHandle h;
    const KfLightQXGL ambient = KflSetLightAmbientMacro(0.25f, 0.25f, 0.28f, 1.0f);
    KflCreateLightHandle(&h, &ambient);
    KfSetLight(1, &h);
    KfSetLightSwitch(1, 1);
    // The record keeps the vector negated; the context sends it as the way the light travels.
    const KfLightQXGL sun = KflSetLightParallelMacro(0.4f, 0.6f, 1.0f, 1, 1, 1, 1, 0.6f, 0.6f, 0.6f, 1);
    KflCreateLightHandle(&h, &sun);
    KflSetLightType(&h, 3);
    KflSetLightIntensity(&h, 1.0f);
    KfSetLight(3, &h);
    KfSetLightSwitch(3, 1);
}

}  // namespace

bool ZvSampleSceneInit(_XDisplay* display, unsigned long window, __GLXcontextRec* context, int width, int height) {
    Scene& s = gScene;
    // A small render system: the scene draws through the QX library itself and keeps its own
    // debug-print buffers.
    QbSystemConfigure configure = {};
    configure.displayWidth = configure.screenWidth = width;
    configure.displayHeight = configure.screenHeight = height;
    configure.objectHeapSize = configure.textureHeapSize = configure.entryWorkSize = 64 * 1024;
    const int renderSize = QbSystemCalcBufferSize(&configure);
    s.renderBuffer = ZvHeapAlign(unsigned(renderSize), kQbSystemAlign, 0);
    if (!s.renderBuffer || QbSystemInit(display, window, context, &configure, s.renderBuffer) != 1) return false;
    s.width = width;
    s.height = height;
    const int32_t size[2] = {width, height};
    qxConfigureSystemGL(size);
    QXS_MATRIX projection;
    qxMakePerspectiveMatrix(&projection, 0x2000, float(width) / float(height), 1.0f, 100.0f);
    qxSetProjection(&projection, kQxProjectionPerspective);
    qxMakeTranslateMatrix(&s.view, 0.0f, 0.0f, -kEyeDistance);

    s.cube = MakeModel(QxFxLitCube(0.8f, kOrange), &s.cubeFile);
    s.strip = MakeModel(QxFxSkinnedBar(), &s.stripFile);
    if (!s.cube || !s.strip) return false;
    BuildShaders();

    KfInitSystem();
    qxInitLight();
    qxSetLightMatrix(&s.view);
    SetLights();
    KfSetFogParam(4.0f, 14.0f, 0.0f, 1.0f);  // linear from 4 to 14 in front of the eye
    KfSetFogColorRGB(kZvSampleFog[0], kZvSampleFog[1], kZvSampleFog[2]);
    KfSetFogEnable();

    s.printBuffer = ZvArenaAlloc(static_cast<size_t>(qxGetPrintBufferSize(kPrintCharacters)), 16);
    _KfPrintSetBuffer(s.printBuffer, s.line, qxGetPrintBufferSize(kPrintCharacters), sizeof s.line, kPrintCharacters);
    KfSetPrintSize(12);
    KfSetPrintColor(0xFFFFFFFF);
    s.ready = true;
    return true;
}

void ZvSampleSceneDraw(long frame) {
    Scene& s = gScene;
    glViewport(0, 0, s.width, s.height);
    glClearColor(kZvSampleClear[0], kZvSampleClear[1], kZvSampleClear[2], 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!s.ready) return;
    KfSendContext();
    qxInitPreviousMaterialValueGL();
    qxSetTextureList(nullptr);
    const uint64_t flags = DrawFlags();
    const uint32_t drawFlags = static_cast<uint32_t>(flags), shaderFlags = static_cast<uint32_t>(flags >> 32);

    QXS_MATRIX cube;
    qxTranslateMatrix(&cube, &s.view, kCubeX, 0.0f, 0.0f);
    qxRotateXYZMatrix(&cube, &cube, 0x1800, 0x1400 + static_cast<int>(frame * 300), 0);
    qxDrawObject(s.cube, &cube, nullptr, kQxSubObjMaskDefault, drawFlags, shaderFlags);

    QXS_MATRIX bones[2], place;
    QxFxBarPalette(bones, static_cast<int>(qxSin(static_cast<int>(frame * 400)) * 0x2000));
    qxTranslateMatrix(&place, &s.view, kStripX, 0.0f, 0.0f);
    qxScaleMatrix(&place, &place, 2.0f, 2.0f, 2.0f);
    for (QXS_MATRIX& b : bones) qxMultiplyMatrix(&b, &place, &b);
    qxDrawObject(s.strip, bones, nullptr, kQxSubObjMaskDefault, drawFlags, shaderFlags);

    KfPrint(12, 12, "ZUVETRA SAMPLE  FRAME %ld", frame);
    KfFlushPrint();
}

void ZvSampleSceneFinish() {
    Scene& s = gScene;
    if (s.printBuffer) KfFinishPrint();
    qxReleaseShaderGL();
    QXS_SHADER_CONFIG basic;
    qxSetUpShaderConfigBasicGL(&basic);
    qxConfigureShaderGL(&basic, nullptr, 0);  // the table goes with the scene
    KfFinishSystem();
    if (s.renderBuffer) {
        QbSystemFinish();
        ZvHeapFree(s.renderBuffer, 0);
    }
    ZvArenaFree(s.printBuffer);
    ZvArenaFree(s.cubeFile);
    ZvArenaFree(s.stripFile);
    s = Scene();
}

void ZvSampleSceneSetFog(bool on) {
    if (on)
        KfSetFogEnable();
    else
        KfSetFogDisable();
}

int ZvSampleSceneShaderCount() {
    int built = 0;
    qxaGetShaderBuildNum(&built, nullptr);
    return built;
}

void ZvSampleSceneCubePixel(int* x, int* y) {
    const float* p = qxgProjectionMatrix.m;
    // The centre at (kCubeX, 0, -kEyeDistance) in view space; the projection's w is the depth.
    const float ndcX = (p[0] * kCubeX + p[8] * -kEyeDistance + p[12]) / kEyeDistance;
    *x = static_cast<int>((ndcX + 1.0f) * 0.5f * float(gScene.width));
    *y = gScene.height / 2;
}
