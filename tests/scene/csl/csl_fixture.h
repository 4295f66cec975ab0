// Sprite fixtures: blocks the DBLK writer makes, held in the arena, and a one-cast scene.
#pragma once

#include <cstring>
#include <vector>

#include "scene/csl_data.h"
#include "tools/qxwriter/qx_draw_fixtures.h"
#include "tools/scenewriter/dblk_writer.h"

// A block copied into memory of exactly its size.
class BlockCopy {
public:
    explicit BlockCopy(const std::vector<uint8_t>& bytes) : m_mem(QxArenaBlock(bytes.size())), m_size(bytes.size()) {
        memcpy(m_mem.base(), bytes.data(), bytes.size());
    }
    void* data() const { return m_mem.base(); }
    size_t size() const { return m_size; }

private:
    QvifImage m_mem;
    size_t m_size;
};

// One family of one picture cast (matrix index 1, face 7) of w x h at (x, y), its motion in
// one bank of `end` frames with a constant position, and the crop list of picture 3 with crop
// 9 over the whole texture.
inline DblkScene OneCastScene(float x, float y, int w, int h, int32_t end = 60) {
    DblkScene s;
    DblkFamily f;
    DblkCast c;
    c.matrixIndex = 1;
    c.faceMatrixIndex = 7;
    c.x = x;
    c.y = y;
    f.casts.push_back(c);
    DblkFace face;
    face.matrixIndex = 7;
    face.width = w;
    face.height = h;
    face.patterns = {{3, 9}};
    f.faces.push_back(face);
    s.families.push_back(f);
    DblkBank bank;
    bank.endFrame = end;
    DblkMotion m;
    m.id = 1;
    m.tracks[kDblkX].keys = {DblkFloatKey(0, x)};
    m.tracks[kDblkY].keys = {DblkFloatKey(0, y)};
    m.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 1)};
    m.tracks[kDblkScaleY].keys = {DblkFloatKey(0, 1)};
    m.tracks[kDblkColor].keys = {DblkColorKey(0, 255, 255, 255, 255)};
    for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = {DblkColorKey(0, 255, 255, 255, 255)};
    m.tracks[kDblkPattern].keys = {DblkIntKey(0, 0, 2)};
    bank.motions.push_back(m);
    s.banks.push_back(bank);
    return s;
}

inline std::vector<DblkCropList> OneCropList() {
    DblkCropList l;
    l.pictureID = 3;
    l.textureName = "sprite.dds";
    l.crops = {{9, 0, 0, 1, 1}};
    return {l};
}
