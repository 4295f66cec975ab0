// The utility layer over the QX library: setting up "QVIF" data files (validated as a whole,
// relocated once, records returned), loading texture file lists from DDS files, building the
// standard shader from custom source files, and small timer and memory helpers. Unlike the
// core library it takes memory (from the arena) and reads files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "arena/zv_arena.h"
#include "qxlib/Texture/qxtexture.h"
#include "qxlib/qxobject.h"

struct QXS_MOTION;
struct QXS_NODENAMELIST;
struct QXS_CAMERAPTR;
struct QXS_LIGHTPTR;
struct QXS_MORPHTARGETLIST;

// ---- texture file lists ("QVTL") ----------------------------------------------------------
constexpr uint32_t kQxTexFileNoFile = 0x100;     // only the user words are taken
constexpr uint32_t kQxTexFileNearest = 0x200;    // nearest filtering whatever the codes
constexpr uint32_t kQxTexFileCopyUser0 = 0x400;
constexpr uint32_t kQxTexFileCopyUser1 = 0x800;

struct QXS_TEXFILE {
    uint32_t flags;
    ZvPtr32<const char> name;  // appended to the texture path
    uint16_t minFilter;        // code 0..14
    uint16_t magFilter;        // 1 linear, else nearest
    uint32_t user0;
    uint32_t user1;
};
static_assert(sizeof(QXS_TEXFILE) == 20, "texture file entry");

struct QXS_TEXFILELIST {
    int32_t count;
    ZvPtr32<QXS_TEXFILE> entries;
};
static_assert(sizeof(QXS_TEXFILELIST) == 8, "texture file list");

// ---- "QVIF" set-up ------------------------------------------------------------------------
// Each takes a whole file image of `size` bytes in arena memory. A file is checked as a whole
// the first time (header, sub-chunks, every "QOF0" entry and the word it lists, main records,
// then the records themselves) and relocated once; a file that fails any check is left exactly
// as it was and no output is written. Later calls on the same relocated file only find the
// records again. Result 1 when the outputs were set, 0 when the file was refused or is not a
// "QVIF" file. Outputs passed as null are not written.
int qxuBinSetUpObject(QXS_OBJECT** object, QXS_TEXFILELIST** textures, void* file, size_t size);
int qxuBinSetUpMotion(QXS_MOTION** motion, void* file, size_t size);
int qxuBinSetUpMorphMotion(QXS_MOTION** motion, void* file, size_t size);
int qxuBinSetUpMorphTargetList(QXS_MORPHTARGETLIST** list, void* file, size_t size);
// These two set their output to null first (a refused file leaves it null).
int qxuBinSetUpNodeNameList(QXS_NODENAMELIST** list, void* file, size_t size);
int qxuBinSetUpMaterialMotion(QXS_MOTION** motion, void* file, size_t size);
int qxuBinSetUpLightPtr(QXS_LIGHTPTR** light, void* file, size_t size);
int qxuBinSetUpLightMotion(QXS_LIGHTPTR** light, QXS_MOTION** motion, void* file, size_t size);
int qxuBinSetUpCameraPtr(QXS_CAMERAPTR** camera, void* file, size_t size);
int qxuBinSetUpCameraMotion(QXS_CAMERAPTR** camera, QXS_MOTION** motion, void* file, size_t size);

// The step every set-up takes, for readers with entry points of their own: check the whole
// file and relocate it (once). 1 when its records may be used, 0 when it was refused (and left
// untouched).
int qxuBinResolvePointer(void* file, size_t size);
// The same, then the main record of the first sub-chunk, or null for a refused file (what the
// renderer's own resolve hands back).
void* qxuBinFirstRecord(void* file, size_t size);

// ---- textures -----------------------------------------------------------------------------
constexpr int kQxuPathBytes = 260;  // paths and built file names, NUL included

// Stores the texture path (no separator is added). 0, and the path unchanged, when too long.
int qxuTexSetFilePath(const char* path);
const char* qxuTexGetFilePath();
// Loads entry i of the file list into entry i of the texture list, stopping at the first
// failure: 1, or that failure's result.
int qxuTexLoadFile(QXS_TEXLIST* list, const QXS_TEXFILELIST* files);
int qxuTexLoadFileOne(QXS_TEXINFO* info, const QXS_TEXFILE* file);
int qxuTexRelease(QXS_TEXLIST* list);

// A DDS image as read from its header: the layout of every level that will be uploaded.
constexpr int kQxDDSMaxLevels = 32;
struct QXS_DDSLEVEL {
    uint32_t offset;  // from the start of the image
    uint32_t size;
    uint32_t width;
    uint32_t height;
};
struct QXS_DDSINFO {
    uint32_t width;
    uint32_t height;
    int32_t levelCount;   // the header's count (1 without mipmaps)
    int32_t uploadCount;  // levels uploaded (1 or more): compressed chains stop below 4 pixels
    int32_t compressed;
    uint32_t internalFormat;
    uint32_t format;  // compressed: 0
    uint32_t type;    // compressed: 0
    QXS_DDSLEVEL level[kQxDDSMaxLevels];
};
// Reads and checks a DDS image of `size` bytes: the "DDS " magic, a known pixel format, and
// every level that will be uploaded inside the image. Level count, or -1.
int qxuDDSParse(QXS_DDSINFO* info, const void* image, size_t size);
// Uploads into the texture bound to the 2D target; level count or -1 (nothing uploaded).
int qxuTexLoadDDSTexImage2D(const void* image, size_t size, uint32_t* width, uint32_t* height);
// GL filters of a file entry's codes (flag 0x200 counts as codes 0).
struct QXS_TEXFILTER {
    uint32_t minFilter;
    uint32_t magFilter;
    float anisotropy;
};
QXS_TEXFILTER qxuTexFilterFromCodes(uint32_t flags, uint16_t minCode, uint16_t magCode);

// ---- custom standard shader ---------------------------------------------------------------
int qxuCustomShaderSetFilePath(const char* path);  // 0, and the path unchanged, when too long
const char* qxuCustomShaderGetFilePath();
// Builds every waiting profile from "qxstdshader.vert" and "qxstdshader.frag" in the custom
// shader path: 1, or -1 when a file is missing or cannot be read.
int qxuBuildShader();

// ---- helpers ------------------------------------------------------------------------------
void qxuTmrInit();
uint32_t qxuTmrGet();  // microseconds part of the time of day
inline int32_t qxuTmrDiff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }
void* qxuMemAlloc(size_t size);
void qxuMemFree(void* memory);
void qxuMemSet(void* memory, int value, size_t size);
// Reads a whole file into arena memory (one byte more, zero, so texts end); null when it is
// missing, cannot be read or is too large.
void* qxuReadFile(const char* path, size_t* size);
