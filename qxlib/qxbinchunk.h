// Layout of "QVIF" data files: a header, a data block of tagged sub-chunks whose records hold
// their pointer words as offsets from the data block, and a "QOF0" table listing where those
// words are. All words little-endian.
#pragma once

#include <cstdint>

constexpr uint32_t qxBinTag(const char (&s)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

constexpr uint32_t kQxTagQVIF = qxBinTag("QVIF");
constexpr uint32_t kQxTagQOF0 = qxBinTag("QOF0");
constexpr uint32_t kQxTagQEND = qxBinTag("QEND");
constexpr uint32_t kQxTagObject = qxBinTag("QVOB");
constexpr uint32_t kQxTagTextureFileList = qxBinTag("QVTL");
constexpr uint32_t kQxTagMorphTargetList = qxBinTag("QVMT");
constexpr uint32_t kQxTagNodeNameList = qxBinTag("QVNN");
constexpr uint32_t kQxTagNodeMotion = qxBinTag("QVMO");
constexpr uint32_t kQxTagMorphMotion = qxBinTag("QVMM");
constexpr uint32_t kQxTagMaterialMotion = qxBinTag("QVMA");
constexpr uint32_t kQxTagCameraMotion = qxBinTag("QVMC");
constexpr uint32_t kQxTagCamera = qxBinTag("QVCA");
constexpr uint32_t kQxTagLight = qxBinTag("QVLI");
constexpr uint32_t kQxTagLightMotion = qxBinTag("QVML");

struct QXS_BINFILEHEADER {
    uint32_t tag;  // "QVIF"
    uint32_t reserved4;
    int32_t chunkCount;      // sub-chunks in the data block
    uint32_t dataOffset;     // from the start of the file
    uint32_t reserved16;
    uint32_t qof0Offset;     // from the start of the file
};
static_assert(sizeof(QXS_BINFILEHEADER) == 24, "QVIF header");

// Head of every sub-chunk; the next one starts at this head + 8 + size.
struct QXS_BINCNK_DATAHEADER {
    uint32_t tag;
    uint32_t size;
    uint32_t mainOffset;  // main record, from the start of the data block
};
static_assert(sizeof(QXS_BINCNK_DATAHEADER) == 12, "sub-chunk head");

// Followed by count u32 entries: offsets of pointer words from the data block (low two bits
// ignored).
struct QXS_BINCNK_QOF0HEADER {
    uint32_t tag;  // "QOF0"
    uint32_t reserved4;
    int32_t count;
    uint32_t reserved12;
};
static_assert(sizeof(QXS_BINCNK_QOF0HEADER) == 16, "QOF0 head");
