// The renderer's QX layer: draw state, the shader flag table, "QVIF" set-ups (relocated once,
// refused whole), models and motions on their chunk copies, and the link for the framework.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/Morph/qxmorph.h"
#include "qxlib/Util/qxutil.h"
#include "qxlib/qxbinchunk.h"
#include "renderer/qb_model.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"
#include "tests/renderer/qx_files.h"
#include "tests/renderer/render_fixture.h"
#include "tests/support/chunk_writer.h"

namespace {

struct FlagCase {
    unsigned long long mask, bits, expected;
};

TEST(QbQxObject, DrawFlagsKeepTheMaskAndTakeTheBits) {
    EXPECT_EQ(QbQxObjectGetDrawFlag(), kQbQxDrawFlagDefault);
    const FlagCase kCases[] = {
        {~0ull, 0x10000000ull, 0x100F0000ull},                     // low word: texture offset on
        {0xFFFFFFFFEFFFFFFFull, 0, 0xF0000ull},                    // and off again
        {0xFF0000FFFFFFFFFFull, 0x00ABCD0000000000ull, 0x00ABCD00000F0000ull},  // high word bits 8-23
        {0xFFFFFF0FFFFFFFFFull, 0x0000003000000000ull, 0x00ABCD30000F0000ull},  // profile in bits 4-7
        {0, 0, 0},
    };
    for (const auto& c : kCases) {
        QbQxObjectSetDrawFlag(c.mask, c.bits);
        EXPECT_EQ(QbQxObjectGetDrawFlag(), c.expected) << std::hex << c.mask << " " << c.bits;
    }
    QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
}

TEST(QbQxObject, FragmentLightCountsAndCalcMatrixGate) {
    QbQxSetShaderFragmentLightNum(2, 7);
    int a = -1, b = -1;
    EXPECT_EQ(QbQxGetShaderFragmentLightNum(&a, &b), 0);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(QbQxGetShaderFragmentLightFlag(), 0xE0000u);  // 2 << 16 | 3 << 18
    QbQxSetShaderFragmentLightNum(3, 3);

    struct Case {
        uint32_t calc, duplicate, drawType, objectFlags;
        int expected;
    };
    const Case kCases[] = {
        {1, 1, 0x301, 0x6, 1},  // palettes computed every pass
        {0, 0, 0x301, 0x6, 1},  // not a duplicate draw
        {0, 1, 0x301, 0x1, 1},  // the pass draws the object's class
        {0, 1, 0x301, 0x3, 0},  // one class the pass does not draw
        {0, 1, 0x307, 0x7, 1},
    };
    QXS_OBJECT object = {};
    for (const Case& c : kCases) {
        QbQxObjectSetCalcMtxFlag(c.calc);
        QbQxObjectSetDuplicateFlag(c.duplicate);
        QbQxObjectSetDrawType(0, c.drawType);
        object.flags = c.objectFlags;
        EXPECT_EQ(_qbQxGetModelCalcMtxFlag(&object), c.expected) << c.calc << c.duplicate << std::hex << c.drawType;
    }
    QbQxObjectSetCalcMtxFlag(1);
    QbQxObjectSetDuplicateFlag(0);
    QbQxObjectSetDrawType(0, kQbQxDrawTypeDefault);
    EXPECT_EQ(QbQxObjectSetCsFlag(0, 5), 5u);
    EXPECT_EQ(QbQxObjectSetCsFlag(~1u, 0), 4u);
    QbQxObjectSetCsFlag(0, 0);
}

TEST(QbQxObject, DefaultShaderFlagTableAndItsReplacement) {
    const QbQxShaderFlag* t = QbQxGetShaderFlagTable();
    ASSERT_EQ(t, defaultDrawObjShaderFlagTbl);
    const uint32_t firsts[] = {0, 0x10000, 0x20000, 0x40000, 0x50000, 0x60000};
    int n = 0;
    for (uint32_t add : {0u, 0x20000000u, 0x40000000u})
        for (uint32_t f : firsts)
            for (uint32_t second : {0u, 4u}) {
                EXPECT_EQ(t[n].first, f + add) << n;
                EXPECT_EQ(t[n].second, second) << n;
                ++n;
            }
    EXPECT_EQ(t[36].first, 0xCC0u);
    EXPECT_EQ(t[36].second, 1u);
    EXPECT_EQ(t[37].second, 5u);
    EXPECT_EQ(t[38].first, kQbQxShaderFlagEnd);
    EXPECT_EQ(t[38].second, kQbQxShaderFlagEnd);

    const QbQxShaderFlag mine[] = {{0x10000, 0}, {kQbQxShaderFlagEnd, kQbQxShaderFlagEnd}};
    EXPECT_EQ(QbQxSetShaderFlagTable(mine), 1);
    EXPECT_EQ(QbQxSetShaderFlagTable(nullptr), 0);
    EXPECT_EQ(QbQxGetShaderFlagTable(), mine);
    QbQxSetShaderFlagTable(defaultDrawObjShaderFlagTbl);
}

// A light file: the "QVLI" pointer record first, then the record it points at.
std::vector<uint8_t> LightFile(uint32_t* pointer) {
    QvifWriter w;
    w.BeginChunk(kQxTagLight);
    *pointer = w.Add(QXS_LIGHTPTR{kQxLightPoint, {}});
    w.SetMain(*pointer);
    QXS_LIGHT_POINT point = {};
    point.fallOffEnd = 9.0f;
    w.Link(*pointer, &QXS_LIGHTPTR::light, w.Add(point));
    w.EndChunk();
    return w.Finish();
}

const QXS_BINFILEHEADER& Header(const uint8_t* file) { return *reinterpret_cast<const QXS_BINFILEHEADER*>(file); }

TEST(QbQxBin, ResolvesTheFirstRecordOnceAndFindsItAgain) {
    uint32_t pointer = 0;
    ArenaCopy file(LightFile(&pointer));
    auto* light = static_cast<QXS_LIGHTPTR*>(QbQxBinResolvePointer(file.data()));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(light), file.data() + Header(file.data()).dataOffset + pointer);
    EXPECT_EQ(light->type, kQxLightPoint);
    EXPECT_EQ(static_cast<QXS_LIGHT_POINT*>(light->light.get())->fallOffEnd, 9.0f);
    // A second call relocates nothing again.
    const std::vector<uint8_t> once = file.bytes();
    EXPECT_EQ(QbQxBinResolvePointer(file.data()), light);
    EXPECT_EQ(file.bytes(), once);
}

TEST(QbQxBin, AnEntryWithLowBitsSetRelocatesItsAlignedWord) {
    uint32_t pointer = 0;
    std::vector<uint8_t> bytes = LightFile(&pointer);
    const uint32_t qof0 = Header(bytes.data()).qof0Offset;
    const uint32_t word = pointer + QvifWriter::FieldOffset(&QXS_LIGHTPTR::light);
    uint32_t entry = 0;
    std::memcpy(&entry, bytes.data() + qof0 + 16, 4);
    ASSERT_EQ(entry, word);
    entry |= 1;  // as 0x1D stands for the word at 0x1C
    std::memcpy(bytes.data() + qof0 + 16, &entry, 4);
    ArenaCopy file(bytes);
    QXS_LIGHTPTR* light = nullptr;
    QXS_MOTION* motion = reinterpret_cast<QXS_MOTION*>(&file);
    ASSERT_EQ(smpBinSetUpLight(&light, &motion, file.data(), file.size()), 1);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(motion, nullptr);
    EXPECT_EQ(static_cast<QXS_LIGHT_POINT*>(light->light.get())->fallOffEnd, 9.0f);
}

TEST(QbQxBin, RefusesAMalformedFileAndLeavesItAsItWas) {
    uint32_t pointer = 0;
    std::vector<uint8_t> bytes = LightFile(&pointer);
    const uint32_t qof0 = Header(bytes.data()).qof0Offset;
    const uint32_t outside = 0x100000;
    std::memcpy(bytes.data() + qof0 + 16, &outside, 4);  // a listed word far past the block
    ArenaCopy bad(bytes);
    EXPECT_EQ(QbQxBinResolvePointer(bad.data()), nullptr);
    QXS_LIGHTPTR* light = reinterpret_cast<QXS_LIGHTPTR*>(&bad);
    EXPECT_EQ(smpBinSetUpLight(&light, nullptr, bad.data(), bad.size()), 0);
    EXPECT_EQ(light, nullptr);
    EXPECT_EQ(bad.bytes(), bytes);

    std::vector<uint8_t> cut = LightFile(&pointer);
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(cut.data() + 20, &huge, 4);  // the table's offset leads nowhere
    ArenaCopy lost(cut);
    EXPECT_EQ(QbQxBinResolvePointer(lost.data()), nullptr);
    EXPECT_EQ(lost.bytes(), cut);
}

TEST(QbQxBin, ResourceSizeIsReadInsideTheGivenSize) {
    const std::vector<uint8_t> bytes = CubeFile();
    ArenaCopy file(bytes);
    const uint32_t size = uint32_t(bytes.size());
    EXPECT_EQ(QbQxGetResourceSize(file.data(), size), size);
    EXPECT_EQ(QbQxGetResourceSize(file.data(), size + 100), size);  // a bank chunk may be padded
    EXPECT_EQ(QbQxGetResourceSize(file.data(), size - 1), 0u);
    // Without "QEND" the walk runs out of the file.
    std::vector<uint8_t> noEnd = bytes;
    const uint32_t data = Header(noEnd.data()).dataOffset;
    for (uint32_t at = data; at + 8 <= noEnd.size();) {
        uint32_t tag, chunk;
        std::memcpy(&tag, noEnd.data() + at, 4);
        std::memcpy(&chunk, noEnd.data() + at + 4, 4);
        if (tag == kQxTagQEND) {
            std::memcpy(noEnd.data() + at, "QENX", 4);
            break;
        }
        at += 8 + chunk;
    }
    ArenaCopy broken(noEnd);
    EXPECT_EQ(QbQxGetResourceSize(broken.data(), size), 0u);
    EXPECT_EQ(QbQxGetResourceSize(nullptr, size), 0u);
}

TEST(QbQxBin, TheObjectScanStopsAtTheObject) {
    auto file = [](bool listFirst) {
        QvifWriter w;
        const std::vector<QxFxTextureFile> list = {{0x100, nullptr, 0, 0, 1, 2}};
        if (listFirst) QxWriteTextureFileList(w, list);
        QxFxCube(0.5f, kTestRed).Write(w);
        if (!listFirst) QxWriteTextureFileList(w, list);
        return w.Finish();
    };
    for (bool listFirst : {true, false}) {
        ArenaCopy f(file(listFirst));
        QXS_OBJECT* object = nullptr;
        QXS_TEXFILELIST* textures = nullptr;
        ASSERT_EQ(smpBinSetUpObject(&object, &textures, f.data(), f.size()), 1);
        EXPECT_NE(object, nullptr);
        EXPECT_EQ(textures != nullptr, listFirst);
        if (textures) {
            EXPECT_EQ(textures->count, 1);
        }
    }
}

TEST(QbQxBin, TheLastMorphTargetListWins) {
    QvifWriter w;
    QxFxCube(0.5f, kTestRed).Write(w);
    QxWriteMorphTargets(w, 1, {QxFxMorphTarget{}});
    const uint32_t second = QxWriteMorphTargets(w, 1, {QxFxMorphTarget{}, QxFxMorphTarget{}});
    const std::vector<uint8_t> bytes = w.Finish();
    ArenaCopy f(bytes);
    QXS_MORPHTARGETLIST* list = nullptr;
    ASSERT_EQ(smpBinSetUpMorphTargetList3(&list, f.data(), f.size()), 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(list), f.data() + Header(f.data()).dataOffset + second);
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(list), 2);
}

TEST(QbModel, SetsUpOnItsOwnCopyAndKeepsTheSourceAsItWas) {
    RenderSystem rs;
    const std::vector<uint8_t> bytes = CubeFile(0.75f);
    ArenaCopy source(bytes);
    QbModel* model = new QbModel(source.data(), uint32_t(source.size()), 0);
    ASSERT_FALSE(model->Failed());
    EXPECT_TRUE(model->m_status & kZvStatusDone);
    EXPECT_EQ(model->m_type, kQbTagModel);
    EXPECT_EQ(model->m_dataKind, kQbDataKindQx);
    EXPECT_EQ(source.bytes(), bytes);  // relocated in the copy only
    const QXS_OBJECT* object = model->GetQxObject();
    ASSERT_NE(object, nullptr);
    EXPECT_GT(reinterpret_cast<const uint8_t*>(object), static_cast<uint8_t*>(model->m_chunk));
    EXPECT_EQ(model->m_nodeCount, uint32_t(object->nodeCount));
    EXPECT_EQ(model->GetVertexNum(), 36);  // twelve triangles
    EXPECT_EQ(model->GetQxTexFileList(), nullptr);

    // A second set-up of the relocated copy finds the same records.
    QXS_OBJECT* again = nullptr;
    const std::vector<uint8_t> relocated(static_cast<uint8_t*>(model->m_chunk),
                                         static_cast<uint8_t*>(model->m_chunk) + model->m_chunkSize);
    ASSERT_EQ(smpBinSetUpObject(&again, nullptr, model->m_chunk, model->m_chunkSize), 1);
    EXPECT_EQ(again, object);
    EXPECT_EQ(std::memcmp(model->m_chunk, relocated.data(), relocated.size()), 0);

    // A duplicate owns a copy of the object.
    QbModel* twin = new QbModel(model);
    ASSERT_NE(twin->GetQxObject(), nullptr);
    EXPECT_NE(twin->GetQxObject(), object);
    EXPECT_EQ(twin->GetRadius(), model->GetRadius());
    EXPECT_EQ(twin->m_delayCount, 1);
    QbModel* empty = new QbModel(static_cast<const QbModel*>(nullptr));
    EXPECT_FALSE(empty->m_status & kZvStatusDone);
    model->Destroy();
    twin->Destroy();
    empty->Destroy();
}

TEST(QbModel, AFileThatDoesNotCheckOutIsRefused) {
    RenderSystem rs;
    NotifyLog log;
    std::vector<uint8_t> bytes = CubeFile();
    const uint32_t qof0 = Header(bytes.data()).qof0Offset;
    const uint32_t outside = 0x7FFFFF00;
    std::memcpy(bytes.data() + qof0 + 16, &outside, 4);
    ArenaCopy source(bytes);
    QbModel* model = new QbModel(source.data(), uint32_t(source.size()), 0);
    EXPECT_TRUE(model->Failed());
    EXPECT_TRUE(log.Saw(62));
    EXPECT_EQ(model->GetQxObject(), nullptr);
    EXPECT_FALSE(model->m_status & kZvStatusDone);
    EXPECT_EQ(std::memcmp(model->m_chunk, bytes.data(), bytes.size()), 0);  // the copy untouched too

    QbModel* cut = new QbModel(source.data(), uint32_t(source.size() / 2), 0);
    EXPECT_TRUE(cut->Failed());
    EXPECT_TRUE(log.Saw(21));
    QbMotion* notMotion = new QbMotion(source.data(), uint32_t(source.size()));
    EXPECT_TRUE(notMotion->Failed());
    model->Destroy();
    cut->Destroy();
    notMotion->Destroy();
}

TEST(QbMotion, TakesTheFirstMotionRecord) {
    RenderSystem rs;
    ArenaCopy cube(CubeFile());
    QbModel* model = new QbModel(cube.data(), uint32_t(cube.size()), 0);
    for (uint32_t tag : {kQxTagNodeMotion, kQxTagMorphMotion, kQxTagMaterialMotion, kQxTagCameraMotion}) {
        ArenaCopy file(MotionFile(tag));
        QbMotion* motion = new QbMotion(file.data(), uint32_t(file.size()));
        ASSERT_FALSE(motion->Failed()) << std::hex << tag;
        EXPECT_EQ(motion->m_type, kQbTagMotion);
        EXPECT_EQ(motion->m_delayCount, 0);
        EXPECT_EQ(motion->GetStartMotionFrame(), 5.0f);
        EXPECT_EQ(motion->GetMaxMotionFrame(), 30.0f);
        QXS_MATRIX m;
        EXPECT_EQ(motion->GetLocalMatrix(&m, model, 10.0f, 0), 1);
        EXPECT_EQ(motion->GetLocalMatrix(&m, model, 10.0f, model->m_nodeCount), 0);
        EXPECT_EQ(motion->GetLocalMatrix(&m, model, 10.0f, -1), 0);
        motion->Destroy();
    }
    model->Destroy();
}

TEST(QbQxBin, TheSystemLinksTheFrameworkToBothServices) {
    ZvRendererLinkSetDrawFlagFunc(nullptr);
    ZvRendererLinkSetBinResolveFunc(nullptr);
    uint32_t pointer = 0;
    ArenaCopy file(LightFile(&pointer));
    EXPECT_EQ(ZvRendererLinkBinResolvePointer(file.data()), nullptr);
    ZvRendererLinkSetDrawFlag(0, 0x5);
    EXPECT_EQ(QbQxObjectGetDrawFlag(), kQbQxDrawFlagDefault);
    {
        RenderSystem rs;
        ASSERT_EQ(rs.result(), 1);
        ZvRendererLinkSetDrawFlag(0xFFFFFFFFFFFFFFF0ull, 0x5);
        EXPECT_EQ(QbQxObjectGetDrawFlag(), kQbQxDrawFlagDefault | 0x5);
        EXPECT_NE(ZvRendererLinkBinResolvePointer(file.data()), nullptr);
    }
    QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
    ZvRendererLinkSetDisplayFunc(nullptr);
    ZvRendererLinkSetDrawFlagFunc(nullptr);
    ZvRendererLinkSetBinResolveFunc(nullptr);
}

}  // namespace
