// Bank 65 "gameover": the game-over title (scene 0 over crops 2 and texture 4) and the stage map
// the full screen lays on the ground for its route (scene 1 over crops 3 and texture 5). The map
// is six painted stretches, one a stage, in the order the route crosses them; drawn in model mode
// a pixel is a tenth of a route unit, so its stretches lie where the route's stages do.
#include <cmath>
#include <string>
#include <vector>

#include "game/screens/result_screens.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/screen_kit.h"
#include "tools/qxwriter/qx_camera_writer.h"

namespace {

// Where each stage's stretch lies along the route, in route units, and its look.
struct Stretch {
    float from, to;
    SkColour ground, road, block;
    const char* name;
};
const Stretch kStretches[6] = {
    {0, 128, {58, 60, 66, 255}, {120, 118, 110, 255}, {92, 70, 60, 255}, "THE CITY"},
    {128, 256, {30, 52, 70, 255}, {80, 120, 140, 255}, {50, 70, 80, 255}, "THE SEWERS"},
    {256, 392, {70, 62, 48, 255}, {140, 128, 96, 255}, {96, 80, 60, 255}, "THE DOCKS"},
    {392, 510, {36, 62, 34, 255}, {96, 120, 70, 255}, {30, 46, 28, 255}, "THE WOODS"},
    {510, 632, {54, 54, 58, 255}, {150, 150, 140, 255}, {80, 80, 86, 255}, "THE HIGHWAY"},
    {632, 770, {48, 30, 40, 255}, {120, 90, 100, 255}, {70, 40, 50, 255}, "THE CASTLE"},
};
constexpr float kMapHalfWidth = 48.0f;  // route units either side of the middle
constexpr float kPixelsPerUnit = 10.0f;  // model mode draws a pixel at a tenth of a unit
constexpr int kTileW = 240, kTileH = 400;

SkTextStyle Style(float scale, SkColour top, SkColour bottom, float outline, float shadow) {
    SkTextStyle s;
    s.scale = scale, s.top = top, s.bottom = bottom, s.outlineWidth = outline, s.shadow = shadow;
    s.outline = {30, 0, 0, 255};
    return s;
}

SkPose Alpha(SkPose p, uint8_t a) {
    p.c.a = a;
    return p;
}

// A stretch's picture: its ground, a road winding up it, blocks on either side, and its name.
void PaintStretch(SkCanvas* c, int x0, int y0, const Stretch& s, int index) {
    c->Gradient(float(x0), float(y0), float(x0 + kTileW), float(y0 + kTileH), s.ground, s.ground);
    uint32_t seed = 977u * uint32_t(index + 1);
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int k = 0; k < 26; ++k) {
        const float bx = float(x0) + float(next() % unsigned(kTileW - 40)) + 4, by = float(y0) + float(next() % unsigned(kTileH - 40)) + 4;
        const float bw = 14.0f + float(next() % 24), bh = 14.0f + float(next() % 30);
        if (std::fabs(bx + bw / 2 - float(x0 + kTileW / 2)) < 34) continue;  // the road stays clear
        c->RoundRect(bx, by, bx + bw, by + bh, 3, s.block, s.block);
    }
    for (int y = 0; y < kTileH; y += 2) {
        const float cx = float(x0 + kTileW / 2) + 10.0f * std::sin(float(y) * 0.03f + float(index));
        c->Gradient(cx - 18, float(y0 + y), cx + 18, float(y0 + y + 2), s.road, s.road);
    }
    c->Gradient(float(x0), float(y0), float(x0 + kTileW), float(y0 + 3), {0, 0, 0, 160}, {0, 0, 0, 160});
    const SkTextStyle label = Style(2, {255, 230, 180, 255}, {220, 200, 150, 255}, 2, 0);
    c->Text(float(x0 + 6), float(y0 + kTileH - 24), s.name, label);
}

}  // namespace

void DtGameOverContent(int bank, BankWriter* w) {
    if (bank != kGameOverBank) return;
    // The title: appearing (0, 4:3 3), standing with a slow pulse (1, 4), leaving (2, 5).
    SkAtlas titles(1024, 256, "gameover.dds");
    SkScene title;
    float tw = 0, th = 0;
    const int crop = titles.Text("GAME OVER", Style(11, {255, 90, 70, 255}, {120, 0, 0, 255}, 5, 7), &tw, &th);
    const int name = title.Cast({crop}, tw, th);
    const SkPose at = SkAt(640, 360);
    SkPose big = Alpha(at, 0);
    big.sx = big.sy = 1.6f;
    title.Bank(0, 60, 3);
    title.Keys(name, {{0, big}, {50, at}});
    title.Bank(1, 120, 4);
    title.Keys(name, {{0, at}, {60, SkTint(at, {255, 200, 190, 255})}, {120, at}});
    title.Bank(2, 40, 5);
    title.Keys(name, {{0, at}, {40, Alpha(at, 0)}});
    // The map: the six stretches in a row along the route's z.
    SkAtlas maps(1024, 1024, "stagemap.dds");
    SkScene map;
    std::vector<int> casts;
    for (int i = 0; i < 6; ++i) {
        int x = 0, y = 0;
        const int id = maps.Place(kTileW, kTileH, &x, &y);
        PaintStretch(&maps.Canvas(), x, y, kStretches[i], i);
        casts.push_back(map.Cast({id}, float(kTileW), float(kTileH), false, true));
    }
    map.Bank(0, 1);
    for (int i = 0; i < 6; ++i) {
        const Stretch& s = kStretches[i];
        SkPose p = SkAt(-kMapHalfWidth * kPixelsPerUnit, -s.to * kPixelsPerUnit);
        p.sx = 2.0f * kMapHalfWidth * kPixelsPerUnit / float(kTileW);
        p.sy = (s.to - s.from) * kPixelsPerUnit / float(kTileH);
        map.Key(casts[size_t(i)], 0, p);
    }
    w->Add(0, "QCSA", WriteDblkScene(title.Build(6)));  // 0
    w->Add(0, "QCSA", WriteDblkScene(map.Build(1)));    // 1
    w->Add(0, "QCSC", titles.Crops());                  // 2
    w->Add(0, "QCSC", maps.Crops());                    // 3
    w->Add(0, "QTEX", titles.Texture());                // 4
    w->Add(0, "QTEX", maps.Texture());                  // 5
    static_assert(kGameOverMapTexture == 5, "bank 65's entries");
}

std::vector<std::vector<uint8_t>> DtGameOverCameraMotions() {
    // From straight above, where the walk's camera stands, down and round to look along the
    // ground at the fallen: over the fallen pair, or the one who fell.
    std::vector<std::vector<uint8_t>> out;
    for (float x : {0.0f, 5.0f, -5.5f}) {
        out.push_back(QxCameraMotionFile({{0.0f, {0, 125, 0}, {0, 0, 0.001f}},
                                          {120.0f, {x * 0.5f, 58, 24}, {x, 2, -4}},
                                          {300.0f, {x * 0.7f, 22, 30}, {x, 5, -5}},
                                          {420.0f, {x * 0.8f, 17, 27}, {x, 5, -5}}}));
    }
    return out;
}
