// Bank 61's route chooser and information caption. The chooser: a dimmed band with its title
// (scene 43), the two route pictures whose middle cast the live views replace (44 left, 45
// right), the arrow over the selected side (46) and the countdown (47), on crops 55 and
// texture 58. The caption: a line that pops up when a target opens the other way (scene 8,
// crops 53, texture 56). Wide banks first, then the 4:3 ones, as the players ask for them.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/datatree/datatree.h"
#include "tools/datatree/hud_art.h"
#include "tools/datatree/sprite_scene.h"

namespace {

using namespace dtsprite;

// A screen the banks are made for, designed on the 4:3 one and grown about the middle.
struct Screen {
    float w, h, s;
    float X(float x) const { return w / 2 + (x - 320.0f) * s; }
    float Y(float y) const { return h / 2 + (y - 240.0f) * s; }
};
const Screen kScreens[2] = {{1280, 768, 1.6f}, {640, 480, 1.0f}};

const DtRgba kGoldTop = {255, 245, 160, 255}, kGoldBottom = {255, 150, 20, 255};
const DtRgba kRedTop = {255, 200, 170, 255}, kRedBottom = {220, 20, 10, 255};
const DtRgba kDim = {0, 0, 0, 150}, kBacking = {0, 0, 0, 200};

// The pictures' places (design pixels) and the preview's face.
constexpr float kPictureX[2] = {165, 475}, kPictureY = 250, kArrowY = 128;
constexpr int kPreviewW = 240, kPreviewH = 180, kRing = 6;
// The countdown runs 1,200 frames (four a frame while choosing): 5 to 1, 240 each.
constexpr int kCountdownFrames = 1200, kCountdownStep = 240;

DtCanvas Ring(int w, int h, int edge, DtRgba c) {
    DtCanvas r(w, h);
    r.Fill(0, 0, float(w), float(h), [=](float x, float y) { return x < edge || y < edge || x > w - edge || y > h - edge; }, c);
    return r;
}

DtCanvas DownArrow(int w, int h, DtRgba top, DtRgba bottom) {
    DtCanvas a(w, h);
    const float m = 3.0f;
    a.Fill(0, 0, float(w), float(h),
           [=](float x, float y) {
               const float t = (y - m) / (h - 2 * m);  // 0 at the top edge, 1 at the point
               return t >= 0 && t <= 1 && std::abs(x - w / 2.0f) <= (1 - t) * (w / 2.0f - m);
           },
           [=](float, float y) { return DtMix(top, bottom, y / h); });
    a.Outline(2.0f, {40, 15, 0, 255});
    return a;
}

struct Chooser {
    DtAtlas atlas{512, 512, "branch.dds"};
    int title, ring, preview, arrow, digits[6];
    Chooser() {
        title = atlas.Add(DtLettering("CHOOSE YOUR ROUTE!", 3, kGoldTop, kGoldBottom));
        ring = atlas.Add(Ring(kPreviewW + 2 * kRing, kPreviewH + 2 * kRing, kRing, {255, 255, 255, 255}));
        arrow = atlas.Add(DownArrow(40, 36, kGoldTop, kGoldBottom));
        for (int d = 0; d < 6; ++d) digits[d] = atlas.Add(DtLettering(std::string(1, char('5' - d)), 4, kRedTop, kRedBottom));
        preview = atlas.AddWhole(kPreviewW, kPreviewH);
    }
};

// Scene 43: the band and the title. Banks: appear, choosing (looped), the choice made, leave.
DblkScene FrameScene(Chooser* c) {
    SceneBuilder b(&c->atlas);
    const int band = b.Cast({DtAtlas::kBlock}), title = b.Cast({c->title});
    for (const Screen& s : kScreens) {
        auto bandAt = [&]() {
            Anim a = At(s.X(320), s.Y(245));
            a.sx = {DblkFloatKey(0, s.w / 4.0f)};
            a.sy = {DblkFloatKey(0, 360.0f * s.s / 4.0f)};
            return a;
        };
        Anim band0 = bandAt(), title0 = At(s.X(320), s.Y(95), s.s);
        Alphas(&band0, {{0, 0}, {30, 1}}, kDim);
        Alphas(&title0, {{0, 0}, {20, 1}});
        Scales(&title0, {{0, 2.0f}, {20, 1.0f}}, s.s);
        b.Bank(30, {{band, band0}, {title, title0}});
        Anim band1 = bandAt(), title1 = At(s.X(320), s.Y(95), s.s);
        Tint(&band1, kDim);
        Alphas(&title1, {{0, 1}, {30, 0.6f}, {60, 1}});
        b.Bank(60, {{band, band1}, {title, title1}});
        Anim band2 = bandAt(), title2 = At(s.X(320), s.Y(95), s.s);
        Tint(&band2, kDim);
        b.Bank(30, {{band, band2}, {title, title2}});
        Anim band3 = bandAt(), title3 = At(s.X(320), s.Y(95), s.s);
        Alphas(&band3, {{0, 1}, {30, 0}}, kDim);
        Alphas(&title3, {{0, 1}, {20, 0}});
        HideFrom(&title3, 20);
        b.Bank(30, {{band, band3}, {title, title3}});
    }
    return b.Scene();
}

// Scenes 44 and 45: a picture of side `side`, a backing, its ring and the preview (cast 2, the
// draw entry the live view replaces and a shot is tested against). Banks: appear, choosing
// (looped), side 0 chosen, side 1 chosen, zooming away when this side was chosen.
DblkScene PictureScene(Chooser* c, int side) {
    SceneBuilder b(&c->atlas);
    const int backing = b.Cast({DtAtlas::kBlock}), ring = b.Cast({c->ring}), preview = b.Cast({c->preview});
    for (const Screen& s : kScreens) {
        const float x = s.X(kPictureX[side]), y = s.Y(kPictureY);
        auto at = [&](float scale) {
            std::map<int, Anim> m;
            m[backing] = At(x, y + 4 * s.s);
            m[backing].sx = {DblkFloatKey(0, (kPreviewW + 20) * s.s * scale / 4.0f)};
            m[backing].sy = {DblkFloatKey(0, (kPreviewH + 20) * s.s * scale / 4.0f)};  // the block's face is 4
            Tint(&m[backing], kBacking);
            m[ring] = At(x, y, s.s * scale);
            Tint(&m[ring], {255, 200, 60, 255});
            m[preview] = At(x, y, s.s * scale);
            return m;
        };
        std::map<int, Anim> appear = at(1.0f);
        Scales(&appear[ring], {{0, 0.2f}, {20, 1.0f}}, s.s);
        Scales(&appear[preview], {{0, 0.2f}, {20, 1.0f}}, s.s);
        const float bw = (kPreviewW + 20) * s.s / 4.0f, bh = (kPreviewH + 20) * s.s / 4.0f;
        appear[backing].sx = {DblkFloatKey(0, bw * 0.2f), DblkFloatKey(20, bw)};
        appear[backing].sy = {DblkFloatKey(0, bh * 0.2f), DblkFloatKey(20, bh)};
        Alphas(&appear[preview], {{0, 0}, {20, 1}});
        b.Bank(30, appear);
        std::map<int, Anim> choosing = at(1.0f);
        Alphas(&choosing[ring], {{0, 1}, {30, 0.55f}, {60, 1}}, {255, 200, 60, 255});
        b.Bank(60, choosing);
        for (int chosen = 0; chosen < 2; ++chosen) {
            std::map<int, Anim> end = at(1.0f);
            if (chosen == side) {
                Tint(&end[ring], {255, 255, 200, 255});
                Blink(&end[ring], 8, 5, 0, 40);
            } else {
                // The other way goes dark and away before the chooser lets the views go.
                for (auto& e : end) HideFrom(&e.second, 40);
                Alphas(&end[preview], {{0, 1}, {40, 0}});
                Alphas(&end[ring], {{0, 1}, {40, 0}}, {255, 200, 60, 255});
                Alphas(&end[backing], {{0, 1}, {40, 0}}, kBacking);
            }
            b.Bank(40, end);
        }
        std::map<int, Anim> zoom = at(1.0f);
        for (auto& e : zoom) {
            Moves(&e.second, {{0, x}, {30, s.X(320)}}, {});
            HideFrom(&e.second, 30);
        }
        Scales(&zoom[preview], {{0, 1.0f}, {30, 2.4f}}, s.s);
        Scales(&zoom[ring], {{0, 1.0f}, {30, 2.4f}}, s.s);
        Alphas(&zoom[preview], {{0, 1}, {30, 0}});
        Alphas(&zoom[ring], {{0, 1}, {30, 0}}, {255, 255, 200, 255});
        zoom.erase(backing);
        b.Bank(30, zoom);
    }
    return b.Scene();
}

// Scene 46: the arrow. Banks: hidden, both sides offered (looped), over side 0 or 1 (looped),
// flashing on side 0 or 1 as the choice is made, gone from side 0 or 1.
DblkScene ArrowScene(Chooser* c) {
    SceneBuilder b(&c->atlas);
    const int left = b.Cast({c->arrow}), right = b.Cast({c->arrow});
    for (const Screen& s : kScreens) {
        auto over = [&](int side) {
            Anim a = At(s.X(kPictureX[side]), s.Y(kArrowY), s.s);
            Moves(&a, {}, {{0, s.Y(kArrowY)}, {15, s.Y(kArrowY + 8)}, {30, s.Y(kArrowY)}});
            return a;
        };
        b.Blank();
        Anim l = over(0), r = over(1);
        Alphas(&l, {{0, 0.3f}, {15, 0.7f}, {30, 0.3f}});
        Alphas(&r, {{0, 0.3f}, {15, 0.7f}, {30, 0.3f}});
        b.Bank(30, {{left, l}, {right, r}});
        b.Bank(30, {{left, over(0)}});
        b.Bank(30, {{right, over(1)}});
        for (int side = 0; side < 2; ++side) {
            Anim a = At(s.X(kPictureX[side]), s.Y(kArrowY + 8), s.s);
            Blink(&a, 6, 4, 0, 40);
            b.Bank(40, {{side == 0 ? left : right, a}});
        }
        for (int side = 0; side < 2; ++side) {
            Anim a = At(s.X(kPictureX[side]), s.Y(kArrowY + 8), s.s);
            Alphas(&a, {{0, 1}, {20, 0}});
            HideFrom(&a, 20);
            b.Bank(20, {{side == 0 ? left : right, a}});
        }
    }
    return b.Scene();
}

// Scene 47: the countdown. Banks: hidden, counting 5 to 1 over 1,200 frames, run out (a 0 that
// fades), gone.
DblkScene CountdownScene(Chooser* c) {
    SceneBuilder b(&c->atlas);
    const int digit = b.Cast({c->digits[0], c->digits[1], c->digits[2], c->digits[3], c->digits[4], c->digits[5]});
    for (const Screen& s : kScreens) {
        b.Blank(30);
        Anim count = At(s.X(320), s.Y(420), s.s);
        count.pattern.clear();
        count.sx.clear();
        for (int d = 0; d < 5; ++d) {
            count.pattern.push_back(DblkIntKey(d * kCountdownStep, d, 2));
            count.sx.push_back(DblkFloatKey(d * kCountdownStep, 1.5f * s.s));
            count.sx.push_back(DblkFloatKey(d * kCountdownStep + 40, s.s));
        }
        count.sy = count.sx;
        b.Bank(kCountdownFrames, {{digit, count}});
        Anim out = At(s.X(320), s.Y(420), s.s);
        out.pattern = {DblkIntKey(0, 5, 2)};
        Alphas(&out, {{0, 1}, {30, 0}});
        HideFrom(&out, 30);
        b.Bank(30, {{digit, out}});
        b.Blank();
    }
    return b.Scene();
}

// Scene 8: the caption, one line that pops in, stands and fades (every bank alike, each screen's
// half of them laid out for it).
DblkScene CaptionScene(DtAtlas* atlas, int line) {
    SceneBuilder b(atlas);
    const int text = b.Cast({line});
    for (const Screen& s : kScreens)
        for (int bank = 0; bank < 8; ++bank) {
            Anim a = At(s.X(320), s.Y(150), s.s);
            Scales(&a, {{0, 1.6f}, {10, 1.0f}}, s.s);
            Alphas(&a, {{0, 0}, {10, 1}, {130, 1}, {150, 0}});
            HideFrom(&a, 150);
            b.Bank(150, {{text, a}});
        }
    return b.Scene();
}

}  // namespace

DtSpriteSet DtChooserSprites() {
    Chooser c;
    DtSpriteSet set;
    set.scenes[kDtChooserFrameScene] = FrameScene(&c);
    set.scenes[kDtChooserArrowScene] = ArrowScene(&c);
    set.scenes[kDtChooserCountdownScene] = CountdownScene(&c);
    set.scenes[kDtChooserPictureScene[0]] = PictureScene(&c, 0);
    set.scenes[kDtChooserPictureScene[1]] = PictureScene(&c, 1);
    set.crops = c.atlas.Crops();
    set.texture = c.atlas.Texture();
    return set;
}

DtSpriteSet DtCaptionSprites() {
    DtAtlas atlas(512, 64, "caption.dds");
    const int line = atlas.Add(DtLettering("ANOTHER WAY OPENS!", 3, kGoldTop, kGoldBottom));
    DtSpriteSet set;
    set.scenes[kDtCaptionScene] = CaptionScene(&atlas, line);
    set.crops = atlas.Crops();
    set.texture = atlas.Texture();
    return set;
}
