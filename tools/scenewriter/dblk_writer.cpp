/*
 * Serialises scene and crop structures into one growing byte vector, then prefixes it with a
 * 16-byte block head. Each list is preceded by a 16-bit count, and nested records are appended
 * depth first in declaration order of their vectors. Nothing is aligned or padded, so the order
 * and width of the writes alone define the layout.
 */
#include "tools/scenewriter/dblk_writer.h"

#include <cstring>

namespace {

// Appends the object's bytes in host order. The argument's type sets the field width, which is why
// counts are cast to 16 bits and zeros to 32 at the calls.
template <class T>
void Put(std::vector<uint8_t>& b, const T& v) {
    const size_t at = b.size();
    b.resize(at + sizeof v);
    memcpy(&b[at], &v, sizeof v);
}

void PutTrack(std::vector<uint8_t>& b, const DblkTrack& t) {
    b.push_back(t.loop);
    Put(b, static_cast<uint16_t>(t.keys.size()));
    // Written field by field because the struct has padding after `value`: a key takes 1 + 4 + 4 +
    // 4 + 4 = 17 bytes, so a track with two keys is 3 + 34 = 37.
    for (const DblkKey& k : t.keys) {
        b.push_back(static_cast<uint8_t>(k.code));
        b.insert(b.end(), k.value, k.value + 4);
        Put(b, k.frame);
        Put(b, k.startSlope);
        Put(b, k.endSlope);
    }
}

// A cast is always 68 bytes, seventeen 32-bit fields; the literal zeros hold their places in the
// record, so child and sibling stay at offsets 56 and 60.
void PutCast(std::vector<uint8_t>& b, const DblkCast& c) {
    Put(b, c.matrixIndex);
    for (float f : {c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.pivotX, c.pivotY}) Put(b, f);
    Put(b, c.flags);
    for (int i = 0; i < 3; ++i) Put(b, int32_t(0));
    Put(b, c.faceMatrixIndex);
    Put(b, int32_t(0));
    Put(b, c.child);
    Put(b, c.sibling);
    Put(b, int32_t(0));
}

// The fixed part is 50 bytes; the two strings and the pattern list after it make the record's
// length vary.
void PutFace(std::vector<uint8_t>& b, const DblkFace& f) {
    b.push_back(static_cast<uint8_t>(f.kind));
    b.push_back(f.shown);
    Put(b, f.width);
    Put(b, f.height);
    Put(b, f.cropList);
    Put(b, f.crop);
    Put(b, f.firstDrawFlags);
    Put(b, f.matrixIndex);
    b.insert(b.end(), f.color, f.color + 4);
    for (const auto& v : f.vertexColor) b.insert(b.end(), v, v + 4);
    Put(b, f.drawFlags);
    DblkPutString(b, f.fontText);
    DblkPutString(b, f.fontName);
    Put(b, static_cast<uint16_t>(f.patterns.size()));
    for (const auto& p : f.patterns) {
        Put(b, p.first);
        Put(b, p.second);
    }
}

}  // namespace

DblkKey DblkFloatKey(int32_t frame, float value, int8_t code, float startSlope, float endSlope) {
    DblkKey k = {code, {}, frame, startSlope, endSlope};
    // Stores the float's bit pattern, not a converted number.
    memcpy(k.value, &value, 4);
    return k;
}

DblkKey DblkIntKey(int32_t frame, int32_t value, int8_t code) {
    DblkKey k = {code, {}, frame, 0, 0};
    memcpy(k.value, &value, 4);
    return k;
}

DblkKey DblkColorKey(int32_t frame, uint8_t r, uint8_t g, uint8_t b, uint8_t a, int8_t code) {
    return {code, {r, g, b, a}, frame, 0, 0};
}

// An empty string still takes four bytes; "AB" becomes 53 3E, the length 2, then 41 42, with no
// terminator.
void DblkPutString(std::vector<uint8_t>& out, const std::string& s) {
    out.push_back(0x53);
    out.push_back(0x3E);
    Put(out, static_cast<uint16_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

std::vector<uint8_t> WriteDblk(const char (&tag)[5], const std::vector<uint8_t>& payload, int32_t version) {
    std::vector<uint8_t> b(16 + payload.size());
    // Counts the payload only, without the 16 bytes of the head.
    const int32_t size = static_cast<int32_t>(payload.size());
    memcpy(&b[0], "DBLK", 4);
    memcpy(&b[4], tag, 4);
    memcpy(&b[8], &version, 4);
    memcpy(&b[12], &size, 4);
    // With no payload, index 16 would lie past the end of the vector.
    if (!payload.empty()) memcpy(&b[16], payload.data(), payload.size());
    return b;
}

std::vector<uint8_t> WriteDblkScene(const DblkScene& scene, int32_t version) {
    std::vector<uint8_t> p;
    Put(p, static_cast<uint16_t>(scene.families.size()));
    for (const DblkFamily& f : scene.families) {
        Put(p, static_cast<uint16_t>(f.casts.size()));
        for (const DblkCast& c : f.casts) PutCast(p, c);
        Put(p, static_cast<uint16_t>(f.faces.size()));
        for (const DblkFace& face : f.faces) PutFace(p, face);
    }
    Put(p, static_cast<uint16_t>(scene.banks.size()));
    for (const DblkBank& bank : scene.banks) {
        Put(p, static_cast<uint16_t>(bank.motions.size()));
        Put(p, bank.endFrame);
        for (const DblkMotion& m : bank.motions) {
            Put(p, m.id);
            // No track count is stored, so all fifteen are written, empty ones as 3 bytes; a track
            // is known by its position alone.
            for (const DblkTrack& t : m.tracks) PutTrack(p, t);
        }
    }
    return WriteDblk("SCNE", p, version);
}

std::vector<uint8_t> WriteDblkTexCrops(const std::vector<DblkCropList>& lists, int32_t version) {
    std::vector<uint8_t> p;
    Put(p, static_cast<uint16_t>(lists.size()));
    for (const DblkCropList& l : lists) {
        Put(p, static_cast<uint16_t>(l.crops.size()));
        Put(p, l.pictureID);
        DblkPutString(p, l.textureName);
        for (const DblkCrop& c : l.crops) {
            Put(p, c.id);
            for (float f : {c.left, c.top, c.right, c.bottom}) Put(p, f);
        }
    }
    return WriteDblk("TEXC", p, version);
}
