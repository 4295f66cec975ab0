// ZeroZedozo scenes of sprites cut from one atlas: each cast shows one picture (or a list of
// patterns), each bank moves, scales, tints and hides the casts by keys; a cast a bank leaves
// out is hidden in it.
#pragma once

#include <initializer_list>
#include <map>
#include <vector>

#include "tools/datatree/hud_art.h"
#include "tools/scenewriter/dblk_writer.h"

namespace dtsprite {

// The crop list the casts' patterns name.
constexpr int kPicture = 0;

// One cast's motion in one bank: key lists of its tracks; a cast with no motion in a bank is
// hidden there.
struct Anim {
    std::vector<DblkKey> x, y, rot, sx, sy, colour, hide, pattern;
};

inline Anim At(float x, float y, float s = 1.0f) {
    Anim a;
    a.x = {DblkFloatKey(0, x)};
    a.y = {DblkFloatKey(0, y)};
    a.rot = {DblkFloatKey(0, 0)};
    a.sx = a.sy = {DblkFloatKey(0, s)};
    a.colour = {DblkColorKey(0, 255, 255, 255, 255)};
    a.hide = {DblkIntKey(0, 0, 2)};
    a.pattern = {DblkIntKey(0, 0, 2)};
    return a;
}

struct Key2 {
    int frame;
    float v;
};
inline void Scales(Anim* a, std::initializer_list<Key2> keys, float base = 1.0f) {
    a->sx.clear();
    for (const Key2& k : keys) a->sx.push_back(DblkFloatKey(k.frame, k.v * base));
    a->sy = a->sx;
}
inline void Alphas(Anim* a, std::initializer_list<Key2> keys, const DtRgba& tint = {255, 255, 255, 255}) {
    a->colour.clear();
    for (const Key2& k : keys) a->colour.push_back(DblkColorKey(k.frame, tint.r, tint.g, tint.b, uint8_t(k.v * tint.a)));
}
inline void Tint(Anim* a, const DtRgba& c) { a->colour = {DblkColorKey(0, c.r, c.g, c.b, c.a)}; }
inline void Moves(Anim* a, std::initializer_list<Key2> xs, std::initializer_list<Key2> ys) {
    if (xs.size()) a->x.clear();
    for (const Key2& k : xs) a->x.push_back(DblkFloatKey(k.frame, k.v));
    if (ys.size()) a->y.clear();
    for (const Key2& k : ys) a->y.push_back(DblkFloatKey(k.frame, k.v));
}
// Shown for `on` frames of every `period` from `from` to `to`, hidden after `to` when `hideAfter`.
inline void Blink(Anim* a, int period, int on, int from, int to, bool hideAfter = false) {
    a->hide = {DblkIntKey(0, 0, 2)};
    for (int f = from; f < to; f += period) {
        a->hide.push_back(DblkIntKey(f, 0, 2));
        a->hide.push_back(DblkIntKey(f + on, 1, 2));
    }
    a->hide.push_back(DblkIntKey(to, hideAfter ? 1 : 0, 2));
}
inline void HideFrom(Anim* a, int frame) { a->hide = {DblkIntKey(0, 0, 2), DblkIntKey(frame, 1, 2)}; }
class SceneBuilder {
public:
    explicit SceneBuilder(DtAtlas* atlas) : m_atlas(atlas) {}
    // A cast of the given pictures (its patterns, all of the first one's size); additive ones
    // brighten what lies under them.
    int Cast(std::vector<int> crops, bool additive = false) {
        DblkFace f;
        f.width = m_atlas->Width(crops[0]);
        f.height = m_atlas->Height(crops[0]);
        f.cropList = 0;
        f.crop = crops[0];
        f.drawFlags = additive ? 1 : 0;
        f.matrixIndex = int(m_faces.size());
        for (int id : crops) f.patterns.push_back({uint16_t(kPicture), uint16_t(id)});
        DblkCast c;
        c.matrixIndex = c.faceMatrixIndex = int(m_faces.size());
        c.pivotX = float(f.width) / 2.0f;
        c.pivotY = float(f.height) / 2.0f;
        m_faces.push_back(f);
        m_casts.push_back(c);
        return int(m_faces.size()) - 1;
    }
    int Width(int cast) const { return m_faces[size_t(cast)].width; }
    int Height(int cast) const { return m_faces[size_t(cast)].height; }
    // A bank `frames` long in which the casts given move so; the others are hidden.
    void Bank(int frames, const std::map<int, Anim>& anims) {
        DblkBank b;
        b.endFrame = frames;
        for (int i = 0; i < int(m_casts.size()); ++i) {
            DblkMotion m;
            m.id = i;
            auto it = anims.find(i);
            Anim a = it != anims.end() ? it->second : At(0, 0);
            if (it == anims.end()) a.hide = {DblkIntKey(0, 1, 2)};
            m.tracks[kDblkX].keys = a.x;
            m.tracks[kDblkY].keys = a.y;
            m.tracks[kDblkRotation].keys = a.rot;
            m.tracks[kDblkScaleX].keys = a.sx;
            m.tracks[kDblkScaleY].keys = a.sy;
            m.tracks[kDblkColor].keys = a.colour;
            for (int v = 0; v < 4; ++v) m.tracks[kDblkVertex0 + v].keys = {DblkColorKey(0, 255, 255, 255, 255)};
            m.tracks[kDblkHide].keys = a.hide;
            m.tracks[kDblkPattern].keys = a.pattern;
            b.motions.push_back(m);
        }
        m_banks.push_back(b);
    }
    void Blank(int frames = 1) { Bank(frames, {}); }
    DblkScene Scene() const {
        DblkScene s;
        DblkFamily f;
        f.casts = m_casts;
        f.faces = m_faces;
        for (size_t i = 0; i + 1 < f.casts.size(); ++i) f.casts[i].sibling = int(i + 1);
        s.families.push_back(f);
        s.banks = m_banks;
        return s;
    }

private:
    DtAtlas* m_atlas;
    std::vector<DblkFace> m_faces;
    std::vector<DblkCast> m_casts;
    std::vector<DblkBank> m_banks;
};

}  // namespace dtsprite

// Bank 61's route chooser and information caption (chooser_part.cpp): their scenes by entry,
// their crop list and texture.
struct DtSpriteSet {
    std::map<int, DblkScene> scenes;
    DblkCropList crops;
    std::vector<uint8_t> texture;
};
constexpr int kDtCaptionScene = 8, kDtCaptionCrops = 53, kDtCaptionTexture = 56;
constexpr int kDtChooserFrameScene = 43, kDtChooserPictureScene[2] = {44, 45}, kDtChooserArrowScene = 46,
              kDtChooserCountdownScene = 47, kDtChooserCrops = 55, kDtChooserTexture = 58;
DtSpriteSet DtChooserSprites();
DtSpriteSet DtCaptionSprites();
