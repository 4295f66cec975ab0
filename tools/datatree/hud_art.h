// Sprite art drawn by code for the players' HUD and effects: an RGBA canvas with shapes
// smoothed at their edges, lettering from the debug print's font rounded as it is enlarged, the
// pictures (hearts, grenades, the pistol, bullets, a skull, claw marks, hands, a flash, holes)
// and an atlas that packs pictures into one texture with their crops.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/scenewriter/dblk_writer.h"

struct DtRgba {
    uint8_t r, g, b, a;
};
DtRgba DtMix(const DtRgba& a, const DtRgba& b, float t);

class DtCanvas {
public:
    DtCanvas(int w = 0, int h = 0);
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    const DtRgba& At(int x, int y) const { return m_px[size_t(y) * size_t(m_w) + size_t(x)]; }
    // `c` over texel (x, y) at coverage k (0..1); outside the canvas nothing.
    void Blend(int x, int y, DtRgba c, float k = 1.0f);
    // A shape over the texels of the box (texel units, centres at +0.5), 4 x 4 samples a texel:
    // `inside` says whether a point lies in it, `colour` its colour there.
    void Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
              const std::function<DtRgba(float, float)>& colour);
    void Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside, DtRgba c);
    // `src` over this canvas at (x, y).
    void Paste(const DtCanvas& src, int x, int y);
    DtCanvas Mirrored() const;
    // A dark rim `width` texels wide around what is drawn (behind it).
    void Outline(float width, DtRgba c);
    // BGRA bytes, top row first.
    std::vector<uint8_t> Bgra() const;

private:
    int m_w, m_h;
    std::vector<DtRgba> m_px;
};

// Text in the debug font enlarged `scale` times (2, 3, 4 or 6) with its steps rounded off,
// coloured from `top` to `bottom`, in a rim of `outline` texels and a shadow below it.
DtCanvas DtLettering(const std::string& text, int scale, DtRgba top, DtRgba bottom, DtRgba outline = {20, 10, 10, 255},
                     int rim = -1);

// Pictures, each `w` x `h` texels with a clear margin.
DtCanvas DtHeart(int w, int h, int state);  // 0 full, 1 broken, 2 empty
DtCanvas DtGrenade(int w, int h);
DtCanvas DtPistol(int w, int h);      // side view, muzzle to the right
DtCanvas DtBullet(int w, int h);
DtCanvas DtBulletSlot(int w, int h);
DtCanvas DtSkull(int w, int h);
DtCanvas DtCross(int w, int h);  // a red X
DtCanvas DtClaw(int w, int h);
DtCanvas DtSplat(int w, int h, unsigned seed);
DtCanvas DtHand(int w, int h);  // fingers up
DtCanvas DtStar(int w, int h);  // a muzzle flash's burst, open at its centre
DtCanvas DtMagazineClip(int w, int h);
// A bullet hole in material 0 stone, 1 metal, 2 wood, 3 dark mud (`w` x `w`).
DtCanvas DtHole(int w, int material);

// Pictures packed into one texture: each added picture gets a crop of its own size with a clear
// texel around it (so the filter never reads a neighbour), sizes even; crop 0 is a white block.
class DtAtlas {
public:
    DtAtlas(int w, int h, const char* textureName);
    static constexpr int kBlock = 0;
    // The crop id of `picture`; -1 when the texture is full. A picture meant to be stretched
    // over a large quad gets a crop of itself alone (even sized), its edges repeated round it.
    int Add(const DtCanvas& picture, bool stretched = false);
    // A crop over the whole texture, its face `w` x `h`: for a cast whose texture a render
    // surface replaces, so the surface shows whole.
    int AddWhole(int w, int h);
    int Width(int crop) const { return m_size[size_t(crop)].first; }
    int Height(int crop) const { return m_size[size_t(crop)].second; }
    std::vector<uint8_t> Texture() const;
    const DblkCropList& Crops() const { return m_list; }

private:
    DtCanvas m_image;
    DblkCropList m_list;
    std::vector<std::pair<int, int>> m_size;
    int m_x = 0, m_y = 0, m_row = 0;
};
