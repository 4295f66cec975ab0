// "QVIF" files from outside: a refused file must be left byte for byte as it was; an accepted
// one must hold only records the library can walk (every element a primitive names, every key
// the evaluators of a motion's kinds read, every name, camera and light record), and setting
// it up again must change nothing. The renderer's model and motion containers set the same
// input up on their own copies: the input stays as it was, and what they accept can be walked
// too.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "framework/zv_heap.h"
#include "qxlib/Camera/qxcamera.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Material/qxmaterialmotion.h"
#include "qxlib/Morph/qxmorph.h"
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

// The corners run counterclockwise around a square of side 2, so the indices 0, 1, 2 and 0, 2, 3
// cut it into two triangles along one diagonal.
std::vector<QxFxVertex> Quad() {
    return {{{-1, -1, 0}, {1, 0, 0, 1}, {0, 0}},
            {{1, -1, 0}, {0, 1, 0, 1}, {1, 0}},
            {{1, 1, 0}, {0, 0, 1, 1}, {1, 1}},
            {{-1, 1, 0}, {1, 1, 1, 1}, {0, 1}}};
}

// Each seed is a complete file with a different mix of chunks, so that mutation starts from input
// that gets past the set-up checks and into the walks below.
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
    // Each mesh set joins a material, a vertex list and a primitive list by index. The first uses
    // the plain lists and the second the common ones, so both layouts are present in one model.
    b.AddMeshSet(0, 0, 0);
    b.AddMeshSet(1, 1, 1);
    b.Write(w);
    // The second entry has no name and says so in its flags. The walk over texture names must test
    // that flag before it reads the string.
    QxWriteTextureFileList(w, {{0, "a.dds", 10, 1, 1, 2}, {kQxTexFileNoFile, nullptr, 0, 0, 3, 4}});
    // The three tracks use three key layouts (three floats, a 16-bit angle, a 32-bit integer) and
    // lead to the translate, rotate and hide evaluators in WalkMotion.
    std::vector<QxTrack> tracks = {
        QxKeyTrack<QXS_KEY_F3>(kQxTrackTranslate, kQxInterpLinear | kQxPlayRepeat, 0, {{0, {0, 0, 0}}, {9, {1, 2, 3}}}),
        QxKeyTrack<QXS_KEY_A16_1>(kQxTrackRotateY | kQxTrackValue16, kQxInterpLinear | kQxPlayClamp, 0,
                                  {{0, 0}, {9, 0x4000}}),
        QxKeyTrack<QXS_KEY_S32_1>(kQxTrackHide, kQxInterpConstant | kQxPlayRepeat, 0, {{0, 0}, {5, 1}}),
    };
    QxWriteMotion(w, kQxMotionNode | kQxPlayRepeat, 0, 9, tracks);
    ZvFuzzSeed("model", w.Finish());

    // Small keys ending each motion's sub-chunk: a material motion over the model's materials
    // (the last motion of a file is the one set up), camera, light and morph motions.
    QvifWriter mat;
    b.Write(mat);
    QxWriteMotion(mat, kQxMotionMaterial | kQxPlayClamp, 0, 9,
                  {QxKeyTrack<QXS_KEY_S32_1>(kQxMatTrackTexture, kQxInterpConstant | kQxPlayClamp, 1 << 16, {{0, 1}}),
                   QxKeyTrack<QXS_KEY_F2>(kQxMatTrackOffset, kQxInterpLinear | kQxPlayClamp, 0, {{0, {0, 0}}, {9, {1, 1}}}),
                   QxKeyTrack<QXS_KEY_F1>(kQxMatTrackDiffuseG, kQxInterpLinear | kQxPlayClamp, 1, {{0, 0}, {9, 1}})},
                  kQxTagMaterialMotion);
    ZvFuzzSeed("material-motion", mat.Finish());

    QvifWriter v;
    v.BeginChunk(kQxTagCamera);
    // The camera record is added before the record that points to it, because Link needs both
    // offsets. The pointer field follows the 32-bit type, hence the 4. SetMain then names the
    // pointer record, not the camera, as the chunk's entry.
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
    // The same name is looked up once the file has been set up, so this seed takes the path where
    // the search finds a match.
    QxWriteNodeNameList(v, {"root"});
    const uint32_t play = kQxInterpLinear | kQxPlayClamp;
    QxWriteMotion(v, kQxMotionCamera | kQxPlayClamp, 0, 9,
                  {QxKeyTrack<QXS_KEY_F1>(kQxCamTrackNear, play, 0, {{0, 1}, {9, 2}}),
                   QxKeyTrack<QXS_KEY_A16_1>(kQxCamTrackFieldOfView | kQxCamTrackAngle16, play, 0, {{0, 0}, {9, 0x2000}})},
                  kQxTagCameraMotion);
    QxWriteMotion(v, kQxMotionLight | kQxPlayClamp, 0, 9,
                  {QxKeyTrack<QXS_KEY_F1>(0x400000, play, 0, {{0, 0}, {9, 1}}),  // green alone
                   QxKeyTrack<QXS_KEY_A16_1>(kQxLightTrackInnerAngle | kQxCamTrackAngle16, play, 0, {{0, 0}, {9, 9}})},
                  kQxTagLightMotion);
    ZvFuzzSeed("camera-light-names", v.Finish());

    // Morph data first, then a model to bind it to.
    const float red[4] = {1, 0, 0, 1};
    QvifWriter t;
    // The targets are value-initialised. What matters here is a list of three that the container
    // can bind to the cube written after it.
    QxWriteMorphTargets(t, 1, std::vector<QxFxMorphTarget>(3));
    QxFxCube(0.5f, red).Write(t);
    ZvFuzzSeed("morph-targets", t.Finish());
    QvifWriter mm;
    QxWriteMotion(mm, kQxMotionMorph | kQxPlayRepeat, 0, 9,
                  {QxKeyTrack<QXS_KEY_F1>(kQxTrackMorphWeight, kQxInterpLinear | kQxPlayRepeat, 0, {{0, 0}, {9, 1}})},
                  kQxTagMorphMotion);
    QxFxCube(0.5f, red).Write(mm);
    ZvFuzzSeed("morph-motion", mm.Finish());
}

// Results of the walks end up here. Being volatile, it keeps the compiler from dropping reads
// whose values nobody uses.
volatile uint32_t g_sink;
// This is both the count given to the morph evaluator and the length of the weight array it fills,
// so the two must stay equal.
constexpr int kMorphTargets = 16;

// Reads each of the `n` bytes at `p`, so that a range running out of its buffer is caught by the
// sanitizer at the place of the read. A length of 0 reads nothing.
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
    // The copy below fills only the low bytes, so the rest must be zero beforehand. The 16-bit
    // index stored as 02 01 comes out as 0x00000102.
    uint32_t v = 0;
    std::memcpy(&v, idx + bytes * static_cast<size_t>(k), bytes);
    return v;
}

// Every vertex of every element that a GL primitive names, as GL and the library read them.
void WalkGlMesh(const QXS_GLVERTEXLIST* v, const QXS_GLPRIMITIVELIST* p) {
    for (int i = 0; i < p->primitiveCount; ++i) {
        for (int k = 0; k < p->counts[i]; ++k) {
            const uint32_t vertex = IndexAt(p, i, k);
            // With 4 vertices the indices 0 to 3 pass and 4 traps. The test comes before the
            // element loop because the offsets there are computed from this index.
            if (vertex >= static_cast<uint32_t>(v->vertexCount)) __builtin_trap();
            for (int e = 0; e < v->elementCount; ++e) {
                const QXS_VERTEXELEMENT& el = v->elements[e];
                // Bytes in one component: 4 for floats and 32-bit integers, 8 for doubles, 1 for
                // bytes, and 2 for whatever is left.
                const int bytes = el.glType == GL_FLOAT || el.glType == GL_INT || el.glType == GL_UNSIGNED_INT ? 4
                                  : el.glType == GL_DOUBLE ? 8 : el.glType == GL_BYTE || el.glType == GL_UNSIGNED_BYTE ? 1 : 2;
                // A stride of 0 means tightly packed, as in GL. Three floats without a stride put
                // vertex 2 at byte 24; with a stride of 16 it is at byte 32.
                const int stride = el.stride ? el.stride : el.components * bytes;
                Touch(el.data.get() + static_cast<size_t>(vertex) * static_cast<size_t>(stride),
                      static_cast<size_t>(el.components * bytes));
                // The packed position is read as well, whatever the stride says. For a stride of 4
                // and elements of 12 bytes, vertex 2 lies at byte 8 by stride but at byte 24 when
                // packed, so the data must reach the farther of the two.
                Touch(el.data.get() + static_cast<size_t>(vertex) * static_cast<size_t>(el.components * bytes),
                      static_cast<size_t>(el.components * bytes));
                QXS_VECTOR out;
                qxReadVertexVector(&out, &el, static_cast<int>(vertex));
            }
        }
    }
}

// Uses the object as a renderer would: first the node hierarchy, then each mesh set's shader
// profile and vertices. The indices found in the file are used here without a range check, so an
// accepted file must already have had them checked.
void WalkObject(QXS_OBJECT* o) {
    // One element more than needed keeps the pointers valid when the object has no matrices or
    // nodes.
    std::vector<QXS_MATRIX> palette(static_cast<size_t>(o->matrixCount) + 1);
    QXS_MATRIX* pal = palette.data();
    std::vector<uint32_t> status(static_cast<size_t>(o->nodeCount) + 1);
    std::vector<QXS_MATRIX> stackArray(static_cast<size_t>(o->nodeCount) + 2);
    QXS_MATRIXSTACK stack;
    // The stack is told of one matrix more than there are nodes, enough for a hierarchy that is a
    // single chain. The array behind it has one further element to spare.
    qxSetUpMatrixStack(&stack, stackArray.data(), static_cast<uint32_t>(o->nodeCount + 1));
    if (o->nodeCount > 0) qxCalcMatrixPalette(pal, status.data(), o, nullptr, &stack, 0);

    for (int s = 0; s < o->subObjectCount; ++s) {
        const QXS_SUBOBJ& sub = o->subObjects[s];
        Touch(sub.textures.get(), sizeof(int32_t) * static_cast<size_t>(sub.textureCount));
        for (int m = 0; m < sub.meshSetCount; ++m) {
            const QXS_MESHSET& set = sub.meshSets[m];
            QXS_SHADER_PROFILE profile;
            // The same mesh set is profiled under three flag words, so that more than one path
            // through the profile code reads the material and the vertex list.
            for (uint32_t flags : {0u, 0x60000000u | 0x50000u, 0x800u})
                qxSetupShaderProfile(&profile, &o->materials[set.material], &o->vertexLists[set.vertexList], flags,
                                     kQxShaderPaletteSkinning);
            const QXS_VERTEXLIST& vl = o->vertexLists[set.vertexList];
            const QXS_PRIMITIVELIST& pl = o->primitiveLists[set.primitiveList];
            // The descriptors are cast by type below, so lists of another layout must be skipped
            // first: WalkGlMesh understands just the plain GL structures.
            if ((vl.type & kQxVertexListCommonMask) || !(pl.type & kQxPrimitiveListGL)) continue;
            // Lists flagged as buffers are left out too, since the walk follows their pointers as
            // ordinary memory.
            if ((vl.type & kQxVertexListBuffer) || (pl.type & kQxPrimitiveListBuffer)) continue;
            WalkGlMesh(static_cast<const QXS_GLVERTEXLIST*>(vl.desc.get()),
                       static_cast<const QXS_GLPRIMITIVELIST*>(pl.desc.get()));
        }
    }
}

// Room in the arena (records point through arena words) for the evaluators' inputs and outputs.
uint8_t* Scratch() {
    // Allocated on the first call and kept for the whole run. WalkMotion divides the 1024 bytes by
    // fixed offsets: cameras at 0 and 128, lights at 256 and 512, the morph target list at 768. A
    // larger record needs these offsets moved.
    static uint8_t* room = static_cast<uint8_t*>(ZvArenaAlloc(1024));
    return room;
}

// Every evaluator of the motion's kinds over its tracks: node tracks one by one, cameras and
// lights of every type, morph weights and, with the file's object, its materials. Frames are
// fixed ones and those of the first tracks' active ranges, where the tracks are live.
void WalkMotion(const QXS_MOTION* m, const QXS_OBJECT* object) {
    // These lie before the start, on the first key, between keys and far past the end, which
    // exercises both the clamped and the repeating play modes.
    std::vector<float> frames = {-1.0f, 0.0f, 3.5f, 1e9f};
    for (int i = 0; i < m->subMotionCount && i < 4; ++i) {
        const QXS_SUBMOTION& s = m->subMotions[i];
        frames.push_back(s.activeFirst);
        // Halving before adding keeps the midpoint finite for huge limits: two ends of 3e38 would
        // overflow a float if summed first. A range of 0 to 9 gives 4.5.
        frames.push_back(0.5f * s.activeFirst + 0.5f * s.activeLast);
    }
    // The kinds are separate bits and the file may set several, so each is tested on its own
    // instead of as one choice.
    if (m->flags & kQxMotionNode) {
        for (int i = 0; i < m->subMotionCount; ++i) {
            const QXS_SUBMOTION* s = &m->subMotions[i];
            for (float frame : frames) {
                float v[3] = {};
                int32_t angles[3] = {};
                QXS_QUATERNION q;
                if (s->flags & kQxTrackRotation)
                    qxCalcMotionRotate(s, frame, angles, &q, 0);
                else if (s->flags & kQxTrackTranslate)
                    qxCalcMotionTranslate(s, frame, v);
                else if (s->flags & kQxTrackScale)
                    qxCalcMotionScale(s, frame, v);
                // Hiding is tested apart from the chain above, so a track flagged with both a
                // transform and hiding goes through both evaluators.
                if (s->flags & kQxTrackHide) qxCalcMotionNodeHide(s, frame);
            }
        }
    }
    uint8_t* room = Scratch();
    if (!room) __builtin_trap();
    // Clearing the room makes the result independent of the motion walked before, which keeps a
    // failing input reproducible.
    std::memset(room, 0, 1024);
    if (m->flags & kQxMotionCamera) {
        for (uint32_t type : {kQxCameraTargetRoll, kQxCameraTargetUpVector, kQxCameraTargetUpTarget, kQxCameraRotation}) {
            QXS_CAMERAPTR* in = reinterpret_cast<QXS_CAMERAPTR*>(room);
            QXS_CAMERAPTR* out = reinterpret_cast<QXS_CAMERAPTR*>(room + 128);
            *in = {type, {}};
            // The assignment above clears the pointer, so it is set afterwards. The camera record
            // starts 16 bytes behind its pointer record and has 112 bytes before the output's half
            // begins.
            in->camera = room + 16;
            *out = {type, {}};
            out->camera = room + 128 + 16;
            for (float frame : frames) qxCalcCameraMotionCore(out, in, m, frame);
        }
    }
    if (m->flags & kQxMotionLight) {
        for (uint32_t type : {kQxLightParallel, kQxLightPoint, kQxLightTargetSpot, kQxLightRotationSpot,
                              kQxLightTargetDirectional, kQxLightRotationDirectional, kQxLightStandardGL}) {
            QXS_LIGHTPTR* in = reinterpret_cast<QXS_LIGHTPTR*>(room + 256);
            QXS_LIGHTPTR* out = reinterpret_cast<QXS_LIGHTPTR*>(room + 512);
            *in = {type, {}};
            // Same layout as for the cameras, with 256 bytes for each side and so 240 for the
            // light record itself.
            in->light = room + 256 + 16;
            *out = {type, {}};
            out->light = room + 512 + 16;
            for (float frame : frames) qxCalcLightMotionCore(out, in, m, frame);
        }
    }
    if (m->flags & kQxMotionMorph) {
        // The list states a count but has no target data behind it: the evaluator is asked for
        // weights, not for blended vertices.
        QXS_MORPHTARGETLIST* targets = reinterpret_cast<QXS_MORPHTARGETLIST*>(room + 768);
        *targets = {kMorphTargets, {}};
        float weights[kMorphTargets];
        for (float frame : frames) qxCalcMorphMotion(weights, targets, m, frame);
    }
    // Material tracks refer to the materials of an object, so without one they cannot be
    // evaluated. The container walk passes null and skips this part.
    if ((m->flags & kQxMotionMaterial) && object) {
        // The work block holds an animated copy of the object, and its size depends on both the
        // object and the motion. It must be initialised before the first frame is evaluated; each
        // frame then writes to the copy, with the file's object as source.
        const int size = qxCalcMaterialMotionObjectBufferSize(object, m);
        void* work = ZvArenaAlloc(static_cast<size_t>(size));
        if (!work) return;
        qxInitMaterialMotionObject(work, object, m);
        for (float frame : frames) qxCalcMaterialMotion(static_cast<QXS_OBJECT*>(work), object, m, frame);
        ZvArenaFree(work);
    }
}

// A render system whose object manager keeps the containers' chunk copies.
void StartRenderer() {
    QbSystemConfigure c = {};
    c.objectHeapSize = 4u << 20;
    c.textureHeapSize = 64 * 1024;
    c.entryWorkSize = 4096;
    // Static because the render system goes on using this memory for the rest of the process. It
    // is never freed.
    static void* buffer = ZvHeapAlign(unsigned(QbSystemCalcBufferSize(&c)), kQbSystemAlign, 0);
    if (!buffer || QbSystemInit(nullptr, 0, nullptr, &c, buffer) != 1) __builtin_trap();
}

// Builds the four containers from the same input, whatever chunks it holds, and walks those whose
// status says the set-up succeeded. A file without the chunk a container wants is an ordinary case
// and not a failure.
void SetUpContainers(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> before(data, data + size);
    auto* model = new QbModel(data, static_cast<uint32_t>(size), 0);
    auto* motion = new QbMotion(data, static_cast<uint32_t>(size));
    auto* target = new QbMorphTarget(data, static_cast<uint32_t>(size));
    auto* morphMotion = new QbMorphMotion(data, static_cast<uint32_t>(size));
    // Checked right after the constructors, before a walk could hide which step wrote to the
    // input. The size test avoids comparing through a null pointer when the input is empty.
    if (size && std::memcmp(before.data(), data, size) != 0) __builtin_trap();
    if (model->m_status & kZvStatusDone) {
        if (!model->GetQxObject()) __builtin_trap();
        WalkObject(model->GetQxObject());
    }
    if (motion->m_status & kZvStatusDone) WalkMotion(motion->GetQxMotion(), nullptr);
    // A morph target list and a morph motion bound to an accepted model are walked by the
    // library's own morph set-up and evaluation.
    if ((model->m_status & kZvStatusDone) && (target->m_status & kZvStatusDone)) {
        auto* morph = new QbMorph();
        // The object is bound before the target, because SetTarget decides whether the two fit
        // together. Both may be valid alone and still not match, so the evaluation runs only when
        // it accepts.
        morph->SetQxObj(model->GetQxObject());
        if (morph->SetTarget(target)) model->m_qxObject->CalcMorph(morph, nullptr);
        if (morphMotion->m_status & kZvStatusDone) {
            morphMotion->SetQxObj(model->GetQxObject());
            if (morphMotion->SetTarget(target)) model->m_qxObject->CalcMorphMotion(morphMotion, 3.0f, nullptr);
        }
        // The morph set refers to the model's object and to the target, so it goes before either
        // of them is destroyed.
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
    // No GL context is created here to ask for the number of texture units, so it is set by hand
    // before code that may depend on it runs.
    qxgGLExtensions.textureUnits = 8;
    // The containers made for each input need the running render system, so it is started once
    // here, ahead of the first input.
    StartRenderer();
    Seeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    SetUpContainers(data, size);
    // Set-up works in place and turns offsets into arena pointers, so the library gets a copy in
    // the arena and `data` stays as the reference for the comparison below.
    ArenaCopy file(std::vector<uint8_t>(data, data + size));
    QXS_OBJECT* object = nullptr;
    QXS_TEXFILELIST* textures = nullptr;
    if (!qxuBinSetUpObject(&object, &textures, file.data(), size)) {
        if (size && std::memcmp(file.data(), data, size) != 0) __builtin_trap();
        // A refusal must not hand out pointers into a file that was not set up.
        if (object || textures) __builtin_trap();
        return 0;
    }
    // This is the file after its first set-up. The later calls run on the same bytes, and the
    // comparison at the end shows that none of them relocated a pointer twice or wrote elsewhere.
    const std::vector<uint8_t> once = file.bytes();
    // An accepted file need not contain a model: the camera and light seed has none, and `object`
    // is then null.
    if (object) WalkObject(object);
    if (textures) {
        for (int i = 0; i < textures->count; ++i)
            if (!(textures->entries[i].flags & kQxTexFileNoFile)) g_sink = g_sink + static_cast<uint32_t>(std::strlen(textures->entries[i].name.get()));
    }
    QXS_MOTION* motion = nullptr;
    if (!qxuBinSetUpMotion(&motion, file.data(), size)) __builtin_trap();  // set up twice: harmless
    // Here the file's own object is passed along, so material motions are evaluated as well.
    if (motion) WalkMotion(motion, object);
    QXS_LIGHTPTR* lit = nullptr;
    QXS_MOTION* lightMotion = nullptr;
    // The result is not tested, since a file may have no light motion. The pointer starts as null
    // and tells whether there is something to walk.
    qxuBinSetUpLightMotion(&lit, &lightMotion, file.data(), size);
    if (lightMotion) WalkMotion(lightMotion, object);
    QXS_NODENAMELIST* names = nullptr;
    qxuBinSetUpNodeNameList(&names, file.data(), size);
    if (names) {
        qxGetNodeIndex(names, "root");
        // Measuring each name reads up to its terminator, so a name that runs past the end of the
        // file is caught here.
        for (int i = 0; i < names->count; ++i) g_sink = g_sink + static_cast<uint32_t>(std::strlen(names->entries[i].name.get()));
    }
    QXS_CAMERAPTR* camera = nullptr;
    qxuBinSetUpCameraPtr(&camera, file.data(), size);
    if (camera) {
        QXS_MATRIX view;
        // Building the view matrix makes the library read the camera record according to its type,
        // which must therefore match the size of the record in the file.
        qxMakeCameraPointerViewMatrix(&view, camera);
    }
    QXS_LIGHTPTR* light = nullptr;
    qxuBinSetUpLightPtr(&light, file.data(), size);
    // The size follows from the light's type, so the whole record is read and not just the fields
    // one evaluator happens to use.
    if (light) Touch(light->light.get(), static_cast<size_t>(qxEstimateLightBufferSize(light->type)));
    if (file.bytes() != once) __builtin_trap();
    return 0;
}
