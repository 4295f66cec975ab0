// "QVIF" files from outside: a refused file must be left byte for byte as it was; an accepted
// one must hold only records the library can walk (every element a primitive names, every key
// a track's evaluator reads, every name, camera and light record), and setting it up again
// must change nothing. The renderer's model and motion containers set the same input up on
// their own copies: the input stays as it was, and what they accept can be walked too.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "framework/zv_heap.h"
#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Node/qxmotion.h"
#include "qxlib/Node/qxnode.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/System/qxsystem.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"
#include "renderer/qb_model.h"
#include "renderer/qb_morph.h"
#include "renderer/qb_system.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/qxwriter/qx_model_builder.h"
#include "tools/qxwriter/qx_motion_builder.h"

namespace {

std::vector<QxFxVertex> Quad() {
    return {{{-1, -1, 0}, {1, 0, 0, 1}, {0, 0}},
            {{1, -1, 0}, {0, 1, 0, 1}, {1, 0}},
            {{1, 1, 0}, {0, 0, 1, 1}, {1, 1}},
            {{-1, 1, 0}, {1, 1, 1, 1}, {0, 1}}};
}

void Seeds() {
    QvifWriter w;
    QxModelBuilder b;
    QXS_STDSTAGE decal = QxModelBuilder::Stage(kQxStageDecal, 1);
    decal.texCoord = -1;
    b.AddStdMaterial(0, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                     {QxModelBuilder::Stage(kQxStageBase, 0), decal}, 3);
    b.AddGlMaterial(kQxMatTwoSided, QxModelBuilder::DefaultColor(), QxModelBuilder::DefaultLogic(),
                    {QxModelBuilder::GlTexture(0x2100, 2)});
    b.AddVertexList(Quad(), 2);
    b.AddCommonVertexList(Quad());
    b.AddTriangles({0, 1, 2, 0, 2, 3});
    b.AddCommonTriangles({0, 0, 1, 1, 2, 2}, 2);
    b.AddMeshSet(0, 0, 0);
    b.AddMeshSet(1, 1, 1);
    b.Write(w);
    QxWriteTextureFileList(w, {{0, "a.dds", 10, 1, 1, 2}, {kQxTexFileNoFile, nullptr, 0, 0, 3, 4}});
    std::vector<QxTrack> tracks = {
        QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayRepeat, 0, {{0, {0, 0, 0}}, {9, {1, 2, 3}}}),
        QxKeyTrack<QXS_KEY_A16_1>(kQxTrackRotateY | kQxTrackValue16, kQxInterpLinear | kQxPlayClamp, 0,
                                  {{0, 0}, {9, 0x4000}}),
        QxKeyTrack<QXS_KEY_S32_1>(kQxTrackHide, kQxInterpConstant | kQxPlayRepeat, 0, {{0, 0}, {5, 1}}),
    };
    QxWriteMotion(w, kQxMotionNode | kQxPlayRepeat, 0, 9, tracks);
    ZvFuzzSeed("model", w.Finish());

    QvifWriter v;
    v.BeginChunk(kQxTagCamera);
    const uint32_t cam = v.Add(QXS_CAMERA_UPVECTOR{});
    const uint32_t camPtr = v.Add(QXS_CAMERAPTR{kQxCameraTargetUpVector, {}});
    v.Link(camPtr + 4, cam);
    v.SetMain(camPtr);
    v.EndChunk();
    v.BeginChunk(kQxTagLight);
    const uint32_t light = v.AddZeros(44);
    const uint32_t lightPtr = v.Add(QXS_LIGHTPTR{0x2, {}});
    v.Link(lightPtr + 4, light);
    v.SetMain(lightPtr);
    v.EndChunk();
    QxWriteNodeNameList(v, {"root"});
    ZvFuzzSeed("camera-light-names", v.Finish());

    // Morph data first, then a model to bind it to.
    const float red[4] = {1, 0, 0, 1};
    QvifWriter t;
    QxWriteMorphTargets(t, 1, std::vector<QxFxMorphTarget>(3));
    QxFxCube(0.5f, red).Write(t);
    ZvFuzzSeed("morph-targets", t.Finish());
    QvifWriter mm;
    QxWriteMotion(mm, kQxMotionMorph | kQxPlayRepeat, 0, 9, {}, kQxTagMorphMotion);
    QxFxCube(0.5f, red).Write(mm);
    ZvFuzzSeed("morph-motion", mm.Finish());
}

volatile uint32_t g_sink;

void Touch(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    uint32_t s = 0;
    for (size_t i = 0; i < n; ++i) s += b[i];
    g_sink = g_sink + s;
}

uint32_t IndexAt(const QXS_GLPRIMITIVELIST* p, int primitive, int k) {
    const uint8_t* idx = reinterpret_cast<const uint8_t*>(p->indices[primitive].get());
    // Index data needs no alignment, so it is read bytewise (little-endian, as stored).
    const size_t bytes = p->indexType == GL_UNSIGNED_BYTE ? 1 : p->indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    uint32_t v = 0;
    std::memcpy(&v, idx + bytes * static_cast<size_t>(k), bytes);
    return v;
}

// Every vertex of every element that a GL primitive names, as GL and the library read them.
void WalkGlMesh(const QXS_GLVERTEXLIST* v, const QXS_GLPRIMITIVELIST* p) {
    for (int i = 0; i < p->primitiveCount; ++i) {
        for (int k = 0; k < p->counts[i]; ++k) {
            const uint32_t vertex = IndexAt(p, i, k);
            if (vertex >= static_cast<uint32_t>(v->vertexCount)) __builtin_trap();
            for (int e = 0; e < v->elementCount; ++e) {
                const QXS_VERTEXELEMENT& el = v->elements[e];
                const int bytes = el.glType == GL_FLOAT || el.glType == GL_INT || el.glType == GL_UNSIGNED_INT ? 4
                                  : el.glType == GL_DOUBLE ? 8 : el.glType == GL_BYTE || el.glType == GL_UNSIGNED_BYTE ? 1 : 2;
                const int stride = el.stride ? el.stride : el.components * bytes;
                Touch(el.data.get() + static_cast<size_t>(vertex) * static_cast<size_t>(stride),
                      static_cast<size_t>(el.components * bytes));
                Touch(el.data.get() + static_cast<size_t>(vertex) * static_cast<size_t>(el.components * bytes),
                      static_cast<size_t>(el.components * bytes));
                QXS_VECTOR out;
                qxReadVertexVector(&out, &el, static_cast<int>(vertex));
            }
        }
    }
}

void WalkObject(QXS_OBJECT* o) {
    std::vector<QXS_MATRIX> palette(static_cast<size_t>(o->matrixCount) + 1);
    QXS_MATRIX* pal = palette.data();
    std::vector<uint32_t> status(static_cast<size_t>(o->nodeCount) + 1);
    std::vector<QXS_MATRIX> stackArray(static_cast<size_t>(o->nodeCount) + 2);
    QXS_MATRIXSTACK stack;
    qxSetUpMatrixStack(&stack, stackArray.data(), static_cast<uint32_t>(o->nodeCount + 1));
    if (o->nodeCount > 0) qxCalcMatrixPalette(pal, status.data(), o, nullptr, &stack, 0);

    for (int s = 0; s < o->subObjectCount; ++s) {
        const QXS_SUBOBJ& sub = o->subObjects[s];
        Touch(sub.textures.get(), sizeof(int32_t) * static_cast<size_t>(sub.textureCount));
        for (int m = 0; m < sub.meshSetCount; ++m) {
            const QXS_MESHSET& set = sub.meshSets[m];
            QXS_SHADER_PROFILE profile;
            for (uint32_t flags : {0u, 0x60000000u | 0x50000u, 0x800u})
                qxSetupShaderProfile(&profile, &o->materials[set.material], &o->vertexLists[set.vertexList], flags,
                                     kQxShaderPaletteSkinning);
            const QXS_VERTEXLIST& vl = o->vertexLists[set.vertexList];
            const QXS_PRIMITIVELIST& pl = o->primitiveLists[set.primitiveList];
            if ((vl.type & kQxVertexListCommonMask) || !(pl.type & kQxPrimitiveListGL)) continue;
            if ((vl.type & kQxVertexListBuffer) || (pl.type & kQxPrimitiveListBuffer)) continue;
            WalkGlMesh(static_cast<const QXS_GLVERTEXLIST*>(vl.desc.get()),
                       static_cast<const QXS_GLPRIMITIVELIST*>(pl.desc.get()));
        }
    }
}

void WalkMotion(const QXS_MOTION* m) {
    for (int i = 0; i < m->subMotionCount; ++i) {
        const QXS_SUBMOTION* s = &m->subMotions[i];
        if (!(m->flags & kQxMotionNode)) continue;
        for (float frame : {-1.0f, 0.0f, 3.5f, 1e9f}) {
            float v[3] = {};
            int32_t angles[3] = {};
            QXS_QUATERNION q;
            if (s->flags & kQxTrackRotation)
                qxCalcMotionRotate(s, frame, angles, &q, 0);
            else if (s->flags & kQxTrackTranslate)
                qxCalcMotionTranslate(s, frame, v);
            else if (s->flags & kQxTrackScale)
                qxCalcMotionScale(s, frame, v);
            if (s->flags & kQxTrackHide) qxCalcMotionNodeHide(s, frame);
        }
    }
}

// A render system whose object manager keeps the containers' chunk copies.
void StartRenderer() {
    QbSystemConfigure c = {};
    c.objectHeapSize = 4u << 20;
    c.textureHeapSize = 64 * 1024;
    c.entryWorkSize = 4096;
    static void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    if (!buffer || QbSystemInit(nullptr, 0, nullptr, &c, buffer) != 1) __builtin_trap();
}

void SetUpContainers(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> before(data, data + size);
    auto* model = new QbModel(data, static_cast<uint32_t>(size), 0);
    auto* motion = new QbMotion(data, static_cast<uint32_t>(size));
    auto* target = new QbMorphTarget(data, static_cast<uint32_t>(size));
    auto* morphMotion = new QbMorphMotion(data, static_cast<uint32_t>(size));
    if (size && std::memcmp(before.data(), data, size) != 0) __builtin_trap();
    if (model->m_status & kZvStatusDone) {
        if (!model->GetQxObject()) __builtin_trap();
        WalkObject(model->GetQxObject());
    }
    if (motion->m_status & kZvStatusDone) WalkMotion(motion->GetQxMotion());
    // A morph target list and a morph motion bound to an accepted model are walked by the
    // library's own morph set-up and evaluation.
    if ((model->m_status & kZvStatusDone) && (target->m_status & kZvStatusDone)) {
        auto* morph = new QbMorph();
        morph->SetQxObj(model->GetQxObject());
        if (morph->SetTarget(target)) model->m_qxObject->CalcMorph(morph, nullptr);
        if (morphMotion->m_status & kZvStatusDone) {
            morphMotion->SetQxObj(model->GetQxObject());
            if (morphMotion->SetTarget(target)) model->m_qxObject->CalcMorphMotion(morphMotion, 3.0f, nullptr);
        }
        morph->Destroy();
    }
    model->Destroy();
    motion->Destroy();
    target->Destroy();
    morphMotion->Destroy();
    QbSystemEndFrame();
    QbSystemEndFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZvFuzzQuiet();
    qxgGLExtensions.textureUnits = 8;
    StartRenderer();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    SetUpContainers(data, size);
    ArenaCopy file(std::vector<uint8_t>(data, data + size));
    QXS_OBJECT* object = nullptr;
    QXS_TEXFILELIST* textures = nullptr;
    if (!qxuBinSetUpObject(&object, &textures, file.data(), size)) {
        if (size && std::memcmp(file.data(), data, size) != 0) __builtin_trap();
        if (object || textures) __builtin_trap();
        return 0;
    }
    const std::vector<uint8_t> once = file.bytes();
    if (object) WalkObject(object);
    if (textures) {
        for (int i = 0; i < textures->count; ++i)
            if (!(textures->entries[i].flags & kQxTexFileNoFile)) g_sink = g_sink + static_cast<uint32_t>(std::strlen(textures->entries[i].name.get()));
    }
    QXS_MOTION* motion = nullptr;
    if (!qxuBinSetUpMotion(&motion, file.data(), size)) __builtin_trap();  // set up twice: harmless
    if (motion) WalkMotion(motion);
    QXS_NODENAMELIST* names = nullptr;
    qxuBinSetUpNodeNameList(&names, file.data(), size);
    if (names) {
        qxGetNodeIndex(names, "root");
        for (int i = 0; i < names->count; ++i) g_sink = g_sink + static_cast<uint32_t>(std::strlen(names->entries[i].name.get()));
    }
    QXS_CAMERAPTR* camera = nullptr;
    qxuBinSetUpCameraPtr(&camera, file.data(), size);
    if (camera) {
        QXS_MATRIX view;
        qxMakeCameraPointerViewMatrix(&view, camera);
    }
    QXS_LIGHTPTR* light = nullptr;
    qxuBinSetUpLightPtr(&light, file.data(), size);
    if (light) Touch(light->light.get(), static_cast<size_t>(qxEstimateLightBufferSize(light->type)));
    if (file.bytes() != once) __builtin_trap();
    return 0;
}
