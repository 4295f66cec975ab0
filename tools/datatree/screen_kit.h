// The screens' art kit: a canvas that paints what the attract, result and ranking screens show
// (gradients, panels, glows and lettering cut from the debug print's 8 x 8 font, enlarged with
// smooth edges, outlined and shaded), an atlas that places pictures on it and lists their
// crops, and a scene builder whose casts are laid out once in the wide 1280 x 768 layout and
// written again for 640 x 480.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/scenewriter/dblk_writer.h"

struct SkColour {
    uint8_t r, g, b, a;
};
constexpr SkColour kSkWhite = {255, 255, 255, 255}, kSkBlack = {0, 0, 0, 255}, kSkClear = {0, 0, 0, 0};

// Lettering: fill from top to bottom colour, an outline of `outline` pixels, and a shadow
// offset by `shadow` pixels (0: none).
struct SkTextStyle {
    float scale = 3.0f;  // pixels per font texel
    SkColour top = kSkWhite, bottom = kSkWhite;
    SkColour outline = kSkBlack;
    float outlineWidth = 2.0f;
    float shadow = 0.0f;
    float spacing = 0.0f;  // extra pixels between characters
};

class SkCanvas {
public:
    SkCanvas(int width, int height);
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    // Paints `c` over the pixel with `coverage` (0..1), source over.
    void Blend(int x, int y, SkColour c, float coverage);
    // A rectangle with a vertical gradient.
    void Gradient(float x0, float y0, float x1, float y1, SkColour top, SkColour bottom);
    // A rectangle with rounded corners of radius r, smooth edged, a vertical gradient.
    void RoundRect(float x0, float y0, float x1, float y1, float r, SkColour top, SkColour bottom);
    // Its border alone, `width` pixels wide.
    void RoundFrame(float x0, float y0, float x1, float y1, float r, float width, SkColour c);
    // A soft disc: `c` at its centre fading to clear at radius r.
    void Glow(float cx, float cy, float r, SkColour c);
    // A ring between radii r0 and r1, smooth edged.
    void Ring(float cx, float cy, float r0, float r1, SkColour c);
    // Lettering with its top-left corner at (x, y); its size.
    void Text(float x, float y, const std::string& text, const SkTextStyle& style);
    static float TextWidth(const std::string& text, const SkTextStyle& style);
    static float TextHeight(const SkTextStyle& style);
    // The texture chunk ("DDM " of one DSCK image).
    std::vector<uint8_t> Chunk() const;

private:
    std::vector<uint8_t> m_px;  // BGRA, top row first
    int m_w, m_h;
};

// Pictures placed on a canvas on shelves of like heights, each with a clear border, and their
// crops.
class SkAtlas {
public:
    SkAtlas(int width, int height, const char* textureName);
    SkCanvas& Canvas() { return m_canvas; }
    // A place of w x h texels; its crop id, the place in *x, *y. -1 when the canvas is full.
    int Place(int w, int h, int* x, int* y);
    // Lettering placed and painted; its crop id and size.
    int Text(const std::string& text, const SkTextStyle& style, float* w = nullptr, float* h = nullptr);
    // A white block (stretched into bars, frames and flat panels) and a vertical gradient strip.
    int Block();
    int Strip(SkColour top, SkColour bottom);
    std::vector<uint8_t> Crops() const;
    std::vector<uint8_t> Texture() const { return m_canvas.Chunk(); }
    // The crop's size in texels.
    float CropW(int id) const;
    float CropH(int id) const;

private:
    SkCanvas m_canvas;
    DblkCropList m_list;
    std::vector<int> m_sizes;  // w, h per crop
    struct Shelf {
        int y, h, used;
    };
    std::vector<Shelf> m_shelves;
    int m_block = -1;
};

// One sprite's pose at a key frame, in wide-layout pixels: its centre, scale, colour (alpha the
// fourth) and the pattern (index into the cast's crops; -1 keeps whatever the bank before
// showed, as exit banks shared by every pattern do).
struct SkPose {
    float x = 0, y = 0, sx = 1, sy = 1;
    SkColour c = kSkWhite;
    int pattern = 0;
    bool hide = false;
    bool hold = false;  // keeps the place and scale the bank before left (fades shared by every place)
};

// How a pose maps into the 640 x 480 layout: scaled about the screen's centre (by half unless
// the scene says otherwise), or stretched to fill the screen, for backgrounds.
enum SkFit { kSkFitCentre, kSkFitFill };

class SkScene {
public:
    // A cast whose face is w x h pixels (scale 1) showing one of `crops`; its pivot is the face's
    // centre, or its top-left corner with `corner`. Additive when `add`.
    int Cast(const std::vector<int>& crops, float w, float h, bool add = false, bool corner = false);
    // Bank `bank` of `frames` frames; the keys that follow go to it, and their 4:3 copies to
    // bank `narrowBank` (none: -1).
    void Bank(int bank, int frames, int narrowBank = -1);
    // A key of cast `cast` in the current bank(s) at `frame`: linear to the next key, the
    // pattern and visibility held.
    void Key(int cast, int frame, const SkPose& pose);
    // Keys of one cast in the current banks from a list.
    void Keys(int cast, const std::vector<std::pair<int, SkPose>>& keys);
    // Banks numbered up to `count` (those never made stay hidden, one frame long).
    DblkScene Build(int count) const;
    // Sets the fit of casts in later keys (backgrounds fill the 4:3 screen).
    void Fit(int cast, SkFit fit);
    // The scale of the 4:3 layout about the screen's centre (0.5 unless set).
    void NarrowScale(float k) { m_narrowScale = k; }

private:
    struct CastKeys {
        std::vector<std::pair<int, SkPose>> keys;
    };
    struct BankData {
        int frames = 1;
        std::vector<CastKeys> casts;
    };
    BankData& At(int bank);
    std::vector<DblkFace> m_faces;
    std::vector<DblkCast> m_casts;
    std::vector<SkFit> m_fit;
    std::vector<BankData> m_banks;
    int m_wide = -1, m_narrow = -1;
    float m_narrowScale = 0.5f;
};

// The two layouts' sizes.
constexpr float kSkWideW = 1280.0f, kSkWideH = 768.0f, kSkNarrowW = 640.0f, kSkNarrowH = 480.0f;
// `text` centred in `width` characters (two wordings of one line then take the same place).
std::string SkCentred(const std::string& text, size_t width);
// A pose shortcut.
SkPose SkAt(float x, float y, float scale = 1.0f, uint8_t alpha = 255, int pattern = 0);
SkPose SkTint(SkPose p, SkColour c);

// Shortcuts of the screens' parts: a lettering style; a pose's alpha; the scale that makes a
// cropW x cropH face w x h; keys fading a pose in between two frames, or slamming it down from
// large and clear to its place at `at`.
SkTextStyle SkStyle(float scale, SkColour top, SkColour bottom, float outline = 2, float shadow = 2);
SkPose SkAlpha(SkPose p, uint8_t a);
SkPose SkSized(SkPose p, float w, float h, float cropW, float cropH);
using SkKeys = std::vector<std::pair<int, SkPose>>;
SkKeys SkFadeIn(const SkPose& p, int from, int to);
SkKeys SkSlam(const SkPose& p, int at);
// A cast of lettering patterns (the last one's size) and texts centred in their longest's width.
struct SkCastSize {
    int id;
    float w, h;
};
SkCastSize SkTextCast(SkScene* s, SkAtlas* a, const std::vector<std::string>& texts, const SkTextStyle& st);
std::vector<std::string> SkPadded(std::vector<std::string> texts);
