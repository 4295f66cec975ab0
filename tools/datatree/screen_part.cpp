// Bank 67 "logo": the attract cycle's notices and the title. Scenes 0 (the maker's logo), 1
// (coming soon), 2 (the rating notice), 5 (the serial ids' glyphs), 7 and 8 (the title's
// background and its logo) and 9 (the warning); crops 10 over the textures 13 (language 0) and
// 14 (the others, a second wording of the notice on the same places), 11 over the glyphs'
// texture 15, 12 over the warning's texture 16. Entries 3, 4 and 6 are padding.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/screens/attract_screens.h"
#include "game/screens/ranking_screens.h"
#include "game/screens/result_screens.h"
#include "tools/bankwriter/bank_writer.h"
#include "tools/datatree/datatree.h"
#include "tools/datatree/screen_kit.h"

namespace {

constexpr SkColour kBlood = {200, 16, 12, 255}, kDeepRed = {60, 0, 4, 255}, kGold = {255, 214, 96, 255};
constexpr SkColour kBone = {238, 228, 204, 255}, kAsh = {150, 144, 136, 255}, kNight = {8, 4, 18, 255};

// Replaces the pose's alpha instead of multiplying it, so a pose at 170 given 90 comes out at 90.
// The pose is taken by value and the caller's stays as it was, which lets one pose serve several
// keys.
SkPose Alpha(SkPose p, uint8_t a) {
    p.c.a = a;
    return p;
}

// Fades a pose in over [in0, in1] and out over [out0, out1].
std::vector<std::pair<int, SkPose>> FadeInOut(const SkPose& p, int in0, int in1, int out0, int out1) {
    // Keys are linear to the next one, so the repeated clear key at in0 is what holds the picture
    // hidden until then. With 10, 40, 200, 235 it is clear to frame 10, about half there at 25,
    // full from 40 to 200 and clear at 235. Frames must be passed in rising order; in0 may be 0,
    // where the first two keys are the same pose.
    return {{0, Alpha(p, 0)}, {in0, Alpha(p, 0)}, {in1, p}, {out0, p}, {out1, Alpha(p, 0)}};
}

// A full-screen rectangle of the block in colour c.
int Screen(SkScene* s, SkAtlas* a) {
    const int cast = s->Cast({a->Block()}, 16, 16);
    // Needed because halving 1280 x 768 about the centre gives 640 x 384, which would leave 48
    // uncovered rows above and below on the 4:3 screen. It has to come before the cast's keys,
    // since a fit acts on later keys.
    s->Fit(cast, kSkFitFill);
    return cast;
}
// Made for the 16 x 16 face that Screen sets up: the scales are 1280 / 16 = 80 and 768 / 16 = 48.
// A change to that face's size must be made here too. The alpha argument is stored last and wins
// over the alpha in the colour.
SkPose ScreenPose(SkColour c, uint8_t alpha = 255) {
    SkPose p = SkTint(SkAt(kSkWideW / 2, kSkWideH / 2), c);
    p.sx = kSkWideW / 16, p.sy = kSkWideH / 16;
    p.c.a = alpha;
    return p;
}

// A lettering cast: its crop and size.
int Letters(SkScene* s, SkAtlas* a, const std::string& text, const SkTextStyle& st) {
    // The face takes the painted crop's size, so scale 1 shows one texel per wide-layout pixel.
    // Each call also uses up room and a crop id on the atlas, so the order of calls is part of the
    // result.
    float w = 0, h = 0;
    const int crop = a->Text(text, st, &w, &h);
    return s->Cast({crop}, w, h);
}

SkTextStyle Style(float scale, SkColour top, SkColour bottom, SkColour outline, float width, float shadow = 0) {
    SkTextStyle s;
    s.scale = scale, s.top = top, s.bottom = bottom, s.outline = outline, s.outlineWidth = width, s.shadow = shadow;
    return s;
}

// ---- the shared atlas (crops 10, textures 13 and 14) ----------------------------------------

// The notice's lines in both wordings, padded to one length so both textures place them alike.
constexpr int kNoticeLines = 5;
const char* const kNoticeText[2][kNoticeLines] = {
    {"THIS GAME CONTAINS SCENES", "OF VIOLENCE AND BLOOD.", "PLAYERS UNDER 15 ARE", "ADVISED TO PLAY WITH", "A PARENT OR GUARDIAN."},
    {"RATED FOR MATURE PLAYERS:", "INTENSE VIOLENCE, BLOOD", "AND GORE. PARENTAL", "DISCRETION IS ADVISED", "FOR PLAYERS UNDER 17."},
};

std::string Padded(const char* const (&lines)[2][kNoticeLines], int language, int line) {
    size_t width = 0;
    for (const auto& l : lines) width = std::max(width, std::string(l[line]).size());
    return SkCentred(lines[language][line], width);
}

// The title's background: a night sky reddening to the horizon, the town's roofs against it
// with a few lit windows, ground mist. Its upper sky is left half clear so the title's glow
// shines through; the moon is a picture of its own, so it stays round on either screen.
void PaintTitleSky(SkCanvas* c, int x, int y, int w, int h) {
    // The two sky gradients meet at 70% of the height (row 224 of 320) in the same colour, so no
    // seam shows there. Change that colour in both calls together.
    c->Gradient(float(x), float(y), float(x + w), float(y + h * 0.7f), {10, 6, 30, 150}, {120, 16, 20, 255});
    c->Gradient(float(x), float(y + h * 0.7f), float(x + w), float(y + h), {120, 16, 20, 255}, {20, 4, 6, 255});
    // The roofline: blocks of varying height, a steeple and two water towers.
    uint32_t seed = 12345;
    // The seed is fixed, so each call paints the same town and both language textures get the same
    // skyline. Unsigned arithmetic wraps by definition, and the shift keeps the upper 16 bits as
    // the result.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int bx = x; bx < x + w;) {
        // The last roof stops at the sky's edge, short of the picture placed beside it.
        const int bw = std::min(14 + int(next() % 30), x + w - bx), bh = int(h * 0.12f) + int(next() % unsigned(h * 0.22f));
        // For a height of 320, bh runs from 38 to 107 and the blocks stand on a base 32 rows high,
        // so the roofs begin between rows 181 and 250.
        const int top = y + h - int(h * 0.1f) - bh;
        c->Gradient(float(bx), float(top), float(bx + bw), float(y + h), {14, 4, 8, 255}, {4, 0, 2, 255});
        // A grid of 2 x 3 windows, about one in nine lit. The margins keep them inside the block,
        // and the rows stop 38 above the bottom. Each cell draws a number, so a change to the grid
        // also changes every later roof.
        for (int wy = top + 4; wy < y + h - int(h * 0.12f); wy += 7)
            for (int wx = bx + 3; wx < bx + bw - 3; wx += 6)
                if (next() % 9 == 0) c->Gradient(float(wx), float(wy), float(wx + 2), float(wy + 3), {255, 190, 90, 255}, {200, 120, 40, 255});
        bx += bw;
    }
    // A shaft 6 pixels wide starting at row 112 of 320, above the highest possible roof, on a
    // block 26 wide that starts at row 160.
    c->Gradient(x + w * 0.2f, y + h * 0.35f, x + w * 0.2f + 6, y + h * 0.9f, {10, 2, 6, 255}, {4, 0, 2, 255});
    c->Gradient(x + w * 0.2f - 10, y + h * 0.5f, x + w * 0.2f + 16, y + h * 0.9f, {10, 2, 6, 255}, {4, 0, 2, 255});
    // Painted last so that it veils the feet of the buildings; it starts clear and so has no upper
    // edge.
    c->Gradient(float(x), y + h * 0.86f, float(x + w), float(y + h), {90, 80, 90, 0}, {110, 100, 110, 170});
}

// The ids are -1 until Paint has run, so Paint must come before any scene that shows these
// pictures.
struct SharedAtlas {
    SkAtlas atlas{1024, 1024, "logo.dds"};
    int sky = -1, glowRed = -1, emblem = -1, moon = -1;
};

// Places the pictures in a fixed order before any lettering is added, so their ids and places
// agree in both languages' atlases.
SharedAtlas& Paint(SharedAtlas* s) {
    SkAtlas& a = s->atlas;
    int x, y;
    s->sky = a.Place(512, 320, &x, &y);
    PaintTitleSky(&a.Canvas(), x, y, 512, 320);
    s->glowRed = a.Place(128, 128, &x, &y);
    a.Canvas().Glow(float(x + 64), float(y + 64), 63, {220, 30, 20, 255});
    s->emblem = a.Place(256, 256, &x, &y);
    a.Canvas().Ring(float(x + 128), float(y + 128), 104, 122, kGold);
    a.Canvas().Ring(float(x + 128), float(y + 128), 92, 98, kBlood);
    // Centres the letter by half its measured size; the style used for measuring must match the
    // one used for painting.
    a.Canvas().Text(float(x + 128) - SkCanvas::TextWidth("V", Style(16, kBone, kGold, kDeepRed, 4)) / 2,
                    float(y + 128) - SkCanvas::TextHeight(Style(16, kBone, kGold, kDeepRed, 4)) / 2, "V",
                    Style(16, kBone, kGold, kDeepRed, 4));
    s->moon = a.Place(128, 128, &x, &y);
    a.Canvas().Glow(float(x + 64), float(y + 64), 63, {255, 190, 160, 110});
    // An inner radius of 0 makes the ring a full disc. It covers the middle of the halo painted
    // before it, and the two small glows after it shade its face, so the order matters.
    a.Canvas().Ring(float(x + 64), float(y + 64), 0, 30, {250, 238, 220, 255});
    a.Canvas().Glow(float(x + 56), float(y + 58), 9, {210, 190, 170, 160});
    a.Canvas().Glow(float(x + 74), float(y + 72), 6, {215, 195, 175, 140});
    return *s;
}

void Logo(SkScene* s, SharedAtlas* sh) {
    SkAtlas& a = sh->atlas;
    const int bg = Screen(s, &a);
    // Additive, so it brightens the black behind it. At scale 5 the 128-texel picture spans 640
    // pixels.
    const int glow = s->Cast({sh->glowRed}, 128, 128, true);
    const int emblem = s->Cast({sh->emblem}, 256, 256);
    const int word = Letters(s, &a, "VORNHOLT", Style(6, kBone, kAsh, {30, 0, 0, 255}, 3, 3));
    const int works = Letters(s, &a, "GAME  WORKS", Style(3, kGold, {200, 140, 40, 255}, kSkBlack, 2));
    s->Bank(kNoticeBankWide, 240, kNoticeBank43);
    s->Keys(bg, {{0, ScreenPose(kSkBlack)}});
    s->Keys(glow, FadeInOut(SkTint(SkAt(640, 330, 5.0f, 170), {255, 255, 255, 255}), 10, 50, 180, 220));
    SkPose e = SkAt(640, 330, 1.0f);
    // Stays clear at 0.4 until frame 10, grows past its size to 1.05 at 40, settles to 1 by 50,
    // then swells to 1.2 as it fades out by 225. At frame 25 it is about half opaque at scale
    // 0.725.
    s->Keys(emblem, {{0, Alpha(SkAt(640, 330, 0.4f), 0)}, {10, Alpha(SkAt(640, 330, 0.4f), 0)}, {40, SkAt(640, 330, 1.05f)},
                     {50, e}, {190, e}, {225, Alpha(SkAt(640, 330, 1.2f), 0)}});
    s->Keys(word, FadeInOut(SkAt(640, 520), 45, 75, 190, 225));
    s->Keys(works, FadeInOut(SkAt(640, 580), 60, 90, 190, 225));
}

void ComingSoon(SkScene* s, SharedAtlas* sh) {
    SkAtlas& a = sh->atlas;
    const int bg = Screen(s, &a);
    const int head = Letters(s, &a, "COMING SOON", Style(8, kBone, kBlood, kSkBlack, 4, 4));
    const int line = Letters(s, &a, "THE NIGHT IS NOT OVER", Style(3, kAsh, kAsh, kSkBlack, 2));
    s->Bank(kNoticeBankWide, 240, kNoticeBank43);
    s->Keys(bg, {{0, ScreenPose(kSkBlack)}});
    s->Keys(head, FadeInOut(SkAt(640, 340), 10, 40, 200, 235));
    s->Keys(line, FadeInOut(SkAt(640, 440), 40, 70, 200, 235));
}

void Rating(SkScene* s, SharedAtlas* sh, int language) {
    SkAtlas& a = sh->atlas;
    const int bg = Screen(s, &a);
    const int panel = s->Cast({a.Strip({40, 6, 8, 230}, {10, 0, 2, 230})}, 4, 128);
    // The panel has to shrink about the centre as the lettering does. Filling would scale it by
    // 0.625 down the screen against the text's 0.5, and the two would no longer line up.
    s->Fit(panel, kSkFitCentre);
    const int frame = s->Cast({a.Block()}, 16, 16);
    const int head = Letters(s, &a, "NOTICE", Style(5, kGold, {230, 120, 30, 255}, kSkBlack, 3, 3));
    int lines[kNoticeLines];
    for (int i = 0; i < kNoticeLines; ++i) lines[i] = Letters(s, &a, Padded(kNoticeText, language, i), Style(3, kBone, kBone, kSkBlack, 2));
    s->Bank(kNoticeBankWide, 300, kNoticeBank43);
    s->Keys(bg, {{0, ScreenPose(kNight)}});
    SkPose p = SkAt(640, 400);
    // The scales turn the 4 x 128 strip into 900 x 480 pixels: 225 across and 3.75 down. Centred
    // at y 400, the panel covers 160 to 640.
    p.sx = 900.0f / 4, p.sy = 480.0f / 128;
    s->Keys(panel, FadeInOut(p, 0, 20, 270, 300));
    SkPose f = SkTint(SkAt(640, 190), kBlood);
    f.sx = 900.0f / 16, f.sy = 6.0f / 16;
    s->Keys(frame, FadeInOut(f, 10, 30, 270, 300));
    s->Keys(head, FadeInOut(SkAt(640, 240), 15, 35, 270, 300));
    // Lines stand 56 pixels apart and start 8 frames after one another: the first at y 330 over
    // frames 30 to 50, the fifth at y 554 over 62 to 82. All leave with the panel.
    for (int i = 0; i < kNoticeLines; ++i) s->Keys(lines[i], FadeInOut(SkAt(640, 330 + 56 * float(i)), 30 + 8 * i, 50 + 8 * i, 270, 300));
}

// The title's background layer: the sky faded up, the moon rising, mist drifting.
void TitleBackground(SkScene* s, SharedAtlas* sh) {
    SkAtlas& a = sh->atlas;
    const int sky = s->Cast({sh->sky}, 512, 320);
    s->Fit(sky, kSkFitFill);
    const int mist = s->Cast({a.Strip({200, 190, 200, 0}, {200, 190, 200, 90})}, 4, 128);
    s->Fit(mist, kSkFitFill);
    const int moon = s->Cast({sh->moon}, 128, 128);
    s->Bank(kTitleBankWide, int(kTitleFrames), kTitleBank43);
    SkPose k = SkAt(640, 384);
    // 1280 / 512 = 2.5 and 768 / 320 = 2.4, so the picture exactly covers the wide screen.
    k.sx = kSkWideW / 512, k.sy = kSkWideH / 320;
    s->Keys(sky, {{0, Alpha(k, 0)}, {40, k}, {420, k}});
    SkPose m = SkAt(640, 640);
    m.sx = kSkWideW / 4, m.sy = 256.0f / 128;
    SkPose m2 = m;
    m2.y = 610;
    s->Keys(mist, {{0, Alpha(m, 0)}, {60, Alpha(m, 200)}, {240, Alpha(m2, 255)}, {420, Alpha(m, 200)}});
    // Climbs 14 pixels between frames 60 and 420, slow enough to read as drifting.
    s->Keys(moon, {{0, Alpha(SkAt(960, 200, 2.2f), 0)}, {60, SkAt(960, 190, 2.2f)}, {420, SkAt(960, 176, 2.2f)}});
}

// The title's logo layer: the name slammed in with a flash, then its lines.
void TitleLogo(SkScene* s, SharedAtlas* sh) {
    SkAtlas& a = sh->atlas;
    const int flash = Screen(s, &a);
    const int name = Letters(s, &a, "VORNHOLT", Style(11, {255, 236, 150, 255}, {210, 24, 12, 255}, {40, 0, 0, 255}, 5, 7));
    const int bar = s->Cast({a.Strip({255, 40, 30, 255}, {120, 0, 0, 255})}, 4, 128);
    const int line = Letters(s, &a, "THE DEAD WALK AT MIDNIGHT", Style(3, kBone, kAsh, kSkBlack, 2, 2));
    const int players = Letters(s, &a, "1 OR 2 PLAYERS", Style(2.5f, kGold, kGold, kSkBlack, 2));
    // Same banks and length as the background's scene, so frame numbers mean the same moment in
    // both layers.
    s->Bank(kTitleBankWide, int(kTitleFrames), kTitleBank43);
    // Timed to the name's landing at frame 50: the flash is clear until then, peaks at 52 and is
    // gone by 80. Move these keys together with the name's.
    s->Keys(flash, {{0, ScreenPose(kSkWhite, 0)}, {50, ScreenPose(kSkWhite, 0)}, {52, ScreenPose(kSkWhite, 220)},
                    {80, ScreenPose(kSkWhite, 0)}});
    s->Keys(name, {{0, Alpha(SkAt(640, 300, 2.4f), 0)}, {20, Alpha(SkAt(640, 300, 2.4f), 0)}, {50, SkAt(640, 300, 0.96f)},
                   {56, SkAt(640, 300, 1.04f)}, {62, SkAt(640, 300, 1.0f)}});
    // The bar opens from its centre. Its width scale is 0 until frame 56, then grows to 205, which
    // is 820 pixels of the 4-pixel strip; at frame 68 it is 410 wide. The line below starts to
    // fade in at 80, once the bar is full.
    SkPose b0 = SkAt(640, 392), b1 = b0;
    b0.sx = 0.0f, b0.sy = 6.0f / 128;
    b1.sx = 820.0f / 4, b1.sy = 6.0f / 128;
    s->Keys(bar, {{0, Alpha(b0, 0)}, {56, Alpha(b0, 255)}, {80, b1}});
    s->Keys(line, FadeInOut(SkAt(640, 440), 80, 110, 410, 420));
    // Appears over frames 130 to 150, then pulses between alpha 255 and 90, a swing every 50
    // frames, ending full at 350.
    s->Keys(players, {{0, Alpha(SkAt(640, 620), 0)}, {130, Alpha(SkAt(640, 620), 0)}, {150, SkAt(640, 620)},
                      {200, Alpha(SkAt(640, 620), 90)}, {250, SkAt(640, 620)}, {300, Alpha(SkAt(640, 620), 90)},
                      {350, SkAt(640, 620)}});
}

// ---- the glyphs (crops 11, texture 15) ------------------------------------------------------

void Glyphs(BankWriter* w, std::vector<uint8_t>* crops, std::vector<uint8_t>* texture) {
    // Adds its scene to the bank itself but hands the crops and texture back, because those belong
    // to later entries and the writer takes entries in order.
    SkAtlas a(256, 256, "serial.dds");
    SkScene s;
    std::vector<int> ids;
    float gw = 0, gh = 0;
    // Each call overwrites gw and gh, so the last glyph's size serves for the whole cast. That
    // holds because each text is a single character in the same style.
    for (int k = 0; k < kAdvertiseGlyphCount; ++k)
        ids.push_back(a.Text(std::string(1, kAdvertiseGlyphs[k]), Style(3, kSkWhite, {200, 220, 255, 255}, {0, 0, 40, 255}, 2), &gw, &gh));
    // The pivot is the top-left corner, so a glyph hangs right and down from the point it is drawn
    // at.
    const int cast = s.Cast(ids, gw, gh, false, true);
    // Glyph k at the drawing point: 18 pixels wide in the wide layout, 12 in 4:3.
    for (int k = 0; k < kAdvertiseGlyphCount; ++k) {
        // Glyph k is bank k in the wide layout and bank kAdvertiseGlyphCount + k in 4:3. The
        // narrow bank gets its own key rather than an automatic copy, which would be mapped about
        // the screen's centre and move the glyph off its drawing point. A cell is 3 x 8 = 24
        // pixels, hence 18 and 12.
        s.Bank(k, 1);
        s.Key(cast, 0, SkAt(0, 0, 0.75f, 255, k));
        s.Bank(kAdvertiseGlyphCount + k, 1);
        s.Key(cast, 0, SkAt(0, 0, 0.5f, 255, k));
    }
    w->Add(0, "QCSA", WriteDblkScene(s.Build(2 * kAdvertiseGlyphCount)));
    *crops = a.Crops();
    *texture = a.Texture();
}

// ---- the warning (crops 12, texture 16) -----------------------------------------------------

const char* const kWarningLines[] = {
    "A VERY SMALL NUMBER OF PEOPLE MAY",  "HAVE SEIZURES WHEN SHOWN FLASHING",
    "LIGHTS OR PATTERNS.",                 "",
    "IF YOU FEEL DIZZY OR UNWELL WHILE",   "PLAYING, STOP AT ONCE AND SEE A",
    "DOCTOR. TAKE A BREAK EVERY HOUR.",
};

void Warning(std::vector<uint8_t>* scene, std::vector<uint8_t>* crops, std::vector<uint8_t>* texture) {
    SkAtlas a(1024, 512, "warning.dds");
    SkScene s;
    const int bg = Screen(&s, &a);
    const int panel = s.Cast({a.Strip({70, 50, 0, 255}, {20, 10, 0, 255})}, 4, 128);
    const int edge = s.Cast({a.Block()}, 16, 16);
    const int head = Letters(&s, &a, "WARNING", Style(7, {255, 236, 60, 255}, {240, 140, 0, 255}, kSkBlack, 4, 4));
    int x, y;
    const int markCrop = a.Place(96, 96, &x, &y);
    a.Canvas().Ring(float(x + 48), float(y + 48), 0, 44, {255, 210, 40, 255});
    // Leaves a yellow rim between radii 40 and 44 and a yellow disc inside 36.
    a.Canvas().Ring(float(x + 48), float(y + 48), 36, 40, kSkBlack);
    const SkTextStyle bang = Style(7, kSkBlack, kSkBlack, kSkBlack, 0);
    a.Canvas().Text(float(x + 48) - SkCanvas::TextWidth("!", bang) / 2, float(y + 48) - SkCanvas::TextHeight(bang) / 2, "!", bang);
    const int mark = s.Cast({markCrop}, 96, 96);
    std::vector<int> lines;
    // An empty line gets -1 in place of a cast but keeps its index, so the lines after it stay one
    // row lower: the line at index 4 stands at y 500.
    for (const char* l : kWarningLines) lines.push_back(*l ? Letters(&s, &a, l, Style(2.5f, kBone, kBone, kSkBlack, 2)) : -1);
    s.Bank(kNoticeBankWide, int(kWarningFrames), kNoticeBank43);
    s.Keys(bg, {{0, ScreenPose(kSkBlack)}});
    SkPose p = SkAt(640, 400);
    p.sx = 1000.0f / 4, p.sy = 560.0f / 128;
    s.Keys(panel, {{0, Alpha(p, 0)}, {20, p}});
    // The panel is 560 high about y 400, so its top is at 120, where this 8-pixel bar lies across
    // it.
    SkPose e = SkTint(SkAt(640, 120), {255, 200, 0, 255});
    e.sx = 1000.0f / 16, e.sy = 8.0f / 16;
    s.Keys(edge, {{0, Alpha(e, 0)}, {20, e}});
    s.Keys(head, {{0, Alpha(SkAt(690, 185), 0)}, {20, SkAt(690, 185)}, {300, SkAt(690, 185)}, {330, Alpha(SkAt(690, 185), 170)},
                  {360, SkAt(690, 185)}, {390, Alpha(SkAt(690, 185), 170)}, {420, SkAt(690, 185)}});
    s.Keys(mark, {{0, Alpha(SkAt(440, 185), 0)}, {20, SkAt(440, 185)}});
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] >= 0) s.Keys(lines[i], {{0, Alpha(SkAt(640, 300 + 50 * float(i)), 0)}, {30 + 6 * int(i), Alpha(SkAt(640, 300 + 50 * float(i)), 0)}, {60 + 6 * int(i), SkAt(640, 300 + 50 * float(i))}});
    *scene = WriteDblkScene(s.Build(2));
    *crops = a.Crops();
    *texture = a.Texture();
}

// Four zero bytes for an entry that only holds its number, so the entries after it keep theirs.
std::vector<uint8_t> Padding() { return std::vector<uint8_t>(4, 0); }

}  // namespace

bool DtIsScreenBank(int bank) {
    return bank == kNoticeBank || bank == kResultBank || bank == kGameOverBank || bank == kPlRankBank;
}

// Builds both languages' atlases and scenes, then writes the entries in index order. For a bank
// other than kNoticeBank it adds nothing, including the others that DtIsScreenBank accepts.
void DtNoticeContent(int bank, BankWriter* w) {
    if (bank != kNoticeBank) return;
    // Both languages' atlases are painted alike; only the notice's wording differs.
    SharedAtlas shared[2];
    std::vector<uint8_t> scenes[2][4];  // logo, coming soon, rating, title layers
    std::vector<uint8_t> titleBg, titleLogo;
    // Only language 0's scenes are written, yet the second pass must build them all: the scene
    // functions paint their lettering on the atlas as they go, and texture 14 would lack it
    // otherwise. For the same reason crops and textures are read after this loop.
    for (int language = 0; language < 2; ++language) {
        SharedAtlas& sh = Paint(&shared[language]);
        SkScene logo, soon, rating, bg, top;
        Logo(&logo, &sh);
        ComingSoon(&soon, &sh);
        Rating(&rating, &sh, language);
        TitleBackground(&bg, &sh);
        TitleLogo(&top, &sh);
        scenes[language][0] = WriteDblkScene(logo.Build(2));
        scenes[language][1] = WriteDblkScene(soon.Build(2));
        scenes[language][2] = WriteDblkScene(rating.Build(2));
        if (language == 0) {
            titleBg = WriteDblkScene(bg.Build(4));
            titleLogo = WriteDblkScene(top.Build(4));
        }
    }
    // The scenes and crop list of language 0 are used with both textures, so the crops must match
    // byte for byte. A difference is only reported; the bank is still written.
    if (shared[0].atlas.Crops() != shared[1].atlas.Crops())
        fprintf(stderr, "zvdatatree: the notices' two textures place their pictures differently\n");
    // An entry's index is its place in this run of calls, so adding, dropping or moving one shifts
    // all that follow.
    w->Add(0, "QCSA", scenes[0][0]);  // 0
    w->Add(0, "QCSA", scenes[0][1]);  // 1
    w->Add(0, "QCSA", scenes[0][2]);  // 2
    w->Add(0, "NONE", Padding());     // 3
    w->Add(0, "NONE", Padding());     // 4
    std::vector<uint8_t> glyphCrops, glyphTexture;
    Glyphs(w, &glyphCrops, &glyphTexture);  // 5
    w->Add(0, "NONE", Padding());           // 6
    w->Add(0, "QCSA", titleBg);             // 7
    w->Add(0, "QCSA", titleLogo);           // 8
    std::vector<uint8_t> warnScene, warnCrops, warnTexture;
    Warning(&warnScene, &warnCrops, &warnTexture);
    w->Add(0, "QCSA", warnScene);                   // 9
    w->Add(0, "QCSC", shared[0].atlas.Crops());     // 10
    w->Add(0, "QCSC", glyphCrops);                  // 11
    w->Add(0, "QCSC", warnCrops);                   // 12
    w->Add(0, "QTEX", shared[0].atlas.Texture());   // 13
    w->Add(0, "QTEX", shared[1].atlas.Texture());   // 14
    w->Add(0, "QTEX", glyphTexture);                // 15
    w->Add(0, "QTEX", warnTexture);                 // 16
    // Ties three of the indices to the game's constants at compile time; the other entries rely on
    // the order above.
    static_assert(kNoticeCrops == 10 && kNoticeWarningTexture == 16 && kNoticeWarningScene == 9, "bank 67's entries");
}
