// The renderer's QX object flag pair and "QVIF" resolution, and their links for the framework.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/vorn/zv_renderer_link.h"
#include "qxlib/Light/qxlight.h"
#include "qxlib/qxbinchunk.h"
#include "renderer/qb_qxobject.h"
#include "renderer/qb_system.h"
#include "tests/support/chunk_writer.h"
#include "tools/qxwriter/qvif_writer.h"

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

TEST(QbQxBin, ResolvesTheFirstRecordOnceAndFindsItAgain) {
    uint32_t pointer = 0;
    ArenaCopy file(LightFile(&pointer));
    auto* light = static_cast<QXS_LIGHTPTR*>(QbQxBinResolvePointer(file.data()));
    ASSERT_NE(light, nullptr);
    const uint32_t dataOffset = reinterpret_cast<const QXS_BINFILEHEADER*>(file.data())->dataOffset;
    EXPECT_EQ(reinterpret_cast<uint8_t*>(light), file.data() + dataOffset + pointer);
    EXPECT_EQ(light->type, kQxLightPoint);
    EXPECT_EQ(static_cast<QXS_LIGHT_POINT*>(light->light.get())->fallOffEnd, 9.0f);
    // A second call relocates nothing again.
    const std::vector<uint8_t> once = file.bytes();
    EXPECT_EQ(QbQxBinResolvePointer(file.data()), light);
    EXPECT_EQ(file.bytes(), once);
}

TEST(QbQxBin, RefusesAMalformedFileAndLeavesItAsItWas) {
    uint32_t pointer = 0;
    std::vector<uint8_t> bytes = LightFile(&pointer);
    const uint32_t qof0 = reinterpret_cast<const QXS_BINFILEHEADER*>(bytes.data())->qof0Offset;
    const uint32_t outside = 0x100000;
    std::memcpy(bytes.data() + qof0 + 16, &outside, 4);  // a listed word far past the block
    ArenaCopy bad(bytes);
    EXPECT_EQ(QbQxBinResolvePointer(bad.data()), nullptr);
    EXPECT_EQ(bad.bytes(), bytes);

    std::vector<uint8_t> cut = LightFile(&pointer);
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(cut.data() + 20, &huge, 4);  // the table's offset leads nowhere
    ArenaCopy lost(cut);
    EXPECT_EQ(QbQxBinResolvePointer(lost.data()), nullptr);
    EXPECT_EQ(lost.bytes(), cut);
}

TEST(QbQxBin, TheSystemLinksTheFrameworkToBothServices) {
    ZvRendererLinkSetDrawFlagFunc(nullptr);
    ZvRendererLinkSetBinResolveFunc(nullptr);
    uint32_t pointer = 0;
    ArenaCopy file(LightFile(&pointer));
    EXPECT_EQ(ZvRendererLinkBinResolvePointer(file.data()), nullptr);
    ZvRendererLinkSetDrawFlag(0, 0x5);
    EXPECT_EQ(QbQxObjectGetDrawFlag(), kQbQxDrawFlagDefault);
    QbSystemConfigure cfg = {};
    ASSERT_EQ(QbSystemInit(nullptr, 0, nullptr, &cfg, nullptr), 1);
    ZvRendererLinkSetDrawFlag(0xFFFFFFFFFFFFFFF0ull, 0x5);
    EXPECT_EQ(QbQxObjectGetDrawFlag(), kQbQxDrawFlagDefault | 0x5);
    EXPECT_NE(ZvRendererLinkBinResolvePointer(file.data()), nullptr);
    QbQxObjectSetDrawFlag(0, kQbQxDrawFlagDefault);
    ZvRendererLinkSetDisplayFunc(nullptr);
    ZvRendererLinkSetDrawFlagFunc(nullptr);
    ZvRendererLinkSetBinResolveFunc(nullptr);
}

}  // namespace
