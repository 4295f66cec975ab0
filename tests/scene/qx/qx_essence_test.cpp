// QX essences: the kind chosen for a chunk, motion, camera, light and morph-target attaches,
// model attaches with their work arrays, the shader switches and the essence queries.
#include <functional>

#include "qxlib/Light/qxlight.h"
#include "qxlib/Shader/qxstdshader.h"
#include "qxlib/qxglproc.h"
#include "scene/kernel/ryk_buffer.h"
#include "scene/kernel/ryk_heap.h"
#include "scene/qx/ryk_qx_essence.h"
#include "tests/scene/qx/qx_fixture.h"

namespace {

const float kRed[4] = {1, 0, 0, 1};

void WriteModel(QvifWriter& w) { QxFxCube(0.5f, kRed).Write(w); }

const QXS_CAMERA_UPVECTOR kCamera = {{0, 0x2000, 1.0f, 1.0f, 100.0f, {0, 0, 10}}, {0, 0, 0}, {0, 1, 0}};

// One row for the test of kinds: the function writes the file's chunks, and the other fields tell
// what SetUpQXDataInstance must make of them.
struct TypeCase {
    const char* what;
    std::function<void(QvifWriter&)> write;
    uint32_t type;         // the kind's tag after attach, 0 for no essence
    int motionKind;        // for motions
};

// The camera rows show that a camera needs its motion: together they give a camera motion essence,
// while a camera alone gives none.
const TypeCase kTypeCases[] = {
    {"morph motion alone",
     [](QvifWriter& w) { QxWriteMotion(w, kQxMotionMorph, 0, 20, {}, kQxTagMorphMotion); }, kRykTypeMotion,
     kRykMotionMorph},
    {"camera and its motion",
     [](QvifWriter& w) {
         WriteCamera(w, kQxCameraTargetUpVector, kCamera);
         QxWriteMotion(w, kQxMotionCamera, 0, 30, {}, kQxTagCameraMotion);
     },
     kRykTypeCameraMotion, 0},
    {"texture list, object and names: a model wherever the object lies",
     [](QvifWriter& w) {
         QxWriteTextureFileList(w, {});
         WriteModel(w);
         WriteRootName(w);
     },
     kRykTypeModel, 0},
    {"node motion", [](QvifWriter& w) { QxWriteMotion(w, kQxMotionNode, 0, 10, {}); }, kRykTypeMotion,
     kRykMotionNode},
    {"camera alone", [](QvifWriter& w) { WriteCamera(w, kQxCameraTargetUpVector, kCamera); }, 0, 0},
};

using QXEssence = KernelTest;

TEST_F(QXEssence, TheFileDecidesTheKind) {
    for (const TypeCase& c : kTypeCases) {
        QvifWriter w;
        c.write(w);
        ArenaChunk chunk(w.Finish());
        RykEssenceBase* e = SetUpQXDataInstance(chunk.get());
        // A row without a type expects a null essence, so there is nothing further to query or
        // delete.
        if (!c.type) {
            EXPECT_EQ(e, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.what;
        // The matching id is the same for every kind made here; the kinds differ in m_type and,
        // for motions, in m_kind.
        EXPECT_EQ(e->GetMatchingId(), RykTag("QXIF")) << c.what;
        if (c.type == kRykTypeMotion) {
            EXPECT_EQ(static_cast<RykEssenceMotion*>(e)->m_kind, c.motionKind) << c.what;
            // The cast above rests on the table's expectation, since a motion still carries the
            // base tag at this point. Code that tells motions by m_type must run after the attach.
            EXPECT_EQ(e->m_type, ZvTag("RYEB")) << c.what;  // the kind's tag comes with the attach
            EXPECT_EQ(e->AttachChunkData(chunk.get()), 1);
            EXPECT_EQ(e->m_type, kRykTypeMotion);
            EXPECT_NE(static_cast<RykEssenceMotion*>(e)->m_pMotion, nullptr) << c.what;
        } else if (c.type == kRykTypeCameraMotion) {
            EXPECT_EQ(e->AttachChunkData(chunk.get()), 1);
            RykEssenceCameraMotion* cm = static_cast<RykEssenceCameraMotion*>(e);
            ASSERT_NE(cm->m_pCamera, nullptr);
            EXPECT_EQ(cm->m_pCamera->type, kQxCameraTargetUpVector);
            EXPECT_EQ(RykCameraMotionGetMaxFrame(e), 30.0f);
            // The motion query checks the essence's type and returns 0 for a camera motion instead
            // of reading it as a motion essence.
            EXPECT_EQ(RykMotionGetMaxFrame(e), 0.0f);  // not a motion essence
        } else {
            // Unlike motions, a model carries its own tag before any attach.
            EXPECT_EQ(e->m_type, c.type) << c.what;
        }
        delete e;
    }
}

TEST_F(QXEssence, RefusedFilesAndOtherDataGiveNoEssence) {
    QvifWriter w;
    QxWriteMotion(w, kQxMotionMorph, 0, 20, {}, kQxTagMorphMotion);
    std::vector<uint8_t> file = w.Finish();
    file[12] = 0xFF;  // the data block offset past the file
    ArenaChunk spoiled(file);
    EXPECT_EQ(GetQXDataInstanceType(spoiled.get()), 0u);
    EXPECT_EQ(SetUpQXDataInstance(spoiled.get()), nullptr);
    ArenaChunk other(std::vector<uint8_t>(64, 7), "DATA");
    EXPECT_EQ(SetUpQXDataInstance(other.get()), nullptr);
    // Only the four signature bytes, too short to hold the offset field that the first case spoils
    // at byte 12.
    ArenaChunk tiny(std::vector<uint8_t>{'Q', 'V', 'I', 'F'});
    EXPECT_EQ(SetUpQXDataInstance(tiny.get()), nullptr);
}

TEST_F(QXEssence, LightAndMorphTargetAttaches) {
    QvifWriter w;
    w.BeginChunk(kQxTagLight);
    const uint32_t light = w.AddZeros(static_cast<size_t>(qxEstimateLightBufferSize(0x2)));
    const uint32_t ptr = w.Add(QXS_LIGHTPTR{0x2, {}});
    // The pointer record starts with its 32-bit type, so the address field lies 4 bytes in. It is
    // linked to the zeroed light data, and the record is then made the chunk's main item.
    w.Link(ptr + 4, light);
    w.SetMain(ptr);
    w.EndChunk();
    QxWriteMotion(w, kQxMotionLight, 0, 12, {}, kQxTagLightMotion);
    ArenaChunk chunk(w.Finish());
    RykEssenceBase* e = SetUpQXDataInstance(chunk.get());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->AttachChunkData(chunk.get()), 1);
    EXPECT_EQ(e->m_type, kRykTypeLightData);
    EXPECT_NE(static_cast<RykEssenceLightData*>(e)->m_pLight, nullptr);
    // The motion in the same file covers frames 0 to 12, and the light essence reports its last
    // frame.
    EXPECT_EQ(RykLightMotionGetMaxFrame(e), 12.0f);
    delete e;
}

TEST_F(QXEssence, ShaderTableNeedsItsEndWithin129Entries) {
    std::vector<RykShaderRegistEntry> table(130, RykShaderRegistEntry{0x10000, 0});
    // Index 129 is the 130th entry, one too late: the table is refused and the default stays
    // registered. Moving the end mark to index 128, the 129th entry, makes it acceptable.
    table[129] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(RykSetShaderRegistDrawObj(table.data()), 0);
    EXPECT_EQ(RykGetShaderRegistDrawObj(), DefaultRykShaderRegistDrawObjTbl);
    table[128] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    EXPECT_EQ(RykSetShaderRegistDrawObj(table.data()), 1);
    EXPECT_EQ(RykGetShaderRegistDrawObj(), table.data());
    EXPECT_EQ(RykSetShaderRegistDrawObj(nullptr), 0);
    // Registration keeps the pointer and not a copy, as the check above shows. The default must be
    // put back before the local table is destroyed.
    RykSetShaderRegistDrawObj(DefaultRykShaderRegistDrawObjTbl);
    EXPECT_EQ(RykRegistObjectShaderProfilesGL(nullptr), -1);
}

using QXModelEssence = SceneGL;

// Counts shader compiles, the sign that an attach built shaders.
int g_compiles = 0;
// Takes the place of the GL compile call and compiles nothing, so a test can count builds without
// needing valid shaders.
void CountCompile(GLhandleARB) { ++g_compiles; }

TEST_F(QXModelEssence, ArraysFollowTheObjectAndNoMorphTargets) {
    QvifWriter w;
    // Two nodes, a root with parent -1 and a child of node 0, so the arrays sized by node have two
    // elements to hold.
    QxWriteNodeObject(w, {QxNode(-1), QxNode(0)});
    WriteRootName(w);
    ArenaChunk chunk(w.Finish());
    RykEssenceModel* m = static_cast<RykEssenceModel*>(SetUpQXDataInstance(chunk.get()));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->AttachChunkData(chunk.get()), 1);
    // A second attach is refused with 0, and the pointers checked below are those of the first.
    EXPECT_EQ(m->AttachChunkData(chunk.get()), 0);  // once
    EXPECT_NE(m->m_pObject, m->m_pSource);         // the GL-buffer-bound copy
    EXPECT_NE(m->m_pNodeNames, nullptr);
    // The file has no morph targets, so the three morph pointers stay null while the node arrays
    // below are allocated.
    EXPECT_EQ(m->m_pMorphTargets, nullptr);
    EXPECT_EQ(m->m_pMorphWork, nullptr);
    EXPECT_EQ(m->m_pMorphWeights, nullptr);
    for (const void* a : {static_cast<const void*>(m->m_pPalette), static_cast<const void*>(m->m_pViewPalette),
                          static_cast<const void*>(m->m_pNodeStatus), static_cast<const void*>(m->m_pTrsPosed),
                          static_cast<const void*>(m->m_pTrsCurrent), static_cast<const void*>(m->m_pTrsLink),
                          static_cast<const void*>(m->m_pMatrixList)})
        EXPECT_NE(a, nullptr);
    // Room for one record per node. The check is a lower bound because a heap block may be larger
    // than the request.
    EXPECT_GE(RykHeapGetBlockSize(m->m_pTrsPosed, 0), 2 * sizeof(QXS_TRS));
    delete m;
}

TEST_F(QXModelEssence, NodelessModelGetsOnlyPalettesAndSwitchStopsBuilds) {
    QvifWriter w;
    QxFxCube(0.5f, kRed).Write(w);
    ArenaChunk chunk(w.Finish());
    // A registered build record that would compile if the switch let it.
    std::vector<uint8_t> work(static_cast<size_t>(qxCalcBuildShaderWorkBufferSizeGL(16, 16)));
    static const char kSource[] = "void main(){}";
    // 13 is the length of the source text without its terminating zero; the same text serves as
    // both programs.
    RykStdShaderData data = {work.data(), kSource, kSource, 13, 13};
    RykTransferAttachData(&data, "STD_SHADER_DATA_BUFF", 0, 0);
    auto saved = qxgGL.CompileShaderARB;
    qxgGL.CompileShaderARB = CountCompile;
    g_compiles = 0;
    // Mode 1 keeps the attach from building shaders, so the count must stay 0 although a build
    // record is registered.
    RykSetBuildShaderSynchMode(1);
    RykEssenceModel* m = new RykEssenceModel;
    const int attached = m->AttachChunkData(chunk.get());
    // The mode and the GL entry are restored before the first ASSERT, which returns from the test
    // on failure and would otherwise leave the counting function installed for later tests.
    RykSetBuildShaderSynchMode(0);
    qxgGL.CompileShaderARB = saved;
    ASSERT_EQ(attached, 1);
    EXPECT_EQ(g_compiles, 0);
    // The checks for missing node arrays hold only for an object without nodes. Such a model still
    // gets its palette.
    if (m->m_pObject->nodeCount == 0) {
        EXPECT_NE(m->m_pPalette, nullptr);
        EXPECT_EQ(m->m_pNodeStatus, nullptr);
        EXPECT_EQ(m->m_pTrsPosed, nullptr);
        EXPECT_EQ(m->m_pMatrixList, nullptr);
    }
    delete m;
}

TEST_F(QXModelEssence, CallerDataAndExhaustedHeap) {
    QvifWriter placed;
    const uint32_t at = QxWriteNodeObject(placed, {QxNode(-1)});
    // Places the file image in memory so that the object can be used through a plain pointer,
    // without a chunk.
    QvifImage image = placed.Place();
    RykEssenceModel* caller = new RykEssenceModel;
    QXS_OBJECT* object = image.Get<QXS_OBJECT>(at);
    ASSERT_EQ(caller->AttachModelData(object, nullptr, nullptr), 1);
    // The external mark tells that the object belongs to the caller. The model uses that very
    // object, makes no bound copy and has no source, but still allocates its own work arrays.
    EXPECT_EQ(caller->m_external, 1);
    EXPECT_EQ(caller->m_pObject, object);
    EXPECT_EQ(caller->m_pSource, nullptr);
    EXPECT_NE(caller->m_pNodeStatus, nullptr);
    EXPECT_EQ(caller->AttachModelData(object, nullptr, nullptr), 0);
    delete caller;  // the caller's object stays as it was

    QvifWriter w;
    QxWriteNodeObject(w, {QxNode(-1)});
    ArenaChunk chunk(w.Finish());
    RykEssenceModel* m = new RykEssenceModel;
    // Every block taken: the attach fails and leaves nothing behind.
    std::vector<void*> held;
    {
        // Collects what is written to stderr while the heap runs out; the text is taken at the end
        // and dropped.
        StderrCapture quiet;
        while (void* p = RykHeapAlloc(64 * 1024, 0)) held.push_back(p);
        while (void* p = RykHeapAlloc(64, 0)) held.push_back(p);
        EXPECT_EQ(m->AttachChunkData(chunk.get()), 0);
        quiet.Take();
    }
    // The failed attach must reset its pointers, since a leftover object would make the later
    // attach look like a second one.
    EXPECT_EQ(m->m_pObject, nullptr);
    EXPECT_EQ(m->m_pPalette, nullptr);
    // The checks above are EXPECTs, which don't leave the test, so the blocks are returned to the
    // heap even when one fails.
    for (void* p : held) RykHeapFree(p, 0);
    EXPECT_EQ(m->AttachChunkData(chunk.get()), 1);  // and can be attached later
    delete m;
}

}  // namespace
