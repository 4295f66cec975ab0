// Writer of ZeroZedozo "DBLK" blocks: "SCNE" scenes (families of casts and faces, animation
// banks of motions with fifteen key-framed tracks) and "TEXC" texture crops, laid out byte for
// byte as the player's readers expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DblkKey {
    int8_t code;  // 1 linear, 2 hold, 3 Hermite
    uint8_t value[4];
    int32_t frame;
    float startSlope, endSlope;
};
DblkKey DblkFloatKey(int32_t frame, float value, int8_t code = 1, float startSlope = 0, float endSlope = 0);
DblkKey DblkIntKey(int32_t frame, int32_t value, int8_t code = 1);
DblkKey DblkColorKey(int32_t frame, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int8_t code = 1);

struct DblkTrack {
    uint8_t loop = 0;
    std::vector<DblkKey> keys;
};

// Track numbers of a motion, in stored order.
enum { kDblkX, kDblkY, kDblkRotation, kDblkScaleX, kDblkScaleY, kDblkColor, kDblkHide, kDblkPattern, kDblkVertex0,
       kDblkUser0 = 12, kDblkTracks = 15 };

struct DblkMotion {
    int32_t id = 0;
    DblkTrack tracks[kDblkTracks];
};

struct DblkBank {
    int32_t endFrame = 0;
    std::vector<DblkMotion> motions;
};

struct DblkCast {
    int32_t matrixIndex = 0;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, pivotX = 0, pivotY = 0;
    int32_t flags = 0;
    int32_t faceMatrixIndex = 0;
    int32_t child = -1, sibling = -1;
};

struct DblkFace {
    int8_t kind = 2;
    uint8_t shown = 1;
    int32_t width = 0, height = 0;
    int32_t cropList = -1, crop = -1;
    int32_t firstDrawFlags = 0;  // the record's first draw-flags field, overwritten by the second
    int32_t drawFlags = 0;
    int32_t matrixIndex = 0;
    uint8_t color[4] = {255, 255, 255, 255};
    uint8_t vertexColor[4][4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
    std::string fontText, fontName;
    std::vector<std::pair<uint16_t, uint16_t>> patterns;  // picture ID, crop ID
};

struct DblkFamily {
    std::vector<DblkCast> casts;
    std::vector<DblkFace> faces;
};

struct DblkScene {
    std::vector<DblkFamily> families;
    std::vector<DblkBank> banks;
};

struct DblkCrop {
    int32_t id;
    float left, top, right, bottom;
};

struct DblkCropList {
    int32_t pictureID = 0;
    std::string textureName;
    std::vector<DblkCrop> crops;
};

// A block: the head with `tag` and the payload.
std::vector<uint8_t> WriteDblk(const char (&tag)[5], const std::vector<uint8_t>& payload, int32_t version = 1);
std::vector<uint8_t> WriteDblkScene(const DblkScene& scene, int32_t version = 1);
std::vector<uint8_t> WriteDblkTexCrops(const std::vector<DblkCropList>& lists, int32_t version = 1);
// The string encoding of the format: marker, 16-bit length, text.
void DblkPutString(std::vector<uint8_t>& out, const std::string& s);
